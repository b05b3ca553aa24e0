#include "CounterSalesFixture.h"
#include "support/BooksCheck.h"

#include "core/stock/StockMovements.h"
#include "sales/CounterSalesStore.h"
#include "support/RecalledVoucherCases.h"

#include <functional>

namespace {

CounterPost postOf(QList<CounterSalesLine> lines, const QDate& date, bool discountLine = false) {
    CounterPost p;
    p.date = date;
    p.lines = std::move(lines);
    for (const CounterSalesLine& l : p.lines)
        if (l.amount.isPositive()) p.total += l.amount;
    p.userId = QStringLiteral("clerk");
    p.depot = 1;
    p.discountLine = discountLine;
    p.salesLedgerName = QStringLiteral("Sales Account");
    p.cashLedgerName = QStringLiteral("Cash");
    return p;
}

// The waiting lines as the post grid shows them once priced.
QList<CounterSalesLine> priced(QList<CounterSalesLine> lines, std::initializer_list<const char*> amounts) {
    int i = 0;
    for (const char* a : amounts) lines[i++].amount = Money::fromText(QString::fromLatin1(a));
    return lines;
}

}  // namespace

class CounterSalesStoreTest : public CounterSalesDbTest {
protected:
    void SetUp() override { CounterSalesDbTest::SetUp(); }
};

// A bill's lines go to the working table numbered on from the largest SlNo, each
// with the bill total; the stock leaves at once, in base units, into one
// Inventory row per date and batch.
TEST_F(CounterSalesStoreTest, BillSaveNumbersLinesAndMovesStockAtOnce) {
    CounterSalesStore store(conn());
    EXPECT_EQ(store.GiveMaxSlNo(), 0);
    // 2 packs of 10 + 1 free pack = 30 base units; 4 loose units of the soap.
    ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "1", "102", "306"),
                                line("N1", "S1", "Single", "1", "4", "0", "50", "200")},
                               kDay, 1, Money::fromText(QStringLiteral("506")))
                    .ok());
    ASSERT_TRUE(store.saveBill({line("M1", "A1", "Single", "1", "5", "0", "10.2", "51")}, kDay, 1,
                               Money::fromText(QStringLiteral("51")))
                    .ok());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Packing, Qty + 0, FreeQty + 0, CF + 0, Total + 0) "
                   "ORDER BY SlNo) FROM CounterSales"),
              QStringLiteral("1:M1:10's:2.0000:1.0000:10.0000:506.0000,2:N1:Single:4.0000:0.0000:1.0000:506.0000,"
                             "3:M1:Single:5.0000:0.0000:1.0000:51.0000"));
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("65.000|65.000"));
    EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("96.000|96.000"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, Sales + 0, dcode) ORDER BY PCode) FROM Inventory "
                   "WHERE InvDate = '2026-04-03'"),
              QStringLiteral("M1:35.000:1,N1:4.000:1"))
        << "the second sale of a batch on a date adds to its row";
    EXPECT_EQ(store.pendingLines().size(), 3);
    EXPECT_EQ(store.pendingLines().first().productName, QStringLiteral("Amoxil"));
    EXPECT_EQ(store.pendingLines().first().manufacturer, QStringLiteral("Acme Labs"));
}

