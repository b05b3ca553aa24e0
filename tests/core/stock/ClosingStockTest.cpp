#include "support/BooksCheck.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/StockFixtures.h"
#include "platform/Screen.h"
#include "support/TestDatabase.h"

using namespace stockfx;

class ClosingStockTest : public CompanyDbTest {
protected:
    const QDate from{2024, 4, 1};
    const QDate to{2025, 3, 31};

    void SetUp() override {
        conn().clearErrors();
        clearStockTables(conn());
        conn().execute("DELETE FROM generalledger");
        BooksCheck::standRunningBalances(conn());
        addGroup(conn(), "1");
        addProduct(conn(), {.code = "P1"});
        addProduct(conn(), {.code = "P2"});
        addProduct(conn(), {.code = "ORPHAN", .group = "99"});  // its group does not exist
    }
    void stockOf(const QString& p, const QString& b, double qty, const QDate& d = QDate(2024, 6, 1)) {
        addMovement(conn(), d, p, b, 1, "Purchase", qty);
    }
    // What the saves leave beside the movements and documents a case stands:
    // a batch row for every batch that moved (no purchase rate, so a return
    // counts at its line's rate), the running stock of the movements, and
    // the documents' postings.
    void standBooks() {
        conn().execute("INSERT INTO productbatch (pcode, batchcode, expirydate, Stock, status, cf) "
                       "SELECT DISTINCT i.PCode, i.BatchCode, '2030-12-31', 0, 1, 1 FROM inventory i "
                       "LEFT JOIN productbatch b ON b.pcode = i.PCode AND b.batchcode = i.BatchCode "
                       "WHERE b.pcode IS NULL");
        BooksCheck::standRunningStock(conn());
        BooksCheck::standPostings(conn());
    }
};

TEST_F(ClosingStockTest, ValuesEachBatchAtItsReceiptRatesLowestRateFirst) {
    // 10 packs of 10 at 50 a pack, 30 base units left: 30 x 5.
    addDocument(conn(), 1, "PI", 1, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 10, .cf = 10, .rate = "50"}});
    stockOf("P1", "A", 100);
    addMovement(conn(), QDate(2024, 7, 1), "P1", "A", 2, "Sales", 70);  // another depot: all depots count
    // Received at unit rate 5 and 4 (same bonus and cf), 150 left: 100 x 4 + 50 x 5.
    addDocument(conn(), 2, "PI", 2, QDate(2024, 5, 2), {{.product = "P2", .batch = "B", .qty = 100, .cf = 1, .rate = "5"}});
    addDocument(conn(), 3, "OS", 1, QDate(2024, 4, 1), {{.product = "P2", .batch = "B", .qty = 100, .cf = 1, .rate = "4"}});
    stockOf("P2", "B", 150);
    standBooks();
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), Money(150 + 650));
}

TEST_F(ClosingStockTest, OnlyReceiptsInRangeNotCancelledAndOfReceiptTypesCount) {
    // 150 left, 100 received in range: the other 50 at the batch's purchase
    // rate, none here, so nothing.
    addDocument(conn(), 1, "PI", 1, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 100, .cf = 1, .rate = "2"}});
    addDocument(conn(), 2, "PI", 2, QDate(2024, 3, 31), {{.product = "P1", .batch = "A", .qty = 50, .cf = 1, .rate = "1"}});
    addDocument(conn(), 3, "PI", 3, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 50, .cf = 1, .rate = "1"}},
                /*cancelled*/ true);
    addDocument(conn(), 4, "ST", 1, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 50, .cf = 1, .rate = "1"}});
    addDocument(conn(), 5, "MR", 1, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 50, .cf = 1, .rate = "1"}});
    stockOf("P1", "A", 150);
    // Free quantity counts at the group's unit rate: 4 x 2 + 1 units at 30 / 2.
    addDocument(conn(), 6, "SR", 1, QDate(2024, 6, 1),
                {{.product = "P2", .batch = "F", .qty = 4, .freeQty = 1, .cf = 2, .rate = "30"}});
    stockOf("P2", "F", 9);
    // A batch whose only receipt is before the range is worth its purchase
    // rate, 9 a unit; one with no stock left is not valued.
    addDocument(conn(), 7, "PI", 4, QDate(2024, 3, 1), {{.product = "P2", .batch = "OLD", .qty = 5, .cf = 1, .rate = "9"}});
    stockOf("P2", "OLD", 5);
    addDocument(conn(), 8, "PI", 5, QDate(2024, 5, 1), {{.product = "P2", .batch = "GONE", .qty = 5, .cf = 1, .rate = "9"}});
    stockOf("P2", "GONE", 5);
    addMovement(conn(), QDate(2024, 8, 1), "P2", "GONE", 1, "Sales", 5);
    // Stock after the to-date is not counted; a product whose group is
    // missing counts as any other, as the year end carries it.
    addDocument(conn(), 9, "PI", 6, QDate(2024, 5, 1), {{.product = "ORPHAN", .batch = "X", .qty = 5, .cf = 1, .rate = "9"}});
    stockOf("ORPHAN", "X", 5);
    stockOf("P1", "A", 1000, QDate(2025, 4, 1));
    standBooks();
    conn().execute("UPDATE productbatch SET purrate = 9 WHERE batchcode = 'OLD'");
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), Money(200 + 135 + 45 + 45));
}

