#include "company/ClosingStockLines.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/stock/ClosingStock.h"

namespace {

// A batch's balance over Inventory rows aliased i.
const QString kBalance = QStringLiteral(
    "SUM(i.OS + i.Purchase + i.SR + i.IReceipt + i.EX - i.Sales - i.PR - i.IIssue - i.SH - i.DMG)");

// A rate per base unit: `rate` / `cf` to four decimals, 0 without a rate or with cf 0.
QString unitRate(const QString& rate, const QString& cf) {
    return QStringLiteral("COALESCE(ROUND(CAST(%1 AS DECIMAL(36,18)) / NULLIF(%2, 0), 4), 0)").arg(rate, cf);
}

// Past any stock: the reach of the line for stock beyond the receipts (and,
// below 0, of the line for the range no stock fills).
const QString kBeyondAll = QStringLiteral("999999999999999.999");

// One walk of receipt groups against stock, as a query of the pieces it gives.
// The stock is a set of parts, each a range of a batch's stock: from
// StockBefore (what the parts before it hold) for Stock units; a batch kept
// whole is one part from 0. The groups of a batch, in their order, cover the
// range from what the groups before them brought in (Covered) for their base
// quantity; each piece is where a group and a part overlap. With
// `beyondGroups`, every batch of the stock also has a last group at its
// purchase rate that reaches past any stock; with `belowZero`, a group at rate
// 0 covers the range below 0. A part whose `sign` is -1 gives its pieces
// negated.
struct Walk {
    QString groups;           // receipt groups: PCode, BatchCode, Bonus, Rate, cf, BaseQty
    QVariantList groupParams;
    QString stock;            // the parts: `keys`, Part, StockBefore, Stock
    QVariantList stockParams;
    QStringList keys;         // what the stock is kept by (the groups of one key walk together)
    QString groupOrder;       // the order the groups are taken in, over r.*
    bool beyondGroups = false;
    bool belowZero = false;
    QString sign = QStringLiteral("1");  // SQL over s, the part
};

QString on(const QStringList& keys, const QString& a, const QString& b) {
    QStringList parts;
    for (const QString& k : keys) parts << QStringLiteral("%1.%3 = %2.%3").arg(a, b, k);
    return parts.join(QStringLiteral(" AND "));
}

QString columns(const QStringList& keys, const QString& alias) {
    QStringList parts;
    for (const QString& k : keys) parts << alias + QLatin1Char('.') + k;
    return parts.join(QStringLiteral(", "));
}

// The pieces: Part, PCode and BatchCode (the group's), Seq (its place in its
// batch), Qty, Rate and the part's Stock; `params` gets the query's values.
QString pieces(const Walk& w, QVariantList& params) {
    QString groups = QStringLiteral("SELECT PCode, BatchCode, 0 AS Beyond, Bonus, Rate, cf, BaseQty, %1 AS UnitRate "
                                    "FROM (%2) rg WHERE BaseQty > 0")
                         .arg(unitRate(QStringLiteral("Rate"), QStringLiteral("cf")), w.groups);
    params = w.groupParams;
    if (w.beyondGroups) {
        groups += QStringLiteral(" UNION ALL SELECT b.pcode, b.batchcode, 1, 0, 0, 1, %1, %2 FROM (SELECT DISTINCT "
                                 "PCode, BatchCode FROM (%3) bs) s JOIN ProductBatch b ON b.pcode = s.PCode AND "
                                 "b.batchcode = s.BatchCode")
                      .arg(kBeyondAll, unitRate(QStringLiteral("IFNULL(b.purrate, 0)"), QStringLiteral("b.cf")),
                           w.stock);
        params += w.stockParams;
    }
    const QString partition = columns(w.keys, QStringLiteral("r"));
    const QString order = QStringLiteral("r.Beyond, ") + w.groupOrder;
    QString walked =
        QStringLiteral("SELECT r.PCode, r.BatchCode, r.BaseQty, r.UnitRate, "
                       "ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %2) AS Seq, "
                       "COALESCE(SUM(r.BaseQty) OVER (PARTITION BY %1 ORDER BY %2 "
                       "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Covered FROM (%3) r")
            .arg(partition, order, groups);
    if (w.belowZero) {
        walked += QStringLiteral(" UNION ALL SELECT PCode, BatchCode, %1, 0, 0, -%1 FROM (SELECT DISTINCT PCode, "
                                 "BatchCode FROM (%2) bz) z")
                      .arg(kBeyondAll, w.stock);
        params += w.stockParams;
    }
    params += w.stockParams;
    return QStringLiteral("SELECT s.Part, g.PCode, g.BatchCode, g.Seq, (LEAST(g.Covered + g.BaseQty, s.StockBefore + "
                          "s.Stock) - GREATEST(g.Covered, s.StockBefore)) * %4 AS Qty, g.UnitRate AS Rate, s.Stock "
                          "FROM (%1) g JOIN (%2) s ON %3 WHERE g.Covered < s.StockBefore + s.Stock "
                          "AND s.StockBefore < g.Covered + g.BaseQty")
        .arg(walked, w.stock, on(w.keys, QStringLiteral("g"), QStringLiteral("s")), w.sign);
}

// Writes the pieces into the work table, numbered after its lines in `lineOrder`.
Money writeWorkLines(Connection& conn, const Walk& w, const QString& lineOrder) {
    const QString work = ClosingStockLines::kWorkTable;
    const int before = conn.scalar(QStringLiteral("SELECT COALESCE(MAX(SlNo), 0) FROM ") + work).toInt();
    QVariantList params;
    const QString sql = pieces(w, params);
    executeStrict(conn,
                  QStringLiteral("INSERT INTO %1 (Code, SlNo, PCode, BatchCode, Qty, Rate, cf) "
                                 "SELECT 1, ? + ROW_NUMBER() OVER (ORDER BY %2), x.PCode, x.BatchCode, x.Qty, "
                                 "x.Rate, 1 FROM (%3) x")
                      .arg(work, lineOrder, sql),
                  QVariantList{before} + params);
    return Money::fromVariant(
        conn.scalar(QStringLiteral("SELECT COALESCE(SUM(Qty * Rate), 0) FROM ") + work + QStringLiteral(" WHERE SlNo > ?"),
                    {before}));
}

// A batch's stock as one part.
QString wholeBatches(const QString& stock) {
    return QStringLiteral("SELECT PCode, BatchCode, 0 AS Part, 0 AS StockBefore, Stock FROM (%1) ws").arg(stock);
}

Walk batchWalk(const QString& master, const QString& detail, const QDate& from, const QDate& to) {
    Walk w;
    w.groups = receiptGroupsQuery(kClosingReceiptTypes, QString(), master, detail);
    w.groupParams = {from, to};
    w.keys = {QStringLiteral("PCode"), QStringLiteral("BatchCode")};
    w.groupOrder = QStringLiteral("r.Bonus, r.Rate, r.cf");
    w.beyondGroups = true;
    return w;
}

}  // namespace

