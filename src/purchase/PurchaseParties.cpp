#include "purchase/PurchaseParties.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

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
