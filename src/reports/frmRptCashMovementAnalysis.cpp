#include "reports/frmRptCashMovementAnalysis.h"

#include "core/books/LedgerSql.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using CashMovementReport::Scope;

namespace {

constexpr qint16 kCashInHand = 11;

} // namespace

frmRptCashMovementAnalysis::frmRptCashMovementAnalysis(QWidget* parent)
    : CriteriaWindow("frmRptCashMovementAnalysis", QStringLiteral("Cash Movement Analysis"), parent) {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optLedger = namedOption(Frame1, "optLedger", QStringLiteral("Ledger"), QStringLiteral("Select to view ledgerwise report"));
    optGroup = namedOption(Frame1, "optGroup", QStringLiteral("Account Group"),
                           QStringLiteral("Select to view account groupwise report"));
    optAll = namedOption(Frame1, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all ledgers reports"));
    bcLedger = namedPickList(Frame1, "bcLedger", QStringLiteral("Select an account"));
    bcGroup = namedPickList(Frame1, "bcGroup", QStringLiteral("Select an account group"));
    auto* scope = rowsGrid(Frame1, {{optLedger, bcLedger}, {optGroup, bcGroup}, {optAll, nullptr}});
    scope->setColumnStretch(1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1 = namedLabel(Frame2, "Label1", QStringLiteral("From"));
    Label2 = namedLabel(Frame2, "Label2", QStringLiteral("To"));
    dtpFrom = namedDatePicker(Frame2, "dtpFrom", QStringLiteral("Select From date"));
    dtpTo = namedDatePicker(Frame2, "dtpTo", QStringLiteral("Select To date"));
    auto* period = new QHBoxLayout(Frame2);
    period->addWidget(Label1);
    period->addWidget(dtpFrom);
    period->addWidget(Label2);
    period->addWidget(dtpTo);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame1, Frame2, buttonRow({cmdShow, cmdClose})});

    tabChain({optLedger, bcLedger, optGroup, bcGroup, optAll, dtpFrom, dtpTo, cmdShow, cmdClose});

    whenChosen({optLedger, optGroup, optAll}, [this] { scopeOption(); });
    takeTypedEntries({bcLedger, bcGroup});
    keepTypedInPeriod({dtpFrom, dtpTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCashMovementAnalysis::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

void frmRptCashMovementAnalysis::load() {
    sbFillLedgers();
    sbFillGroups();
    optAll->setChecked(true);
    scopeOption();
    dtpFrom->setValue(gPeriodFrom);
    dtpTo->setValue(GivePeriodDate(Clock::today()));
}

// The ledgers outside "Cash in hand" and the groups below it, by name.
void frmRptCashMovementAnalysis::sbFillLedgers() {
    attempt([&] {
        bcLedger->Clear();
        const QList<qint16> cash = clsAccount(gConn).headTree(kCashInHand);
        QVariantList values;
        for (qint16 h : cash)
            values << h;
        CriteriaControls::fillCodes(gConn, bcLedger,
                                    QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode NOT IN (") +
                                        LedgerSql::placeholders(cash.size()) + QStringLiteral(") ORDER BY LedName"),
                                    values);
    });
}

// Every group but "Cash in hand" itself, by name.
void frmRptCashMovementAnalysis::sbFillGroups() {
    attempt([&] {
        bcGroup->Clear();
        for (Recordset rs = gConn.openRecordset(
                 QStringLiteral("SELECT HeadCode, HeadName FROM AccountHead WHERE HeadCode <> ? ORDER BY HeadName"),
                 {kCashInHand});
             !rs.eof(); rs.moveNext()) {
            bcGroup->AddItem(rs.value(1).toString());
            bcGroup->setItemData(bcGroup->NewIndex(), rs.value(0).toInt());
        }
    });
}

void frmRptCashMovementAnalysis::scopeOption() {
    // A list that is off keeps what was chosen in it.
    bcLedger->setEnabled(optLedger->isChecked());
    bcGroup->setEnabled(optGroup->isChecked());
    CriteriaControls::syncPickTabStops(this);
}

bool frmRptCashMovementAnalysis::ChkCriteria() {
    if (optLedger->isChecked() && bcLedger->ListIndex() < 0) {
        message(QStringLiteral("Select a Ledger"));
        bcLedger->setFocus();
        return false;
    }
    if (optGroup->isChecked() && bcGroup->ListIndex() < 0) {
        message(QStringLiteral("Select a Group"));
        bcGroup->setFocus();
        return false;
    }
    if (dtpFrom->Value() > dtpTo->Value()) {
        message(QStringLiteral("Fromdate should be less than Todate"));
        dtpFrom->setFocus();
        return false;
    }
    return true;
}

void frmRptCashMovementAnalysis::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (!ChkCriteria()) return;
    CashMovementReport::Choice c;
    c.scope = optLedger->isChecked() ? Scope::Ledger : optGroup->isChecked() ? Scope::Group : Scope::All;
    if (c.scope == Scope::Ledger) {
        c.ledger = bcLedger->ItemText(bcLedger->ListIndex());
        c.ledgerName = bcLedger->Text();
    } else if (c.scope == Scope::Group) {
        c.group = qint16(bcGroup->ItemData(bcGroup->ListIndex()));
        c.groupName = bcGroup->Text();
    }
    c.from = dtpFrom->Value();
    c.to = dtpTo->Value();
    last_ = c;
    runReport(
        this, [&c] { return CashMovementReport::build(gConn, c); },
        [this] { message(QStringLiteral("No accounts exist in this group")); });
}
