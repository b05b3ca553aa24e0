#include "PurchaseFixture.h"

#include "purchase/PurchaseRowProcedures.h"

#include <gtest/gtest.h>

namespace {

PurchaseLine plain(const char* qty, const char* rate, const char* discount = "0", const char* pct = "0") {
    PurchaseLine l;
    l.productCode = "P";
    l.batchCode = "B1";
    l.packing = "Single";
    l.quantity = q(qty);
    l.purRate = m(rate);
    l.hasPurRate = true;
    l.salesRate = m(rate);
    l.mrp = m(rate);
    l.cf = q("1");
    l.discount = m(discount);
    l.discountPercent = m(pct);
    return l;
}

PurchaseRowFigures row(PurchaseLine l, const char* t1 = "0", const char* t2 = "0", const char* vat = "0",
                       int vatOn = 0) {
    PurchaseRowFigures f;
    f.line = std::move(l);
    f.discountAmount = f.line.discount;
    f.tax1Pct = m(t1);
    f.tax2Pct = m(t2);
    f.vatPct = m(vat);
    f.vatOn = vatOn;
    return f;
}

PurchaseRecalcSwitches allOn() {
    PurchaseRecalcSwitches sw;
    sw.vatEnabled = sw.vatForFree = sw.cess = true;
    sw.tax1Named = sw.tax2Named = sw.tax3Named = true;
    return sw;
}

} // namespace

TEST(PurchaseSingleRate, DividesTheLinesRatesByTheFactorGiven) {
    PurchaseLine l = plain("1", "120");
    l.salesRate = m("150");
    l.mrp = m("200");
    const SingleUnitRates r = CSingleRate(l, q("10"));
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.purRate->toString(2), "12.00");
    EXPECT_EQ(r.salesRate->toString(2), "15.00");
    EXPECT_EQ(r.mrp->toString(2), "20.00");
    EXPECT_EQ(CSingleRate(l, q("1")).purRate->toString(2), "120.00");
    const SingleUnitRates none = CSingleRate(l, q("0"));
    EXPECT_FALSE(none.found);
    EXPECT_FALSE(none.purRate.has_value()) << "a factor of 0 hands nothing back";
}

