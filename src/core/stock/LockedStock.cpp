#include "core/stock/LockedStock.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/db/StrictStatements.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace {

// A bound figure read by the server as the exact decimal it is.
const QString kExact = QStringLiteral("CAST(? AS DECIMAL(18,4))");

// The changes added up by their codes as the client compares them (trimmed,
// any case): the rows the updates are to meet one each.
struct Rows {
    QStringList products;
    QList<Quantity> productQty;
    QList<std::pair<QString, QString>> batches;
    QList<Quantity> batchQty;
};

Rows rowsOf(const QList<StockChange>& changes) {
    Rows r;
    QHash<QString, qsizetype> product, batch;
    for (const StockChange& c : changes) {
        const QString pc = c.productCode.trimmed(), bc = c.batchCode.trimmed();
        const QString pk = pc.toUpper(), bk = pk + QLatin1Char('\x1f') + bc.toUpper();
        if (const auto it = product.constFind(pk); it != product.constEnd()) {
            r.productQty[*it] = r.productQty[*it] + c.quantity;
        } else {
            product.insert(pk, r.products.size());
            r.products << pc;
            r.productQty << c.quantity;
        }
        if (const auto it = batch.constFind(bk); it != batch.constEnd()) {
            r.batchQty[*it] = r.batchQty[*it] + c.quantity;
        } else {
            batch.insert(bk, r.batches.size());
            r.batches << std::pair{pc, bc};
            r.batchQty << c.quantity;
        }
    }
    return r;
}

// Moves the products' running stock by `sign` times their quantities; gives
// the rows it met.
int moveProducts(Connection& conn, const Rows& r, bool add) {
    QString cases;
    QVariantList params;
    for (qsizetype i = 0; i < r.products.size(); ++i) {
        cases += QStringLiteral(" WHEN ? THEN ") + kExact;
        params << r.products.at(i) << (add ? r.productQty.at(i) : -r.productQty.at(i)).toSql();
    }
    for (const QString& p : r.products) params << p;
    const int met = conn.execute(QStringLiteral("UPDATE Product FORCE INDEX (PRIMARY) SET stock = stock + CASE pCode") +
                                     cases + QStringLiteral(" ELSE 0 END WHERE pCode IN (") +
                                     LedgerSql::placeholders(r.products.size()) + QStringLiteral(")"),
                                 params);
    failOnWarnings(conn, QStringLiteral("Stock"));
    return met;
}

// The same for the batches.
int moveBatches(Connection& conn, const Rows& r, bool add) {
    QString cases;
    QStringList pairs;
    QVariantList params, keys;
    for (qsizetype i = 0; i < r.batches.size(); ++i) {
        cases += QStringLiteral(" WHEN pcode = ? AND batchcode = ? THEN ") + kExact;
        params << r.batches.at(i).first << r.batches.at(i).second
               << (add ? r.batchQty.at(i) : -r.batchQty.at(i)).toSql();
        pairs << QStringLiteral("(?, ?)");
        keys << r.batches.at(i).first << r.batches.at(i).second;
    }
    const int met = conn.execute(QStringLiteral("UPDATE ProductBatch FORCE INDEX (PRIMARY) SET stock = stock + CASE") +
                                     cases + QStringLiteral(" ELSE 0 END WHERE (pcode, batchcode) IN (") +
                                     pairs.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 params + keys);
    failOnWarnings(conn, QStringLiteral("Stock"));
    return met;
}

}  // namespace

std::optional<std::pair<QString, QString>> lockAndMoveRunningStock(Connection& conn, const QList<StockChange>& changes,
                                                                   const QString& sign) {
    QList<std::pair<QString, QString>> batches;
    bool blank = false;
    for (const StockChange& c : changes) {
        batches << std::pair{c.productCode, c.batchCode};
        blank = blank || c.productCode.trimmed().isEmpty();
    }
    const bool add = sign == QLatin1String("+");
    if (changes.isEmpty() || blank || (!add && sign != QLatin1String("-")))
        return lockStockRows(conn, batches, batches.size());
    const Rows r = rowsOf(changes);
    if (moveProducts(conn, r, add) == r.products.size()) {
        if (moveBatches(conn, r, add) == r.batches.size()) return std::nullopt;
        moveBatches(conn, r, !add);
    }
    moveProducts(conn, r, !add);
    if (const auto missing = lockStockRows(conn, batches, batches.size())) return missing;
    if (const Outcome moved = sbUpdateStocks(conn, changes, sign); !moved) failStatement(conn, moved.message());
    return std::nullopt;
}
