#include "SalesEngineFixture.h"

#include "sales/CounterSalesPricing.h"
#include "sales/SalesLineTaxes.h"
#include "core/books/CreditLimit.h"
#include "sales/SalesVat.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "shell/LineTaxDetails.h"

#include <functional>

namespace {

SalesLine line(const QString& code, const QString& qty, const QString& free, const QString& rate,
               const QString& discount = QStringLiteral("0"), const QString& pack = QStringLiteral("10's")) {
    SalesLine l;
    l.code = code;
    l.batch = QStringLiteral("B1");
    l.qty = qty;
    l.free = free;
    l.pack = pack;
    l.rate = rate;
    l.discount = discount;
    l.mrp = QStringLiteral("old");
    l.tax = QStringLiteral("old");
    l.amount = QStringLiteral("old");
    return l;
}

SalesTaxSettings allTaxes() {
    SalesTaxSettings s;
    s.taxLabel[0] = QStringLiteral("Excise");
    s.taxLabel[1] = QStringLiteral("Educess");
    s.taxVat = true;
    s.taxDiscount = true;
    return s;
}

SalesLineContext billContext() {
    SalesLineContext c;
    c.billDate = QDate(2026, 6, 15);
    return c;
}

// The details window's figures for the same line: its VAT cell, total-tax cell
// and total-discount cell.
struct DetailFigures {
    QString vat, totalTax, totalDiscount;
    friend bool operator==(const DetailFigures&, const DetailFigures&) = default;
};

void PrintTo(const DetailFigures& d, std::ostream* os) {
    *os << '{' << d.vat.toStdString() << " | " << d.totalTax.toStdString() << " | " << d.totalDiscount.toStdString()
        << '}';
}

DetailFigures detailsOf(Connection& conn, const SalesTaxSettings& s, const SalesLine& l, bool medicine) {
    DetailSettings d;
    for (int i = 0; i < 3; ++i) d.taxName[i] = s.taxLabel[i];
    d.taxApplicable = true;
    d.vatEnabled = s.taxVat;
    d.discountEnabled = s.taxDiscount;
    d.discountAfter = s.discAfter;
    d.vatForFree = s.vatForFree;
    d.decimals = 2;
    VoucherLine v;
    v.productCode = l.code;
    v.batchCode = l.batch;
    v.quantity = l.qty;
    v.freeQuantity = l.free;
    v.pack = l.pack;
    v.rate = l.rate;
    v.discount = l.discount;
    v.mrp = l.mrp;
    v.amount = l.amount;
    LineTaxDetails details(conn, d, QStringLiteral("SI"), QDate(2026, 6, 15));
    const bool vatSlabs = gTaxInfo.VatSlabs;
    gTaxInfo.VatSlabs = s.taxVat;  // the VAT break-up reads the company's switch
    const LineDetails out = medicine ? details.LoadDetMedicine(v) : details.LoadDet(v);
    gTaxInfo.VatSlabs = vatSlabs;
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    return {out.cells.value(DetailColumn::Vat), out.cells.value(DetailColumn::TotalTax),
            out.cells.value(DetailColumn::TotalDiscount)};
}

}  // namespace

class SalesLineTaxesTest : public SalesEngineDbTest {
protected:
    // The statements this connection has run so far (this question among them).
    int statementsRun() {
        return conn().openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1).toInt();
    }
};

