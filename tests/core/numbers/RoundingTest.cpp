#include "core/numbers/Rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, TotalsRoundToWholeAmounts) {
    struct Case {
        const char* amount;
        const char* rounded;
        const char* roundOff;
        const char* direction;
    } cases[] = {
        {"123.45", "123", "0.45", "-"},  {"123.50", "124", "0.50", "+"}, {"123.67", "124", "0.33", "+"},  {"123.95", "124", "0.05", "+"},
        {"123.00", "123", "0", "-"},     {"123.494", "123", "0.49", "-"}, {"123.495", "124", "0.50", "+"}, {"0.6", "1", "0.4", "+"},
        {"-123.45", "-123", "0.45", "+"}, {"-123.67", "-124", "0.33", "-"}, {"-5.0", "-5", "0", "-"},
    };
    for (const auto& c : cases) {
        auto m = [](const char* t) { return Money::fromText(QString::fromLatin1(t)); };
        Money total = m(c.amount);  // one variable for the amount and the result, as the callers pass it
        Money roundOff;
        QString direction = "?";
        sbRoundAmountPur(total, total, roundOff, direction);
        EXPECT_EQ(total, m(c.rounded)) << c.amount;
        EXPECT_EQ(roundOff, m(c.roundOff)) << c.amount;
        EXPECT_EQ(direction, QString::fromLatin1(c.direction)) << c.amount;

        Money amount = m(c.amount), rounded(-1), off(-1);
        sbRoundAmount(amount, rounded, off);
        EXPECT_EQ(rounded, m(c.rounded)) << c.amount;
        EXPECT_EQ(off, m(c.roundOff)) << c.amount;
        EXPECT_EQ(amount, m(c.amount));
    }
}

TEST(Rounding, ZeroAtTwoDecimalsWritesNothing) {
    Money total = Money::fromText("0.004"), roundOff;
    QString direction = "unchanged";
    sbRoundAmountPur(total, total, roundOff, direction);
    EXPECT_EQ(total, Money::fromText("0.004"));
    EXPECT_EQ(roundOff, Money());
    EXPECT_EQ(direction, "unchanged");
}

TEST(Rounding, StoredRoundOffAppliedAgain) {
    EXPECT_EQ(GiveRoundStep(Money::fromText("123.67"), Money::fromText("0.33")), Money::fromText("124.0"));
    EXPECT_EQ(GiveRoundStep(Money::fromText("123.45"), Money::fromText("0.45")), Money::fromText("123.0"));
    EXPECT_EQ(GiveRoundStep(Money::fromText("123.45"), Money::fromText("0")), Money::fromText("123.45"));
    EXPECT_EQ(GiveRoundStep(Money::fromText("123.5"), Money::fromText("0.5")), Money::fromText("124.0"));
    // 1.15 - 0.65 is 0.49999999999999989 in binary, exactly a half here.
    EXPECT_EQ(GiveRoundStep(Money::fromText("1.15") - Money::fromText("0.65"), Money::fromText("0.5")), Money(1));
    EXPECT_EQ(GiveRoundStep(Money::fromText("-0.5"), Money::fromText("0.5")), Money());  // fraction of -1 + 0.5
}
