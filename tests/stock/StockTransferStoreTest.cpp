#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "stock/StockTransferStore.h"
#include "core/books/VoucherChecks.h"

#include <functional>

namespace {

StockTransferLine line(const char* p, const char* b, const char* pack, const char* qty, const char* rate, int cf) {
    StockTransferLine l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.packing = QString::fromLatin1(pack);
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.rate = Money::fromText(QString::fromLatin1(rate));
    l.cf = cf;
    return l;
}

StockTransferVoucher transfer(const QDate& date, qint16 from, qint16 to, QList<StockTransferLine> lines,
                              int number = 1) {
    StockTransferVoucher v;
    v.number = number;
    v.date = date;
    v.fromDepot = from;
    v.toDepot = to;
    v.remarks = QStringLiteral("to the branch's shelf");
    v.lines = std::move(lines);
    return v;
}

}  // namespace

class StockTransferStoreTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'ST'"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
    }
    // Every Inventory row of a batch but its opening stock: "date@depot:IIssue/IReceipt", in date and depot order.
    static QString movements(const char* product, const char* batch) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DATE_FORMAT(InvDate, '%m%d'), '@', dcode, ':', "
                                   "IIssue + 0, '/', IReceipt + 0) ORDER BY InvDate, dcode) FROM Inventory "
                                   "WHERE PCode = ? AND BatchCode = ? AND OS = 0"),
                    {QString::fromLatin1(product), QString::fromLatin1(batch)});
    }
};

// Save, re-save with another date and the depots the other way round, delete:
// each stage's movements per depot, with product and batch stock never moved.
TEST_F(StockTransferStoreTest, SaveResaveAndDeleteMoveQuantityTimesCfBetweenDepots) {
    StockTransferStore store(conn());
    const QDate first(2026, 4, 3), second(2026, 4, 6);
    int number = 0;
    // A pack of Z1 holds 10: 2 packs and 5 singles move 25 units; B1 moves 3.
    ASSERT_TRUE(store.save(transfer(first, 1, 2,
                                    {line("P2", "Z1", "10's", "2", "150", 10), line("P1", "B1", "1's", "3", "10", 1),
                                     line("P2", "Z1", "Single", "5", "15", 1)}),
                           true, &number)
                    .ok());
    EXPECT_EQ(number, 1);
    EXPECT_EQ(store.counter(), 1);
    const struct {
        const char* stage;
        const char* z1;
        const char* b1;
    } expected[] = {
        {"saved", "0403@1:25.000/0.000,0403@2:0.000/25.000", "0403@1:3.000/0.000,0403@2:0.000/3.000"},
        {"re-saved", "0403@1:0.000/0.000,0403@2:0.000/0.000,0406@1:0.000/10.000,0406@2:10.000/0.000",
         "0403@1:0.000/0.000,0403@2:0.000/0.000"},
        {"deleted", "0403@1:0.000/0.000,0403@2:0.000/0.000,0406@1:0.000/0.000,0406@2:0.000/0.000",
         "0403@1:0.000/0.000,0403@2:0.000/0.000"},
    };
    auto check = [&](int stage) {
        SCOPED_TRACE(expected[stage].stage);
        EXPECT_EQ(movements("P2", "Z1"), QString::fromLatin1(expected[stage].z1));
        EXPECT_EQ(movements("P1", "B1"), QString::fromLatin1(expected[stage].b1));
        EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
    };
    check(0);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Code, TransDate, LedCodeCr, LedCodeDr, Amt, CashDisc, Remarks, FVNo, dcode) "
                   "FROM TransactionMaster WHERE TransType = 'ST'"),
              "1|2026-04-03|Depot|DepotB|405.0000|0.0000|to the branch's shelf|1|2");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, BatchCode, Qty, Rate, cf, Packing) ORDER BY SlNo) "
                   "FROM TransactionDetail"),
              "1:P2:Z1:2.000:150.0000:10:10's,2:P1:B1:3.000:10.0000:1:1's,3:P2:Z1:5.000:15.0000:1:Single");
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0");

    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (LedCode, VType, VNo, VDate, DbAmt, SlNo) "
                                  "VALUES ('X', 'ST', 1, '2026-04-03', 0, 1)"));
    StockTransferVoucher edited = transfer(second, 2, 1, {line("P2", "Z1", "10's", "1", "150", 10)});
    edited.cashDisc = Money::fromText(QStringLiteral("200"));
    const auto recalled = store.recall(1);
    ASSERT_TRUE(recalled.has_value());
    ASSERT_TRUE(store.save(edited, false, nullptr, &*recalled).ok());
    check(1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Code, VNo, Amt, CashDisc, FVNo, dcode, LedCodeCr) FROM TransactionMaster"),
              "1|1|150.0000|200.0000|2|1|DepotB")
        << "same Code and number; a discount above the total is kept as it is";
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0") << "a re-save clears stray ledger lines";
    EXPECT_EQ(store.counter(), 1);

    const auto stored = store.recall(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->voucher.fromDepot, 2);
    EXPECT_EQ(stored->voucher.toDepot, 1);
    EXPECT_EQ(stored->fromLedger, QStringLiteral("DepotB"));
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].line.cf, 10);
    EXPECT_EQ(stored->lines[0].line.packing, QStringLiteral("10's"));
    EXPECT_EQ(stored->lines[0].productName, QStringLiteral("Zinc Syrup"));
    EXPECT_EQ(stored->lines[0].expiry, QDate(2028, 3, 31));

    QStringList codes;
    ASSERT_TRUE(store.remove(1, &codes).ok());
    check(2);
    EXPECT_EQ(codes, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster") + text("SELECT COUNT(*) FROM TransactionDetail"), "00");
    EXPECT_EQ(store.counter(), 0) << "the last number is given back";
    EXPECT_EQ(store.remove(1).message(), QStringLiteral(" Record not found"));
}

