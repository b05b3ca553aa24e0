#pragma once

#include <QDate>

// Whether a batch's expiry month is already past on `today` (the month of today still counts as current).
inline bool expiryMonthPast(const QDate& expiry, const QDate& today) {
    return expiry.year() < today.year() || (expiry.year() == today.year() && expiry.month() < today.month());
}

// The last day of the month of `anyDay`: a batch's expiry as it is stored.
inline QDate lastDayOfMonth(const QDate& anyDay) {
    return QDate(anyDay.year(), anyDay.month(), 1).addMonths(1).addDays(-1);
}
