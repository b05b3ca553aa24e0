#include "company/StockAlerts.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockRows.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

namespace {

struct Layout {
    QString pageCaption;
    QString captions;
    QString emptyCaptions;
    QString widths;
    QString alignments;
    QString rowAlignments;
    qint16 reportId;
};

// The stock-level report keeps its print settings under report ids of its own,
// 405 and 404: the ids 39 and 38 are the cash receipt and cash payment
// reports' settings, which it would take and write over.
Layout layoutOf(int mode) {
    switch (mode) {
    case StockAlerts::BelowMinimum:
        return {QStringLiteral("Stock Re-Order Details"), QStringLiteral("Prod Code|Prod Name|Qty|Min Qty|Stock Diff"),
                QStringLiteral("||||"), QStringLiteral("1700|3500|1000|1200|2000"), QStringLiteral("1|1|7|7|7"),
                QStringLiteral("1$1$7$7$7"), 405};
    case StockAlerts::AboveMaximum:
        return {QStringLiteral("Stock Over Flow Details"), QStringLiteral("GroupName|Prod Name|Qty|Max Qty|Stock Diff"),
                QStringLiteral("||||"), QStringLiteral("1700|3500|1000|1200|2000"), QStringLiteral("1|1|7|7|7"),
                QStringLiteral("1$1$7$7$7"), 405};
    case StockAlerts::NegativeStock:
        return {QStringLiteral("Negative Stock Details"), QStringLiteral("Prod Code|Prod Name|Negative Qty"),
                QStringLiteral("||"), QStringLiteral("1700|3500|1300"), QStringLiteral("1|1|7"), QStringLiteral("1$1$7"),
                404};
    default: break;
    }
    throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

QStringList StockAlerts::stockLevelRows(Connection& conn, int intMode, bool* found) {
    layoutOf(intMode);
    // Every product with movements, its stock over every date and depot.
    StockRows::Query query;
    query.order = StockRows::Order::Code;
    const QList<StockRows::Row> products = StockRows::read(conn, query);
    if (found) *found = !products.isEmpty();
    QStringList rows;
    for (const StockRows::Row& p : products) {
        const Quantity stored = intMode == AboveMaximum ? p.maximum : p.minimum;
        const Quantity limit = stored.roundedHalfEven(0);
        const QString difference = (limit - p.stock).abs().toString();
        switch (intMode) {
        case BelowMinimum:
            if (p.stock < limit)
                rows << QStringList{p.code, p.name, p.stock.toString(), stored.toString(), difference}.join(QLatin1Char('|'));
            break;
        case AboveMaximum:
            // A product without a maximum level never overflows.
            if (limit.isPositive() && p.stock > limit)
                rows << QStringList{p.groupName.value_or(QString()), p.name, p.stock.toString(), stored.toString(),
                                    difference}
                            .join(QLatin1Char('|'));
            break;
        default:
            if (p.stock.isNegative()) rows << QStringList{p.code, p.name, p.stock.toString()}.join(QLatin1Char('|'));
            break;
        }
    }
    return rows;
}

void StockAlerts::sbStockLevelReport(Connection& conn, int intMode, QWidget* caller) {
    QStringList rows;
    bool found = false;
    try {
        const Layout layout = layoutOf(intMode);
        rows = stockLevelRows(conn, intMode, &found);
        if (!found) {
            MsgBox::show(QStringLiteral("Record not found"), MsgBox::Information, kProductName, caller);
            return;
        }
        FrmReport::CreateReport(caller, 0);
        FrmReport& viewer = FrmReport::current();
        viewer.SetReportID(conn, layout.reportId, 0, QString());
        addCompanyHeaders(viewer, {.addressBack = 0});
        viewer.SetPageHeader(layout.pageCaption, 1, 0, 0, false, 0);
        viewer.SetGroupHeader(layout.emptyCaptions, layout.widths, layout.alignments, 0, 0, false, 8);
        viewer.SetReportDetail(layout.captions, false, 0, 16246478, true, 0, QString());
        viewer.SetPaperSize(12000, 9000);
        for (const QString& row : rows) viewer.SetReportDetail(row, false, 0, 0, false, 0, layout.rowAlignments);
        viewer.ShowReportDetail();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, caller);
    }
}

QStringList StockAlerts::expiryMessages(Connection& conn, const QDate& today, QString* error) {
    QStringList messages;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT b.pcode, b.batchcode, b.ExpiryDate, p.PCode AS found, p.PName FROM ProductBatch b "
                       "LEFT JOIN Product p ON p.PCode = b.pcode ORDER BY b.pcode, b.batchcode"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("pcode")).trimmed();
        const QVariant expiry = rs.value(QStringLiteral("ExpiryDate"));
        const bool productFound = !rs.value(QStringLiteral("found")).isNull();
        const QString name = productFound ? rs.text(QStringLiteral("PName")) : code;
        QString fault;
        if (expiry.isNull() || !expiry.toDate().isValid())
            fault = QStringLiteral("Batch %1 of product %2 has no expiry date.").arg(rs.text(QStringLiteral("batchcode")), code);
        else if (code.isEmpty())
            fault = QStringLiteral("Batch %1 has no product code.").arg(rs.text(QStringLiteral("batchcode")));
        else if (name.trimmed().isEmpty())
            fault = QStringLiteral("Product %1 has no name.").arg(code);
        if (!fault.isEmpty()) {
            if (error) *error = fault;
            return messages;
        }
        const qint64 d = expiry.toDate().daysTo(today);
        if (d > 0)
            messages << QStringLiteral(" %1 has expired %2 days back ").arg(name, QString::number(d));
        else if (d > -10)
            messages << QStringLiteral(" %1 will expire within %2 days ").arg(name, QString::number(-d));
    }
    if (error) error->clear();
    return messages;
}

void StockAlerts::sbShowExpiryMessages(Connection& conn, const QDate& today, const QString& title) {
    QString error;
    QStringList messages;
    try {
        messages = expiryMessages(conn, today, &error);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    for (const QString& m : messages) MsgBox::show(m, MsgBox::OkOnly | MsgBox::Information, kProductName);
    if (!error.isEmpty()) MsgBox::show(error, MsgBox::Information, title);
}