TEST_F(ClosingStockTest, ALineWithoutAConversionFactorCountsItsPacksAsSingleUnits) {
    // The saves book such a line's stock as Qty x 1; the valuation must take it the same way,
    // in one group with the lines of the same rate whose factor is 1.
    addDocument(conn(), 1, "PI", 1, QDate(2024, 5, 1),
                {{.product = "P1", .batch = "N", .qty = 10, .cf = sqlNull(), .rate = "3"},
                 {.product = "P1", .batch = "N", .qty = 2, .cf = 1, .rate = "3"}});
    stockOf("P1", "N", 12);
    standBooks();
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), Money(36));
    EXPECT_EQ(FindOpStk(conn(), QDate(2024, 7, 1), from), Money(36));

    Quantity q(4);
    EXPECT_EQ(GiveBatchStockOn(conn(), from, "P1", "N", QDate(2024, 6, 1), q), Money(12));
    EXPECT_EQ(q, Quantity(-8)) << "one group of 12 units";
}

TEST_F(ClosingStockTest, BatchStockOnValuesAQuantityInFixedPointAndReportsWhatIsLeft) {
    MsgRecorder msgs;
    addDocument(conn(), 1, "OS", 1, QDate(2024, 4, 1), {{.product = "P1", .batch = "A", .qty = 3, .cf = 1, .rate = "10"}});
    addDocument(conn(), 2, "ST", 1, QDate(2024, 4, 2), {{.product = "P1", .batch = "A", .qty = 3, .cf = 3, .rate = "10"}});
    addDocument(conn(), 3, "PI", 1, QDate(2024, 4, 9), {{.product = "P1", .batch = "A", .qty = 99, .cf = 1, .rate = "1"}});
    standBooks();
    struct Case {
        Quantity qty;
        Money value;
        Quantity left;
    } cases[] = {
        // Groups by rate then cf: rate 10 cf 1 (3 units at 10), rate 10 cf 3 (9 units at 3.3333...).
        {Quantity(2), Money(20), Quantity(-1)},
        {Quantity(5), Money::fromText("36.6667"), Quantity(-7)},
        {Quantity(12), Money(60), Quantity(0)},
        {Quantity(15), Money(60), Quantity(3)},  // 3 units not covered by receipts up to the date
        {Quantity(0), Money(0), Quantity(0)},
        {Quantity(-4), Money(0), Quantity(-4)},
    };
    for (const Case& c : cases) {
        Quantity q = c.qty;
        EXPECT_EQ(GiveBatchStockOn(conn(), from, "P1", "A", QDate(2024, 4, 8), q), c.value) << c.qty.toString().toStdString();
        EXPECT_EQ(q, c.left) << c.qty.toString().toStdString();
    }
    EXPECT_EQ(Screen::mousePointer(), Screen::vbHourglass);
    Screen::setMousePointer(Screen::vbDefault);
    Quantity q(5);
    EXPECT_EQ(GiveBatchStockOn(conn(), from, "P1", "NONE", QDate(2024, 4, 8), q), Money(0));
    EXPECT_EQ(q, Quantity(5));
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault) << "no receipt groups: the pointer stays";
    EXPECT_TRUE(msgs.requests.isEmpty());
}

