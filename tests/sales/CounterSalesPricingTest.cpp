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
// The free unit is charged nothing: only its VAT, while VAT is charged on free goods.
TEST_F(CounterSalesPricingTest, MedicineLinesCarryTheVatInsideTheMrp) {
    for (const bool vatForFree : {false, true}) {
        SCOPED_TRACE(vatForFree ? "VAT for free" : "no VAT for free");
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        s.salesFree = true;
        s.vatForFree = vatForFree;
        CounterSalesPricing pricing(conn(), s, kDay);
        // 2 packs at 102 (90 + the 12.00 of VAT inside the MRP of 112) and 1 free.
        const QString expected = vatForFree ? QStringLiteral("216.00|0.00|0.00|36.00|0.00|0.00")
                                            : QStringLiteral("204.00|0.00|0.00|24.00|0.00|0.00");
        CounterSalesLine l = line("M1", "A1", "10's", "10", "2", "1", "90", "0");
        pricing.price(l);
        EXPECT_EQ(l.rate.toString(2), QStringLiteral("102.00"));
        EXPECT_EQ(figures(l), expected);
        EXPECT_EQ(l.freeVatAmt.toString(2), vatForFree ? QStringLiteral("12.00") : QStringLiteral("0.00"))
            << "the free pack's part of the VAT";
        pricing.price(l);
        EXPECT_EQ(l.rate.toString(2), QStringLiteral("102.00")) << "priced again, the rate is not loaded twice";
        EXPECT_EQ(figures(l), expected);
    }
    CounterPricingSettings s;
    s.vatTaxEnabled = true;
    CounterSalesPricing pricing(conn(), s, kDay);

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
        const char* packing;
        const char* qty;
        const char* free;
        int unitFactor;
        bool discAfter;
        const char* sold;
        const char* freeVat;  // the free quantity is in the line's unit: 2 units of 5.00, or 2 packs of 50.00
    } cases[] = {
        {"3 loose units, discount before tax", "Single", "3", "2", 1, false, "0.56", "0.40"},
        {"discount after tax", "Single", "3", "2", 1, true, "0.60", "0.40"},
        {"3 packs", "Pack", "3", "2", 10, false, "5.96", "4.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        s.discAfter = c.discAfter;
        CounterSalesPricing pricing(conn(), s, kDay);
        CounterSalesLine l = line("V1", "T1", c.packing, "10", c.qty, c.free, "40", "0");
        EXPECT_EQ(pricing.GiveBasisVat(l, Money(4), Money(1), c.unitFactor).toString(2), QString::fromLatin1(c.sold));
        EXPECT_EQ(pricing.GiveFreeVat(l, Money(4)).toString(2), QString::fromLatin1(c.freeVat));
    }
    // Priced, a line tells the part of its VAT its free packs carry: 2 packs of 50.00 at 4 %.
    for (const bool vatForFree : {false, true}) {
        SCOPED_TRACE(vatForFree ? "VAT for free" : "no VAT for free");
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        s.salesFree = true;
        s.vatForFree = vatForFree;
        CounterSalesPricing pricing(conn(), s, kDay);
        CounterSalesLine l = line("V1", "T1", "Pack", "10", "3", "2", "40", "0");
        l.category = 1;
        pricing.price(l);
        EXPECT_EQ(l.vatAmt.toString(2) + QLatin1Char('|') + l.freeVatAmt.toString(2),
                  vatForFree ? QStringLiteral("10.00|4.00") : QStringLiteral("6.00|0.00"));
    }
    conn().execute(QStringLiteral("UPDATE ProductBatch SET MRP = 0 WHERE pcode = 'V1'"));
    CounterSalesPricing pricing(conn(), CounterPricingSettings{}, kDay);
    EXPECT_TRUE(pricing.GiveBasisVat(line("V1", "T1", "Pack", "10", "3", "0", "40", "0"), Money(4), Money(1), 1).isZero());
    EXPECT_TRUE(pricing.GiveBasisVat(line("V1", "XX", "Pack", "10", "3", "0", "40", "0"), Money(4), Money(1), 1).isZero());
}

