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
#include "core/ui/PeriodDateBox.h"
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

frmRptPL::frmRptPL(QWidget* parent) : FinalAccountsWindow(parent) {
    setObjectName(QStringLiteral("frmRptPL"));
    setWindowTitle(QStringLiteral("Trading and Profit & Loss"));

    auto* period = new QGroupBox(QStringLiteral("Period"), this);
    dtpFrom = namedDatePicker(period, "dtpFrom", QStringLiteral("Select From Date"), kStatementDateFormat);
    dtpTo = namedDatePicker(period, "dtpTo", QStringLiteral("Select To Date"), kStatementDateFormat);
    makeControls({QStringLiteral("Select to show a summary report of trading and P&L account."),
                  QStringLiteral("Select to show a detailed report of trading and P&L account."),
                  QStringLiteral("Enter closing stock value"), QStringLiteral("Closing stock"),
                  QStringLiteral("Click to calculate closing stock value"), QStringLiteral("&Generate"),
                  QStringLiteral("Click to Generate Trading and Profit&Loss account report (Alt+G)")});

    auto* dates = new QGridLayout(period);
    dates->addWidget(new QLabel(QStringLiteral("From"), period), 0, 0);
    dates->addWidget(dtpFrom, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To"), period), 0, 2);
    dates->addWidget(dtpTo, 0, 3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(period);
    layOut(outer, {dtpFrom, dtpTo});
    enterMovesOn_ = {dtpFrom, dtpTo, optSummary, optDetails};

    keepTypedInPeriod({dtpFrom, dtpTo});
}

void frmRptPL::setDates() {
    dtpFrom->setValue(gPeriodFrom);
    dtpTo->setValue(GivePeriodDate(QDate::currentDate()));
}

void frmRptPL::loaded() {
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

    FrmReport& r = openReport(kReportId, 30,
                              QStringLiteral("Trading Profit & Loss account during the period ") +
                                  from.toString(kStatementDateFormat) + QStringLiteral(" - ") +
                                  to.toString(kStatementDateFormat),
                              ReportColours::kWhite);
    const QString none;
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
