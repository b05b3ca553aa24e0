#include "company/ShortExpiryReport.h"

#include "company/MainWindowLink.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/NearExpiry.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QPointer>
#include <QPushButton>

ShortExpiryReport::Report ShortExpiryReport::build(Connection& conn, const QString& setting, const QDate& today,
                                                   const QDate& periodFrom) {
    Report report;
    const std::optional<QDate> limit = NearExpiry::limitDate(setting, today);
    report.caption = NearExpiry::periodCaption(setting);
    if (!limit) return report;
    if (conn.scalar(QStringLiteral("SELECT 1 FROM Inventory LIMIT 1")).isNull()) return report;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT p.PCode, p.PName, b.BatchCode, b.ExpiryDate, IFNULL(s.Stock, 0) AS Stock "
                       "FROM ProductBatch b JOIN Product p ON p.PCode = b.PCode "
                       "LEFT JOIN (SELECT PCode, BatchCode, SUM(OS + Purchase + SR + EX + IReceipt - Sales - PR - "
                       "SH - DMG - IIssue) AS Stock FROM Inventory WHERE InvDate <= ? GROUP BY PCode, BatchCode) s "
                       "ON s.PCode = b.PCode AND s.BatchCode = b.BatchCode "
                       "WHERE b.ExpiryDate >= ? AND b.ExpiryDate <= ? ORDER BY p.PName, b.ExpiryDate, b.BatchCode"),
        {today, today, *limit});
    report.candidates = !rs.eof();
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        row.stock = rs.quantity(QStringLiteral("Stock"));
        if (!row.stock.isPositive()) continue;
        row.productCode = rs.text(QStringLiteral("PCode"));
        row.productName = rs.text(QStringLiteral("PName"));
        row.batchCode = rs.text(QStringLiteral("BatchCode"));
        row.expiry = rs.value(QStringLiteral("ExpiryDate")).toDate();
        Quantity left = row.stock;
        row.value = GiveBatchStockOn(conn, periodFrom, row.productCode, row.batchCode, today, left);
        report.totalStock += row.stock;
        report.totalValue += row.value;
        report.rows << row;
    }
    return report;
}

QString ShortExpiryReport::rowText(const Row& row) {
    return QStringList{row.productCode, row.productName, row.batchCode, formatDate(row.expiry),
                       row.stock.toString(), fnFormatNumber(row.value)}
        .join(QLatin1Char('|'));
}

QString ShortExpiryReport::totalText(const Report& report) {
    return QStringLiteral("|Total|||") + report.totalStock.toString() + QLatin1Char('|') +
           fnFormatNumber(report.totalValue);
}

void ShortExpiryReport::sbShortExpiryReport() {
    QWidget* main = MainWindowLink::mainWindow();
    if (!RightsHook::holdsMenu(kMenuId)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kProductName, main);
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    Report report;
    try {
        report = build(gConn, gShortExpiring, QDate::currentDate(), gPeriodFrom);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::Information, MainWindowParts::caption(), main);
        return;
    }
    if (!report.candidates) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(QStringLiteral("No Records"), MsgBox::Information, kProductName, main);
        return;
    }
    FrmReport::CreateReport(main, 0);
    QPointer<FrmReport> viewer(&FrmReport::current());
    RightsHook::actUnder(viewer, kMenuId);
    viewer->SetReportID(gConn, kReportId, 60, QString());
    addCompanyHeaders(*viewer);
    viewer->SetPageHeader(report.caption, 1, 0, 16777215, true, 10);
    viewer->SetGroupHeader(QStringLiteral("Prod Code|Prod Name|Batch|Expiry|Quantity|Amount"),
                           QStringLiteral("1000|3000|1000|2000|1200|1200"), QStringLiteral("1|1|1|1|7|7"), 0,
                           16246478, true, 0);
    viewer->SetPaperSize(11000, 9000);
    if (!report.rows.isEmpty()) {
        viewer->SetReportDetail(QStringLiteral(" "), false, 0, 0, false, 0, QString());
        for (const Row& row : report.rows)
            viewer->SetReportDetail(rowText(row), false, 0, 0, false, 0, QStringLiteral("1$1$1$1$7$7"));
        viewer->SetReportDetail(totalText(report), false, 0, 14609389, true, 0, QString());
    }
    viewer->ShowReportDetail();
    if (viewer)
        if (auto* refresh = viewer->findChild<QPushButton*>(QStringLiteral("cmdrefresh"))) refresh->setEnabled(false);
    Screen::setMousePointer(Screen::vbDefault);
}
