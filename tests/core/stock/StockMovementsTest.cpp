#include "support/BooksCheck.h"
#include "core/db/CodeKeys.h"
#include "core/db/DbError.h"
#include "core/stock/LockedStock.h"
#include "core/stock/StockMovements.h"
#include "core/stock/StockFixtures.h"
#include "support/TestDatabase.h"

using namespace stockfx;

namespace {
Quantity qty(const char* text) { return Quantity::fromText(QString::fromLatin1(text)); }

// Every product's and batch's stock and every movement's sales/returns, a
// line each in key order (codes upper-cased, as the server compares them).
QStringList stockFigures(Connection& c) {
    QStringList out;
    for (Recordset rs = c.openRecordset(
             "SELECT 'product', pCode, '', stock FROM product UNION ALL "
             "SELECT 'batch', pcode, batchcode, Stock FROM productbatch UNION ALL "
             "SELECT 'movement', PCode, BatchCode, CONCAT(Sales, '/', SR) FROM inventory ORDER BY 1, 2, 3, 4");
         !rs.eof(); rs.moveNext())
        out << QStringList{rs.value(0).toString(), rs.value(1).toString().toUpper(), rs.value(2).toString().toUpper(),
                           rs.value(3).toString()}
                   .join(QLatin1Char('|'));
    return out;
}
}  // namespace

class StockMovementsTest : public CompanyDbTest {
protected:
    // P1 holds 100: B1 60 and B2 40 of opening stock.
    void SetUp() override {
        conn().clearErrors();
        clearStockTables(conn());
        conn().execute("DELETE FROM generalledger");
        BooksCheck::standRunningBalances(conn());
        addProduct(conn(), {.code = "P1", .stock = 100});
        addBatch(conn(), {.product = "P1", .batch = "B1", .stock = 60});
        addBatch(conn(), {.product = "P1", .batch = "B2", .stock = 40});
        BooksCheck::standOpeningStock(conn());
    }
    // For the readers: no movement but the case's own, the running stock none.
    void withoutStock() {
        conn().execute("DELETE FROM inventory");
        BooksCheck::standRunningStock(conn());
    }
    // The product's stock near its column's limit, 999999999999999.5: a third
    // batch's opening stock takes it there.
    void standNearTheLimit() {
        addBatch(conn(), {.product = "P1", .batch = "B3"});
        conn().execute("UPDATE productbatch SET Stock = 999999999999899.5 WHERE pcode = 'P1' AND batchcode = 'B3'");
        BooksCheck::standOpeningStock(conn());
    }
    Quantity productStock() { return Quantity::fromVariant(conn().scalar("SELECT stock FROM product WHERE pCode = 'P1'")); }
    Quantity batchStock(const QString& b) {
        return Quantity::fromVariant(
            conn().scalar("SELECT Stock FROM productbatch WHERE pcode = 'P1' AND batchcode = ?", {b}));
    }
};

TEST_F(StockMovementsTest, UpdateStockMovesProductAndBatchRelativelyInsideTheCallersTransaction) {
    MsgRecorder msgs;
    conn().BeginTrans();
    EXPECT_TRUE(sbUpdateStock(conn(), "P1", qty("12.5"), "+", "B1").ok());
    EXPECT_TRUE(sbUpdateStock(conn(), "P1", qty("2.25"), "-", "B2").ok());
    // Other signs do nothing and report nothing.
    for (const char* sign : {"", "*", " +", "+-", "plus"})
        EXPECT_TRUE(sbUpdateStock(conn(), "P1", Quantity(1000), sign, "B1").ok()) << sign;
    // A batch the product does not have: the product still moves.
    EXPECT_TRUE(sbUpdateStock(conn(), "P1", Quantity(1), "+", "NOSUCH").ok());
    EXPECT_TRUE(conn().inTransaction()) << "the caller's transaction stays open";
    EXPECT_EQ(productStock(), qty("111.25"));
    EXPECT_EQ(batchStock("B1"), qty("72.5"));
    EXPECT_EQ(batchStock("B2"), qty("37.75"));
    conn().RollbackTrans();
    EXPECT_EQ(productStock(), qty("100"));
    EXPECT_EQ(batchStock("B1"), qty("60"));
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_FALSE(conn().hasErrors());
}

