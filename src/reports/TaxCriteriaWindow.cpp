#include "reports/TaxCriteriaWindow.h"

#include "core/db/Outcome.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/PurchaseRegisters.h"
#include "reports/ReportSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace {

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

QFrame* separator(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

TaxCriteriaWindow::TaxCriteriaWindow(const char* name, const QString& caption, const QString& basisCaption,
                                     const QString& billwiseCaption, bool consolidated, QWidget* parent)
    : CriteriaWindow(name, caption, parent) {

    frameFrom = new QGroupBox(this);
    frameFrom->setObjectName(QStringLiteral("frameFrom"));
    dtpFrom = namedDatePicker(frameFrom, "dtpFrom", QStringLiteral("Select From Date"));
    dtpTo = namedDatePicker(frameFrom, "dtpTo", QStringLiteral("Select To Date"));
    auto* period = new QHBoxLayout(frameFrom);
    period->addWidget(namedLabel(frameFrom, "Label2", QStringLiteral("From")));
    period->addWidget(dtpFrom, 1);
    period->addWidget(namedLabel(frameFrom, "Label3", QStringLiteral("To")));
    period->addWidget(dtpTo, 1);

    // The month stands where the period does, in its place when shown.
    fraConsolidated = new QGroupBox(this);
    fraConsolidated->setObjectName(QStringLiteral("fraConsolidated"));
    dtpMonth = namedDatePicker(fraConsolidated, "dtpMonth", QStringLiteral("Select Month"), QStringLiteral("MMMM"));
    auto* month = new QHBoxLayout(fraConsolidated);
    month->addWidget(namedLabel(fraConsolidated, "Label4", QStringLiteral("Month")));
    month->addWidget(dtpMonth, 1);
    fraConsolidated->hide();

    OptGeneral = namedOption(this, "OptGeneral", QStringLiteral("General"), QString());
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    ChkCollected = namedCheck(Frame4, "ChkCollected", QStringLiteral("Collected"),
                              QStringLiteral("Check to include VAT Collected from Sales and Purchase Return"));
    ChkPaid = namedCheck(Frame4, "ChkPaid", QStringLiteral("Paid"),
                         QStringLiteral("Check to Include VAT Paid to Purchase and Sales Return"));
    Line1 = separator(Frame4, "Line1");
    Line2 = separator(Frame4, "Line2");
    optSum = namedOption(Frame4, "optSum", QStringLiteral("Summary"), QStringLiteral("Summary report"));
    optDet = namedOption(Frame4, "optDet", QStringLiteral("Detail"), QStringLiteral("Detailed report"));
    for (QRadioButton* o : {optSum, optDet}) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(9);
        o->setFont(f);
    }
    auto* form = new QGridLayout(Frame4);
    form->addWidget(ChkCollected, 0, 0);
    form->addWidget(ChkPaid, 0, 1);
    form->addWidget(Line1, 1, 0, 1, 2);
    form->addWidget(Line2, 2, 0, 1, 2);
    form->addWidget(optSum, 3, 0);
    form->addWidget(optDet, 3, 1);
    ChkCollected->setChecked(true);
    ChkPaid->setChecked(true);
    ChkCollected->hide();
    ChkPaid->hide();
    if (consolidated) {
        chkConsolidated = namedCheck(this, "chkConsolidated", QStringLiteral("Consolidated"),
                                     QStringLiteral("Check to view a consolidated report of selected month"));
        chkConsolidated->hide();
    }

    OptBillwise = namedOption(this, "OptBillwise", billwiseCaption, QString());
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optPReg = namedOption(Frame1, "optPReg", QStringLiteral("Input Register"), QString());
    OptSReg = namedOption(Frame1, "OptSReg", QStringLiteral("Output Register"), QString());
    auto* registers = new QHBoxLayout(Frame1);
    registers->addWidget(optPReg);
    registers->addWidget(OptSReg);
    optPReg->setChecked(true);
    optPReg->setEnabled(false);
    OptSReg->setEnabled(false);
    // General and Billwise stand over two frames and are one choice.
    registerKind_ = new QButtonGroup(this);
    registerKind_->addButton(OptGeneral);
    registerKind_->addButton(OptBillwise);
    OptGeneral->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(OptGeneral), static_cast<QWidget*>(OptBillwise),
                       static_cast<QWidget*>(Frame1)})
        w->hide();

    frafilt = new QGroupBox(basisCaption, this);
    frafilt->setObjectName(QStringLiteral("frafilt"));
    optother = namedOption(frafilt, "optother", QStringLiteral("ALL"), QString());
    optother->setChecked(true);
    auto* bases = new QHBoxLayout(frafilt);
    bases->addWidget(optother);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* dates = new QGridLayout;
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(frameFrom, 0, 0);
    dates->addWidget(fraConsolidated, 0, 0);
    auto* buttons = rightButtonRow({cmdShow, cmdCancel});
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(dates);
    outer->addWidget(OptGeneral);
    outer->addWidget(Frame4);
    if (chkConsolidated) outer->addWidget(chkConsolidated);
    outer->addWidget(OptBillwise);
    outer->addWidget(Frame1);
    outer->addWidget(frafilt);
    outer->addStretch();
    outer->addLayout(buttons);

    // Summary comes first in the tab order of the options.
    QList<QWidget*> order{dtpFrom, dtpTo, dtpMonth, OptGeneral, optSum, optDet, ChkCollected, ChkPaid};
    if (chkConsolidated) order << chkConsolidated;
    order << OptBillwise << optPReg << OptSReg << optother;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    QWidget::setTabOrder(optother, cmdShow);
    QWidget::setTabOrder(cmdShow, cmdCancel);

    connect(optSum, &QRadioButton::toggled, this, [this](bool on) {
        if (on) summaryChosen();
    });
    connect(optDet, &QRadioButton::toggled, this, [this](bool on) {
        if (on) detailChosen();
    });
    if (chkConsolidated) connect(chkConsolidated, &QCheckBox::toggled, this, &TaxCriteriaWindow::consolidatedChanged);
    connect(OptBillwise, &QRadioButton::toggled, this, [this](bool on) {
        if (on) billwiseChosen();
    });
    connect(OptGeneral, &QRadioButton::toggled, this, [this](bool on) {
        if (on) generalChosen();
    });
    // The month is one of the financial period's; From and To may name any days.
    // It opens on today's month, which the period need not hold: leaving the
    // picker brings its date into the period.
    keepTypedInPeriod({dtpMonth});
    connect(dtpMonth, &DatePicker::LostFocus, this, [this] {
        const QDate held = dtpMonth->Value();
        if (PeriodDates::clamp(held) != held) dtpMonth->setValue(PeriodDates::clamp(held));
    });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdshow_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // The window sees keys before its controls: Enter moves on, Esc closes.
    qApp->installEventFilter(this);
}

