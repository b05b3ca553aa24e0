#include "core/stock/LineTaxes.h"

#include <gtest/gtest.h>

using namespace LineTaxes;

namespace {

Money m(const char* t) {
    return Money::fromText(QString::fromLatin1(t));
}
Quantity q(const char* t) {
    return Quantity::fromText(QString::fromLatin1(t));
}

QString shown(const std::optional<Money>& v) {
    return v ? v->toString() : QStringLiteral("-");
}

} // namespace

// The value before the VAT inside an MRP, by how it is rounded: once to the
// company's decimals (a figure first taken to four decimals would round
// 9.814977 up to 9.82), or exact.
TEST(LineTaxesTest, VatInsideTheMrpByItsRounding) {
    const struct {
        const char *mrp, *rate;
        MrpRounding rounding;
        int decimals;
        const char *withoutVat, *vatPerUnit;
    } cases[] = {
        {"112", "12", MrpRounding::CompanyDecimals, 2, "100", "12"},
        {"11.14", "13.5", MrpRounding::CompanyDecimals, 2, "9.81", "1.3244"},
        {"11.14", "13.5", MrpRounding::CompanyDecimals, 3, "9.815", "1.325"},
        {"11.14", "13.5", MrpRounding::Exact, 2, "9.815", "1.325"},
        {"101.24", "12.5", MrpRounding::Exact, 2, "89.9911", "11.2489"},
        {"101.24", "12.5", MrpRounding::CompanyDecimals, 0, "90", "11.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mrp) + " at " + c.rate + "%");
        EXPECT_EQ(mrpWithoutVat(m(c.mrp), m(c.rate), c.rounding, c.decimals), m(c.withoutVat));
        EXPECT_EQ(vatInsideMrp(m(c.mrp), m(c.rate), c.rounding, c.decimals), m(c.vatPerUnit));
    }
}

// A line's VAT and cess from its MRP: the VAT of one unit times the taxed
// units, the cess charged on the line's VAT (basis 4 only, and only while
// there is a VAT), nothing while VAT is off.
TEST(LineTaxesTest, MrpTaxesOfALine) {
    const struct {
        const char* what;
        QList<SlabRow> rows;
        bool vatOn;
        const char *mrp, *units;
        const char* expected; // vat per unit|cess per unit|vat|cess|cess rate
        const char* shown;    // as shown and stored at two decimals: tax|vat|cess
    } cases[] = {
        {"VAT and a cess on it",
         {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 4}},
         true,
         "112",
         "10",
         "12|1.2|120|12|10",
         "132.00|120.00|12.00"},
        {"the cess on the line's VAT, not summed from its units",
         {{Kind::Vat, m("13.5")}, {Kind::Cess, m("10"), 4}},
         true,
         "11.14",
         "10",
         "1.3244|0.1324|13.244|1.3244|10",
         "14.57|13.24|1.33"},  // the cess takes what the tax holds beside the VAT
        {"an uneven MRP: the net MRP at the company's decimals first",
         {{Kind::Vat, m("12.5")}},
         true,
         "112.45",
         "100",
         "12.495|0|1249.5|0|0",
         "1249.50|1249.50|0.00"},
        {"a cess of another basis charges nothing",
         {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 0}},
         true,
         "112",
         "10",
         "12|0|120|0|0",
         "120.00|120.00|0.00"},
        {"VAT off: neither VAT nor cess",
         {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 4}},
         false,
         "112",
         "10",
         "0|0|0|0|0",
         "0.00|0.00|0.00"},
        {"other kinds take no part",
         {{Kind::Tax1, m("5")}, {Kind::Discount, m("10")}, {Kind::Vat, m("12")}},
         true,
         "112",
         "2",
         "12|0|24|0|0",
         "24.00|24.00|0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MrpTaxes t = mrpTaxes(c.rows, m(c.mrp), q(c.units), c.vatOn, MrpRounding::CompanyDecimals, 2);
        EXPECT_EQ(QStringList({t.vatPerUnit.toString(), t.cessPerUnit.toString(), t.vat.toString(),
                               t.cess.toString(), t.cessRate.toString()})
                      .join('|'),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(t.total(), t.vat + t.cess);
        const ShownMrpTaxes shown = shownMrpTaxes(t, 2);
        EXPECT_EQ(QStringList({shown.tax.toString(2), shown.vat.toString(2), shown.cess.toString(2)}).join('|'),
                  QString::fromLatin1(c.shown));
        EXPECT_EQ(takesVatFromMrp(c.rows, c.vatOn), t.vatCharged);
    }
}

