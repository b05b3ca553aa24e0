#include "core/numbers/Rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, TotalsRoundToWholeAmounts) {
    struct Case {
        double amount;
        double rounded;
        double roundOff;
        const char* direction;
    } cases[] = {
        {123.45, 123, 0.45, "-"},  {123.50, 124, 0.50, "+"}, {123.67, 124, 0.33, "+"},  {123.95, 124, 0.05, "+"},
        {123.00, 123, 0, "-"},     {123.494, 123, 0.49, "-"}, {123.495, 124, 0.50, "+"}, {0.6, 1, 0.4, "+"},
        {-123.45, -123, 0.45, "+"}, {-123.67, -124, 0.33, "-"}, {-5.0, -5, 0, "-"},
    };
    for (const auto& c : cases) {
        double total = c.amount;  // one variable for the amount and the result, as the callers pass it
        double roundOff = 0;
        QString direction = "?";
        sbRoundAmountPur(total, total, roundOff, direction);
        EXPECT_DOUBLE_EQ(total, c.rounded) << c.amount;
        EXPECT_DOUBLE_EQ(roundOff, c.roundOff) << c.amount;
        EXPECT_EQ(direction, QString::fromLatin1(c.direction)) << c.amount;

        double amount = c.amount, rounded = -1, off = -1;
        sbRoundAmount(amount, rounded, off);
        EXPECT_DOUBLE_EQ(rounded, c.rounded) << c.amount;
        EXPECT_DOUBLE_EQ(off, c.roundOff) << c.amount;
        EXPECT_DOUBLE_EQ(amount, c.amount);
    }
}

TEST(Rounding, ZeroAtTwoDecimalsWritesNothing) {
    double total = 0.004, roundOff = 0;
    QString direction = "unchanged";
    sbRoundAmountPur(total, total, roundOff, direction);
    EXPECT_DOUBLE_EQ(total, 0.004);
    EXPECT_EQ(roundOff, 0);
    EXPECT_EQ(direction, "unchanged");
}

TEST(Rounding, StoredRoundOffAppliedAgain) {
    EXPECT_DOUBLE_EQ(GiveRoundStep(123.67, 0.33), 124.0);
    EXPECT_DOUBLE_EQ(GiveRoundStep(123.45, 0.45), 123.0);
    EXPECT_DOUBLE_EQ(GiveRoundStep(123.45, 0), 123.45);
    EXPECT_DOUBLE_EQ(GiveRoundStep(123.5, 0.5), 124.0);
    // 1.15 - 0.65 is 0.49999999999999989 in binary, a half in decimal.
    EXPECT_NEAR(GiveRoundStep(1.15 - 0.65, 0.5), 1.0, 1e-9);
}
