#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QString>

// "Trial Balance": the trial balance as on the date of dtpTB, in the report
// window as report 51. The rows come from TrialBalance. The window stays open
// while its reports are shown: a statement opened from a report row reads dtpTB.
class frmRptTB : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 82;
    static constexpr int kReportId = 51;

    explicit frmRptTB(QWidget* parent = nullptr);

    // Generate: needs the Show right of the window's menu id.
    void cmdShow_Click();
    // The report window's Refresh.
    void cmdshow_Click() override { cmdShow_Click(); }
    // Builds and shows the report for the date in dtpTB.
    void sbGenerateTB();

    DatePicker* picker() const { return dtpTB; }

protected:
    void load() override;

private:
    void onKey(int& code, int shift);
    void message(const QString& text, const QString& title);

    DatePicker* dtpTB;
    QLabel* lblAsOn;
    QString strAsOnDate;
    QDate dtFirstTrans;
};
