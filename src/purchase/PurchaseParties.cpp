#include "purchase/PurchaseParties.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace PurchaseParties {

namespace {

QList<Item> ledgersUnder(Connection& conn, const QList<qint16>& heads, int data) {
    QList<Item> out;
    if (heads.isEmpty()) return out;
    QVariantList params;
    for (qint16 h : heads)
        params << int(h);
    Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM accountledger WHERE HeadCode IN (%1) "
                                          "ORDER BY LedName")
                               .arg(LedgerSql::placeholders(heads.size())),
                           params);
    for (; !rs.eof(); rs.moveNext())
        out << Item{rs.text(QStringLiteral("LedName")), rs.text(QStringLiteral("LedCode")), data};
    return out;
}

} // namespace

QList<Item> partyItems(Connection& conn) {
    clsAccount accounts(conn);
    return ledgersUnder(conn, accounts.headTrees({9, 24}), 0) + ledgersUnder(conn, accounts.headTree(11), 1);
}

QList<Item> distributorItems(Connection& conn) {
    QList<Item> out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT DistCode, DistName FROM distributor"));
         !rs.eof(); rs.moveNext())
        out << Item{rs.text(QStringLiteral("DistName")), rs.text(QStringLiteral("DistCode")), 0};
    return out;
}

std::optional<LedgerDetails> ledgerDetails(Connection& conn, const QString& ledCode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT Address, City, DLNO, DLNO2 FROM accountledger WHERE LedCode = ?"), {ledCode});
    if (rs.eof()) return std::nullopt;
    return LedgerDetails{rs.text(QStringLiteral("Address")) + QLatin1Char('\n') +
                             rs.text(QStringLiteral("City")),
                         rs.text(QStringLiteral("DLNO")), rs.text(QStringLiteral("DLNO2"))};
}

} // namespace PurchaseParties

namespace PurchaseVoucherNumbers {

qint64 getMaxVNo(Connection& conn, const QString& type, const QString& table, const QString& column,
                 const QString& typeColumn) {
    auto is = [](const QString& given, const char* name) {
        return given.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (!is(table, "TransactionMaster") || !is(column, "vno") || !is(typeColumn, "transtype"))
        throw std::invalid_argument("The voucher number is read only from the document table.");
    const QVariant max = conn.scalar(
        QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE TransType = ?"), {type.trimmed()});
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

qint64 GetParamValue(Connection& conn, const QString& type, OwedRows owed) {
    const QVariant v =
        scalarRead(conn, QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ?"), {type}, owed);
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return v.isNull() || !ok ? 1 : qint64(std::llround(n)) + 1;
}

qint64 nextVoucherNumber(Connection& conn, const QString& type, OwedRows owed) {
    return std::max(getMaxVNo(conn, type, QStringLiteral("TransactionMaster"), QStringLiteral("vno"),
                              QStringLiteral("transtype")),
                    GetParamValue(conn, type, owed));
}

} // namespace PurchaseVoucherNumbers