void ClosingStockLines::createWorkTable(Connection& conn) {
    dropWorkTable(conn);
    conn.execute(QStringLiteral("CREATE TABLE ") + kWorkTable + QStringLiteral(" LIKE TransactionDetail"));
}

void ClosingStockLines::dropWorkTable(Connection& conn) {
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kWorkTable);
}

Money ClosingStockLines::writeBatchLines(Connection& conn, const Source& source, const QDate& from, const QDate& to) {
    Walk w = batchWalk(source.master, source.detail, from, to);
    w.stock = wholeBatches(source.stock);
    w.stockParams = source.stockParams;
    return writeWorkLines(conn, w, QStringLiteral("x.PCode, x.BatchCode, x.Seq"));
}

void ClosingStockLines::writeDepotLines(Connection& conn, const QString& master, const QString& detail,
                                        const QString& depotStock, const QDate& from, const QDate& to,
                                        const QString& target) {
    Walk w = batchWalk(master, detail, from, to);
    w.stock = QStringLiteral("SELECT PCode, BatchCode, dcode AS Part, StockBefore, ABS(Stock) AS Stock, "
                             "SIGN(Stock) AS Sign FROM ") +
              depotStock;
    w.belowZero = true;
    w.sign = QStringLiteral("s.Sign");
    QVariantList params;
    const QString sql = pieces(w, params);
    executeStrict(conn,
                  QStringLiteral("INSERT INTO %1 (Depot, SlNo, PCode, BatchCode, Qty, Rate) SELECT x.Part, "
                                 "ROW_NUMBER() OVER (PARTITION BY x.Part ORDER BY x.PCode, x.BatchCode, x.Seq), "
                                 "x.PCode, x.BatchCode, x.Qty, x.Rate FROM (%2) x")
                      .arg(target, sql),
                  params);
}

Money ClosingStockLines::fnCLOSING(Connection& conn, const QDate& dtpFrom, const QDate& dtpTo) {
    Source s;
    s.stock = QStringLiteral("SELECT i.PCode, i.BatchCode, %1 AS Stock FROM Inventory i WHERE i.InvDate <= ? "
                             "AND EXISTS (SELECT 1 FROM ProductBatch b WHERE b.pcode = i.PCode "
                             "AND b.batchcode = i.BatchCode) GROUP BY i.PCode, i.BatchCode HAVING Stock > 0")
                  .arg(kBalance);
    s.stockParams = {dtpTo};
    return writeBatchLines(conn, s, dtpFrom, dtpTo);
}

Money ClosingStockLines::fnCLOSING_2(Connection& conn, const QDate& dtpFrom, const QDate& dtpTo) {
    const QString grouped = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM Product p JOIN ProductGroup pg ON pg.GPCode = p.GpCode WHERE p.PCode = d.PCode)");
    Walk w;
    w.groups = receiptGroupsQuery(kClosingReceiptTypes, grouped);
    w.groupParams = {dtpFrom, dtpTo};
    w.stock = QStringLiteral("SELECT i.BatchCode, 0 AS Part, 0 AS StockBefore, %1 AS Stock FROM Inventory i JOIN "
                             "Product p ON p.PCode = i.PCode JOIN ProductGroup pg ON pg.GPCode = p.GpCode "
                             "WHERE i.InvDate <= ? GROUP BY i.BatchCode HAVING Stock > 0")
                  .arg(kBalance);
    w.stockParams = {dtpTo};
    w.keys = {QStringLiteral("BatchCode")};
    w.groupOrder = QStringLiteral("r.Bonus, r.PCode, r.Rate, r.cf");
    return writeWorkLines(conn, w, QStringLiteral("x.Stock, x.BatchCode, x.Seq"));
}
