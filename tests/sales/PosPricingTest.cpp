#include "sales/PosPricing.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

struct Slab {
    const char* kind;
    const char* rate;
    qint16 cessOn = 0;
};

struct PricingCase {
    const char* what;
    bool medicine;
    std::vector<Slab> slabs;
    // settings
    bool tax1On, discAfter, discountSlab;
    // line
    const char* qty;
    const char* rate;
    const char* packing;
    const char* batchMrp;  // "" : batch not found
    int cf;
    // expected
    const char* tax1;
    const char* tax2;
    const char* vat;
    const char* cess;
    const char* totalTax;
    const char* totalDisc;
    const char* net;
    const char* mrp;
};

PosTaxSettings settings(const PricingCase& c) {
    PosTaxSettings s;
    s.taxApplicable = true;
    s.taxOn[0] = c.tax1On;
    s.taxOn[1] = s.taxOn[2] = true;
    s.vatOn = true;
    s.discountSlab = c.discountSlab;
    s.discAfter = c.discAfter;
    s.decimals = 2;
    return s;
}

}  // namespace

// The pricing of one line, non-medicine and medicine, against worked examples.
TEST(PosPricingTest, LinePricedFromItsSlabs) {
    const std::vector<PricingCase> cases = {
        {"taxes build on each other", false, {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}}, true, false, false,
         "2", "100", "", "0", 1, "20", "11", "9.24", "0", "40.24", "0", "240.24", ""},
        {"discount before tax lowers the base", false,
         {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}, {"Discount", "10"}}, true, false, false, "2", "100", "", "0", 1,
         "18", "9.9", "8.32", "0", "36.22", "20", "216.22", ""},
        {"discount after tax on amount plus tax", false, {{"Tax1", "10"}, {"Discount", "10"}}, true, true, true, "2",
         "100", "", "0", 1, "20", "0", "0", "0", "20", "22", "198", ""},
        {"after-tax discount needs the Discount tax", false, {{"Tax1", "10"}, {"Discount", "10"}}, true, true, false,
         "2", "100", "", "0", 1, "20", "0", "0", "0", "20", "0", "220", ""},
        // The tax shown and posted is at the company's decimals (36.3032 shows
        // 36.30); its last part, the cess, takes what it holds beside the others.
        {"cess on the VAT", false,
         {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}, {"Discount", "10"}, {"Cess", "1", 4}}, true, false, false, "2",
         "100", "", "0", 1, "18", "9.9", "8.32", "0.08", "36.30", "20", "216.30", ""},
        {"cess on VAT without VAT is none", false, {{"Tax1", "10"}, {"Cess", "1", 4}}, true, false, false, "2", "100",
         "", "0", 1, "20", "0", "0", "0", "20", "0", "220", ""},
        {"cess on the amount", false, {{"Cess", "2", 0}}, true, false, false, "2", "100", "", "0", 1, "0", "0", "0",
         "4", "4", "0", "204", ""},
        {"abatement and surcharge change nothing", false,
         {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}, {"Abatment", "50"}, {"Surcharge", "7"}}, true, false, false, "2",
         "100", "", "0", 1, "20", "11", "9.24", "0", "40.24", "0", "240.24", ""},
        {"tax 1 off: tax 2 on the amount alone", false, {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}}, false, false,
         false, "2", "100", "", "0", 1, "0", "10", "8.4", "0", "18.4", "0", "218.4", ""},
        {"no batch: no VAT", false, {{"Vat", "4"}}, true, false, false, "2", "100", "", "", 1, "0", "0", "0", "0", "0",
         "0", "200", ""},
        {"medicine: VAT inside the MRP, discount on amount plus tax", true, {{"Vat", "12"}, {"Discount", "5"}}, true,
         false, false, "3", "100", "Strip", "112", 1, "0", "0", "36", "0", "36", "16.8", "319.2", "112"},
        {"medicine sold singly: MRP per unit", true, {{"Vat", "12"}}, true, false, false, "10", "10", "single", "112",
         10, "0", "0", "12", "0", "12", "0", "112", "11.2"},
        {"medicine: cess only on VAT", true, {{"Vat", "12"}, {"Cess", "10", 4}}, true, false, false, "1", "100",
         "Strip", "112", 1, "0", "0", "12", "1.2", "13.2", "0", "113.2", "112"},
        {"medicine: discount after tax is none", true, {{"Vat", "12"}, {"Discount", "5"}}, true, true, true, "3", "100",
         "Strip", "112", 1, "0", "0", "36", "0", "36", "0", "336", "112"},
    };
    for (const PricingCase& c : cases) {
        SCOPED_TRACE(c.what);
        PosPricingFacts f;
        f.medicine = c.medicine;
        for (const Slab& s : c.slabs) f.setSlab(QString::fromLatin1(s.kind), m(s.rate), s.cessOn);
        if (*c.batchMrp) f.batchMrp = m(c.batchMrp);
        f.batchCf = c.cf;
        PosLine l;
        l.code = QStringLiteral("P1");
        l.qty = Quantity::fromText(QString::fromLatin1(c.qty));
        l.rate = m(c.rate);
        l.packing = QString::fromLatin1(c.packing);
        l.cf = c.cf;
        l.taxPct[0] = m("10");
        priceLine(l, f, settings(c));
        EXPECT_EQ(l.tax[0], m(c.tax1));
        EXPECT_EQ(l.tax[1], m(c.tax2));
        EXPECT_EQ(l.vat, m(c.vat));
        EXPECT_EQ(l.cess, m(c.cess));
        EXPECT_EQ(l.totalTax, m(c.totalTax));
        EXPECT_EQ(l.totalTax, l.tax[0] + l.tax[1] + l.tax[2] + l.vat + l.cess) << "the parts make the total";
        EXPECT_EQ(l.totalDisc, m(c.totalDisc));
        EXPECT_EQ(l.tradeDisc, l.totalDisc);
        EXPECT_EQ(l.netAmt, m(c.net));
        if (*c.mrp) {
            EXPECT_EQ(l.mrp, m(c.mrp));
        }
        if (c.medicine) {
            EXPECT_EQ(l.taxPct[0], Money()) << "a medicine carries no taxes 1 to 3";
        }
    }
}

