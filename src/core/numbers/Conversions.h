#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/ProgramError.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

// The program's own rules for turning texts into numbers, flags and dates and
// back. Every window and every load uses these, so a value reads the same
// everywhere. Numbers are read and written with "." as the decimal separator
// and no digit grouping, whatever the desk's regional settings.
//
// The one test of "is this value a number" is `numberKind` (`core/numbers/Conversions.h`).

// A value that its rule cannot convert ("Type mismatch", number 13) or that lies
// outside the range of its type ("Overflow", number 6).
class ConversionError : public ProgramError {
public:
    explicit ConversionError(const QString& description)
        : ProgramError(description, description == QLatin1String("Overflow") ? 6 : 13) {}
};

// ---- numbers -------------------------------------------------------------

// What kind of number a value holds: none (texts, dates, flags, null), a whole
// number (signed, or unsigned where it may pass the signed range) or a binary
// fraction (double, float). The one place that tells number types apart.
enum class NumberKind { None, Whole, UnsignedWhole, Fraction };
NumberKind numberKind(const QVariant& value);
inline bool isNumberValue(const QVariant& value) { return numberKind(value) != NumberKind::None; }

// The leading-number rule: blanks at the start are skipped, then an optional
// sign, digits and at most one decimal point are read; reading stops at the
// first other character. A text that does not begin with a number gives 0.
//   Val("12A") == 12, Val(" -3.5kg") == -3.5, Val("1,250") == 1, Val("abc") == 0, Val(".5") == 0.5
double Val(const QString& text);
// A null or invalid value counts as empty text; a number is taken as it is.
double Val(const QVariant& value);
// The leading-number rule giving the number as text, every digit kept (exact
// decimals stay exact): the whole trimmed text when it is one number (an
// exponent allowed), else its leading number ("12.50abc" -> "12.50",
// "-.5kg" -> "-0.5", "abc" -> "0").
QString leadingNumberText(const QString& text);

// The strict number rule: the whole text, blanks around it allowed, is one
// number (optional sign, digits, at most one point, at least one digit).
// Empty text and any other text give no value.
std::optional<double> strictNumber(const QString& text);
bool isNumericText(const QString& text);
// The same, or throws ConversionError("Type mismatch"); a null value throws too.
double strictNumberOrThrow(const QVariant& value);

// Rounding to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Works on the decimal form of the value, so 0.5 is always a half.
double roundHalfEven(double value);
// Rounding to `decimals` places, halves to the even digit, on the value's
// decimal form (0.125 -> 0.12, 0.375 -> 0.38, 2.675 -> 2.68).
double roundHalfEven(double value, int decimals);
// Rounding to `decimals` places, halves away from zero, as the "0.00" display
// formats do (0.125 -> 0.13, -0.125 -> -0.13).
double roundHalfAway(double value, int decimals);

// Whole-number conversions, halves to even; out of range throws ConversionError("Overflow").
qint16 toInt16(double value);
qint32 toInt32(double value);
// A byte: a whole number 0 to 255 (halves to even); anything else throws.
quint8 toByte(double value);

// The truth of a text: numeric text is true when not zero; the words "True" and
// "False" (any case) are themselves; any other text, empty text and null throw
// ConversionError("Type mismatch"). A bool or number value is taken as it is.
bool textTruth(const QVariant& value);
// Absolute truth: the absolute value of the strict number, as a flag (true when
// not zero). Empty, non-numeric and null values throw.
bool absoluteTruth(const QVariant& value);
// Byte reading: the strict number as a whole number 0 to 255; anything else throws.
quint8 byteValue(const QVariant& value);

// A double as the program writes a number into text: up to 15 significant
// digits, the shortest form, "." as separator, never an exponent
// (12.0 -> "12", 0.1 + 0.2 -> "0.3", -0.5 -> "-0.5").
QString numberText(double value);

// A date of the years 1 to 9999 as "yyyy-MM-dd" (as QDate::toString with
// Qt::ISODate writes it), its 10 characters written to `out`; false for
// another date (an invalid one, or a year past them), which writes nothing.
bool isoDateChars(const QDate& date, char (&out)[10]);

// A number in the fixed format "0.00…": at least one digit before the point,
// exactly `decimals` after it, rounded halves away from zero, a leading minus
// for negatives, no grouping. decimals == 0 gives the whole number followed by
// "." (the format "0."), as the program's "0." format shows it.
QString formatFixed(double value, int decimals);
// The same without the point for decimals == 0 ("0" format).
QString formatFixedNoPoint(double value, int decimals);

// ---- dates and times -------------------------------------------------------

// The display and storage forms of the program.
inline constexpr const char* kDateFormat = "dd/MMM/yyyy";     // 31/Jan/2024
inline constexpr const char* kMonthFormat = "MMM/yyyy";       // Jan/2024 (expiry months)
inline constexpr const char* kTimeFormat = "hh:mm AP";        // 06:00 PM ("hh:mm AM/PM")
inline constexpr const char* kShortDateFormat = "dd/MM/yyyy"; // the desk's short date form
inline constexpr const char* kSqlDateFormat = "yyyyMMdd";     // 20240131

// "31/Jan/2024"; empty text for a null date. Month names are always English.
QString formatDate(const QDate& date);
// "Jan/2024"
QString formatMonth(const QDate& date);
// "06:00 PM"
QString formatTime(const QTime& time);
// "31/01/2024", the short date form GivePeriodDate and the period window write.
QString formatShortDate(const QDate& date);
// "20240131"
QString formatSqlDate(const QDate& date);

// Reads a text as a date (time part allowed and dropped). Accepted forms:
// "dd/MMM/yyyy" (also with "-" or " " between), the short form "dd/MM/yyyy"
// (day first, "/", "-" or "."), "yyyy-MM-dd", "yyyy/MM/dd", each optionally
// followed by a time. Leading and trailing blanks are ignored. No date: nullopt.
std::optional<QDate> parseDate(const QString& text);
// Reads a text as a date and time; a text holding only a time of day gives that
// time on the zero date 30 Dec 1899.
std::optional<QDateTime> parseDateTime(const QString& text);
// Reads a time of day: "hh:mm", "hh:mm:ss", "hh.mm", each optionally followed by
// "AM"/"PM"; or a date with a time (its time part). No time: nullopt.
std::optional<QTime> parseTime(const QString& text);
// A QVariant holding a date, a date-time or a text, read as a date; nullopt otherwise.
std::optional<QDate> variantToDate(const QVariant& value);

// The zero date of the program's date numbers (day 0): 30 Dec 1899.
QDate zeroDate();
