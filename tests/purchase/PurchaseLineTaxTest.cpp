#include "PurchaseFixture.h"

#include "core/db/SaveTransaction.h"
#include "core/state/ProgramState.h"
#include "shell/LineTaxDetails.h"
#include "support/Restore.h"

namespace {

PurchaseTaxSwitches switches(bool discountAfter = false, bool vatForFree = false) {
    PurchaseTaxSwitches sw;
    sw.discountSlabs = true;
    sw.vatSlabs = true;
    sw.discountAfterTax = discountAfter;
    sw.vatForFree = vatForFree;
    sw.decimalPlaces = 2;
    return sw;
}

PurchaseLine line(const QString& code, const QString& batchCode, const char* qty, const char* rate,
                  const QString& packing = "Pack", const char* typedDiscount = "0", const char* cf = "1") {
    PurchaseLine l;
    l.productCode = code;
    l.batchCode = batchCode;
    l.packing = packing;
    l.quantity = q(qty);
    l.purRate = m(rate);
    l.hasPurRate = true;
    l.discount = m(typedDiscount);
    l.cf = q(cf);
    return l;
}

// The line with a discount typed as a percentage ("LastDisc%").
PurchaseLine percent(PurchaseLine l, const char* pct) {
    l.discountPercent = m(pct);
    return l;
}

} // namespace

class RowTaxTest : public PurchaseDbTest {};

// The line taxes on the amount: the worked line on a stored and on a new batch,
// tax on tax, typed and slab discounts, cess bases and the latest slab period.
TEST_F(RowTaxTest, WorksOutDiscountTaxAndAmountOfANonMedicineLine) {
    const QList<QPair<QString, QString>> worked = {
        {"Discount", "5"}, {"Tax1", "2"}, {"Vat", "4"}, {"Cess", "1"}};
    product("W", worked, 4);
    batch("W", "B1", "12", 1, "Pack");
    product("T", {{"Tax1", "10"}, {"Tax2", "5"}});
    batch("T", "B1", "0", 1, "Single");
    product("N", {});
    batch("N", "B1", "0", 1, "Single");
    product("C", {{"Cess", "1"}, {"Abatment", "30"}, {"Surcharge", "10"}}, 4); // basis VAT without VAT
    product("C0", {{"Cess", "2"}}, 0);                                         // basis: the amount
    product("DA", {{"Discount", "10"}, {"Tax1", "10"}});
    product("P", {{"Tax1", "10"}});
    batch("P", "B1", "300", 10, "Pack");

    struct Case {
        const char* what;
        PurchaseLine line;
        PurchaseTaxSwitches sw;
        const char *discount, *tax, *amount;
    } cases[] = {
        {"worked line, stored batch", line("W", "B1", "10", "12"), switches(), "6.00", "6.98", "120.98"},
        {"worked line, new batch", line("W", "NEW", "10", "12"), switches(), "6.00", "6.98", "120.98"},
        {"new batch priced quantity x rate", line("N", "NEW", "2", "5", "Pack", "0", "12"), switches(),
         "0.00", "0.00", "10.00"},
        {"tax 2 on amount plus tax 1", line("T", "B1", "10", "10", "Single"), switches(), "0.00", "15.50",
         "115.50"},
        {"typed discount taken off", line("N", "B1", "10", "10", "Single", "10"), switches(), "10.00", "0.00",
         "90.00"},
        {"typed discount kept after tax", line("N", "B1", "10", "10", "Single", "10"), switches(true),
         "10.00", "0.00", "100.00"},
        {"discount typed as a percentage of the line", percent(line("N", "B1", "10", "10", "Single", "3"), "7.5"),
         switches(), "7.50", "0.00", "92.50"},
        {"cess on VAT without VAT, abatment, surcharge", line("C", "B1", "1", "100"), switches(), "0.00",
         "0.00", "100.00"},
        {"cess on the amount", line("C0", "B1", "1", "100"), switches(), "0.00", "2.00", "102.00"},
        {"discount slab after tax", line("DA", "B1", "1", "100"), switches(true), "11.00", "10.00", "110.00"},
        {"pack line of a stored batch", line("P", "B1", "2", "30"), switches(), "0.00", "6.00", "66.00"},
    };
    PurchaseTaxSwitches noDiscount = switches();
    noDiscount.discountSlabs = false;
    const DatedSlabs all = slabs({"W", "T", "N", "C", "C0", "DA", "P"});
    for (Case& c : cases) {
        ASSERT_TRUE(ComputeRowTax(conn(), all, c.sw, c.line)) << c.what;
        EXPECT_EQ(c.line.discount.toString(2), c.discount) << c.what;
        EXPECT_EQ(c.line.tax.toString(2), c.tax) << c.what;
        EXPECT_EQ(c.line.amount.toString(2), c.amount) << c.what;
    }

    // With the discount tax off a typed discount is replaced by 0 and not taken off.
    PurchaseLine typed = line("N", "B1", "10", "10", "Single", "7");
    ASSERT_TRUE(ComputeRowTax(conn(), all, noDiscount, typed));
    EXPECT_EQ(typed.discount, Money());
    EXPECT_EQ(typed.amount.toString(2), "100.00");

    // Nothing to work out: no code, no quantity, no rate, a negative gross.
    for (PurchaseLine l : {line("", "B1", "1", "1"), line("N", "B1", "0", "1"), line("N", "B1", "1", "0"),
                           line("N", "B1", "-2", "5")}) {
        l.tax = m("9");
        l.amount = m("9");
        EXPECT_FALSE(ComputeRowTax(conn(), all, switches(), l));
        EXPECT_EQ(l.amount, m("9"));
        EXPECT_EQ(l.tax, m("9"));
    }
}

