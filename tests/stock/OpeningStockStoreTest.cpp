#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "stock/OpeningStockStore.h"
#include "core/db/VoucherCounter.h"
#include "core/db/Transaction.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"

namespace {

OpeningStockLine line(const char* p, const char* b, const char* cf, const char* qty, const char* rate,
                      const char* packing = "10's", QDate expiry = QDate(2028, 6, 1)) {
    OpeningStockLine l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.cf = Quantity::fromText(QString::fromLatin1(cf));
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.purRate = Money::fromText(QString::fromLatin1(rate));
    l.salesRate = l.purRate * Quantity::fromText(QStringLiteral("1.5"));
    l.mrp = l.purRate * Quantity::fromUnits(2);
    l.tax = Money::fromText(QStringLiteral("5"));
    l.ast = Money::fromText(QStringLiteral("1"));
    l.vat = Money::fromText(QStringLiteral("12.5"));
    l.packing = QString::fromLatin1(packing);
    l.expiry = expiry;
    return l;
}

OpeningStockVoucher voucher(const QDate& date, QList<OpeningStockLine> lines, int number = 1, qint16 depot = 1) {
    OpeningStockVoucher v;
    v.number = number;
    v.date = date;
    v.depot = depot;
    v.remarks = QStringLiteral("start's stock");
    v.lines = std::move(lines);
    return v;
}

}  // namespace

class OpeningStockStoreTest : public StockDbTest {
protected:
    static QString opstk() { return text("SELECT COALESCE(Balance, 0) + 0 FROM AccountLedger WHERE LedCode = 'OPSTK'"); }
    static QString ops(const char* p, const char* b) {
        return text("SELECT OPS + 0 FROM ProductBatch WHERE pcode = ? AND batchcode = ?",
                    {QString::fromLatin1(p), QString::fromLatin1(b)});
    }
    static QString osOn(const char* date) {
        return text("SELECT COALESCE(SUM(OS), 0) + 0 FROM Inventory WHERE InvDate = ?", {QString::fromLatin1(date)});
    }
};

