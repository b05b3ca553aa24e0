#include "support/BooksCheck.h"
#include "core/stock/BatchRates.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockFixtures.h"
#include "platform/FlexGrid.h"
#include "support/TestDatabase.h"

using namespace stockfx;

class BatchRatesTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearStockTables(conn());
        conn().execute("DELETE FROM generalledger");
        BooksCheck::standRunningBalances(conn());
        conn().execute("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla')");
        addProduct(conn(), {.code = "P1", .category = 1, .manf = "M1"});
        addProduct(conn(), {.code = "P2", .manf = "NOPE"});
        addProduct(conn(), {.code = "P3"});
        addProduct(conn(), {.code = "P4", .category = 1});  // no batches
        addBatch(conn(), {.product = "P1", .batch = "B1", .cf = 10, .mrp = "25", .ptr = "20", .salesRate = "22",
                          .purRate = "18", .packing = "10's"});
        addBatch(conn(), {.product = "P1", .batch = "ZERO", .cf = 0, .mrp = "25"});
        addBatch(conn(), {.product = "P1", .batch = "BIG", .cf = 40000, .mrp = "25"});
        addBatch(conn(), {.product = "P2", .batch = "B1", .cf = 10, .mrp = "25"});
        addBatch(conn(), {.product = "P3", .batch = "B1", .cf = 10, .mrp = "0"});
        auto slab = [this](const char* p, int side, int vatOn) {
            conn().execute("INSERT INTO productslab (pcode, purchase, VatOn) VALUES (?, ?, ?)", {p, side, vatOn});
        };
        slab("P1", 0, 0);   // sale side on MRP
        slab("P1", 1, -1);  // purchase side: none chosen, purrate
        slab("P2", 0, 2);   // a basis with no price
        slab("P3", 0, 0);
    }
    // A document as addDocument stands it, with its postings.
    static void document(int code, const QString& type, int vno, const QDate& date, const QList<Line>& lines,
                         bool cancelled = false, const QString& dr = QString(), const QString& cr = QString()) {
        addDocument(conn(), code, type, vno, date, lines, cancelled, dr, cr);
        BooksCheck::standPostings(conn());
    }
};

