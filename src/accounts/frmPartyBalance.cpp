#include "accounts/frmPartyBalance.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

frmPartyBalance::frmPartyBalance(PartyBalances::Side side, QWidget* parent) : QWidget(parent), side_(side) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblDebtors = new QLabel(debtors() ? QStringLiteral("Debtors Group:") : QStringLiteral("Creditors Group:"), Frame1);
    bcDebtors = new BCombo(Frame1);
    bcDebtors->setObjectName(QStringLiteral("bcDebtors"));
    bcDebtors->setToolTip(debtors() ? QStringLiteral("Select Debtors Group") : QStringLiteral("Select creditors group"));
    Label1 = new QLabel(QStringLiteral("As on Date:"), Frame1);
    dtpUptoDate = new DatePicker(Frame1);
    dtpUptoDate->setObjectName(QStringLiteral("dtpUptoDate"));
    dtpUptoDate->setCustomFormat(kDateFormat);
    dtpUptoDate->setToolTip(QStringLiteral("Select Date"));
    cmdShow = button(this, "cmdShow", QStringLiteral("&Show"),
                     debtors() ? QStringLiteral("Click to show report (Alt+S)")
                               : QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = button(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblDebtors, 0, 0);
    grid->addWidget(bcDebtors, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(dtpUptoDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    QWidget::setTabOrder(bcDebtors, dtpUptoDate);
    QWidget::setTabOrder(dtpUptoDate, cmdShow);
    QWidget::setTabOrder(cmdShow, cmdClose);

    connect(bcDebtors, &BCombo::KeyPress, this, [this](int& k) { onGroupKey(k); });
    connect(bcDebtors, &BCombo::LostFocus, this, [this] { selectTyped(); });
    connect(dtpUptoDate, &DatePicker::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        // The picker's own fields would take a Tab: move on to the next control.
        cmdShow->setFocus(Qt::TabFocusReason);
    });
    connect(dtpUptoDate, &DatePicker::LostFocus, this, [this] { clampPicker(); });
    connect(cmdShow, &QPushButton::clicked, this, &frmPartyBalance::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmDebtBalance::frmDebtBalance(QWidget* parent) : frmPartyBalance(PartyBalances::Side::Debtors, parent) {
    setObjectName(QStringLiteral("frmDebtBalance"));
    setWindowTitle(QStringLiteral("Debtor's Receivables"));
}

frmCredBalance::frmCredBalance(QWidget* parent) : frmPartyBalance(PartyBalances::Side::Creditors, parent) {
    setObjectName(QStringLiteral("frmCredBalance"));
    setWindowTitle(QStringLiteral("Creditor's Payables"));
}

void frmPartyBalance::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

QString frmPartyBalance::messageTitle() const { return debtors() ? windowTitle() : kProductName; }

void frmPartyBalance::message(const QString& text, int icon) {
    MsgBox::show(text, MsgBox::OkOnly | icon, messageTitle(), this);
}

void frmPartyBalance::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    sbCentreForm(this);
    try {
        dtpUptoDate->setValue(GivePeriodDate(QDate::currentDate()));
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
    sbFillGroups();
}

void frmPartyBalance::sbFillGroups() {
    bcDebtors->Clear();
    try {
        const qint16 root = debtors() ? PartyBalances::kDebtorsHead : PartyBalances::kCreditorsHead;
        for (const auto& [code, name] : PartyBalances::groups(gConn, root)) {
            bcDebtors->AddItem(name);
            bcDebtors->setItemData(bcDebtors->NewIndex(), code);
        }
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
    bcDebtors->setListIndex(-1);
}

void frmPartyBalance::selectTyped() {
    if (bcDebtors->ListIndex() < 0) bcDebtors->setListIndex(bcDebtors->ListTextIndex(bcDebtors->Text()));
}

void frmPartyBalance::onGroupKey(int& keyAscii) {
    if (keyAscii != KeyCodes::vbKeyReturn) return;
    keyAscii = 0;
    if (bcDebtors->ListIndex() >= 0) {
        focusNextChild();
        return;
    }
    message(debtors() ? QStringLiteral("Choose the debtor") : QStringLiteral("Choose the creditor"),
            MsgBox::Information);
    if (debtors()) selectTyped();
    bcDebtors->setFocus();
}

void frmPartyBalance::clampPicker() {
    try {
        const QDate d = GivePeriodDate(dtpUptoDate->Value());
        if (d != dtpUptoDate->Value()) dtpUptoDate->setValue(d);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
}

void frmPartyBalance::cmdShow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::OkOnly | MsgBox::Information, messageTitle(), this);
        return;
    }
    if (bcDebtors->ListIndex() < 0 && !bcDebtors->Text().isEmpty()) selectTyped();
    if (bcDebtors->ListIndex() < 0) {
        message(debtors() ? QStringLiteral("Select a debtors group.") : QStringLiteral("Select a creditors group."),
                MsgBox::Information);
        bcDebtors->setFocus();
        if (debtors()) Screen::setMousePointer(Screen::vbArrow);
        return;
    }
    const QString group = bcDebtors->Text();
    const qint16 head = qint16(bcDebtors->ItemData(bcDebtors->ListIndex()));
    const QDate asOn = dtpUptoDate->Value();

    // The rows are built before the viewer opens: a failure leaves no half-built report.
    Screen::setMousePointer(Screen::vbHourglass);
    PartyBalances::Result result;
    try {
        result = PartyBalances::build(gConn, side_, head, asOn, gDecimalPlaces);
    } catch (const std::exception& e) {
        Screen::setMousePointer(debtors() ? Screen::vbArrow : Screen::vbDefault);
        message(errorText(e), debtors() ? MsgBox::Critical : MsgBox::Information);
        return;
    }

    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(gConn, debtors() ? frmDebtBalance::kReportId : frmCredBalance::kReportId, 0, none);
    r.SetReportHeader(gCompName, 4, 0xFFFFFF, 0xC00000, true, 14);
    r.SetReportHeader(gCompAddress, 4, 0, 0xE0E0E0, true, 10);
    const QString title = (debtors() ? QStringLiteral("Debtor Receivables (") : QStringLiteral("Creditor Payables (")) +
                          group + QStringLiteral(") as on ") + asOn.toString(kDateFormat);
    r.SetPageHeader(title, 1, 0, 0xFFFFFF, true, 10);
    if (debtors())
        r.SetGroupHeader(QStringLiteral("Sl No|Led Code|Ledger Name|Under Head|Contact|Address|Balance"),
                         QStringLiteral("500|1000|2500|2000|1000|1800|1500"), QStringLiteral("7|1|1|1|1|1|7"), 0,
                         0xF7E6CE, true, 8);
    else
        r.SetGroupHeader(QStringLiteral("Led Code|Ledger Name|Under Head|Contact|Address|Balance"),
                         QStringLiteral("1000|2500|2000|1000|1800|1500"), QStringLiteral("1|1|1|1|1|7"), 0, 0xF7E6CE,
                         true, 8);
    r.SetPaperSize(12000, 9000);
    if (result.ledgerCount > 0) {
        int slNo = 0;
        const QString align = debtors() ? none : QStringLiteral("1$1$1$1$1$7");
        for (const PartyBalances::Row& row : result.rows)
            r.SetReportDetail(PartyBalances::rowText(side_, ++slNo, row), false, 0, 0, false, 0, align);
        r.SetReportDetail(PartyBalances::totalText(side_, result.total), false, 0, 0xDEEBED, true, 0, none);
    }
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbDefault);
}