// Posting, re-posting and cancelling, with and without the discount line:
// the voucher and its ledger lines as written, stock moved once per bill line,
// and every figure back where it started after the cancel. The voucher books
// its pending total as shown, paise and all, in a company that rounds its
// bill totals too: the post has no round-off line.
TEST_F(CounterSalesStoreTest, PostRepostAndCancelRoundTrip) {
    Restore<bool> keepRounding{gRoundOff};
    gRoundOff = true;
    for (const bool discountLine : {true, false}) {
        SCOPED_TRACE(discountLine ? "with the discount line" : "without it");
        SetUp();
        CounterSalesStore store(conn());
        ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "0", "102", "204"),
                                    line("N1", "S1", "Single", "1", "4", "0", "50", "200")},
                                   kDay, 1, Money::fromText(QStringLiteral("404")))
                        .ok());
        ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "1", "0", "50", "50.5")}, kDay, 1,
                                   Money::fromText(QStringLiteral("50.5")))
                        .ok());
        const QString inventoryAfterSaves = text("SELECT GROUP_CONCAT(Sales + 0 ORDER BY PCode) FROM Inventory");

        int number = 0;
        ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"204", "200", "50.5"}), kDay, discountLine), &number).ok());
        EXPECT_EQ(number, 1);
        EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, Amt + 0, LedCodeCr, LedCodeDr, UserId, dcode, Cancelled) "
                       "FROM TransactionMaster WHERE TransType = 'CS'"),
                  QStringLiteral("1|454.5000|SA|CA|clerk|1|0"));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Qty + 0, cf, grsamt + 0) ORDER BY SlNo) "
                       "FROM TransactionDetail"),
                  QStringLiteral("1:M1:2.000:10:204.0000,2:N1:4.000:1:200.0000,3:N1:1.000:1:50.5000"));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, LedCode, Particulars, IFNULL(DbAmt, 'null'), "
                       "IFNULL(CrAmt, 'null')) ORDER BY SlNo) FROM GeneralLedger WHERE VType = 'CS' AND VNo = 1"),
                  discountLine ? QStringLiteral("1:SA:Cash:null:454.5000,2:CA:Sales Account:454.5000:null,3:DS:CA:0.0000:null")
                               : QStringLiteral("1:SA:Cash:null:454.5000,2:CA:Sales Account:454.5000:null"));
        EXPECT_EQ(balanceOf("SA"), QStringLiteral("-454.5000"));
        EXPECT_EQ(balanceOf("CA"), QStringLiteral("454.5000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "0");
        EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"), "1");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(Sales + 0 ORDER BY PCode) FROM Inventory"), inventoryAfterSaves)
            << "a first post moves no stock";
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("80.000|80.000"));

        // Re-post on another date with 3 packs instead of 2 and without the third line.
        std::optional<CounterVoucher> shown = store.recall(1);
        ASSERT_TRUE(shown.has_value());
        ASSERT_EQ(shown->lines.size(), 3);
        QList<CounterSalesLine> edited = shown->lines.mid(0, 2);
        edited[0].qty = Quantity(3);
        edited[0].amount = Money(306);
        const QDate later = kDay.addDays(2);
        ASSERT_TRUE(store.repost(1, postOf(edited, later, discountLine)).ok());
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("70.000|70.000"));
        EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("96.000|96.000")) << "the dropped line's unit is back";
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CS'"), discountLine ? "3" : "2");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, InvDate, Sales + 0) ORDER BY PCode, InvDate) "
                       "FROM Inventory WHERE OS = 0"),
                  QStringLiteral("M1:2026-04-03:0.000,M1:2026-04-05:30.000,N1:2026-04-03:0.000,N1:2026-04-05:4.000"));
        EXPECT_EQ(text("SELECT CONCAT_WS('|', Code, VNo, TransDate, Amt + 0) FROM TransactionMaster"),
                  QStringLiteral("%1|1|2026-04-05|506.0000").arg(shown->code));
        EXPECT_EQ(balanceOf("CA"), QStringLiteral("506.0000"));
        EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"), "1") << "a re-post keeps its number";

        QStringList codes;
        ASSERT_TRUE(store.cancel(1, &codes).ok());
        EXPECT_EQ(codes, (QStringList{QStringLiteral("M1"), QStringLiteral("N1")}));
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(text("SELECT SUM(Sales) + 0 FROM Inventory"), QStringLiteral("0.000"));
        EXPECT_EQ(balanceOf("SA"), QStringLiteral("0.0000"));
        EXPECT_EQ(balanceOf("CA"), QStringLiteral("0.0000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CS'"), "0");
        EXPECT_EQ(text("SELECT CONCAT(Cancelled, '|', (SELECT COUNT(*) FROM TransactionDetail)) FROM TransactionMaster"),
                  QStringLiteral("1|2"));

        // A second cancel (another window still showing it) gives nothing back twice.
        const Outcome again = store.cancel(1);
        EXPECT_FALSE(again.ok());
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
        EXPECT_FALSE(store.repost(1, postOf(edited, later)).ok()) << "a cancelled voucher is not re-posted";
        EXPECT_FALSE(store.cancel(99).ok());
    }
}

