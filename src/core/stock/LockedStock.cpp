#include "core/stock/LockedStock.h"

#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/db/StrictStatements.h"

#include <QHash>
#include <QStringList>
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


// True when every code is plain (CodeKeys::plain), so the lines' changes can
// be added up here by row as the keys compare their codes.
bool plainCodes(const QList<StockChange>& changes) {
    return std::all_of(changes.cbegin(), changes.cend(), [](const StockChange& c) {
        return CodeKeys::plain(c.productCode) && CodeKeys::plain(c.batchCode);
    });
}

// The running stock moved a row at a time (all the rows in one round trip a
// table): -1 when some row of `rows` met no batch, else the batches met.
qint64 moveStockByRow(Connection& conn, const QList<QVariantList>& products, const QList<QVariantList>& rows) {
    executeStrictRows(conn, QStringLiteral("UPDATE Product SET stock = stock + ") + kExact +
                                QStringLiteral(" WHERE pCode = ?"),
                      products);
    const qint64 met = executeStrictRows(conn, QStringLiteral("UPDATE ProductBatch SET stock = stock + ") + kExact +
                                                   QStringLiteral(" WHERE pcode = ? AND batchcode = ?"),
                                         rows);
    return met < rows.size() ? -1 : met;
}

// The same for plain codes, in key order: each product's and each batch's
// lines added up here, and each table moved by one update of the rows its keys
// name (read by ranges of the key, so in key order), every row's change picked
// by a CASE. -1 when some batch met no row.
qint64 moveStockOnce(Connection& conn, const QList<StockChange>& ordered, bool add) {
    struct Product {
        QString code;
        Quantity change;
        QList<std::pair<QString, Quantity>> batches;
        QHash<QString, qsizetype> batchAt;
    };
    QList<Product> products;
    QHash<QString, qsizetype> productAt;
    qsizetype batchCount = 0;
    for (const StockChange& c : ordered) {
        const Quantity q = add ? c.quantity : -c.quantity;
        const QString code = c.productCode.trimmed();
        const QString batch = c.batchCode.trimmed();
        auto at = productAt.constFind(CodeKeys::key(code));
        if (at == productAt.constEnd()) {
            at = productAt.insert(CodeKeys::key(code), products.size());
            products.append(Product{code, Quantity(), {}, {}});
        }
        Product& p = products[*at];
        p.change += q;
        const QString batchKey = CodeKeys::key(batch);
        if (const auto b = p.batchAt.constFind(batchKey); b != p.batchAt.constEnd()) {
            p.batches[*b].second += q;
            continue;
        }
        p.batchAt.insert(batchKey, p.batches.size());
        p.batches.append({batch, q});
        ++batchCount;
    }
    QString productCases, batchCases;
    QVariantList productParams, productKeys, batchParams, batchKeys;
    for (const Product& p : products) {
        productCases += QStringLiteral(" WHEN ? THEN ") + kExact;
        productParams << p.code << p.change.toSql();
        productKeys << p.code;
        batchCases += QStringLiteral(" WHEN ? THEN CASE batchcode");
        batchParams << p.code;
        for (const auto& [batch, change] : p.batches) {
            batchCases += QStringLiteral(" WHEN ? THEN ") + kExact;
            batchParams << batch << change.toSql();
            batchKeys << p.code << batch;
        }
        batchCases += QStringLiteral(" END");
    }
    executeStrict(conn, QStringLiteral("UPDATE Product SET stock = stock + CASE pCode") + productCases +
                            QStringLiteral(" END WHERE pCode IN (") +
                            QStringList(products.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                            QStringLiteral(")"),
                  productParams + productKeys);
    const qint64 met = conn.execute(QStringLiteral("UPDATE ProductBatch SET stock = stock + CASE pcode") + batchCases +
                                        QStringLiteral(" END WHERE (pcode, batchcode) IN (") +
                                        QStringList(batchCount, QStringLiteral("(?, ?)")).join(QStringLiteral(", ")) +
                                        QStringLiteral(")"),
                                    batchParams + batchKeys);
    failOnWarnings(conn, QStringLiteral("UPDATE ProductBatch SET"));
    return met < batchCount ? -1 : met;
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
    const qint64 met = plainCodes(ordered) ? moveStockOnce(conn, ordered, add) : moveStockByRow(conn, products, rows);
    // A line whose batch is missing met no row: the lock's check names it.
    if (met < 0) {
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
