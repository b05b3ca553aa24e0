#include "SalesFixture.h"

#include "core/db/Connection.h"
#include "sales/BatchPricing.h"

#include <gtest/gtest.h>

using namespace BatchPricing;

class BatchPricingTest : public SalesDbTest {
protected:
    void SetUp() override {
        SalesDbTest::SetUp();
        emptyProducts();
        const QDate exp(2031, 3, 31);
        addProduct("P1", "Paracetamol", {{"B10", exp, "25", "30", "40", "20", 10, "Strip"},
                                        {"THIRD", exp, "10", "0", "0", "0", 3, "Box"},
                                        {"ONE", exp, "12.5", "0", "15", "0", 1, ""},
                                        {"ZEROCF", exp, "8", "0", "9", "0", 0, "Pack"},
                                        {"HALF", exp, "0.05", "0", "0", "0", 10, "Strip"}});
    }
};

// The rate of a rate type: per pack for a packing name, per base unit (rate / cf)
// for "Single" in any case and with blanks; two decimals, halves away from zero.
TEST_F(BatchPricingTest, RateOfARateTypeFollowsTheUnit) {
    struct Case {
        const char* type;
        const char* batch;
        const char* unit;
        const char* rate;
    } cases[] = {
        {"3", "B10", "single", "4"},       {"3", "B10", "Strip", "40"},  {"1", "B10", " SINGLE ", "2.5"},
        {"2", "B10", "Single", "3"},       {"4", "B10", "Strip", "20"},  {"1", "THIRD", "Single", "3.33"},
        {"1", "THIRD", "Box", "10"},         {"1", "ONE", "Single", "12.5"}, {"1", "NOSUCH", "Single", "0"},
        {"3", "ZEROCF", "Single", "9"},      {"1", "HALF", "Single", "0.01"}, {"9", "B10", "Strip", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBatchRate(conn(), c.type, "P1", c.batch, c.unit), Money::fromText(c.rate))
            << c.type << " " << c.batch << " " << c.unit;
}

// A pack of one unit offers the pack alone; a null packing reads "Single"; a
// batch that does not exist has no row (and so no units).
TEST_F(BatchPricingTest, UnitsOfABatch) {
    EXPECT_EQ(unitsOf(*readBatch(conn(), "P1", "B10")), (QStringList{"Strip", "Single"}));
    EXPECT_EQ(unitsOf(*readBatch(conn(), "P1", "ONE")), (QStringList{"Single"}));
    EXPECT_EQ(unitsOf(*readBatch(conn(), "P1", "ZEROCF")), (QStringList{"Pack"}));
    EXPECT_FALSE(readBatch(conn(), "P1", "NOSUCH").has_value());
}

// The rate box follows the unit when its rate is one of the batch's own, matched
// in the order SalesRate, SalesRate2, MRP, PTR; any other number keeps its value.
TEST_F(BatchPricingTest, RateBoxIsReExpressedForTheUnit) {
    const BatchRates b = *readBatch(conn(), "P1", "B10");
    struct Case {
        const BatchRates* batch;
        const char* text;
        const char* unit;
        const char* expected;
    } cases[] = {
        {&b, "25", "Single", "2.50"},      {&b, "2.50", "Strip", "25.00"}, {&b, "2.5", "single", "2.50"},
        {&b, "24", "Single", "24.00"},     {&b, "40", "Single", "4.00"},   {&b, "abc", "Single", "abc"},
        {&b, "25", "", "25"},              {&b, "3.00", "Strip", "30.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitRateText(c.text, c.unit, *c.batch), QString::fromLatin1(c.expected)) << c.text << " " << c.unit;
}