// Refusals and failures part way leave nothing: no rows, no movement, the counter as it was.
TEST_F(StockTransferStoreTest, RefusalsAndFailuresLeaveNothing) {
    StockTransferStore store(conn());
    ASSERT_TRUE(store.save(transfer(QDate(2026, 4, 3), 1, 2, {line("P1", "B1", "1's", "1", "10", 1)}), true).ok());
    const QString before = movements("P1", "B1");
    const struct {
        const char* what;
        StockTransferVoucher v;
        const char* message;
    } cases[] = {
        {"equal depots", transfer(QDate(2026, 4, 4), 1, 1, {line("P1", "B1", "1's", "2", "10", 1)}),
         "Source and Destination depots can not be the same "},
        {"no line", transfer(QDate(2026, 4, 4), 1, 2, {}), "No valid entries.The Invoice can't be saved."},
        {"a quantity finer than the column keeps",
         transfer(QDate(2026, 4, 4), 1, 2, {line("P1", "B1", "1's", "2", "10", 1), line("P2", "Z1", "x", "1.2345", "1", 1)}),
         "Data saving failed"},
        {"a batch code too long, so on no batch",
         transfer(QDate(2026, 4, 4), 1, 2,
                  {line("P1", "B1", "1's", "2", "10", 1), line("P2", "Z1-THIS-CODE-IS-FAR-TOO-LONG", "x", "1", "1", 1)}),
         "The batch Z1-THIS-CODE-IS-FAR-TOO-LONG of the product P2 is not on file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool isNew : {true, false}) {
            const auto recalled = store.recall(1);
            ASSERT_TRUE(recalled.has_value());
            const Outcome out = store.save(c.v, isNew, nullptr, &*recalled);
            EXPECT_FALSE(out.ok());
            EXPECT_TRUE(out.message().startsWith(QString::fromLatin1(c.message))) << out.message().toStdString();
            EXPECT_EQ(movements("P1", "B1"), before);
            EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE PCode = 'P2' AND OS = 0"), "0");
            EXPECT_EQ(text("SELECT CONCAT_WS('|', TransDate, Amt) FROM TransactionMaster"), "2026-04-03|10.0000");
            EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail"), "1");
            EXPECT_EQ(store.counter(), 1);
        }
    }
}

// A re-save or a deletion acts on the transfer that was recalled and nothing
// else. A Code freed by a deletion goes to the next voucher, so a transfer
// deleted at another desk and followed by a new one under the same number and
// Code is not the one recalled either. A refusal changes nothing.
TEST_F(StockTransferStoreTest, AReSaveOrDeleteActsOnTheRecalledTransferOnly) {
    StockTransferStore store(conn());
    const QDate day(2026, 4, 3);
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        QString refusal;  // empty: saved
    } cases[] = {
        {"deleted", [&] { ASSERT_TRUE(store.remove(1).ok()); }, voucherGoneText(1)},
        {"deleted, number and Code taken by another",
         [&] {
             ASSERT_TRUE(store.remove(1).ok());
             int n = 0;
             ASSERT_TRUE(store.save(transfer(day, 1, 2, {line("P2", "Z1", "1's", "7", "15", 1)}), true, &n).ok());
             ASSERT_EQ(n, 1);
         },
         voucherChangedText(1)},
        {"saved again elsewhere",
         [&] {
             const auto shown = store.recall(1);
             ASSERT_TRUE(store.save(transfer(day, 1, 2, {line("P1", "B1", "1's", "4", "10", 1)}), false, nullptr,
                                    &*shown)
                             .ok());
         },
         voucherChangedText(1)},
        {"its product renamed", [] { conn().execute("UPDATE Product SET pName = 'Renamed' WHERE pCode = 'P1'"); },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(store.save(transfer(day, 1, 2, {line("P1", "B1", "1's", "3", "10", 1)}), true).ok());
        const auto recalled = store.recall(1);
        ASSERT_TRUE(recalled.has_value());
        c.meanwhile();
        const QString stored = text(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', m.Code, m.VNo, d.PCode, d.Qty) ORDER BY m.Code, d.SlNo) "
            "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code"));
        const QString moves = movements("P1", "B1") + QStringLiteral(" / ") + movements("P2", "Z1");

        if (c.refusal == voucherChangedText(1)) {
            EXPECT_EQ(store.remove(1, nullptr, &*recalled).message(), voucherChangedDeleteText(1));
            EXPECT_EQ(movements("P1", "B1") + QStringLiteral(" / ") + movements("P2", "Z1"), moves) << "nothing deleted";
        }
        const Outcome out = store.save(transfer(day, 1, 2, {line("P1", "B1", "1's", "5", "10", 1)}), false, nullptr,
                                       &*recalled);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_EQ(movements("P1", "B1"), QStringLiteral("0403@1:5.000/0.000,0403@2:0.000/5.000"));
            const auto shown = store.recall(1);
            EXPECT_TRUE(store.remove(1, nullptr, &*shown).ok());
            EXPECT_FALSE(store.exists(1));
            continue;
        }
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), c.refusal);
        EXPECT_EQ(text(QStringLiteral(
                      "SELECT GROUP_CONCAT(CONCAT_WS(':', m.Code, m.VNo, d.PCode, d.Qty) ORDER BY m.Code, d.SlNo) "
                      "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code")),
                  stored);
        EXPECT_EQ(movements("P1", "B1") + QStringLiteral(" / ") + movements("P2", "Z1"), moves);
    }
    EXPECT_FALSE(store.save(transfer(day, 1, 2, {line("P1", "B1", "1's", "5", "10", 1)}), false).ok())
        << "a re-save that names no recalled transfer";
}