TEST(PosPricingTest, RateZeroOrTaxesOffChangeOnlyAmountAndNet) {
    PosPricingFacts f;
    f.setSlab(QStringLiteral("Vat"), m("12"));
    f.batchMrp = m("112");
    PosTaxSettings s;
    s.taxApplicable = true;
    s.vatOn = true;
    for (const bool taxesOn : {true, false}) {
        PosLine l;
        l.code = QStringLiteral("P1");
        l.qty = Quantity(2);
        l.rate = taxesOn ? Money() : m("50");
        l.totalTax = m("7");
        l.totalDisc = m("1");
        l.vat = m("7");
        s.taxApplicable = taxesOn;
        priceLine(l, f, s);
        EXPECT_EQ(l.amount, taxesOn ? Money() : m("100"));
        EXPECT_EQ(l.totalTax, m("7"));
        EXPECT_EQ(l.vat, m("7"));
        EXPECT_EQ(l.netAmt, l.amount + m("6"));
    }
}

TEST(PosPricingTest, GrandTotalRoundsToWholeWhenAsked) {
    const struct {
        const char* net;
        const char* billDisc;
        bool roundOff;
        const char* grand;
        const char* roundOffAmt;
    } cases[] = {
        {"104.50", "0", true, "104", "-0.5"},   {"105.50", "0", true, "106", "0.5"},
        {"100.00", "0.25", true, "100", "0.25"}, {"100.00", "0.25", false, "99.75", "0"},
        {"100.00", "-5", false, "105", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        PosLine l;
        l.amount = m(c.net);
        l.netAmt = l.amount;
        const PosTotals t = posTotals({l}, m(c.billDisc), c.roundOff);
        EXPECT_EQ(t.net, m(c.net));
        EXPECT_EQ(t.grand, m(c.grand));
        EXPECT_EQ(t.roundOff(m(c.billDisc)), m(c.roundOffAmt));
    }
}

// A figure is rounded once where it is shown: a VAT of 1.23495 is 1.23, the
// value before a 13.5 % VAT inside an MRP of 11.14 is 9.81, and one unit of a
// pack of 240 at 29.99 has an MRP of 0.12 (each taken to four decimals first
// would come out a cent higher).
TEST(PosPricingTest, FiguresRoundedOnce) {
    PosTaxSettings s;
    s.taxApplicable = s.vatOn = true;
    s.decimals = 2;

    PosPricingFacts soap;
    soap.medicine = false;
    soap.setSlab(QStringLiteral("Vat"), m("5"));
    soap.batchMrp = m("30");
    PosLine l;
    l.code = QStringLiteral("P1");
    l.qty = Quantity(3);
    l.rate = m("8.233");
    priceLine(l, soap, s);
    EXPECT_EQ(l.vat, m("1.23"));

    PosPricingFacts tonic;
    tonic.setSlab(QStringLiteral("Vat"), m("13.5"));
    tonic.batchMrp = m("11.14");
    PosLine t;
    t.code = QStringLiteral("P2");
    t.qty = Quantity(10);
    t.rate = m("10");
    t.packing = QStringLiteral("Strip");
    priceLine(t, tonic, s);
    EXPECT_EQ(t.totalTax, m("13.24"));  // 10 x 13.5 % of 9.81

    EXPECT_EQ(PosPricing::lineMrp(m("29.99"), 240, QStringLiteral("Single")), m("0.12"));
}
