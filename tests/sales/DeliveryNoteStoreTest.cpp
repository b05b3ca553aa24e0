#include "sales/DeliveryNoteStore.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "support/RecalledVoucherCases.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

DeliveryNoteLine line(const char* p, const char* b, const char* qty, int cf, const char* rate, int rateId = 0) {
    DeliveryNoteLine l;
    l.productCode = QString::fromLatin1(p);
    l.productName = l.productCode == QLatin1String("P1") ? QStringLiteral("Paracetamol") : QStringLiteral("Zinc Syrup");
    l.batchCode = QString::fromLatin1(b);
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.cf = cf;
    l.rate = Money::fromText(QString::fromLatin1(rate));
    l.rateId = rateId;
    return l;
}

DeliveryNote note(const QDate& date, QList<DeliveryNoteLine> lines, int number = 1) {
    DeliveryNote n;
    n.number = number;
    n.date = date;
    n.depot = 1;
    n.partyCode = QStringLiteral("D1");
    n.remarks = QStringLiteral("ahead of invoice");
    n.refNo = QStringLiteral("PO-44");
    n.lines = std::move(lines);
    return n;
}

}  // namespace

// A company with two products, each batch holding 100 base units of opening
// stock: P1 "Paracetamol" batch B1 (singles), P2 "Zinc Syrup" batch Z1 (packs
// of 10). No voucher.
class DeliveryNoteDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('DN', 3, '0'), ('DepotIssue', 4, 'TTD') "
                                      "ON DUPLICATE KEY UPDATE ParamValue = VALUES(ParamValue)"));
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode LIKE 'T_'"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode = 300"));
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES "
                                      "('P1', 'Paracetamol', 'G1', 100), ('P2', 'Zinc Syrup', 'G1', 100)"));
        conn().execute(QStringLiteral(
            "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, cf, Stock) VALUES "
            "('P1', 'B1', '2028-06-30', 12.5, 1, 100), ('P2', 'Z1', '2028-03-31', 200, 10, 100)"));
        BooksCheck::standOpeningStock(conn(), QDate(2026, 4, 1));
        gDefaultDepot = 1;
    }
    static QString text(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params).toString();
    }
    static QString stockOf(const char* p, const char* b) {
        return text(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', b.Stock + 0) FROM Product p JOIN ProductBatch b "
                                   "ON b.pcode = p.pCode WHERE p.pCode = ? AND b.batchcode = ?"),
                    {QString::fromLatin1(p), QString::fromLatin1(b)});
    }
    static QString salesOf(const char* p, const char* date) {
        return text(QStringLiteral("SELECT COALESCE(SUM(Sales), 0) + 0 FROM Inventory WHERE PCode = ? AND InvDate = ?"),
                    {QString::fromLatin1(p), QString::fromLatin1(date)});
    }
    static QString counter() { return text(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'DN'")); }
};

// A note of a pack line and two single lines of one batch lowers Inventory.Sales
// and both running stocks by quantity x cf, writes master and lines as the sales
// window reads them back, moves the counter and posts no ledger line.
TEST_F(DeliveryNoteDbTest, SaveTakesBaseUnitsOutOfStockAndPostsNothingToTheBooks) {
    DeliveryNoteStore store(conn());
    const QString ledgerBefore = text(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger"));
    DeliveryNote n = note(QDate(2026, 4, 3), {line("P2", "Z1", "3", 10, "200", 2), line("P1", "B1", "2", 1, "12.5", 3),
                                              line("P1", "B1", "4", 1, "12.5", 1)});
    n.cashDisc = Money::fromText(QStringLiteral("25"));
    n.exRate = Money::fromText(QStringLiteral("82.5"));
    n.currencyCode = QStringLiteral("USD");
    int number = 0;
    ASSERT_TRUE(store.save(n, true, &number).ok());
    EXPECT_EQ(number, 1);
    EXPECT_EQ(counter(), "1");
    EXPECT_EQ(stockOf("P2", "Z1"), "70.000|70.000");
    EXPECT_EQ(stockOf("P1", "B1"), "94.000|94.000");
    EXPECT_EQ(salesOf("P2", "2026-04-03"), "30.000");
    EXPECT_EQ(salesOf("P1", "2026-04-03"), "6.000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE PCode = 'P1' AND InvDate = '2026-04-03'"), "1");
    // Amt is the lines' quantity x rate (no cf), before the cash discount.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransDate, LedCodeDr, CONCAT('[', LedCodeCr, ']'), Amt, CashDisc, Remarks, "
                   "dcode, FVNo, ExRate, CurrencyCode) FROM TransactionMaster WHERE TransType = 'DN' AND VNo = 1"),
              "2026-04-03|D1|[]|675.0000|25.0000|ahead of invoice|1|PO-44|82.5000|USD");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, PCode, BatchCode, Qty + 0, cf, RateID, Rate + 0) "
                   "ORDER BY SlNo SEPARATOR ' ') FROM TransactionDetail"),
              "1/P2/Z1/3.000/10/2/200.0000 2/P1/B1/2.000/1/3/12.5000 3/P1/B1/4.000/1/1/12.5000");
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger")), ledgerBefore);

    const auto stored = store.recall(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->partyCode, "D1");
    EXPECT_EQ(stored->refNo, "PO-44");
    EXPECT_EQ(stored->exRate.toSqlText(), Money::fromText(QStringLiteral("82.5")).toSqlText());
    EXPECT_EQ(stored->currencyCode, "USD");
    ASSERT_EQ(stored->lines.size(), 3);
    EXPECT_EQ(stored->lines[0].line.cf, 10);
    EXPECT_EQ(stored->lines[0].line.rateId, 2);
    EXPECT_EQ(stored->lines[0].expiry, QDate(2028, 3, 31));
}

