#include "core/stock/LockedStock.h"

#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/db/StrictStatements.h"

#include <QVariantList>

#include <algorithm>

namespace {

// A bound figure read by the server as the exact decimal it is.
const QString kExact = QStringLiteral("CAST(? AS DECIMAL(18,4))");

// The codes as the keys order them: trimmed, each letter as its capital (as
// the server's collation weighs a plain code).
bool keyOrder(const StockChange& a, const StockChange& b) {
    const int p = a.productCode.trimmed().toUpper().compare(b.productCode.trimmed().toUpper());
    return p != 0 ? p < 0 : a.batchCode.trimmed().toUpper() < b.batchCode.trimmed().toUpper();
}

}  // namespace

std::optional<std::pair<QString, QString>> lockAndMoveLinesStock(Connection& conn, const QDate& date, qint16 depotCode,
                                                                 InventoryColumn column, const QList<StockChange>& changes,
                                                                 const QString& sign) {
    QList<std::pair<QString, QString>> batches;
    for (const StockChange& c : changes) batches << std::pair{c.productCode, c.batchCode};
    const bool add = sign == QLatin1String("+");
    if (changes.isEmpty() || (!add && sign != QLatin1String("-"))) {
        if (const auto missing = lockStockRows(conn, batches, batches.size())) return missing;
        addInventoryMovements(conn, date, depotCode, column, changes);
        return std::nullopt;
    }
    QList<StockChange> ordered = changes;
    std::stable_sort(ordered.begin(), ordered.end(), keyOrder);
    QList<QVariantList> products, rows, movements;
    for (const StockChange& c : ordered) {
        const QVariant q = (add ? c.quantity : -c.quantity).toSql();
        products << QVariantList{q, c.productCode.trimmed()};
        rows << QVariantList{q, c.productCode.trimmed(), c.batchCode.trimmed()};
        movements << QVariantList{date, c.productCode.trimmed(), c.batchCode.trimmed(), int(depotCode),
                                  c.quantity.toSql()};
    }
    executeStrictRows(conn, QStringLiteral("UPDATE Product SET stock = stock + ") + kExact +
                                QStringLiteral(" WHERE pCode = ?"),
                      products);
    const qint64 met = executeStrictRows(
        conn, QStringLiteral("UPDATE ProductBatch SET stock = stock + ") + kExact +
                  QStringLiteral(" WHERE pcode = ? AND batchcode = ?"),
        rows);
    // A line whose batch is missing met no row: the lock's check names it.
    if (met < rows.size()) {
        if (const auto missing = lockStockRows(conn, batches, batches.size())) return missing;
        failStatement(conn, QStringLiteral("Stock: a line's batch was not met"));
    }
    // A second line of a batch meets the row the first made or moved.
    const QString col = Connection::quoteIdentifier(QString::fromLatin1(inventoryColumnName(column)));
    executeStrictRows(conn,
                      QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) VALUES (?, ?, ?, ?, ")
                              .arg(col) +
                          kExact + QStringLiteral(") ON DUPLICATE KEY UPDATE %1 = %1 + VALUES(%1)").arg(col),
                      movements);
    return std::nullopt;
}
