#include "core/db/StrictStatements.h"

#include "core/db/Connection.h"
#include "core/db/RawRows.h"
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
    // Named by its first words only when it warned: a long statement's text
    // is not split for nothing.
    if (conn.warningCount() > 0) failOnWarnings(conn, sql.section(QLatin1Char(' '), 0, 2));
}

qint64 executeStrictRows(Connection& conn, const QString& sql, const QList<QVariantList>& rows) {
    if (rows.isEmpty()) return 0;
    const QString what = sql.section(QLatin1Char(' '), 0, 2);
    if (!conn.readsRawRows() || rows.size() == 1) {
        qint64 met = 0;
        for (const QVariantList& row : rows) {
            met += conn.execute(sql, row);
            failOnWarnings(conn, what);
        }
        return met;
    }
    RawBatch values;
    values.columns = int(rows.first().size());
    for (const QVariantList& row : rows)
        for (const QVariant& v : row) {
            if (v.isNull()) {
                values.cells.push_back({0, -1});
                continue;
            }
            const QByteArray text =
                v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
            values.cells.push_back({values.bytes.size(), text.size()});
            values.bytes.append(text);
        }
    const qint64 met = conn.executeBulk(sql, values, std::vector<bool>(size_t(values.columns), false));
    failOnWarnings(conn, what);
    return met;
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
