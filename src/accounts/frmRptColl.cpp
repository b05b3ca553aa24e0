#include "accounts/frmRptColl.h"
#include "platform/Clock.h"

#include "accounts/Collections.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"
#include "reports/ReportColours.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr qint16 kVoucherReport = 18;
constexpr qint16 kPartyReport = 19;

// The company lines every collection report starts with.
void startReport(FrmReport& r) {
    addCompanyHeaders(r);
}

void fill(FrmReport& r, const Collections::Report& rep) {
    r.SetGroupHeader(rep.captions, rep.widths, rep.aligns, 0, ReportColours::kLightBlue, true, 0);
    for (const BookRow& row : rep.rows)
        r.SetReportDetail(row.text, row.merge, row.fore, row.back, row.bold, row.rowAlign, row.aligns);
    r.ShowReportDetail();
}

}  // namespace

frmRptColl::frmRptColl(QWidget* parent)
    : CriteriaWindow("frmRptColl", QStringLiteral("Collection/Payment Report"), parent) {

    stOption = new QTabWidget(this);
    stOption->setObjectName(QStringLiteral("stOption"));
    auto* voucherTab = new QWidget;
    auto* partyTab = new QWidget;
    stOption->addTab(voucherTab, QStringLiteral("&Voucher No"));
    stOption->addTab(partyTab, QStringLiteral("&Party"));

    TxtVNo = named(new QLineEdit(voucherTab), "TxtVNo", QStringLiteral("Enter voucher number"));
    bcVType = named(new BCombo(voucherTab), "bcVType", QStringLiteral("Select voucher type"));
    auto* vg = new QGridLayout(voucherTab);
    vg->addWidget(new QLabel(QStringLiteral("Voucher No:"), voucherTab), 0, 0);
    vg->addWidget(TxtVNo, 0, 1);
    vg->addWidget(new QLabel(QStringLiteral("Voucher Type:"), voucherTab), 1, 0);
    vg->addWidget(bcVType, 1, 1);

    bcParty = named(new BCombo(partyTab), "bcParty", QStringLiteral("Select account name"));
    auto* fraPeriod = new QGroupBox(QStringLiteral("Period"), partyTab);
    fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    dtpPeriodFrom = named(new DatePicker(fraPeriod), "dtpPeriodFrom", QStringLiteral("Select from date"));
    dtpPeriodTo = named(new DatePicker(fraPeriod), "dtpPeriodTo", QStringLiteral("Select to date"));
    for (DatePicker* p : {dtpPeriodFrom, dtpPeriodTo}) p->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    auto* pg = new QGridLayout(fraPeriod);
    pg->addWidget(new QLabel(QStringLiteral("From"), fraPeriod), 0, 0);
    pg->addWidget(dtpPeriodFrom, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("To"), fraPeriod), 0, 2);
    pg->addWidget(dtpPeriodTo, 0, 3);
    auto* pl = new QVBoxLayout(partyTab);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(new QLabel(QStringLiteral("Account Name"), partyTab));
    partyRow->addWidget(bcParty);
    pl->addLayout(partyRow);
    pl->addWidget(fraPeriod);

    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow", QStringLiteral("Show Report (Alt+S)"));
    cmdClose =
        named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose", QStringLiteral("Click to close form (Alt+L)"));
    stack({stOption, rightButtonRow({cmdShow, cmdClose})});

    // The hidden tab's boxes are out of the Tab chain with their page.
    QWidget::setTabOrder(stOption, TxtVNo);
    QWidget::setTabOrder(TxtVNo, bcVType);
    QWidget::setTabOrder(bcVType, bcParty);
    QWidget::setTabOrder(bcParty, dtpPeriodFrom);
    QWidget::setTabOrder(dtpPeriodFrom, dtpPeriodTo);
    QWidget::setTabOrder(dtpPeriodTo, cmdShow);
    QWidget::setTabOrder(cmdShow, cmdClose);

    for (QWidget* w : {static_cast<QWidget*>(TxtVNo), static_cast<QWidget*>(stOption->tabBar()),
                       static_cast<QWidget*>(dtpPeriodFrom), static_cast<QWidget*>(dtpPeriodTo)})
        w->installEventFilter(this);
    for (BCombo* list : {bcVType, bcParty}) {
        connect(list, &BCombo::KeyDown, this, [this](int& code, int&) {
            if (code == Qt::Key_Return || code == 13) {
                code = 0;
                focusNextChild();
            }
        });
        connect(list, &BCombo::Validate, this, [this, list](bool&) { matchTyped(list); });
    }
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptColl::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window from any of its controls.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        close();
        if (main) main->setFocus();
    });
}