// Bills wait in the working table past their day: the stock a bill moved
// stays on the bill's date when the voucher is posted on a later one, and a
// re-post or cancel takes it back from that date, in the units it moved (free
// packs times the pack's factor). Each date's Inventory comes back to what it
// was, the stock by date follows, and the movements always add up to the
// running stock.
TEST_F(CounterSalesStoreTest, TakeBackUndoesTheBillsOnTheirOwnDate) {
    const auto sales = [] {
        return text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, InvDate, Sales + 0) ORDER BY PCode, InvDate) "
                    "FROM Inventory WHERE InvDate > '2026-04-01'");
    };
    const auto closing = [](const QDate& day) {
        QStringList figures;
        for (const Quantity& q : computeCheckStocks(conn(), {{"M1", "A1"}, {"N1", "S1"}}, day, QStringLiteral("1")))
            figures << q.toString(0);
        return figures.join(QLatin1Char('|'));
    };
    const auto booksAgree = [] {
        const QStringList broken = BooksCheck::violations(conn());
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
    };
    const QDate billDay = kDay, postDay = kDay.addDays(1), editDay = kDay.addDays(2);
    struct Case {
        const char* what;
        QDate repostOn;  // null: cancelled instead
        QString sales;
    } cases[] = {
        {"re-posted on the voucher's own date", postDay,
         QStringLiteral("M1:2026-04-03:0.000,M1:2026-04-04:30.000,N1:2026-04-03:0.000,N1:2026-04-04:4.000")},
        {"re-posted on a later date", editDay,
         QStringLiteral("M1:2026-04-03:0.000,M1:2026-04-05:30.000,N1:2026-04-03:0.000,N1:2026-04-05:4.000")},
        {"cancelled", QDate(), QStringLiteral("M1:2026-04-03:0.000,N1:2026-04-03:0.000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CounterSalesStore store(conn());
        // 2 packs of 10 with 1 free pack leave 30 units; 4 loose soaps.
        ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "1", "102", "306"),
                                    line("N1", "S1", "Single", "1", "4", "0", "50", "200")},
                                   billDay, 1, Money(506))
                        .ok());
        const QString afterBill = QStringLiteral("M1:2026-04-03:30.000,N1:2026-04-03:4.000");
        EXPECT_EQ(sales(), afterBill);
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("70.000|70.000"));
        ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"306", "200"}), postDay)).ok());
        EXPECT_EQ(sales(), afterBill) << "the post moves nothing: the stock stays on the bill's date";
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, Qty + 0, FreeQty + 0) ORDER BY SlNo) "
                       "FROM TransactionDetail"),
                  QStringLiteral("M1:2.000:10.000,N1:4.000:0.000"))
            << "the free pack kept in base units";
        EXPECT_EQ(closing(billDay), QStringLiteral("70|96"));
        booksAgree();

        if (c.repostOn.isValid()) {
            const std::optional<CounterVoucher> shown = store.recall(1);
            ASSERT_TRUE(shown.has_value());
            EXPECT_EQ(shown->lines.value(0).freeQty, Quantity::fromUnits(1)) << "shown in the line's unit";
            ASSERT_TRUE(store.repost(1, postOf(shown->lines, c.repostOn)).ok());
            EXPECT_EQ(closing(c.repostOn), QStringLiteral("70|96"));
        } else {
            ASSERT_TRUE(store.cancel(1).ok());
        }
        EXPECT_EQ(sales(), c.sales);
        EXPECT_EQ(closing(billDay), QStringLiteral("100|100"));
        booksAgree();
        if (c.repostOn.isValid()) {
            // The re-post's own movement is taken back from its date in turn.
            ASSERT_TRUE(store.cancel(1).ok());
            EXPECT_EQ(text("SELECT SUM(Sales) + 0 FROM Inventory"), QStringLiteral("0.000"));
            EXPECT_EQ(closing(c.repostOn), QStringLiteral("100|100"));
            booksAgree();
        }
        EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(stockOf("N1", "S1"), QStringLiteral("100.000|100.000"));
    }
}