// Medicine lines: VAT contained in the MRP of batch B1 (MRP 112.00), slab 12 %.
TEST_F(SalesLineTaxesTest, MedicineLinesAsTheWorkedExamples) {
    struct Case {
        const char* name;
        std::function<void(SalesEngineDbTest&, const QString&)> slabs;
        std::function<void(SalesTaxSettings&)> settings;
        SalesLine in;
        QString discount, mrp, tax, amount;
        DetailFigures details;
    };
    const auto vat12 = [](SalesEngineDbTest& t, const QString& c) { t.addValidSlab(c, "vat", "12"); };
    const auto none = [](SalesTaxSettings&) {};
    const std::vector<Case> cases = {
        {"vat 12 %: E 100, V 12 a unit", vat12, none, line("M1", "10", "0", "95"), "0.00", "112.00", "120.00",
         "1070.00", {"(12%) 120.00", "", ""}},
        {"vat on free: 12 units taxed, 10 charged", vat12, [](SalesTaxSettings& s) { s.vatForFree = true; },
         line("M2", "10", "2", "95"), "0.00", "112.00", "144.00", "1094.00", {"(12%) 144.00", "", ""}},
        {"expired vat slab: no tax, MRP not refreshed",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addSlab(c, "vat", "12", QDate(2025, 1, 1), QDate(2026, 6, 14));
         },
         none, line("M3", "10", "0", "95"), "0.00", "old", "0.00", "950.00", {"(0%) 0.00", "", ""}},
        {"discount slab, discount after tax: typed discount dropped",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "12");
             t.addValidSlab(c, "discount", "10");
         },
         [](SalesTaxSettings& s) { s.discAfter = true; }, line("M4", "10", "0", "95", "5"), "0.00", "112.00",
         "120.00", "1070.00", {"(12%) 120.00", "", ""}},
        {"discount slab before tax: on the taxed rate",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "12");
             t.addValidSlab(c, "discount", "10");
         },
         none, line("M5", "10", "0", "95", "5"), "107.00", "112.00", "120.00", "963.00", {"(12%) 120.00", "", ""}},
        {"typed discount without a slab", vat12, none, line("M6", "10", "0", "95", "7.5"), "7.50", "112.00",
         "120.00", "1062.50", {"(12%) 120.00", "", ""}},
        {"cess on the VAT (basis 4)",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "12");
             t.addValidSlab(c, "cess", "10");
             t.setBases(c, 0, 4);
         },
         none, line("M7", "10", "0", "95"), "0.00", "112.00", "132.00", "1082.00", {"(12%) 120.00", "", ""}},
        {"cess of another basis is ignored",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "12");
             t.addValidSlab(c, "cess", "10");
             t.setBases(c, 0, 0);
         },
         none, line("M8", "10", "0", "95"), "0.00", "112.00", "120.00", "1070.00", {"(12%) 120.00", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addBatch(c.in.code, QStringLiteral("B1"), QStringLiteral("112"), 10);
        c.slabs(*this, c.in.code);
        SalesTaxSettings s = allTaxes();
        c.settings(s);
        for (const bool preloaded : {false, true}) {
            SCOPED_TRACE(preloaded ? "preloaded" : "line by line");
            SalesLineTaxes taxes(conn(), s, billContext());
            if (preloaded) taxes.preload({c.in});
            SalesLine l = c.in;
            ASSERT_TRUE(taxes.CalcMedicineProdTaxes(l).ok());
            EXPECT_EQ(l.discount, c.discount);
            EXPECT_EQ(l.mrp, c.mrp);
            EXPECT_EQ(l.tax, c.tax);
            EXPECT_EQ(l.amount, c.amount);
            EXPECT_EQ(detailsOf(conn(), s, l, true), c.details);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Non-medicine lines: rate 50, quantity 4, batch B1 with a sales rate of 50.
TEST_F(SalesLineTaxesTest, NonMedicineLinesAsTheWorkedExamples) {
    const auto standard = [](SalesEngineDbTest& t, const QString& c) {
        t.addValidSlab(c, "discount", "10");
        t.addValidSlab(c, "tax1", "5");
        t.addValidSlab(c, "tax2", "2");
        t.addValidSlab(c, "vat", "12");
    };
    struct Case {
        const char* name;
        std::function<void(SalesEngineDbTest&, const QString&)> slabs;
        std::function<void(SalesTaxSettings&)> settings;
        SalesLine in;
        QString rateType;
        QString discount, tax, amount;
        qint16 lineCf;
        DetailFigures details;
    };
    const auto none = [](SalesTaxSettings&) {};
    const QString sales = QStringLiteral("Sales Rate");
    const std::vector<Case> cases = {
        {"discount 10 %, tax 1 5 %, tax 2 2 % on net plus tax 1, VAT 12 %", standard, none,
         line("N1", "4", "0", "50"), sales, "20.00", "35.91", "215.91", 10,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"tax 1 disabled: tax 2 on the net value", standard, [](SalesTaxSettings& s) { s.taxLabel[0].clear(); },
         line("N2", "4", "0", "50"), sales, "20.00", "25.63", "205.63", 10,
         {"(12%) 22.03", "-16.40", "20.00"}},
        {"single packing: cf 1", standard, none, line("N3", "4", "0", "50", "0", "single"), sales, "20.00",
         "35.91", "215.91", 1,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"single packing with blanks around it: cf 1", standard, none, line("N16", "4", "0", "50", "0", " Single "),
         sales, "20.00", "35.91", "215.91", 1,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"surcharge and abatement change nothing",
         [standard](SalesEngineDbTest& t, const QString& c) {
             standard(t, c);
             t.addValidSlab(c, "surcharge", "7");
             t.addValidSlab(c, "abatment", "30");
         },
         none, line("N4", "4", "0", "50"), sales, "20.00", "35.91", "215.91", 10,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"VAT on the free quantity at the sales rate",
         [standard](SalesEngineDbTest& t, const QString& c) {
             standard(t, c);
             t.setBases(c, -1);
         },
         [](SalesTaxSettings& s) {
             s.salesFree = true;
             s.vatForFree = true;
         },
         line("N5", "4", "2", "50"), sales, "20.00", "37.11", "217.11", 10,
         {"(12%) 24.33", "-27.40", "20.00"}},
        {"free issues without VAT on them: no free VAT", standard,
         [](SalesTaxSettings& s) { s.salesFree = true; }, line("N6", "4", "2", "50"), sales, "20.00", "35.91",
         "215.91", 10,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"typed discount without a slab",
         [](SalesEngineDbTest& t, const QString& c) { t.addValidSlab(c, "vat", "10"); }, none,
         line("N7", "4", "0", "50", "15"), sales, "15.00", "18.50", "203.50", 10,
         {"(10%) 20.00", "0.00", "15.00"}},
        {"cess on VAT 0: none",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "0");
             t.addValidSlab(c, "cess", "10");
             t.setBases(c, 0, 4);
         },
         none, line("N8", "4", "0", "50"), sales, "0.00", "0.00", "200.00", 10,
         {"(0%) 0.00", "0.00", "0.00"}},
        {"cess on the net value (basis 0)",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "0");
             t.addValidSlab(c, "cess", "10");
             t.setBases(c, 0, 0);
         },
         none, line("N9", "4", "0", "50"), sales, "0.00", "20.00", "220.00", 10,
         {"(0%) 0.00", "20.00", "0.00"}},
        {"cess slab of a product without a cess basis (-1): none",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "vat", "0");
             t.addValidSlab(c, "cess", "10");
             t.setBases(c, 0, -1);
         },
         none, line("N15", "4", "0", "50"), sales, "0.00", "0.00", "200.00", 10,
         {"(0%) 0.00", "0.00", "0.00"}},  // the details charge none either
        {"rate type MRP, VAT basis PTR: amount without taxes",
         [standard](SalesEngineDbTest& t, const QString& c) {
             standard(t, c);
             t.setBases(c, 1);
         },
         none, line("N10", "4", "0", "50"), QStringLiteral("MRP"), "20.00", "35.91", "180.00", 10,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"rate type MRP, VAT basis MRP (0): amount with taxes",
         [standard](SalesEngineDbTest& t, const QString& c) {
             standard(t, c);
             t.setBases(c, 0);
         },
         none, line("N11", "4", "0", "50"), QStringLiteral("MRP"), "20.00", "35.91", "215.91", 10,
         {"(12%) 23.13", "-27.40", "20.00"}},
        {"rate type MRP, VAT basis PTR, the VAT slab ended: the basis still counts",
         [](SalesEngineDbTest& t, const QString& c) {
             t.addValidSlab(c, "tax1", "5");
             t.addSlab(c, "vat", "12", QDate(2025, 1, 1), QDate(2026, 6, 14));
             t.setBases(c, 1);
         },
         none, line("N17", "4", "0", "50"), QStringLiteral("MRP"), "0.00", "10.00", "200.00", 10,
         {"", "10.00", "0.00"}},
        {"discount after tax: on the gross plus all taxes", standard,
         [](SalesTaxSettings& s) { s.discAfter = true; }, line("N12", "4", "0", "50"), sales, "23.99", "39.90",
         "215.91", 10,
         {"(12%) 25.70", "-33.98", "20.00"}},
        {"discount after tax, rate type MRP: taxes left out", standard,
         [](SalesTaxSettings& s) { s.discAfter = true; }, line("N13", "4", "0", "50"), QStringLiteral("MRP"),
         "23.99", "39.90", "176.01", 10,
         {"(12%) 25.70", "-33.98", "20.00"}},
        {"batch not on file: cf 1 and no VAT",
         [standard](SalesEngineDbTest& t, const QString& c) {
             standard(t, c);
             t.db().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = ?"), {c});
         },
         none, line("N14", "4", "0", "50"), sales, "20.00", "12.78", "192.78", 1,
         {"(12%) 23.13", "-27.40", "20.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addBatch(c.in.code, QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"));
        c.slabs(*this, c.in.code);
        SalesTaxSettings s = allTaxes();
        c.settings(s);
        for (const bool preloaded : {false, true}) {
            SCOPED_TRACE(preloaded ? "preloaded" : "line by line");
            SalesLineTaxes taxes(conn(), s, billContext());
            if (preloaded) taxes.preload({c.in});
            // The line's own rate type prices it.
            SalesLine l = c.in;
            l.rateType = c.rateType;
            // A preloaded line asks nothing more of the server.
            const int before = statementsRun();
            ASSERT_TRUE(taxes.CalcProdTaxes(l).ok());
            if (preloaded) {
                EXPECT_EQ(statementsRun(), before + 1);
            }
            EXPECT_EQ(l.discount, c.discount);
            EXPECT_EQ(l.tax, c.tax);
            EXPECT_EQ(l.amount, c.amount);
            EXPECT_EQ(l.mrp, QStringLiteral("old"));
            EXPECT_EQ(taxes.intLineCf, c.lineCf);
            EXPECT_EQ(detailsOf(conn(), s, l, false), c.details);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A product whose sales and purchase slab rows name different VAT bases is
// priced on a sale by its sales row's, read by its kind whichever row the
// server hands over first, one line at a time or preloaded: the sales
// window's engine (the VAT of 2 free units on that basis's unit price) and the
// counter's (the VAT of 4 loose units on it). Batch B1: MRP 112.45, PTR 90.15
// a pack of 10 (11.25 and 9.02 a unit), VAT 12.5 %.
TEST_F(SalesLineTaxesTest, ASaleTakesTheVatBasisOfTheSalesSlabRow) {
    struct Case {
        const char* code;
        int salesBasis, purchaseBasis;
        const char* tax;     // the sales window: 4 x 50.35 = 201.40, VAT 25.18, with the free units' VAT
        const char* counter; // the counter's VAT of 4 units
    };
    const Case cases[] = {
        {"VB1", 0, 1, "27.99", "5.63"},  // 2 x 11.25 x 12.5 % = 2.81
        {"VB2", 1, 0, "27.44", "4.51"},  // 2 x 9.02 x 12.5 % = 2.26
    };
    SalesTaxSettings s = allTaxes();
    s.salesFree = true;
    s.vatForFree = true;
    CounterPricingSettings counter;
    counter.vatTaxEnabled = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const QString code = QString::fromLatin1(k.code);
        conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES (?, ?, 'G1', 1)", {code, code});
        addBatch(code, QStringLiteral("B1"), QStringLiteral("112.45"), 10, QStringLiteral("50.35"),
                 QStringLiteral("90.15"));
        addValidSlab(code, QStringLiteral("vat"), QStringLiteral("12.5"));
        conn().execute("INSERT INTO productslab (pcode, purchase, VatOn, vat) SELECT pcode, 1, ?, vat FROM productslab "
                       "WHERE pcode = ? AND purchase = 0",
                       {k.purchaseBasis, code});
        conn().execute("UPDATE productslab SET VatOn = ? WHERE pcode = ? AND purchase = 0", {k.salesBasis, code});
        for (const bool preloaded : {false, true}) {
            SCOPED_TRACE(preloaded ? "preloaded" : "line by line");
            SalesLineTaxes taxes(conn(), s, billContext());
            SalesLine l = line(code, "4", "2", "50.35");
            if (preloaded) taxes.preload({l});
            ASSERT_TRUE(taxes.CalcProdTaxes(l).ok());
            EXPECT_EQ(l.tax, QString::fromLatin1(k.tax));

            CounterSalesLine c;
            c.productCode = code;
            c.batchCode = QStringLiteral("B1");
            c.packing = QStringLiteral("Single");
            c.qty = Quantity(4);
            c.rate = Money::fromText(QStringLiteral("5.04"));
            CounterSalesPricing pricing(conn(), counter, billContext().billDate);
            if (preloaded) pricing.preload({c});
            pricing.ProdSlabTaxAmt(c);
            EXPECT_EQ(c.vatAmt, Money::fromText(QString::fromLatin1(k.counter)));
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The category a preload reads is GiveCategory's: 1 only for a non-medicine
// product that has a batch.
TEST_F(SalesLineTaxesTest, PreloadedCategoriesAsGiveCategory) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES ('C1', 'Soap', 'G1', 1), "
                   "('C2', 'Syrup', 'G1', 0), ('C3', 'Unbatched soap', 'G1', 1), ('C4', 'Plain', 'G1', NULL)");
    for (const char* code : {"C1", "C2", "C4"}) addBatch(QString::fromLatin1(code), QStringLiteral("B1"), "10");
    QList<SalesLine> lines;
    for (const char* code : {"C1", "c2 ", "C3", "C4", "C9"}) lines << line(QString::fromLatin1(code), "1", "0", "10");
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    taxes.preload(lines);
    const int before = statementsRun();
    for (const SalesLine& l : lines) {
        SCOPED_TRACE(l.code.toStdString());
        EXPECT_EQ(taxes.category(l.code), GiveCategory(conn(), l.code.trimmed()));
    }
    EXPECT_EQ(statementsRun(), before + 1 + int(lines.size()));  // GiveCategory's own, and this question
    EXPECT_EQ(taxes.category("C1"), 1);
}

// The category a VAT-alone preload reads is GiveCategory's too: a batch of
// the lines found beside shows that a product of category 1 has one, and one
// none of whose lines' batches is on file is asked as it comes; a preload of
// every slab then reads it as GiveCategory does. The VAT of the lines' free
// goods asks nothing more (a line whose batch is not on file has none), and is
// that of the line priced in full.
TEST_F(SalesLineTaxesTest, VatAlonePreloadedCategoriesAsGiveCategory) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES ('D1', 'Dry Soap', 'G1', 1), "
                   "('D2', 'Dry Syrup', 'G1', 0), ('D3', 'Dry Unbatched', 'G1', 1), ('D5', 'Dry Other', 'G1', 1)");
    addBatch("D1", "B1", "112", 10, "50");
    addBatch("D2", "B1", "112", 10, "50");
    addBatch("D5", "B2", "112", 10, "50");  // not the line's batch
    for (const char* code : {"D1", "D2", "D3", "D5"}) addValidSlab(code, "vat", "12.5");
    SalesTaxSettings settings = allTaxes();
    settings.salesFree = settings.vatForFree = true;
    QList<SalesLine> lines;
    for (const char* code : {"D1", "d2 ", "D3", "D5", "D9"}) lines << line(QString::fromLatin1(code), "2", "4", "47.35");
    SalesLineTaxes taxes(conn(), settings, billContext());
    taxes.preload(lines, {}, nullptr, {}, nullptr, SalesLineTaxes::LineSlabs::VatAlone);
    QList<Money> freeVat;
    int before = statementsRun();
    for (const SalesLine& l : lines) freeVat << taxes.freeVatOf(l);
    EXPECT_EQ(statementsRun(), before + 1);  // nothing asked
    for (int i = 0; i < int(lines.size()); ++i) {
        const SalesLine& l = lines[i];
        SCOPED_TRACE(l.code.toStdString());
        before = statementsRun();
        const qint16 category = taxes.category(l.code);
        const bool asked = l.code == "D3" || l.code == "D5";
        EXPECT_EQ(statementsRun(), before + 1 + int(asked));
        EXPECT_EQ(category, GiveCategory(conn(), l.code.trimmed()));
        SalesLineTaxes full(conn(), settings, billContext());
        SalesLine priced = l;
        ASSERT_TRUE(full.CalcProdTaxes(priced).ok());
        EXPECT_EQ(freeVat[i], category == 1 ? full.breakdown.freeVat : Money());
    }
    EXPECT_EQ(freeVat[0], Money::fromText("2.50"));  // 5.00 x 4 x 12.5 %
    taxes.preload(lines);
    before = statementsRun();
    for (const SalesLine& l : lines) EXPECT_EQ(taxes.category(l.code), l.code == "D1" || l.code == "D5" ? 1 : 0);
    EXPECT_EQ(statementsRun(), before + 1);  // nothing asked
    conn().execute("DELETE FROM product WHERE pCode IN ('D1', 'D2', 'D3', 'D5')");
}

