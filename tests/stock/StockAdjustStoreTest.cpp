#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "stock/StockAdjustStore.h"
#include "support/RecalledVoucherCases.h"

namespace {

StockAdjustLine line(const char* p, const char* b, const char* qty, const char* rate, const char* bonus = "0") {
    return {QString::fromLatin1(p), QString::fromLatin1(b), Quantity::fromText(QString::fromLatin1(qty)),
            Money::fromText(QString::fromLatin1(rate)), Money::fromText(QString::fromLatin1(bonus))};
}

StockAdjustVoucher voucher(const QDate& date, QList<StockAdjustLine> lines, int number = 1) {
    StockAdjustVoucher v;
    v.number = number;
    v.date = date;
    v.depot = 1;
    v.remarks = QStringLiteral("it's broken");
    v.lines = std::move(lines);
    return v;
}

struct RoundTrip {
    StockAdjustKind kind;
    const char* column;
    const char* afterSave;    // stock of P1/B1 after the save (starts 100|100)
    const char* afterResave;  // after the re-save with 7 on another date
    const char* amount;       // Amt of the first save
};

}  // namespace

class StockAdjustStoreTest : public StockDbTest {
protected:
    void SetUp() override { StockDbTest::SetUp(); }
};

// Save, re-save on another date and delete, per type: the stock comes back to
// where it started, the movement leaves the first date's rows, and the counter
// moves on and back.
TEST_F(StockAdjustStoreTest, SaveResaveAndDeleteReturnStockToItsStartForEachType) {
    const RoundTrip cases[] = {
        {StockAdjustKind::Damage, "DMG", "195.000|95.000", "193.000|93.000", "62.5000"},
        {StockAdjustKind::Excess, "EX", "205.000|105.000", "207.000|107.000", "58.7500"},
        {StockAdjustKind::Shortage, "SH", "195.000|95.000", "193.000|93.000", "58.7500"},
    };
    const QDate first(2026, 4, 3), second(2026, 4, 5);
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.column);
        const StockAdjustType& type = stockAdjustType(c.kind);
        StockAdjustStore store(conn(), type);
        // Two lines of one batch add to one Inventory row; the second carries a bonus of 10%.
        int number = 0;
        ASSERT_TRUE(store.save(voucher(first, {line("P1", "B1", "2", "12.5"), line("P1", "B1", "3", "12.5", "10")}),
                               true, &number)
                        .ok());
        EXPECT_EQ(number, 1);
        EXPECT_EQ(stockOf("P1", "B1"), QString::fromLatin1(c.afterSave));
        EXPECT_EQ(movedIn(QString::fromLatin1(c.column), "P1", "B1"), QStringLiteral("5.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE PCode = 'P1' AND InvDate = '2026-04-03'"), "1");
        EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt, Remarks, dcode, RefNo, COALESCE(Repcode, 'none')) FROM "
                       "TransactionMaster WHERE TransType = ? AND VNo = 1",
                       {type.transType}),
                  QStringLiteral("%1|it's broken|1|0|none").arg(QString::fromLatin1(c.amount)))
            << "no document raised it: the reference keeps its default";
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, Qty, Bonus, cf) ORDER BY SlNo) FROM TransactionDetail"),
                  QStringLiteral("1:2.000:0.000:1,2:3.000:10.000:1"));
        EXPECT_EQ(store.counter(), 1);

        StockAdjustVoucher edited = voucher(second, {line("P1", "B1", "7", "12.5")});
        const auto shown = store.recall(1);
        ASSERT_TRUE(shown.has_value());
        ASSERT_TRUE(store.save(edited, false, nullptr, &*shown).ok());
        EXPECT_EQ(stockOf("P1", "B1"), QString::fromLatin1(c.afterResave));
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(SUM(%1 * (InvDate = '2026-04-03')) + 0, '/', "
                                      "SUM(%1 * (InvDate = '2026-04-05')) + 0) FROM Inventory")
                           .arg(QString::fromLatin1(c.column))),
                  QStringLiteral("0.000/7.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1") << "the same voucher, not a second one";
        EXPECT_EQ(store.counter(), 1) << "a re-save keeps its number";

        QStringList codes;
        ASSERT_TRUE(store.remove(1, &codes).ok());
        EXPECT_EQ(codes, QStringList{QStringLiteral("P1")});
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
        EXPECT_EQ(movedIn(QString::fromLatin1(c.column), "P1", "B1"), QStringLiteral("0.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE PCode = 'P1' AND OS = 0"), "2")
            << "movement rows stay, emptied";
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + text("SELECT COUNT(*) FROM TransactionDetail"), "00");
        EXPECT_EQ(store.counter(), 0) << "the last number is given back";
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
    }
}

