#include "core/stock/ClosingStock.h"

#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/ProductName.h"

namespace {

void showError(const std::exception& e) {
    Outcome::failure(e, kProductName, MsgBox::Information).show();
}

// What `taken` base units of a receipt group are worth: Rate x taken / cf,
// nothing when the rate is empty or cf is 0.
Money groupValue(const Recordset& rs, Quantity taken) {
    const qint64 cf = rs.value(QStringLiteral("cf")).toLongLong();
    if (cf == 0) return Money();
    return Money::fromVariant(rs.value(QStringLiteral("Rate"))) * taken / cf;
}

}  // namespace

QString receiptGroupsQuery(const QString& types, const QString& extraWhere, const QString& masterTable,
                           const QString& detailTable) {
    return QStringLiteral(
               "SELECT d.PCode, d.BatchCode, d.Bonus, d.Rate, IFNULL(d.cf, 1) AS cf, "
               "IFNULL(SUM(d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0)), 0) AS BaseQty "
               "FROM %3 m JOIN %4 d ON d.Code = m.Code "
               "WHERE m.Cancelled = 0 AND m.TransDate >= ? AND m.TransDate <= ? AND m.TransType IN (%1)%2 "
               "GROUP BY d.BatchCode, d.Bonus, d.PCode, d.Rate, IFNULL(d.cf, 1)")
        .arg(types, extraWhere, masterTable, detailTable);
}

Money GiveClosingStockValue(const QDate& from, const QDate& to) { return GiveClosingStockValue(gConn, from, to); }

namespace {

// The valuation walk in one query: every batch (of a product whose group
// exists) with stock above 0 by `stockBalance` over its Inventory rows with
// `stockDates`, next to its receipt groups of `types` dated from receiptFrom
// to receiptTo.
Money valueStock(Connection& conn, const QString& stockBalance, const QString& stockDates, const QDate& stockDate,
                 const QString& types, const QDate& receiptFrom, const QDate& receiptTo) {
    const QString sql =
        QStringLiteral(
            "SELECT s.PCode, s.BatchCode, s.Bal, r.BaseQty, r.Rate, r.cf FROM "
            "(SELECT i.PCode, i.BatchCode, %1 AS Bal FROM Inventory i "
            "WHERE %2 AND EXISTS (SELECT 1 FROM Product p JOIN ProductGroup g ON g.GPCode = p.GPCode "
            "WHERE p.PCode = i.PCode) "
            "GROUP BY i.PCode, i.BatchCode HAVING Bal > 0) s "
            "LEFT JOIN (%3) r ON r.PCode = s.PCode AND r.BatchCode = s.BatchCode "
            "ORDER BY s.PCode, s.BatchCode, r.Bonus, r.Rate, r.cf")
            .arg(stockBalance, stockDates, receiptGroupsQuery(types));
    Recordset rs = conn.openRecordset(sql, {stockDate, receiptFrom, receiptTo});

    Money total;
    QString curProduct, curBatch;
    bool first = true;
    Quantity remaining;
    for (; !rs.eof(); rs.moveNext()) {
        const QString pcode = rs.text(QStringLiteral("PCode"));
        const QString batch = rs.text(QStringLiteral("BatchCode"));
        if (first || pcode != curProduct || batch != curBatch) {
            first = false;
            curProduct = pcode;
            curBatch = batch;
            remaining = Quantity::fromVariant(rs.value(QStringLiteral("Bal")));
        }
        // No receipts, or the balance is covered.
        if (rs.value(QStringLiteral("BaseQty")).isNull() || !remaining.isPositive()) continue;
        const Quantity groupQty = Quantity::fromVariant(rs.value(QStringLiteral("BaseQty")));
        total += groupValue(rs, groupQty < remaining ? groupQty : remaining);
        remaining -= groupQty;
    }
    return total;
}

const QString kAllMovements = QStringLiteral(
    "SUM(i.OS + i.Purchase + i.SR + i.IReceipt + i.EX) - SUM(i.Sales + i.PR + i.IIssue + i.SH + i.DMG)");
}  // namespace

Money GiveClosingStockValue(Connection& conn, const QDate& from, const QDate& to) {
    try {
        return valueStock(conn, kAllMovements, QStringLiteral("i.InvDate <= ?"), to, kClosingReceiptTypes, from, to);
    } catch (const std::exception& e) {
        showError(e);
        return Money();
    }
}

Money FindOpStk(const QDate& date) { return FindOpStk(gConn, date, gPeriodFrom); }

Money FindOpStk(Connection& conn, const QDate& date, const QDate& periodFrom) {
    try {
        if (date == periodFrom)
            return valueStock(conn, QStringLiteral("SUM(i.OS)"), QStringLiteral("i.InvDate = ?"), date,
                              QStringLiteral("'OS', ' '"), date, date);
        // Everything before the day: the receipts from the earliest date a DATE holds.
        return valueStock(conn, kAllMovements, QStringLiteral("i.InvDate < ?"), date, kClosingReceiptTypes,
                          QDate(1000, 1, 1), date.addDays(-1));
    } catch (const std::exception& e) {
        showError(e);
        return Money();
    }
}

Money GiveBatchStockOn(const QString& productCode, const QString& batchCode, const QDate& date, Quantity& quantity) {
    return GiveBatchStockOn(gConn, gPeriodFrom, productCode, batchCode, date, quantity);
}

Money GiveBatchStockOn(Connection& conn, const QDate& periodFrom, const QString& productCode,
                       const QString& batchCode, const QDate& date, Quantity& quantity) {
    try {
        const QString sql =
            receiptGroupsQuery(QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX', 'ST'"),
                               QStringLiteral(" AND d.PCode = ? AND d.BatchCode = ?")) +
            QStringLiteral(" ORDER BY d.Bonus, d.Rate, IFNULL(d.cf, 1)");
        Recordset rs = conn.openRecordset(sql, {periodFrom, date, productCode, batchCode});
        if (!rs.isEmpty()) Screen::setMousePointer(Screen::vbHourglass);
        Money value;
        for (; !rs.eof() && quantity.isPositive(); rs.moveNext()) {
            const Quantity groupQty = Quantity::fromVariant(rs.value(QStringLiteral("BaseQty")));
            value += groupValue(rs, groupQty < quantity ? groupQty : quantity);
            quantity -= groupQty;
        }
        return value;
    } catch (const std::exception& e) {
        showError(e);
        return Money();
    }
}