TaxCriteriaWindow::~TaxCriteriaWindow() { qApp->removeEventFilter(this); }

QRadioButton* TaxCriteriaWindow::addBasisOption(const char* name, const QString& text, qint16 code) {
    QRadioButton* o = namedOption(frafilt, name, text, QString());
    frafilt->layout()->addWidget(o);
    QWidget::setTabOrder(basisOptions_.isEmpty() ? static_cast<QWidget*>(optother) : basisOptions_.last().option, o);
    QWidget::setTabOrder(o, cmdShow);
    basisOptions_.append({o, code});
    return o;
}

void TaxCriteriaWindow::load() {
    dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpTo->setValue(PeriodDates::clamp(QDate::currentDate()));
    dtpMonth->setValue(QDate::currentDate());
    setModeLayout();
    sbCentreForm(this);
}

Money TaxCriteriaWindow::PurAdjAmt(qint32 vno, const QString& ledger) {
    return PurchaseAdjustments::PurAdjAmt(gConn, QStringLiteral("PI"), vno, ledger);
}

// ---- option reactions ------------------------------------------------------------------------------

void TaxCriteriaWindow::summaryChosen() {
    if (!chkConsolidated || intRptDiscStatus != TaxMode::VatReport) return;
    chkConsolidated->setVisible(true);
    consolidatedChanged();
}

void TaxCriteriaWindow::detailChosen() {
    if (chkConsolidated) {
        chkConsolidated->setVisible(false);
        chkConsolidated->setChecked(false);  // a tick taken away runs its reaction
    }
    fraConsolidated->hide();
    frameFrom->show();
    if (intRptDiscStatus == TaxMode::VatReport) {
        ChkCollected->setEnabled(true);
        ChkPaid->setEnabled(true);
    }
}

void TaxCriteriaWindow::consolidatedChanged() {
    const bool month = chkConsolidated && chkConsolidated->isChecked();
    ChkCollected->setEnabled(!month);
    ChkPaid->setEnabled(!month);
    frameFrom->setVisible(!month);
    fraConsolidated->setVisible(month);
}