// The columns a preload reads beside its own come back in their order (null
// where nothing answers), in its one statement, and leave what it reads for
// the lines as a preload without them reads it: the batches' cf, rates and
// MRP, the categories, the VAT bases and the dated slabs. Once the lines are
// read, the columns are read alone.
TEST_F(SalesLineTaxesTest, ColumnsReadBesideThePreload) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES ('PB1', 'Beside Syrup', 'G1', 0), "
                   "('PB2', 'Beside Soap', 'G1', 1), ('PB3', 'Beside Unbatched', 'G1', 1)");
    conn().execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, crlimit, Balance) VALUES "
                   "('PBL', 'Beside Ledger', 9, 5000, 1234.5)");
    addBatch("PB1", "B1", "112.50", 10, "95.25", "80.10");
    addBatch("PB2", "B1", "40", 1, "35", "30");
    addValidSlab("PB1", "vat", "12");
    addValidSlab("PB1", "cess", "2.5");
    setBases("PB1", 0, 4);
    addValidSlab("PB2", "tax1", "5");
    addValidSlab("PB2", "vat", "5");
    addSlab("PB2", "vat", "14.5", QDate(2026, 6, 1), QDate(2026, 6, 30));  // starts later: counts
    setBases("PB2", 1);
    QList<SalesLine> lines{line("PB1", "3", "0", "9.53", "0", "SINGLE"), line("PB1", "2", "1", "95.25"),
                           line("PB2", "4", "0", "35"), line("PB3", "1", "0", "10")};
    const auto figures = [&](SalesLineTaxes& taxes) {
        QStringList out;
        for (SalesLine l : lines) {
            const qint16 category = taxes.category(l.code);
            EXPECT_TRUE(taxes.calculate(l, category).ok());
            const SalesLineTaxes::Breakdown& b = taxes.breakdown;
            out << QStringLiteral("%1 cat %2 cf %3 mrp %4 tax %5 amount %6 vat %7/%8 cess %9/%10 tax1 %11")
                       .arg(l.code)
                       .arg(category)
                       .arg(taxes.batchCf(l.code, l.batch))
                       .arg(l.mrp, l.tax, l.amount, b.vatRate.toString(), b.vatAmount.toString(),
                            b.cessRate.toString(), b.cessAmount.toString(), b.tax[0].toString());
        }
        return out;
    };
    SalesLineTaxes plain(conn(), allTaxes(), billContext());
    plain.preload(lines);
    const QStringList expected = figures(plain);

    const QList<PartyReadColumn> beside = partyCreditReadColumns("PBL") +
                                          partyCreditReadColumns("NOSUCH").mid(0, 1);
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    QVariantList values{"left over"};
    int before = statementsRun();
    taxes.preload(lines, beside, &values);
    EXPECT_EQ(statementsRun(), before + 2);  // the preload's one, and this question
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(Money::fromVariant(values[0]), Money(5000));
    EXPECT_EQ(Money::fromVariant(values[1]), Money::fromText("1234.5"));
    EXPECT_TRUE(values[2].isNull());
    before = statementsRun();
    EXPECT_EQ(figures(taxes), expected);
    EXPECT_EQ(statementsRun(), before + 1);  // nothing more read for the lines

    before = statementsRun();
    taxes.preload(lines, beside, &values);
    EXPECT_EQ(statementsRun(), before + 2);
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(Money::fromVariant(values[1]), Money::fromText("1234.5"));
    EXPECT_TRUE(values[2].isNull());
    before = statementsRun();
    taxes.preload(lines, {}, &values);
    EXPECT_EQ(statementsRun(), before + 1);
    EXPECT_TRUE(values.isEmpty());
    conn().execute("DELETE FROM accountledger WHERE LedCode = 'PBL'");
    conn().execute("DELETE FROM product WHERE pCode IN ('PB1', 'PB2', 'PB3')");
}

