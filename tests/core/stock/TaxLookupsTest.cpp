#include "core/state/ProgramState.h"
#include "core/stock/TaxLookups.h"
#include "core/stock/StockFixtures.h"
#include "support/TestDatabase.h"

using namespace stockfx;

class TaxLookupsTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearStockTables(conn());
        savedVat_ = gTaxInfo.VatSlabs;
        savedDiscAfter_ = gBlnDiscAfter;
        gTaxInfo.VatSlabs = true;
        gBlnDiscAfter = false;
    }
    void TearDown() override {
        gTaxInfo.VatSlabs = savedVat_;
        gBlnDiscAfter = savedDiscAfter_;
    }
    // productslab row of one side.
    void slab(const QString& pcode, int side, const QVariant& vatOn, const QVariant& cessOn, int vatSlab = -1) {
        conn().execute("INSERT INTO productslab (pcode, purchase, VatOn, CessOn, vat) VALUES (?, ?, ?, ?, ?)",
                       {pcode, side, vatOn, cessOn, vatSlab});
    }
    int vatSlab(const QString& name, const QList<std::tuple<QDate, QDate, QString>>& periods) {
        conn().execute("INSERT INTO slabmaster (taxcode, name) VALUES (6, ?)", {name});
        const int code = conn().lastInsertId().toInt();
        int sl = 1;
        for (const auto& [s, e, r] : periods)
            conn().execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, ?, ?, ?, ?)",
                           {code, sl++, s, e, r});
        return code;
    }

private:
    bool savedVat_ = false;
    bool savedDiscAfter_ = false;
};

TEST_F(TaxLookupsTest, VatOnAndCessOnReadTheSidesCodeExactly) {
    MsgRecorder msgs;
    slab("P1", 0, 1, 4);
    slab("P1", 1, 0, sqlNull());
    slab("P%", 0, 1, 2);  // a code with a pattern character is matched as it is
    EXPECT_EQ(GiveVatOn(conn(), " P1 ", 0), 1);
    EXPECT_EQ(GiveVatOn(conn(), "P1", 1), 0);
    EXPECT_EQ(GiveCessOn(conn(), "P1", 0), 4);
    EXPECT_EQ(GiveCessOn(conn(), "P1", 1), -1);  // empty: none chosen
    EXPECT_EQ(GiveVatOn(conn(), "P2", 0), 0);     // no row
    EXPECT_EQ(GiveVatOn(conn(), "P_", 0), 0);     // no pattern match
    EXPECT_EQ(GiveCessOn(conn(), "P%", 0), 2);
    conn().execute("UPDATE productslab SET VatOn = 70000 WHERE pcode = 'P1' AND purchase = 0");
    EXPECT_EQ(GiveVatOn(conn(), "P1", 0), 0);  // out of range: shown, nothing read
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].title, fnAppTitle());
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Information);
}

TEST_F(TaxLookupsTest, VatPerTakesThePeriodCoveringTheDateBothEndsIncluded) {
    const int vat5 = vatSlab("V5", {{QDate(2024, 4, 1), QDate(2024, 9, 30), "5"},
                                    {QDate(2024, 10, 1), QDate(2025, 3, 31), "12.5"}});
    const int vat4 = vatSlab("V4", {{QDate(2024, 4, 1), QDate(2025, 3, 31), "4"}});
    slab("P1", 0, 0, sqlNull(), vat5);
    slab("P1", 1, 0, sqlNull(), vat4);
    slab("P2", 0, 0, sqlNull(), -1);
    struct Case {
        const char* pcode;
        int side;
        QDate date;
        const char* expected;
    } cases[] = {
        {"P1", 0, QDate(2024, 4, 1), "5"},     {"P1", 0, QDate(2024, 9, 30), "5"},
        {"P1", 0, QDate(2024, 10, 1), "12.5"}, {"P1", 0, QDate(2025, 3, 31), "12.5"},
        {"P1", 0, QDate(2025, 4, 1), "0"},     {"P1", 1, QDate(2024, 10, 1), "4"},
        {"P2", 0, QDate(2024, 10, 1), "0"},    {" P1 ", 0, QDate(2024, 5, 1), "5"},
    };
    gTaxInfo.VatSlabs = false;  // not consulted
    for (const Case& c : cases)
        EXPECT_EQ(GiveVatPer(conn(), c.pcode, c.side, c.date), c.expected) << c.pcode << c.date.toString().toStdString();
}

