#include "core/stock/ExpiryMonths.h"

#include <gtest/gtest.h>

// A batch's expiry is kept as the last day of its month, leap Februaries too.
TEST(ExpiryMonths, LastDayOfTheExpiryMonth) {
    const struct {
        QDate day, last;
    } cases[] = {{QDate(2024, 2, 3), QDate(2024, 2, 29)},
                 {QDate(2025, 12, 31), QDate(2025, 12, 31)},
                 {QDate(2023, 2, 1), QDate(2023, 2, 28)},
                 {QDate(2026, 4, 15), QDate(2026, 4, 30)}};
    for (const auto& c : cases) EXPECT_EQ(lastDayOfMonth(c.day), c.last) << c.day.toString().toStdString();
    EXPECT_FALSE(lastDayOfMonth(QDate()).isValid()) << "no expiry stays none";
}
