#include "MastersFixture.h"

#include "core/db/DataTable.h"
#include "core/state/ProgramState.h"
#include "masters/BatchStore.h"
#include "stock/OpeningStockStore.h"

#include <gtest/gtest.h>

// The batch master's rules and its store: the batch row, the depot-1
// opening-stock voucher, Inventory and the running stock written together.
class BatchStoreTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"product", "productbatch", "inventory", "transactionmaster", "transactiondetail",
                     "generalledger", "productgroup"});
        restartRunningCodes(conn());
        conn().execute(QStringLiteral("UPDATE accountledger SET Balance = 0 WHERE LedCode = 'OPSTK'"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Aspirin', 'G1', 0)"));
    }

    static BatchEntry entry(const QString& batch, int cf, double packs, double singles) {
        BatchEntry e;
        e.productCode = QStringLiteral("P1");
        e.batchCode = batch;
        e.expiry = QDate(2024, 2, 10);
        e.purRate = Money::fromUnits(50);
        e.salesRate = Money::fromUnits(60);
        e.salesRate2 = Money::fromUnits(58);
        e.mrp = Money::fromUnits(70);
        e.cf = Quantity::fromUnits(cf);
        e.packing = cf == 1 ? QString() : QStringLiteral("Strip");
        e.tax = Money::fromUnits(5);
        e.existing = true;
        e.packs = Quantity(packs);
        e.singles = Quantity(singles);
        return e;
    }
    static void save(const BatchEntry& e) {
        const Outcome out = BatchStore::save(conn(), e, QDate(2026, 4, 2));
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
    }
    static QString lines(const QString& batch) {
        QStringList out;
        for (auto rs = conn().openRecordset(
                 QStringLiteral("SELECT SlNo, Qty, Rate, cf, Packing FROM transactiondetail WHERE BatchCode = ? "
                                "ORDER BY SlNo"),
                 {batch});
             !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2x%3/%4 %5")
                       .arg(rs.value(0).toString(), rs.quantity(QStringLiteral("Qty")).toString(),
                            rs.money(QStringLiteral("Rate")).toString(), rs.value(3).toString(), rs.text(QStringLiteral("Packing")));
        return out.join(QStringLiteral(", "));
    }
    static QString figures(const QString& batch) {
        return QStringLiteral("os %1 stock %2 ops %3 amt %4 debit %5")
            .arg(Quantity::fromVariant(value(QStringLiteral("SELECT SUM(OS) FROM inventory WHERE BatchCode = ? AND dcode = 1"),
                                             {batch}))
                     .toString(),
                 Quantity::fromVariant(value(QStringLiteral("SELECT Stock FROM productbatch WHERE batchcode = ?"), {batch}))
                     .toString(),
                 Quantity::fromVariant(value(QStringLiteral("SELECT OPS FROM productbatch WHERE batchcode = ?"), {batch}))
                     .toString(),
                 Money::fromVariant(value(QStringLiteral("SELECT SUM(Amt) FROM transactionmaster WHERE TransType = 'OS'")))
                     .toString(),
                 Money::fromVariant(value(QStringLiteral("SELECT SUM(DbAmt) FROM generalledger WHERE VType = 'OS' "
                                                         "AND LedCode = 'OPSTK'")))
                     .toString());
    }
};

TEST_F(BatchStoreTest, RateQuestionsPackingAndTaxChecks) {
    struct Case {
        int pur, sr1, sr2, mrp, ptr;
        QStringList asked;
    };
    const QString tail = QStringLiteral(".Do you want to continue?");
    const QList<Case> cases{
        {10, 12, 0, 15, 0, {QStringLiteral("Purchase Rate is greater than Sales Rate2") + tail}},
        {10, 12, 12, 11, 0,
         {QStringLiteral("Sales Rate1 is greater than MRP") + tail, QStringLiteral("Sales Rate2 is greater than MRP") + tail}},
        {10, 10, 10, 10, 10, {}},
        {10, 12, 12, 15, 16, {QStringLiteral("PTS is greater than MRP") + tail}},
    };
    for (const Case& c : cases) {
        BatchEntry e = entry(QStringLiteral("B"), 1, 0, 0);
        e.purRate = Money::fromUnits(c.pur);
        e.salesRate = Money::fromUnits(c.sr1);
        e.salesRate2 = Money::fromUnits(c.sr2);
        e.mrp = Money::fromUnits(c.mrp);
        e.ptr = Money::fromUnits(c.ptr);
        QStringList asked;
        for (const auto& q : BatchRules::rateQuestions(e, true)) asked << q.text;
        EXPECT_EQ(asked, c.asked) << c.pur << " " << c.sr1 << " " << c.sr2 << " " << c.mrp;
    }

    struct Packing {
        int cf;
        QString packing;
        bool editing;
        int tax, ast;
        QString fault;
    };
    const QList<Packing> packings{
        {1, QStringLiteral("single "), false, 0, 0, QStringLiteral("'Single' is a reserved keyword, try another name")},
        {1, QStringLiteral("single "), true, 0, 0, {}},
        {10, {}, false, 0, 0, QStringLiteral("Enter Packing")},
        {10, QStringLiteral("SINGLE"), true, 0, 0,
         QStringLiteral("'Single' is a reserved keyword.It is meant for conversion factor 1 , try another name")},
        {1, {}, false, 0, 4, QStringLiteral("AST can be applied only if Tax is present")},
        {1, {}, false, 5, 0, {}},
    };
    for (const Packing& p : packings) {
        BatchEntry e = entry(QStringLiteral("B"), p.cf, 0, 0);
        e.packing = p.packing;
        e.editing = p.editing;
        e.tax = Money::fromUnits(p.tax);
        e.ast = Money::fromUnits(p.ast);
        EXPECT_EQ(BatchRules::packingFault(e).text, p.fault) << p.packing.toStdString();
    }
    EXPECT_EQ(entry(QStringLiteral("B"), 1, 0, 0).storedPacking(), QStringLiteral("Single"));

    BatchEntry big = entry(QStringLiteral("B"), 40000, 0, 0);
    EXPECT_EQ(BatchRules::firstFault(QStringLiteral("Aspirin"), big).text, QStringLiteral("Conversion factor is invalid."));
    big.cf = Quantity::fromUnits(1);
    big.purRate = Money();
    EXPECT_EQ(BatchRules::firstFault(QStringLiteral("Aspirin"), big).text, QStringLiteral("Invalid purchase rate."));
    EXPECT_EQ(BatchRules::firstFault(QStringLiteral("  "), big).text, QStringLiteral("Select the Product Name"));
}

TEST_F(BatchStoreTest, FieldRules) {
    EXPECT_EQ(BatchRules::expiryMonthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(BatchRules::expiryMonthEnd(QDate(2025, 12, 10)), QDate(2025, 12, 31));
    // (packs, singles, cf) -> carried (packs, singles)
    struct Carry {
        int packs, singles, cf, toPacks, toSingles;
    };
    for (const Carry& c : QList<Carry>{{0, 23, 10, 2, 3}, {2, 25, 10, 4, 5}, {0, 7, 10, 0, 7}, {0, 23, 1, 0, 23}}) {
        const auto [p, s] = BatchRules::carryPacks(Quantity::fromUnits(c.packs), Quantity::fromUnits(c.singles),
                                                   Quantity::fromUnits(c.cf));
        EXPECT_EQ(p, Quantity::fromUnits(c.toPacks)) << c.singles << "/" << c.cf;
        EXPECT_EQ(s, Quantity::fromUnits(c.toSingles)) << c.singles << "/" << c.cf;
    }
    for (const Carry& c : QList<Carry>{{0, 25, 10, 2, 5}, {0, 25, 1, 0, 25}}) {
        const auto [p, s] = BatchRules::splitOpening(Quantity::fromUnits(c.singles), Quantity::fromUnits(c.cf));
        EXPECT_EQ(p, Quantity::fromUnits(c.toPacks));
        EXPECT_EQ(s, Quantity::fromUnits(c.toSingles));
    }
    const auto t = BatchRules::taxFields(Money(), Money::fromUnits(4), Money());
    EXPECT_TRUE(t.astToZero);
    EXPECT_FALSE(BatchRules::taxFields(Money::fromUnits(5), Money::fromUnits(4), Money()).vatEnabled);
    EXPECT_FALSE(BatchRules::taxFields(Money::fromUnits(5), Money(), Money::fromUnits(4)).astEnabled);
    EXPECT_EQ(BatchRules::greaterSalesRate(Money::fromUnits(10), Money::fromUnits(12)), QStringLiteral("12"));
    EXPECT_EQ(BatchRules::greaterSalesRate(Money::fromUnits(10), Money::fromUnits(8)), QStringLiteral("10"));
}

// New, edited and further batches of depot 1: the lines, Inventory, running
// stock, OPS, the voucher's amount and its OPSTK debit move together.
TEST_F(BatchStoreTest, OpeningStockInPacksAndSinglesIsBookedOnOneDepotOneVoucher) {
    OpeningVoucherChoice none = BatchStore::ChkOSVoucher(conn(), QStringLiteral("P1"), QStringLiteral("B1"));
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.number, 1);

    save(entry(QStringLiteral("B1"), 10, 2, 3));
    EXPECT_EQ(lines(QStringLiteral("B1")), QStringLiteral("1:2x50/10 Strip, 2:3x5/1 Single"));
    EXPECT_EQ(figures(QStringLiteral("B1")), QStringLiteral("os 23 stock 23 ops 23 amt 115 debit 115"));
    EXPECT_EQ(value(QStringLiteral("SELECT expirydate FROM productbatch WHERE batchcode = 'B1'")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(value(QStringLiteral("SELECT barcode FROM productbatch WHERE batchcode = 'B1'")).toInt(), 100);

    const OpeningVoucherChoice held = BatchStore::ChkOSVoucher(conn(), QStringLiteral("P1"), QStringLiteral("B1"));
    EXPECT_TRUE(held.found);
    EXPECT_EQ(held.number, 1);
    EXPECT_EQ(held.heldAmount, Money::fromUnits(115));

    // Another batch joins the latest depot-1 voucher, its lines after the others.
    save(entry(QStringLiteral("B2"), 1, 0, 7));
    EXPECT_EQ(lines(QStringLiteral("B2")), QStringLiteral("3:7x50/1 Single"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'")), 1);

    // An edit to 1 pack and no singles: the old lines go, the stock falls by 13.
    BatchEntry edit = entry(QStringLiteral("B1"), 10, 1, 0);
    edit.isNew = false;
    edit.oldBatch = QStringLiteral("B1");
    edit.salesRate2 = Money::fromUnits(55);
    save(edit);
    EXPECT_EQ(lines(QStringLiteral("B1")), QStringLiteral("4:1x50/10 Strip"));
    EXPECT_EQ(figures(QStringLiteral("B1")), QStringLiteral("os 10 stock 10 ops 10 amt 400 debit 400"));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT displayrate FROM productbatch WHERE batchcode = 'B1'"))),
              Money::fromUnits(55));
    EXPECT_EQ(Quantity::fromVariant(value(QStringLiteral("SELECT stock FROM product WHERE pCode = 'P1'"))),
              Quantity::fromUnits(17));

    // Both quantities 0: only the batch row changes, the booked stock stays.
    BatchEntry rates = entry(QStringLiteral("B1"), 10, 0, 0);
    rates.isNew = false;
    rates.oldBatch = QStringLiteral("B1");
    rates.purRate = Money::fromUnits(40);
    save(rates);
    EXPECT_EQ(figures(QStringLiteral("B1")), QStringLiteral("os 10 stock 10 ops 10 amt 400 debit 400"));

    // A batch without opening stock writes no stock or voucher row.
    save(entry(QStringLiteral("B3"), 1, 0, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE BatchCode = 'B3'")), 0);
    EXPECT_EQ(BatchStore::batches(conn(), QStringLiteral("P1")).rowCount(), 3);
}

TEST_F(BatchStoreTest, TakenCodesUseAndFailuresLeaveNothing) {
    save(entry(QStringLiteral("B1"), 1, 0, 4));
    const Outcome again = BatchStore::save(conn(), entry(QStringLiteral("b1"), 1, 0, 9), QDate(2026, 4, 2));
    EXPECT_EQ(again.message(), BatchStore::kCodeTakenText);
    EXPECT_EQ(figures(QStringLiteral("B1")), QStringLiteral("os 4 stock 4 ops 4 amt 200 debit 200"));

    // A value the column cannot hold fails the save: no batch, voucher or stock of it.
    BatchEntry tooLong = entry(QStringLiteral("B9"), 10, 1, 0);
    tooLong.packing = QString(30, QLatin1Char('x'));
    EXPECT_FALSE(BatchStore::save(conn(), tooLong, QDate(2026, 4, 2)).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B9'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE BatchCode = 'B9'")), 0);

    EXPECT_TRUE(BatchStore::inUse(conn(), QStringLiteral("P1"), QStringLiteral("B1")));
    EXPECT_EQ(BatchStore::remove(conn(), QStringLiteral("P1"), QStringLiteral("B1")).message(), BatchStore::kInUseText);
    EXPECT_TRUE(BatchStore::inUse(conn(), QStringLiteral("P1"), QStringLiteral(" b1 ")));
    save(entry(QStringLiteral("B2"), 1, 0, 0));
    EXPECT_FALSE(BatchStore::inUse(conn(), QStringLiteral("P1"), QStringLiteral("B2")));
    EXPECT_TRUE(BatchStore::remove(conn(), QStringLiteral("P1"), QStringLiteral("B2")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B2'")), 0);
    // Codes compare by equality: a pattern character names no other batch.
    EXPECT_FALSE(BatchStore::ChkInventory(conn(), QStringLiteral("P1"), QStringLiteral("B_")));
    EXPECT_TRUE(BatchStore::ChkInventory(conn(), QStringLiteral("P1"), QStringLiteral("B1")));
}

// A batch that any table names (a stock movement, a document line, a counter
// bill waiting, a held POS bill, the voucher clipboard, a landed-cost record)
// keeps its code: the rename is refused saying what names it, the delete is
// refused, and no row is left naming a batch that is not there. A batch that
// nothing names is renamed.
TEST_F(BatchStoreTest, ABatchSomethingNamesIsNeitherRenamedNorDeleted) {
    emptyTables({"countersales", "onhold_id", "bufferdetails", "tblwacdetails", "`tblwac-hist-stock`", "`tblwac-product`"});
    const struct {
        const char* words;
        QStringList sql;
    } namers[] = {
        {"stock movements", {"INSERT INTO inventory (InvDate, PCode, BatchCode, dcode) VALUES ('2026-04-02', 'P1', 'B7', 1)"}},
        {"document lines",
         {"INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (900, 1, 'QA', '2026-04-02')",
          "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (900, 1, 'P1', 'B7', 0)"}},
        {"counter bills waiting", {"INSERT INTO countersales (PCode, BatchCode, SlNo, Qty) VALUES ('P1', 'B7', 1, 2)"}},
        {"bills on hold", {"INSERT INTO onhold_id (Issue_Code, SlNo, PCode, BatchId) VALUES (1, 1, 'P1', 'B7')"}},
        {"the voucher clipboard", {"INSERT INTO bufferdetails (PCode, BatchCode) VALUES ('P1', 'B7')"}},
        {"landed-cost details", {"INSERT INTO tblwacdetails (wacCode, SlNo, PCode, BatchCode) VALUES (1, 1, 'P1', 'B7')"}},
        {"landed-cost stock records", {"INSERT INTO `tblwac-hist-stock` (wacCode, PCode, BatchCode) VALUES (1, 'P1', 'B7')"}},
        {"landed-cost batch records", {"INSERT INTO `tblwac-product` (wacCode, PCode, BatchCode) VALUES (1, 'P1', 'B7')"}},
    };
    const auto renamed = [] {
        BatchEntry e = entry(QStringLiteral("B7X"), 1, 0, 0);
        e.isNew = false;
        e.oldBatch = QStringLiteral("B7");
        return BatchStore::save(conn(), e, QDate(2026, 4, 2));
    };
    save(entry(QStringLiteral("B7"), 1, 0, 0));
    for (const auto& n : namers) {
        SCOPED_TRACE(n.words);
        for (const QString& sql : n.sql) conn().execute(sql);
        EXPECT_EQ(BatchStore::namedBy(conn(), QStringLiteral("P1"), QStringLiteral("B7")),
                  QStringList{QString::fromLatin1(n.words)});
        const Outcome refused = renamed();
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), BatchStore::kRenameRefusedText.arg(QString::fromLatin1(n.words)));
        EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(batchcode) FROM productbatch WHERE pcode = 'P1'")).toString(),
                  QStringLiteral("B7"));
        EXPECT_EQ(BatchStore::remove(conn(), QStringLiteral("P1"), QStringLiteral("B7")).message(),
                  BatchStore::kInUseText);
        for (const char* t : {"inventory", "transactiondetail", "transactionmaster", "countersales", "onhold_id",
                              "bufferdetails", "tblwacdetails", "tblwac-hist-stock", "tblwac-product"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(Connection::quoteIdentifier(QString::fromLatin1(t))));
    }
    EXPECT_EQ(std::size(BatchStore::kBatchNamers), std::size(namers)) << "every table that can name a batch";
    // Two tables at once are both named; with nothing left the rename goes ahead.
    conn().execute(QStringLiteral("INSERT INTO countersales (PCode, BatchCode, SlNo, Qty) VALUES ('P1', 'B7', 1, 2)"));
    conn().execute(QStringLiteral("INSERT INTO bufferdetails (PCode, BatchCode) VALUES ('P1', 'B7')"));
    EXPECT_EQ(renamed().message(),
              BatchStore::kRenameRefusedText.arg(QStringLiteral("counter bills waiting, the voucher clipboard")));
    conn().execute(QStringLiteral("DELETE FROM countersales"));
    conn().execute(QStringLiteral("DELETE FROM bufferdetails"));
    const Outcome out = renamed();
    EXPECT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(batchcode) FROM productbatch WHERE pcode = 'P1'")).toString(),
              QStringLiteral("B7X"));
}

// Only depot 1 counts: a batch's opening stock in another depot stays where it is.
TEST_F(BatchStoreTest, AnotherDepotsOpeningStockIsLeftAlone) {
    conn().execute(QStringLiteral("INSERT IGNORE INTO depot (DCode, DName) VALUES (2, 'Annexe')"));
    OpeningStockLine line;
    line.productCode = QStringLiteral("P1");
    line.batchCode = QStringLiteral("B5");
    line.expiry = QDate(2030, 3, 1);
    line.packing = QStringLiteral("Single");
    line.qty = Quantity::fromUnits(3);
    line.purRate = Money::fromUnits(50);
    OpeningStockVoucher v;
    v.date = QDate(2026, 4, 1);
    v.depot = 2;
    v.lines = {line};
    ASSERT_TRUE(OpeningStockStore(conn()).save(v, true).ok());
    EXPECT_FALSE(BatchStore::ChkOSVoucher(conn(), QStringLiteral("P1"), QStringLiteral("B5")).found);
    EXPECT_FALSE(BatchStore::ChkInventory(conn(), QStringLiteral("P1"), QStringLiteral("B5")));

    BatchEntry e = entry(QStringLiteral("B5"), 1, 0, 4);
    e.isNew = false;
    e.oldBatch = QStringLiteral("B5");
    save(e);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'")), 2)
        << "a depot-1 voucher of its own";
    EXPECT_EQ(Quantity::fromVariant(value(QStringLiteral("SELECT OS FROM inventory WHERE BatchCode = 'B5' AND dcode = 2"))),
              Quantity::fromUnits(3));
    EXPECT_EQ(figures(QStringLiteral("B5")), QStringLiteral("os 4 stock 7 ops 7 amt 350 debit 350"));
}

// A batch standing on two depot-1 vouchers keeps its opening stock on the one
// with the lowest Code: its lines leave the other, which keeps its other lines.
TEST_F(BatchStoreTest, ABatchOnTwoVouchersEndsOnTheFirst) {
    const auto line = [](const QString& batch, int qty) {
        OpeningStockLine l;
        l.productCode = QStringLiteral("P1");
        l.batchCode = batch;
        l.expiry = QDate(2030, 3, 1);
        l.packing = QStringLiteral("Single");
        l.qty = Quantity::fromUnits(qty);
        l.purRate = Money::fromUnits(50);
        return l;
    };
    OpeningStockStore store(conn());
    OpeningStockVoucher first;
    first.date = QDate(2026, 4, 1);
    first.depot = 1;
    first.lines = {line(QStringLiteral("B7"), 2)};
    ASSERT_TRUE(store.save(first, true).ok());
    OpeningStockVoucher second = first;
    second.lines = {line(QStringLiteral("B7"), 3), line(QStringLiteral("B8"), 1)};
    ASSERT_TRUE(store.save(second, true).ok());
    const OpeningVoucherChoice c = BatchStore::ChkOSVoucher(conn(), QStringLiteral("P1"), QStringLiteral("B7"));
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.number, 1);
    EXPECT_EQ(c.heldAmount, Money::fromUnits(100)) << "its own lines only";

    BatchEntry e = entry(QStringLiteral("B7"), 1, 0, 10);
    e.isNew = false;
    e.oldBatch = QStringLiteral("B7");
    save(e);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(m.VNo) FROM transactiondetail d JOIN transactionmaster m "
                                   "ON m.Code = d.Code WHERE d.BatchCode = 'B7'"))
                  .toString(),
              QStringLiteral("1"));
    EXPECT_EQ(figures(QStringLiteral("B7")), QStringLiteral("os 10 stock 10 ops 10 amt 550 debit 550"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE BatchCode = 'B8'")), 1);
}

// Single units of a pack-priced batch are valued from the pack's rate, rounded
// once: 180 singles of a pack of 15 at 28.75 are 345.00 (the unit rate 1.9167
// would make them 345.01); the stored unit rate stays 1.9167.
TEST_F(BatchStoreTest, SinglesOfAPackAreValuedFromThePackRateRoundedOnce) {
    const qint16 decimals = std::exchange(gDecimalPlaces, qint16(2));
    BatchEntry e = entry(QStringLiteral("B15"), 15, 0, 180);
    e.purRate = Money::fromText(QStringLiteral("28.75"));
    save(e);
    gDecimalPlaces = decimals;
    EXPECT_EQ(lines(QStringLiteral("B15")), QStringLiteral("1:180x1.9167/1 Single"));
    EXPECT_EQ(figures(QStringLiteral("B15")), QStringLiteral("os 180 stock 180 ops 180 amt 345 debit 345"));
}