TEST_F(RowTaxTest, OfSeveralPeriodsValidOnTheBillDateTheLatestStartCounts) {
    product("L", {});
    const int tax1 = addSlab("L", "Tax1", "10");
    addPeriod(tax1, 2, "20", QDate(2025, 6, 1));
    addPeriod(tax1, 3, "30", QDate(2025, 6, 16)); // starts after the bill date
    PurchaseLine l = line("L", "B1", "1", "100");
    ASSERT_TRUE(ComputeRowTax(conn(), slabs({"L"}), switches(), l));
    EXPECT_EQ(l.tax.toString(2), "20.00");
    EXPECT_EQ(l.amount.toString(2), "120.00");

    // A period ending on the bill date and one starting on it both cover it.
    product("E", {});
    const int vat = addSlab("E", "Vat", "5", QDate(2025, 4, 1), billDate());
    addPeriod(vat, 2, "12", billDate());
    PurchaseLine e = line("E", "B1", "1", "100");
    ASSERT_TRUE(ComputeRowTax(conn(), slabs({"E"}), switches(), e));
    EXPECT_EQ(e.tax.toString(2), "12.00");
}

class RowTaxOnMrpTest : public PurchaseDbTest {};

// The medicine line: VAT inside the MRP, cess on the VAT, free goods taxed or not,
// the discount after the tax; on a stored batch (rates refreshed) and a new one.
TEST_F(RowTaxOnMrpTest, WorksOutTheTaxOfOneUnitFromTheMrp) {
    product("M", {{"Vat", "5"}, {"Cess", "1"}, {"Discount", "2"}}, 4);
    batch("M", "B1", "80", 1, "Pack", "105");
    product("NV", {{"Cess", "1"}}, 4);               // cess without VAT adds nothing
    product("C2", {{"Vat", "5"}, {"Cess", "1"}}, 2); // cess basis other than VAT

    auto mline = [](const QString& code, const QString& b, const char* qty, const char* rate,
                    const char* typed = "0") {
        PurchaseLine l = line(code, b, qty, rate, "Pack", typed);
        l.freeQuantity = q("2");
        l.mrp = m("105");
        return l;
    };
    PurchaseTaxSwitches noFree = switches();
    PurchaseTaxSwitches vatOff = switches(false, true);
    vatOff.vatSlabs = false;
    struct Case {
        const char* what;
        PurchaseLine line;
        PurchaseTaxSwitches sw;
        const char *discount, *tax, *amount;
    } cases[] = {
        {"worked line, stored batch", mline("M", "B1", "10", "80"), switches(false, true), "16.00", "60.60",
         "844.60"},
        {"worked line, new batch", mline("M", "NEW", "10", "80"), switches(false, true), "16.00", "60.60",
         "844.60"},
        {"free goods not taxed", mline("M", "B1", "10", "80"), noFree, "16.00", "50.50", "834.50"},
        {"discount after tax", mline("M", "B1", "10", "80"), switches(true, true), "0.00", "60.60", "860.60"},
        {"VAT switched off", mline("M", "B1", "10", "80", "5"), vatOff, "16.00", "0.00", "784.00"},
        {"no VAT slab, quantity 0", mline("NV", "B1", "0", "80", "5"), switches(), "5.00", "0.00", "-5.00"},
        {"cess basis not VAT", mline("C2", "B1", "1", "80"), switches(), "0.00", "5.00", "85.00"},
    };
    const DatedSlabs all = slabs({"M", "NV", "C2"});
    for (Case& c : cases) {
        bool edited = false;
        QList<PendingBatchRate> pending;
        ASSERT_TRUE(ComputeRowTaxOnMrp(conn(), all, c.sw, false, c.line, edited, pending)) << c.what;
        EXPECT_EQ(c.line.discount.toString(2), c.discount) << c.what;
        EXPECT_EQ(c.line.tax.toString(2), c.tax) << c.what;
        EXPECT_EQ(c.line.amount.toString(2), c.amount) << c.what;
        EXPECT_TRUE(pending.isEmpty()) << c.what;
    }

    bool edited = false;
    QList<PendingBatchRate> pending;
    PurchaseLine noRate = mline("M", "B1", "10", "0");
    EXPECT_FALSE(ComputeRowTaxOnMrp(conn(), all, switches(), false, noRate, edited, pending));
    EXPECT_EQ(noRate.amount, Money());
}

