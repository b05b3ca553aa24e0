#include "core/state/ProgramClock.h"

#include <gtest/gtest.h>

// Today is the computer's date until a day is fixed; fixings nest and each
// gives back the day before it.
TEST(ProgramClockTest, AFixedDayHoldsWhileItLives) {
    EXPECT_EQ(ProgramClock::today(), QDate::currentDate());
    {
        const ProgramClock::Fixed outer(QDate(2026, 3, 31));
        EXPECT_EQ(ProgramClock::today(), QDate(2026, 3, 31));
        {
            const ProgramClock::Fixed inner(QDate(2024, 2, 29));
            EXPECT_EQ(ProgramClock::today(), QDate(2024, 2, 29));
        }
        EXPECT_EQ(ProgramClock::today(), QDate(2026, 3, 31));
    }
    EXPECT_EQ(ProgramClock::today(), QDate::currentDate());
}
