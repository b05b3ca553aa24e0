#pragma once

#include "reports/BudgetReports.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>

#include <optional>

// "Budget Analysis ": one budget or all, one account group or all, summary or
// detail; Show checks the choice and shows the budget analysis
// (BudgetReports) in a new report window.
//
// The account analyses (Reports > Budget Analysis, Foreign Currency Transaction, Cash Movement Analysis)
// read the books, not documents; each window (`reports/frmRptBudget`, `frmRptForeignCurrency`,
// `frmRptCashMovementAnalysis`) hands its choice to a plain builder and the report to `runReport`, which
// shows a failure or the window's "nothing to list" message in place of a viewer.
class frmRptBudget : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptBudget(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    // The four scopes; layout 1 is the summary, 2 the detail.
    void sbOneBudgetOneAccount(qint16 budget, qint16 head, int layout);
    void sbOneBudgetAllAccounts(qint16 budget, int layout);
    void sbAllBudgetsOneAccount(qint16 head, int layout);
    void sbAllBudgetsAllAccounts(int layout);

    // What the last Show asked for.
    const std::optional<BudgetReports::Choice>& lastChoice() const { return last_; }

    QGroupBox* Frame1;
    QRadioButton* optBudgetSingle;
    QRadioButton* optBudgetAll;
    BCombo* bcBudget;
    QGroupBox* Frame2;
    QRadioButton* optAccountSingle;
    QRadioButton* optAccountAll;
    BCombo* bcAccount;
    QRadioButton* OptSummary;
    QRadioButton* optDetails;
    QPushButton* cmdCancel;

protected:
    void load() override;

private:
    void fillLists();
    void listOptions();
    void run(std::optional<qint16> budget, std::optional<qint16> head, int layout);

    // The period of the budget read last (a title's dates when its budget is gone).
    QDate dtBudgetStart, dtBudgetEnd;
    std::optional<BudgetReports::Choice> last_;
};
