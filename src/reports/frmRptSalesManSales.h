#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"
#include "reports/SalesmanReports.h"

#include <optional>

class PeriodTabs;

// "Sales man wise Sales Report" and "Area wise Sales Report": one window class
// whose mode ("SALESMAN" or "AREA", kept in its Tag) is taken from
// ShellHooks::gSalesmanOrArea when it loads. The user picks all salesmen
// (areas) or one, the order (by name or by date), the period and summary or
// detail; Show checks the choice and shows the report of SalesmanReports.
// The main window opens the shared instance for salesmen and keeps an
// instance of its own for areas, so both can be open side by side.
class frmRptSalesManSales : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptSalesManSales(QWidget* parent = nullptr);

    void cmdshow_Click() override;
    // The criteria back to their start values: the selection and the order
    // cleared, the period on today's Daily tab.
    void ResetAll();
    bool isAreaMode() const;

    // The reports, for the period and the heading's suffix.
    void SalesDetails(const QDate& from, const QDate& to, const QString& heading);
    void SalesSummary(const QDate& from, const QDate& to, const QString& heading);

    // What the last Show ran.
    const std::optional<SalesmanReports::Criteria>& lastCriteria() const { return last_; }
    bool lastWasDetail() const { return lastDetail_; }

    QGroupBox* fraSelect;
    QRadioButton* optAll;
    QRadioButton* optSingle;
    BCombo* bcSalMan;
    PeriodTabs* stTime;
    QGroupBox* fraSort;
    QRadioButton* optSortByName;
    QRadioButton* optSortByDate;
    QGroupBox* fraKind;
    QRadioButton* optSummary;
    QRadioButton* optDetail;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillSalMan();
    void message(const QString& text, const QString& title);
    void run(bool detail, const QDate& from, const QDate& to, const QString& heading);

    // The selection and the order as the last Show wrote them.
    QString selectedCode_;
    bool sortByDate_ = false;
    std::optional<SalesmanReports::Criteria> last_;
    bool lastDetail_ = false;
};
