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

// One walk of receipt groups against stock, as a query of the lines it gives:
// the groups' key columns (PCode, BatchCode, whatever the stock is kept by),
// the line's product and batch, Qty, Rate and its place (Seq) among its
// batch's lines.
struct Walk {
    QString groups;           // receipt groups: PCode, BatchCode, Bonus, Rate, cf, BaseQty
    QVariantList groupParams;
    QString stock;            // stock by `keys`, with Stock
    QVariantList stockParams;
    QStringList keys;         // what the stock is kept by
    QString groupOrder;       // the order the groups are taken in, over r.*
    QString lineOrder;        // the order of the line numbers, over s.* and x.*
    bool beyondGroups = false;  // a line at the batch's purchase rate for stock the groups leave over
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

Money write(Connection& conn, const Walk& w) {
    const QString work = ClosingStockLines::kWorkTable;
    const int before = conn.scalar(QStringLiteral("SELECT COALESCE(MAX(SlNo), 0) FROM ") + work).toInt();
    const QString partition = columns(w.keys, QStringLiteral("r"));
    // The groups, each with what the groups before it in its batch brought in.
    const QString walked =
        QStringLiteral("SELECT r.PCode, r.BatchCode, r.BaseQty, %1 AS UnitRate, "
                       "ROW_NUMBER() OVER (PARTITION BY %2 ORDER BY %3) AS Seq, "
                       "COALESCE(SUM(r.BaseQty) OVER (PARTITION BY %2 ORDER BY %3 "
                       "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Covered "
                       "FROM (%4) r WHERE r.BaseQty > 0")
            .arg(unitRate(QStringLiteral("r.Rate"), QStringLiteral("r.cf")), partition, w.groupOrder, w.groups);
    QString lines = QStringLiteral("SELECT %1, g.PCode AS LinePCode, g.BatchCode AS LineBatch, g.Seq, "
                                   "LEAST(g.BaseQty, s.Stock - g.Covered) AS Qty, g.UnitRate AS Rate, s.Stock "
                                   "FROM (%2) g JOIN (%3) s ON %4 WHERE s.Stock > g.Covered")
                        .arg(columns(w.keys, QStringLiteral("s")), walked, w.stock,
                             on(w.keys, QStringLiteral("s"), QStringLiteral("g")));
    QVariantList params = w.groupParams + w.stockParams;
    if (w.beyondGroups) {
        lines += QStringLiteral(
                     " UNION ALL SELECT %1, s.PCode, s.BatchCode, 2147483647, s.Stock - COALESCE(t.Received, 0), "
                     "%2, s.Stock FROM (%3) s JOIN ProductBatch b ON b.pcode = s.PCode AND b.batchcode = s.BatchCode "
                     "LEFT JOIN (SELECT %4, SUM(r.BaseQty) AS Received FROM (%5) r WHERE r.BaseQty > 0 GROUP BY %4) t "
                     "ON %6 WHERE s.Stock > COALESCE(t.Received, 0)")
                     .arg(columns(w.keys, QStringLiteral("s")),
                          unitRate(QStringLiteral("IFNULL(b.purrate, 0)"), QStringLiteral("b.cf")), w.stock,
                          partition, w.groups, on(w.keys, QStringLiteral("s"), QStringLiteral("t")));
        params += w.stockParams + w.groupParams;
    }
    executeStrict(conn,
                  QStringLiteral("INSERT INTO %1 (Code, SlNo, PCode, BatchCode, Qty, Rate, cf) "
                                 "SELECT 1, ? + ROW_NUMBER() OVER (ORDER BY %2), x.LinePCode, x.LineBatch, x.Qty, "
                                 "x.Rate, 1 FROM (%3) x")
                      .arg(work, w.lineOrder, lines),
                  QVariantList{before} + params);
    return Money::fromVariant(
        conn.scalar(QStringLiteral("SELECT COALESCE(SUM(Qty * Rate), 0) FROM ") + work + QStringLiteral(" WHERE SlNo > ?"),
                    {before}));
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
    Walk w;
    w.groups = receiptGroupsQuery(kClosingReceiptTypes, QString(), source.master, source.detail);
    w.groupParams = {from, to};
    w.stock = source.stock;
    w.stockParams = source.stockParams;
    w.keys = {QStringLiteral("PCode"), QStringLiteral("BatchCode")};
    w.groupOrder = QStringLiteral("r.Bonus, r.Rate, r.cf");
    w.lineOrder = QStringLiteral("x.PCode, x.BatchCode, x.Seq");
    w.beyondGroups = true;
    return write(conn, w);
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
    w.stock = QStringLiteral("SELECT i.BatchCode, %1 AS Stock FROM Inventory i JOIN Product p ON p.PCode = i.PCode "
                             "JOIN ProductGroup pg ON pg.GPCode = p.GpCode WHERE i.InvDate <= ? "
                             "GROUP BY i.BatchCode HAVING Stock > 0")
                  .arg(kBalance);
    w.stockParams = {dtpTo};
    w.keys = {QStringLiteral("BatchCode")};
    w.groupOrder = QStringLiteral("r.Bonus, r.PCode, r.Rate, r.cf");
    w.lineOrder = QStringLiteral("x.Stock, x.BatchCode, x.Seq");
    return write(conn, w);
}
