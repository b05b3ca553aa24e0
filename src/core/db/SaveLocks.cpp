#include "core/db/SaveLocks.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QSet>

namespace {

QString marks(qsizetype n, const QString& one, const QString& joint) {
    QStringList parts;
    parts.reserve(n);
    for (qsizetype i = 0; i < n; ++i) parts << one;
    return parts.join(joint);
}

}  // namespace

// The primary key is named so that the server reads the rows by ranges of the
// key, in its order, and locks only them (a table scan would lock every row).
// The checked pairs are columns of the batch statement, one per pair, so the
// rows it locks tell which pairs they answer.
std::optional<std::pair<QString, QString>> lockStockRows(Connection& conn,
                                                         const QList<std::pair<QString, QString>>& batches,
                                                         qsizetype checked) {
    return lockStockRowsReading(conn, batches, checked, {}, nullptr);
}

std::optional<std::pair<QString, QString>> lockStockRowsReading(Connection& conn,
                                                                const QList<std::pair<QString, QString>>& batches,
                                                                qsizetype checked, const QStringList& columns,
                                                                Recordset* rows) {
    QVariantList products, pairs, asked;
    QSet<QString> seenProducts, seenPairs;
    QHash<QString, int> column;  // a checked pair's column, by its key
    QList<int> columnOf;         // each checked pair's column, -1 for a pair without product
    const auto keyOf = [](const QString& pc, const QString& bc) {
        return pc.toUpper() + QLatin1Char('\x1f') + bc.toUpper();
    };
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const QString pc = batches[i].first.trimmed(), bc = batches[i].second.trimmed();
        const QString key = keyOf(pc, bc);
        if (i < checked) {
            if (pc.isEmpty()) {
                columnOf << -1;
            } else {
                if (!column.contains(key)) {
                    column.insert(key, int(column.size()));
                    asked << pc << bc;
                }
                columnOf << column.value(key);
            }
        }
        if (pc.isEmpty()) continue;
        if (!seenProducts.contains(pc.toUpper())) {
            seenProducts.insert(pc.toUpper());
            products << pc;
        }
        if (!seenPairs.contains(key)) {
            seenPairs.insert(key);
            pairs << pc << bc;
        }
    }
    QList<bool> onFile(column.size(), false);
    if (!products.isEmpty()) {
        conn.openRecordset(QStringLiteral("SELECT pCode FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (") +
                               marks(products.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                               QStringLiteral(") ORDER BY pCode FOR UPDATE"),
                           products);
        QStringList found{QStringLiteral("pcode")};
        for (qsizetype c = 0; c < column.size(); ++c) found << QStringLiteral("(pcode = ? AND batchcode = ?)");
        // The columns asked for come after the checks.
        found << QStringLiteral("batchcode") << columns;
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + found.join(QStringLiteral(", ")) +
                                              QStringLiteral(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                                              marks(pairs.size() / 2, QStringLiteral("(pcode = ? AND batchcode = ?)"),
                                                    QStringLiteral(" OR ")) +
                                              QStringLiteral(" ORDER BY pcode, batchcode FOR UPDATE"),
                                          asked + pairs);
        for (; !rs.eof(); rs.moveNext())
            for (qsizetype c = 0; c < onFile.size(); ++c)
                if (rs.value(int(c) + 1).toInt() != 0) onFile[c] = true;
        if (rows) {
            rs.moveFirst();
            *rows = std::move(rs);
        }
    }
    for (qsizetype i = 0; i < columnOf.size(); ++i)
        if (columnOf[i] < 0 || !onFile[columnOf[i]])
            return std::pair{batches[i].first.trimmed(), batches[i].second.trimmed()};
    return std::nullopt;
}

void lockLedgerRows(Connection& conn, const QStringList& ledgerCodes) {
    QVariantList codes;
    QSet<QString> seen;
    for (const QString& c : ledgerCodes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seen.contains(code.toUpper())) continue;
        seen.insert(code.toUpper());
        codes << code;
    }
    if (codes.isEmpty()) return;
    conn.openRecordset(QStringLiteral("SELECT LedCode FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                           marks(codes.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                           QStringLiteral(") ORDER BY LedCode FOR UPDATE"),
                       codes);
}

