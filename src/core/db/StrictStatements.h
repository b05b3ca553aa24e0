#pragma once

#include "core/db/RawRows.h"
#include "core/numbers/NumberText.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class Connection;

// Statements of a save that must store exactly what the window showed.

// Records `text` as a failure on the connection (so the save's transaction rolls
// back and reports it) and throws it as a DbException.
[[noreturn]] void failStatement(Connection& conn, const QString& text);

// Fails like an error when the last statement left a warning on the server,
// named by `what` and the server's first warning.
void failOnWarnings(Connection& conn, const QString& what);

// Runs the statement; one the server let through with a warning (a value cut or
// rounded to fit its column) fails like an error, named by the statement's first
// three words and the server's first warning.
void executeStrict(Connection& conn, const QString& sql, const QVariantList& params = {});

// The same, the statement sent (Connection::send): the caller's work goes on
// while the server runs it, and its failure, or a warning failing it as
// executeStrict's, is raised when its answer is taken, before anything else
// runs on the connection.
void sendStrict(Connection& conn, const QString& sql, const QVariantList& params);

// Runs the statement once for each row of values, as executeStrict runs it
// once: all the rows in one round trip where the connection binds arrays
// (Connection::executeBulk: each value as its text, a date as its ISO text, a
// null as NULL), else one after the other. A warning of any row fails like an
// error. Gives the rows the runs matched together. The server runs only some
// statements so (INSERT ... VALUES, UPDATE, DELETE; not INSERT ... SELECT),
// and answers a subquery of the statement once for all the rows: bind values
// only, read nothing by a subquery.
qint64 executeStrictRows(Connection& conn, const QString& sql, const QList<QVariantList>& rows);

// The same for rows whose values are written as those texts already (a null
// cell NULL), for a save that writes its figures straight into them
// (appendBatchValue) without a QVariant a value; where the connection binds no
// arrays, each row runs bound to its texts.
qint64 executeStrictBatch(Connection& conn, const QString& sql, const RawBatch& rows);

// The same, the rows sent (Connection::sendBulk): the caller's work goes on
// while the server writes them, and a failure, or a warning of any row
// failing it as executeStrictBatch's, is raised when its answer is taken,
// before anything else runs on the connection; then `onAnswer` runs
// (Connection::rowsTouched() the rows the statement touched). Where the
// connection binds no arrays it is executeStrictBatch, then `onAnswer`.
void sendStrictBatch(Connection& conn, const QString& sql, RawBatch rows, std::function<void()> onAnswer = {});

// A value's text as executeStrictRows hands it to the server, the next cell of
// `rows`; a figure's as its toSql() gives it.
void appendBatchValue(RawBatch& rows, const QVariant& value);
// A text's: its UTF-8 (plain ASCII written as it stands).
void appendBatchValue(RawBatch& rows, const QString& text);
template <class Kind>
void appendBatchValue(RawBatch& rows, Decimal4<Kind> figure) {
    char text[decimal4::kTextBytes];
    rows.append(text, decimal4::toChars(figure.raw(), 4, text));
}

// The whole number a value starts with ("12A" is 12); 0 for null, empty text or
// text that starts with no digit.
int leadingWholeNumber(const QVariant& value);