void frmRptColl::load() {
    try {
        sbCentreForm(this);
        stOption->setCurrentIndex(0);
        bcVType->SetFont(QStringLiteral("MS Sans Serif"), 9);
        bcParty->SetFont(QStringLiteral("MS Sans Serif"), 9);
        dtpPeriodFrom->setValue(Clock::today());
        dtpPeriodTo->setValue(Clock::today());
        bcVType->Clear();
        for (const char* t : {"SI", "SR", "PI", "PR"}) bcVType->AddItem(QString::fromLatin1(t));
        bcParty->Clear();
        for (const Collections::Party& p : Collections::parties(gConn)) {
            bcParty->AddItem(p.name);
            bcParty->setItemText(bcParty->NewIndex(), p.code);
            bcParty->setItemData(bcParty->NewIndex(), p.kind);
        }
    } catch (const std::exception& e) {
        failed(e);
    }
}

void frmRptColl::failed(const std::exception& e) {
    Screen::setMousePointer(Screen::vbArrow);
    MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

bool frmRptColl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return CriteriaWindow::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (watched == TxtVNo || watched == static_cast<QObject*>(stOption->tabBar()) || watched == dtpPeriodFrom || watched == dtpPeriodTo) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (watched == TxtVNo && !k->text().isEmpty()) {
            const QChar c = k->text().at(0);
            // Digits and Backspace only.
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && k->key() != Qt::Key_Backspace) return true;
        }
    }
    return CriteriaWindow::eventFilter(watched, e);
}

// A typed name stands only when it is one of the list's entries.
void frmRptColl::matchTyped(BCombo* list) {
    const int at = list->ListTextIndex(list->Text());
    if (at >= 0) {
        if (list->ListIndex() != at) list->setListIndex(at);
    } else {
        list->setListIndex(-1);
        list->setText(QString());
    }
}

void frmRptColl::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), windowTitle())) return;
    try {
        if (stOption->currentIndex() == 1) {
            if (bcParty->ListIndex() < 0) {
                MsgBox::show(QStringLiteral("Select a Party Type"), MsgBox::OkOnly | MsgBox::Information, windowTitle(),
                             this);
                bcParty->setFocus();
                return;
            }
            if (dtpPeriodFrom->Value() > dtpPeriodTo->Value()) {
                MsgBox::show(QStringLiteral("From date greater than To date."), MsgBox::OkOnly | MsgBox::Information,
                             windowTitle(), this);
                dtpPeriodFrom->setFocus();
                return;
            }
            PartyColl(bcParty->ItemText(bcParty->ListIndex()), quint8(bcParty->ItemData(bcParty->ListIndex())));
            return;
        }
        if (TxtVNo->text().trimmed().toLongLong() == 0) {
            MsgBox::show(QStringLiteral("Enter a valid Voucher No"), MsgBox::OkOnly | MsgBox::Information, windowTitle(),
                         this);
            TxtVNo->setFocus();
            return;
        }
        if (bcVType->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a Voucher Type"), MsgBox::OkOnly | MsgBox::Information, windowTitle(),
                         this);
            bcVType->setFocus();
            return;
        }
        VoucherColl();
    } catch (const std::exception& e) {
        failed(e);
    }
}

Money frmRptColl::SalesAdjust(int billNo, const QString& billType) {
    return Collections::SalesAdjust(gConn, billNo, billType);
}

Money frmRptColl::PurchaseAdjust(int billNo, const QString& billType) {
    return Collections::PurchaseAdjust(gConn, billNo, billType);
}

void frmRptColl::VoucherColl() {
    Screen::setMousePointer(Screen::vbHourglass);
    // The rows are read before the viewer opens: a failure leaves no half-built report.
    Collections::Report rep;
    try {
        rep = Collections::voucherReport(gConn, TxtVNo->text(), bcVType->Text(), gRoundOff);
    } catch (const std::exception& e) {
        failed(e);
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(gConn, kVoucherReport, 60, QString());
    startReport(r);
    for (const Collections::Heading& h : rep.pageHeaders)
        r.SetPageHeader(h.text, h.alignment, h.foreColor, h.backColor, h.bold, h.fontSize);
    r.SetPaperSize(rep.paperWidth, rep.paperHeight);
    fill(r, rep);
    Screen::setMousePointer(Screen::vbArrow);
}

void frmRptColl::PartyColl(const QString& ledCode, quint8 kind) {
    Screen::setMousePointer(Screen::vbHourglass);
    std::optional<Collections::Report> rep;
    try {
        rep = Collections::partyReport(gConn, ledCode, kind == 0 ? Collections::Customer : Collections::Supplier,
                                       bcParty->Text(), dtpPeriodFrom->Value(), dtpPeriodTo->Value(), gRoundOff);
    } catch (const std::exception& e) {
        failed(e);
        return;
    }
    if (!rep) {
        Screen::setMousePointer(Screen::vbArrow);
        MsgBox::show(QStringLiteral("No record."), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    startReport(r);
    for (const Collections::Heading& h : rep->pageHeaders)
        r.SetPageHeader(h.text, h.alignment, h.foreColor, h.backColor, h.bold, h.fontSize);
    r.SetPaperSize(rep->paperWidth, rep->paperHeight);
    r.SetReportID(gConn, kPartyReport, 60, QString());
    fill(r, *rep);
    Screen::setMousePointer(Screen::vbArrow);
}
