#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "stock/InternalVoucherStore.h"
#include "support/RecalledVoucherCases.h"

namespace {

InternalLine line(const char* p, const char* b, const char* qty, const char* rate, int cf = 1) {
    return {QString::fromLatin1(p), QString::fromLatin1(b), Quantity::fromText(QString::fromLatin1(qty)),
            Money::fromText(QString::fromLatin1(rate)), Quantity::fromUnits(cf)};
}

InternalAdjustment adj(bool add, const char* led, const char* amount) {
    return {add, QString::fromLatin1(led), Money::fromText(QString::fromLatin1(amount))};
}

InternalVoucher voucher(const InternalVoucherType& type, const QDate& date, QList<InternalLine> lines,
                        QList<InternalAdjustment> adjustments = {}, const char* disc = "0", int number = 1) {
    InternalVoucher v;
    v.number = number;
    v.date = date;
    v.depot = 1;
    v.depotName = QStringLiteral("Main Depot");
    v.depotLedger = QStringLiteral("Depot");
    v.salesAcc = type.kind == InternalKind::Issue ? QStringLiteral("TTD") : QStringLiteral("TFD");
    v.salesName = QStringLiteral("Transfer");
    v.remarks = QStringLiteral("to the counter's shelf");
    v.cashDisc = Money::fromText(QString::fromLatin1(disc));
    v.lines = std::move(lines);
    v.adjustments = std::move(adjustments);
    return v;
}

}  // namespace

class InternalVoucherStoreTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
    }
    // "settings|Depot|RO|DS" running balances.
    QString balances(const QString& settings) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(Balance, 0) + 0 ORDER BY FIELD(LedCode, ?, 'Depot', "
                                   "'RO', 'DS') SEPARATOR '|') FROM AccountLedger WHERE LedCode IN (?, 'Depot', 'RO', "
                                   "'DS')"),
                    {settings, settings});
    }
    QString ledgerLines() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, LedCode, COALESCE(DbAmt + 0, '-'), "
                    "COALESCE(CrAmt + 0, '-'), blnAdjust) ORDER BY SlNo SEPARATOR ' ') FROM GeneralLedger");
    }
    QString balancedLines() {
        return text("SELECT CONCAT(SUM(COALESCE(DbAmt, 0)) + 0, '=', SUM(COALESCE(CrAmt, 0)) + 0) FROM GeneralLedger");
    }
};

