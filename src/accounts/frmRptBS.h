#pragma once

#include "accounts/OlderStatements.h"
#include "accounts/FinalAccountsWindow.h"
#include "accounts/Statements.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QWidget>

class DatePicker;

// "Balance Sheet": the balance sheet as on the date of dtpBS, in the report
// window (report 265 in summary, 53 in detail). The rows come from BalanceSheet. The window
// stays open while its reports are shown: a statement opened from a report
// row reads dtpBS.
//
// Final-accounts details are asked of `frmRptBS` (`sbGroupBS`, `sbLedegerBS`, both invokable). The
// report window is the one thing of another area an area's report windows use: such an area links
// `corvena_reports` (as `corvena_masters` does for the account group and ledger lists), and nothing else
// of it.
class frmRptBS : public FinalAccountsWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 84;
    static constexpr int kSummaryReportId = 265;
    static constexpr int kDetailReportId = 53;
    static constexpr int kSimpleReportId = 403;

    explicit frmRptBS(QWidget* parent = nullptr);

    void cmdShow_Click() override;
    void cmdCalculate_Click() override;
    void cmdshow_Click() override { cmdShow_Click(); }
    // The simple balance sheet (report 403), four plain columns. No button
    // runs it; it builds in the report window like the other layouts.
    void sbGenerateBS();

    // The statements a double-click on a final-accounts report row opens, each
    // in a new report window (ledger: report 1; group: report 2). The group
    // statement covers the heads below the head too; false, and nothing shown,
    // when they hold no ledger. Errors are shown ("Corvena").
    // The report viewer's drill-down calls both by name.
    Q_INVOKABLE void sbLedegerBS(const QDate& from, const QDate& to, const QString& ledCode, const QString& caption);
    Q_INVOKABLE bool sbGroupBS(const QDate& from, const QDate& to, const QString& headCode, const QString& caption);

    DatePicker* picker() const { return dtpBS; }

    // The older collector's line counter: one more line, both sides' lists
    // growing by 100 entries when the count reaches their end.
    void sbCounter(int& counter);

private:
    void setDates() override;
    void loaded() override;
    // The older collector of both sides, as on the window's date (no button runs
    // it); its failure is shown titled "RptBs SbBS".
    void sbCollectBS();
    OlderBalanceSheet olderSheet_;
    void sbGenerateSummaryBS();
    void sbGenerateDetailBS();
    // A ledger or group statement in a new report window.
    void openStatement(int reportId, int paperWidth, const QString& caption, const QString& widths,
                       const QList<Statements::Line>& lines);

    DatePicker* dtpBS;
};