// A line waiting from before bills kept their date has none to carry: its
// voucher line is taken back from the voucher's date, as the stock of such a
// bill posted on its day stands.
TEST_F(CounterSalesStoreTest, LineWithoutItsBillDateIsTakenBackFromTheVoucherDate) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "1", "1", "102", "204")}, kDay, 1, Money(204)).ok());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "3", "0", "50", "150")}, kDay, 1, Money(150)).ok());
    conn().execute(QStringLiteral("UPDATE CounterSales SET InvDate = NULL WHERE PCode = 'M1'"));
    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"204", "150"}), kDay)).ok());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, IFNULL(InvDate, 'none')) ORDER BY SlNo) "
                   "FROM TransactionDetail"),
              QStringLiteral("M1:none,N1:2026-04-03"));
    ASSERT_TRUE(store.cancel(1).ok());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, InvDate, Sales + 0) ORDER BY PCode) FROM Inventory "
                   "WHERE OS = 0"),
              QStringLiteral("M1:2026-04-03:0.000,N1:2026-04-03:0.000"));
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
}

// A post takes only the lines it loaded: a bill saved at another desk meanwhile
// stays waiting, and lines another desk posted meanwhile refuse the post.
TEST_F(CounterSalesStoreTest, PostTakesOnlyTheLinesItLoaded) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "1", "0", "50", "50")}, kDay, 1, Money(50)).ok());
    const QList<CounterSalesLine> loaded = priced(store.pendingLines(), {"50"});
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "2", "0", "50", "100")}, kDay, 1, Money(100)).ok());
    ASSERT_TRUE(store.post(postOf(loaded, kDay)).ok());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(SlNo, ':', Qty + 0)) FROM CounterSales"), QStringLiteral("2:2.0000"));

    const Outcome twice = store.post(postOf(loaded, kDay));
    EXPECT_FALSE(twice.ok());
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1");
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("50.0000"));

    // The counter moves past numbers already standing.
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                  "(500, 'CS', 2, '2026-04-03'), (501, 'CS', 3, '2026-04-03')"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(500, 1, 'N1', 'S1', 0), (501, 1, 'N1', 'S1', 0)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    int number = 0;
    ASSERT_TRUE(store.post(postOf(store.pendingLines(), kDay), &number).ok());
    EXPECT_EQ(number, 4);
    EXPECT_EQ(store.nextNumber(), 5);
}

// A voucher line stored without its pack factor (an older or an imported row):
// recalled and re-posted unchanged, it books the stock its take-back took back,
// and is written again with that factor.
TEST_F(CounterSalesStoreTest, ALineWithoutItsPackFactorRepostedUnchangedKeepsTheStock) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "2", "0", "50", "100.25")}, kDay, 1,
                               Money::fromText(QStringLiteral("100.25")))
                    .ok());
    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"100.25"}), kDay)).ok());
    conn().execute(QStringLiteral("UPDATE TransactionDetail SET cf = NULL"));
    const QString stock = stockOf("N1", "S1");
    const auto moved = [] {
        return text("SELECT GROUP_CONCAT(CONCAT_WS(':', InvDate, Sales + 0) ORDER BY InvDate) FROM Inventory "
                    "WHERE PCode = 'N1' AND OS = 0");
    };
    const QString movedBefore = moved();
    ASSERT_EQ(stock, QStringLiteral("98.000|98.000"));
    std::optional<CounterVoucher> shown = store.recall(1);
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->lines.size(), 1);
    EXPECT_EQ(shown->lines[0].cf, Quantity(1));
    ASSERT_TRUE(store.repost(1, postOf(shown->lines, shown->date)).ok());
    EXPECT_EQ(stockOf("N1", "S1"), stock);
    EXPECT_EQ(moved(), movedBefore);
    EXPECT_EQ(text("SELECT CONCAT_WS(':', Qty + 0, cf + 0) FROM TransactionDetail"), QStringLiteral("2.000:1"));
}

