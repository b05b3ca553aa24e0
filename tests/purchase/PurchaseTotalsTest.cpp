#include "purchase/PurchaseLineTax.h"

#include <gtest/gtest.h>

namespace {
Money m(const char* text) {
    return *text ? Money::fromText(QString::fromLatin1(text)) : Money();
}

PurchaseLine priced(const char* code, const char* qty, const char* rate, const char* tax, const char* amount,
                    const char* discount = "0") {
    PurchaseLine l;
    l.productCode = QString::fromLatin1(code);
    l.quantity = *qty ? Quantity::fromText(QString::fromLatin1(qty)) : Quantity();
    l.purRate = m(rate);
    l.hasPurRate = !QString::fromLatin1(rate).isEmpty();
    l.salesRate = m("1");
    l.mrp = m("1");
    l.tax = m(tax);
    l.amount = m(amount);
    l.discount = m(discount);
    return l;
}
} // namespace

// Rounding to a whole unit, halves up; a negative total like its positive value
// with its sign; a total of 0 leaves neither round-off nor direction.
TEST(PurchaseRounding, RoundsTheGrandTotalToAWholeUnit) {
    struct Case {
        const char *net, *adjust, *discount, *grand, *off, *direction;
    } cases[] = {
        {"123.75", "0", "0", "124.00", "0.25", "+"},
        {"123.91", "0", "0", "124.00", "0.09", "+"},
        {"123.90", "0", "0", "124.00", "0.10", "+"},
        {"123.50", "0", "0", "124.00", "0.50", "+"},
        {"123.49", "0", "0", "123.00", "0.49", "-"},
        {"123.00", "0", "0", "123.00", "0.00", "-"},
        {"100.00", "5.30", "10.00", "95.00", "0.30", "-"},
        {"10.00", "0", "15.75", "-6.00", "0.25", "-"}, // -5.75 goes to -6: taken off
        {"10.00", "0", "15.25", "-5.00", "0.25", "+"}, // -5.25 goes to -5: added
        {"10.00", "0", "10.00", "0.00", "0.00", ""},   // a sum of 0
        {"0", "3.40", "0", "3.40", "0.00", ""},        // no lines: nothing to round
    };
    for (const Case& c : cases) {
        const RoundedTotal r = CalcRound(m(c.net), m(c.adjust), m(c.discount));
        EXPECT_EQ(r.grand.toString(2), c.grand) << c.net << " " << c.discount;
        EXPECT_EQ(r.roundOff.toString(2), c.off) << c.net << " " << c.discount;
        EXPECT_EQ(r.direction, c.direction) << c.net << " " << c.discount;
    }
}

TEST(PurchaseRounding, AdditionalDiscountIsAnAmountOrAPercentOfTheNet) {
    struct Case {
        const char *typed, *text, *error;
    } cases[] = {
        {" 5% ", "10.00", ""},
        {"12.5", "12.50", ""},
        {"", "", ""},
        {"abc", "abc", ""},
        {"5%%", "5%%", "% is specified more than once"},
        {"5% 2%", "5% 2%", "% is specified more than once"},
    };
    for (const Case& c : cases) {
        const AdditionalDiscount d = parseAdditionalDiscount(QString::fromLatin1(c.typed), m("200"));
        EXPECT_EQ(d.text, c.text) << c.typed;
        EXPECT_EQ(d.error, c.error) << c.typed;
    }
    EXPECT_FALSE(parseAdditionalDiscount("x%", m("200")).error.isEmpty());
}

TEST(PurchaseTotals, SumsTheLinesAndMarksTheIncompleteOnes) {
    PurchaseLine noCode = priced("", "1", "4", "0", "4");
    PurchaseLine noSalesRate = priced("C", "1", "6", "1", "7");
    noSalesRate.salesRate = Money();
    const QList<PurchaseLine> lines = {priced("A", "2", "10", "0", "20"),
                                       priced("B", "3", "5", "0", "15"),
                                       priced("T", "1", "100", "12.5", "110.5", "2"),
                                       noCode,
                                       noSalesRate,
                                       priced("", "", "", "0", "0")}; // the empty entry line
    const PurchaseTotals t = computePurchaseTotals(lines, m("5"), m("10"));
    EXPECT_EQ(t.gross.toString(2), "145.00");
    EXPECT_EQ(t.discount.toString(2), "2.00");
    EXPECT_EQ(t.tax.toString(2), "13.50");
    EXPECT_EQ(t.net.toString(2), "156.50");
    EXPECT_EQ(t.nonTaxable.toString(2), "39.00");
    EXPECT_EQ(t.taxable.toString(2), "143.00");
    EXPECT_EQ(t.grand.toString(2), "151.50");
    EXPECT_EQ(t.complete, (QList<bool>{true, true, true, false, false, false}));
}

// The total counts the rows the save posts and no other: a row without an
// account, of a kind that is neither Add nor Less, or naming the party counts nothing.
TEST(PurchaseAdjustments, TotalAddsAndTakesOffAndTheFirstIncompleteRowIsMarked) {
    const QList<AdjustmentLine> rows = {{"Add", "Freight", m("120.50")},
                                        {"Less", "Rebate", m("20.25")},
                                        {"Add", "", m("7")},
                                        {"add", "Odd case", m("99")}, // neither Add nor Less
                                        {"Less", "Other", m("1")},
                                        {"Add", "Supplier One", m("3.10")}};
    EXPECT_EQ(SumAdjustments(rows).toString(2), "102.35");
    EXPECT_EQ(SumAdjustments(rows, "Supplier One").toString(2), "99.25");
    EXPECT_EQ(SumAdjustments(rows, "Someone Else").toString(2), "102.35");
    EXPECT_EQ(markAdjustRows(rows), (QList<int>{0, 0, 1, -1, -1, -1}));
    EXPECT_EQ(SumAdjustments({}), Money());
    EXPECT_EQ(markAdjustRows({{"Add", "Freight", Money()}}), QList<int>{1});
}

TEST(PurchaseSingleRate, TheLineNearestTheBottomGivesTheRatesOfOneUnit) {
    QList<PurchaseLine> lines(3);
    auto set = [&](int i, const char* batchCode, const char* packing, const char* cf, const char* rate) {
        lines[i].productCode = "P";
        lines[i].batchCode = QString::fromLatin1(batchCode);
        lines[i].packing = QString::fromLatin1(packing);
        lines[i].cf = Quantity::fromText(QString::fromLatin1(cf));
        lines[i].purRate = m(rate);
        lines[i].salesRate = m(rate) * Quantity(2);
        lines[i].mrp = m(rate) * Quantity(3);
    };
    set(0, "B1", "Pack", "10", "100");
    set(1, "b1", "Pack", "4", "40");
    set(2, "B2", "Single", "10", "7");
    SingleUnitRates r = ComputeSingleRate(lines, "P", "B1");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(*r.purRate, m("10")); // line 2 (40 / 4), not line 1
    EXPECT_EQ(*r.salesRate, m("20"));
    EXPECT_EQ(*r.mrp, m("30"));
    r = ComputeSingleRate(lines, "P", "B2"); // exactly "Single": CF 1 first
    EXPECT_EQ(lines[2].cf, Quantity(1));
    EXPECT_EQ(*r.purRate, m("7"));
    lines[0].cf = Quantity();
    lines[1].batchCode = "X";
    r = ComputeSingleRate(lines, "P", "B1");
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.purRate.has_value());                     // a CF of 0 gives no rates
    EXPECT_FALSE(ComputeSingleRate(lines, "p", "B1").found); // the code compares exactly
}