// An existing batch and a new one: saved, re-saved on another date with other
// quantities, then deleted. Stock, the batches' opening stock, Inventory.OS and
// the OPSTK balance come back to where they started; the new batch stays.
TEST_F(OpeningStockStoreTest, SaveResaveAndDeleteReturnEverythingToItsStart) {
    // Another voucher type's ledger line under the same number is never touched.
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                                  "('2026-04-01', 1, 'JV', 1, 'OPSTK', 77, 0), ('2026-04-01', 2, 'JV', 1, 'CA', 0, 77)"));
    BooksCheck::standRunningBalances(conn());
    BooksCheck::standOpeningBalance(conn(), QStringLiteral("OPSTK"), QStringLiteral("923"));  // 1000 in all
    OpeningStockStore store(conn());
    EXPECT_EQ(store.nextNumber(), 1);

    int number = 0;
    QStringList codes;
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 1), {line("P2", "Z1", "10", "3", "150"),
                                                       line("P1", "N1", "10", "2", "40", " 10's ", QDate(2024, 2, 10))}),
                           true, &number, &codes)
                    .ok());
    EXPECT_EQ(number, 1);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("130.000|130.000"));
    EXPECT_EQ(stockOf("P1", "N1"), QStringLiteral("220.000|20.000"));
    EXPECT_EQ(ops("P2", "Z1"), QStringLiteral("130.000"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', expirydate, purrate, PTR, salesrate, salesrate2, MRP, cf, Packing, OPS, "
                   "status, barcode) FROM ProductBatch WHERE batchcode = 'N1'"),
              QStringLiteral("2024-02-29|40.0000|40.0000|60.0000|60.0000|80.0000|10|10's|20.000|1|778"));
    EXPECT_EQ(osOn("2026-04-01"), QStringLiteral("50.000"));
    // The amount is packs x rate, the factor left out.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt, dcode, Remarks) FROM TransactionMaster WHERE TransType = 'OS'"),
              QStringLiteral("530.0000|1|start's stock"));
    // The voucher charges no tax: the batch's percents are the line's, its tax amounts 0.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Qty, cf, Rate, SalesRate, mrp, tax, tax2, ast, "
                   "tax1per, tax2per, tax3per, vat) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("1:P2:3.000:10:150.0000:225.0000:300.0000:0.0000:0.0000:0.0000:5.000:0.000:1.000:12.500,"
                             "2:P1:2.000:10:40.0000:60.0000:80.0000:0.0000:0.0000:0.0000:5.000:0.000:1.000:12.500"));
    // A line written before the percents were kept held them in tax and ast: it recalls with them.
    conn().execute(QStringLiteral("UPDATE TransactionDetail SET tax = tax1per, ast = tax3per, tax1per = NULL, "
                                  "tax2per = NULL, tax3per = NULL WHERE SlNo = 2"));
    {
        const auto older = store.recall(1);
        ASSERT_TRUE(older);
        ASSERT_EQ(older->lines.size(), 2);
        for (const auto& l : older->lines)
            EXPECT_EQ(l.line.tax.toString() + '/' + l.line.ast.toString() + '/' + l.line.vat.toString(), "5/1/12.5");
    }
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VDate, LedCode, Particulars, DbAmt, Narration) FROM GeneralLedger "
                   "WHERE VType = 'OS'"),
              QStringLiteral("2026-04-01|OPSTK|[Opening Balance]|530.0000|start's stock"));
    EXPECT_EQ(opstk(), QStringLiteral("1530.0000"));
    EXPECT_EQ(store.nextNumber(), 2);

    // Unchanged re-save: nothing moves.
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 2);
    EXPECT_EQ(stored->lines[1].line.expiry, QDate(2024, 2, 29));
    EXPECT_EQ(stored->lines[0].productName, QStringLiteral("Zinc Syrup"));
    OpeningStockVoucher same = voucher(stored->date, {}, 1, stored->depot);
    for (const auto& s : stored->lines) same.lines << s.line;
    ASSERT_TRUE(store.save(same, false, nullptr, nullptr, &*stored).ok());
    EXPECT_EQ(stockOf("P2", "Z1") + stockOf("P1", "N1"), QStringLiteral("130.000|130.000220.000|20.000"));
    EXPECT_EQ(ops("P2", "Z1") + ops("P1", "N1"), QStringLiteral("130.00020.000"));
    EXPECT_EQ(opstk(), QStringLiteral("1530.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'OS'"), "1");

    // Re-save on another date and depot with one line changed: stock and the
    // ledger line move, the batch's opening stock follows the new quantity.
    const auto resaved = store.recall(1);
    ASSERT_TRUE(resaved.has_value());
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 2), {line("P2", "Z1", "10", "1", "150"),
                                                       line("P1", "N1", "10", "2", "40")},
                                   1, 2),
                           false, nullptr, nullptr, &*resaved)
                    .ok());
    EXPECT_EQ(osOn("2026-04-01"), QStringLiteral("0.000"));
    EXPECT_EQ(text("SELECT COALESCE(SUM(OS), 0) + 0 FROM Inventory WHERE InvDate = '2026-04-02' AND dcode = 2"),
              QStringLiteral("30.000"));
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("110.000|110.000"));
    EXPECT_EQ(ops("P2", "Z1"), QStringLiteral("110.000"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', VDate, DbAmt)) FROM GeneralLedger WHERE VType = 'OS'"),
              QStringLiteral("2026-04-02|230.0000"));
    EXPECT_EQ(opstk(), QStringLiteral("1230.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1") << "the same voucher, not a second one";
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N1'"), "1");

    ASSERT_TRUE(store.remove(1, &codes).ok());
    EXPECT_EQ(stockOf("P2", "Z1") + stockOf("P1", "N1"), QStringLiteral("100.000|100.000200.000|0.000"));
    EXPECT_EQ(ops("P2", "Z1") + ops("P1", "N1"), QStringLiteral("100.0000.000"));
    EXPECT_EQ(opstk(), QStringLiteral("1000.0000"));
    EXPECT_EQ(text("SELECT COALESCE(SUM(OS), 0) + 0 FROM Inventory"), QStringLiteral("300.000"))
        << "the fixture's 100 of each batch";
    EXPECT_EQ(text("SELECT GROUP_CONCAT(VType ORDER BY VType) FROM GeneralLedger"), "JP,JV,JV");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + text("SELECT COUNT(*) FROM TransactionDetail"), "00");
    EXPECT_EQ(store.nextNumber(), 1) << "the highest number is free again";
    const Outcome gone = store.remove(1);
    EXPECT_EQ(gone.message(), QStringLiteral(" Record Not found"));
    EXPECT_EQ(gone.title(), OpeningStockStore::kCaption);
}

