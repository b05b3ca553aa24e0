#pragma once

#include "core/numbers/Money.h"

#include <QChar>
#include <QString>
#include <QVariant>

#include <optional>

// The import's rules for the texts and values of sheet cells.
namespace ImportText {

// The kinds a sheet column's values are written by: 'N' a number (the value's
// leading number), 'D' a date, 'C' a text.
inline constexpr QChar kNumber = QLatin1Char('N');
inline constexpr QChar kDate = QLatin1Char('D');
inline constexpr QChar kText = QLatin1Char('C');

// The kind of a sheet field by its field type code (the codes a workbook's
// columns are reported with): 1, 2, 3, 4, 6, 7, 11, 17, 72, 128, 131 and 204
// are numbers, 135 a date, every other code (5 double, 129, 130, 200, 202, 203
// text among them) a text. So a column of ordinary numbers, which reads as
// doubles, is written through its text.
QChar GiveFieldKind(int fieldType);

// The field type codes the sheet reader gives its columns.
inline constexpr int kDoubleField = 5;
inline constexpr int kDateField = 135;
inline constexpr int kTextField = 202;

// A cell's text: empty for an empty cell, a number in plain decimal form
// ("12", "1500.25"), a date as "yyyy-MM-dd", a date and time as
// "yyyy-MM-dd hh:mm:ss", a time as "hh:mm:ss".
QString cellText(const QVariant& cell);

// The first `n` characters of the cell's text.
QString cut(const QVariant& cell, int n);

// The leading-number rule: blanks at the start skipped, an optional sign,
// digits and one decimal point read up to the first other character; a text
// that begins with no number gives 0.
Money leadingAmount(const QString& text);
Quantity leadingQuantity(const QString& text);
// An amount as typed on a sheet: digit-grouping commas dropped first, so
// "1,500.00 cr" reads 1500.
Money sheetAmount(const QString& text);

// The value a map entry writes for the cell by its source column's kind: a
// number its leading number (as exact text), a date cell its date, any other
// value its text as it stands (every character kept: quotes, backslashes,
// blanks). `text` is the cell's text as the worker took it (cut to its
// column's length where it has one).
QVariant valueForm(const QVariant& cell, const QString& text, QChar kind);

// The number a text holds as a whole, as a sheet writes one: blanks around
// it, a sign, digits in groups of three parted by commas or not, and one
// decimal point ("1,500.25", "-3", ".5"); none for any other text ("ten",
// "12 strips", "1,5").
std::optional<Money> wholeNumber(const QString& text);

// A number's digits as a cell's text gives them, of any size: its sign, its
// whole part without leading zeros ("" for none) and its decimals without
// trailing zeros. `leading` reads the text's leading number (a text that
// begins with none gives 0); otherwise the text must hold one number as a
// whole (wholeNumber's forms), else none.
struct SheetDigits {
    bool negative = false;
    QString whole;
    QString decimals;
    // The number in plain form ("-12.5", "0").
    QString text() const;
};
std::optional<SheetDigits> sheetDigits(const QString& text, bool leading);

// The figure the digits give, when it lies within `largest` either way at
// `scale` decimals (0 to 4; decimals past it rounded halves away from zero,
// as the server rounds into its column); none when it lies outside.
std::optional<Money> figureWithin(const SheetDigits& digits, Money largest, int scale);

// figureWithin(sheetDigits(text)) for a text in the plain form a sheet's
// figures read in ("-12.345": ASCII digits, a point, at most 14 whole digits),
// read straight from its characters; none for any other text and any figure
// outside `largest`, which the general reading then tells.
std::optional<Money> plainFigureWithin(const QString& text, Money largest, int scale);

// The date a cell holds: a date cell's date, or a text that reads as a date in
// one of the program's forms; none otherwise.
std::optional<QDate> cellDate(const QVariant& cell);

} // namespace ImportText