// A typed rate stays the line's and is kept for the
// save; nothing reaches the batch until the save stores it in its transaction.
TEST_F(RowTaxOnMrpTest, TypedRateWaitsForTheSaveToReachTheBatch) {
    product("S", {{"Vat", "5"}});
    batch("S", "B1", "120", 10, "Pack", "1050");

    // Not typed since: the single line keeps the rate it holds, never the batch's 12.00.
    PurchaseLine l = line("S", "b1", "1", "99", " single ");
    bool edited = false;
    QList<PendingBatchRate> pending;
    ASSERT_TRUE(ComputeRowTaxOnMrp(conn(), slabs({"S"}), switches(), false, l, edited, pending));
    EXPECT_EQ(l.purRate.toString(2), "99.00");
    EXPECT_TRUE(pending.isEmpty());

    // Typed on a single line holding CF 10: the rate becomes the pack rate.
    struct Case {
        const char *cf, *typed, *rate, *packing;
        bool editedAfter;
    } cases[] = {{"10", "12.5", "125", "Pack", false},
                 {"1", "12.5", "12.5", "Single", false},
                 {"0.5", "12.5", "12.5", "Single", true}};
    const std::optional<StoredBatch> stored = findStoredBatch(conn(), "S", "B1");
    ASSERT_TRUE(stored);
    for (const Case& c : cases) {
        PurchaseLine t = line("S", "B1", "1", c.typed, "Single", "0", c.cf);
        bool typed = true;
        FillBatchRates(stored, t, typed);
        EXPECT_EQ(t.purRate, m(c.rate)) << c.cf;
        EXPECT_EQ(t.packing, c.packing) << c.cf;
        EXPECT_EQ(typed, c.editedAfter) << c.cf;
    }

    // From a material receipt only the MRP is refreshed; the typed rate is kept.
    PurchaseLine r = line("S", "B1", "2", "98.456", "Pack");
    edited = true;
    ASSERT_TRUE(ComputeRowTaxOnMrp(conn(), slabs({"S"}), switches(), true, r, edited, pending));
    EXPECT_EQ(r.mrp.toString(2), "105.00");
    EXPECT_FALSE(edited);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0], (PendingBatchRate{"S", "B1", "Pack", m("98.456")}));
    EXPECT_EQ(conn().scalar("SELECT purrate FROM productbatch WHERE pcode = 'S'").toString(), "120.0000");

    // The save stores it; a single line of a pack batch stores nothing.
    Money answer;
    ASSERT_TRUE(saveInTransaction(conn(), [&] { answer = UpdateBatchPurRate(conn(), pending[0]); }).ok());
    EXPECT_EQ(answer.toString(2), "98.46");
    EXPECT_EQ(conn().scalar("SELECT purrate FROM productbatch WHERE pcode = 'S'").toString(), "98.4560");
    EXPECT_EQ(UpdateBatchPurRate(conn(), {"S", "B1", "Single", m("5")}).toString(2), "9.85");
    EXPECT_EQ(UpdateBatchPurRate(conn(), {"S", "NONE", "Pack", m("5")}), Money());
    EXPECT_EQ(conn().scalar("SELECT purrate FROM productbatch WHERE pcode = 'S'").toString(), "98.4560");
}

