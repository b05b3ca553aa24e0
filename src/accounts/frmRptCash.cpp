#include "accounts/frmRptCash.h"
#include "platform/Clock.h"

#include "core/ui/NamedControls.h"
#include "accounts/CashRegister.h"
#include "reports/PeriodTabs.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

void setInUse(QWidget* w, bool on) {
    w->setEnabled(on);
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace

frmRptCash::frmRptCash(QWidget* parent) : CriteriaWindow("frmRptCash", QStringLiteral("Cash Report"), parent) {

    auto* Frame1 = new QGroupBox(QStringLiteral("Transaction"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* kinds = new QVBoxLayout(Frame1);
    const char* tips[2] = {"Select to view cash payment report", "Select to view cash receipt report"};
    const char* captions[2] = {"Cash Payment", "Cash Receipt"};
    for (int i = 0; i < 2; ++i) {
        optCash[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        optCash[i]->setObjectName(QStringLiteral("optCash"));
        optCash[i]->setProperty("Index", i);
        optCash[i]->setToolTip(QString::fromLatin1(tips[i]));
        kinds->addWidget(optCash[i]);
    }
    auto* Frame2 = new QGroupBox(QStringLiteral("Period"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    dtpPeriodFrom = namedDatePicker(Frame2, "dtpPeriodFrom", QStringLiteral("Select From date"));
    dtpPeriodTo = namedDatePicker(Frame2, "dtpPeriodTo", QStringLiteral("Select To date"));
    auto* period = new QGridLayout(Frame2);
    auto* lblPerFrom = new QLabel(QStringLiteral("From"), Frame2);
    lblPerFrom->setObjectName(QStringLiteral("lblPerFrom"));
    auto* lblPerTo = new QLabel(QStringLiteral("To"), Frame2);
    lblPerTo->setObjectName(QStringLiteral("lblPerTo"));
    period->addWidget(lblPerFrom, 0, 0);
    period->addWidget(dtpPeriodFrom, 0, 1);
    period->addWidget(lblPerTo, 1, 0);
    period->addWidget(dtpPeriodTo, 1, 1);

    chkPartywise = namedCheck(this, "chkPartywise", QStringLiteral("Partywise"), QStringLiteral("Check to generate party wise report"));
    bcParty = new BCombo(this);
    bcParty->setObjectName(QStringLiteral("bcParty"));
    bcParty->setToolTip(QStringLiteral("Select party"));
    chkBankWise = namedCheck(this, "chkBankWise", QStringLiteral("Bankwise"), QStringLiteral("Check to generate bank wise report"));
    bcBank = new BCombo(this);
    bcBank->setObjectName(QStringLiteral("bcBank"));
    bcBank->setToolTip(QStringLiteral("Select bank"));
    chkRange = namedCheck(this, "chkRange", QStringLiteral("Use Amount Range"), QStringLiteral("Select to use amount range"));
    fraRange = new QGroupBox(this);
    fraRange->setObjectName(QStringLiteral("fraRange"));
    txtFrom = new NumericText(fraRange);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtFrom->setMaxLength(13);
    txtFrom->setToolTip(QStringLiteral("Enter from range"));
    txtTo = new NumericText(fraRange);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    txtTo->setMaxLength(13);
    txtTo->setToolTip(QStringLiteral("Enter to range "));
    auto* range = new QHBoxLayout(fraRange);
    auto* l1 = new QLabel(QStringLiteral("From"), fraRange);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("To"), fraRange);
    l2->setObjectName(QStringLiteral("Label2"));
    range->addWidget(l1);
    range->addWidget(txtFrom);
    range->addWidget(l2);
    range->addWidget(txtTo);
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    auto* grid = new QGridLayout;
    grid->addWidget(chkPartywise, 0, 0);
    grid->addWidget(bcParty, 0, 1);
    grid->addWidget(chkBankWise, 1, 0);
    grid->addWidget(bcBank, 1, 1);
    grid->addWidget(chkRange, 2, 0, 1, 2);
    grid->addWidget(fraRange, 3, 0, 1, 2);
    stack({top, grid, rightButtonRow({cmdShow, cmdClose})});
    const QList<QWidget*> order{optCash[0], optCash[1], dtpPeriodFrom, dtpPeriodTo, chkPartywise, bcParty,
                                chkBankWise, bcBank,    chkRange,      txtFrom,     txtTo,        cmdShow, cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // Enter moves on to the next control.
    for (QWidget* w : order)
        if (w != cmdShow && w != cmdClose) w->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(bcParty->lineEdit()), static_cast<QWidget*>(bcBank->lineEdit())})
        if (w) w->installEventFilter(this);
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    for (QCheckBox* c : {chkPartywise, chkBankWise, chkRange}) connect(c, &QCheckBox::toggled, this, [this] { ticksChanged(); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCash::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptCash::load() {
    dtpPeriodFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : Clock::today());
    dtpPeriodTo->setValue(PeriodDates::clamp(Clock::today()));
    sbFillPartyList();
    chkPartywise->setChecked(false);
    chkBankWise->setChecked(false);
    optCash[0]->setChecked(true);
    if (typeFrm) {
        optCash[0]->setText(QStringLiteral("Cash Payment"));
        optCash[1]->setText(QStringLiteral("Cash Receipt"));
        // The cash register has no bank row.
        chkBankWise->hide();
        bcBank->hide();
    } else {
        optCash[0]->setText(QStringLiteral("Bank Payment"));
        optCash[1]->setText(QStringLiteral("Bank Receipt"));
        sbFillBankList();
    }
    chkRange->setChecked(false);
    ticksChanged();
}

void frmRptCash::fillList(BCombo* list, const QList<qint16>& heads, bool all) {
    list->Clear();
    try {
        QString sql = QStringLiteral("SELECT LedCode, LedName FROM AccountLedger");
        QVariantList params;
        if (!all) {
            if (heads.isEmpty()) return;
            sql += QStringLiteral(" WHERE HeadCode IN (") + LedgerSql::placeholders(heads.size()) + QLatin1Char(')');
            for (qint16 h : heads) params << h;
        }
        sql += QStringLiteral(" ORDER BY LedName");
        for (Recordset rs = gConn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
            list->AddItem(rs.value(1).toString().trimmed());
            list->setItemText(list->NewIndex(), rs.value(0).toString().trimmed());
        }
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
    }
}

void frmRptCash::sbFillPartyList() { fillList(bcParty, {}, true); }

void frmRptCash::sbFillBankList() {
    try {
        fillList(bcBank, clsAccount(gConn).headTrees({10, 59}), false);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
    }
}

void frmRptCash::ticksChanged() {
    setInUse(bcParty, chkPartywise->isChecked());
    setInUse(bcBank, chkBankWise->isChecked());
    setInUse(txtFrom, chkRange->isChecked());
    setInUse(txtTo, chkRange->isChecked());
}

bool frmRptCash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // On to the next control; a Tab sent to a date picker would only
            // move it to its next date part.
            focusNextChild();
            return true;
        }
    }
    return CriteriaWindow::eventFilter(watched, event);
}

QString frmRptCash::pickedCode(BCombo* list) {
    int i = list->ListIndex();
    if (i < 0) i = list->ListTextIndex(list->Text().trimmed());
    return i < 0 ? QString() : list->ItemText(i);
}

void frmRptCash::cmdShow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const CashRegister::Kind kind{typeFrm, optCash[1]->isChecked()};
    CashRegister::Criteria c;
    if (chkRange->isChecked()) {
        const Money lowest = Money::fromLeadingNumber(txtFrom->Text().trimmed());
        const Money highest = Money::fromLeadingNumber(txtTo->Text().trimmed());
        if (!highest.isZero() && highest < lowest) {
            message(QStringLiteral("From amount cannot be greater than To amount"));
            if (txtFrom->isEnabled()) txtFrom->setFocus();
            return;
        }
        if (!lowest.isZero() || !highest.isZero()) {
            c.lowest = lowest;
            if (!highest.isZero()) c.highest = highest;
        }
    }
    QString partyPart, bankPart;
    if (chkPartywise->isChecked()) {
        c.partyCode = pickedCode(bcParty);
        // A name that is no item has no code to filter on.
        if (bcParty->Text().trimmed().isEmpty() || c.partyCode.isEmpty()) {
            message(QStringLiteral("Select party"));
            if (bcParty->isEnabled()) bcParty->setFocus();
            return;
        }
        partyPart = QStringLiteral(" of ") + bcParty->Text().trimmed();
    }
    if (!typeFrm && chkBankWise->isChecked()) {
        c.bankCode = pickedCode(bcBank);
        if (bcBank->Text().trimmed().isEmpty() || c.bankCode.isEmpty()) {
            message(QStringLiteral("Select Bank"));
            if (bcBank->isEnabled()) bcBank->setFocus();
            return;
        }
        bankPart = QStringLiteral(" for ") + bcBank->Text().trimmed();
    }
    c.from = dtpPeriodFrom->Value();
    c.to = dtpPeriodTo->Value();
    if (c.from > c.to) {
        message(QStringLiteral("From date should be less than to date."));
        if (dtpPeriodFrom->isEnabled()) dtpPeriodFrom->setFocus();
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        BookLayout layout;
        layout.reportId = kind.reportId();
        layout.head.nameAlign = 0;
        layout.title = kind.title() + partyPart + bankPart + CashRegister::rangeText(c.lowest, c.highest) +
                       kind.beforeDates() + formatDate(c.from) + QStringLiteral("  and  ") + formatDate(c.to);
        layout.captions = CashRegister::kCaptions;
        layout.widths = CashRegister::kWidths;
        layout.alignments = CashRegister::kAlignments;
        showBookTelling(this, gConn, layout,
                        [&](const ReportProgress::Tell& tell) { return CashRegister::rows(gConn, kind, c, tell); });
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}