// The stock check at the source depot, in base units, with the whole units of
// the line's unit that the stock covers; a re-save counts its own stored lines back.
TEST_F(StockTransferStoreTest, ShortLinesCompareBaseUnitsAtTheSourceDepot) {
    StockTransferStore store(conn());
    // Z1 holds 25 at the source and 500 at the other depot; B1 only 9 there.
    holdOpeningStock("P2", "Z1", "25");
    holdOpeningStock("P1", "B1", "0");
    conn().execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES "
                                  "('2026-04-01', 'P2', 'Z1', 2, 500), ('2026-04-01', 'P1', 'B1', 2, 9)"));
    BooksCheck::standRunningStock(conn());
    const struct {
        const char* what;
        StockTransferLine l;
        const char* coverable;  // null: not short
    } cases[] = {
        {"2 packs of 10 within 25", line("P2", "Z1", "10's", "2", "150", 10), nullptr},
        {"3 packs of 10 over 25: 2 packs covered", line("P2", "Z1", "10's", "3", "150", 10), "2"},
        {"30 singles over 25", line("P2", "Z1", "Single", "30", "15", 1), "25"},
        {"no stock at the source", line("P1", "B1", "1's", "1", "10", 1), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ShortTransferLine> s = store.shortLines(transfer(QDate(2026, 4, 3), 1, 2, {c.l}));
        if (!c.coverable) {
            EXPECT_TRUE(s.isEmpty());
            continue;
        }
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].coverable.toString(), QString::fromLatin1(c.coverable));
    }
    ASSERT_TRUE(store.save(transfer(QDate(2026, 4, 3), 1, 2, {line("P2", "Z1", "10's", "2", "150", 10)}), true).ok());
    EXPECT_TRUE(store.shortLines(transfer(QDate(2026, 4, 3), 1, 2, {line("P2", "Z1", "Single", "25", "15", 1)}, 1))
                    .isEmpty())
        << "the stored 20 count back for its own re-save";
    EXPECT_EQ(store.shortLines(transfer(QDate(2026, 4, 3), 1, 2, {line("P2", "Z1", "Single", "25", "15", 1)}, 2))
                  .size(),
              1);
}

// A new transfer takes its number at the save, past one another desk took.
TEST_F(StockTransferStoreTest, ANewTransferTakesTheCounterNumberAtTheSave) {
    StockTransferStore store(conn());
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '41' WHERE ParamName = 'ST'"));
    EXPECT_EQ(store.nextNumber(), 42);
    int number = 0;
    ASSERT_TRUE(store.save(transfer(QDate(2026, 4, 3), 1, 2, {line("P1", "B1", "1's", "1", "10", 1)}, 40), true,
                           &number)
                    .ok());
    EXPECT_EQ(number, 42);
    EXPECT_EQ(store.counter(), 42);
}

// The stored total is the one the window shows: each line's amount at the
// company's decimals (1.5 x 2.25 = 3.375 shows 3.38 with two).
TEST_F(StockTransferStoreTest, TheTotalCountsLineAmountsAtTheCompanysDecimals) {
    Restore<qint16> keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    StockTransferStore store(conn());
    ASSERT_TRUE(store.save(transfer(QDate(2026, 4, 3), 1, 2,
                                    {line("P1", "B1", "1's", "1.5", "2.25", 1), line("P1", "B2", "1's", "1", "4", 1)}),
                           true)
                    .ok());
    EXPECT_EQ(text("SELECT Amt + 0 FROM TransactionMaster WHERE TransType = 'ST'"), QStringLiteral("7.3800"));
}