TEST_F(TaxLookupsTest, TaxBreakupPricesTheFreeQuantityOnTheVatBasis) {
    slab("MRP", 0, 0, sqlNull());
    slab("PTR", 0, 1, sqlNull());
    slab("PTR", 1, 1, sqlNull());
    slab("NONE", 0, -1, sqlNull());
    slab("NONE", 1, -1, sqlNull());
    slab("ODD", 0, 2, sqlNull());
    struct Case {
        const char* pcode;
        int side;
        bool discAfter;
        const char* discount;
        Money expected;
    } cases[] = {
        // MRP 20, PTR 15, rate 12, quantity 3, VAT 5%.
        {"MRP", 0, false, "0", Money::fromText("3")},
        {"NOROW", 0, false, "0", Money::fromText("3")},   // no productslab row: basis 0, MRP
        {"PTR", 0, false, "0", Money::fromText("2.25")},
        {"NONE", 1, false, "0", Money::fromText("2.25")},  // none chosen, purchase: PTR
        {"NONE", 0, false, "0", Money::fromText("1.8")},   // none chosen, sale: the line's rate
        {"ODD", 0, false, "0", Money()},
        {"MRP", 0, false, "1.5", Money::fromText("2.925")},
        {"MRP", 0, true, "1.5", Money::fromText("3")},     // discount after tax: no effect
        {"MRP", 0, false, "100", Money::fromText("-2")},   // MRP basis may go negative
        {"PTR", 0, false, "45", Money()},                  // PTR basis: 0 when nothing is taxable
        {"PTR", 0, false, "46", Money()},
        {"MRP", 0, false, "0.0033", Money::fromText("2.9998")},  // 59.9967 x 5% = 2.999835
    };
    for (const Case& c : cases) {
        gBlnDiscAfter = c.discAfter;
        EXPECT_EQ(sbTaxBreakup(conn(), c.pcode, c.side, Money(20), Money(15), Money(12), Quantity(3),
                               Money::fromText(c.discount), Money(5)),
                  c.expected)
            << c.pcode << " " << c.discount;
    }
    gTaxInfo.VatSlabs = false;
    EXPECT_EQ(sbTaxBreakup(conn(), "MRP", 0, Money(20), Money(15), Money(12), Quantity(3), Money(), Money(5)), Money());
}

TEST_F(TaxLookupsTest, TaxBreakupPurIsTheVatOfTheTaxableAmountToTwoDecimals) {
    EXPECT_EQ(sbTaxBreakupPur(Money::fromText("12.5"), Money::fromText("10.1")), Money::fromText("1.26"));
    EXPECT_EQ(sbTaxBreakupPur(Money::fromText("5"), Money::fromText("10.1")), Money::fromText("0.51"));  // 0.505: halves away from zero
    EXPECT_EQ(sbTaxBreakupPur(Money::fromText("5"), Money::fromText("-10.1")), Money::fromText("-0.51"));
    gTaxInfo.VatSlabs = false;
    EXPECT_EQ(sbTaxBreakupPur(Money::fromText("12.5"), Money::fromText("10.1")), Money::fromText("0"));
}

