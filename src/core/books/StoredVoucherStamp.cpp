#include "core/books/StoredVoucherStamp.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>

#include <algorithm>

QString storedRowsText(Recordset rs) {
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.value(c);
            cols << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        }
        rows << cols.join(QLatin1Char('\x02'));
    }
    rows.sort();
    return rows.join(QLatin1Char('\n'));
}

namespace {

// With `lock` the rows are read as they stand now and stay locked until the
// transaction ends; without, a plain read that waits for no other desk.
QString stamp(Connection& conn, const QString& type, int number, bool lock, const QStringList& alsoStored) {
    const QString tail = lock ? QStringLiteral(" FOR UPDATE") : QString();
    const QVariantList key{number, type};
    const QString master = storedRowsText(conn.openRecordset(
        QStringLiteral("SELECT * FROM transactionmaster WHERE VNo = ? AND TransType = ?") + tail, key));
    const QString detail = storedRowsText(conn.openRecordset(
        QStringLiteral("SELECT d.* FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                       "WHERE m.VNo = ? AND m.TransType = ?") +
            tail,
        key));
    const QString ledger = storedRowsText(
        conn.openRecordset(QStringLiteral("SELECT * FROM generalledger WHERE VNo = ? AND VType = ?") + tail, key));
    QStringList parts{master, detail, ledger};
    for (const QString& select : alsoStored) parts << storedRowsText(conn.openRecordset(select + tail, key));
    if (std::all_of(parts.cbegin(), parts.cend(), [](const QString& p) { return p.isEmpty(); })) return {};
    return parts.join(QStringLiteral("\n\x03\n"));
}

}  // namespace

QString storedVoucherStamp(Connection& conn, const QString& type, int number, const QStringList& alsoStored) {
    return stamp(conn, type, number, false, alsoStored);
}

QString recalledVoucherRefusal(Connection& conn, const QString& type, int number, const QString* recalledStamp,
                               bool deleting, const QStringList& alsoStored) {
    if (deleting && !recalledStamp) return {};
    const QString now = stamp(conn, type, number, true, alsoStored);
    if (deleting) return now == *recalledStamp ? QString() : voucherChangedDeleteText(number);
    if (now.isEmpty()) return voucherGoneText(number);
    return recalledStamp && now == *recalledStamp ? QString() : voucherChangedText(number);
}