// Counter vouchers 42 and 43 saved past the counter at 40: a post takes 41 and
// the counter moves past them, so the number offered next is free.
TEST_F(CounterSalesStoreTest, APostMovesTheCounterPastTheVouchersAfterIt) {
    CounterSalesStore store(conn());
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '40' WHERE ParamName = 'CS'"));
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                  "(500, 'CS', 42, '2026-04-03'), (501, 'CS', 43, '2026-04-03')"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(500, 1, 'N1', 'S1', 0), (501, 1, 'N1', 'S1', 0)"));
    BooksCheck::standPostingsAlone(conn());
    ASSERT_TRUE(store.saveBill({line("N1", "S1", "Single", "1", "1", "0", "50", "50")}, kDay, 1,
                               Money::fromText(QStringLiteral("50")))
                    .ok());
    int number = 0;
    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"50"}), kDay), &number).ok());
    EXPECT_EQ(number, 41);
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"), "43");
    EXPECT_EQ(store.nextNumber(), 44);
}

// A statement failing part-way leaves nothing: no stock moved, no line waiting,
// no voucher, ledger line, balance or counter change.
TEST_F(CounterSalesStoreTest, FailurePartWayLeavesNothing) {
    CounterSalesStore store(conn());
    conn().execute(QStringLiteral("CREATE TRIGGER cs_test_fail BEFORE INSERT ON CounterSales FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    const Outcome bill = store.saveBill({line("M1", "A1", "10's", "10", "2", "0", "102", "204")}, kDay, 1, Money(204));
    conn().execute(QStringLiteral("DROP TRIGGER cs_test_fail"));
    EXPECT_FALSE(bill.ok());
    EXPECT_TRUE(bill.message().startsWith(QStringLiteral("Data saving failed"))) << bill.message().toStdString();
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("100.000|100.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE OS = 0"), "0");

    ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "0", "102", "204")}, kDay, 1, Money(204)).ok());
    conn().execute(QStringLiteral("CREATE TRIGGER cs_test_fail BEFORE INSERT ON TransactionDetail FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    const Outcome post = store.post(postOf(priced(store.pendingLines(), {"204"}), kDay));
    conn().execute(QStringLiteral("DROP TRIGGER cs_test_fail"));
    EXPECT_FALSE(post.ok());
    EXPECT_EQ(text("SELECT COUNT(*) FROM CounterSales"), "1");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0");
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("0.0000"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"), "0");
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("80.000|80.000"));

    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"204"}), kDay)).ok());
    conn().execute(QStringLiteral("CREATE TRIGGER cs_test_fail BEFORE UPDATE ON TransactionMaster FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    const Outcome cancel = store.cancel(1);
    conn().execute(QStringLiteral("DROP TRIGGER cs_test_fail"));
    EXPECT_FALSE(cancel.ok());
    EXPECT_TRUE(cancel.message().startsWith(QStringLiteral("Data Deletion failed")));
    EXPECT_EQ(stockOf("M1", "A1"), QStringLiteral("80.000|80.000"));
    EXPECT_EQ(balanceOf("CA"), QStringLiteral("204.0000"));
}

// A line of a batch not on file stops a bill and a re-post, which move stock,
// before anything is written, naming the product and the batch.
TEST_F(CounterSalesStoreTest, ALineOfABatchNotOnFileIsRefused) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "0", "102", "204")}, kDay, 1, Money(204)).ok());
    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"204"}), kDay)).ok());
    const QList<CounterSalesLine> lines = {line("N1", "S1", "Single", "1", "1", "0", "50", "50"),
                                           line("M1", "A9", "10's", "10", "1", "0", "102", "102")};
    const QString before = storedBooks(conn()) + text("SELECT COUNT(*) FROM CounterSales") +
                           text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'");
    const struct {
        const char* what;
        std::function<Outcome()> save;
        const char* document;
    } cases[] = {
        {"bill", [&] { return store.saveBill(lines, kDay, 1, Money(152)); }, "bill"},
        {"re-post", [&] { return store.repost(1, postOf(priced(lines, {"50", "102"}), kDay)); }, "invoice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome refused = c.save();
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), QStringLiteral("The batch A9 of the product M1 is not on file. The %1 cannot be saved.")
                                         .arg(QLatin1String(c.document)));
        EXPECT_EQ(refused.title(), QStringLiteral("Counter Sales"));
        EXPECT_EQ(storedBooks(conn()) + text("SELECT COUNT(*) FROM CounterSales") +
                      text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'"),
                  before);
    }
}

