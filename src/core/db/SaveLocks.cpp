#include "core/db/SaveLocks.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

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
void lockStockRows(Connection& conn, const QList<std::pair<QString, QString>>& batches) {
    QVariantList products, pairs;
    QSet<QString> seenProducts, seenPairs;
    for (const auto& [p, b] : batches) {
        const QString pc = p.trimmed(), bc = b.trimmed();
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
    if (products.isEmpty()) return;
    conn.openRecordset(QStringLiteral("SELECT pCode FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (") +
                           marks(products.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                           QStringLiteral(") ORDER BY pCode FOR UPDATE"),
                       products);
    conn.openRecordset(QStringLiteral("SELECT pcode FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                           marks(pairs.size() / 2, QStringLiteral("(pcode = ? AND batchcode = ?)"),
                                 QStringLiteral(" OR ")) +
                           QStringLiteral(" ORDER BY pcode, batchcode FOR UPDATE"),
                       pairs);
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
