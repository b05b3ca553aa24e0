#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The company's near-expiry rule: the setting "ShortExpiring" (gShortExpiring)
// reads "N-U", N a number of units and U its unit, "0" for months and "1" for
// years ("1-0": one month). A batch is near expiry when its expiry date falls
// on or before today plus that period. Every stock list, alert and report that
// speaks of near-expiry stock takes its limit from here.
//
// The near-expiry rule (`core/stock/NearExpiry.h`: the setting `ShortExpiring` as a limit date,
// `BatchStatusText`, `GiveNearExpiryStock`, `isBanned` for a `ProductBatch.status`) is the one every list,
// alert and report applies.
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

// The rule on one day: today and the limit (none when the setting has no unit).
struct Rule {
    QDate today;
    std::optional<QDate> limit;
};
Rule ruleOn(const QString& setting, const QDate& today);
// The company's setting on the clock's today (Clock::today()).
Rule currentRule();

// The condition that a batch (ProductBatch under `batchAlias`) is near expiry,
// with one "?" for the limit: its expiry date on or before it (batches expired
// already included).
QString batchCondition(const QString& batchAlias);

// ProductBatch.status as the product master keeps it: 1 usable, 0 banned; an
// empty value (null or blank) counts as usable, any other value as banned.
bool isBanned(const QVariant& status);

}  // namespace NearExpiry

// The status text of one batch in the batch-wise stock lists: "Expired" when
// its expiry date is before today, else "Near Expiry" when it is before the
// limit (a batch expiring on the limit is not), else nothing; then "Banned",
// written straight after, for a banned batch: "Expired", "Near Expiry",
// "Banned", "ExpiredBanned", "Near ExpiryBanned" or empty text. A batch
// without an expiry date has no expiry word.
QString BatchStatusText(const QDate& expiry, const QVariant& status, const NearExpiry::Rule& rule);

// The product's stock on the rule's day in its near-expiry batches (or in the
// one batch named, when `batchCode` is not empty), over every depot: the exact
// sum of each such batch's Inventory rows dated up to today, a batch without
// rows counting 0, as plain number text ("20", "0", "-3", "2.5"); empty text
// when the product has no such batch or the setting gives no limit. Throws
// DbException when the query fails. The stock lists read the same figure for
// all their products at once (StockRows, nearExpiryLimit).
QString GiveNearExpiryStock(Connection& conn, const QString& productCode, const QString& batchCode,
                            const NearExpiry::Rule& rule);
