#include "core/stock/BaseQuantity.h"

#include <gtest/gtest.h>

// Each kind of line counts its free goods its own way: not at all, in base
// units after the factor, or in packs with the quantity.
TEST(BaseQuantity, TheFreeQuantityCountsAsTheLineKindSays) {
    struct Case {
        const char* qty;
        const char* cf;
        const char* free;
        FreeQuantity counted;
        const char* base;
    } cases[] = {
        {"3", "10", "2", FreeQuantity::NotCounted, "30"},
        {"3", "10", "2", FreeQuantity::BaseUnits, "32"},
        {"3", "10", "2", FreeQuantity::Packs, "50"},
        {"1.5", "2.5", "0.25", FreeQuantity::BaseUnits, "4"},
        {"1.5", "2.5", "0.25", FreeQuantity::Packs, "4.375"},
        {"0", "12", "3", FreeQuantity::BaseUnits, "3"},
        {"-2", "5", "1", FreeQuantity::Packs, "-5"},
    };
    for (const Case& c : cases) {
        const Quantity base = baseQuantity(Quantity::fromText(c.qty), Quantity::fromText(c.cf),
                                           Quantity::fromText(c.free), c.counted);
        EXPECT_EQ(base, Quantity::fromText(c.base)) << c.qty << " x " << c.cf << " + " << c.free;
    }
    EXPECT_EQ(baseQuantity(Quantity::fromText("2.5"), 4, Quantity::fromText("1"), FreeQuantity::BaseUnits),
              Quantity::fromText("11"))
        << "a whole-number factor";
}

// The batch's cf column keeps whole base units: a fraction of the factor is
// dropped, never rounded up.
TEST(BaseQuantity, TheBatchFactorKeepsWholeUnits) {
    const struct {
        const char* cf;
        qint64 whole;
    } cases[] = {{"10", 10}, {"2.5", 2}, {"0.9999", 0}, {"1", 1}};
    for (const auto& c : cases) EXPECT_EQ(wholeCf(Quantity::fromText(c.cf)), c.whole) << c.cf;
}