// Products whose VAT slab alone a preload is asked for come in its one
// statement, beside the lines' own: their VAT slab valid on the bill date, and
// nothing else taken as read (their other slabs, category, VAT basis and
// batches are asked as they come, a product asked with the lines counts as
// the lines'; asked again, nothing is read).
TEST_F(SalesLineTaxesTest, SlabsAloneReadBesideThePreload) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES ('SA1', 'Slab Soap', 'G1', 1), "
                   "('SA2', 'Slab Syrup', 'G1', 0), ('SA3', 'Slab Cream', 'G1', 0)");
    for (const char* code : {"SA1", "SA2", "SA3"}) addBatch(QString::fromLatin1(code), QStringLiteral("B1"), "10");
    addValidSlab("SA1", "vat", "12.5");
    addValidSlab("SA2", "vat", "5");
    addSlab("SA2", "vat", "14.5", QDate(2026, 6, 1), QDate(2026, 6, 30));  // starts later: counts
    addValidSlab("SA1", "tax1", "4");
    setBases("SA1", 1);
    addValidSlab("SA3", "cess", "2.5");
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    int before = statementsRun();
    taxes.preload({line("SA3", "1", "0", "10")}, {}, nullptr, {" sa1 ", "SA2", "SA3", "SA1", "", "SA9"});
    EXPECT_EQ(statementsRun(), before + 2);  // the preload's one, and this question
    const auto rate = [&](const char* code, const char* kind) {
        const auto s = taxes.preloadedSlabs().find(code, kind);
        return s ? s->rate.toString() : QStringLiteral("none");
    };
    EXPECT_EQ(rate("SA1", "Vat"), "12.5");
    EXPECT_EQ(rate("SA2", "Vat"), "14.5");
    EXPECT_EQ(rate("SA3", "Cess"), "2.5");
    EXPECT_EQ(rate("SA9", "Vat"), "none");
    EXPECT_EQ(rate("SA1", "Tax1"), "none");  // its VAT alone
    before = statementsRun();
    EXPECT_EQ(taxes.category("SA3"), 0);
    EXPECT_EQ(statementsRun(), before + 1);  // read with the line
    before = statementsRun();
    EXPECT_EQ(taxes.category("SA1"), 1);
    EXPECT_EQ(taxes.batchCf("SA1", "B1"), GiveBatchCf(conn(), "SA1", "B1"));
    EXPECT_EQ(statementsRun(), before + 4);  // the category and cf asked as they come, GiveBatchCf, this question
    before = statementsRun();
    taxes.preload({}, {}, nullptr, {"SA1", "SA2"});
    EXPECT_EQ(statementsRun(), before + 1);  // nothing read again
    SalesLine soap = line("SA1", "2", "0", "40");
    ASSERT_TRUE(taxes.CalcProdTaxes(soap).ok());
    EXPECT_EQ(taxes.breakdown.vatRate, Money::fromText("12.5"));
    EXPECT_EQ(taxes.breakdown.taxRate[0], Money(4));  // its other slabs read for the line
    conn().execute("DELETE FROM product WHERE pCode IN ('SA1', 'SA2', 'SA3')");
}