TEST_F(TaxLookupsTest, DatedSlabsTakeOnePeriodPerKindTheLatestStartingOnValidOnTheDate) {
    const QDate day(2024, 6, 15);
    const int vat = vatSlab("VAT 4", {{QDate(2024, 1, 1), QDate(2024, 12, 31), "4"},
                                      {QDate(2024, 6, 1), QDate(2024, 12, 31), "5"},   // starts later: wins
                                      {QDate(2024, 6, 16), QDate(2024, 12, 31), "9"}});  // not yet valid
    const int cess = vatSlab("Cess", {{day, day, "1.5"}});                              // one day only
    const int ended = vatSlab("Old", {{QDate(2024, 1, 1), day.addDays(-1), "7"}});
    conn().execute("INSERT INTO productslab (pcode, purchase, vat, Cess, CessOn, tax1) VALUES "
                   "('A', 0, ?, ?, -1, ?), ('A', 1, ?, NULL, 3, -1), ('B', 0, ?, ?, NULL, -1)",
                   {vat, cess, ended, cess, ended, cess});
    const DatedSlabs sales = DatedSlabs::load(conn(), {"A", " B ", "A"}, 0, day);
    ASSERT_TRUE(sales.find("A", "VAT"));
    EXPECT_EQ(sales.find("A", "Vat")->rate, Money(5));
    EXPECT_EQ(sales.find("A", "Vat")->cessOn, -1);  // none chosen: kept, it charges no cess
    EXPECT_EQ(sales.find("a", "CESS")->rate, Money::fromText("1.5"));
    EXPECT_FALSE(sales.find("A", "Tax1"));  // ended the day before
    EXPECT_FALSE(sales.find("B", "Vat"));
    ASSERT_TRUE(sales.find("B", "Cess"));
    EXPECT_EQ(sales.find("B", "Cess")->cessOn, 0);  // empty basis
    const DatedSlabs purchase = DatedSlabs::load(conn(), {"A"}, 1, day);
    ASSERT_TRUE(purchase.find("A", "Vat"));
    EXPECT_EQ(purchase.find("A", "Vat")->rate, Money::fromText("1.5"));  // the purchase side's own slab
    EXPECT_EQ(purchase.find("A", "Vat")->cessOn, 3);
    EXPECT_FALSE(purchase.find("A", "Cess"));
    EXPECT_FALSE(DatedSlabs::load(conn(), {"A"}, 0, day.addDays(1)).find("A", "Cess"));
}

// One slab named in several kinds of a product's row counts in each of them,
// the latest period of each kind as ever; a kind naming no slab has none.
TEST_F(TaxLookupsTest, DatedSlabsTakeASlabNamedInSeveralKindsInEach) {
    const QDate day(2024, 6, 15);
    const int gst = vatSlab("G12", {{QDate(2024, 1, 1), QDate(2024, 12, 31), "12"},
                                       {QDate(2024, 4, 1), QDate(2024, 12, 31), "18"}});  // starts later: wins
    const int cess = vatSlab("C1", {{QDate(2024, 1, 1), QDate(2024, 12, 31), "1"}});
    conn().execute("INSERT INTO productslab (pcode, purchase, tax1, tax3, vat, discount, Cess, CessOn) VALUES "
                   "('A', 0, ?, -1, ?, ?, ?, 0), ('B', 0, ?, ?, -1, -1, NULL, 0)",
                   {gst, gst, cess, cess, cess, gst});
    const DatedSlabs slabs = DatedSlabs::load(conn(), {"A", "B"}, 0, day);
    const auto rate = [&](const char* product, const char* kind) {
        const auto s = slabs.find(product, kind);
        return s ? s->rate.toString() : QStringLiteral("none");
    };
    EXPECT_EQ(rate("A", "Tax1"), "18");
    EXPECT_EQ(rate("A", "Vat"), "18");
    EXPECT_EQ(rate("A", "Discount"), "1");
    EXPECT_EQ(rate("A", "Cess"), "1");
    EXPECT_EQ(rate("A", "Tax3"), "none");
    EXPECT_EQ(rate("B", "Tax1"), "1");
    EXPECT_EQ(rate("B", "Tax3"), "18");
    EXPECT_EQ(rate("B", "Cess"), "none");  // no cess slab named
    EXPECT_EQ(rate("B", "Vat"), "none");
    // A product's slabs at once, as a line takes them: each kind it has, in
    // the kinds' order, whatever the code's letter case and padding.
    const auto atOnce = [&](const char* product) {
        QStringList out;
        for (const auto& [kind, slab] : slabs.ofProduct(product))
            out << kSlabKinds.at(kind) + QLatin1Char('=') + slab.rate.toString();
        return out;
    };
    EXPECT_EQ(atOnce("A"), QStringList({"Tax1=18", "Vat=18", "Discount=1", "Cess=1"}));
    EXPECT_EQ(atOnce(" b "), QStringList({"Tax1=1", "Tax3=18"}));
    EXPECT_TRUE(atOnce("C").isEmpty());
}

// The query gives the valid periods of the products' slab rows alone: a
// slab row whose periods ended before the date, and the other side's, give
// none.
TEST_F(TaxLookupsTest, DatedSlabsQueryGivesTheValidPeriodsAlone) {
    const QDate day(2024, 6, 15);
    const int valid = vatSlab("VAT 5", {{QDate(2024, 1, 1), QDate(2024, 12, 31), "5"}});
    const int ended = vatSlab("Old", {{QDate(2024, 1, 1), day.addDays(-1), "7"}});
    slab("A", 0, 1, 0, valid);
    slab("B", 0, 2, 0, ended);
    slab("C", 1, 2, 0, valid);  // the purchase side only
    QStringList rows;
    Recordset rs = conn().openRecordset(DatedSlabs::querySql(3) + " ORDER BY p.pcode",
                                        DatedSlabs::queryValues({"A", "B", "C"}, 0, day));
    for (; !rs.eof(); rs.moveNext()) rows << rs.value(0).toString() + '/' + rs.value(2).toString();
    EXPECT_EQ(rows, (QStringList{"A/5.000"}));
}

