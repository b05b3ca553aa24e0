#include "core/books/ExchangeRateLookup.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class ExchangeRateLookupTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("DELETE FROM ExRates");
        conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('EUR', 'USD', 1.25), ('GBP', 'INR', 0), "
                       "('KWD', 'USD', 3.254321), ('USD', 'KWD', 0.3071), ('AED', 'INR', -2), ('QAR', 'INR', -5), "
                       "('INR', 'QAR', 0.05)");
    }
};

// The direct row wins over the reversed one; the reversed row is divided by; a
// rate of 0 or below, or a missing pair, converts nothing.
TEST_F(ExchangeRateLookupTest, ReadsEitherDirectionAndNeverDividesByZero) {
    const auto direct = ExchangeRateLookup::find(conn(), "USD", "KWD");
    ASSERT_TRUE(direct);
    EXPECT_FALSE(direct->reversed);
    EXPECT_EQ(Money::fromText(direct->rate), Money::fromText("0.3071"));
    const auto exact = ExchangeRateLookup::find(conn(), "KWD", "USD");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->rate, "3.254321");  // all stored decimals
    const auto reversed = ExchangeRateLookup::find(conn(), "USD", "EUR");
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(reversed->reversed);

    struct Case {
        const char* from;
        const char* to;
        std::optional<Money> expected;
    } cases[] = {
        {"EUR", "USD", Money::fromText("12.5")},
        {"USD", "EUR", Money(8)},
        {"EUR", "EUR", std::nullopt},
        {"INR", "GBP", std::nullopt},
        {"GBP", "INR", std::nullopt},
        {"AED", "USD", std::nullopt},
        {"AED", "INR", std::nullopt},  // a rate below 0 is none either way
        {"INR", "AED", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeRateLookup::convert(conn(), Money(10), c.from, c.to), c.expected) << c.from << ">" << c.to;
}

// A stored rate of 0 or below (an import may store one) is no rate: find
// passes it over, to the reversed row when that holds a rate, else to none.
TEST_F(ExchangeRateLookupTest, FindPassesOverARateNotAboveZero) {
    const struct {
        const char *from, *to;
        const char* found;  // rate and direction, empty for none
    } cases[] = {{"AED", "INR", ""},           {"INR", "AED", ""},           {"GBP", "INR", ""},
                 {"QAR", "INR", "0.05 reversed"}, {"INR", "QAR", "0.05 direct"}, {"USD", "KWD", "0.3071 direct"}};
    for (const auto& c : cases) {
        const auto f = ExchangeRateLookup::find(conn(), c.from, c.to);
        const QString found =
            f ? Money::fromText(f->rate).toString() + (f->reversed ? " reversed" : " direct") : QString();
        EXPECT_EQ(found, QString::fromLatin1(c.found)) << c.from << ">" << c.to;
    }
    EXPECT_EQ(ExchangeRateLookup::convert(conn(), Money(10), "QAR", "INR"), Money(200));
}
