#pragma once

#include <QDate>

// Whether a batch's expiry month is already past on `today` (the month of today still counts as current).
inline bool expiryMonthPast(const QDate& expiry, const QDate& today) {
    return expiry.year() < today.year() || (expiry.year() == today.year() && expiry.month() < today.month());
}
