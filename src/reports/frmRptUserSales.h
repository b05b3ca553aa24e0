#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"
#include "reports/UserReports.h"

#include <optional>

class PeriodTabs;

// "Userwise Sales Report" and "Userwise Purchase Report": the documents one
// user saved over a period, as a summary, voucher by voucher (all or one
// number), product by product (all or one product) or for one party (summary
// or detail). Show asks UserDispatch for the report and its heading and hands
// the rows UserReports builds to the viewer; a report that fails opens none.
//
// The mode is blnSalesReport, set by the opener before the window loads: the
// sales window is the main window's shared instance, a purchase window is made
// at every use. Each instance keeps its own criteria.
//
// The user-wise report (`reports/frmRptUserSales`, "Userwise Sales Report" as the shared instance with
// `blnSalesReport` true, "Userwise Purchase Report" as a new instance at every use with it false) lists
// what one login saved: sales invoices and counter sales, or purchase invoices.
class frmRptUserSales : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool blnSalesReport MEMBER blnSalesReport)
public:
    explicit frmRptUserSales(QWidget* parent = nullptr);

    // The criteria back to their start values.
    void ResetAll();
    void cmdshow_Click() override;

    // The criteria the last Show ran (none before, or after a refusal).
    const std::optional<UserReportCriteria>& lastCriteria() const { return lastCriteria_; }

    bool blnSalesReport = false;

    QLabel* Label1;
    BCombo* bcUser;
    PeriodTabs* stTime;
    QTabWidget* stOption;
    QLabel* lblSummary;
    QRadioButton* optVNoAll;
    QRadioButton* optVNoSingle;
    QLineEdit* TxtVNo;
    QRadioButton* optProdAll;
    QRadioButton* optProdSingle;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QLabel* lblProduct;
    QRadioButton* optPartySum;
    QRadioButton* optPartyDet;
    BCombo* bcParty;
    QPushButton* cmdclose;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLists();
    void voucherOption();
    void productOption();
    void cmdBrowse_Click();
    void show_();

    std::optional<UserReportCriteria> lastCriteria_;
};
