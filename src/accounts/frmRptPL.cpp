#include "accounts/frmRptPL.h"

#include "accounts/OlderStatements.h"

#include "core/ui/NamedControls.h"
#include "accounts/ClosingStockBox.h"
#include "accounts/DetailedProfitLoss.h"
#include "core/books/VoucherChecks.h"
#include "accounts/ProfitLoss.h"
#include "accounts/ReportStart.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

}  // namespace

frmRptPL::frmRptPL(QWidget* parent) : FinalAccountsWindow(parent) {
    setObjectName(QStringLiteral("frmRptPL"));
    setWindowTitle(QStringLiteral("Trading and Profit & Loss"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* period = new QGroupBox(QStringLiteral("Period"), this);
    dtpFrom = namedDatePicker(period, "dtpFrom", QStringLiteral("Select From Date"), kStatementDateFormat);
    dtpTo = namedDatePicker(period, "dtpTo", QStringLiteral("Select To Date"), kStatementDateFormat);
    optSummary = new QRadioButton(QStringLiteral("Summary"), this);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optSummary->setToolTip(QStringLiteral("Select to show a summary report of trading and P&L account."));
    optDetails = new QRadioButton(QStringLiteral("Detail"), this);
    optDetails->setObjectName(QStringLiteral("optDetails"));
    optDetails->setToolTip(QStringLiteral("Select to show a detailed report of trading and P&L account."));
    closing_ = new ClosingStockBox(this, QStringLiteral("Enter closing stock value"), QStringLiteral("Closing stock"),
                                   QStringLiteral("Click to calculate closing stock value"));
    cmdShow = new QPushButton(QStringLiteral("&Generate"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Click to Generate Trading and Profit&Loss account report (Alt+G)"));
    cmdShow->setAutoDefault(true);
    cmdTB = new QPushButton(QStringLiteral("C&lose"), this);
    cmdTB->setObjectName(QStringLiteral("cmdTB"));
    cmdTB->setProperty("Index", 1);
    cmdTB->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    cmdTB->setAutoDefault(true);

    auto* dates = new QGridLayout(period);
    dates->addWidget(new QLabel(QStringLiteral("From"), period), 0, 0);
    dates->addWidget(dtpFrom, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To"), period), 0, 2);
    dates->addWidget(dtpTo, 0, 3);
    auto* options = new QHBoxLayout;
    options->addWidget(optSummary);
    options->addWidget(optDetails);
    options->addStretch();
    auto* stock = new QHBoxLayout;
    stock->addWidget(closing_->label());
    stock->addWidget(closing_->box());
    stock->addWidget(closing_->button());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdTB);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(period);
    outer->addLayout(options);
    outer->addLayout(stock);
    outer->addLayout(buttons);
    const QList<QWidget*> order{dtpFrom, dtpTo, optSummary, optDetails, closing_->box(), closing_->button(),
                                cmdShow, cmdTB};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(dtpFrom, &DatePicker::LostFocus, this, [this] { clampIntoPeriod(dtpFrom); });
    connect(dtpTo, &DatePicker::LostFocus, this, [this] { clampIntoPeriod(dtpTo); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptPL::cmdShow_Click);
    connect(closing_->button(), &QPushButton::clicked, this, &frmRptPL::cmdCalculate_Click);
    connect(cmdTB, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptPL::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmRptPL::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    optSummary->setChecked(true);
    try {
        dtpFrom->setValue(gPeriodFrom);
        dtpTo->setValue(GivePeriodDate(QDate::currentDate()));
        sbCentreForm(this);
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
    }
    sbLoadClStk();
    closing_->box()->setText(QStringLiteral("0.00"));
}

void frmRptPL::sbLoadClStk() {
    try {
        bool automatic = false;
        if (!closing_->applyMode(gConn, automatic)) return;
        if (automatic || gClosingStock.isZero()) gClosingStock = FindOpStk(dtpTo->Value().addDays(1));
        closing_->box()->setText(fnFormatNumber(gClosingStock));
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Critical);
    }
}

Money frmRptPL::FindOpStk(const QDate& date) { return ::FindOpStk(gConn, date, gPeriodFrom); }

void frmRptPL::onKey(int& code, int shift) {
    Q_UNUSED(shift);
    if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        close();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (code == KeyCodes::vbKeyReturn && f) {
        for (QWidget* w : std::initializer_list<QWidget*>{dtpFrom, dtpTo, optSummary, optDetails})
            if (f == w || w->isAncestorOf(f)) {
                code = 0;
                // A Tab would only step to a picker's next field: move on directly.
                focusNextChild();
                return;
            }
    }
}

void frmRptPL::cmdCalculate_Click() { calculateClosingStock(dtpTo->Value()); }

void frmRptPL::cmdShow_Click() {
    if (!holdsShowRight()) return;
    sbGetTradingPL();
}

void frmRptPL::sbGetTradingPL() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    if (from < gPeriodFrom || to > gPeriodTo) {
        message(QStringLiteral("The Period must be with in the Current Financial Year."), kProductName,
                MsgBox::Information);
        return;
    }
    closingStockForShow(to);
    QList<TwoColumnRow> rows;
    try {
        if (optSummary->isChecked())
            rows = ProfitLoss::summary(gConn, from, to, closing_->value()).rows;
        else if (optDetails->isChecked())
            rows = DetailedProfitLoss::build(gConn, from, to, closing_->value()).rows;
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return;
    }

    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetPaperSize(12000, 9000);
    r.SetReportID(gConn, kReportId, 30, none);
    r.SetReportHeader(gCompName, 0, StatementColours::kWhite, StatementColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, StatementColours::kLightGrey, false, 0);
    r.SetPageHeader(QStringLiteral("Trading Profit & Loss account during the period ") +
                        from.toString(kStatementDateFormat) + QStringLiteral(" - ") + to.toString(kStatementDateFormat),
                    1, 0, StatementColours::kWhite, false, 0);
    setTwoColumnHeader(r);
    for (const TwoColumnRow& row : rows) r.SetReportDetail(row.text(), false, 0, 0, row.bold, 0, none);
    r.ShowReportDetail();
}

void frmRptPL::sbGetOpeningStock() {
    try {
        const Money stock = openingStockBetween(gConn, dtpFrom->Value(), dtpTo->Value());
        if (stock.isPositive()) setProperty("Tag", stock.toString(2));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}