// A re-post or cancel of a voucher that is not there to take it (never used,
// or cancelled already) is refused in its own words, before anything is
// written or given back.
TEST_F(CounterSalesStoreTest, ARepostOrCancelOfAVoucherNotThereIsRefused) {
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({line("M1", "A1", "10's", "10", "2", "0", "102", "204")}, kDay, 1, Money(204)).ok());
    ASSERT_TRUE(store.post(postOf(priced(store.pendingLines(), {"204"}), kDay)).ok());
    ASSERT_TRUE(store.cancel(1).ok());
    const QList<CounterSalesLine> lines = {line("M1", "A1", "10's", "10", "1", "0", "102", "102")};
    const auto stored = [] {
        return storedBooks(conn()) + text("SELECT ParamValue FROM ParamList WHERE ParamName = 'CS'") +
               text("SELECT GROUP_CONCAT(Cancelled) FROM TransactionMaster");
    };
    const QString before = stored();
    const struct {
        const char* what;
        std::function<Outcome()> act;
        const char* message;
    } cases[] = {
        {"re-post of a number never used", [&] { return store.repost(9, postOf(priced(lines, {"102"}), kDay)); },
         " Record Not found"},
        {"re-post of a cancelled voucher", [&] { return store.repost(1, postOf(priced(lines, {"102"}), kDay)); },
         " Record Not found"},
        {"cancel of a number never used", [&] { return store.cancel(9); }, " Record Not found"},
        {"cancel of a cancelled voucher", [&] { return store.cancel(1); }, "The voucher is already cancelled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome refused = c.act();
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(refused.title(), kProductName);
        EXPECT_EQ(stored(), before);
    }
}

