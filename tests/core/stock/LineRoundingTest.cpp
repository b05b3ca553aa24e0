#include "core/stock/LineRounding.h"

#include <gtest/gtest.h>

// Halves go away from zero or to the even digit; every other figure rounds to
// its nearest either way, negative figures as their absolute value with the
// sign kept, and the places are held to 0..4.
TEST(LineRoundingTest, HalvesByModeAndPlaces) {
    const struct {
        const char* figure;
        int decimals;
        const char *halfUp, *halfEven;
    } cases[] = {
        {"2.345", 2, "2.35", "2.34"},   {"2.355", 2, "2.36", "2.36"}, {"-2.345", 2, "-2.35", "-2.34"},
        {"2.3451", 2, "2.35", "2.35"},  {"0.5", 0, "1", "0"},         {"1.5", 0, "2", "2"},
        {"1234.5675", 3, "1234.568", "1234.568"}, {"1234.5665", 3, "1234.567", "1234.566"},
        {"7.1234", 9, "7.1234", "7.1234"}, {"7.5", -1, "8", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " at " + std::to_string(c.decimals));
        const Money figure = Money::fromText(QString::fromLatin1(c.figure));
        EXPECT_EQ(roundedFigure(figure, c.decimals, RoundingMode::HalfUp), Money::fromText(QString::fromLatin1(c.halfUp)));
        EXPECT_EQ(roundedFigure(figure, c.decimals, RoundingMode::HalfToEven),
                  Money::fromText(QString::fromLatin1(c.halfEven)));
    }
}