// The whole-document recalculation, line by line.
TEST(PurchaseRecalculation, WorksOutEachLineFromItsCells) {
    struct Case {
        const char* what;
        PurchaseRowFigures figures;
        PurchaseRecalcSwitches sw;
        const char *discount, *tax, *amount, *freeVat;
    };
    PurchaseRecalcSwitches discAfter = allOn();
    discAfter.discountAfterTax = true;
    PurchaseRecalcSwitches noNames = allOn();
    noNames.tax1Named = noNames.tax2Named = false;
    PurchaseRowFigures freeGoods = row(plain("10", "10"), "0", "0", "10", 0);
    freeGoods.line.freeQuantity = q("5");
    freeGoods.line.cf = q("10");
    PurchaseRowFigures cessOnAmount = row(plain("10", "10"));
    cessOnAmount.cessRate = m("1");
    cessOnAmount.cessOn = 0;
    PurchaseRowFigures cessOnVat = cessOnAmount;
    cessOnVat.cessOn = 4;
    const Case cases[] = {
        {"tax on tax", row(plain("10", "10"), "2", "2"), allOn(), "0.00", "4.04", "104.04", "0.00"},
        {"unnamed taxes are not charged", row(plain("10", "10"), "2", "2"), noNames, "0.00", "0.00", "100.00",
         "0.00"},
        {"a percentage beats the typed amount", row(plain("10", "20", "3", "5")), allOn(), "10.00", "0.00",
         "190.00", "0.00"},
        {"a typed amount", row(plain("10", "20", "3")), allOn(), "3.00", "0.00", "197.00", "0.00"},
        {"discount after tax: none here", row(plain("10", "20", "3")), discAfter, "0.00", "0.00", "200.00",
         "0.00"},
        {"VatOn 2: no VAT", row(plain("10", "10"), "0", "0", "5", 2), allOn(), "0.00", "0.00", "100.00", "0.00"},
        {"VAT on free goods in the line's unit", freeGoods, allOn(), "0.00", "10.50", "110.50", "0.50"},
        {"cess on the amount", cessOnAmount, allOn(), "0.00", "1.00", "101.00", "0.00"},
        {"cess on a VAT of 0: none", cessOnVat, allOn(), "0.00", "0.00", "100.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecalculatedDocument d = ProdShowCross({c.figures}, c.sw, Money(), Money());
        ASSERT_EQ(d.lines.size(), 1);
        EXPECT_EQ(d.lines[0].discount.toString(2), c.discount);
        EXPECT_EQ(d.lines[0].tax.toString(2), c.tax);
        EXPECT_EQ(d.lines[0].amount.toString(2), c.amount);
        EXPECT_EQ(d.lines[0].freeVat.toString(2), c.freeVat);
    }
}

TEST(PurchaseRecalculation, SumsTheDocumentAndRoundsIt) {
    PurchaseRowFigures packLine = row(plain("2", "30", "5"));
    packLine.line.packing = "Pack";
    packLine.packFactor = q("10");
    PurchaseRowFigures empty;
    PurchaseRecalcSwitches sw = allOn();
    sw.roundOff = true;
    const RecalculatedDocument d =
        ProdShowCross({row(plain("10", "10"), "2"), packLine, empty}, sw, m("0.4"), Money());
    EXPECT_EQ(d.gross.toString(2), "160.00");
    EXPECT_EQ(d.net.toString(2), "157.00");
    EXPECT_EQ(d.discount.toString(2), "5.00");
    EXPECT_EQ(d.tax.toString(2), "2.00");
    EXPECT_EQ(d.nonTaxable.toString(2), "595.00") << "pack factor x quantity x rate less the discount";
    EXPECT_EQ(d.rounded.grand.toString(2), "157.00");
    EXPECT_EQ(d.rounded.roundOff.toString(2), "0.40");
    EXPECT_EQ(d.rounded.direction, "-");
    EXPECT_EQ(d.lines[2].amount.toString(2), "0.00");
    EXPECT_EQ(d.lines[2].tax.toString(2), "0.00");
    EXPECT_FALSE(d.lines[2].complete);
}

TEST(PurchasePostingCheck, SumsLineDiscountsAndTaxes) {
    PurchaseRowFigures first = row(plain("10", "10", "5"), "2", "0", "5", 0);
    first.line.mrp = m("12");
    PurchaseRowFigures second = row(plain("4", "25", "0", "10"), "0", "0", "10", 1);
    second.line.freeQuantity = q("2");
    PurchaseRecalcSwitches sw = allOn();
    const TaxDiscSums s = ComputeTaxDisc({first, second}, sw);
    EXPECT_EQ(s.discount.toString(2), "15.00");
    EXPECT_EQ(s.tax1.toString(2), "1.90");
    EXPECT_EQ(s.vat.toString(2), "19.75") << "5.75 on MRP less discount; 9 + 5 on free goods on the rate";
    EXPECT_EQ(s.lastFreeVat.toString(2), "5.00");
    ASSERT_EQ(s.lineDiscounts.size(), 2);
    EXPECT_EQ(s.lineDiscounts[1].toString(2), "10.00");
    sw.vatEnabled = false;
    EXPECT_EQ(ComputeTaxDisc({first, second}, sw).vat.toString(2), "0.00");
}

TEST(PurchasePostingCheck, TellsWhetherTheSidesDiffer) {
    PurchaseRecalcSwitches sw;
    const QList<PurchaseRowFigures> rows = {row(plain("10", "10"))};
    const QList<AdjustmentLine> add = {{"Add", "Freight", m("20")}};
    const QList<AdjustmentLine> incomplete = {{"Add", "", m("20")}};
    struct Case {
        const char* what;
        const char* type;
        QList<AdjustmentLine> adjustments;
        const char* grand;
        const char *debit, *credit;
        bool differs;
    };
    const Case cases[] = {
        {"invoice in balance", "PI", add, "120", "120.00", "120.00", false},
        {"return: the sides swapped", "PR", add, "120", "120.00", "120.00", false},
        {"a wrong grand total", "PI", add, "121", "120.00", "121.00", true},
        {"an incomplete adjustment is not posted", "PI", incomplete, "120", "100.00", "120.00", true},
        {"other documents add nothing", "SI", add, "120", "0.00", "0.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PostingBalance b =
            AccDifference(rows, c.adjustments, sw, m("100"), m("20"), Money(), Money(), m("100"), m(c.grand), c.type);
        EXPECT_EQ(b.debit.toString(2), c.debit);
        EXPECT_EQ(b.credit.toString(2), c.credit);
        EXPECT_EQ(b.differs, c.differs);
    }
}

class PurchaseRowLookupTest : public PurchaseDbTest {};

// Cess and sale rates from the slabs valid on the bill date.
TEST_F(PurchaseRowLookupTest, CessAndSaleRatesFromTheDatedSlabs) {
    product("C", {{"Cess", "1.5"}});
    EXPECT_EQ(GetCessRate(conn(), "C", billDate()).toString(2), "1.50");
    EXPECT_EQ(GetCessRate(conn(), "C", QDate(2026, 4, 1)).toString(2), "0.00") << "after the period";
    EXPECT_EQ(GetCessRate(conn(), "NONE", billDate()).toString(2), "0.00");

    struct Case {
        const char* code;
        int vatOn;
        bool saleSlab, vatOn_;
        const char* expected;
    };
    const Case cases[] = {
        {"S0", 0, true, true, "105.00"},   // MRP + 5 %
        {"S1", 1, true, true, "84.00"},    // PTR + 5 %
        {"S2", 2, true, true, "99.99"},    // other basis: the MRP
        {"S3", 0, true, false, "99.99"},   // VAT off
        {"S4", 0, false, true, "99.99"},   // no sale-side slab
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        product(c.code, {});
        conn().execute("UPDATE productslab SET VatOn = ? WHERE pcode = ? AND purchase = 1", {c.vatOn, c.code});
        if (c.saleSlab) {
            conn().execute("INSERT INTO productslab (pcode, purchase, CessOn) VALUES (?, 0, 0)", {c.code});
            conn().execute("INSERT INTO slabmaster (taxcode, name) VALUES (6, ?)", {QString("V") + c.code[1]});
            const int slab = conn().lastInsertId().toInt();
            conn().execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 1, ?, ?, 5)",
                           {slab, QDate(2025, 4, 1), QDate(2026, 3, 31)});
            conn().execute("UPDATE productslab SET Vat = ? WHERE pcode = ? AND purchase = 0", {slab, c.code});
        }
        const Money mrp = m(c.code == QString("S0") || c.code == QString("S1") ? "100" : "99.994");
        EXPECT_EQ(ComputeSaleRate(conn(), m("80"), mrp, c.code, billDate(), c.vatOn_).toString(2), c.expected);
    }
}