// A preload of lines with their VAT slab alone reads, in its one statement,
// all that the VAT of their free goods asks (the VAT slab valid on the bill
// date, the category, the VAT basis and the batch): freeVatOf then reads
// nothing and gives the figure of the line priced in full. Their other slabs
// are not taken as read: a line priced afterwards reads them and charges
// them; a preload of every slab reads the products again, a VAT-alone one not.
TEST_F(SalesLineTaxesTest, VatAlonePreloadReadsWhatTheFreeGoodsVatAsks) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode, category) VALUES ('VA1', 'Vat Soap', 'G1', 1), "
                   "('VA2', 'Vat Oil', 'G1', 1) ON DUPLICATE KEY UPDATE category = 1");
    addBatch("VA1", "B1", "112", 10, "50", "90");
    addBatch("VA2", "B1", "112", 10, "50", "90");
    setBases("VA1", 1);
    setBases("VA2", -1);
    for (const char* code : {"VA1", "VA2"}) {
        addValidSlab(code, "tax1", "4");
        addValidSlab(code, "discount", "10");
    }
    addValidSlab("VA1", "vat", "12.5");
    addSlab("VA1", "vat", "14.5", QDate(2026, 6, 1), QDate(2026, 6, 30));  // starts later: counts
    addValidSlab("VA2", "vat", "5");
    SalesTaxSettings settings = allTaxes();
    settings.salesFree = settings.vatForFree = true;
    const QList<SalesLine> lines{line("VA1", "4", "3", "47.35"), line(" va2 ", "2", "6", "47.35")};
    QList<Money> full;
    for (SalesLine l : lines) {
        SalesLineTaxes alone(conn(), settings, billContext());
        ASSERT_TRUE(alone.CalcProdTaxes(l).ok());
        full << alone.breakdown.freeVat;
    }
    // 9.00 x 3 x 14.5 % on the PTR; 5.00 x 6 x 5 % on the sales rate
    EXPECT_EQ(full, (QList<Money>{Money::fromText("3.92"), Money::fromText("1.50")}));

    SalesLineTaxes taxes(conn(), settings, billContext());
    int before = statementsRun();
    taxes.preload(lines, {}, nullptr, {}, nullptr, SalesLineTaxes::LineSlabs::VatAlone);
    EXPECT_EQ(statementsRun(), before + 2);  // the preload's one, and this question
    before = statementsRun();
    EXPECT_EQ(taxes.freeVatOf(lines[0]), full[0]);
    EXPECT_EQ(taxes.freeVatOf(lines[1]), full[1]);
    EXPECT_EQ(statementsRun(), before + 1);  // nothing read
    before = statementsRun();
    taxes.preload(lines, {}, nullptr, {}, nullptr, SalesLineTaxes::LineSlabs::VatAlone);
    EXPECT_EQ(statementsRun(), before + 1);  // nothing read again
    SalesLine soap = lines[0];
    ASSERT_TRUE(taxes.CalcProdTaxes(soap).ok());
    EXPECT_EQ(taxes.breakdown.taxRate[0], Money(4));  // its other slabs read for the line
    EXPECT_EQ(taxes.breakdown.discPer, Money(10));
    EXPECT_EQ(taxes.breakdown.freeVat, full[0]);
    before = statementsRun();
    taxes.preload(lines);
    EXPECT_EQ(statementsRun(), before + 2);  // every slab read for the lines
    before = statementsRun();
    taxes.preload(lines, {}, nullptr, {}, nullptr, SalesLineTaxes::LineSlabs::VatAlone);
    SalesLine oil = lines[1];
    ASSERT_TRUE(taxes.CalcProdTaxes(oil).ok());
    EXPECT_EQ(statementsRun(), before + 1);  // nothing read: every slab was
    EXPECT_EQ(taxes.breakdown.taxRate[0], Money(4));
    conn().execute("DELETE FROM product WHERE pCode IN ('VA1', 'VA2')");
}