QStringList voucherLedgerCodes(Connection& conn, const QString& vtype, qint64 vno) {
    QStringList codes;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT DISTINCT LedCode FROM GeneralLedger WHERE VType = ? AND VNo = ?"), {vtype, vno});
    for (; !rs.eof(); rs.moveNext()) codes << rs.text(QStringLiteral("LedCode")).trimmed();
    return codes;
}

QList<std::pair<QString, QString>> storedDocumentBatches(Connection& conn, int code) {
    QList<std::pair<QString, QString>> batches;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT PCode, BatchCode FROM transactiondetail WHERE Code = ?"),
                                      {code});
    for (; !rs.eof(); rs.moveNext())
        batches << std::pair{rs.text(QStringLiteral("PCode")), rs.text(QStringLiteral("BatchCode"))};
    return batches;
}

QList<QVector<QVariant>> lockStockAndLedgerRows(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                               const QStringList& ledgerCodes, const QStringList& batchColumns) {
    const LockingParts lock = stockAndLedgerLockParts(batches, ledgerCodes, batchColumns, 0);
    QList<QVector<QVariant>> locked;
    if (lock.parts.isEmpty()) return locked;
    const Recordset rs = conn.openRecordset(lock.parts.join(QStringLiteral(" UNION ALL ")), lock.params);
    const DataTable& t = rs.table();
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, 0).toInt() == 1) locked << t.row(r).mid(1);
    return locked;
}

LockingParts stockAndLedgerLockParts(const QList<std::pair<QString, QString>>& batches, const QStringList& ledgerCodes,
                                     const QStringList& batchColumns, int firstPart) {
    QVariantList products, pairs, ledgers;
    QSet<QString> seenProducts, seenPairs, seenLedgers;
    for (const auto& [product, batch] : batches) {
        const QString pc = product.trimmed(), bc = batch.trimmed();
        if (pc.isEmpty()) continue;
        if (!seenProducts.contains(pc.toUpper())) {
            seenProducts.insert(pc.toUpper());
            products << pc;
        }
        const QString key = pc.toUpper() + QLatin1Char('\x1f') + bc.toUpper();
        if (!seenPairs.contains(key)) {
            seenPairs.insert(key);
            pairs << pc << bc;
        }
    }
    for (const QString& c : ledgerCodes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seenLedgers.contains(code.toUpper())) continue;
        seenLedgers.insert(code.toUpper());
        ledgers << code;
    }
    // Every part names the same columns: which part, a code, a batch code, then
    // the batch columns asked for. Its order (kept by its limit, which no key
    // list can pass) has the server read the rows by ranges of the key, as
    // lockStockRows does: a scan would lock every row of a small table.
    QString extra;
    QString none;
    for (const QString& c : batchColumns) {
        extra += c.isEmpty() ? QStringLiteral(", NULL") : QStringLiteral(", ") + Connection::quoteIdentifier(c);
        none += QStringLiteral(", NULL");
    }
    LockingParts lock;
    if (!products.isEmpty()) {
        lock.parts << QStringLiteral("(SELECT %1 AS part, pCode AS code, NULL AS batch").arg(firstPart) + none +
                          QStringLiteral(" FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (") +
                          marks(products.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                          QStringLiteral(") ORDER BY pCode LIMIT %1 FOR UPDATE)").arg(products.size());
        lock.parts << QStringLiteral("(SELECT %1, pcode, batchcode").arg(firstPart + 1) + extra +
                          QStringLiteral(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                          marks(pairs.size() / 2, QStringLiteral("(pcode = ? AND batchcode = ?)"),
                                QStringLiteral(" OR ")) +
                          QStringLiteral(" ORDER BY pcode, batchcode LIMIT %1 FOR UPDATE)").arg(pairs.size() / 2);
        lock.params << products << pairs;
    }
    if (!ledgers.isEmpty()) {
        lock.parts << QStringLiteral("(SELECT %1, LedCode, NULL").arg(firstPart + 2) + none +
                          QStringLiteral(" FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                          marks(ledgers.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                          QStringLiteral(") ORDER BY LedCode LIMIT %1 FOR UPDATE)").arg(ledgers.size());
        lock.params << ledgers;
    }
    return lock;
}
