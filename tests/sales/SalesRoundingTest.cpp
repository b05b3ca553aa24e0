#include "sales/SalesRounding.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"

#include <gtest/gtest.h>

namespace {

// The company's decimal places for one case.
struct Decimals {
    explicit Decimals(qint16 places) : saved(gDecimalPlaces) { gDecimalPlaces = places; }
    ~Decimals() { gDecimalPlaces = saved; }
    qint16 saved;
};

Money m(const char* text) {
    return Money::fromText(QString::fromLatin1(text));
}

}  // namespace

TEST(SalesRoundingTest, GrandTotalRoundsToWholeUnits) {
    struct Case {
        int decimals;
        const char *adjustments, *net, *discount;
        const char *grandTotal, *roundOff, *sign;
    };
    const Case cases[] = {
        {2, "0", "1234.56", "0", "1235.00", "0.44", "+"},
        {2, "0", "99.95", "0", "100.00", "0.05", "+"},
        {2, "0", "99.91", "0", "100.00", "0.09", "+"},
        {2, "0", "99.90", "0", "100.00", "0.10", "+"},
        {2, "0", "10.50", "0", "11.00", "0.50", "+"},
        {2, "0", "10.49", "0", "10.00", "0.49", "-"},
        {2, "0", "10.00", "0", "10.00", "0.00", "-"},
        {3, "0", "10.49", "0", "10.000", "0.490", "-"},
        {3, "0", "1234.56", "0", "1235.000", "0.44", "+"},
        {2, "20", "250", "25", "245.00", "0.00", "-"},
        {2, "20.35", "250", "25.10", "245.00", "0.25", "-"},
        // The total is taken to two decimals first, halves away from zero.
        {2, "0", "10.495", "0", "11.00", "0.50", "+"},
        // Negative totals round as their size would, the sign kept; the sign
        // tells which way the total moved.
        {2, "-10", "4.30", "0", "-6.00", "0.30", "-"},
        {2, "0", "4.30", "10", "-6.00", "0.30", "-"},
        {2, "0", "4.60", "10", "-5.00", "0.40", "+"},
        {2, "0", "4.70", "5", "0.00", "0.30", "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.net) + " " + c.adjustments + " " + c.discount);
        Decimals d(qint16(c.decimals));
        const auto r = SalesRounding::CalcRound(m(c.adjustments), m(c.net), m(c.discount));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->grandTotal, QString::fromLatin1(c.grandTotal));
        EXPECT_EQ(r->roundOff, QString::fromLatin1(c.roundOff));
        EXPECT_EQ(r->strRoundSign, QString::fromLatin1(c.sign));
    }
}

TEST(SalesRoundingTest, NothingToRoundWithoutANetTotal) {
    Decimals d(2);
    EXPECT_FALSE(SalesRounding::CalcRound(m("20"), Money(), m("5")).has_value());
    const auto kept = SalesRounding::foot(m("20"), Money(), m("5"), true, QStringLiteral("15.00"));
    EXPECT_EQ(kept.grandTotal, QStringLiteral("15.00"));
    EXPECT_FALSE(kept.roundOff.has_value());
}

TEST(SalesRoundingTest, GrandTotalAfterAChangeOfItsParts) {
    Decimals d(2);
    const auto plain = SalesRounding::foot(m("20"), m("250"), m("25.30"), false, QString());
    EXPECT_EQ(plain.grandTotal, QStringLiteral("244.70"));
    EXPECT_FALSE(plain.roundOff.has_value());
    const auto rounded = SalesRounding::foot(m("20"), m("250"), m("25.30"), true, QString());
    EXPECT_EQ(rounded.grandTotal, QStringLiteral("245.00"));
    EXPECT_EQ(rounded.roundOff, QStringLiteral("0.30"));
    EXPECT_EQ(rounded.strRoundSign, QStringLiteral("+"));
}

TEST(SalesRoundingTest, AdditionalDiscountAsAmountOrPercentage) {
    struct Case {
        int decimals;
        const char *typed, *net, *text;
    };
    const Case cases[] = {
        {2, "12.5%", "80.00", "10.00"},
        {2, " 10% ", "250.00", "25.00"},
        {2, "10%abc", "250.00", "25.00"},  // text after the "%" is ignored
        {2, "33.333%", "10", "3.33"},
        {2, "5", "80", "5.00"},
        {3, "5", "80", "5.000"},
        {2, "7.5 rupees", "80", "7.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Decimals d(qint16(c.decimals));
        const auto r = SalesRounding::checkAddDiscount(QString::fromLatin1(c.typed), m(c.net));
        EXPECT_FALSE(r.percentTwice);
        EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    }
    const auto twice = SalesRounding::checkAddDiscount(QStringLiteral("10%%"), m("80"));
    EXPECT_TRUE(twice.percentTwice);
    EXPECT_EQ(twice.text, QStringLiteral("10%%"));
    EXPECT_EQ(SalesRounding::percentTwiceMessage(), QStringLiteral("% is specified more than once"));
    // No number before the "%": the check fails and the window keeps the box.
    EXPECT_THROW(SalesRounding::checkAddDiscount(QStringLiteral("%10"), m("80")), ConversionError);
}