// One line-tax calculation on the purchase side: for every cess basis a product
// can hold (empty, -1 for none chosen, the five bases, a code no basis has), the
// window's line tax and the details that the print and the save read tell the
// same cess. A basis of -1 charges none.
TEST_F(RowTaxTest, WindowAndDetailsAgreeOnTheCessOfEveryBasis) {
    const struct {
        const char* code;
        QVariant cessOn;   // productslab.CessOn (null: empty)
        const char* tax;   // the window's Tax cell
        const char* cess;  // the cess of the details (and so of the print and the stored line)
    } cases[] = {
        // 10 x 10 = 100, tax 1 10 % (10.00), VAT 4 % of 110 (4.40), cess 10 % on its basis.
        {"PN", QVariant(), "24.40", "10.00"}, {"PX", -1, "14.40", "0.00"}, {"P0", 0, "24.40", "10.00"},
        {"P1", 1, "15.40", "1.00"},           {"P2", 2, "14.40", "0.00"},  {"P3", 3, "14.40", "0.00"},
        {"P4", 4, "14.84", "0.44"},           {"P5", 5, "14.40", "0.00"},
    };
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    stockfx::addGroup(conn(), "1");
    DetailSettings settings;
    settings.taxName[0] = "Excise";
    settings.taxApplicable = settings.vatEnabled = settings.cessSwitch = true;
    QList<VoucherLine> all;
    QList<LineDetails> loaded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        stockfx::addProduct(conn(), {.code = code, .category = 1});
        product(code, {{"Tax1", "10"}, {"Vat", "4"}, {"Cess", "10"}});
        conn().execute("UPDATE productslab SET CessOn = ? WHERE pcode = ? AND purchase = 1", {c.cessOn, code});
        batch(code, "B1", "10", 1, "Pack");

        PurchaseLine l = line(code, "B1", "10", "10");
        ASSERT_TRUE(ComputeRowTax(conn(), slabs({code}), switches(), l));
        EXPECT_EQ(l.tax.toString(2), c.tax);

        VoucherLine cells;
        cells.productCode = code;
        cells.batchCode = "B1";
        cells.quantity = "10";
        cells.purchaseRate = "10.00";
        cells.pack = "Pack";
        LineTaxDetails details(conn(), settings, "PI", billDate());
        const LineDetails d = details.load(cells);
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        const std::optional<TaxCell> cess = TaxCell::parse(d.cells.value(DetailColumn::Cess));
        EXPECT_EQ(cess ? cess->amount.toString(2) : QStringLiteral("0.00"), c.cess);
        EXPECT_EQ(d.totals.cess.toString(2), c.cess);
        all << cells;
        loaded << d;
    }
    // The lines read together beforehand (as the purchase save reads them)
    // give the same details and ask nothing more of the server.
    LineTaxDetails together(conn(), settings, "PI", billDate());
    together.prefetch(all);
    const auto statements = [&] {
        return conn().openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1).toInt();
    };
    const int before = statements();
    for (qsizetype i = 0; i < all.size(); ++i) EXPECT_EQ(together.load(all[i]).cells, loaded[i].cells) << i;
    EXPECT_EQ(statements(), before + 1);
}

// The VAT of a line's amount is rounded once: 5 % of 24.699 is 1.23.
TEST_F(RowTaxTest, VatOfTheAmountRoundedOnce) {
    product("R", {{"Vat", "5"}});
    batch("R", "B1", "8.233", 1, "Pack");
    PurchaseLine l = line("R", "B1", "3", "8.233");
    ASSERT_TRUE(ComputeRowTax(conn(), slabs({"R"}), switches(), l));
    EXPECT_EQ(l.tax.toString(2), "1.23");
    EXPECT_EQ(l.amount.toString(2), "25.93");
}