// Re-saving unchanged leaves every stock figure, the Code, the number and the
// counter as they were; re-saving on another date moves the Sales to that date;
// deleting gives everything back and steps the counter back.
TEST_F(DeliveryNoteDbTest, ResaveAndDeleteRoundTripReturnStockToItsStart) {
    DeliveryNoteStore store(conn());
    const DeliveryNote n = note(QDate(2026, 4, 3), {line("P2", "Z1", "3", 10, "200")});
    ASSERT_TRUE(store.save(n, true).ok());
    const QString code = text("SELECT Code FROM TransactionMaster WHERE TransType = 'DN' AND VNo = 1");

    const auto shown = store.recall(1);
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(store.save(n, false, nullptr, &*shown).ok());
    EXPECT_EQ(stockOf("P2", "Z1"), "70.000|70.000");
    EXPECT_EQ(salesOf("P2", "2026-04-03"), "30.000");
    EXPECT_EQ(text("SELECT Code FROM TransactionMaster WHERE TransType = 'DN' AND VNo = 1"), code);
    EXPECT_EQ(counter(), "1");

    DeliveryNote moved = n;
    moved.date = QDate(2026, 4, 5);
    const auto unchanged = store.recall(1);
    ASSERT_TRUE(unchanged.has_value());
    ASSERT_TRUE(store.save(moved, false, nullptr, &*unchanged).ok());
    EXPECT_EQ(salesOf("P2", "2026-04-03"), "0.000");
    EXPECT_EQ(salesOf("P2", "2026-04-05"), "30.000");
    EXPECT_EQ(stockOf("P2", "Z1"), "70.000|70.000");

    QStringList products;
    ASSERT_TRUE(store.remove(1, &products).ok());
    EXPECT_EQ(products, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(stockOf("P2", "Z1"), "100.000|100.000");
    EXPECT_EQ(salesOf("P2", "2026-04-05"), "0.000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'DN'"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail"), "0");
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(store.nextNumber(), 1);
}

// A re-save of a note deleted meanwhile stops rather than writing it afresh.
TEST_F(DeliveryNoteDbTest, ResaveOfANoteGoneMeanwhileWritesNothing) {
    DeliveryNoteStore store(conn());
    EXPECT_EQ(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "12.5")}, 4), false).message(),
              voucherGoneText(4));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(stockOf("P1", "B1"), "100.000|100.000");
}

