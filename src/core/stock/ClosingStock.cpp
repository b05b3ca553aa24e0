#include "core/stock/ClosingStock.h"

#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/stock/StockRows.h"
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

namespace {

// A receipt line's rate for its unit as the valuations take it: goods a
// customer returns come back at their batch's cost (its purchase rate per
// base unit, times the line's factor) where the batch has one; every other
// receipt at the rate on its line. The batch row, aliased rb, is read for a
// return's lines alone.
const QString kReceiptRate = QStringLiteral(
    "CASE WHEN rb.purrate > 0 AND rb.cf > 0 THEN rb.purrate * IFNULL(d.cf, 1) / rb.cf ELSE d.Rate END");
const QString kReceiptBatch = QStringLiteral(
    " LEFT JOIN ProductBatch rb ON m.TransType = 'SR' AND rb.pcode = d.PCode AND rb.batchcode = d.BatchCode");

} // namespace

QString receiptGroupsQuery(const QString& types, const QString& extraWhere, const QString& masterTable,
                           const QString& detailTable, const QString& extraJoins) {
    return QStringLiteral(
               "SELECT d.PCode, d.BatchCode, d.Bonus, %6 AS Rate, IFNULL(d.cf, 1) AS cf, "
               "IFNULL(SUM(%5), 0) AS BaseQty "
               "FROM %3 m JOIN %4 d ON d.Code = m.Code%7%8 "
               "WHERE m.Cancelled = 0 AND m.TransDate >= ? AND m.TransDate <= ? AND m.TransType IN (%1)%2 "
               "GROUP BY d.BatchCode, d.Bonus, d.PCode, %6, IFNULL(d.cf, 1)")
        .arg(types, extraWhere, masterTable, detailTable, lineBaseQuantitySql(QStringLiteral("d")),
             kReceiptRate, kReceiptBatch, extraJoins);
}

QString lineBaseQuantitySql(const QString& alias) {
    return lineChargedQuantitySql(alias) + QStringLiteral(" + IFNULL(%1.FreeQty, 0)").arg(alias);
}

QString lineChargedQuantitySql(const QString& alias) {
    return QStringLiteral("%1.Qty * %2").arg(alias, storedPackFactorSql(alias));
}

QString storedPackFactorSql(const QString& alias) { return QStringLiteral("IFNULL(%1.cf, 1)").arg(alias); }

Quantity storedPackFactor(const QVariant& cf) {
    return cf.isNull() || cf.toString().trimmed().isEmpty() ? Quantity::fromUnits(1) : Quantity::fromVariant(cf);
}

int storedWholePackFactor(const QVariant& cf) { return int(storedPackFactor(cf).raw() / Quantity::Scale); }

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
    LayerWalk walk{Quantity()};
    for (; !rs.eof(); rs.moveNext()) {
        const QString pcode = rs.text(QStringLiteral("PCode"));
        const QString batch = rs.text(QStringLiteral("BatchCode"));
        if (first || pcode != curProduct || batch != curBatch) {
            first = false;
            curProduct = pcode;
            curBatch = batch;
            walk = LayerWalk(Quantity::fromVariant(rs.value(QStringLiteral("Bal"))));
        }
        // No receipts, or the balance is covered.
        if (rs.value(QStringLiteral("BaseQty")).isNull() || !walk.open()) continue;
        total += groupValue(rs, walk.take(Quantity::fromVariant(rs.value(QStringLiteral("BaseQty")))));
    }
    return total;
}

const QString kAllMovements = QStringLiteral(
    "SUM(i.OS + i.Purchase + i.SR + i.IReceipt + i.EX) - SUM(i.Sales + i.PR + i.IIssue + i.SH + i.DMG)");
}  // namespace