// Save, recall, re-save on another date and delete, per kind: the depot's stock
// moves its way, the ledger lines balance with Add and Less lines and a cash
// discount, the running balances follow, and the delete brings every figure
// back to its start.
TEST_F(InternalVoucherStoreTest, SaveResaveAndDeleteRoundTripPerKind) {
    const struct {
        InternalKind kind;
        const char* settings;
        const char* column;
        const char* stockAfter;   // P1/B1 and P2/Z1 after the first save
        const char* lines;        // ledger lines of the first save
        const char* balances;     // settings|Depot|RO|DS after it
        const char* resaved;      // after the re-save: settings|Depot|RO|DS
    } cases[] = {
        {InternalKind::Issue, "TTD", "IIssue", "198.000|98.000 70.000|70.000",
         "1:TTD:-:620.0000:0 2:Depot:627.0000:-:0 3:RO:-:10.0000:-1 4:DS:3.0000:-:-1", "-620.0000|627.0000|-10.0000|3.0000",
         "-25.0000|25.0000|0.0000|0.0000"},
        {InternalKind::Receipt, "TFD", "IReceipt", "202.000|102.000 130.000|130.000",
         "1:TFD:620.0000:-:0 2:Depot:-:627.0000:0 3:RO:10.0000:-:-1 4:DS:-:3.0000:-1", "620.0000|-627.0000|10.0000|-3.0000",
         "25.0000|-25.0000|0.0000|0.0000"},
    };
    const QDate first(2026, 4, 3), second(2026, 4, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const InternalVoucherType& type = internalVoucherType(c.kind);
        InternalVoucherStore store(conn(), type);
        const QString settings = QString::fromLatin1(c.settings);
        // 625 of goods (2 x 12.5 + 3 packs of 10 at 200), less 5, Add 10, Less 3: 627.
        int number = 0;
        QStringList ledgers;
        ASSERT_TRUE(store
                        .save(voucher(type, first, {line("P1", "B1", "2", "12.5"), line("P2", "Z1", "3", "200", 10)},
                                      {adj(true, "RO", "10"), adj(false, "DS", "3")}, "5"),
                              true, &number, &ledgers)
                        .ok());
        EXPECT_EQ(number, 1);
        EXPECT_EQ(ledgers.size(), 4);
        EXPECT_EQ(stockOf("P1", "B1") + QLatin1Char(' ') + stockOf("P2", "Z1"), QString::fromLatin1(c.stockAfter));
        EXPECT_EQ(movedIn(QString::fromLatin1(c.column), "P2", "Z1"), QStringLiteral("30.000"));
        EXPECT_EQ(ledgerLines(), QString::fromLatin1(c.lines));
        EXPECT_EQ(balancedLines(), "630.0000=630.0000");
        EXPECT_EQ(balances(settings), QString::fromLatin1(c.balances));
        EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt + 0, CashDisc + 0, LedCodeDr, LedCodeCr, dcode) FROM "
                       "TransactionMaster WHERE TransType = ? AND VNo = 1",
                       {type.transType}),
                  c.kind == InternalKind::Issue ? "625.0000|5.0000|Depot|TTD|1" : "625.0000|5.0000|TFD|Depot|1");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Qty, cf) ORDER BY SlNo) FROM TransactionDetail"),
                  QStringLiteral("1:P1:2.000:1,2:P2:3.000:10"));
        EXPECT_EQ(store.counter(), 1);

        // The recall gives the adjustments back as the window showed them.
        const auto shown = store.recall(1);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->salesAcc, settings);
        EXPECT_EQ(shown->cashDisc, Money::fromText(QStringLiteral("5")));
        ASSERT_EQ(shown->adjustments.size(), 2);
        EXPECT_TRUE(shown->adjustments[0].add);
        EXPECT_EQ(shown->adjustments[0].ledName, QStringLiteral("Round Off"));
        EXPECT_FALSE(shown->adjustments[1].add);
        EXPECT_EQ(shown->adjustments[1].amount, Money::fromText(QStringLiteral("3")));
        ASSERT_EQ(shown->lines.size(), 2);
        EXPECT_EQ(shown->lines[1].line.cf, Quantity::fromUnits(10));
        EXPECT_EQ(shown->lines[1].expiry, QDate(2028, 3, 31));

        // Re-saved with one line on another date and no adjustments.
        ASSERT_TRUE(store.save(voucher(type, second, {line("P1", "B1", "2", "12.5")}), false, nullptr, nullptr, &*shown)
                        .ok());
        EXPECT_EQ(balances(settings), QString::fromLatin1(c.resaved));
        EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000"));
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(SUM(%1 * (InvDate = '2026-04-03')) + 0, '/', "
                                      "SUM(%1 * (InvDate = '2026-04-06')) + 0) FROM Inventory WHERE PCode = 'P1'")
                           .arg(QString::fromLatin1(c.column))),
                  QStringLiteral("0.000/2.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VDate = '2026-04-06'"), "2");
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1");
        EXPECT_EQ(store.counter(), 1) << "a re-save keeps its number";

        QStringList codes;
        ASSERT_TRUE(store.remove(1, &codes, &ledgers).ok());
        EXPECT_EQ(codes, QStringList{QStringLiteral("P1")});
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
        EXPECT_EQ(movedIn(QString::fromLatin1(c.column), "P1", "B1"), QStringLiteral("0.000"));
        EXPECT_EQ(balances(settings), QStringLiteral("0.0000|0.0000|0.0000|0.0000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger") + text("SELECT COUNT(*) FROM TransactionMaster") +
                      text("SELECT COUNT(*) FROM TransactionDetail"),
                  "000");
        EXPECT_EQ(store.counter(), 0) << "the last number is given back";
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
    }
}