// A re-save or deletion acts on the note recalled and nothing else.
TEST_F(DeliveryNoteDbTest, AReSaveOrDeleteActsOnTheRecalledNoteOnly) {
    DeliveryNoteStore store(conn());
    const QDate day(2026, 4, 3);
    const DeliveryNote edits[] = {
        note(day, {line("P1", "B1", "2", 1, "12.5")}),
        note(day, {line("P2", "Z1", "1", 10, "200")}),
        note(day.addDays(1), {line("P1", "B1", "3", 1, "12.5"), line("P2", "Z1", "1", 10, "200")}),
    };
    checkRecalledVoucherOnly<StoredDeliveryNote>(
        conn(), {[&] { SetUp(); },
                 savesNewVoucher([&](int variant, int* n) { return store.save(edits[variant], true, n); }),
                 [&] { return store.recall(1); },
                 [&](int variant, const StoredDeliveryNote* recalled) {
                     return store.save(edits[variant], false, nullptr, recalled);
                 },
                 [&](const StoredDeliveryNote* recalled) { return store.remove(1, nullptr, recalled); },
                 renamesProduct(conn())});
}

// The counter row is made when the company lacks it, and a new note passes over
// numbers already standing.
TEST_F(DeliveryNoteDbTest, NewNumbersComeFromTheCounterMadeWhenMissing) {
    DeliveryNoteStore store(conn());
    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = 'DN'"));
    int first = 0, second = 0;
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "1")}), true, &first).ok());
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "1")}), true, &second).ok());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(counter(), "2");
    // A note 3 standing past the counter (typed in by an older program) is passed over.
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) "
                                  "VALUES (900, 'DN', 3, '2026-04-03')"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(900, 1, 'P1', 'B1', 0)"));
    int third = 0;
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "1")}, 3), true, &third).ok());
    EXPECT_EQ(third, 4);
}

// A take-back whose stock-movement row is gone gives nothing back: the re-save
// and the delete refuse and change nothing, rather than report success.
TEST_F(DeliveryNoteDbTest, TakeBackOfAMissingMovementRowIsRefused) {
    DeliveryNoteStore store(conn());
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "2", 1, "12.5")}), true).ok());
    BooksCheck::leaveUnchecked("the note's stock movement removed by hand under its batch, as another desk would",
                               BooksCheck::BatchStock | BooksCheck::DocumentStock);
    conn().execute(QStringLiteral("DELETE FROM Inventory WHERE InvDate = '2026-04-03'"));
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored);

    const Outcome resave = store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "12.5")}), false, nullptr,
                                      &*stored);
    EXPECT_FALSE(resave.ok());
    EXPECT_TRUE(resave.message().contains(QStringLiteral("batch B1 of product P1"))) << resave.message().toStdString();
    const Outcome removed = store.remove(1, nullptr, &*stored);
    EXPECT_FALSE(removed.ok());
    EXPECT_TRUE(removed.message().startsWith(QStringLiteral("Data Deletion failed\n")))
        << removed.message().toStdString();
    EXPECT_EQ(stockOf("P1", "B1"), "98.000|98.000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail"), "1");
}

// Deleting steps the counter back only from the newest note; a sales invoice or
// note referring to the note blocks it unless cancelled.
TEST_F(DeliveryNoteDbTest, DeleteStepsCounterBackOnlyFromNewestAndIsBlockedByAReference) {
    DeliveryNoteStore store(conn());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "1")}), true).ok());
    ASSERT_TRUE(store.remove(2).ok());
    EXPECT_EQ(counter(), "3");
    ASSERT_TRUE(store.remove(3).ok());
    EXPECT_EQ(counter(), "2");
    EXPECT_FALSE(store.remove(3).ok());

    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, RefNo, Cancelled) "
                                  "VALUES (800, 'SI', 12, '2026-04-04', 1, 0)"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(800, 1, 'P1', 'B1', 1)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    const Outcome refused = store.remove(1);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), "Transaction already made against the DN:1");
    EXPECT_EQ(stockOf("P1", "B1"), "99.000|99.000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'DN'"), "1");

    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Cancelled = 1 WHERE Code = 800"));
    BooksCheck::removeVoucherLines(conn(), QStringLiteral("SI"), 12);
    EXPECT_TRUE(store.remove(1).ok());
    EXPECT_EQ(stockOf("P1", "B1"), "100.000|100.000");
}