// The save works the lines out leaving out the cells only the details window
// shows: every other cell (the rates and amounts it stores) and every total
// come out as the window's, for medicine and other lines, packs and single
// units, free goods with their VAT.
TEST_F(RowTaxTest, TheSavesLinesKeepEveryRateAndAmountOfTheWindows) {
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    stockfx::addGroup(conn(), "1");
    conn().execute("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('MF', 'Maker')");
    stockfx::addProduct(conn(), {.code = "NM", .category = 1, .manf = "MF"});
    product("NM", {{"Tax1", "10"}, {"Tax2", "5"}, {"Vat", "4"}, {"Cess", "2"}, {"Discount", "3"}, {"Surcharge", "1"}}, 0);
    batch("NM", "B1", "10", 10, "Pack");
    batch("NM", "S1", "10", 10, "Single");
    stockfx::addProduct(conn(), {.code = "MD", .category = 0});
    product("MD", {{"Vat", "5"}, {"Cess", "1"}, {"Discount", "2"}}, 4);
    batch("MD", "B1", "80", 1, "Pack", "105");
    stockfx::addProduct(conn(), {.code = "PL", .category = 1});
    product("PL", {});
    batch("PL", "B1", "7", 1, "Single");

    DetailSettings settings;
    settings.taxName[0] = "Excise";
    settings.taxName[1] = "Edu";
    settings.taxApplicable = settings.vatEnabled = settings.cessSwitch = settings.discountEnabled = true;
    settings.manufacturerSwitch = settings.vatForFree = true;
    settings.decimals = 2;
    const auto cells = [](const char* code, const char* batchCode, const char* qty, const char* free,
                          const char* rate, const char* pack, const char* discount, const char* mrp) {
        VoucherLine v;
        v.productCode = code;
        v.batchCode = batchCode;
        v.quantity = qty;
        v.freeQuantity = free;
        v.purchaseRate = rate;
        v.pack = pack;
        v.discount = discount;
        v.mrp = mrp;
        v.amount = "1";
        return v;
    };
    const QList<VoucherLine> lines = {
        cells("NM", "B1", "10", "1", "12.50", "Pack", "2.50", "20"),
        cells("NM", "S1", "7", "0", "3.333", "Single", "0", "0"),
        cells("MD", "B1", "10", "2", "80", "Pack", "5", "105"),
        cells("PL", "B1", "3", "0", "7", "Single", "0", "9"),
    };
    const QList<int> shownOnly = {DetailColumn::Manufacturer, DetailColumn::Expiry,   DetailColumn::Pts,
                                  DetailColumn::QtyRate,      DetailColumn::DiscAmount, DetailColumn::TotalTax,
                                  DetailColumn::TotalDiscount, DetailColumn::Vatable};
    LineTaxDetails window(conn(), settings, "PI", billDate());
    LineTaxDetails save(conn(), settings, "PI", billDate());
    save.leaveOutShownCells();
    save.prefetch(lines);
    for (const VoucherLine& l : lines) {
        SCOPED_TRACE(l.productCode.toStdString() + " " + l.batchCode.toStdString());
        const LineDetails shown = window.load(l);
        const LineDetails stored = save.load(l);
        ASSERT_TRUE(shown.error.isEmpty() && stored.error.isEmpty()) << shown.error.toStdString();
        EXPECT_EQ(stored.medicine, shown.medicine);
        EXPECT_EQ(stored.totals, shown.totals);
        QMap<int, QString> expected = shown.cells;
        for (int column : shownOnly) expected.remove(column);
        if (shown.medicine) expected.remove(DetailColumn::Surcharge);
        EXPECT_EQ(stored.cells, expected);
        // The window's own cells are there to leave out.
        EXPECT_TRUE(shown.cells.contains(DetailColumn::Expiry) && shown.cells.contains(DetailColumn::Vatable));
    }
}

