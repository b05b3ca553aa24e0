#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The company's near-expiry rule: the setting "ShortExpiring" (gShortExpiring)
// reads "N-U", N a number of units and U its unit, "0" for months and "1" for
// years ("1-0": one month). A batch is near expiry when its expiry date falls
// on or before today plus that period. Every stock list, alert and report that
// speaks of near-expiry stock takes its limit from here.
namespace NearExpiry {

enum class Unit { Months, Years, None };

struct Period {
    int count = 0;            // N: the number before the first "-", rounded to a whole number (halves to even)
    Unit unit = Unit::None;   // U: the last character of the setting
};

// Reads a setting. A blank setting is one month. A setting without "-" cannot
// be read and throws ConversionError ("Invalid procedure call or argument"); a
// last character other than "0" or "1" is a period with no limit.
Period readSetting(const QString& setting);

// Today plus the period: months and years keep the day of the month, or take
// the last day of a shorter target month (31 Jan plus one month is the last
// day of February; 29 Feb plus one year is 28 Feb). None without a unit.
std::optional<QDate> limitDate(const Period& period, const QDate& today);
std::optional<QDate> limitDate(const QString& setting, const QDate& today);

// "Products that will Expire Within N Months" (or "Years"); empty for a blank
// setting and for one without a unit.
QString periodCaption(const QString& setting);

}  // namespace NearExpiry