// A new voucher takes the next free number at the save, whatever it showed; a
// re-save of a voucher another desk deleted is refused; new batches of one
// voucher get consecutive bar codes.
// Every writer of opening-stock lines (the import's line set and set again,
// the year end's and product master's lines from a query) keeps the batch's
// percents as the line's percents and charges no tax; the recall reads them.
TEST_F(OpeningStockStoreTest, EveryWriterKeepsThePercentsAndNoTaxAmounts) {
    BooksCheck::leaveUnchecked("the voucher's line writers tested alone, its amount and stock left to the save",
                               BooksCheck::DocumentAmount | BooksCheck::DocumentStock);
    Transaction t(conn());
    const int code = takeTransactionCode(conn());
    OpeningStockStore::insertVoucherRows(conn(), code, 7, QDate(2026, 4, 1), 1, Money(), QString(), {});
    OpeningStockStore::VoucherHead head;
    head.code = code;
    head.number = 7;
    head.date = QDate(2026, 4, 1);
    head.depot = 1;
    OpeningStockLine l = line("P1", "B1", "1", "4", "10", "Single");
    OpeningStockStore::setVoucherLine(conn(), head, l);
    l.tax = Money(6);
    l.qty = Quantity(5);
    OpeningStockStore::setVoucherLine(conn(), head, l);
    OpeningStockStore::insertVoucherLines(
        conn(), code,
        QStringLiteral("SELECT 2 AS SlNo, 'P2' AS PCode, 3 AS Qty, 'Z1' AS BatchCode, 150 AS Rate, 200 AS SalesRate, "
                       "4 AS tax, 2 AS ast, 5 AS vat, 10 AS cf, 'Strip' AS Packing, 250 AS mrp"),
        {});
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, Qty + 0, tax + 0, tax2 + 0, ast + 0, tax1per + 0, "
                   "tax2per + 0, tax3per + 0, vat + 0) ORDER BY SlNo) FROM TransactionDetail WHERE Code = ?",
                   {code}),
              QStringLiteral("1:5.000:0.0000:0.0000:0.0000:6.000:0.000:1.000:12.500,"
                             "2:3.000:0.0000:0.0000:0.0000:4.000:0.000:2.000:5.000"));
    const auto stored = OpeningStockStore(conn()).recall(7);
    ASSERT_TRUE(stored);
    QStringList percents;
    for (const auto& s : stored->lines)
        percents << s.line.tax.toString() + '/' + s.line.ast.toString() + '/' + s.line.vat.toString();
    EXPECT_EQ(percents, (QStringList{"6/1/12.5", "4/2/5"}));
}

TEST_F(OpeningStockStoreTest, NumbersAndBarCodesAreTakenAtTheSave) {
    OpeningStockStore store(conn());
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                  "(40, 'OS', 6, '2026-04-01'), (41, 'DG', 9, '2026-04-01')"));
    int number = 0;
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 1), {line("P1", "N1", "1", "1", "4", "Single"),
                                                       line("P1", "N2", "1", "1", "4", "Single")},
                                   3),
                           true, &number)
                    .ok());
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text("SELECT Code FROM TransactionMaster WHERE TransType = 'OS' AND VNo = 7"), "42");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(barcode ORDER BY batchcode) FROM ProductBatch WHERE batchcode LIKE 'N%'"),
              QStringLiteral("778,779"));

    const QString before = stockOf("P1", "B1");
    const Outcome gone = store.save(voucher(QDate(2026, 4, 1), {line("P1", "B1", "1", "1", "4")}, 12), false);
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.message(), voucherGoneText(12));
    EXPECT_EQ(gone.title(), OpeningStockStore::kCaption);
    EXPECT_EQ(stockOf("P1", "B1"), before);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'OS'"), "2");

    // Numbers go past 32,767.
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                  "(60, 'OS', 40000, '2026-04-01')"));
    EXPECT_EQ(store.nextNumber(), 40001);
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 1), {line("P1", "B1", "1", "1", "4")}, 7), true, &number).ok());
    EXPECT_EQ(number, 40001);
    // The other desks' numbers, stood as bare headers, go again.
    conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code IN (40, 41, 60)"));
}