// A line's amount counts as the grid shows it, at the company's decimals: the
// total, the stored amount and both ledger lines are the shown figure.
TEST_F(InternalVoucherStoreTest, AmountsPostedAtTheCompanysDecimals) {
    Restore<qint16> keep(gDecimalPlaces);
    const struct {
        qint16 decimals;
        const char* qty;
        const char* rate;
        const char* posted;
    } cases[] = {
        {2, "1.5", "2.25", "3.3800"},   // 3.375 shows 3.38
        {3, "0.25", "1.25", "0.3130"},  // 0.3125 shows 0.313
        {2, "2", "12.5", "25.0000"},
    };
    const InternalVoucherType& type = internalVoucherType(InternalKind::Issue);
    InternalVoucherStore store(conn(), type);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        gDecimalPlaces = c.decimals;
        const QString posted = QString::fromLatin1(c.posted);
        ASSERT_TRUE(store.save(voucher(type, QDate(2026, 4, 3), {line("P1", "B1", c.qty, c.rate)}), true).ok());
        EXPECT_EQ(text("SELECT Amt + 0 FROM TransactionMaster"), posted);
        EXPECT_EQ(ledgerLines(), QStringLiteral("1:TTD:-:%1:0 2:Depot:%1:-:0").arg(posted));
        ASSERT_TRUE(store.remove(1).ok());
    }
}

// Refusals that write nothing: an adjustment against no ledger, a voucher gone
// before its re-save, and a statement failing part way.
TEST_F(InternalVoucherStoreTest, RefusalsAndFailuresLeaveNothingWritten) {
    const InternalVoucherType& type = internalVoucherType(InternalKind::Issue);
    InternalVoucherStore store(conn(), type);
    ASSERT_TRUE(store.save(voucher(type, QDate(2026, 4, 3), {line("P1", "B1", "1", "12.5")}), true).ok());
    const QString before = stockOf("P1", "B1") + balances(QStringLiteral("TTD")) + ledgerLines();

    const struct {
        const char* what;
        InternalVoucher v;
        bool isNew;
        const char* message;
    } cases[] = {
        {"an adjustment account that is no ledger",
         voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5")}, {adj(true, "", "2")}), true,
         "An adjustment account is not a ledger of the company."},
        {"an adjustment account no ledger has",
         voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5")}, {adj(true, "RO", "2"), adj(false, "NOPE", "1")}),
         true, "An adjustment account is not a ledger of the company."},
        {"a re-save of a voucher deleted meanwhile", voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5")},
                                                             {}, "0", 7),
         false, "Voucher 7 no longer exists: it was deleted at another desk. Nothing was saved."},
        {"a batch code too long for its column, so on no batch",
         voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5"), line("P2", "Z1-FAR-TOO-LONG-FOR-ITS-COLUMN", "1", "20")}),
         true, "The batch Z1-FAR-TOO-LONG-FOR-ITS-COLUMN of the product P2 is not on file."},
        {"a discount above the total", voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5")}, {}, "13"),
         true, "Cash Disc 13.00 is more than the amount it is taken off (12.50).\nNothing is saved."},
        {"a less adjustment above the total",
         voucher(type, QDate(2026, 4, 4), {line("P1", "B1", "1", "12.5")}, {adj(false, "RO", "12.51")}), true,
         "Grand total can not be less than zero"},
    };
    const auto recalled = store.recall(1);
    ASSERT_TRUE(recalled.has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = store.save(c.v, c.isNew, nullptr, nullptr, &*recalled);
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith(QString::fromLatin1(c.message))) << out.message().toStdString();
        EXPECT_EQ(stockOf("P1", "B1") + balances(QStringLiteral("TTD")) + ledgerLines(), before);
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1");
        EXPECT_EQ(store.counter(), 1);
    }
}

