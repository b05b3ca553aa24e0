#include "shell/ProductSearch.h"

#include "core/db/Connection.h"

namespace ProductSearch {

namespace {

QList<QStringList> rows(Connection& conn, const QString& sql, const QVariantList& params) {
    QList<QStringList> out;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext())
        out << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()};
    return out;
}

const QString kSelect = QStringLiteral("SELECT pCode AS Code, pName AS Product, stock AS Stock FROM product");

}  // namespace

QList<Item> items(Connection& conn, bool chemical) {
    QList<Item> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT GenericID, GenericName FROM genericnames WHERE chemical = ?"), {chemical ? 1 : 0});
         !rs.eof(); rs.moveNext())
        out << Item{rs.value(0).toString(), rs.value(1).toString()};
    return out;
}

QList<QStringList> byGenericName(Connection& conn, const QString& genericId) {
    return rows(conn, kSelect + QStringLiteral(" WHERE genericID = ?"), {genericId});
}

QList<QStringList> byChemicals(Connection& conn, const QStringList& genericIds) {
    // Each identifier is looked for as separator + id + separator in the
    // combination with a separator put in front, so that it matches only whole.
    QStringList conditions;
    QVariantList params;
    const QString sep(kChemCombSeparator);
    for (const QString& id : genericIds) {
        conditions << QStringLiteral("INSTR(CONCAT(?, IFNULL(chemcomb, '')), CONCAT(?, ?, ?)) > 0");
        params << sep << sep << id << sep;
    }
    QString sql = kSelect;
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return rows(conn, sql, params);
}

}  // namespace ProductSearch