// A batch of 5 base units with a note of 8 is short; what the setting makes of
// it is a table of its three modes.
TEST_F(DeliveryNoteDbTest, NoteLargerThanTheBatchIsShortAndTheSettingDecides) {
    conn().execute(QStringLiteral("UPDATE Inventory SET OS = 5 WHERE PCode = 'P2' AND BatchCode = 'Z1'"));
    BooksCheck::standRunningStock(conn());
    DeliveryNoteStore store(conn());
    const DeliveryNote big = note(QDate(2026, 4, 3), {line("P2", "Z1", "0.8", 10, "200")});
    EXPECT_EQ(store.shortOfStock(big, true), QStringList{QStringLiteral("Zinc Syrup")});
    const DeliveryNote fits = note(QDate(2026, 4, 3), {line("P2", "Z1", "0.5", 10, "200")});
    EXPECT_TRUE(store.shortOfStock(fits, true).isEmpty());
    // Two lines of one batch count together.
    EXPECT_EQ(store.shortOfStock(note(QDate(2026, 4, 3), {line("P2", "Z1", "0.3", 10, "1"), line("P2", "Z1", "0.3", 10, "1")}),
                                 true)
                  .size(),
              1);
    // A stored note's own issue counts as stock when it is saved again.
    ASSERT_TRUE(store.save(fits, true).ok());
    EXPECT_TRUE(store.shortOfStock(fits, false).isEmpty());
    EXPECT_EQ(store.shortOfStock(fits, true).size(), 1);
    // ...but only on or after its stored date: moved to an earlier day, the
    // note finds that day's stock, which its stored issue never touched.
    const struct {
        const char* qty;
        int shortNames;
    } earlier[] = {{"0.5", 0}, {"0.8", 1}};
    for (const auto& c : earlier) {
        SCOPED_TRACE(c.qty);
        EXPECT_EQ(store.shortOfStock(note(QDate(2026, 4, 2), {line("P2", "Z1", c.qty, 10, "200")}), false).size(),
                  c.shortNames);
    }

    const struct {
        int mode;
        StockVerdict::Kind kind;
        const char* message;
    } modes[] = {
        {0, StockVerdict::Go, ""},
        {1, StockVerdict::Ask, "There are Negative Stock for products Zinc Syrup . Continue?"},
        {2, StockVerdict::Refuse, "The Invoice will not be saved due to Negative Stock of Zinc Syrup"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        const StockVerdict v = negativeStockVerdict(m.mode, {QStringLiteral("Zinc Syrup")});
        EXPECT_EQ(v.kind, m.kind);
        EXPECT_EQ(v.message, QString::fromLatin1(m.message));
        EXPECT_EQ(negativeStockVerdict(m.mode, {}).kind, StockVerdict::Go);
    }
}

// A save the server would cut (a reference longer than its column) or one whose
// cash discount passes the total writes nothing at all.
TEST_F(DeliveryNoteDbTest, RefusedOrFailedSaveWritesNothing) {
    DeliveryNoteStore store(conn());
    DeliveryNote tooLong = note(QDate(2026, 4, 3), {line("P1", "B1", "2", 1, "12.5")});
    tooLong.refNo = QString(40, QLatin1Char('R'));
    const Outcome failed = store.save(tooLong, true);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().startsWith(QStringLiteral("Data saving failed"))) << failed.message().toStdString();

    DeliveryNote overDiscounted = note(QDate(2026, 4, 3), {line("P1", "B1", "2", 1, "12.5")});
    overDiscounted.cashDisc = Money::fromText(QStringLiteral("25.01"));
    EXPECT_EQ(store.save(overDiscounted, true).message(),
              "Cash Disc 25.01 is more than the amount it is taken off (25.00).\nNothing is saved.");

    EXPECT_EQ(stockOf("P1", "B1"), "100.000|100.000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE InvDate = '2026-04-03'"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(counter(), "0");
}

// A line of a batch not on file stops a note, new or saved again, before
// anything is written, naming the product and the batch.
TEST_F(DeliveryNoteDbTest, ALineOfABatchNotOnFileIsRefused) {
    DeliveryNoteStore store(conn());
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "2", 1, "12.5")}), true).ok());
    const QString before = storedBooks(conn()) + counter();
    const DeliveryNote missing = note(QDate(2026, 4, 3), {line("P1", "B1", "1", 1, "12.5"), line("P2", "Z9", "1", 10, "200")});
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "saved again");
        const auto stored = store.recall(1);
        ASSERT_TRUE(stored);
        const Outcome refused = isNew ? store.save(missing, true) : store.save(missing, false, nullptr, &*stored);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(),
                  QStringLiteral("The batch Z9 of the product P2 is not on file. The delivery note cannot be saved."));
        EXPECT_EQ(refused.title(), QStringLiteral("Delivery Note"));
        EXPECT_EQ(storedBooks(conn()) + counter(), before);
    }
    // Codes are compared as the server compares them: in another case, the batch is on file.
    EXPECT_TRUE(store.save(note(QDate(2026, 4, 3), {line("p2", "z1 ", "1", 10, "200")}), true).ok());
}

