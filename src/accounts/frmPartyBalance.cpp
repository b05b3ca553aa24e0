#include "accounts/frmPartyBalance.h"
#include "platform/Clock.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/FrmReport.h"
#include "reports/ReportColours.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

}  // namespace

frmPartyBalance::frmPartyBalance(PartyBalances::Side side, const char* name, const QString& caption,
                                 QWidget* parent)
    : CriteriaWindow(name, caption, parent), side_(side) {
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblDebtors = new QLabel(debtors() ? QStringLiteral("Debtors Group:") : QStringLiteral("Creditors Group:"), Frame1);
    bcDebtors = namedPickList(Frame1, "bcDebtors",
                              debtors() ? QStringLiteral("Select Debtors Group") : QStringLiteral("Select creditors group"));
    Label1 = new QLabel(QStringLiteral("As on Date:"), Frame1);
    dtpUptoDate = namedDatePicker(Frame1, "dtpUptoDate", QStringLiteral("Select Date"), kDateFormat);
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"),
                          debtors() ? QStringLiteral("Click to show report (Alt+S)")
                                    : QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    rowsGrid(Frame1, {{lblDebtors, bcDebtors}, {Label1, dtpUptoDate}});
    stack({Frame1, rightButtonRow({cmdShow, cmdClose})});
    tabChain({bcDebtors, dtpUptoDate, cmdShow, cmdClose});

    connect(bcDebtors, &BCombo::KeyPress, this, [this](int& k) { onGroupKey(k); });
    connect(bcDebtors, &BCombo::LostFocus, this, [this] { selectTyped(); });
    enterMovesTo(dtpUptoDate, cmdShow);
    keepTypedInPeriod({dtpUptoDate});
    connect(cmdShow, &QPushButton::clicked, this, &frmPartyBalance::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmDebtBalance::frmDebtBalance(QWidget* parent)
    : frmPartyBalance(PartyBalances::Side::Debtors, "frmDebtBalance", QStringLiteral("Debtor's Receivables"), parent) {}

frmCredBalance::frmCredBalance(QWidget* parent)
    : frmPartyBalance(PartyBalances::Side::Creditors, "frmCredBalance", QStringLiteral("Creditor's Payables"), parent) {}

QString frmPartyBalance::messageTitle() const { return debtors() ? windowTitle() : kProductName; }

void frmPartyBalance::say(const QString& text, int icon) {
    MsgBox::show(text, MsgBox::OkOnly | icon, messageTitle(), this);
}

void frmPartyBalance::load() {
    sbCentreForm(this);
    try {
        dtpUptoDate->setValue(GivePeriodDate(Clock::today()));
    } catch (const std::exception& e) {
        say(errorText(e), MsgBox::Information);
    }
    sbFillGroups();
}

void frmPartyBalance::sbFillGroups() {
    bcDebtors->Clear();
    try {
        const qint16 root = debtors() ? PartyBalances::kDebtorsHead : PartyBalances::kCreditorsHead;
        CriteriaControls::fillNumbered(bcDebtors, PartyBalances::groups(gConn, root));
    } catch (const std::exception& e) {
        say(errorText(e), MsgBox::Information);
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
    say(debtors() ? QStringLiteral("Choose the debtor") : QStringLiteral("Choose the creditor"),
            MsgBox::Information);
    if (debtors()) selectTyped();
    bcDebtors->setFocus();
}

PartyBalances::Progress loadingLabelProgress(QLabel* label) {
    return PartyBalances::LoadingText([label](const QString& text) {
        // What waits for the viewer (its first showing) first, what the user
        // types not before the report; then the label painted at once.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        label->setText(text);
        label->adjustSize();
        label->show();
        label->raise();
        label->repaint();
    });
}

void frmPartyBalance::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), messageTitle())) return;
    if (bcDebtors->ListIndex() < 0 && !bcDebtors->Text().isEmpty()) selectTyped();
    if (bcDebtors->ListIndex() < 0) {
        say(debtors() ? QStringLiteral("Select a debtors group.") : QStringLiteral("Select a creditors group."),
                MsgBox::Information);
        bcDebtors->setFocus();
        if (debtors()) Screen::setMousePointer(Screen::vbArrow);
        return;
    }
    const QString group = bcDebtors->Text();
    const qint16 head = qint16(bcDebtors->ItemData(bcDebtors->ListIndex()));
    const QDate asOn = dtpUptoDate->Value();

    Screen::setMousePointer(Screen::vbHourglass);
    const QString none;
    FrmReport::CreateReport(this, 0);
    QPointer<FrmReport> viewer = &FrmReport::current();
    FrmReport& r = *viewer;
    r.SetReportID(gConn, debtors() ? frmDebtBalance::kReportId : frmCredBalance::kReportId, 0, none);
    addCompanyHeaders(r);
    const QString title = (debtors() ? QStringLiteral("Debtor Receivables (") : QStringLiteral("Creditor Payables (")) +
                          group + QStringLiteral(") as on ") + asOn.toString(kDateFormat);
    r.SetPageHeader(title, 1, 0, 0xFFFFFF, true, 10);
    if (debtors())
        r.SetGroupHeader(QStringLiteral("Sl No|Led Code|Ledger Name|Under Head|Contact|Address|Balance"),
                         QStringLiteral("500|1000|2500|2000|1000|1800|1500"), QStringLiteral("7|1|1|1|1|1|7"),
                         0, ReportColours::kLightBlue, true, 8);
    else
        r.SetGroupHeader(QStringLiteral("Led Code|Ledger Name|Under Head|Contact|Address|Balance"),
                         QStringLiteral("1000|2500|2000|1000|1800|1500"), QStringLiteral("1|1|1|1|1|7"), 0,
                         ReportColours::kLightBlue, true, 8);
    r.SetPaperSize(12000, 9000);

    // While the rows are built the debtors' viewer tells how far it has come
    // in its loading label. A failure closes the viewer unshown.
    PartyBalances::Result result;
    try {
        QLabel* loading = r.findChild<QLabel*>(QStringLiteral("lblLoading"));
        PartyBalances::Progress progress;
        if (debtors() && loading) progress = loadingLabelProgress(loading);
        result = PartyBalances::build(gConn, side_, head, asOn, gDecimalPlaces, progress);
    } catch (const std::exception& e) {
        if (viewer) Forms::unload(viewer);
        Screen::setMousePointer(debtors() ? Screen::vbArrow : Screen::vbDefault);
        say(errorText(e), debtors() ? MsgBox::Critical : MsgBox::Information);
        return;
    }
    if (result.ledgerCount > 0) {
        int slNo = 0;
        const QString align = debtors() ? none : QStringLiteral("1$1$1$1$1$7");
        for (const PartyBalances::Row& row : result.rows)
            r.SetReportDetail(PartyBalances::rowText(side_, ++slNo, row), false, 0, 0, false, 0, align);
        r.SetReportDetail(PartyBalances::totalText(side_, result.total), false, 0, ReportColours::kBeige,
                          true, 0, none);
    }
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbDefault);
}