void TaxCriteriaWindow::billwiseChosen() {
    optPReg->setEnabled(true);
    OptSReg->setEnabled(true);
    if (chkConsolidated) {
        chkConsolidated->setEnabled(false);
        chkConsolidated->setChecked(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(ChkCollected), static_cast<QWidget*>(ChkPaid),
                       static_cast<QWidget*>(optSum), static_cast<QWidget*>(optDet)})
        w->setEnabled(false);
    fraConsolidated->hide();
    frameFrom->show();
}

void TaxCriteriaWindow::generalChosen() {
    optPReg->setEnabled(false);
    OptSReg->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(ChkCollected), static_cast<QWidget*>(ChkPaid),
                       static_cast<QWidget*>(optSum), static_cast<QWidget*>(optDet)})
        w->setEnabled(true);
    if (chkConsolidated) chkConsolidated->setEnabled(true);
}

// ---- keys ------------------------------------------------------------------------------------------

bool TaxCriteriaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return CriteriaWindow::eventFilter(watched, event);
    if (!CriteriaControls::isOwnKey(this, watched)) return CriteriaWindow::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
        if (auto* p = qobject_cast<DatePicker*>(w); p && p->isTyping())
            return CriteriaWindow::eventFilter(watched, event);
        close();
        return true;
    }
    if (!isEnter(k)) return CriteriaWindow::eventFilter(watched, event);
    // Enter moves on from the dates, the side boxes, the Consolidated box and
    // Summary and Detail; on a button it presses it; from the other options
    // (the register's kind, the basis) it does nothing.
    if (qobject_cast<QPushButton*>(w)) return CriteriaWindow::eventFilter(watched, event);
    if (auto* p = qobject_cast<DatePicker*>(w); p && !p->commitTyping()) return true;
    const QList<QWidget*> movingOn{dtpFrom, dtpTo, dtpMonth, ChkCollected, ChkPaid, chkConsolidated, optSum, optDet};
    if (movingOn.contains(w)) {
        focusNextChild();
        return true;
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return true;
    return CriteriaWindow::eventFilter(watched, event);
}

// ---- Show --------------------------------------------------------------------------------------------

void TaxCriteriaWindow::message(const QString& text, const QString& title, int icon) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | (icon ? icon : MsgBox::Information), title.isEmpty() ? windowTitle() : title,
                 this);
}

void TaxCriteriaWindow::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    lastReport_.reset();
    // Nothing was opened for a report that failed.
    attempt([&] { dispatch(); });
    Screen::setMousePointer(Screen::vbDefault);
}

bool TaxCriteriaWindow::periodInOrder() {
    if (dtpFrom->Value() <= dtpTo->Value()) return true;
    message(QStringLiteral("From date must be Less than To date"));
    return false;
}

bool TaxCriteriaWindow::sideChosen() {
    if (ChkCollected->isChecked() || ChkPaid->isChecked()) return true;
    message(QStringLiteral("Select Collected Or Paid"), kProductName);
    return false;
}

TaxReportCriteria TaxCriteriaWindow::criteria() const {
    TaxReportCriteria c;
    c.mode = intRptDiscStatus;
    ReportFilters& f = c.filters;
    f.cancelled = false;
    if (chkConsolidated && chkConsolidated->isChecked()) {
        const QDate m = dtpMonth->Value();
        f.from = QDate(m.year(), m.month(), 1);
        f.to = f.from.addMonths(1).addDays(-1);
    } else {
        f.from = dtpFrom->Value();
        f.to = dtpTo->Value();
    }
    f.basisColumn = basisColumn();
    for (const BasisOption& b : basisOptions_)
        if (b.option->isChecked()) f.basis = b.code;
    // The VAT report reads Detail alone; the other modes read Summary.
    c.summary = intRptDiscStatus == TaxMode::VatReport ? !optDet->isChecked() : optSum->isChecked();
    c.collected = ChkCollected->isChecked();
    c.paid = ChkPaid->isChecked();
    c.outputRegister = OptSReg->isChecked();
    c.takeCompanySwitches();
    return c;
}

void TaxCriteriaWindow::present(const RegisterReport& report) {
    lastReport_ = report;
    showBook(this, gConn, report.layout, report.rows);
}

void TaxCriteriaWindow::billwise(const TaxReportCriteria& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    const std::optional<TaxRegisters::SlabRegister> r = TaxRegisters::slabRegister(gConn, c);
    if (!r) {
        message(QStringLiteral("Vat slab is not set"), fnAppTitle(), MsgBox::Exclamation);
        return;
    }
    // Report 276's columns follow this run's rates, whole or not at all.
    if (!ReportSettings::ReplaceColumnRows(gConn, TaxRegisters::kSlabReportId, r->columns).show(this, windowTitle()))
        return;
    present(r->report);
}