// The waiting list priced from its batches and slabs read at once gives each
// line the figures that pricing it on its own gives, whatever the switches:
// both units, both categories, each VAT basis, cess, typed and slab discounts,
// free quantities, a code typed in other letters, a batch or product that is
// gone and one without slabs; over 500 products take more than one statement of
// each kind. What the batch step of a line takes (the batch's expiry, packing,
// factor and rates, the slab percentages) is the same too. The statements do
// not grow with the lines.
TEST_F(CounterSalesPricingTest, WaitingListReadAtOnceGivesEachLineItsOwnFigures) {
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock, Category) VALUES "
                                  "('W1', 'Shampoo', 'G1', 0, 1), ('X1', 'Comb', 'G1', 0, 1)"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                  "Stock) VALUES ('W1', 'W', '2028-01-31', 20, 25, 18, 5, 0), "
                                  "('X1', 'X', '2028-01-31', 10, 12, 9, 1, 0)"));
    conn().execute(QStringLiteral("INSERT INTO ProductSlab (pcode, purchase, tax1, vat, Cess, CessOn, discount, VatOn) "
                                  "VALUES ('W1', 0, 901, 905, 904, 1, 906, 1)"));
    conn().execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock, Category) "
        "SELECT CONCAT('G', seq), CONCAT('Generated ', seq), 'G1', 0, seq % 2 FROM seq_1_to_600"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, cf, Packing, Stock) "
        "SELECT CONCAT('G', seq), 'B', DATE_ADD('2028-01-31', INTERVAL seq % 24 MONTH), seq, seq + 2, seq + 5, "
        "seq + 1, 1 + seq % 3, IF(seq % 4 = 0, NULL, CONCAT(1 + seq % 3, 's')), 0 FROM seq_1_to_600"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductSlab (pcode, purchase, tax1, vat, Cess, CessOn, VatOn) "
        "SELECT CONCAT('G', seq), 0, IF(seq % 3 = 0, 901, -1), 904, IF(seq % 5 = 0, 905, NULL), seq % 5, "
        "CAST(seq % 3 AS SIGNED) - 1 FROM seq_1_to_600"));
    const auto withDisc = [](CounterSalesLine l, const char* disc) {
        l.disc = Money::fromText(QString::fromLatin1(disc));
        return l;
    };
    const QList<CounterSalesLine> few = {
        line("N1", "S1", "Pack", "1", "2", "1", "50", "0"),
        withDisc(line("n1", "s1", "Pack", "1", "2", "0", "50", "0"), "1.5"),
        line("V1", "T1", "Pack", "10", "3", "2", "40", "0"),
        line("V1", "T1", "Single", "1", "7", "0", "4", "0"),
        withDisc(line("W1", "W", "Pack", "5", "4", "1", "20", "0"), "2"),
        line("X1", "X", "Pack", "1", "1", "0", "10", "0"),
        line("N1", "ZZ", "Pack", "1", "1", "0", "50", "0"),
        line("M1", "A1", "10's", "10", "2", "1", "90", "0"),
        line("M1", "A3", "Single", "1", "2", "0", "3", "0"),
        line("Q9", "Q1", "Pack", "1", "1", "0", "5", "0"),
    };
    QList<CounterSalesLine> moreLines = few;
    for (int i = 1; i <= 600; ++i)
        moreLines << line(QStringLiteral("G%1").arg(i).toLatin1().constData(), "B", i % 2 ? "Single" : "Pack", "1", "3",
                     i % 7 == 0 ? "1" : "0", QString::number(i).toLatin1().constData(), "0");
    const QList<CounterSalesLine> many = moreLines;
    const auto statements = [this] {
        return conn().scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                            "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toInt();
    };
    const auto show = [](const CounterSalesLine& l) {
        return QStringLiteral("%1 %2|%3|rate %4|mrp %5")
            .arg(l.productCode, QString::number(l.category), figures(l), l.rate.toString(), l.mrp.toString());
    };
    // What the batch step of a line takes: the batch and the slab percentages.
    const auto taken = [](CounterSalesPricing& pricing, CounterSalesLine l) {
        const CounterSalesPricing::Batch b = pricing.batch(l.productCode, l.batchCode);
        QStringList rates;
        for (int type = 0; type < 4; ++type) rates << b.rateOfType(type).toString();
        const Money discount = pricing.fillSlabPercents(l);
        return QStringLiteral("|batch %1 %2 '%3' cf %4 rates %5|slabs %6")
            .arg(b.found)
            .arg(b.expiry.toString(Qt::ISODate), b.packing)
            .arg(b.cf)
            .arg(rates.join(QLatin1Char('/')),
                 QStringList{l.tax1Per.toString(), l.tax2Per.toString(), l.tax3Per.toString(), l.vatPer.toString(),
                             l.cessPer.toString(), discount.toString()}
                     .join(QLatin1Char('/')));
    };
    const struct {
        bool discAfter, salesFree, vatForFree;
    } switches[] = {{false, false, false}, {true, true, false}, {false, true, true}};
    for (const auto& sw : switches) {
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        s.discAfter = sw.discAfter;
        s.salesFree = sw.salesFree;
        s.vatForFree = sw.vatForFree;
        for (const QList<CounterSalesLine>* lines : {&few, &many}) {
            if (lines == &many && &sw != &switches[0]) continue;  // the long list once
            SCOPED_TRACE(QStringLiteral("after %1 free %2 free VAT %3, %4 lines")
                             .arg(sw.discAfter)
                             .arg(sw.salesFree)
                             .arg(sw.vatForFree)
                             .arg(lines->size())
                             .toStdString());
            QStringList onTheirOwn, readAtOnce;
            for (CounterSalesLine l : *lines) {
                CounterSalesPricing alone(conn(), s, kDay);
                const QString batchStep = taken(alone, l);
                l.category = alone.category(l.productCode, l.batchCode);
                alone.price(l);
                onTheirOwn << show(l) + batchStep;
            }
            const int before = statements();
            CounterSalesPricing all(conn(), s, kDay);
            all.preload(*lines);
            for (CounterSalesLine l : *lines) {
                const QString batchStep = taken(all, l);
                l.category = all.category(l.productCode, l.batchCode);
                all.price(l);
                readAtOnce << show(l) + batchStep;
            }
            const int used = statements() - before - 1;
            EXPECT_EQ(readAtOnce, onTheirOwn);
            EXPECT_LE(used, lines == &few ? 3 : 5) << "batches and slab rows per 500 products, and the slab periods";
        }
    }
}

