#include "core/db/StrictStatements.h"

#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/numbers/Conversions.h"
#include "core/db/Recordset.h"

#include <algorithm>
#include <charconv>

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

namespace {

// The statement's first three words, which name it in a warning's failure.
QString statementName(const QString& sql) { return sql.section(QLatin1Char(' '), 0, 2); }

}  // namespace

void executeStrict(Connection& conn, const QString& sql, const QVariantList& params) {
    conn.execute(sql, params);
    if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
}

void sendStrict(Connection& conn, const QString& sql, const QVariantList& params) {
    conn.send(sql, params, [&conn, sql] {
        if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
    });
}

void appendBatchValue(RawBatch& rows, const QVariant& v) {
    if (v.isNull()) {
        rows.appendNull();
        return;
    }
    char text[24];
    switch (v.typeId()) {
    case QMetaType::QString: appendBatchValue(rows, *static_cast<const QString*>(v.constData())); return;
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const auto end = std::to_chars(text, text + sizeof text, v.toLongLong()).ptr;
        rows.append(text, end - text);
        return;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const auto end = std::to_chars(text, text + sizeof text, v.toULongLong()).ptr;
        rows.append(text, end - text);
        return;
    }
    case QMetaType::QDate: {
        char day[10];
        if (isoDateChars(*static_cast<const QDate*>(v.constData()), day)) {
            rows.append(day, sizeof day);
            return;
        }
        break;
    }
    default: break;
    }
    const QByteArray bytes =
        v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
    rows.append(bytes.constData(), bytes.size());
}

void appendBatchValue(RawBatch& rows, const QString& s) {
    // Text of plain ASCII is its own UTF-8. (Read in place: utf16() would
    // copy a literal's text to end it.)
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    const qsizetype at = rows.bytes.size();
    rows.bytes.resize(at + n);
    char* out = rows.bytes.data() + at;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] >= 0x80) {
            // Past ASCII: its UTF-8 in place of the characters written so far.
            rows.bytes.resize(at);
            const QByteArray bytes = s.toUtf8();
            rows.append(bytes.constData(), bytes.size());
            return;
        }
        out[i] = char(p[i]);
    }
    rows.cells.push_back(RawBatch::Cell{at, n});
}

qint64 executeStrictRows(Connection& conn, const QString& sql, const QList<QVariantList>& rows) {
    if (rows.isEmpty()) return 0;
    if (!conn.readsRawRows() || rows.size() == 1) {
        qint64 met = 0;
        for (const QVariantList& row : rows) {
            met += conn.execute(sql, row);
            if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
        }
        return met;
    }
    RawBatch values;
    values.columns = int(rows.first().size());
    values.cells.reserve(size_t(rows.size()) * size_t(values.columns));
    values.bytes.reserve(qsizetype(values.cells.capacity()) * 8);
    for (const QVariantList& row : rows)
        for (const QVariant& v : row) appendBatchValue(values, v);
    return executeStrictBatch(conn, sql, values);
}

qint64 executeStrictBatch(Connection& conn, const QString& sql, const RawBatch& rows) {
    if (rows.size() == 0) return 0;
    if (!conn.readsRawRows()) {
        // Each row on its own, its values bound as the same texts.
        qint64 met = 0;
        QVariantList row(rows.columns);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows.columns; ++c) {
                const RawBatch::Cell& cell = rows.cell(r, c);
                row[c] = cell.isNull() ? QVariant() : QVariant(QString::fromUtf8(rows.data(cell), cell.size));
            }
            met += conn.execute(sql, row);
            if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
        }
        return met;
    }
    const qint64 met = conn.executeBulk(sql, rows, std::vector<bool>(size_t(rows.columns), false));
    if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
    return met;
}

void sendStrictBatch(Connection& conn, const QString& sql, RawBatch rows, std::function<void()> onAnswer) {
    if (!conn.readsRawRows() || rows.size() == 0) {
        executeStrictBatch(conn, sql, rows);
        if (onAnswer) onAnswer();
        return;
    }
    const int columns = rows.columns;
    conn.sendBulk(sql, std::move(rows), std::vector<bool>(size_t(columns), false),
                  [&conn, sql, onAnswer = std::move(onAnswer)] {
                      if (conn.warningCount() > 0) failOnWarnings(conn, statementName(sql));
                      if (onAnswer) onAnswer();
                  });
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