// Goods a customer returns come back at their batch's cost (its purchase rate
// per base unit), not at the rate they were sold at, in the receipt groups and
// in the per-batch layers alike; a batch without a purchase rate takes the
// return at the line's own rate.
TEST_F(ClosingStockTest, ACustomersReturnComesBackAtItsBatchsCost) {
    // Batch A: packs of 10 bought at 40 a pack (4 a unit); 10 units bought, 2 singles returned at 6, 1 sold.
    addBatch(conn(), {.product = "P1", .batch = "A", .cf = 10, .purRate = "40"});
    addDocument(conn(), 1, "PI", 1, QDate(2024, 5, 1),
                {{.product = "P1", .batch = "A", .qty = 1, .cf = 10, .rate = "40"}});
    addDocument(conn(), 2, "SR", 1, QDate(2024, 6, 1),
                {{.product = "P1", .batch = "A", .qty = 2, .cf = 1, .rate = "6"}});
    stockOf("P1", "A", 12);
    addMovement(conn(), QDate(2024, 7, 1), "P1", "A", 1, "Sales", 1);
    // Batch B has no purchase rate: its return counts at the 6 it carries.
    addBatch(conn(), {.product = "P2", .batch = "B", .cf = 1});
    addDocument(conn(), 3, "SR", 2, QDate(2024, 6, 1),
                {{.product = "P2", .batch = "B", .qty = 2, .cf = 1, .rate = "6"}});
    stockOf("P2", "B", 2);
    standBooks();
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), Money(11 * 4 + 12));

    StockValuation::Query q;
    q.stockOn = to;
    q.receiptTypes = QStringLiteral("'OS', 'PI', 'SR'");
    q.receiptsFrom = from;
    q.receiptsTo = to;
    // The product chosen by a condition, and by its code alone.
    StockValuation::Query byCode = q;
    byCode.product = QStringLiteral("P1");
    q.condition = QStringLiteral("p.pCode = ?");
    q.values = {QStringLiteral("P1")};
    for (const StockValuation::Query& each : {q, byCode}) {
        Money value;
        StockValuation::stream(conn(), each, [&](const StockValuation::Batch& b) { value += b.value; });
        EXPECT_EQ(value, Money(44)) << "one layer of 12 units at 4" << (each.product.isEmpty() ? "" : ", by code");
    }
}

TEST_F(ClosingStockTest, OpeningStockOnThePeriodStartTakesOnlyThatDaysOpeningStock) {
    addDocument(conn(), 1, "OS", 1, from, {{.product = "P1", .batch = "A", .qty = 10, .cf = 1, .rate = "2"}});
    addMovement(conn(), from, "P1", "A", 1, "OS", 10);
    addMovement(conn(), from, "P1", "A", 2, "Purchase", 7);  // no receipt document: never valued
    addDocument(conn(), 2, "PI", 1, QDate(2024, 5, 1), {{.product = "P1", .batch = "A", .qty = 5, .cf = 1, .rate = "3"}});
    addMovement(conn(), QDate(2024, 5, 1), "P1", "A", 1, "Purchase", 5);
    addMovement(conn(), QDate(2024, 5, 2), "P1", "A", 1, "Sales", 3);
    standBooks();
    const struct {
        QDate on;
        Money value;
    } cases[] = {
        {from, Money(20)},               // the OS column of that day alone: 10 x 2
        {QDate(2024, 5, 1), Money(20)},  // 17 before the day; the purchase of that day is not yet in
        {QDate(2024, 5, 3), Money(35)},  // 19 before the day: 10 x 2 + 5 x 3, 4 units unvalued
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindOpStk(conn(), c.on, from), c.value) << c.on.toString(Qt::ISODate).toStdString();
}