// A re-save or deletion acts on the voucher recalled and nothing else (a new
// voucher takes the largest number plus 1, so a deleted last number comes back).
TEST_F(OpeningStockStoreTest, AReSaveOrDeleteActsOnTheRecalledVoucherOnly) {
    OpeningStockStore store(conn());
    const QDate day(2026, 4, 1);
    const OpeningStockVoucher edits[] = {
        voucher(day, {line("P1", "B1", "1", "4", "10")}),
        voucher(day, {line("P2", "Z1", "10", "2", "150")}),
        voucher(day.addDays(1), {line("P1", "B1", "1", "5", "10"), line("P2", "N7", "10", "1", "150")}),
    };
    checkRecalledVoucherOnly<StoredOpeningStock>(
        conn(), {[&] { SetUp(); },
                 savesNewVoucher([&](int variant, int* n) { return store.save(edits[variant], true, n); }),
                 [&] { return store.recall(1); },
                 [&](int variant, const StoredOpeningStock* recalled) {
                     return store.save(edits[variant], false, nullptr, nullptr, recalled);
                 },
                 [&](const StoredOpeningStock* recalled) { return store.remove(1, nullptr, recalled); },
                 renamesProduct(conn())});
}

// Refusals before the transaction, and a failure part way through, leave the
// database as it was.
TEST_F(OpeningStockStoreTest, RefusedOrFailedSavesWriteNothing) {
    OpeningStockStore store(conn());
    const struct {
        const char* what;
        QList<OpeningStockLine> lines;
        const char* message;  // start of the outcome's message
    } cases[] = {
        {"no lines", {}, "This invoice cannot be saved"},
        {"Single with cf 2", {line("P1", "B1", "1", "1", "4", "Single"), line("P1", "N1", "2", "1", "4", " single ")},
         "The row[s] 2 can't be saved.'Single' is a reserved keyword"},
        {"cf 0", {line("P1", "N1", "0", "1", "4")}, "The conversion factor"},
        {"product code too long for its column",
         {line("P1", "N1", "1", "1", "4"), line("P1234567890123456", "N2", "1", "1", "4")}, "Data saving failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = store.save(voucher(QDate(2026, 4, 1), c.lines), true);
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith(QString::fromLatin1(c.message))) << out.message().toStdString();
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + text("SELECT COUNT(*) FROM GeneralLedger") +
                      text("SELECT COUNT(*) FROM ProductBatch") + text("SELECT COUNT(*) FROM Inventory"),
                  "0033");
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
    }
}

