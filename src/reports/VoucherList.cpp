#include "reports/VoucherList.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>


namespace VoucherList {

namespace {

// The number a piece starts with: its digits up to the first other
// character; a piece without digits (an empty one too) is 0, a number no
// voucher has, so it is told as missing.
qint64 number(const QString& piece) {
    qint64 n = 0;
    for (const QChar ch : piece) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) break;
        n = n * 10 + (ch.unicode() - '0');
        if (n > kLargestNumber) return kLargestNumber + 1;  // too large, however long
    }
    return n;
}

QString tooLarge(const QString& piece) {
    return QStringLiteral("The voucher number %1 is too large: a voucher number is at most %2.")
        .arg(piece)
        .arg(kLargestNumber);
}

} // namespace

Parsed parse(const QString& text) {
    Parsed out;
    const QString t = text.trimmed();
    if (t.isEmpty()) return out;
    for (const QString& piece : t.split(QLatin1Char(','))) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        if (ends.size() > 2) {
            out.error = QStringLiteral("\"%1\" is no voucher number or range: a range is two numbers joined by \"-\", "
                                       "for example 8-12.")
                            .arg(piece);
            return out;
        }
        const qint64 first = number(ends.first());
        const qint64 last = ends.size() == 2 ? number(ends.last()) : first;
        if (first > kLargestNumber || last > kLargestNumber) {
            out.error = tooLarge(first > kLargestNumber ? ends.first() : ends.last());
            return out;
        }
        if (qAbs(last - first) > kWidestRange) {
            out.error = QStringLiteral("The range %1 spans more than %2 numbers.").arg(piece).arg(kWidestRange);
            return out;
        }
        // Past the most numbers a list may give, the rest is only checked.
        const qint64 step = last >= first ? 1 : -1;
        for (qint64 n = first; !out.tooMany; n += step) {
            if (out.numbers.size() == kMostNumbers) out.tooMany = true;
            else out.numbers << qint32(n);
            if (n == last) break;
        }
    }
    return out;
}

QSet<qint32> existing(Connection& conn, const QString& type, const QList<qint32>& numbers) {
    QSet<qint32> out;
    if (numbers.isEmpty()) return out;
    const QSet<qint32> distinct(numbers.cbegin(), numbers.cend());
    QVariantList values{type};
    for (const qint32 n : distinct) values << n;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT DISTINCT VNo FROM TransactionMaster WHERE TransType = ? AND VNo IN (") +
                 LedgerSql::placeholders(distinct.size()) +
                 QLatin1Char(')'),
             values);
         !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toInt());
    return out;
}

} // namespace VoucherList