// A damage voucher a sales return raised, recalled in the damage window and
// saved again, still names that return's invoice and salesman; its amount is
// the window's total.
TEST_F(StockAdjustStoreTest, AReSaveKeepsTheDocumentThatRaisedTheVoucher) {
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Damage));
    const RaisingDocument raisedBy{77, QStringLiteral("SM1")};
    int number = 0;
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "3", "12.45")}), true, &number, nullptr,
                           Transaction::Own, &raisedBy)
                    .ok());
    const auto shown = store.recall(number);
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "2", "12.45")}, number), false, nullptr, &*shown)
                    .ok());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt, RefNo, Repcode) FROM TransactionMaster"), QStringLiteral("24.9000|77|SM1"));
    ASSERT_TRUE(store.remove(number).ok());
}

// The number is taken at the save: another desk's save meanwhile, a number
// already standing past the counter, and a company without the counter row.
TEST_F(StockAdjustStoreTest, ANewVoucherTakesTheNextFreeNumberAtTheSave) {
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Damage));
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '15' WHERE ParamName = 'DG'"));
    int number = 0;
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}, 15), true, &number).ok());
    EXPECT_EQ(number, 16);
    EXPECT_EQ(store.counter(), 16);

    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                  "(50, 'DG', 17, '2026-04-01'), (51, 'DG', 18, '2026-04-01')"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(50, 1, 'P1', 'B1', 0), (51, 1, 'P1', 'B1', 0)"));
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}, 17), true, &number).ok());
    EXPECT_EQ(number, 19) << "numbers that stand are passed over";
    EXPECT_EQ(text("SELECT Code FROM TransactionMaster WHERE VNo = 19"), "52") << "Code: the largest plus 1";

    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = 'SH'"));
    StockAdjustStore shortage(conn(), stockAdjustType(StockAdjustKind::Shortage));
    EXPECT_EQ(shortage.nextNumber(), 1);
    ASSERT_TRUE(shortage.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}), true, &number).ok());
    ASSERT_TRUE(shortage.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}), true, &number).ok());
    EXPECT_EQ(number, 2) << "the missing counter is made, not every voucher numbered 1";
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'SH'"), "2");
}

// A failing statement or a value the server would cut to fit (a warning) part
// way through leaves nothing: no rows, no stock moved, the counter as it was.
TEST_F(StockAdjustStoreTest, AFailurePartWayLeavesNothingWritten) {
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Damage));
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}), true).ok());
    const struct {
        const char* what;
        StockAdjustLine bad;
        const char* reason;
        const char* trigger = nullptr;
    } cases[] = {
        {"a quantity finer than the column keeps", line("P2", "Z1", "1.2345", "20"), "truncated"},
        {"the second line's row refused", line("P2", "Z1", "1", "20"), "refused",
         "CREATE TRIGGER adjust_test_refuse BEFORE INSERT ON TransactionDetail FOR EACH ROW "
         "BEGIN IF NEW.SlNo = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.trigger) conn().execute(QString::fromLatin1(c.trigger));
        const Outcome out = store.save(voucher(QDate(2026, 4, 4), {line("P1", "B1", "2", "12.5"), c.bad}), true);
        if (c.trigger) conn().execute(QStringLiteral("DROP TRIGGER adjust_test_refuse"));
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith(QStringLiteral("Data saving failed"))) << out.message().toStdString();
        EXPECT_TRUE(out.message().contains(QString::fromLatin1(c.reason), Qt::CaseInsensitive))
            << out.message().toStdString();
        EXPECT_EQ(out.title(), QStringLiteral("Damage"));
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("199.000|99.000"));
        EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE OS = 0"), "1");
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1");
        EXPECT_EQ(store.counter(), 1);
    }
    // A failing re-save keeps the stored voucher whole.
    const auto shown = store.recall(1);
    ASSERT_TRUE(shown.has_value());
    const Outcome out =
        store.save(voucher(QDate(2026, 4, 4), {line("P2", "Z1", "1.2345", "20")}), false, nullptr, &*shown);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransDate, Amt) FROM TransactionMaster"), "2026-04-03|12.5000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail"), "1");
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("199.000|99.000"));
}