TEST_F(StockMovementsTest, UpdateStockReturnsAFailureLeavesItInTheErrorListAndSkipsTheBatch) {
    MsgRecorder msgs;
    // Beyond DECIMAL(18,3): the product update fails under the strict session mode.
    standNearTheLimit();
    // Nothing is shown while the save's transaction would still be open.
    const Outcome out = sbUpdateStock(conn(), "P1", Quantity(1), "+", "B1");
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.title(), "Corvena");
    EXPECT_EQ(out.icon(), MsgBox::Information);
    EXPECT_FALSE(out.message().isEmpty());
    EXPECT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(conn().scalar("SELECT stock FROM product WHERE pCode = 'P1'").toString(), "999999999999999.500");
    EXPECT_EQ(batchStock("B1"), qty("60"));
}

TEST_F(StockMovementsTest, CheckStockSumsMovementsUpToTheDateAtTheDepot) {
    withoutStock();
    addMovement(conn(), QDate(2024, 4, 1), "P1", "B1", 1, "Purchase", 100);
    addMovement(conn(), QDate(2024, 4, 2), "P1", "B1", 1, "Sales", 30);
    addMovement(conn(), QDate(2024, 4, 2), "P1", "B1", 2, "IReceipt", 15);
    addMovement(conn(), QDate(2024, 4, 3), "P1", "B1", 1, "DMG", 5);
    addMovement(conn(), QDate(2024, 4, 3), "P1", "B2", 1, "OS", 7);
    BooksCheck::standRunningStock(conn());
    struct Case {
        const char* batch;
        QDate date;
        const char* depot;
        int expected;
    } cases[] = {
        {"B1", QDate(2024, 4, 2), "", 85},       // both depots, on the date included
        {"B1", QDate(2024, 4, 3), "", 80},
        {"B1", QDate(2024, 4, 3), "1", 65},
        {"B1", QDate(2024, 4, 3), " 2 ", 15},     // depot compared as a number
        {"  B1 ", QDate(2024, 4, 3), "1", 65},   // batch code trimmed
        {"B1", QDate(2024, 3, 31), "", 0},       // before any movement
        {"B9", QDate(2024, 4, 3), "", 0},        // no rows
        {"B2", QDate(2024, 4, 3), "2", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeCheckStock(conn(), "P1", c.batch, c.date, "", "", c.depot), Quantity(c.expected))
            << c.batch << " " << c.depot << " " << c.date.toString().toStdString();
    // Several batches read at once: each line its own batch's figure, whatever
    // the letters and trailing blanks of its codes, a batch named twice, one
    // without rows, another product's.
    const QList<std::pair<QString, QString>> batches{
        {"P1", "B1"}, {"p1 ", "b2"}, {"P1", " b1 "}, {"P1", "B9"}, {"P2", "B1"}, {"P1", "B2"}};
    const struct {
        const char* depot;
        QList<int> expected;
    } atOnce[] = {{"", {80, 7, 80, 0, 0, 7}}, {"1", {65, 7, 65, 0, 0, 7}}, {" 2 ", {15, 0, 15, 0, 0, 0}}};
    for (const auto& c : atOnce) {
        QList<Quantity> expected;
        for (int q : c.expected) expected << Quantity(q);
        EXPECT_EQ(computeCheckStocks(conn(), batches, QDate(2024, 4, 3), c.depot), expected) << c.depot;
    }
}

TEST_F(StockMovementsTest, CheckStockAddsBackWhatTheStoredStockOutDocumentTookFromThisBatch) {
    withoutStock();
    addMovement(conn(), QDate(2024, 4, 1), "P1", "B1", 1, "Purchase", 100);
    addMovement(conn(), QDate(2024, 4, 5), "P1", "B1", 1, "Sales", 25);
    addMovement(conn(), QDate(2024, 4, 5), "P1", "B2", 1, "Sales", 40);
    // Invoice 7: 2 packs of 10 plus 5 free singles of B1, and 4 packs of B2.
    addDocument(conn(), 1, "SI", 7, QDate(2024, 4, 5),
                {{.product = "P1", .batch = "B1", .qty = 2, .freeQty = 5, .cf = 10},
                 {.product = "P1", .batch = "B2", .qty = 4, .freeQty = 0, .cf = 10},
                 {.product = "P2", .batch = "B1", .qty = 9, .freeQty = 0, .cf = 1}});
    addDocument(conn(), 2, "SI", 8, QDate(2024, 4, 5),
                {{.product = "P1", .batch = "B1", .qty = 3, .freeQty = sqlNull(), .cf = 1}});
    addDocument(conn(), 3, "SI", 9, QDate(2024, 4, 5), {{.product = "P1", .batch = "B1", .qty = 6, .cf = 1}},
                /*cancelled*/ true);
    addDocument(conn(), 4, "SR", 7, QDate(2024, 4, 5), {{.product = "P1", .batch = "B1", .qty = 11, .cf = 1}});
    addDocument(conn(), 5, "SI", 10, QDate(2024, 4, 5), {{.product = "P1", .batch = "B1", .qty = 4, .cf = sqlNull()}});
    BooksCheck::standRunningStock(conn());
    BooksCheck::standPostings(conn());
    const QDate d(2024, 4, 5);
    struct Case {
        const char* vno;
        const char* type;
        int expected;
    } cases[] = {
        {"7", "SI", 75 + 25},   // 2 x 10 + 5 of B1 only (free goods are not packs); the B2 line touched another batch
        {" 7 ", " SI ", 100},   // number and type trimmed
        {"8", "SI", 78},        // a null free quantity counts 0
        {"10", "SI", 79},       // a null cf counts 1, as the save took it
        {"9", "SI", 75},        // a cancelled document's movements were already reversed
        {"", "SI", 75},         // a new document
        {"7", "", 75},
        {"7", "SR", 75},        // returns bring stock in: nothing to add back
        {"7", "PI", 75},
        {"70", "SI", 75},       // no such document
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeCheckStock(conn(), "P1", "B1", d, c.vno, c.type, ""), Quantity(c.expected))
            << c.vno << " " << c.type;

    // Re-dated to the day before: the stock up to it never lost what invoice 7 took.
    EXPECT_EQ(computeCheckStock(conn(), "P1", "B1", d.addDays(-1), "7", "SI", ""), Quantity(100));
    // An invoice drawn from a delivery note moved no stock: nothing to add back.
    conn().execute("UPDATE TransactionMaster SET RefNo = 3 WHERE Code = 2");
    EXPECT_EQ(computeCheckStock(conn(), "P1", "B1", d, "8", "SI", ""), Quantity(75));
}

TEST_F(StockMovementsTest, BatchQtyAndDepotStock) {
    MsgRecorder msgs;
    withoutStock();
    addMovement(conn(), QDate(2024, 4, 1), "P1", "B1", 1, "Purchase", 10);
    addMovement(conn(), QDate(2024, 4, 2), "P1", "B1", 2, "SR", 2.5);
    addMovement(conn(), QDate(2024, 4, 3), "P1", "B1", 1, "PR", 12.5);  // ins and outs cancel exactly
    addMovement(conn(), QDate(2024, 4, 1), "P1", "B2", 1, "EX", 1);
    BooksCheck::standRunningStock(conn());
    EXPECT_FALSE(GiveBatchQty(conn(), "P1", "B1"));
    EXPECT_TRUE(GiveBatchQty(conn(), "P1", "B2"));
    EXPECT_FALSE(GiveBatchQty(conn(), "P1", "B3"));
    EXPECT_EQ(GiveDepotStock(conn(), "P1", "B1", 1), qty("-2.5"));
    EXPECT_EQ(GiveDepotStock(conn(), "P1", "B1", 2), qty("2.5"));
    EXPECT_EQ(GiveDepotStock(conn(), "P1", "B1", 3), qty("0"));
    EXPECT_TRUE(msgs.requests.isEmpty());
}

TEST_F(StockMovementsTest, MovementRowsAreAddedToOrInsertedAndReducedWithoutInserting) {
    const QDate d(2024, 5, 1);
    withoutStock();
    conn().BeginTrans();
    addInventoryMovement(conn(), d, "P1", "B1", 1, InventoryColumn::Sales, Quantity(21));
    addInventoryMovement(conn(), d, "P1", "B1", 1, InventoryColumn::Sales, Quantity(4));  // the same row grows
    addInventoryMovement(conn(), d, "P1", "B1", 1, InventoryColumn::SR, Quantity(0));     // adds 0: still one row
    addInventoryMovement(conn(), d, "P1", "B1", 2, InventoryColumn::IReceipt, Quantity(3));
    EXPECT_EQ(reduceInventoryMovement(conn(), d, "P1", "B1", 1, InventoryColumn::Sales, Quantity(5)), 1);
    EXPECT_EQ(reduceInventoryMovement(conn(), d, "P1", "B9", 1, InventoryColumn::Sales, Quantity(5)), 0);
    conn().CommitTrans();
    EXPECT_EQ(number(conn(), "SELECT COUNT(*) FROM inventory"), 2);
    EXPECT_DOUBLE_EQ(number(conn(), "SELECT Sales FROM inventory WHERE dcode = 1"), 20);
    EXPECT_DOUBLE_EQ(number(conn(), "SELECT IReceipt FROM inventory WHERE dcode = 2"), 3);
    EXPECT_EQ(GiveDepotStock(conn(), "P1", "B1", 1), qty("-20"));
    // The running stock the save that wrote these rows moves beside them.
    BooksCheck::standRunningStock(conn());
}

// The lines of a save moved at once leave every figure as the same lines moved
// one by one: lines of one batch add up on its movement row and its running
// stock (the server matching the codes as the keys do, letter case aside), a
// batch the product lacks moves only the product, a save longer than one
// statement's share of lines moves every line once, and rows that all take one
// change take it; so with the products' and the batches' lines given apart.
TEST_F(StockMovementsTest, ManyLinesMoveAsTheSameLinesMovedOneByOne) {
    addProduct(conn(), {.code = "P2", .stock = 10});
    addBatch(conn(), {.product = "P2", .batch = "B1", .stock = 10});
    addProduct(conn(), {.code = "PÉ", .stock = 10});
    addBatch(conn(), {.product = "PÉ", .batch = "B1", .stock = 10});
    BooksCheck::standOpeningStock(conn());
    const QDate d(2024, 5, 1);
    // Codes told apart as the keys tell them: letter case and the blanks a
    // code ends in aside, and a letter beyond ASCII as the server compares it.
    QList<StockChange> lines{{"P1", "B1", qty("12.5")},  {"p1", "b1", qty("2.5")}, {"P1", "B2", qty("1.25")},
                             {"P2", "B1", qty("3")},     {"P1", "NOSUCH", qty("1")}, {"P1 ", "B1 ", qty("0.5")},
                             {"PÉ", "B1", qty("1")},     {"pé", "b1", qty("2")}};
    for (int i = 0; i < 250; ++i) lines << StockChange{"P2", "B1", qty("0.002")};
    // Codes of plain ASCII alone: their changes are added up before the statement.
    QList<StockChange> plainLines;
    for (const StockChange& l : lines)
        if (!l.productCode.startsWith(QStringLiteral("PÉ"), Qt::CaseInsensitive)) plainLines << l;
    // Rows all of one change: the batches of two batch codes (the products
    // two changes), and every product and batch alike.
    QList<StockChange> batchesOfOneChange{{"P1", "B1", qty("1")}, {"P2", "B1", qty("1")}, {"P1", "B2", qty("1")}};
    QList<StockChange> allOfOneChange{{"P1", "B1", qty("2")}, {"P2", "B1", qty("2")}};
    const auto figures = [&] { return stockFigures(conn()); };
    struct Case {
        const char* sign;
        InventoryColumn column;
    };
    for (const QList<StockChange>* given : {&lines, &plainLines, &batchesOfOneChange, &allOfOneChange})
    for (const Case& c : {Case{"-", InventoryColumn::Sales}, Case{"+", InventoryColumn::SR}}) {
        SCOPED_TRACE(std::string(c.sign) + (given == &lines        ? " all codes"
                                            : given == &plainLines ? " plain codes"
                                                                   : " rows of one change"));
        const QList<StockChange>& changes = *given;
        conn().BeginTrans();
        for (const StockChange& l : changes) {
            addInventoryMovement(conn(), d, l.productCode, l.batchCode, 1, c.column, l.quantity);
            ASSERT_TRUE(sbUpdateStock(conn(), l.productCode, l.quantity, c.sign, l.batchCode).ok());
        }
        const QStringList oneByOne = figures();
        conn().RollbackTrans();
        conn().BeginTrans();
        addInventoryMovements(conn(), d, 1, c.column, changes);
        ASSERT_TRUE(sbUpdateStocks(conn(), changes, c.sign).ok());
        EXPECT_EQ(figures(), oneByOne);
        conn().RollbackTrans();
        // The same with the products' and the batches' changes given apart.
        conn().BeginTrans();
        addInventoryMovements(conn(), d, 1, c.column, changes);
        ASSERT_TRUE(sbUpdateStocksApart(conn(), changes, changes, c.sign).ok());
        EXPECT_EQ(figures(), oneByOne);
        conn().RollbackTrans();
    }
    EXPECT_EQ(productStock(), qty("100"));
    EXPECT_TRUE(sbUpdateStocksApart(conn(), lines, lines, "*").ok());
    EXPECT_TRUE(sbUpdateStocks(conn(), lines, "*").ok());
    EXPECT_EQ(productStock(), qty("100")) << "another sign moves nothing";
    EXPECT_FALSE(conn().hasErrors());
}

// A save that locks its stock rows by moving them: lines of plain codes added
// up by row (letter case and the blanks a code ends in aside), a product of
// one batch among the lines moved by its code alone, a product of several by
// each batch's; other codes moved a line at a time. Each way stores what the
// lines moved one by one store, and a line whose batch is not on file is named.
TEST_F(StockMovementsTest, LockingMoveStoresWhatTheLinesMovedOneByOneStore) {
    addProduct(conn(), {.code = "P2", .stock = 10});
    addBatch(conn(), {.product = "P2", .batch = "B1", .stock = 10});
    addProduct(conn(), {.code = "P3", .stock = 30});
    for (const char* b : {"B1", "B2", "B3"}) addBatch(conn(), {.product = "P3", .batch = b, .stock = 10});
    addProduct(conn(), {.code = "PÉ", .stock = 10});
    addBatch(conn(), {.product = "PÉ", .batch = "B1", .stock = 10});
    BooksCheck::standOpeningStock(conn());
    const QDate d(2024, 5, 1);
    const auto figures = [&] { return stockFigures(conn()); };
    struct Case {
        const char* name;
        QList<StockChange> lines;
        const char* sign;
        InventoryColumn column;
        std::optional<std::pair<QString, QString>> missing;
    };
    const QList<Case> cases{
        {"one batch a product",
         {{"P2", "B1", qty("1.5")}, {"P1", "B2", qty("2")}, {"p2", "b1 ", qty("0.5")}, {"P3", "B3", qty("4")}},
         "-", InventoryColumn::Sales, std::nullopt},
        {"several batches a product",
         {{"P3", "B2", qty("1")}, {"P1", "B1", qty("2.5")}, {"p3", "b1", qty("3")}, {"P1", "B2", qty("1.25")},
          {"P3 ", "B2", qty("0.75")}, {"P2", "B1", qty("3")}, {"p1", "b1", qty("0.5")}, {"P3", "B3", qty("2")}},
         "+", InventoryColumn::SR, std::nullopt},
        {"a letter beyond ASCII",
         {{"PÉ", "B1", qty("1")}, {"P3", "B1", qty("1")}, {"pé", "b1", qty("2")}, {"P3", "B2", qty("1")}},
         "-", InventoryColumn::Sales, std::nullopt},
        {"a batch not on file", {{"P3", "B1", qty("1")}, {"P1", "NOSUCH", qty("1")}, {"P1", "B1", qty("1")}},
         "-", InventoryColumn::Sales, std::pair<QString, QString>{"P1", "NOSUCH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().BeginTrans();
        for (const StockChange& l : c.lines) {
            addInventoryMovement(conn(), d, l.productCode, l.batchCode, 1, c.column, l.quantity);
            ASSERT_TRUE(sbUpdateStock(conn(), l.productCode, l.quantity, c.sign, l.batchCode).ok());
        }
        const QStringList oneByOne = figures();
        conn().RollbackTrans();
        conn().BeginTrans();
        EXPECT_EQ(lockAndMoveLinesStock(conn(), d, 1, c.column, c.lines, c.sign), c.missing);
        if (!c.missing) {
            EXPECT_EQ(figures(), oneByOne);
        }
        conn().RollbackTrans();
    }
    EXPECT_EQ(productStock(), qty("100"));
    EXPECT_FALSE(conn().hasErrors());
}

// The batches' update or the movements of a locking move fail (a figure
// beyond its column), both sent: the batches' failure fails the move before
// any movement is written, the movements' fails the save's next statement;
// either leaves nothing of the move once the save rolls back.
TEST_F(StockMovementsTest, LockingMoveFailsWithItsBatchesUpdateOrItsMovementsAtTheSavesNextStatement) {
    const QDate d(2024, 5, 1);
    const QString movements = QStringLiteral("SELECT COUNT(*) FROM inventory WHERE InvDate = ?");
    struct Case {
        const char* name;
        const char* nearLimit;  // run inside the save's transaction, so it goes back with it
        bool failsTheMove;      // else its next statement
    };
    const Case cases[] = {
        {"batches", "UPDATE productbatch SET Stock = 999999999999999.5 WHERE pcode = 'P1' AND batchcode = 'B1'", true},
        {"movements",
         "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, SR) VALUES ('2024-05-01', 'P1', 'B1', 1, "
         "999999999999999.5)",
         false},
    };
    const QStringList before = stockFigures(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().clearErrors();
        conn().BeginTrans();
        conn().execute(QString::fromLatin1(c.nearLimit));
        const int standing = conn().scalar(movements, {d}).toInt();
        bool moveFailed = false, nextFailed = false;
        try {
            EXPECT_EQ(lockAndMoveLinesStock(conn(), d, 1, InventoryColumn::SR, {{"P1", "B1", qty("1")}}, "+"),
                      std::nullopt);
        } catch (const DbException&) {
            moveFailed = true;
        }
        if (moveFailed) {
            EXPECT_EQ(conn().scalar(movements, {d}).toInt(), standing);
        }
        try {
            conn().scalar(movements, {d});
        } catch (const DbException& e) {
            nextFailed = true;
            EXPECT_EQ(e.number(), 1264);
        }
        EXPECT_EQ(moveFailed, c.failsTheMove);
        EXPECT_EQ(nextFailed, !c.failsTheMove);
        EXPECT_EQ(conn().errors().size(), 1);
        conn().RollbackTrans();
        EXPECT_EQ(stockFigures(conn()), before);
    }
    conn().clearErrors();
}

// The products' update of a locking move fails (a stock beyond its column):
// the move fails with it, before any batch or movement is written.
TEST_F(StockMovementsTest, LockingMoveFailsWithItsProductsUpdateBeforeTheBatchesMove) {
    standNearTheLimit();
    const QDate d(2024, 5, 1);
    conn().BeginTrans();
    EXPECT_THROW(lockAndMoveLinesStock(conn(), d, 1, InventoryColumn::SR, {{"P1", "B1", qty("1")}}, "+"),
                 DbException);
    EXPECT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(batchStock("B1"), qty("60"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM inventory WHERE InvDate = ?", {d}).toInt(), 0);
    conn().RollbackTrans();
    EXPECT_EQ(conn().scalar("SELECT stock FROM product WHERE pCode = 'P1'").toString(), "999999999999999.500");
    conn().clearErrors();
}