// A purchase line's tax on its MRP is the rate of its units' value, rounded
// once: a unit's VAT of 25.61125 (12.5 % of 204.89) is not taken as 25.6112
// before 37 units multiply it, nor 4.43875 as 4.4388.
TEST(LineTaxesTest, ThePurchaseLinesTaxOnItsMrpIsRoundedOnce) {
    const struct {
        const char *mrp, *units, *cess;
        const char* taxed; // the line's VAT and cess at two decimals
        const char* vat;   // its VAT alone at two decimals
    } cases[] = {
        {"230.50", "37", nullptr, "947.62", "947.62"},
        {"39.95", "37", nullptr, "164.23", "164.23"},
        {"230.50", "37", "2.5", "971.31", "947.62"},
        {"112.50", "3", nullptr, "37.50", "37.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mrp);
        QList<SlabRow> rows{{Kind::Vat, m("12.5")}};
        if (c.cess) rows << SlabRow{Kind::Cess, m(c.cess), 4};
        const MrpTaxes t = mrpTaxes(rows, m(c.mrp), q(c.units), true, MrpRounding::CompanyDecimals, 2);
        // What every window shows and stores is this one figure.
        const ShownMrpTaxes shown = shownMrpTaxes(t, 2);
        EXPECT_EQ(shown.tax.toString(2), c.taxed);
        EXPECT_EQ(shown.vat.toString(2), c.vat);
        EXPECT_EQ(shown.vat + shown.cess, shown.tax);
    }
}

// The VAT of a value and of a free quantity are rounded once to two decimals;
// a purchase counts its free quantity in the line's unit.
TEST(LineTaxesTest, VatOfAValueAndOfAFreeQuantity) {
    EXPECT_EQ(vatOfValue(m("12"), m("192.78")), m("23.13"));
    EXPECT_EQ(vatOfValue(m("5"), m("24.699")),
              m("1.23")); // 1.23495: taken to four decimals first it would give 1.24
    const struct {
        const char *unitPrice, *free;
        FreeUnit unit;
        qint16 lineCf;
        const char *rate, *vat;
    } cases[] = {
        {"5", "2", FreeUnit::BaseUnits, 10, "4", "0.4"},
        {"5", "2", FreeUnit::LineUnits, 10, "4", "4"},
        {"5", "2", FreeUnit::LineUnits, 1, "4", "0.4"},
        {"2.11", "1", FreeUnit::BaseUnits, 1, "4.5", "0.09"}, // 0.09495
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeQuantityVat(m(c.unitPrice), q(c.free), c.unit, c.lineCf, m(c.rate)), m(c.vat));
}

// The slab pass, one rule at a time. The line's VAT is its rate of the running
// base (0 where the case says the batch is unknown); its free quantity's VAT a
// tenth of the rate.
TEST(LineTaxesTest, SlabPassByItsRules) {
    struct Case {
        const char* what;
        QList<SlabRow> rows;
        const char* net;
        const char* free;
        std::function<void(PassRules&)> rules;
        bool vatOfBatch;
        const char* expected; // tax 1|tax 2|VAT|free VAT|cess|discount|total ("-" none)
    };
    const auto none = [](PassRules&) {};
    const QList<SlabRow> compound = {{Kind::Tax1, m("5")}, {Kind::Tax2, m("2")}, {Kind::Vat, m("12")}};
    const QList<SlabRow> rounding = {{Kind::Tax1, m("5.5")}, {Kind::Tax2, m("2")}, {Kind::Vat, m("12")}};
    const std::vector<Case> cases = {
        {"tax 2 on the net value plus tax 1, VAT on both", compound, "180", "0", none, true,
         "9|3.78|23.13|1.2|-|20|37.11"},
        {"tax 1 not charged: tax 2 on the net value", compound, "180", "0",
         [](PassRules& r) { r.taxOn[0] = false; }, true, "-|3.6|22.03|1.2|-|20|26.83"},
        {"VAT not charged", compound, "180", "0", [](PassRules& r) { r.vatOn = false; }, true,
         "9|3.78|0|0|-|20|12.78"},
        {"free goods carry no VAT: the total rounded instead", rounding, "180", "0",
         [](PassRules& r) { r.freeEntered = true; }, true, "9.9|3.798|23.24|0|-|20|36.94"},
        {"free goods carry VAT", rounding, "180", "0",
         [](PassRules& r) {
             r.freeEntered = true;
             r.vatForFree = true;
         },
         true, "9.9|3.798|23.24|1.2|-|20|38.138"},
        {"free goods' VAT only on a free quantity above 0", rounding, "180", "0",
         [](PassRules& r) { r.freeEntered = r.vatForFree = r.freeVatNeedsFreeQuantity = true; }, true,
         "9.9|3.798|23.24|0|-|20|36.94"},
        {"... and with one", rounding, "180", "2",
         [](PassRules& r) { r.freeEntered = r.vatForFree = r.freeVatNeedsFreeQuantity = true; }, true,
         "9.9|3.798|23.24|1.2|-|20|38.138"},
        {"discount after tax on the value plus the taxes before it",
         {{Kind::Tax1, m("10")}, {Kind::Discount, m("10")}, {Kind::Cess, m("1"), 0}},
         "200",
         "0",
         [](PassRules& r) { r.discountAfterTax = true; },
         true,
         "20|-|0|0|2|42|22"},
        {"a discount row is nothing while the discount comes before tax",
         {{Kind::Tax1, m("10")}, {Kind::Discount, m("10")}},
         "200",
         "0",
         none,
         true,
         "20|-|0|0|-|20|20"},
        {"a second tax row also charges its rate on the net value",
         {{Kind::Tax1, m("10")}, {Kind::Tax1, m("10")}, {Kind::Tax2, m("10")}, {Kind::Tax2, m("10")}},
         "100",
         "0",
         none,
         true,
         "10|13.2|0|0|-|20|65.2"},
        {"cess on tax 1 (basis 1)",
         {{Kind::Tax1, m("10")}, {Kind::Cess, m("2"), 1}},
         "100",
         "0",
         none,
         true,
         "10|-|0|0|0.2|20|10.2"},
        {"cess of no basis: none, and no cess told",
         {{Kind::Tax1, m("10")}, {Kind::Cess, m("2"), -1}},
         "100",
         "0",
         none,
         true,
         "10|-|0|0|-|20|10"},
        {"cess on the VAT while the line has a VAT",
         {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 4}},
         "100",
         "0",
         none,
         false,
         "-|-|0|1.2|0|20|1.2"},
        {"cess on the VAT while the line has any tax",
         {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 4}},
         "100",
         "0",
         [](PassRules& r) { r.cessOnVat = PassRules::CessOnVat::WhileTaxCharged; },
         false,
         "-|-|0|1.2|0.12|20|1.32"},
        {"abatement and surcharge change nothing",
         {{Kind::Tax1, m("10")}, {Kind::Abatement, m("30")}, {Kind::Surcharge, m("7")}},
         "100",
         "0",
         none,
         true,
         "10|-|0|0|-|20|10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassRules rules;
        c.rules(rules);
        PassLine line;
        line.net = m(c.net);
        line.discount = m("20");
        line.freeQuantity = q(c.free);
        line.vat = [&](Money rate, Money base, Money) {
            return c.vatOfBatch ? vatOfValue(rate, base) : Money();
        };
        line.freeVat = [](Money rate) { return rate / 10; };
        const Pass p = runPass(c.rows, line, rules);
        EXPECT_EQ(QStringList({shown(p.tax[0]), shown(p.tax[1]), p.vat.toString(), p.freeVat.toString(),
                               shown(p.cess), p.discount.toString(), p.total.toString()})
                      .join('|'),
                  QString::fromLatin1(c.expected));
    }
}

