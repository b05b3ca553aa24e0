#include "reports/frmRptBudget.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

frmRptBudget::frmRptBudget(QWidget* parent)
    : CriteriaWindow("frmRptBudget", QStringLiteral("Budget Analysis "), parent) {
    // A frame of Single and All with the list beside them.
    const auto choice = [this](QGroupBox*& frame, const char* name, const char* title, OptionRow single,
                               OptionRow all, BCombo*& list, const char* listName, const char* listTip) {
        frame = namedFrame(this, name, QString::fromLatin1(title));
        namedOptions(frame, {single, all});
        list = namedPickList(frame, listName, QString::fromLatin1(listTip));
        auto* row = new QHBoxLayout(frame);
        row->addWidget(single.into);
        row->addWidget(all.into);
        row->addWidget(list, 1);
    };
    choice(Frame1, "Frame1", "Budget",
           {optBudgetSingle, "optBudgetSingle", "Single", "Select to view single budget report"},
           {optBudgetAll, "optBudgetAll", "All", "Select to view all budget report"}, bcBudget, "bcBudget",
           "Select a budget name");
    choice(Frame2, "Frame2", "Account",
           {optAccountSingle, "optAccountSingle", "Single", "Select to view single account report"},
           {optAccountAll, "optAccountAll", "All", "Select to view all account report"}, bcAccount,
           "bcAccount", "Select an account");

    OptSummary = namedOption(this, "OptSummary", QStringLiteral("Summary"), QStringLiteral("Select to view summary report"));
    optDetails = namedOption(this, "optDetails", QStringLiteral("Detail"), QStringLiteral("Select to view detail report"));
    // Summary and Detail stand on the window beside the two frames' options.
    oneChoice({OptSummary, optDetails});
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Show Report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Close the form (Alt+L)"));
    for (QPushButton* b : {cmdShow, cmdCancel}) {
        QFont f = b->font();
        f.setFamily(QStringLiteral("Arial"));
        b->setFont(f);
    }

    auto* layoutKind = new QHBoxLayout;
    layoutKind->addWidget(OptSummary);
    layoutKind->addStretch();
    layoutKind->addWidget(optDetails);
    stack({Frame1, Frame2, layoutKind, buttonRow({cmdShow, cmdCancel})});

    tabChain({optBudgetSingle, optBudgetAll, bcBudget, optAccountSingle, optAccountAll, bcAccount, OptSummary,
              optDetails, cmdShow, cmdCancel});

    whenChosen({optBudgetSingle, optBudgetAll, optAccountSingle, optAccountAll}, [this] { listOptions(); });
    takeTypedEntries({bcBudget, bcAccount});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptBudget::cmdshow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdCancel);
}

void frmRptBudget::load() {
    fillLists();
    // The budget's Single is first in the tab order and starts chosen.
    optBudgetSingle->setChecked(true);
    optAccountSingle->setChecked(true);
    OptSummary->setChecked(true);
    listOptions();
    optBudgetSingle->setFocus();
}

void frmRptBudget::fillLists() {
    // Budgets and groups added while the window is open appear when it is opened again.
    attempt([&] {
        CriteriaControls::fillNumbered(gConn, bcBudget, QStringLiteral("SELECT BCode, BName FROM BudgetMaster ORDER BY BName"));
        CriteriaControls::fillNumbered(gConn, bcAccount, QString::fromLatin1(CriteriaControls::kAccountHeadsSql));
    });
}

void frmRptBudget::listOptions() {
    // A list that is off keeps what was chosen in it.
    if (optBudgetSingle->isChecked()) bcBudget->setEnabled(true);
    else if (optBudgetAll->isChecked()) bcBudget->setEnabled(false);
    if (optAccountSingle->isChecked()) bcAccount->setEnabled(true);
    else if (optAccountAll->isChecked()) bcAccount->setEnabled(false);
    CriteriaControls::syncPickTabStops(this);
}

void frmRptBudget::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (optAccountSingle->isChecked() && bcAccount->ListIndex() < 0) {
        message(QStringLiteral("Select an account."));
        bcAccount->setFocus();
        return;
    }
    if (optBudgetSingle->isChecked() && bcBudget->ListIndex() < 0) {
        message(QStringLiteral("Select a budget."));
        bcBudget->setFocus();
        return;
    }
    const int layout = optDetails->isChecked() ? 2 : 1;
    const auto code = [](BCombo* list) { return qint16(list->ItemData(list->ListIndex())); };
    if (optBudgetSingle->isChecked()) {
        if (optAccountSingle->isChecked()) sbOneBudgetOneAccount(code(bcBudget), code(bcAccount), layout);
        else sbOneBudgetAllAccounts(code(bcBudget), layout);
    } else if (optBudgetAll->isChecked()) {
        if (optAccountSingle->isChecked()) sbAllBudgetsOneAccount(code(bcAccount), layout);
        else sbAllBudgetsAllAccounts(layout);
    }
}

void frmRptBudget::run(std::optional<qint16> budget, std::optional<qint16> head, int layout) {
    BudgetReports::Choice c;
    c.budget = budget;
    c.budgetName = bcBudget->Text();
    c.head = head;
    c.headName = bcAccount->Text();
    c.detail = layout == 2;
    c.today = Clock::today();
    c.start = dtBudgetStart;
    c.end = dtBudgetEnd;
    last_ = c;
    runReport(this, [this, &c] {
        const BudgetReports::Result r = BudgetReports::build(gConn, c);
        dtBudgetStart = r.start;
        dtBudgetEnd = r.end;
        return r.report;
    });
}

void frmRptBudget::sbOneBudgetOneAccount(qint16 budget, qint16 head, int layout) { run(budget, head, layout); }
void frmRptBudget::sbOneBudgetAllAccounts(qint16 budget, int layout) { run(budget, std::nullopt, layout); }
void frmRptBudget::sbAllBudgetsOneAccount(qint16 head, int layout) { run(std::nullopt, head, layout); }
void frmRptBudget::sbAllBudgetsAllAccounts(int layout) { run(std::nullopt, std::nullopt, layout); }
