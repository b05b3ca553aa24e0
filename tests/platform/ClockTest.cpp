#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// The moment is the computer's until one is held; pass() moves the held one on,
// and an inner hold gives back the outer one where it had got to.
TEST(ClockTest, AHeldMomentMovesOnlyByPass) {
    const auto near = [](qint64 a, qint64 b) { return std::abs(a - b) < 60'000; };
    EXPECT_TRUE(near(Clock::now(), QDateTime::currentMSecsSinceEpoch()));
    {
        Clock::HeldMoment outer(1'000'000);
        EXPECT_EQ(Clock::now(), 1'000'000);
        outer.pass(1001);
        {
            Clock::HeldMoment inner(5);
            EXPECT_EQ(Clock::now(), 5);
        }
        EXPECT_EQ(Clock::now(), 1'001'001);
        EXPECT_EQ(Clock::today(), QDate::currentDate()) << "the day is held apart";
    }
    EXPECT_TRUE(near(Clock::now(), QDateTime::currentMSecsSinceEpoch()));
}