// A line taxed by its own percentages: on its value, or with the VAT on the
// MRP of all its units (the older forms' VAT-on-MRP mode).
TEST(LineTaxesTest, LineTaxedByItsOwnPercentages) {
    const struct {
        const char* what;
        VatMode mode;
        bool taxApplicable;
        int decimals;
        const char *qty, *free, *rate, *mrp, *discPct, *discAmt, *tax, *ast, *vat;
        const char* expected; // discount|tax|AST|VAT|amount
        MrpDiscount mrpDiscount = MrpDiscount::WorkedExact;
    } cases[] = {
        {"on the value", VatMode::OnValue, true, 2, "10", "2", "5", "8", "10", "0", "4", "10", "12.5",
         "5|1.8|0.18|5.8725|52.8525"},
        {"on the MRP, free units taxed, not charged", VatMode::OnMrp, true, 2, "10", "2", "5", "8", "10", "0",
         "4", "10", "5", "6.72|2.4|0.24|4.8|50.72"},
        {"on the MRP, no discount percentage: a typed amount is not taken off", VatMode::OnMrp, true, 2, "10",
         "2", "5", "8", "0", "3", "0", "0", "5", "0|0|0|4.8|54.8"},
        {"on the value, no discount percentage: the discount cell stands", VatMode::OnValue, true, 2, "10",
         "0", "5", "8", "0", "3", "0", "0", "10", "3|0|0|4.7|51.7"},
        {"taxes not applicable", VatMode::OnMrp, false, 2, "10", "2", "5", "8", "10", "0", "4", "10", "5",
         "6|0|0|0|44"},
        {"a percentage discount at the company's decimals", VatMode::OnValue, true, 2, "3", "0", "3.33", "0",
         "7", "0", "0", "0", "0", "0.7|0|0|0|9.29"},
        {"... at three", VatMode::OnValue, true, 3, "3", "0", "3.33", "0", "7", "0", "0", "0", "0",
         "0.699|0|0|0|9.291"},
        // The older return's rule: the discount as its cell shows it.
        {"on the MRP as shown: a typed amount is taken off", VatMode::OnMrp, true, 2, "10", "2", "5", "8", "0",
         "3", "4", "10", "5", "3|2.4|0.24|4.8|54.44", MrpDiscount::AsShown},
        {"... a typed amount at the company's decimals", VatMode::OnMrp, true, 2, "10", "0", "5", "8", "0",
         "3.456", "0", "0", "0", "3.46|0|0|0|46.54", MrpDiscount::AsShown},
        {"... a percentage's discount at the company's decimals (1.176 exact)", VatMode::OnMrp, true, 2, "7",
         "0", "5", "8", "3", "0", "4", "10", "5", "1.18|1.4|0.14|2.8|38.16", MrpDiscount::AsShown},
        {"... exact by the older invoice's rule", VatMode::OnMrp, true, 2, "7", "0", "5", "8", "3", "0", "4",
         "10", "5", "1.176|1.4|0.14|2.8|38.164"},
        {"... taxes not applicable", VatMode::OnMrp, false, 2, "10", "2", "5", "8", "0", "3", "4", "10", "5",
         "3|0|0|0|47", MrpDiscount::AsShown},
        {"on the value the rule changes nothing", VatMode::OnValue, true, 2, "10", "0", "5", "8", "0", "3", "0",
         "0", "10", "3|0|0|4.7|51.7", MrpDiscount::AsShown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PercentLine l{q(c.qty),     q(c.free), m(c.rate), m(c.mrp), m(c.discPct),
                      m(c.discAmt), m(c.tax),  m(c.ast),  m(c.vat)};
        const PercentTaxes t = percentLineTaxes(l, c.mode, c.taxApplicable, c.decimals, c.mrpDiscount);
        EXPECT_EQ(QStringList({t.discount.toString(), t.tax.toString(), t.ast.toString(), t.vat.toString(),
                               t.amount.toString()})
                      .join('|'),
                  QString::fromLatin1(c.expected));
    }
}