TEST_F(SalesLineTaxesTest, EmptyOrZeroRateAndEmptyCodeLeaveTheLine) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("112"));
    addValidSlab(QStringLiteral("P1"), QStringLiteral("vat"), QStringLiteral("12"));
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    for (const QString& rate : {QString(), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("  ")}) {
        SCOPED_TRACE(rate.toStdString());
        for (int medicine = 0; medicine < 2; ++medicine) {
            SalesLine l = line(QStringLiteral("P1"), QStringLiteral("10"), QStringLiteral("0"), rate);
            const SalesLine before = l;
            ASSERT_TRUE((medicine ? taxes.CalcMedicineProdTaxes(l) : taxes.CalcProdTaxes(l)).ok());
            EXPECT_EQ(l.discount, before.discount);
            EXPECT_EQ(l.mrp, before.mrp);
            EXPECT_EQ(l.tax, before.tax);
            EXPECT_EQ(l.amount, before.amount);
        }
    }
    SalesLine l = line(QString(), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("95"));
    ASSERT_TRUE(taxes.CalcMedicineProdTaxes(l).ok());
    EXPECT_EQ(l.amount, QStringLiteral("old"));
}

// Of two periods valid on the bill date the one that starts latest counts.
TEST_F(SalesLineTaxesTest, LatestStartingSlabCounts) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("112"));
    addSlab(QStringLiteral("P1"), QStringLiteral("vat"), QStringLiteral("5"), QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QVariant vatSlab = conn().scalar(QStringLiteral("SELECT vat FROM productslab WHERE pcode = 'P1'"));
    conn().execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, 2, ?, ?, 12)"),
                   {vatSlab, QDate(2026, 6, 1), QDate(2026, 6, 30)});
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    SalesLine l = line(QStringLiteral("P1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("95"));
    ASSERT_TRUE(taxes.CalcMedicineProdTaxes(l).ok());
    EXPECT_EQ(l.tax, QStringLiteral("120.00"));
}

// The taxed rate of a medicine line, by the rate type chosen (a single packing
// divides the pack's rate by cf), and a pack line's VAT from the pack's MRP.
TEST_F(SalesLineTaxesTest, TaxedRateAndThePackMrp) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("1120"), 10, QStringLiteral("950"));
    addValidSlab(QStringLiteral("P1"), QStringLiteral("vat"), QStringLiteral("12"));
    addValidSlab(QStringLiteral("P1"), QStringLiteral("discount"), QStringLiteral("10"));

    SalesLineContext context = billContext();
    context.rateTypeCode = QStringLiteral("1");
    SalesLineTaxes byType(conn(), allTaxes(), context);
    SalesLine l = line(QStringLiteral("P1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("95"),
                       QStringLiteral("0"), QStringLiteral(" Single "));
    ASSERT_TRUE(byType.CalcMedicineProdTaxes(l).ok());
    EXPECT_EQ(l.mrp, QStringLiteral("112.00"));
    EXPECT_EQ(byType.dblTaxedRate, Money(107));  // 950 / 10 + 12
    EXPECT_EQ(l.discount, QStringLiteral("107.00"));

    // Ten packs of 10: 120.00 VAT a pack, from the batch read on its own or with
    // the lines' batches beforehand.
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "preloaded" : "line by line");
        SalesLineTaxes packs(conn(), allTaxes(), billContext());
        l = line(QStringLiteral("P1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("950"));
        if (preloaded) packs.preload({l});
        ASSERT_TRUE(packs.CalcMedicineProdTaxes(l).ok());
        EXPECT_EQ(l.mrp, QStringLiteral("1120.00"));
        EXPECT_EQ(l.tax, QStringLiteral("1200.00"));
        EXPECT_EQ(packs.dblTaxedRate, Money(1070));  // 950 + 120
    }
}

