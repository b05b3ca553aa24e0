#include "core/state/ProgramState.h"
#include "stock/OpeningStockRules.h"

#include <gtest/gtest.h>

using namespace OpeningStockRules;

namespace {

class DecimalPlaces {
public:
    explicit DecimalPlaces(qint16 places) : saved_(gDecimalPlaces) { gDecimalPlaces = places; }
    ~DecimalPlaces() { gDecimalPlaces = saved_; }

private:
    qint16 saved_;
};

}  // namespace

// The divide key divides by what was typed after the "/".
TEST(OpeningStockRules, DivideKeyDividesByTheNumberTypedAfterTheSlash) {
    const DecimalPlaces two(2);
    const struct {
        const char* dividend;
        const char* box;
        bool kept;
        const char* result;  // nullptr: nothing divided
    } cases[] = {
        {"120", "12012", true, "10.00"},
        {"12", "1212", true, "1.00"},      // the dividend's digits in the divisor stay
        {"120", "120", true, "120.00"},    // nothing typed: divided by 1
        {"120", "1200", true, "120.00"},   // 0 counts as 1
        {"120", "4", false, "30.00"},      // the dividend was selected and typed over
        {"12", "125", false, "0.10"},      // typed over with digits the dividend begins with
        {"100", "1003", true, "33.33"},
        {"0", "012", true, nullptr},       // no "/" pending
        {"120", "", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dividend) + " / " + c.box);
        const auto r = divideRate(QString::fromLatin1(c.dividend), QString::fromLatin1(c.box), c.kept);
        if (!c.result) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, QString::fromLatin1(c.result));
        }
    }
}

// Switching a row between its pack and "Single" rescales its rates and amount.
TEST(OpeningStockRules, SwitchingBetweenPackAndSingleRescalesTheRow) {
    const DecimalPlaces two(2);
    RowRates strip{QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("150"),
                   QStringLiteral("10")};
    const RowRates single = switchPacking(strip, 1);
    EXPECT_EQ(QStringList({single.purRate, single.salesRate, single.mrp, single.amount, single.cf}),
              QStringList({"5.00", "6.00", "7.00", "15.00", "1"}));
    const RowRates back = switchPacking(single, 10);
    EXPECT_EQ(QStringList({back.purRate, back.salesRate, back.mrp, back.amount, back.cf}),
              QStringList({"50.00", "60.00", "70.00", "150.00", "10"}));

    // Rounded at each step, as the grid shows it.
    const RowRates third = switchPacking({QStringLiteral("10"), QString(), QString(), QString(), QStringLiteral("3")}, 1);
    EXPECT_EQ(third.purRate, QStringLiteral("3.33"));
    EXPECT_EQ(switchPacking(third, 3).purRate, QStringLiteral("9.99"));

    // No factor: only the purchase rate is emptied, nothing divided by zero.
    const RowRates none = switchPacking({QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                                         QStringLiteral("20"), QString()},
                                        1);
    EXPECT_EQ(QStringList({none.purRate, none.salesRate, none.mrp, none.amount, none.cf}),
              QStringList({"", "12", "14", "20", "1"}));
}