// A line finds its product and batch whatever the letter case and the blanks
// around its codes (plain and other letters), and counts single units only for
// the single pack (blanks around it dropped, any case): its PTS is then the
// rate of one unit.
TEST_F(RowTaxTest, CodesInAnyCaseFindTheirBatchAndOnlySingleUnitsSplitTheRate) {
    stockfx::addGroup(conn(), "1");
    stockfx::addProduct(conn(), {.code = "Ab1", .category = 1});
    product("Ab1", {{"Tax1", "10"}});
    batch("Ab1", "Bx", "50", 10, "Pack");
    stockfx::addProduct(conn(), {.code = "ÄQ", .category = 1});
    product("ÄQ", {{"Tax1", "10"}});
    batch("ÄQ", "Bé", "50", 10, "Pack");
    DetailSettings settings;
    settings.taxName[0] = "Excise";
    settings.taxApplicable = true;
    settings.decimals = 2;
    struct Case {
        const char* code;
        const char* batch;
        const char* pack;
        const char* pts;  // empty: no batch found
    } cases[] = {
        {"Ab1", "Bx", "Pack", "50.00"},
        {" ab1 ", "bx\t", "Pack", "50.00"},
        {"AB1", "BX", "single", "5.00"},
        {"Ab1", "Bx", "SINGLE", "5.00"},
        {"Ab1", "Bx", " Single ", "5.00"},
        {"Ab1", "Bx", "Singles", "50.00"},
        {"Ab1", "Bx", "\u017Fingle", "5.00"},  // the long s: its capital is S
        {"Ab1", "B", "Pack", ""},
        {"äq", " bÉ", "Single", "5.00"},
        {"ÄQ", "Be", "Pack", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.batch + "/" + c.pack);
        VoucherLine v;
        v.productCode = QString::fromUtf8(c.code);
        v.batchCode = QString::fromUtf8(c.batch);
        v.quantity = "10";
        v.purchaseRate = "50.00";
        v.pack = QString::fromUtf8(c.pack);
        LineTaxDetails details(conn(), settings, "PI", billDate());
        const LineDetails d = details.load(v);
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        const bool found = *c.pts != '\0';
        EXPECT_EQ(d.cells.contains(DetailColumn::Expiry), found);
        EXPECT_EQ(d.cells.value(DetailColumn::Pts), found ? QString::fromLatin1(c.pts) : QStringLiteral("50.00"));
        // The product's slab is found by its code all the same.
        EXPECT_EQ(d.cells.value(DetailColumn::Tax1), QStringLiteral("(10%) 50.00"));
    }
}

// What a line's tax is made of, as the save stores and posts it: each part at
// the tax's decimals, adding up to the tax the row shows. Tax 1 10 % of 22.85
// (2.285), VAT 4 % of 25.135 (1.01) and a cess 1 % of 22.85 (0.2285) make
// 3.5235, shown 3.52: the cess takes up what rounding the parts leaves over. A
// tax the company does not name is not charged. A medicine's VAT inside an MRP
// of 99.00 is 4.7145 a unit.
TEST_F(RowTaxTest, ALinesTaxIsMadeOfPartsThatAddUpToIt) {
    product("R", {{"Tax1", "10"}, {"Vat", "4"}, {"Cess", "1"}}, 0);
    batch("R", "B1", "0", 1, "Single");
    product("M", {{"Vat", "5"}, {"Cess", "1"}}, 4);
    PurchaseTaxSwitches unnamed = switches();
    unnamed.taxOn[0] = false;
    const auto parts = [](const PurchaseLine& l) {
        const ChargedTaxes& c = *l.charged;
        return QStringLiteral("%1/%2/%3/%4/%5 = %6")
            .arg(c.tax[0].toString(2), c.tax[1].toString(2), c.tax[2].toString(2), c.vatAmount.toString(2),
                 c.cessAmount.toString(2), l.tax.toString(2));
    };
    const DatedSlabs all = slabs({"R", "M"});
    const struct {
        const char* what;
        PurchaseLine line;
        PurchaseTaxSwitches sw;
        bool medicine;
        const char* parts;
    } cases[] = {
        {"rounding taken up by the cess", line("R", "B1", "1", "22.85", "Single"), switches(), false,
         "2.29/0.00/0.00/1.01/0.22 = 3.52"},
        {"a tax not named", line("R", "B1", "1", "22.85", "Single"), unnamed, false, "0.00/0.00/0.00/0.91/0.23 = 1.14"},
        {"VAT inside an uneven MRP", [] {
             PurchaseLine l = line("M", "NEW", "100", "80");
             l.mrp = m("99");
             return l;
         }(),
         switches(), true, "0.00/0.00/0.00/471.45/4.71 = 476.16"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        bool edited = false;
        QList<PendingBatchRate> pending;
        ASSERT_TRUE(c.medicine ? ComputeRowTaxOnMrp(conn(), all, c.sw, false, c.line, edited, pending)
                               : ComputeRowTax(conn(), all, c.sw, c.line));
        ASSERT_TRUE(c.line.charged.has_value());
        EXPECT_EQ(parts(c.line), c.parts);
        EXPECT_EQ(c.line.charged->total, c.line.tax);
    }
}