// A voucher stored without a depot moved the default depot's stock: its recall
// shows that depot, and deleting it takes the stock back there.
TEST_F(OpeningStockStoreTest, AVoucherWithoutDepotIsTakenBackFromTheDefaultDepot) {
    OpeningStockStore store(conn());
    Restore keepDepot(gDefaultDepot);
    gDefaultDepot = 3;
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 1), {line("P1", "B1", "1", "4", "10")}, 1, 3), true).ok());
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET dcode = NULL"));
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->depot, 3);
    ASSERT_TRUE(store.remove(1).ok());
    EXPECT_EQ(text("SELECT CONCAT(dcode, ':', OS + 0) FROM Inventory WHERE InvDate = '2026-04-01'"),
              QStringLiteral("3:0.000"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
}

// The take-back finds the stock where the voucher's lines put it: on the
// voucher's own row, or on an earlier row of the batch at the voucher's depot
// that the product master joined it to (the row of a purchase invoice). When
// the stock is not at the depot, the re-save and the delete refuse and change
// nothing: nothing is counted twice, and nothing reports a take-back it did not
// make. A line whose product was deleted, with its stock rows, has nothing left
// to take back.
TEST_F(OpeningStockStoreTest, TakeBackFindsTheVoucherStockOrRefuses) {
    OpeningStockStore store(conn());
    const QDate date(2026, 4, 1);
    const auto fresh = [&] {
        for (const char* t : {"Inventory", "TransactionMaster", "TransactionDetail", "GeneralLedger"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // No stock but the voucher's.
        BooksCheck::standRunningStock(conn());
        BooksCheck::standRunningBalances(conn());
        const Outcome out = store.save(
            voucher(date, {line("P1", "B1", "1", "4", "10"), line("P2", "Z1", "10", "3", "150")}), true);
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
    };
    const auto resave = [&] {
        const StoredOpeningStock stored = store.recall(1).value();
        OpeningStockVoucher v = voucher(stored.date, {}, 1, stored.depot);
        for (const auto& s : stored.lines)
            v.lines << s.line;
        return store.save(v, false, nullptr, nullptr, &stored);
    };
    const auto rows = [] {
        return text("SELECT GROUP_CONCAT(CONCAT_WS(':', BatchCode, dcode, InvDate, OS + 0, Purchase + 0) "
                    "ORDER BY BatchCode, dcode, InvDate) FROM Inventory");
    };
    const auto books = [&] {
        return rows() + '/' + stockOf("P1", "B1") + '/' + stockOf("P2", "Z1") + '/' + ops("P1", "B1") + '/' +
               opstk() + '/' + text("SELECT COUNT(*) FROM TransactionDetail") +
               text("SELECT COUNT(*) FROM GeneralLedger");
    };

    // Joined to an earlier invoice row: a re-save moves it to the voucher's
    // date, once; a delete takes it off that row.
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "delete" : "re-save");
        fresh();
        conn().execute(QStringLiteral("UPDATE Inventory SET InvDate = '2026-03-10', Purchase = 50 "
                                      "WHERE BatchCode = 'B1'"));
        const Outcome out = remove ? store.remove(1) : resave();
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
        EXPECT_EQ(rows(), remove ? QStringLiteral("B1:1:2026-03-10:0.000:50.000,Z1:1:2026-04-01:0.000:0.000")
                                 : QStringLiteral("B1:1:2026-03-10:0.000:50.000,B1:1:2026-04-01:4.000:0.000,"
                                                  "Z1:1:2026-04-01:30.000:0.000"));
        EXPECT_EQ(stockOf("P1", "B1") + stockOf("P2", "Z1"),
                  remove ? QStringLiteral("0.000|0.0000.000|0.000")
                         : QStringLiteral("4.000|4.00030.000|30.000"));
    }

    const struct {
        const char* what;
        const char* arrange;
    } missing[] = {
        {"its row is gone", "DELETE FROM Inventory WHERE BatchCode = 'B1'"},
        {"only part of it is left", "UPDATE Inventory SET OS = 3 WHERE BatchCode = 'B1'"},
        {"it sits at another depot", "UPDATE Inventory SET dcode = 2 WHERE BatchCode = 'B1'"},
        {"another batch holds it", "UPDATE Inventory SET BatchCode = 'B2' WHERE BatchCode = 'B1'"},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.what);
        fresh();
        conn().execute(QString::fromLatin1(c.arrange));
        const QString before = books();
        const Outcome saved = resave();
        EXPECT_FALSE(saved.ok());
        EXPECT_TRUE(saved.message().startsWith(QStringLiteral("Data saving failed\n")))
            << saved.message().toStdString();
        EXPECT_TRUE(saved.message().contains(QStringLiteral("B1"))) << saved.message().toStdString();
        EXPECT_EQ(books(), before);
        const Outcome removed = store.remove(1);
        EXPECT_FALSE(removed.ok());
        EXPECT_TRUE(removed.message().startsWith(QStringLiteral("Data Deletion failed\n")))
            << removed.message().toStdString();
        EXPECT_EQ(books(), before);
    }

    fresh();
    for (const char* t : {"Product", "ProductBatch", "Inventory"})
        conn().execute(QStringLiteral("DELETE FROM %1 WHERE pcode = 'P1'").arg(QLatin1String(t)));
    ASSERT_TRUE(store.remove(1).ok());
    EXPECT_EQ(rows(), QStringLiteral("Z1:1:2026-04-01:0.000:0.000"));
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("0.000|0.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + opstk(), QStringLiteral("00.0000"));
}

// A re-save hands back every product whose stock it moved: a line it keeps
// and the line the edit took out, whose stock it gave back.
TEST_F(OpeningStockStoreTest, AReSaveNamesTheProductsOfTheLinesItTookOut) {
    BooksCheck::standRunningBalances(conn());
    OpeningStockStore store(conn());
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 1), {line("P2", "Z1", "10", "3", "150"),
                                                       line("P1", "N1", "10", "2", "40.35")}),
                           true)
                    .ok());
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored);
    QStringList codes;
    ASSERT_TRUE(store.save(voucher(stored->date, {line("P1", "N1", "10", "2", "40.35")}, 1, stored->depot), false,
                           nullptr, &codes, &*stored)
                    .ok());
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000")) << "the fixture's stock back";
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}