// Recall of a line without a rate type, and of one whose batch is gone.
TEST_F(DeliveryNoteDbTest, RecallReadsMissingRateTypeAsFirstAndGoneBatchAsNoExpiry) {
    DeliveryNoteStore store(conn());
    ASSERT_TRUE(store.save(note(QDate(2026, 4, 3), {line("P1", "B1", "2", 1, "12.5", 3), line("P2", "Z1", "1", 10, "200")}),
                           true)
                    .ok());
    conn().execute(QStringLiteral("UPDATE TransactionDetail SET RateID = NULL"));
    BooksCheck::leaveUnchecked("a batch removed under its movements, as another desk would",
                               BooksCheck::BatchExists | BooksCheck::ProductStock);
    conn().execute(QStringLiteral("DELETE FROM ProductBatch WHERE batchcode = 'B1'"));
    conn().execute(QStringLiteral("DELETE FROM Manufacturer WHERE ManfCode = 'M7'"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M7', 'Acme Labs')"));
    conn().execute(QStringLiteral("UPDATE Product SET ManfCode = 'M7' WHERE pCode = 'P2'"));
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 2);
    EXPECT_EQ(stored->lines[0].line.rateId, 0);
    EXPECT_FALSE(stored->lines[0].expiry.isValid());
    // The lines come with their manufacturers, none where the product has none.
    EXPECT_EQ(stored->lines[0].manufacturer, QString());
    EXPECT_EQ(stored->lines[1].manufacturer, QStringLiteral("Acme Labs"));
    EXPECT_FALSE(store.recall(2).has_value());

    EXPECT_EQ(deliveryRateId(QStringLiteral("MRP"), false), 2);
    EXPECT_EQ(deliveryRateId(QStringLiteral("PTS"), true), 3);
    EXPECT_EQ(deliveryRateId(QStringLiteral("PTS"), false), 0);
    EXPECT_EQ(deliveryRateId(QString(), false), 0);
}

// Parties: the cash tree's ledgers by name, then the debtors' by name; nothing
// else. The window needs the depot-issue account row to open.
TEST_F(DeliveryNoteDbTest, PartiesAreCashLedgersThenDebtorsAndTheDepotIssueRowIsNeeded) {
    conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) "
                                  "VALUES (300, 'Petty Cash', 11, 0)"));
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES "
                                  "('T1', 'Zeta Cash', 11), ('T2', 'Alpha Petty', 300), ('T3', 'Beta Chemists', 9), "
                                  "('T4', 'Acme Medicals', 9), ('T5', 'Aardvark Supplies', 10)"));
    DeliveryNoteStore store(conn());
    QStringList names;
    for (const DeliveryNoteStore::Party& p : store.parties())
        if (p.code.startsWith(QLatin1Char('T'))) names << p.code + QLatin1Char(' ') + p.name;
    EXPECT_EQ(names, (QStringList{"T2 Alpha Petty", "T1 Zeta Cash", "T4 Acme Medicals", "T3 Beta Chemists"}));

    EXPECT_TRUE(store.hasDepotIssueAccount());
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = NULL WHERE ParamName = 'DepotIssue'"));
    EXPECT_FALSE(store.hasDepotIssueAccount());
    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = 'DepotIssue'"));
    EXPECT_FALSE(store.hasDepotIssueAccount());
}
