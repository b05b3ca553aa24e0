#include "core/db/StrictStatements.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

void failStatement(Connection& conn, const QString& text) {
    DbError e{0, text, QString()};
    conn.recordError(e);
    throw DbException(e);
}

void failOnWarnings(Connection& conn, const QString& what) {
    // The count came with the statement's answer; only a statement that had
    // warnings costs a further question (their text).
    if (conn.warningCount() <= 0) return;
    Recordset rs = conn.openRecordset(QStringLiteral("SHOW WARNINGS"));
    const QString text = rs.eof() ? QString() : rs.text(QStringLiteral("Message"));
    failStatement(conn, QStringLiteral("%1: %2").arg(what, text));
}

void executeStrict(Connection& conn, const QString& sql, const QVariantList& params) {
    conn.execute(sql, params);
    failOnWarnings(conn, sql.section(QLatin1Char(' '), 0, 2));
}

int leadingWholeNumber(const QVariant& value) {
    if (value.isNull()) return 0;
    const QString t = value.toString().trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit()) ++end;
    bool ok = false;
    const int n = t.left(end).toInt(&ok);
    return ok ? n : 0;
}
