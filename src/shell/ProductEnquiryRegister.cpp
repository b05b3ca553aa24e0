#include "shell/ProductEnquiryRegister.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Conversions.h"

#include <QSet>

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
        QVariantList names;
        for (const Entry& e : named) names << e.name;
        QSet<QString> inMaster;
        for (Recordset rs = conn.openRecordset(
                 QStringLiteral("SELECT pName FROM product WHERE pName IN (%1)").arg(LedgerSql::placeholders(names.size())),
                 names);
             !rs.eof(); rs.moveNext())
            inMaster.insert(rs.value(0).toString().toLower());
        QList<Entry> toStore;
        for (const Entry& e : named) {
            if (inMaster.contains(e.name.toLower()))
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