// The periods with the slab rows beside them: the periods are those of the
// plain query, and each slab row of the side comes once more as kind 0 with
// its own columns and no period, whether or not a period of it is valid.
TEST_F(TaxLookupsTest, DatedSlabsQueryWithRowsGivesThePeriodsAndEachSlabRowOnce) {
    const QDate day(2024, 6, 15);
    const int gst = vatSlab("G12", {{QDate(2024, 1, 1), QDate(2024, 12, 31), "12"},
                                       {QDate(2024, 4, 1), QDate(2024, 12, 31), "18"}});
    const int ended = vatSlab("Old", {{QDate(2024, 1, 1), day.addDays(-1), "7"}});
    conn().execute("INSERT INTO productslab (pcode, purchase, tax1, vat, discount, Cess, CessOn, VatOn) VALUES "
                   "('A', 0, ?, ?, -1, NULL, 2, 1), ('B', 0, -1, ?, -1, -1, NULL, 0), "
                   "('C', 1, -1, ?, -1, NULL, 0, 1), ('D', 0, -1, -1, -1, NULL, 1, -1)",
                   {gst, gst, ended, gst});
    const QStringList codes{"A", "B", "C", "D", "E"};
    const auto rows = [&](const QString& sql) {
        QStringList out;
        for (Recordset rs = conn().openRecordset(sql, DatedSlabs::queryValues(codes, 0, day)); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) cells << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << cells.join(QLatin1Char('/'));
        }
        out.sort();
        return out;
    };
    const QString columns = QStringLiteral("p.pcode, k.kind, d.Rate, p.CessOn, d.StartDate, d.SlNo");
    QStringList periods = rows(DatedSlabs::querySql(codes.size()));
    EXPECT_EQ(periods, QStringList({"A/1/12.000/2/2024-01-01/1", "A/1/18.000/2/2024-04-01/2", "A/8/12.000/2/2024-01-01/1",
                                    "A/8/18.000/2/2024-04-01/2"}));
    QStringList withRows = rows(DatedSlabs::queryWithRowsSql(codes.size(), columns + QStringLiteral(", p.VatOn")));
    QStringList expected;
    for (const QString& p : periods) expected << p + QStringLiteral("/1");
    expected << "A/0/-/2/-/-/1" << "B/0/-/-/-/-/0" << "D/0/-/1/-/-/-1";
    expected.sort();
    EXPECT_EQ(withRows, expected);
}

// The one cess rule of a line: what each basis code charges the cess on, and
// when. -1 (no basis chosen) and codes no basis has charge none.
TEST(CessBaseTest, EachBasisNamesItsBaseUnderItsCondition) {
    const CessBases line{Money(200), {Money(10), Money(5), Money(2)}, Money(24), Money(3)};
    const CessBases lossLine{Money(-50), {Money(10), Money(5), Money(2)}, Money(24), Money()};
    const CessBases noVat{Money(200), {Money(), Money(), Money()}, Money(), Money(3)};
    const struct {
        qint16 cessOn;
        const CessBases& bases;
        std::optional<Money> base;
    } cases[] = {
        {0, line, Money(200)},   {1, line, Money(10)},    {2, line, Money(5)},      {3, line, Money(2)},
        {4, line, Money(27)},    // the VAT with the VAT of the free quantity
        {-1, line, std::nullopt}, {5, line, std::nullopt}, {9, line, std::nullopt}, {-2, line, std::nullopt},
        {0, lossLine, std::nullopt}, {1, lossLine, std::nullopt}, {4, lossLine, Money(24)},
        {4, noVat, std::nullopt},   {0, noVat, Money(200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cessOn);
        EXPECT_EQ(cessBase(c.cessOn, c.bases), c.base);
        EXPECT_EQ(lineCess(Money(10), c.cessOn, c.bases), c.base ? *c.base / 10 : Money());
    }
}