// One unit of a pack of 240 at 29.99 is 0.12, its MRP and its sales rate alike
// (taken to four decimals first it would be 0.13).
TEST_F(CounterSalesPricingTest, ASingleUnitsFiguresRoundedOnce) {
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                  "Stock) VALUES ('M1', 'A4', '2028-01-31', 29.99, 29.99, 25, 240, 0)"));
    CounterSalesPricing pricing(conn(), CounterPricingSettings{}, kDay);
    CounterSalesLine l = line("M1", "A4", "Single", "1", "1", "0", "1", "0");
    pricing.sbSetLineMrp(l);
    EXPECT_EQ(l.mrp, Money::fromText(QStringLiteral("0.12")));
    EXPECT_EQ(pricing.GiveUnitSalesRate(QStringLiteral("M1"), QStringLiteral("A4"), QStringLiteral("single")),
              Money::fromText(QStringLiteral("0.12")));
}

// The VAT inside a medicine's MRP is worked once for the line, and once for
// its free units, never a unit's VAT (to the fourth decimal) times the units:
// MRP 10.37 a pack of 3, 3.46 a unit, 12 % inside it (0.370714 a unit); 7
// loose units at 3.61 (3.24 + the VAT loaded on) hold 12 x 24.22 / 112 = 2.595
// of VAT, shown 2.60 (7 x 0.3707 would be 2.59), and 7 free units as much.
TEST_F(CounterSalesPricingTest, TheVatInsideTheMrpWorkedOnceForTheUnits) {
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, "
                                  "Stock) VALUES ('M1', 'A5', '2028-01-31', 9.71, 10.37, 8.8, 3, 0)"));
    const struct {
        const char* free;
        const char* expected;  // rate|amount|VAT|the free units' VAT
    } cases[] = {{"0", "3.61|25.27|2.60|0.00"}, {"7", "3.61|27.87|5.19|2.60"}};
    CounterPricingSettings s;
    s.vatTaxEnabled = true;
    s.salesFree = true;
    s.vatForFree = true;
    CounterSalesPricing pricing(conn(), s, kDay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        CounterSalesLine l = line("M1", "A5", "Single", "1", "7", c.free, "3.24", "0");
        pricing.price(l);
        EXPECT_EQ(QStringList({l.rate.toString(2), l.amount.toString(2), l.vatAmt.toString(2), l.freeVatAmt.toString(2)})
                      .join(QLatin1Char('|')),
                  QString::fromLatin1(c.expected));
    }
}