Money GiveClosingStockValue(Connection& conn, const QDate& from, const QDate& to) {
    try {
        // Every product's, whatever its group: the stock the year end carries.
        StockValuation::Query q = StockValuation::closingStock(from, to);
        q.manyProducts = true;
        Money total;
        StockValuation::stream(conn, q, [&](const StockValuation::Batch& b) { total += b.value; });
        return total;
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

namespace {

Money batchStockOn(Connection& conn, const QDate& from, const QString& productCode, const QString& batchCode,
                   const QDate& date, std::optional<qint16> depot, Quantity& quantity) {
    try {
        QVariantList values{from, date, productCode, batchCode};
        QString where = QStringLiteral(" AND d.PCode = ? AND d.BatchCode = ?");
        if (depot) {
            where += QStringLiteral(" AND m.dcode = ?");
            values << int(*depot);
        }
        const QString sql = QStringLiteral("SELECT * FROM (") +
                            receiptGroupsQuery(QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX', 'ST'"), where) +
                            QStringLiteral(") g ORDER BY g.Bonus, g.Rate, g.cf");
        Recordset rs = conn.openRecordset(sql, values);
        if (!rs.isEmpty()) Screen::setMousePointer(Screen::vbHourglass);
        Money value;
        LayerWalk walk(quantity);
        for (; !rs.eof() && walk.open(); rs.moveNext())
            value += groupValue(rs, walk.take(Quantity::fromVariant(rs.value(QStringLiteral("BaseQty")))));
        quantity = walk.left();
        return value;
    } catch (const std::exception& e) {
        showError(e);
        return Money();
    }
}

}  // namespace

Money GiveBatchStockOn(Connection& conn, const QDate& periodFrom, const QString& productCode,
                       const QString& batchCode, const QDate& date, Quantity& quantity) {
    return batchStockOn(conn, periodFrom, productCode, batchCode, date, std::nullopt, quantity);
}

Money GiveBatchStockOnInDepot(Connection& conn, const QDate& from, const QString& productCode,
                              const QString& batchCode, const QDate& date, qint16 depot, Quantity& quantity) {
    return batchStockOn(conn, from, productCode, batchCode, date, depot, quantity);
}

Quantity LayerWalk::take(Quantity layer) {
    if (!open()) return Quantity();
    const Quantity taken = layer < left_ ? layer : left_;
    left_ -= layer;
    return taken;
}

namespace StockValuation {

namespace {

// Column positions of the query below; a receipt group's cf is never empty,
// so an empty one means the batch has none.
enum Col { PCode, PName, GpCode, GpName, BatchCode, Expiry, Bal, BaseQty, Rate, Cf, BeyondRate };

// A batch row's purchase rate per base unit (alias `alias`) as text, to four
// decimals, 0 for an empty factor.
QString purchaseRateSql(const QString& alias) {
    return QStringLiteral("CAST(COALESCE(ROUND(CAST(%1.purrate AS DECIMAL(36,18)) / NULLIF(%1.cf, 0), 4), 0) AS CHAR)")
        .arg(alias);
}

}  // namespace

void stream(Connection& conn, const Query& q, const std::function<void(const Batch&)>& onBatch) {
    QVariantList values{q.stockOn};
    QString stockWhere = QStringLiteral("i.InvDate <= ?");
    if (q.depot) {
        stockWhere += QStringLiteral(" AND i.dcode = ?");
        values << int(*q.depot);
    }
    const QString batchJoin = q.withBatchRow
                                  ? QStringLiteral(" JOIN ProductBatch b ON b.pcode = i.PCode AND b.batchcode = i.BatchCode")
                                  : QString();
    // The batch's purchase rate per base unit, as the year end's line past
    // the receipts takes it: where Inventory is summed on its own, from the
    // batch row joined to each summed batch; else looked up for each group.
    const QString beyondRateSql =
        q.beyondAtPurchaseRate ? purchaseRateSql(QStringLiteral("pb")) : QStringLiteral("NULL");
    const QString beyondJoin =
        q.beyondAtPurchaseRate
            ? QStringLiteral(" LEFT JOIN ProductBatch pb ON pb.pcode = i.PCode AND pb.batchcode = i.BatchCode")
            : QString();
    const QString having = q.positiveOnly ? QStringLiteral(" HAVING Bal > 0") : QString();
    const QString sums = QStringLiteral("(SELECT i.PCode, i.BatchCode, SUM(%1) AS Bal FROM Inventory i WHERE %2 "
                                        "GROUP BY i.PCode, i.BatchCode%3) i");
    // One product is read by its code alone: no product or group row joined.
    const bool byCode = !q.product.isEmpty();
    Q_ASSERT(!byCode || (q.condition.isEmpty() && !q.withBatchRow && !q.manyProducts));
    QString stock;
    if (byCode) {
        stockWhere += QStringLiteral(" AND i.PCode = ?");
        values << q.product;
        stock = QStringLiteral("SELECT i.PCode, NULL AS pName, NULL AS GpCode, NULL AS GpName, i.BatchCode, NULL AS Expiry, "
                               "i.Bal, %1 AS BeyondRate FROM %2%3")
                    .arg(beyondRateSql, sums.arg(StockRows::balanceTerm(QStringLiteral("i")), stockWhere, having),
                         beyondJoin);
    } else if (q.manyProducts) {
        // Most products: Inventory summed batch by batch on its own, in the
        // order it is stored, then each batch's product and group (a join
        // per Inventory row would cost more than the sums).
        QString chosen;
        if (!q.condition.isEmpty()) chosen = QStringLiteral(" WHERE (") + q.condition + QLatin1Char(')');
        stock = QStringLiteral(
                    "SELECT i.PCode, p.pName, p.GpCode, g.GpName, i.BatchCode, %1 AS Expiry, i.Bal, %2 AS BeyondRate FROM "
                    "%3 JOIN Product p ON p.pCode = i.PCode LEFT JOIN ProductGroup g ON g.GpCode = p.GpCode%4%5%6")
                    .arg(q.withBatchRow ? QStringLiteral("b.expirydate") : QStringLiteral("NULL"), beyondRateSql,
                         sums.arg(StockRows::balanceTerm(QStringLiteral("i")), stockWhere, having), batchJoin,
                         beyondJoin, chosen);
        values += q.values;
    } else {
        if (!q.condition.isEmpty()) stockWhere += QStringLiteral(" AND (") + q.condition + QLatin1Char(')');
        stock = QStringLiteral(
                    "SELECT i.PCode, p.pName, p.GpCode, g.GpName, i.BatchCode, %1 AS Expiry, "
                    "SUM(%5) AS Bal, %6 AS BeyondRate FROM Inventory i JOIN Product p ON p.pCode = i.PCode LEFT JOIN "
                    "ProductGroup g ON g.GpCode = p.GpCode%2 WHERE %3 GROUP BY i.PCode, i.BatchCode%4")
                    .arg(q.withBatchRow ? QStringLiteral("b.expirydate") : QStringLiteral("NULL"), batchJoin,
                         stockWhere, having, StockRows::balanceTerm(QStringLiteral("i")),
                         q.beyondAtPurchaseRate ? QStringLiteral("(SELECT %1 FROM ProductBatch pb WHERE pb.pcode = "
                                                                 "i.PCode AND pb.batchcode = i.BatchCode LIMIT 1)")
                                                      .arg(beyondRateSql)
                                                : beyondRateSql);
        values += q.values;
    }

    // The layers read only the lines of the products the stock is read for:
    // the same condition on the same aliases. Over most products the
    // condition is left to the join with the stock rows: the server groups
    // each chosen batch's lines as it reaches the batch (through the lines'
    // product-and-batch index), never the whole period's lines in one
    // temporary table.
    QString productJoins, productWhere;
    const bool narrowed = !q.condition.isEmpty() && !q.manyProducts;
    if (byCode) {
        productWhere = QStringLiteral(" AND d.PCode = ?");
    } else if (narrowed) {
        productJoins = QStringLiteral(" JOIN Product p ON p.pCode = d.PCode");
        if (q.withBatchRow)
            productJoins +=
                QStringLiteral(" JOIN ProductBatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode");
        productWhere = QStringLiteral(" AND (") + q.condition + QLatin1Char(')');
    }
    const QString layers = receiptGroupsQuery(q.receiptTypes,
                                              (q.depot ? QStringLiteral(" AND m.dcode = ?") : QString()) + productWhere,
                                              QStringLiteral("TransactionMaster"), QStringLiteral("TransactionDetail"),
                                              productJoins);
    values << q.receiptsFrom << q.receiptsTo;
    if (q.depot) values << int(*q.depot);
    if (byCode) values << q.product;
    else if (narrowed) values += q.values;
    QString order;
    switch (q.order) {
    case Order::GroupThenCode: order = QStringLiteral("s.GpName IS NULL, s.GpCode, s.PCode, s.BatchCode"); break;
    case Order::Code: order = QStringLiteral("s.PCode, s.BatchCode"); break;
    case Order::NameThenExpiry: order = QStringLiteral("s.pName, s.Expiry, s.PCode, s.BatchCode"); break;
    }
    const QString sql =
        // Many thousand batches: the quantities and amounts come as text
        // columns, the same exact text without the driver's try of each as a
        // double first.
        QStringLiteral("SELECT s.PCode, s.pName, s.GpCode, s.GpName, s.BatchCode, s.Expiry, CAST(s.Bal AS CHAR), "
                       "CAST(r.BaseQty AS CHAR), CAST(r.Rate AS CHAR), r.cf, s.BeyondRate FROM (%1) s LEFT JOIN (%2) r "
                       "ON r.PCode = s.PCode AND r.BatchCode = s.BatchCode ORDER BY %3, r.Bonus, r.Rate, r.cf")
            .arg(stock, layers, order);

    Batch batch;
    bool pending = false;
    LayerWalk walk{Quantity()};
    Money beyondRate;
    const auto flush = [&] {
        if (!pending) return;
        pending = false;
        if (q.beyondAtPurchaseRate && walk.open()) {
            Portion past;
            past.quantity = walk.left();
            past.rate = beyondRate;
            past.value = beyondRate * past.quantity;
            batch.value += past.value;
            batch.portions << past;
        }
        onBatch(batch);
    };
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        const QString pcode = row[PCode].toString(), code = row[BatchCode].toString();
        if (!pending || pcode != batch.productCode || code != batch.batch) {
            flush();
            batch = Batch();
            batch.productCode = pcode;
            batch.productName = row[PName].toString();
            batch.groupCode = row[GpCode].toString();
            if (!row[GpName].isNull()) batch.groupName = row[GpName].toString();
            batch.batch = code;
            batch.expiry = row[Expiry].toDate();
            batch.stock = Quantity::fromVariant(row[Bal]);
            beyondRate = Money::fromVariant(row[BeyondRate]);
            walk = LayerWalk(batch.stock);
            pending = true;
        }
        if (row[Cf].isNull()) return;  // no receipt line
        batch.hasLayers = true;
        if (!walk.open()) return;
        const Quantity layer = Quantity::fromVariant(row[BaseQty]);
        Portion part;
        part.quantity = walk.take(layer);
        const qint64 cf = row[Cf].toLongLong();
        const Money rate = Money::fromVariant(row[Rate]);
        part.rate = cf == 0 ? Money() : rate / cf;
        part.value = cf == 0 ? Money() : rate * part.quantity / cf;
        batch.value += part.value;
        batch.portions << part;
    });
    flush();
}

Query closingStock(const QDate& receiptsFrom, const QDate& stockOn, std::optional<qint16> depot) {
    Query q;
    q.stockOn = stockOn;
    q.depot = depot;
    q.receiptTypes = depot ? kClosingReceiptTypes + QStringLiteral(", 'ST'") : kClosingReceiptTypes;
    q.receiptsFrom = receiptsFrom;
    q.receiptsTo = stockOn;
    q.beyondAtPurchaseRate = true;
    return q;
}

}  // namespace StockValuation
