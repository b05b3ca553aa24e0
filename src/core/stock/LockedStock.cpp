#include "core/stock/LockedStock.h"

#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/db/StrictStatements.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <memory>
#include <cstdio>

namespace {

// A bound figure read by the server as the exact decimal it is.
const QString kExact = QStringLiteral("CAST(? AS DECIMAL(18,4))");

// A line's codes trimmed, and as the keys order them: each letter as its
// capital (as the server's collation weighs a plain code).
struct KeyedChange {
    QString product, batch;
    QString productKey, batchKey;
    Quantity quantity;
};

bool keyOrder(const KeyedChange& a, const KeyedChange& b) {
    const int p = a.productKey.compare(b.productKey);
    return p != 0 ? p < 0 : a.batchKey < b.batchKey;
}

// The most lines moved by one update a table: the server reads a longer list
// of keys by a join of its own in place of ranges of the key.
constexpr qsizetype kLinesMovedAtOnce = 500;

// True when every code is plain, so the lines' changes can be added up here
// by row as the keys compare their codes, and the lines are few enough for one
// update a table.
bool plainCodes(const QList<KeyedChange>& changes) {
    return changes.size() <= kLinesMovedAtOnce && CodeKeys::allPlain(changes, &KeyedChange::product, &KeyedChange::batch);
}

// The running stock moved a row at a time, in the keys' order (all the rows in
// one round trip a table): -1 when some line met no batch.
qint64 moveStockByRow(Connection& conn, const QList<KeyedChange>& ordered, bool add) {
    QList<QVariantList> products, rows;
    for (const KeyedChange& c : ordered) {
        const QVariant q = (add ? c.quantity : -c.quantity).toSql();
        products << QVariantList{q, c.product};
        rows << QVariantList{q, c.product, c.batch};
    }
    executeStrictRows(conn, QStringLiteral("UPDATE Product SET stock = stock + ") + kExact +
                                QStringLiteral(" WHERE pCode = ?"),
                      products);
    const qint64 met = executeStrictRows(conn, QStringLiteral("UPDATE ProductBatch SET stock = stock + ") + kExact +
                                                   QStringLiteral(" WHERE pcode = ? AND batchcode = ?"),
                                         rows);
    return met < rows.size() ? -1 : met;
}

// The same for plain codes in the keys' order: each table moved by one update
// of the summed rows (summedStockUpdates), read by ranges of the key, so in
// key order; both sent, the movements made while the server moves them. The
// batches' rows met are counted as their answers come (`met`, of `named`).
struct RowsMet {
    qint64 met = 0;
    qsizetype named = 0;
};
std::shared_ptr<RowsMet> moveStockOnce(Connection& conn, const QList<KeyedChange>& ordered, bool add) {
    QList<StockChange> changes;
    changes.reserve(ordered.size());
    for (const KeyedChange& c : ordered) changes.append({c.product, c.batch, c.quantity});
    for (const SummedStockUpdate& u : summedStockUpdates(changes, false, add, kLinesMovedAtOnce))
        conn.send(u.sql, u.params, [&conn] { failOnWarnings(conn, QStringLiteral("UPDATE Product SET")); });
    // Shared with the answers, which may come after this frame is gone (a
    // failure between: the rollback takes them).
    auto rows = std::make_shared<RowsMet>();
    for (const SummedStockUpdate& u : summedStockUpdates(changes, true, add, kLinesMovedAtOnce)) {
        conn.send(u.sql, u.params, [&conn, rows] {
            rows->met += conn.rowsTouched();
            failOnWarnings(conn, QStringLiteral("UPDATE ProductBatch SET"));
        });
        rows->named += u.rows;
    }
    return rows;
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
    QList<KeyedChange> ordered;
    ordered.reserve(changes.size());
    for (const StockChange& c : changes) ordered.append({c.productCode.trimmed(), c.batchCode.trimmed(), {}, {}, c.quantity});
    const bool plain = plainCodes(ordered);
    if (plain) {
        // Plain codes order as their keys without a key text made.
        std::stable_sort(ordered.begin(), ordered.end(), [](const KeyedChange& a, const KeyedChange& b) {
            const int p = CodeKeys::comparePlain(a.product, b.product);
            return p != 0 ? p < 0 : CodeKeys::comparePlain(a.batch, b.batch) < 0;
        });
    } else {
        for (KeyedChange& c : ordered) {
            c.productKey = c.product.toUpper();
            c.batchKey = c.batch.toUpper();
        }
        std::stable_sort(ordered.begin(), ordered.end(), keyOrder);
    }
    // Plain codes: the batches' rows met are known once the movements below
    // are sent (which takes the updates' answers first).
    const std::shared_ptr<RowsMet> sent = plain ? moveStockOnce(conn, ordered, add) : nullptr;
    // A line whose batch is missing met no row: the lock's check names it.
    const auto missed = [&]() -> std::optional<std::pair<QString, QString>> {
        if (const auto missing = lockStockRows(conn, batches, batches.size())) return missing;
        failStatement(conn, QStringLiteral("Stock: a line's batch was not met"));
    };
    if (!plain && moveStockByRow(conn, ordered, add) < 0) return missed();
    // A second line of a batch meets the row the first made or moved.
    // Each row's values written as the texts they are bound as, the date and
    // depot made once.
    // (A date of four-digit year written as the ISO text without the
    // locale's formatting; any other as Qt writes it.)
    char isoDay[16];
    const bool plainYear = date.isValid() && date.year() >= 1 && date.year() <= 9999;
    const QByteArray day = plainYear ? QByteArray(isoDay, std::snprintf(isoDay, sizeof isoDay, "%04d-%02d-%02d",
                                                                        date.year(), date.month(), date.day()))
                                     : date.toString(Qt::ISODate).toLatin1();
    const QByteArray depot = QByteArray::number(depotCode);
    RawBatch movements;
    movements.columns = 5;
    movements.cells.reserve(size_t(ordered.size()) * 5);
    movements.bytes.reserve(ordered.size() * 40);
    for (const KeyedChange& c : ordered) {
        movements.append(day.constData(), day.size());
        appendBatchValue(movements, QVariant(c.product));
        appendBatchValue(movements, QVariant(c.batch));
        movements.append(depot.constData(), depot.size());
        appendBatchValue(movements, c.quantity);
    }
    const QString col = Connection::quoteIdentifier(QString::fromLatin1(inventoryColumnName(column)));
    // Sent: the save makes its next statement while the server writes them.
    sendStrictBatch(conn,
                    QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) VALUES (?, ?, ?, ?, ")
                            .arg(col) +
                        kExact + QStringLiteral(") ON DUPLICATE KEY UPDATE %1 = %1 + VALUES(%1)").arg(col),
                    std::move(movements));
    // The movements of a missing batch go back with the save's transaction.
    // (Sent behind one another, the updates' answers are taken here first.)
    if (sent && sent->met < sent->named) {
        conn.takeAnswer();
        if (sent->met < sent->named) return missed();
    }
    return std::nullopt;
}