TEST_F(BatchRatesTest, FreeQuantityVatOnTheBatchPrice) {
    MsgRecorder msgs;
    const Money kVat = Money::fromText("12.5");
    struct Case {
        const char* pcode;
        const char* batch;
        int side;
        int free;
        int lineCf;
        const char* expected;
    } cases[] = {
        {"P1", "B1", 0, 3, 7, "0.94"},    // 25 / 10 = 2.50; 3 x 2.50 x 12.5% = 0.9375; the line cf has no effect
        {"P1", "B1", 1, 3, 2, "1.35"},    // purrate 18 / 10 = 1.80; 2 x 3 x 1.80 x 12.5%
        {"P1", "B1", 0, 0, 1, "0"},
        {"P1", "NOBATCH", 0, 3, 1, "0"},
        {"P2", "B1", 0, 3, 1, "0"},       // basis 2: no price
        {"P3", "B1", 0, 3, 1, "0"},       // MRP 0
        {" P1 ", " B1 ", 0, 3, 1, "0.94"},  // codes trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(giveFreeQtyVat(conn(), Quantity(c.free), c.pcode, c.batch, c.side, kVat, c.lineCf), Money::fromText(c.expected))
            << c.pcode << c.batch << c.side;
    EXPECT_TRUE(msgs.requests.isEmpty());
    // Rounded once to two decimals: 2.11 x 4.5 % is 0.09495, which taken to four
    // decimals first would come out 0.10; the sale and the purchase side alike.
    addBatch(conn(), {.product = "P1", .batch = "ODD", .cf = 10, .mrp = "21.1", .purRate = "21.1"});
    for (int side : {0, 1})
        EXPECT_EQ(giveFreeQtyVat(conn(), Quantity(1), "P1", "ODD", side, Money::fromText("4.5"), 1),
                  Money::fromText("0.09"))
            << side;
    // cf 0 with a price, or a cf beyond 16 bits: shown, 0.
    EXPECT_EQ(giveFreeQtyVat(conn(), Quantity(3), "P1", "ZERO", 0, kVat, 1), Money());
    EXPECT_EQ(giveFreeQtyVat(conn(), Quantity(3), "P1", "BIG", 0, kVat, 1), Money());
    ASSERT_EQ(msgs.requests.size(), 2);
    EXPECT_EQ(msgs.requests[0].title, fnAppTitle());

    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(8);
    grid.setTextMatrix(2, 6, "3");
    grid.setTextMatrix(2, 7, "3");
    EXPECT_EQ(GiveBatchRate(conn(), grid, "P1", "B1", 0, 2, kVat, Money(), 1), Money::fromText("0.94"));
    EXPECT_EQ(GiveBatchRate(conn(), grid, "P1", "B1", 1, 2, kVat, Money(), 2), Money::fromText("1.35"));
    EXPECT_EQ(GiveBatchRate(conn(), grid, "P1", "B1", 0, 1, kVat, Money(), 1), Money::fromText("0"));  // empty cell
    EXPECT_EQ(GiveBatchRate(conn(), grid, "P1", "B1", 0, 9, kVat, Money(), 1), Money::fromText("0"));  // no such row: shown
    EXPECT_EQ(msgs.requests.size(), 3);
}

TEST_F(BatchRatesTest, BatchCfPackingAndField) {
    MsgRecorder msgs;
    EXPECT_EQ(GiveBatchCf(conn(), " P1 ", "B1"), 10);
    EXPECT_EQ(GiveBatchCf(conn(), "P1", "NOBATCH"), 0);
    EXPECT_EQ(GiveBatchCf(conn(), "P_", "B1"), 0);  // matched exactly, not as a pattern
    EXPECT_EQ(GiveBatchCf(conn(), "P1", " B1"), 0);  // the batch code is not trimmed
    EXPECT_EQ(GiveBatchPacking(conn(), "P1", "B1"), "10's");
    EXPECT_EQ(GiveBatchPacking(conn(), "P2", "B1"), "");
    EXPECT_EQ(GiveBatchPacking(conn(), "P1", "B%"), "");
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_EQ(GiveBatchCf(conn(), "P1", "BIG"), 0);  // beyond 16 bits: shown
    EXPECT_EQ(msgs.requests.size(), 1);

    EXPECT_DOUBLE_EQ(GiveBatchField(conn(), " P1 ", " B1 ", "PTR").toDouble(), 20);
    const QVariant none = GiveBatchField(conn(), "P1", "NOBATCH", "PTR");
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(none.toInt(), 0);
    EXPECT_THROW(GiveBatchField(conn(), "P1", "B1", "PTR FROM product; --"), DbException);
    EXPECT_THROW(GiveBatchField(conn(), "P1", "B1", "nosuchcolumn"), DbException);
}

TEST_F(BatchRatesTest, LastRateOfThePartyLatestDayHighestCode) {
    const QDate d1(2024, 4, 1), d3(2024, 4, 3);
    document(1, "SI", 1, d1, {{.product = "P1", .batch = "B1", .qty = 1, .rate = "10"}}, false, "C1", "SA");
    document(4, "SI", 2, d3, {{.product = "P1", .batch = "B1", .qty = 1, .rate = "9"}}, false, "C1", "SA");
    document(5, "SI", 3, d3, {{.product = "P1", .batch = "B1", .qty = 1, .rate = "11"}}, false, "C1", "SA");
    document(6, "SI", 4, d3, {{.product = "P1", .batch = "B2", .qty = 1, .rate = "12"}}, true, "C1", "SA");
    document(7, "SI", 5, QDate(2024, 5, 1), {{.product = "P1", .batch = "B1", .qty = 1, .rate = "99"}},
                false, "C2", "SA");
    document(8, "PI", 1, d1, {{.product = "P1", .batch = "B1", .qty = 1, .rate = "7.25"}}, false, "PU",
                "S1");
    EXPECT_EQ(GiveLastRate(conn(), "SI", "P1", "C1", "B1"), Money::fromText("11"));
    EXPECT_EQ(GiveLastRate(conn(), "SI", "P1", "C1", ""), Money::fromText("12"));  // any batch; cancelled ones count too
    EXPECT_EQ(GiveLastRate(conn(), "PI", "P1", "S1", "B1"), Money::fromText("7.25"));
    EXPECT_EQ(GiveLastRate(conn(), "PI", "P1", "C1", ""), Money::fromText("0"));  // C1 is never the credit party
    EXPECT_EQ(GiveLastRate(conn(), "SR", "P1", "C1", ""), Money::fromText("0"));
    EXPECT_EQ(GiveLastRate(conn(), "SI", "P2", "C1", ""), Money::fromText("0"));
}

TEST_F(BatchRatesTest, CategoryAndManufacturer) {
    EXPECT_EQ(GiveCategory(conn(), "P1"), 1);
    EXPECT_EQ(GiveCategory(conn(), "P2"), 0);
    EXPECT_EQ(GiveCategory(conn(), "P4"), 0);  // no batch
    conn().execute("UPDATE product SET Category = NULL WHERE pCode = 'P1'");
    EXPECT_EQ(GiveCategory(conn(), "P1"), 0);

    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(6);
    grid.setRow(2);
    GiveMfrName(conn(), "P1", grid);
    EXPECT_EQ(grid.TextMatrix(2, 4), "Cipla");
    GiveMfrName(conn(), "P2", grid);  // a manufacturer code with no row
    EXPECT_EQ(grid.TextMatrix(2, 4), "");
    EXPECT_EQ(grid.TextMatrix(1, 4), "");

    EXPECT_EQ(GiveMfrCode(conn(), "  Cipla "), "M1");
    EXPECT_EQ(GiveMfrCode(conn(), "Cip%"), "");
    EXPECT_EQ(GiveMfrCode(conn(), "Nobody"), "");
}