// The window refreshes its own grid cell through the callback; a failing refresh
// stops the line and comes back to be shown.
TEST_F(SalesLineTaxesTest, MrpRefreshCallbackAndItsFailure) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("112"));
    addValidSlab(QStringLiteral("P1"), QStringLiteral("vat"), QStringLiteral("12"));
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    int calls = 0;
    taxes.setMrpRefresh([&](SalesLine& l) {
        ++calls;
        l.mrp = QStringLiteral("224.00");
        return Outcome::done();
    });
    SalesLine l = line(QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("190"));
    ASSERT_TRUE(taxes.CalcMedicineProdTaxes(l).ok());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(l.tax, QStringLiteral("24.00"));

    taxes.setMrpRefresh([](SalesLine&) { return Outcome::failure(QStringLiteral("Division by zero")); });
    l = line(QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("190"));
    const Outcome o = taxes.CalcMedicineProdTaxes(l);
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(o.message(), QStringLiteral("Division by zero"));
    EXPECT_EQ(l.tax, QStringLiteral("old"));
}

TEST_F(SalesLineTaxesTest, VatSalesValues) {
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("112"));
    addBatch(QStringLiteral("P2"), QStringLiteral("B1"), QStringLiteral("112"));
    setBases(QStringLiteral("P1"), 0);
    setBases(QStringLiteral("P2"), QVariant());
    const auto sales = [&](const char* code, const char* batch, int side, const char* vat, const char* amount) {
        return SalesVat::GetVatSales(conn(), QString::fromLatin1(code), QString::fromLatin1(batch), qint16(side),
                                     Money::fromText(QString::fromLatin1(vat)),
                                     Money::fromText(QString::fromLatin1(amount)));
    };
    EXPECT_EQ(sales(" P1 ", "B1 ", 0, "12", "192.78"), QVariant(QStringLiteral("23.13")));
    EXPECT_EQ(sales("P1", "B1", 0, "0", "192.78"), QVariant(QStringLiteral("0.00")));
    EXPECT_EQ(sales("P1", "B9", 0, "12", "192.78"), QVariant(0));
    EXPECT_EQ(sales("P1", "B1", 1, "12", "192.78"), QVariant(QString()));
    EXPECT_EQ(SalesVat::value(sales("P1", "B1", 1, "12", "192.78")), Money());
    // Codes compare as values: a pattern character finds nothing.
    EXPECT_EQ(sales("P%", "B1", 0, "12", "100"), QVariant(0));

    const auto freeSales = [&](const char* code) {
        return SalesVat::GetVatFreeSales(conn(), QString::fromLatin1(code), QStringLiteral("B1"), 0, Money(12),
                                         Money::fromText(QStringLiteral("192.78")));
    };
    EXPECT_EQ(freeSales("P1"), QVariant(QString()));                 // VAT basis MRP
    EXPECT_EQ(freeSales("P2"), QVariant(QStringLiteral("23.13")));  // no basis
}

TEST_F(SalesLineTaxesTest, RateOfABatchByRateType) {
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, salesrate, salesrate2, MRP, PTR, "
                                  "displayrate, cf) VALUES ('P1', 'B1', 95, 97.5, 112, 90, 101, 10)"));
    struct Case {
        const char *type, *batch, *pack, *rate;
    };
    const Case cases[] = {
        {"1", "B1", "10's", "95"},   {"2", "B1", "10's", "97.5"}, {"3", "B1", "10's", "112"},
        {"4", "B1", "10's", "90"},   {"displayrate", "B1", "10's", "101"},
        {"2", "B1", " single ", "9.75"},  // per single unit: 97.5 / 10
        {"1", "B9", "10's", "0"},    // no such batch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.pack);
        const Money rate = Money::fromText(QString::fromLatin1(c.rate));
        EXPECT_EQ(SalesLineTaxes::GetRateByType(conn(), QString::fromLatin1(c.type), QStringLiteral("P1"),
                                                QString::fromLatin1(c.batch), QString::fromLatin1(c.pack)),
                  rate);
        // A medicine line without slabs takes the chosen type's rate as its taxed rate,
        // read on its own or with the lines' batches beforehand.
        SalesLineContext context = billContext();
        context.rateTypeCode = QString::fromLatin1(c.type);
        for (const bool preloaded : {false, true}) {
            SalesLineTaxes taxes(conn(), allTaxes(), context);
            taxes.setMrpRefresh([](SalesLine&) { return Outcome::done(); });
            SalesLine l = line(QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("10"));
            l.batch = QString::fromLatin1(c.batch);
            l.pack = QString::fromLatin1(c.pack);
            if (preloaded) taxes.preload({l});
            ASSERT_TRUE(taxes.CalcMedicineProdTaxes(l).ok());
            EXPECT_EQ(taxes.dblTaxedRate, rate) << (preloaded ? "preloaded" : "line by line");
        }
    }
    // A type that is no column name never reaches the statement as text.
    EXPECT_ANY_THROW(SalesLineTaxes::GetRateByType(conn(), QStringLiteral("MRP; DROP TABLE productbatch"),
                                                   QStringLiteral("P1"), QStringLiteral("B1"), QString()));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch")).toInt(), 1);
}

