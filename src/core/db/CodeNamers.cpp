#include "core/db/CodeNamers.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace CodeNamers {

QStringList namedBy(Connection& conn, std::span<const CodeNamer> namers, const QString& code, const char* exceptTable) {
    QStringList parts;
    QVariantList params;
    for (const CodeNamer& n : namers) {
        if (exceptTable && qstricmp(exceptTable, n.table) == 0) continue;
        QString part = QStringLiteral("(SELECT ? AS words FROM %1 WHERE %2 = ?")
                           .arg(Connection::quoteIdentifier(QString::fromLatin1(n.table)),
                                Connection::quoteIdentifier(QString::fromLatin1(n.column)));
        if (n.where) part += QStringLiteral(" AND (%1)").arg(QString::fromLatin1(n.where));
        parts << part + QStringLiteral(" LIMIT 1)");
        params << QString::fromLatin1(n.words) << code.trimmed();
    }
    QStringList found;
    if (parts.isEmpty()) return found;
    for (Recordset rs = conn.openRecordset(parts.join(QStringLiteral(" UNION ALL ")), params); !rs.eof(); rs.moveNext()) {
        const QString words = rs.text(QStringLiteral("words"));
        if (!found.contains(words)) found << words;
    }
    return found;
}

QString namedSql(std::span<const CodeNamer> namers, const QString& codeExpr, const char* exceptTable) {
    QStringList parts;
    for (const CodeNamer& n : namers) {
        if (exceptTable && qstricmp(exceptTable, n.table) == 0) continue;
        const QString table = Connection::quoteIdentifier(QString::fromLatin1(n.table));
        QString part = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = %3")
                           .arg(table, Connection::quoteIdentifier(QString::fromLatin1(n.column)), codeExpr);
        if (n.where) part += QStringLiteral(" AND (%1)").arg(QString::fromLatin1(n.where));
        parts << part + QLatin1Char(')');
    }
    return parts.isEmpty() ? QStringLiteral("FALSE") : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

const CodeNamer kCurrencyNamers[8] = {
    {"TransactionMaster", "CurrencyCode", "documents"},
    {"GeneralLedger", "CurrencyCode", "ledger postings"},
    {"onhold_bi", "CurrencyCode", "bills on hold"},
    {"ChequesRcvd", "currencycode", "cheques received"},
    {"ExRates", "Scode", "exchange rates"},
    {"ExRates", "Dcode", "exchange rates"},
    {"Company", "LocalCurrency", "the company's currency"},
    {"Company", "CurrencyCode", "the company's currency"},
};

QString joined(const QStringList& words) { return words.join(QStringLiteral(", ")); }

}  // namespace CodeNamers
