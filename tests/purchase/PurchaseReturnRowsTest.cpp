#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "purchase/PurchaseReturnRows.h"

#include "support/Restore.h"

#include <gtest/gtest.h>

using namespace PurchaseReturnRows;

namespace {

// A grid with one row per case: R, D, M, T, A, V, Q, F.
struct Row {
    const char *rate, *disc, *mrp, *tax, *ast, *vat, *qty, *free;
};

void put(FlexGrid& g, int r, const Row& c) {
    const std::pair<int, const char*> cells[] = {{PurRate, c.rate}, {DiscPer, c.disc}, {Mrp, c.mrp}, {TaxPer, c.tax},
                                                 {AstPer, c.ast},   {VatPer, c.vat},   {Qty, c.qty}, {Free, c.free}};
    for (const auto& [col, text] : cells) g.setTextMatrix(r, col, QString::fromLatin1(text));
}

}  // namespace

// The row arithmetic, on the value (per unit, free goods left out) and with the
// VAT on the MRP (free goods taxed, not charged), shown at the company's decimals.
TEST(PurchaseReturnRowsTest, RowFiguresOnTheValueAndOnTheMrp) {
    const struct {
        Row row;
        bool onMrp, taxApplicable;
        int decimals;
        const char *amount, *tax, *ast, *vat, *disc;
    } cases[] = {
        {{"100", "10", "0", "4", "10", "12.5", "2", "0"}, false, true, 3, "211.410", "7.200", "0.720", "23.490", "20.000"},
        {{"100", "10", "0", "4", "10", "12.5", "2", "5"}, false, true, 2, "211.41", "7.20", "0.72", "23.49", "20.00"},
        {{"10", "0", "15", "0", "0", "4", "5", "1"}, true, true, 2, "53.60", "0.00", "0.00", "3.60", "0.00"},
        // Free goods with no quantity: an amount, but the row is incomplete.
        {{"10", "0", "15", "0", "0", "4", "0", "2"}, true, true, 2, "1.20", "0.00", "0.00", "1.20", "0.00"},
        {{"100", "10", "0", "4", "10", "12.5", "2", "0"}, false, false, 2, "180.00", "0.00", "0.00", "0.00", "20.00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(++n);
        FlexGrid g;
        g.setCols(Cols);
        g.setRows(2);
        put(g, 1, c.row);
        const Rules rules{c.onMrp, c.taxApplicable, c.decimals};
        Restore keep(gDecimalPlaces);
        gDecimalPlaces = qint16(c.decimals);
        writeFigures(g, 1, rowFigures(g, 1, rules));
        EXPECT_EQ(g.TextMatrix(1, Amount), c.amount);
        EXPECT_EQ(g.TextMatrix(1, TaxAmt), c.tax);
        EXPECT_EQ(g.TextMatrix(1, AstAmt), c.ast);
        EXPECT_EQ(g.TextMatrix(1, VatAmt), c.vat);
        EXPECT_EQ(g.TextMatrix(1, DiscAmt), c.disc);
        EXPECT_EQ(rowIncomplete(g, 1), QString::fromLatin1(c.row.qty) == "0");
    }
}

// Only complete rows count in the total and the tax summary; a row of no tax
// rate is non-taxable; an adjustment on the party's own account is marked and
// left out, "Add" adds and anything else takes off.
TEST(PurchaseReturnRowsTest, TotalsCountTheCompleteRows) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    FlexGrid g;
    g.setCols(Cols);
    g.setRows(4);
    const Rules rules{false, true, 2};
    put(g, 1, {"100", "10", "0", "4", "10", "12.5", "2", "0"});
    put(g, 2, {"50", "0", "0", "0", "0", "0", "1", "0"});
    put(g, 3, {"10", "0", "0", "5", "0", "0", "3", "0"});
    for (int r = 1; r <= 3; ++r) writeFigures(g, r, rowFigures(g, r, rules));
    g.setTextMatrix(3, Mark, QStringLiteral("x"));  // still being entered
    EXPECT_EQ(netAmount(g), Money::fromText(QStringLiteral("261.41")));
    const TaxSummary s = taxSummary(g);
    EXPECT_EQ(s.taxable, Money::fromText(QStringLiteral("180")));
    EXPECT_EQ(s.nonTaxable, Money::fromText(QStringLiteral("50")));
    EXPECT_EQ(s.tax, Money::fromText(QStringLiteral("7.2")));
    EXPECT_EQ(s.discount, Money::fromText(QStringLiteral("20")));

    FlexGrid a;
    a.setCols(AdjustCols);
    a.setRows(5);
    const char* rows[][3] = {{"Add", "Freight", "50"}, {"Less", "Discounts", "20"}, {"Add", "Ravi Pharma", "5"},
                             {"Add", "Cartage", "0"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c) a.setTextMatrix(r, AddLess + c, QString::fromLatin1(rows[r - 1][c]));
    for (int r = 1; r <= 4; ++r)
        a.setTextMatrix(r, AdjMark, adjustIncomplete(a, r, QStringLiteral(" Ravi Pharma ")) ? QStringLiteral("x") : QString());
    EXPECT_EQ(a.TextMatrix(3, AdjMark), "x");
    EXPECT_EQ(a.TextMatrix(4, AdjMark), "x");
    EXPECT_EQ(adjustTotal(a), Money::fromText(QStringLiteral("30")));
}