// Deleting: an older voucher leaves its number as a gap; a voucher gone meanwhile
// is "not found"; a delete that fails says so and changes nothing.
TEST_F(StockAdjustStoreTest, DeleteGapsNotFoundAndFailure) {
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Excess));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P1", "B2", "1", "4")}), true).ok());
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (LedCode, VType, VNo, VDate, DbAmt, SlNo) "
                                  "VALUES ('X', 'EX', 2, '2026-04-03', 0, 1)"));
    ASSERT_TRUE(store.remove(2).ok());
    EXPECT_EQ(store.counter(), 3) << "an older number becomes a gap";
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0");
    EXPECT_EQ(stockOf("P1", "B2"), QStringLiteral("202.000|102.000"));

    const Outcome gone = store.remove(2);
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.message(), QStringLiteral(" Record Not found"));

    conn().execute(QStringLiteral("CREATE TRIGGER stock_test_no_delete BEFORE DELETE ON TransactionDetail FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"));
    const Outcome failed = store.remove(3);
    conn().execute(QStringLiteral("DROP TRIGGER stock_test_no_delete"));
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), QStringLiteral("Data Deletion failed...\nkept")) << "the reason is kept";
    EXPECT_EQ(failed.title(), QStringLiteral("Failed"));
    EXPECT_TRUE(store.exists(3));
    EXPECT_EQ(store.counter(), 3);
    EXPECT_EQ(stockOf("P1", "B2"), QStringLiteral("202.000|102.000"));
}

// A re-save or deletion acts on the voucher recalled and nothing else, per type.
TEST_F(StockAdjustStoreTest, AReSaveOrDeleteActsOnTheRecalledVoucherOnly) {
    for (StockAdjustKind kind : {StockAdjustKind::Damage, StockAdjustKind::Excess, StockAdjustKind::Shortage}) {
        const StockAdjustType& type = stockAdjustType(kind);
        SCOPED_TRACE(type.transType.toStdString());
        StockAdjustStore store(conn(), type);
        const QDate day(2026, 4, 3);
        const StockAdjustVoucher edits[] = {
            voucher(day, {line("P1", "B1", "2", "12.5")}),
            voucher(day, {line("P2", "Z1", "1", "20")}),
            voucher(day.addDays(1), {line("P1", "B1", "3", "12.5", "10")}),
        };
        checkRecalledVoucherOnly<StoredStockAdjustment>(
            conn(), {[&] { SetUp(); },
                     savesNewVoucher([&](int variant, int* n) { return store.save(edits[variant], true, n); }),
                     [&] { return store.recall(1); },
                     [&](int variant, const StoredStockAdjustment* recalled) {
                         return store.save(edits[variant], false, nullptr, recalled);
                     },
                     [&](const StoredStockAdjustment* recalled) { return store.remove(1, nullptr, recalled); },
                     renamesProduct(conn())});
    }
}

// Recall reads the lines with their names and expiry; a batch gone since shows no expiry.
TEST_F(StockAdjustStoreTest, RecallGivesLinesInOrderWithNamesAndExpiry) {
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Shortage));
    ASSERT_TRUE(store.save(voucher(QDate(2026, 4, 3), {line("P2", "Z1", "4", "20", "5"), line("P1", "B2", "1", "6")}),
                           true)
                    .ok());
    BooksCheck::leaveUnchecked("a batch removed under its movements, as another desk would",
                               BooksCheck::BatchExists | BooksCheck::ProductStock);
    conn().execute(QStringLiteral("DELETE FROM ProductBatch WHERE batchcode = 'Z1'"));
    EXPECT_FALSE(store.recall(2).has_value());
    const auto v = store.recall(1);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->date, QDate(2026, 4, 3));
    EXPECT_EQ(v->remarks, QStringLiteral("it's broken"));
    EXPECT_EQ(v->amount.toString(), Money::fromText(QStringLiteral("82")).toString()) << "76 after 5% off, plus 6";
    ASSERT_EQ(v->lines.size(), 2);
    EXPECT_EQ(v->lines[0].line.productCode, QStringLiteral("P2"));
    EXPECT_EQ(v->lines[0].productName, QStringLiteral("Zinc Syrup"));
    EXPECT_TRUE(v->lines[0].expiry.isNull());
    EXPECT_EQ(v->lines[0].line.bonus, Money::fromText(QStringLiteral("5")));
    EXPECT_EQ(v->lines[1].manufacturer, QStringLiteral("Acme Labs"));
    EXPECT_EQ(v->lines[1].expiry, QDate(2027, 1, 31));
}
