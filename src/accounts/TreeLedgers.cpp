#include "accounts/TreeLedgers.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QVariantList>

QList<LedgerChoice> treeLedgers(Connection& conn, const QList<qint16>& roots) {
    clsAccount accounts(conn);
    QVariantList heads;
    for (qint16 root : roots)
        for (const QString& code : accounts.GiveAccounts(root).split(QLatin1Char(','), Qt::SkipEmptyParts))
            heads << code.trimmed().toInt();
    QList<LedgerChoice> out;
    if (heads.isEmpty()) return out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") +
                                               LedgerSql::placeholders(heads.size()) + QLatin1Char(')'),
                                           heads);
         !rs.eof(); rs.moveNext())
        out << LedgerChoice{rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName"))};
    return out;
}
