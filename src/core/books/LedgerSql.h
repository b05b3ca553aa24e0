#pragma once

// Small helpers shared by the account, ledger-balance, credit-limit and
// bill-adjustment procedures.

#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "platform/Screen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

namespace LedgerSql {

// Back to the arrow pointer after an error in a long look-up.
inline void restoreArrowCursor() { Screen::setMousePointer(Screen::vbDefault); }

// A pattern for "LIKE ? ESCAPE '!'" that matches the text as a whole: "%",
// "_" and "!" in it are plain characters.
inline QString likeExact(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('!');
        out += c;
    }
    return out;
}

// "?,?,?" for n values (n >= 1).
inline QString placeholders(qsizetype n) {
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Account head or group codes as the values bound to those placeholders.
inline QVariantList codeValues(const QList<qint16>& codes) {
    QVariantList out;
    out.reserve(codes.size());
    for (const qint16 c : codes) out << int(c);
    return out;
}

// The placeholders for the codes (empty for none), their values added to values.
inline QString codeMarks(const QList<qint16>& codes, QVariantList& values) {
    values << codeValues(codes);
    return codes.isEmpty() ? QString() : placeholders(codes.size());
}

// A text bound as NULL when it is empty (an untyped QVariant binds as NULL).
inline QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// A date bound as NULL when it is not a valid date.
inline QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A date argument: a date, a date-time or a text that reads as a date.
inline QDate dateArg(const QVariant& value) {
    const auto d = variantToDate(value);
    if (!d) throw ConversionError(QStringLiteral("Type mismatch"));
    return *d;
}

// A summed amount read from the server (exact text, or null for no rows).
inline Money amount(const QVariant& value) { return Money::fromVariant(value); }

// Blanks (spaces only) removed at both ends.
inline QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The code of a ledger name through the ledger look-up list gLedgerCache(); while
// no list exists, from AccountLedger by the exact name (letter case included).
// Empty text for a blank name or one no ledger has.
inline QString ledgerCodeOfName(Connection& conn, const QString& ledName) {
    if (AccountLookup* cache = gLedgerCache()) return cache->GetCode(ledName).toString();
    if (ledName.trimmed().isEmpty()) return QString();
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE LedName = ?"),
                                      {ledName});
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(1).toString() == ledName) return rs.value(0).toString();
    return QString();
}

}  // namespace LedgerSql
