#include "masters/BudgetGrid.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* text) {
    return Money::fromText(QString::fromLatin1(text));
}

// A grid of n ledgers "L1".."Ln" with no stored amounts.
void ledgers(FlexGrid& g, int n) {
    BudgetGrid::init(g);
    QList<BudgetStore::LedgerLine> lines;
    for (int i = 1; i <= n; ++i)
        lines.append({QStringLiteral("L%1").arg(i), QStringLiteral("Ledger %1").arg(i), {}});
    BudgetGrid::fill(g, lines);
}

// Column 0, 4 and 5 of each data row: "x|0.00|".
QStringList cells(const FlexGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 0) + QLatin1Char('|') + g.TextMatrix(r, 4) + QLatin1Char('|') +
                   g.TextMatrix(r, 5);
    return out;
}

} // namespace

TEST(BudgetSharesTest, SharesAreCutToHundredthsNeverRounded) {
    struct Case {
        const char* total;
        int parts;
        const char* share;
    };
    const Case cases[] = {
        {"100", 3, "33.33"},
        {"1000", 7, "142.85"},
        {"0.05", 3, "0.01"},
        {"0.02", 3, "0"},
        {"2", 3, "0.66"},
        {"-10", 3, "-3.33"},
        {"0.0999", 1, "0.09"},
        {"9999999999.99", 1, "9999999999.99"},
        {"9999999999.99", 7, "1428571428.57"},
        {"50", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BudgetShares::equalShare(m(c.total), c.parts), m(c.share)) << c.total << " / " << c.parts;
    EXPECT_EQ(BudgetShares::cutToHundredths(m("12.3499")), m("12.34"));
    EXPECT_FALSE(BudgetShares::overLimit(m("9999999999.99")));
    EXPECT_TRUE(BudgetShares::overLimit(m("9999999999.9901")));
}

TEST(BudgetGridTest, AllocateSharesTheAssignedAmountOverEveryRowAndClearsTheMarks) {
    gDecimalPlaces = 2;
    FlexGrid g;
    ledgers(g, 3);
    g.setTextMatrix(2, BudgetGrid::Fixed, QStringLiteral("Yes"));
    BudgetGrid::allocateEqually(g, m("100"));
    EXPECT_EQ(cells(g), (QStringList{"|33.33|", "|33.33|", "|33.33|"}));
    EXPECT_EQ(BudgetGrid::allocatedTotal(g), m("99.99")) << "the cent the cut leaves stays unallocated";

    BudgetGrid::allocateEqually(g, m("0.02"));
    EXPECT_EQ(cells(g), (QStringList{"x|0.00|", "x|0.00|", "x|0.00|"}));
}

TEST(BudgetGridTest, TheBalanceAfterFixedRowsIsSharedByTheOpenRows) {
    gDecimalPlaces = 2;
    struct Case {
        const char* what;
        int rows;
        const char* assigned;
        QStringList expected;
    };
    const Case cases[] = {
        {"three open rows", 4, "1000", {"|400.00|Yes", "|200.00|", "|200.00|", "|200.00|"}},
        {"four open rows", 5, "1000", {"|400.00|Yes", "|150.00|", "|150.00|", "|150.00|", "|150.00|"}},
        {"nothing left over", 3, "400", {"|400.00|Yes", "x|0.00|", "x|0.00|"}},
        {"an uneven balance", 4, "500", {"|400.00|Yes", "|33.33|", "|33.33|", "|33.33|"}},
    };
    for (const Case& c : cases) {
        FlexGrid g;
        ledgers(g, c.rows);
        g.setTextMatrix(1, BudgetGrid::Amount, QStringLiteral("400.00"));
        g.setTextMatrix(1, BudgetGrid::Fixed, QStringLiteral("yes")); // any case
        BudgetGrid::spreadBalance(g, m(c.assigned));
        g.setTextMatrix(1, BudgetGrid::Fixed, QStringLiteral("Yes"));
        EXPECT_EQ(cells(g), c.expected) << c.what;
        EXPECT_EQ(BudgetGrid::fixedTotal(g), m("400")) << c.what;
    }
}

TEST(BudgetGridTest, FillMarksRowsWithoutAStoredAmountAndTotalsTheRest) {
    gDecimalPlaces = 2;
    FlexGrid g;
    BudgetGrid::init(g);
    EXPECT_TRUE(BudgetGrid::isEmpty(g));
    EXPECT_TRUE(BudgetGrid::ledgers(g).isEmpty());
    const Money total = BudgetGrid::fill(
        g, {{"A", "Alpha", Money::fromText("12.5")}, {"B'1", "Beta", std::nullopt}, {"C", "Gamma", Money()}});
    EXPECT_EQ(total, m("12.5"));
    EXPECT_EQ(cells(g), (QStringList{"|12.50|", "x|0.00|", "x|0.00|"}));
    EXPECT_EQ(g.TextMatrix(2, 6), QStringLiteral("B'1"));
    EXPECT_FALSE(BudgetGrid::isEmpty(g));
    const auto rows = BudgetGrid::ledgers(g);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].first, QStringLiteral("B'1"));
    EXPECT_EQ(rows[0].second, m("12.5"));
}
