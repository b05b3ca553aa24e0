#include "platform/Clock.h"

#include <gtest/gtest.h>

// Today is the computer's date until a day is fixed; fixings nest and each
// gives back the day before it.
TEST(ClockTest, AFixedDayHoldsWhileItLives) {
    EXPECT_EQ(Clock::today(), QDate::currentDate());
    {
        const Clock::Fixed outer(QDate(2026, 3, 31));
        EXPECT_EQ(Clock::today(), QDate(2026, 3, 31));
        {
            const Clock::Fixed inner(QDate(2024, 2, 29));
            EXPECT_EQ(Clock::today(), QDate(2024, 2, 29));
        }
        EXPECT_EQ(Clock::today(), QDate(2026, 3, 31));
    }
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}
