#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"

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

// Single units priced by a pack's rate: worked exactly, rounded once at the
// company's decimals, halves away from zero.
TEST(Rounding, SinglesAtAPacksRateAreRoundedOnce) {
    const qint16 decimals = gDecimalPlaces;
    const struct {
        const char* rate;
        const char* qty;
        const char* size;
        int places;
        const char* value;
    } cases[] = {
        {"28.75", "180", "15", 2, "345"},        // the unit rate 1.9167 gives 345.01
        {"47.35", "7", "3", 2, "110.48"},        // 110.48333
        {"10", "1", "8", 2, "1.25"},             // 1.25 exactly
        {"0.05", "1", "2", 2, "0.03"},           // 0.025: the half goes up
        {"-0.05", "1", "2", 2, "-0.03"},         // and away from zero
        {"28.75", "180", "15", 3, "345"},
        {"100", "1", "3", 3, "33.333"},
        {"100", "2", "3", 0, "67"},
        {"12.5", "4", "1", 2, "50"},             // a pack of one: the rate itself
        {"12.5", "4", "0", 2, "50"},
    };
    for (const auto& c : cases) {
        gDecimalPlaces = qint16(c.places);
        EXPECT_EQ(lineAmount(Money::fromText(QString::fromLatin1(c.rate)), Quantity::fromText(QString::fromLatin1(c.qty)),
                             Quantity::fromText(QString::fromLatin1(c.size))),
                  Money::fromText(QString::fromLatin1(c.value)))
            << c.rate << " x " << c.qty << " / " << c.size << " at " << c.places;
    }
    gDecimalPlaces = decimals;
}
