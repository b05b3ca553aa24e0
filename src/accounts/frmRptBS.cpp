#include "accounts/frmRptBS.h"

#include "accounts/BalanceSheet.h"
#include "accounts/ClosingStockBox.h"
#include "core/books/VoucherChecks.h"
#include "accounts/ReportStart.h"
#include "accounts/Statements.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmRptBS::frmRptBS(QWidget* parent) : FinalAccountsWindow(parent) {
    setObjectName(QStringLiteral("frmRptBS"));
    setWindowTitle(QStringLiteral("Balance Sheet"));

    dtpBS = new DatePicker(this);
    dtpBS->setObjectName(QStringLiteral("dtpBS"));
    dtpBS->setCustomFormat(kStatementDateFormat);
    dtpBS->setToolTip(QStringLiteral("Select As on Date"));
    makeControls({QStringLiteral("Select to show a summary report of Balance sheet"),
                  QStringLiteral("Select to show a detailed report of balance sheet"),
                  QStringLiteral("Enter closing stock"), QStringLiteral("Closing stock "),
                  QStringLiteral("Click to calculate closing stock (Alt+C)"), QStringLiteral("&Show"),
                  QStringLiteral("Click to show Report (Alt+S)")});

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("As On"), this));
    date->addWidget(dtpBS);
    date->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(date);
    layOut(outer, {dtpBS});
    enterMovesOn_ = {dtpBS};

    keepTypedInPeriod({dtpBS});
}

void frmRptBS::setDates() { dtpBS->setValue(GivePeriodDate(QDate::currentDate())); }

void frmRptBS::loaded() { gClosingStock = Money(); }

void frmRptBS::cmdCalculate_Click() { calculateClosingStock(dtpBS->Value()); }

void frmRptBS::cmdShow_Click() {
    if (!holdsShowRight()) return;
    closingStockForShow(dtpBS->Value());
    if (optSummary->isChecked())
        sbGenerateSummaryBS();
    else if (optDetails->isChecked())
        sbGenerateDetailBS();
}

void frmRptBS::sbGenerateBS() {
    const QDate asOn = dtpBS->Value();
    FrmReport& r = openReport(kSimpleReportId, 30, QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat),
                              ReportColours::kWhite, true);
    const QString none;
    r.SetGroupHeader(QStringLiteral("Liabilities|Amount|Assets|Amount"), QStringLiteral("3000|1700|3000|1700"),
                     QStringLiteral("1|7|1|7"), 0, ReportColours::kLightBlue, true, 0);
    r.SetReportDetail(QString(67, QLatin1Char('-')), false, 0, 0, true, 7, none);
    BalanceSheet::Simple sheet;
    try {
        sheet = BalanceSheet::simple(BalanceSheet::Books::read(gConn, gPeriodFrom, asOn), closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
        return;
    }
    for (const QString& row : sheet.rows) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.SetReportDetail(QStringLiteral("|==================||=================="), false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

void frmRptBS::sbGenerateDetailBS() {
    const QDate asOn = dtpBS->Value();
    BalanceSheet::Detail sheet;
    try {
        sheet = BalanceSheet::detail(BalanceSheet::Books::read(gConn, gPeriodFrom, asOn), closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return;
    }
    FrmReport& r = openReport(kDetailReportId, 30, QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat),
                              ReportColours::kWhite);
    const QString none;
    r.SetGroupHeader(QStringLiteral("~|Liabilities|Amount|Group Total|~|Assets|Amount|Group Total|~"),
                     QStringLiteral("50|3000|1700|1800|50|3000|1700|1800|50"), QStringLiteral("1|1|7|7|1|1|7|7|1"), 0,
                     ReportColours::kLightBlue, true, 0);
    for (const QString& row : sheet.rows()) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

void frmRptBS::sbGenerateSummaryBS() {
    const QDate asOn = dtpBS->Value();
    BalanceSheet::Summary sheet;
    try {
        sheet = BalanceSheet::summary(gConn, gPeriodFrom, asOn, closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
        return;
    }
    FrmReport& r = openReport(kSummaryReportId, 30, QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat),
                              ReportColours::kWhite);
    const QString none;
    r.SetGroupHeader(QStringLiteral("~|Liabilities|Amount|~|Assets|Amount|~"),
                     QStringLiteral("50|3000|1700|50|3000|1700|50"), QStringLiteral("1|1|7|1|1|7|1"), 0,
                     ReportColours::kLightBlue, true, 0);
    for (const QString& row : sheet.rows()) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

void frmRptBS::openStatement(int reportId, int paperWidth, const QString& caption, const QString& widths,
                             const QList<Statements::Line>& lines) {
    FrmReport& r = openReport(reportId, paperWidth, caption, ReportColours::kLightGrey);
    r.SetGroupHeader(QStringLiteral("Date|Voucher|Particulars|Debit|Credit|Balance|Narration"), widths,
                     QStringLiteral("4|1|1|7|7|7|1"), 0, ReportColours::kLightBlue, true, 0);
    for (const Statements::Line& l : lines) r.SetReportDetail(l.text, false, 0, l.backColor, l.bold, 0, l.colAlign);
    r.ShowReportDetail();
}

namespace {

QString period(const QString& caption, const QString& between, const QDate& from, const QDate& to) {
    return caption + between + from.toString(kStatementDateFormat) + QStringLiteral(" - ") +
           to.toString(kStatementDateFormat);
}

}  // namespace

void frmRptBS::sbLedegerBS(const QDate& from, const QDate& to, const QString& ledCode, const QString& caption) {
    Screen::setMousePointer(Screen::vbHourglass);
    QList<Statements::Line> lines;
    try {
        lines = Statements::ledger(gConn, from, to, ledCode);
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return;
    }
    openStatement(Statements::kLedgerReportId, 0, period(caption, QStringLiteral(" between "), from, to),
                  QStringLiteral("1500|1000|3500|1200|1200|1500|1800"), lines);
}

bool frmRptBS::sbGroupBS(const QDate& from, const QDate& to, const QString& headCode, const QString& caption) {
    std::optional<QList<Statements::Line>> lines;
    try {
        lines = Statements::group(gConn, from, to, qint16(headCode.trimmed().toInt()));
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return false;
    }
    if (!lines) {
        Screen::setMousePointer(Screen::vbDefault);
        return false;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    openStatement(Statements::kGroupReportId, 50, period(caption, QStringLiteral(" Between "), from, to),
                  QStringLiteral("1500|1300|2500|1500|1500|1200|1500"), *lines);
    return true;
}

void frmRptBS::sbCounter(int& counter) {
    OlderBalanceSheet::sbCounter(olderSheet_.liabilities, counter);
    if (counter >= olderSheet_.assets.size()) olderSheet_.assets.resize(olderSheet_.liabilities.size());
}

void frmRptBS::sbCollectBS() {
    try {
        olderSheet_.sbCollectBS(gConn, gPeriodFrom, dtpBS->Value(), gClosingStock);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, QStringLiteral("RptBs SbBS"), this);
    }
}