// The stock check of a bill counts the lines of the same batch above a line, in
// the depot the bill moves; a line equal to the stock passes.
TEST_F(CounterSalesStoreTest, ShortagesCountEarlierLinesInTheMovedDepot) {
    CounterSalesStore store(conn());
    conn().execute(QStringLiteral("INSERT INTO Inventory (PCode, BatchCode, InvDate, dcode, OS) VALUES "
                                  "('N1', 'S1', '2026-04-01', 2, 10)"));
    BooksCheck::standRunningStock(conn());
    struct Case {
        qint16 depot;
        const char* first;
        const char* second;
        QStringList shortNames;
    } cases[] = {
        {2, "6", "4", {}},                                    // equal to the stock passes
        {2, "6", "5", {QStringLiteral("SOAP")}},              // only the second line is short
        {1, "6", "5", {}},                                    // the other depot holds 100
        {2, "11", "0", {QStringLiteral("SOAP"), QStringLiteral("SOAP")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depot);
        EXPECT_EQ(store.billShortages({line("N1", "S1", "Single", "1", c.first, "0", "50", "0"),
                                       line("N1", "S1", "Single", "1", c.second, "0", "50", "0")},
                                      kDay, c.depot),
                  c.shortNames);
    }
}

// The stock checks of a bill and of a post read the stock of their batches
// together, one statement for every 100 batches. Each batch counts only its
// rows at the depot dated up to the day, a code in other letters or with
// trailing blanks is the same batch, a batch without rows has none, and a
// re-post counts what its stored voucher took as there again.
TEST_F(CounterSalesStoreTest, ShortagesReadForAllBatchesAtOnce) {
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock, Category) "
                                  "SELECT CONCAT('G', seq), CONCAT('Generated ', seq), 'G1', 0, 1 FROM seq_1_to_600"));
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, cf, Stock) "
                                  "SELECT CONCAT('G', seq), 'B', '2028-01-31', 1, 1, 0 FROM seq_1_to_600"));
    // At the depot before the day: i, or -5 for every tenth; at another depot
    // and after the day: 100 more, not counted.
    conn().execute(QStringLiteral(
        "INSERT INTO Inventory (PCode, BatchCode, InvDate, dcode, OS, Sales) "
        "SELECT CONCAT('G', seq), 'B', '2026-04-01', 1, seq, IF(seq % 10 = 0, seq + 5, 0) FROM seq_1_to_600 "
        "UNION ALL SELECT CONCAT('G', seq), 'B', '2026-04-01', 2, 100, 0 FROM seq_1_to_600 "
        "UNION ALL SELECT CONCAT('G', seq), 'B', '2026-04-04', 1, 100, 0 FROM seq_1_to_600"));
    // Voucher 7 took 10 of G20 and 30 of G30.
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Amt) "
                                  "VALUES (70, 'CS', 7, '2026-04-02', 0)"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, cf, Qty, FreeQty) "
                                  "VALUES (70, 1, 'G20', 'B', 1, 8, 2), (70, 2, 'G30', 'B', 3, 10, 0)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostings(conn());
    BooksCheck::standRunningStock(conn());
    const auto lineOf = [](const QString& product, const QString& batch, const char* qty, const QString& name) {
        CounterSalesLine l = line("N1", "B", "Single", "1", qty, "0", "1", "0");
        l.productCode = product;
        l.batchCode = batch;
        l.productName = name;
        return l;
    };
    QList<CounterSalesLine> few, many;
    for (int i = 1; i <= 600; ++i) {
        const CounterSalesLine l = lineOf(QStringLiteral("G%1").arg(i), QStringLiteral("B"), "20",
                                          QStringLiteral("Generated %1").arg(i));
        if (i <= 4) few << l;
        many << l;
    }
    many << lineOf(QStringLiteral("g25 "), QStringLiteral("b "), "10", QStringLiteral("Generated 25"))
         << lineOf(QStringLiteral("G1"), QStringLiteral("ZZ"), "20", QStringLiteral("No Batch"));
    QStringList billShort, firstPostShort, repostShort;
    for (int i = 1; i <= 600; ++i) {
        const QString name = QStringLiteral("GENERATED %1").arg(i);
        const bool negative = i % 10 == 0;
        if (i < 20 || negative) billShort << name;
        if (negative) firstPostShort << name;
        if (i < 20 || (negative && i != 30) || i == 25) repostShort << name;
    }
    billShort << QStringLiteral("GENERATED 25") << QStringLiteral("NO BATCH");
    repostShort << QStringLiteral("NO BATCH");

    CounterSalesStore store(conn());
    const auto statements = [] {
        return conn()
            .scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                   "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toInt();
    };
    const struct {
        const char* check;
        std::function<QStringList(const QList<CounterSalesLine>&)> run;
        QStringList shortNames;
    } checks[] = {
        {"bill", [&](const QList<CounterSalesLine>& l) { return store.billShortages(l, kDay, 1); }, billShort},
        {"first post", [&](const QList<CounterSalesLine>& l) { return store.postShortages(l, kDay, 1); },
         firstPostShort},
        {"re-post", [&](const QList<CounterSalesLine>& l) { return store.postShortages(l, kDay, 1, 7); }, repostShort},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.check);
        int before = statements();
        c.run(few);
        const int forFew = statements() - before;
        before = statements();
        EXPECT_EQ(c.run(many), c.shortNames);
        EXPECT_LE(statements() - before, forFew + 6) << "statements for 4 batches, then for 601";
    }
}
