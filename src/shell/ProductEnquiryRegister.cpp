#include "shell/ProductEnquiryRegister.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Conversions.h"


namespace ProductEnquiryRegister {

SaveResult save(Connection& conn, const QList<Entry>& entries) {
    SaveResult result;
    QList<Entry> named;
    for (const Entry& e : entries)
        if (!e.name.isEmpty()) named << e;
    QStringList refused;
    int saved = 0;
    const Outcome outcome = saveInTransaction(conn, [&] {
        refused.clear();
        saved = 0;
        if (named.isEmpty()) return true;
        // A name the product master holds, as the server compares names (its
        // collation: letter case and trailing blanks aside).
        QList<Entry> toStore;
        for (const Entry& e : named) {
            if (!conn.scalar(QStringLiteral("SELECT 1 FROM product WHERE pName = ? LIMIT 1"), {e.name}).isNull())
                refused << e.name;
            else
                toStore << e;
        }
        if (toStore.isEmpty()) return true;
        qint64 next = qint64(Val(conn.scalar(QStringLiteral("SELECT MAX(SlNo) FROM ProductEnquiry")))) + 1;
        QVariantList params;
        for (const Entry& e : toStore) params << next++ << e.name << e.remarks;
        conn.execute(QStringLiteral("INSERT INTO ProductEnquiry (SlNo, Name, Remarks) VALUES %1")
                         .arg(QStringList(toStore.size(), QStringLiteral("(?,?,?)")).join(QLatin1Char(','))),
                     params);
        saved = int(toStore.size());
        return true;
    });
    result.ok = outcome.ok();
    result.error = outcome.message();
    if (outcome.ok()) {
        result.refused = refused;
        result.saved = saved;
    }
    return result;
}

DeleteResult remove(Connection& conn, const QStringList& names) {
    if (names.isEmpty()) return {true, QString()};
    QVariantList params;
    for (const QString& n : names) params << n;
    const Outcome outcome = saveInTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM ProductEnquiry WHERE Name IN (%1)").arg(LedgerSql::placeholders(params.size())),
                     params);
        return true;
    });
    return {outcome.ok(), outcome.message()};
}

QList<Entry> readAll(Connection& conn) {
    QList<Entry> entries;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT Name, Remarks FROM ProductEnquiry")); !rs.eof();
         rs.moveNext())
        entries << Entry{rs.value(0).toString(), rs.value(1).toString()};
    return entries;
}

}  // namespace ProductEnquiryRegister
