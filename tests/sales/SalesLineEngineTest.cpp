#include "sales/SalesLineEngine.h"

#include <gtest/gtest.h>

#include <functional>

using LineTaxes::Kind;
using LineTaxes::SlabRow;

namespace {

Money m(const char* t) {
    return Money::fromText(QString::fromLatin1(t));
}

// Every tax of the company charged, the discount taken before tax.
SalesLineRules charging(SalesLineRules r) {
    r.taxOn[0] = r.taxOn[1] = r.taxOn[2] = true;
    r.vatOn = r.discountTax = true;
    r.decimals = 2;
    return r;
}

struct Priced {
    SalesLineEntry line;
    SalesLineFacts facts;
    SalesLineRules rules;
};

} // namespace

// A non-medicine line of 4 at 50 with 5 typed off, a 10 % discount slab, tax 1
// at 5 % and VAT at 12 % (the free quantity's VAT 0.50), under each variant the
// windows' presets name.
TEST(SalesLineEngineTest, NonMedicineLineByTheWindowsRules) {
    struct Case {
        const char* what;
        std::function<void(Priced&)> set;
        const char* expected; // gross|net|discount|tax total
    };
    const QList<SlabRow> noDiscountSlab = {{Kind::Tax1, m("5")}, {Kind::Vat, m("12")}};
    const std::vector<Case> cases = {
        {"sales window: slab discount before tax", [](Priced&) {}, "200|180|20|32.18"},
        {"no discount slab: the discount typed", [&](Priced& p) { p.facts.rows = noDiscountSlab; },
         "200|195|5|34.82"},
        {"point of sale: no discount slab, none typed",
         [&](Priced& p) {
             p.rules = charging(SalesLineRules::pointOfSale());
             p.facts.rows = noDiscountSlab;
         },
         "200|200|0|35.7"},
        {"counter bill: the discount slab whatever its dates",
         [&](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.facts.rows = noDiscountSlab;
             p.facts.discountSlabAnyDate = m("10");
         },
         "200|180|20|32.18"},
        {"counter bill: a single-unit line's gross to two decimals",
         [&](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.facts.rows = {};
             p.line.quantity = Quantity(3);
             p.line.rate = m("3.333");
             p.line.singleUnit = true;
         },
         "10|5|5|0"},
        {"counter bill: a pack line of a batch not on file is worth nothing",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.facts.discountSlabAnyDate = m("10");
             p.facts.batchFound = false;
         },
         "0|0|0|0.5"},
        {"discount after tax needs the Discount tax",
         [](Priced& p) {
             p.rules.discountAfterTax = true;
             p.rules.discountTax = false;
         },
         "200|200|0|35.7"},
        {"counter bill: the discount after tax with the setting alone",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.rules.discountAfterTax = true;
             p.rules.discountTax = false;
             p.facts.discountSlabAnyDate = m("10");
         },
         "200|200|23.57|35.7"},
        {"counter bill: VAT on the basis price of a product that names a basis",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.facts.discountSlabAnyDate = m("10");
             p.facts.vatBasisNamed = true;
         },
         "200|180|20|33.5"},
        {"counter bill: VAT on the taxed value of a product without one",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.facts.discountSlabAnyDate = m("10");
         },
         "200|180|20|32.18"},
        {"delivery note: no taxes, rate x quantity",
         [](Priced& p) {
             p.rules = SalesLineRules::deliveryNote();
             p.line.quantity = Quantity::fromText(QStringLiteral("2.5"));
             p.line.rate = m("10");
         },
         "25|25|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Priced p{{}, {}, charging(SalesLineRules::salesWindow())};
        p.line.quantity = Quantity(4);
        p.line.rate = m("50");
        p.line.typedDiscount = m("5");
        p.facts.rows = {{Kind::Tax1, m("5")}, {Kind::Vat, m("12")}, {Kind::Discount, m("10")}};
        p.facts.batchFound = true;
        p.facts.basisPrice = m("55");
        p.facts.freeVat = [](Money) { return m("0.5"); };
        c.set(p);
        const SalesLinePrice out = SalesLineEngine::nonMedicine(p.line, p.facts, p.rules);
        EXPECT_EQ(QStringList({out.gross.toString(), out.net.toString(), out.discount.toString(),
                               out.taxTotal.toString()})
                      .join('|'),
                  QString::fromLatin1(c.expected));
    }
}

// A medicine of 10 and 2 free at 90 (the batch's rate 95), MRP 112, VAT 12 %
// inside it with a cess of 10 % on it, and a 10 % discount slab, under each
// variant the windows' presets name.
TEST(SalesLineEngineTest, MedicineLineByTheWindowsRules) {
    struct Case {
        const char* what;
        std::function<void(Priced&)> set;
        const char* expected; // VAT|cess|taxed rate|rate|gross|discount
    };
    const std::vector<Case> cases = {
        {"sales window: the discount on the taxed rate", [](Priced&) {}, "120|12|108.2|90|900|108.2"},
        {"VAT for free: the free units taxed", [](Priced& p) { p.rules.vatForFree = true; },
         "144|14.4|108.2|90|900|108.2"},
        {"point of sale: the discount on the value plus the tax",
         [](Priced& p) { p.rules = charging(SalesLineRules::pointOfSale()); }, "120|12|108.2|90|900|103.2"},
        {"counter bill: a changed rate stays, the free units charged nothing",
         [](Priced& p) { p.rules = charging(SalesLineRules::counterBill()); }, "120|12|108.2|90|900|90"},
        {"counter bill, VAT for free: the free units charged their VAT and cess alone",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.rules.vatForFree = true;
         },
         "144|14.4|108.2|90|926.4|90"},
        {"counter bill: the batch's rate takes the VAT and cess on",
         [](Priced& p) {
             p.rules = charging(SalesLineRules::counterBill());
             p.line.rate = m("95");
         },
         "120|12|108.2|108.2|1082|108.2"},
        {"discount after tax: none", [](Priced& p) { p.rules.discountAfterTax = true; },
         "120|12|108.2|90|900|0"},
        {"no discount slab: the discount typed",
         [](Priced& p) {
             p.facts.rows = {{Kind::Vat, m("12")}, {Kind::Cess, m("10"), 4}};
         },
         "120|12|108.2|90|900|5"},
        {"VAT not charged: the taxed rate is the batch's", [](Priced& p) { p.rules.vatOn = false; },
         "0|0|95|90|900|95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Priced p{{}, {}, charging(SalesLineRules::salesWindow())};
        p.line.quantity = Quantity(10);
        p.line.free = Quantity(2);
        p.line.rate = m("90");
        p.line.typedDiscount = m("5");
        p.line.mrp = m("112");
        p.line.batchRate = m("95");
        p.facts.rows = {{Kind::Vat, m("12")}, {Kind::Discount, m("10")}, {Kind::Cess, m("10"), 4}};
        c.set(p);
        const SalesLinePrice out = SalesLineEngine::medicine(p.line, p.facts, p.rules);
        EXPECT_EQ(
            QStringList({out.mrpTaxes.vat.toString(), out.mrpTaxes.cess.toString(), out.taxedRate.toString(),
                         out.rate.toString(), out.gross.toString(), out.discount.toString()})
                .join('|'),
            QString::fromLatin1(c.expected));
        EXPECT_EQ(out.taxTotal, out.mrpTaxes.vat + out.mrpTaxes.cess);
        EXPECT_EQ(out.net, out.gross - out.discount);
    }
}