// The per-line figures the save stores add up to the line's Tot. Tax cell: a
// medicine's VAT and cess for all its units, a non-medicine's taxes on the
// discounted value with its discount rate.
TEST_F(SalesLineTaxesTest, BreakdownAddsUpToTheTotalTaxCell) {
    addBatch(QStringLiteral("BM"), QStringLiteral("B1"), QStringLiteral("112"), 10);
    addValidSlab(QStringLiteral("BM"), "vat", "12");
    addValidSlab(QStringLiteral("BM"), "cess", "10");
    setBases(QStringLiteral("BM"), 0, 4);
    SalesLineTaxes taxes(conn(), allTaxes(), billContext());
    SalesLine med = line(QStringLiteral("BM"), "10", "0", "95");
    ASSERT_TRUE(taxes.CalcMedicineProdTaxes(med).ok());
    EXPECT_EQ(med.tax, "132.00");
    EXPECT_EQ(taxes.breakdown.vatRate, Money(12));
    EXPECT_EQ(taxes.breakdown.vatAmount, Money(120));
    EXPECT_EQ(taxes.breakdown.cessRate, Money(10));
    EXPECT_EQ(taxes.breakdown.cessAmount, Money(12));

    // VAT 5 % within an MRP of 100.00 on 3 packs: 14.286, and a cess of 10 % on it,
    // 1.4286; the cell shows 15.71, of which the books take the VAT 14.29 and the
    // cess 1.42 (rounded apart they would make 15.72).
    addBatch(QStringLiteral("BF"), QStringLiteral("B1"), QStringLiteral("100"), 10);
    addValidSlab(QStringLiteral("BF"), "vat", "5");
    addValidSlab(QStringLiteral("BF"), "cess", "10");
    setBases(QStringLiteral("BF"), 0, 4);
    SalesLine fraction = line(QStringLiteral("BF"), "3", "0", "90");
    ASSERT_TRUE(taxes.CalcMedicineProdTaxes(fraction).ok());
    EXPECT_EQ(fraction.tax, "15.71");
    EXPECT_EQ(taxes.breakdown.vatAmount, Money::fromText(QStringLiteral("14.29")));
    EXPECT_EQ(taxes.breakdown.cessAmount, Money::fromText(QStringLiteral("1.42")));

    addBatch(QStringLiteral("BN"), QStringLiteral("B1"), QStringLiteral("60"), 1, QStringLiteral("50"));
    addValidSlab(QStringLiteral("BN"), "discount", "10");
    addValidSlab(QStringLiteral("BN"), "tax1", "5");
    addValidSlab(QStringLiteral("BN"), "tax2", "2");
    addValidSlab(QStringLiteral("BN"), "vat", "12");
    SalesLine other = line(QStringLiteral("BN"), "4", "0", "50");
    ASSERT_TRUE(taxes.CalcProdTaxes(other).ok());
    const SalesLineTaxes::Breakdown& b = taxes.breakdown;
    EXPECT_EQ(b.discPer, Money(10));
    EXPECT_EQ(b.tax[0], Money(9));                                   // 5 % of 180
    EXPECT_EQ(b.tax[1], Money::fromText(QStringLiteral("3.78")));    // 2 % of 189
    EXPECT_TRUE(b.cessAmount.isZero());
    EXPECT_EQ((b.tax[0] + b.tax[1] + b.tax[2] + b.vatAmount).roundedHalfAway(2), SalesLine::value(other.tax));
}

// A non-medicine line's parts are kept at the company's decimals and the last
// one charged takes what the Tot. Tax cell holds beside the others: a cess row
// that charges nothing takes nothing, the VAT of a free quantity (which the
// save books from the foot) stands beside them, and with it the parts always
// add up to the cell.
TEST_F(SalesLineTaxesTest, NonMedicinePartsAddUpToTheShownTax) {
    struct Case {
        const char* what;
        const char* code;
        qint16 decimals;
        bool vat;
        QVariant cessOn;   // none: no cess row
        const char* free;  // units, VAT charged on them
        const char *cell, *tax1, *vat12, *cess, *freeVat;
    };
    // One pack of ten at 180.50, MRP 200.00: tax 1 5 % (9.025), VAT 12 % of
    // 189.525 (22.74), a cess of 5 % on its basis; free units carry VAT 12 % of 20.00 each.
    const Case cases[] = {
        {"cess on the net value, rounded apart 18.06", "NA", 2, false, 0, "0", "18.05", "9.03", "0", "9.02",
         "0"},
        {"tax 1 alone at three decimals", "NB", 3, false, QVariant(), "0", "9.03", "9.03", "0", "0", "0"},
        {"a cess charging nothing after the VAT", "NC", 3, true, -1, "0", "31.77", "9.025", "22.745", "0",
         "0"},
        {"VAT on three free units", "ND", 2, true, QVariant(), "3", "38.97", "9.03", "22.74", "0", "7.20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gDecimalPlaces = c.decimals;
        const QString code = QString::fromLatin1(c.code);
        addBatch(code, QStringLiteral("B1"), QStringLiteral("200"), 10, QStringLiteral("180.50"));
        addValidSlab(code, "tax1", "5");
        if (c.vat) addValidSlab(code, "vat", "12");
        if (c.cessOn.isValid()) addValidSlab(code, "cess", "5");
        setBases(code, 0, c.cessOn);  // free units' VAT on the MRP
        SalesTaxSettings settings = allTaxes();
        settings.salesFree = settings.vatForFree = true;
        SalesLineTaxes taxes(conn(), settings, billContext());
        SalesLine l = line(code, "1", QString::fromLatin1(c.free), "180.50");
        ASSERT_TRUE(taxes.CalcProdTaxes(l).ok());
        EXPECT_EQ(l.tax, c.cell);
        const SalesLineTaxes::Breakdown& b = taxes.breakdown;
        const auto m = [](const char* text) { return Money::fromText(QString::fromLatin1(text)); };
        EXPECT_EQ(b.tax[0], m(c.tax1));
        EXPECT_EQ(b.vatAmount, m(c.vat12));
        EXPECT_EQ(b.cessAmount, m(c.cess));
        EXPECT_EQ(b.cessRate, b.cessAmount.isZero() ? Money() : Money(5));
        EXPECT_EQ(b.tax[0] + b.tax[1] + b.tax[2] + b.vatAmount + b.cessAmount + m(c.freeVat),
                  SalesLine::value(l.tax));
    }
}