// A re-save or deletion acts on the voucher recalled and nothing else, per kind.
TEST_F(InternalVoucherStoreTest, AReSaveOrDeleteActsOnTheRecalledVoucherOnly) {
    for (InternalKind kind : {InternalKind::Issue, InternalKind::Receipt}) {
        const InternalVoucherType& type = internalVoucherType(kind);
        SCOPED_TRACE(type.transType.toStdString());
        InternalVoucherStore store(conn(), type);
        const QDate day(2026, 4, 3);
        const InternalVoucher edits[] = {
            voucher(type, day, {line("P1", "B1", "2", "12.5")}, {adj(true, "RO", "1")}),
            voucher(type, day, {line("P2", "Z1", "1", "200", 10)}),
            voucher(type, day.addDays(1), {line("P1", "B1", "3", "12.5")}, {adj(false, "DS", "2")}),
        };
        checkRecalledVoucherOnly<StoredInternalVoucher>(
            conn(), {[&] {
                         SetUp();
                         resetInternalVouchers(conn());
                     },
                     savesNewVoucher([&](int variant, int* n) { return store.save(edits[variant], true, n); }),
                     [&] { return store.recall(1); },
                     [&](int variant, const StoredInternalVoucher* recalled) {
                         return store.save(edits[variant], false, nullptr, nullptr, recalled);
                     },
                     [&](const StoredInternalVoucher* recalled) { return store.remove(1, nullptr, nullptr, recalled); },
                     renamesProduct(conn())});
    }
}

// The settings ledger: a missing row, a null or a blank value names none.
TEST_F(InternalVoucherStoreTest, SettingsLedgerNeedsAValue) {
    InternalVoucherStore store(conn(), internalVoucherType(InternalKind::Receipt));
    const auto seeded = store.settingsLedger();
    ASSERT_TRUE(seeded.has_value());
    EXPECT_EQ(seeded->code + QLatin1Char('|') + seeded->name, QStringLiteral("TFD|Transfer From Depot"));
    for (const char* sql : {"UPDATE ParamList SET ParamValue = '  ' WHERE ParamName = 'DepotReceipt'",
                            "UPDATE ParamList SET ParamValue = NULL WHERE ParamName = 'DepotReceipt'",
                            "DELETE FROM ParamList WHERE ParamName = 'DepotReceipt'"}) {
        conn().execute(QString::fromLatin1(sql));
        EXPECT_FALSE(store.settingsLedger().has_value()) << sql;
    }
}

// The issue's stock check: 2 packs of 10 from a batch holding 15 base units in
// the depot is short; the same voucher saved and checked again counts its own
// quantity back.
TEST_F(InternalVoucherStoreTest, ShortLinesCountTheStoredVoucherBack) {
    const InternalVoucherType& type = internalVoucherType(InternalKind::Issue);
    InternalVoucherStore store(conn(), type);
    holdOpeningStock("P2", "Z1", "15");
    holdOpeningStock("P1", "B1", "40");
    const InternalVoucher two = voucher(type, QDate(2026, 4, 3), {line("P1", "B1", "3", "12.5"), line("P2", "Z1", "2", "200", 10)});
    EXPECT_EQ(store.shortProducts(two), QStringList{QStringLiteral("P2")});
    const InternalVoucher one = voucher(type, QDate(2026, 4, 3), {line("P2", "Z1", "1", "200", 10)});
    EXPECT_TRUE(store.shortProducts(one).isEmpty());
    ASSERT_TRUE(store.save(one, true).ok());
    InternalVoucher next = one;
    next.number = 2;
    EXPECT_EQ(store.shortProducts(next), QStringList{QStringLiteral("P2")}) << "a new voucher: 5 units left";
    EXPECT_TRUE(store.shortProducts(one).isEmpty()) << "the saved voucher's own 10 units count back";
}
