#include "CounterSalesFixture.h"

#include "sales/CounterSalesPricing.h"

namespace {

QString figures(const CounterSalesLine& l) {
    return QStringList{l.amount.toString(2), l.tax1Amt.toString(2), l.tax2Amt.toString(2), l.vatAmt.toString(2),
                       l.discAmt.toString(2), l.cessAmt.toString(2)}
        .join(QLatin1Char('|'));
}

}  // namespace

// Worked lines: amount|tax 1|tax 2|VAT|discount|cess.
class CounterSalesPricingTest : public CounterSalesDbTest {
protected:
    void SetUp() override {
        CounterSalesDbTest::SetUp();
        // The soap also carries VAT at 4 % on its sales rate; V1 is valued for VAT on its MRP of 50 per pack of 10.
        conn().execute(QStringLiteral("UPDATE ProductSlab SET vat = 904 WHERE pcode = 'N1'"));
        conn().execute(QStringLiteral("INSERT INTO SlabDet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                      "(904, 1, '2026-01-01', '2026-12-31', 4), (905, 1, '2026-01-01', '2026-12-31', 10), "
                                      "(906, 1, '2020-01-01', '2020-01-31', 5)"));
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock, Category) VALUES "
                                      "('V1', 'Tonic', 'G1', 0, 1)"));
        conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                      "Stock) VALUES ('V1', 'T1', '2028-01-31', 40, 50, 45, 10, 0), "
                                      "('M1', 'A3', '2028-01-31', 9, 10, 8, 3, 0)"));
        conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, vat, VatOn) VALUES ('V1', 0, 904, 0)"));
    }
};

TEST_F(CounterSalesPricingTest, NonMedicineLinesFromTheirDatedSlabs) {
    struct Case {
        const char* what;
        const char* slabUpdate;  // applied to N1's sales-side slab row
        const char* disc;
        bool discAfter;
        bool vatEnabled;
        QDate date;
        const char* expected;
    } cases[] = {
        {"taxes compound, VAT on the sales rate", "", "0", false, true, kDay, "120.12|10.00|5.50|4.62|0.00|0.00"},
        {"cess on the VAT", "Cess = 905, CessOn = 4", "0", false, true, kDay, "120.58|10.00|5.50|4.62|0.00|0.46"},
        {"typed discount before the taxes", "", "7.5", false, true, kDay, "111.11|9.25|5.09|4.27|7.50|0.00"},
        {"discount slab, whatever its dates, before tax", "discount = 906", "7.5", false, true, kDay,
         "114.12|9.50|5.23|4.39|5.00|0.00"},
        {"discount slab after tax: shown, not taken off", "discount = 905", "0", true, true, kDay,
         "120.12|10.00|5.50|4.62|12.01|0.00"},
        {"VAT disabled", "", "0", false, false, kDay, "115.50|10.00|5.50|0.00|0.00|0.00"},
        {"periods ended the day before", "", "0", false, true, QDate(2027, 1, 1), "100.00|0.00|0.00|0.00|0.00|0.00"},
        {"a period ending on the bill date applies", "", "0", false, true, QDate(2026, 12, 31),
         "120.12|10.00|5.50|4.62|0.00|0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("UPDATE ProductSlab SET discount = -1, Cess = NULL, CessOn = NULL WHERE pcode = 'N1'"));
        if (*c.slabUpdate)
            conn().execute(QStringLiteral("UPDATE ProductSlab SET %1 WHERE pcode = 'N1'").arg(QLatin1String(c.slabUpdate)));
        CounterPricingSettings s;
        s.vatTaxEnabled = c.vatEnabled;
        s.discAfter = c.discAfter;
        CounterSalesPricing pricing(conn(), s, c.date);
        CounterSalesLine l = line("N1", "S1", "Pack", "1", "2", "0", "50", "0");
        l.category = 1;
        l.disc = Money::fromText(QString::fromLatin1(c.disc));
        pricing.price(l);
        EXPECT_EQ(figures(l), QString::fromLatin1(c.expected));
    }
}

// A medicine's VAT is the VAT inside its MRP, loaded onto the batch's sales rate
// once; a rate already changed, and a line without a rate, stay as they are.
TEST_F(CounterSalesPricingTest, MedicineLinesCarryTheVatInsideTheMrp) {
    CounterPricingSettings s;
    s.vatTaxEnabled = true;
    CounterSalesPricing pricing(conn(), s, kDay);
    CounterSalesLine l = line("M1", "A1", "10's", "10", "2", "1", "90", "0");
    pricing.price(l);
    EXPECT_EQ(l.rate.toString(2), QStringLiteral("102.00"));
    EXPECT_EQ(figures(l), QStringLiteral("306.00|0.00|0.00|36.00|0.00|0.00"));
    pricing.price(l);
    EXPECT_EQ(l.rate.toString(2), QStringLiteral("102.00")) << "priced again, the rate is not loaded twice";
    EXPECT_EQ(figures(l), QStringLiteral("306.00|0.00|0.00|36.00|0.00|0.00"));

    CounterSalesLine none = line("M1", "A1", "10's", "10", "2", "1", "0", "7");
    pricing.price(none);
    EXPECT_EQ(figures(none), QStringLiteral("7.00|0.00|0.00|0.00|0.00|0.00"));

    CounterSalesLine single = line("M1", "A3", "Single", "1", "1", "0", "1", "0");
    pricing.sbSetLineMrp(single);
    EXPECT_EQ(single.mrp.toString(2), QStringLiteral("3.33"));
}

// The VAT of sold and free quantities on the product's VAT basis rate.
TEST_F(CounterSalesPricingTest, VatOnTheBasisRate) {
    struct Case {
        const char* what;
        const char* qty;
        const char* free;
        int unitFactor;
        bool discAfter;
        const char* sold;
        const char* freeVat;
    } cases[] = {
        {"3 loose units, discount before tax", "3", "2", 1, false, "0.56", "0.40"},
        {"discount after tax", "3", "2", 1, true, "0.60", "0.40"},
        {"3 packs", "3", "2", 10, false, "5.96", "0.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        s.discAfter = c.discAfter;
        CounterSalesPricing pricing(conn(), s, kDay);
        CounterSalesLine l = line("V1", "T1", "Pack", "10", c.qty, c.free, "40", "0");
        EXPECT_EQ(pricing.GiveBasisVat(l, Money(4), Money(1), c.unitFactor).toString(2), QString::fromLatin1(c.sold));
        EXPECT_EQ(pricing.GiveFreeVat(l, Money(4)).toString(2), QString::fromLatin1(c.freeVat));
    }
    conn().execute(QStringLiteral("UPDATE ProductBatch SET MRP = 0 WHERE pcode = 'V1'"));
    CounterSalesPricing pricing(conn(), CounterPricingSettings{}, kDay);
    EXPECT_TRUE(pricing.GiveBasisVat(line("V1", "T1", "Pack", "10", "3", "0", "40", "0"), Money(4), Money(1), 1).isZero());
    EXPECT_TRUE(pricing.GiveBasisVat(line("V1", "XX", "Pack", "10", "3", "0", "40", "0"), Money(4), Money(1), 1).isZero());
}
