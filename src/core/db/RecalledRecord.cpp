#include "core/db/RecalledRecord.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"

int changeRecalled(Connection& conn, const QString& sql, const QVariantList& params, const QString& goneText,
                   bool strict) {
    int matched = 0;
    if (strict) {
        executeStrict(conn, sql, params);
        matched = int(conn.rowsTouched());
    } else {
        matched = conn.execute(sql, params);
    }
    if (matched == 0) failStatement(conn, goneText);
    return matched;
}

QString recalledGoneText() {
    return QStringLiteral("The record is no longer stored: it was deleted or changed at another desk. "
                          "Nothing was saved.");
}

QString recalledGoneDeleteText() {
    return QStringLiteral("The record is no longer stored as shown: it was deleted or changed at another desk. "
                          "Nothing was deleted.");
}
