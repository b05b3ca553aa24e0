#include "reports/frmRptDueDays.h"

#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/DueDaysReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>


frmRptDueDays::frmRptDueDays(QWidget* parent)
    : CriteriaWindow("frmRptDueDays", QStringLiteral("Debtor's Due"), parent) {
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optDueBills = namedOption(Frame2, "optDueBills", QStringLiteral("Due Bills"),
                              QStringLiteral("Select to view all over due bills"));
    optOverDueBills = namedOption(Frame2, "optOverDueBills", QStringLiteral("Over Due Bills"),
                                  QStringLiteral("Select to view over due bill that are not paid"));
    auto* options = new QHBoxLayout(Frame2);
    options->addWidget(optDueBills);
    options->addWidget(optOverDueBills);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblDaily = namedLabel(Frame1, "lblDaily", QStringLiteral("On/ After Date"));
    dtpAsOn = namedDatePicker(Frame1, "dtpAsOn", QStringLiteral("Select Date"), QStringLiteral("dd/MMM/yyyy"));
    auto* date = new QHBoxLayout(Frame1);
    date->addWidget(lblDaily);
    date->addWidget(dtpAsOn, 1);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    stack({Frame2, Frame1, buttonRow({cmdShow, cmdClose})});

    QWidget::setTabOrder(optDueBills, optOverDueBills);
    QWidget::setTabOrder(optOverDueBills, dtpAsOn);
    QWidget::setTabOrder(dtpAsOn, cmdShow);
    QWidget::setTabOrder(cmdShow, cmdClose);

    keepTypedInPeriod({dtpAsOn});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptDueDays::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    // Enter in the options and the date moves on as Tab does.
    watchKeys(cmdClose);
    resize(330, 230);
}

void frmRptDueDays::load() {
    sbCentreForm(this);
    attempt([&] { dtpAsOn->setValue(GivePeriodDate(Clock::today())); });
}

bool frmRptDueDays::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* key = CriteriaControls::ownKeyPress(this, watched, event);
    if (!key) return QWidget::eventFilter(watched, event);
    // Enter in the date reads what was typed and moves on to Show (a Tab
    // there would step through the date's parts).
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (watched == dtpAsOn || dtpAsOn->isAncestorOf(static_cast<QWidget*>(watched)))) {
        if (dtpAsOn->commitTyping()) cmdShow->setFocus(Qt::TabFocusReason);
        return true;
    }
    return CriteriaControls::criteriaKey(static_cast<QWidget*>(watched), key, nullptr, false) ||
           QWidget::eventFilter(watched, event);
}

void frmRptDueDays::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (optDueBills->isChecked()) {
        if (blnDebitor)
            DebitorDue();
        else
            CreditorDue();
    } else if (optOverDueBills->isChecked()) {
        sbOverDueBills();
    }
}

Money frmRptDueDays::PurchaseAdjust(qint32 vno, const QString&, const QString& type) {
    Money adjustments;
    attempt([&] { adjustments = GiveVoucherAdj(gConn, type, vno); });
    return adjustments;
}

void frmRptDueDays::DebitorDue() { dueBills(true); }
void frmRptDueDays::CreditorDue() { dueBills(false); }

void frmRptDueDays::dueBills(bool debtors) {
    const QDate asOn = dtpAsOn->Value();
    showAgeingReport(this, [debtors, asOn](const ReportProgress::Tell& tell) {
        return DueDaysReports::dueBills(gConn, debtors, asOn, gRoundOff, tell);
    });
}

// The bills over due of the window's side (the creditors' window lists the
// purchase bills as the debtors' one the sales bills).
void frmRptDueDays::sbOverDueBills() {
    const QDate asOn = dtpAsOn->Value();
    const bool debtors = blnDebitor;
    showAgeingReport(this, [debtors, asOn] { return DueDaysReports::overDueBills(gConn, debtors, asOn); });
}
