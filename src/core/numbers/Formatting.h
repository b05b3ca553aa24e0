#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// Display texts and SQL texts of values, by the company's settings
// (gDecimalPlaces). Numbers use "." as the decimal separator, no grouping.

// The company number format. The value is cleaned in the caller's variable
// first (blanks trimmed; a number becomes its text; empty text and "." become
// "0"), then: a value whose text after the first point (the whole value when it
// has none) is exactly "0", and which is not "0" itself, comes back as the text
// before the point ("12.0" -> "12", ".0" -> ""); any other number is formatted
// "0.00…" with gDecimalPlaces decimals ("0." when they are 0); a text that is
// not a number comes back unchanged. A null value counts as empty text. The
// second argument has no effect.
QString fnFormatNumber(QVariant& value, const QString& unused = QString());
QString fnFormatNumber(QString& value, const QString& unused = QString());
// For values that are not a caller's variable (nothing to write back).
QString fnFormatNumber(const QVariant& value, const QString& unused = QString());
QString fnFormatNumber(const QString& value, const QString& unused = QString());
QString fnFormatNumber(const char* value, const QString& unused = QString());
QString fnFormatNumber(double value, const QString& unused = QString());
QString fnFormatNumber(Money value, const QString& unused = QString());

// The pattern "#." followed by `decimals` "#" ("#.###"): rounded to that many
// places, halves away from 0, with no leading zero, the point always written
// and no trailing zeros: 5 -> "5.", 0 -> ".", 0.5 -> ".5", 12.3456 -> "12.346",
// -2.5 -> "-2.5".
QString formatHashPattern(Money value, int decimals);
QString formatHashPattern(Quantity value, int decimals);

// formatFixed (Conversions.h) of a number text worked on its exact decimal
// digits: "12345678901234.565" at 2 places is "12345678901234.57", which the
// double the text reads as cannot tell. No value when the text is not the
// strict number form, the places lie outside 0 to 3, or the figure lies beyond
// Money's range; the caller then falls back to the double form.
std::optional<QString> formatFixedExact(const QString& text, int decimals);

// An amount in the "#,##0.00" display of the desk's number format: two
// decimals (halves away from zero), the locale's grouping, decimal point and
// minus sign ("1,234.50", "-1,234.57"; "1.234.567,01" in German). A locale
// that omits group separators shows none.
QString groupedAmountText(Money value, const QLocale& locale);

// Rounded to 2 decimals, halves to even, as the shortest text ("12.5");
// with pad, always two decimals ("12.50").
QString GiveRound2(Money value, bool pad);

// Cleans a typed number in the caller's variable (trimmed; "" and "." become
// "0"); the result drops a zero fraction ("12.00" -> "12"), or with pad gives
// two decimals ("1234.5" -> "1234.50").
QString sbFixNumText(QString& text, bool pad);

// "yyyyMMdd". A text is first read as a date (parseDate); a text that is no
// date comes back unchanged; null gives empty text. The second argument has no effect.
QString fnSqlDate(const QVariant& value, const QString& unused = QString());
QString fnSqlDate(const QDate& date, const QString& unused = QString());
QString fnSqlDate(const QDateTime& date, const QString& unused = QString());
QString fnSqlDate(const QString& value, const QString& unused = QString());
QString fnSqlDate(const char* value, const QString& unused = QString());
// "'yyyyMMdd'"
QString GiveSqlDateLit(const QDate& date);
QString GiveSqlDateLit(const QDateTime& date);
// "'yyyyMMdd'" for a date given as text.
QString FormatCurrencyText(const QString& dateText);

// The ADO data-type numbers GiveSqlValue knows.
namespace AdoType {
enum : int {
    TinyInt = 16,
    Char = 129,
    Date = 133,
    Time = 134,
    DateTime = 135,
    VarChar = 200,
    LongVarChar = 201,
};
}
// The SQL literal of a text for a column of the given ADO data type (see
// AdoType): dates "'yyyyMMdd'" or NULL, texts "'…'" with apostrophes and
// backslashes doubled or "' '" when empty, tiny integers "1"/"0"/the number,
// other types the leading number or NULL. Any failure gives "NULL".
// Only for writing script text (restore, exchange); queries bind values instead.
QString GiveSqlValue(const QString& value, int adoType);
// The value GiveSqlValue writes, as a value to bind: a QDate or null for the
// date types, the text or " " for the character types, 1, 0 or the number for
// a tiny integer, and for any other type the text's leading number with every
// digit kept (leadingNumberText) or null for empty text. Any failure gives null.
QVariant GiveSqlParam(const QString& value, int adoType);
// The ADO data-type number of a column from the server's data type name
// (information_schema.COLUMNS.DATA_TYPE): dates, times and date-times 133,
// 134 and 135, char 129, varchar 200, the text types 201, tinyint 16; 131
// (a number) for anything else.
int adoTypeOf(const QString& dataType);

// "Ifnull(expr,default)"
QString GiveIfNull(const QString& expression, const QString& defaultValue);
// "1" / "0"
QString GiveBoolText(bool value);
// The value as text, or `defaultValue` when it is null.
QString GiveText(const QVariant& value, const QString& defaultValue = QString());
// Null: 0 when the default's leading number is 0, else the default unchanged;
// otherwise the leading number of the value's text, as a double.
QVariant GiveNum(const QVariant& value, const QVariant& defaultValue = 0);

// The text of one value as a MySQL string literal body: apostrophes and
// backslashes doubled.
QString sqlEscapeText(const QString& text);

// The first column of every row of `sql` on gConn (or `conn`), trimmed, joined by
// ",": quoted as literals ('a','b') or as they are (1,2). No rows, or a failing
// query, give "''" (quoted) or "-1" (numbers).
QString GiveInList(const QString& sql, bool quoted);
QString GiveInList(Connection& conn, const QString& sql, bool quoted);