// The batch look-ups that leave the batch alone.
TEST_F(PurchaseRowLookupTest, BatchRatesMrpAndQuantitiesAlreadyEntered) {
    batch("P", "B1", "300", 10, "Pack", "150");
    EXPECT_EQ(GiveBatchPurRate(conn(), "P", "B1", "Pack").toString(2), "300.00");
    EXPECT_EQ(GiveBatchPurRate(conn(), "P", "B1", "single").toString(2), "30.00");
    EXPECT_EQ(GiveBatchPurRate(conn(), "P", "NOPE", "Pack").toString(2), "0.00");
    EXPECT_EQ(conn().scalar("SELECT PurRate FROM productbatch WHERE pcode = 'P'").toDouble(), 300.0);

    PurchaseLine l = plain("1", "30");
    l.mrp = m("15");
    ASSERT_TRUE(FillCurrentRowMrp(conn(), l));
    EXPECT_EQ(l.mrp.toString(2), "150.00") << "the stored MRP, not divided";
    l.batchCode = "NOPE";
    l.mrp = m("15");
    EXPECT_FALSE(FillCurrentRowMrp(conn(), l));
    EXPECT_EQ(l.mrp.toString(2), "15.00");

    PurchaseLine pack = plain("2", "300");
    pack.packing = "Pack";
    pack.freeQuantity = q("1");
    PurchaseLine single = plain("5", "30");
    single.batchCode = "b1";
    PurchaseLine other = plain("7", "30");
    other.productCode = "X";
    const QList<PurchaseLine> lines = {pack, single, other, plain("100", "30")};
    EXPECT_EQ(GiveEnteredBatchQty(conn(), lines, "P", "B1", 4).toString(), "35") << "(2 + 1) x 10 + 5";
    EXPECT_EQ(GiveEnteredBatchQty(conn(), lines, "P", "B1", 1).toString(), "0");
}
