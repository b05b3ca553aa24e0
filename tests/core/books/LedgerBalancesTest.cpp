#include "support/BooksCheck.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerFixtures.h"
#include "platform/BCombo.h"
#include "support/TestDatabase.h"

#include <QWidget>

#include <functional>
#include <limits>
#include <memory>

using namespace ledgerfx;

class LedgerBalancesTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearLedgerTables(conn());
    }
    QVariant balance(const QString& code) {
        return conn().scalar("SELECT Balance FROM accountledger WHERE LedCode = ?", {code});
    }
};

// The balance mover alone: the lines a save writes beside each posting it
// commits are stood for it, so its balances must be what those lines make.
TEST_F(LedgerBalancesTest, UpdateLedBalanceMovesTheBalanceRelativelyInsideTheCallersTransaction) {
    addLedger(conn(), {.code = "L1", .name = "Null Balance", .balance = sqlNull()});
    addLedger(conn(), {.code = "L2", .name = "Some Balance"});
    BooksCheck::standOpeningBalance(conn(), "L2", "100");
    MsgRecorder msgs;

    conn().BeginTrans();
    EXPECT_TRUE(sbUpdateLedBalance(conn(), 40.5, "L1", "-").ok());
    EXPECT_TRUE(sbUpdateLedBalance(conn(), 10, "L2", "+").ok());
    for (const char* sign : {"", "*", " -", "minus"})  // all add
        EXPECT_TRUE(sbUpdateLedBalance(conn(), 1, "L2", sign).ok());
    EXPECT_TRUE(sbUpdateLedBalance(conn(), 25, "NOSUCH", "+").ok());
    EXPECT_TRUE(conn().inTransaction()) << "the caller's transaction stays open";
    EXPECT_EQ(Money::fromVariant(balance("L1")), Money::fromText("-40.5"));
    EXPECT_EQ(Money::fromVariant(balance("L2")), Money::fromText("114"));

    // Another desk's committed posting is not overwritten by the next one here.
    Connection other;
    other.open(connectionString());
    conn().CommitTrans();
    BooksCheck::standPostingLines(conn(), "L1", "-40.5");
    BooksCheck::standPostingLines(conn(), "L2", "14");
    other.execute("UPDATE accountledger SET Balance = Balance + 1000 WHERE LedCode = 'L2'");
    BooksCheck::standPostingLines(conn(), "L2", "1000");
    EXPECT_TRUE(sbUpdateLedBalance(conn(), 6, "L2", "+").ok());
    BooksCheck::standPostingLines(conn(), "L2", "6");
    EXPECT_EQ(Money::fromVariant(balance("L2")), Money::fromText("1120"));

    conn().BeginTrans();
    EXPECT_TRUE(sbUpdateLedBalance(conn(), 500, "L2", "-").ok());
    conn().RollbackTrans();
    EXPECT_EQ(Money::fromVariant(balance("L2")), Money::fromText("1120"));
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_FALSE(conn().hasErrors());
}

TEST_F(LedgerBalancesTest, UpdateLedBalanceIsExactAndRefusesWhatABalanceCannotHold) {
    addLedger(conn(), {.code = "L1", .name = "Tenths"});
    addLedger(conn(), {.code = "L2", .name = "Near The Top"});
    BooksCheck::standOpeningBalance(conn(), "L2", "99999999999999.9990");
    MsgRecorder msgs;

    // Bound and summed as exact decimals: ten postings of 0.1 are exactly 1.
    conn().BeginTrans();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sbUpdateLedBalance(conn(), 0.1, "L1", "+").ok());
    EXPECT_TRUE(sbUpdateLedBalance(conn(), Money::fromText("0.0001"), "L1", "+").ok());
    EXPECT_TRUE(sbUpdateLedBalance(conn(), Money::fromText("0.0001"), "L1", "-").ok());
    conn().CommitTrans();
    BooksCheck::standPostingLines(conn(), "L1", "1");
    EXPECT_EQ(balance("L1").toString(), "1.0000");

    struct Refused {
        const char* what;
        std::function<Outcome()> post;
        const char* ledger;
        const char* unchanged;
    } refused[] = {
        {"1e300", [&] { return sbUpdateLedBalance(conn(), 1e300, "L1", "+"); }, "L1", "1.0000"},
        {"infinity", [&] { return sbUpdateLedBalance(conn(), std::numeric_limits<double>::infinity(), "L1", "-"); },
         "L1", "1.0000"},
        {"beyond DECIMAL(18,4)",
         [&] { return sbUpdateLedBalance(conn(), Money::fromText("100000000000000"), "L1", "+"); }, "L1", "1.0000"},
        {"a balance beyond it",
         [&] { return sbUpdateLedBalance(conn(), Money::fromText("0.0010"), "L2", "+"); }, "L2",
         "99999999999999.9990"},
        {"a negative balance beyond it",
         [&] { return sbUpdateLedBalance(conn(), Money::fromText("199999999999999.9990"), "L2", "-"); }, "L2",
         "99999999999999.9990"},
    };
    for (const Refused& r : refused) {
        conn().BeginTrans();
        const Outcome out = r.post();
        conn().CommitTrans();
        EXPECT_FALSE(out.ok()) << r.what;
        // Recorded, so a save guard around the posting rolls back.
        EXPECT_TRUE(conn().hasErrors()) << r.what;
        conn().clearErrors();
        EXPECT_TRUE(out.message().contains("99999999999999.9999")) << out.message().toStdString();
        EXPECT_FALSE(out.title().isEmpty());
        EXPECT_EQ(balance(r.ledger).toString(), r.unchanged) << r.what;
    }
    // The top itself is held; the procedure shows nothing and leaves no error.
    EXPECT_TRUE(sbUpdateLedBalance(conn(), Money::fromText("0.0009"), "L2", "+").ok());
    BooksCheck::standPostingLines(conn(), "L2", "0.0009");
    EXPECT_EQ(balance("L2").toString(), "99999999999999.9999");
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_FALSE(conn().hasErrors());
}

// Many postings at once move each balance by the sum of its own changes, a
// code named in another letter case being the same ledger; unknown codes
// change nothing; an amount or balance beyond the column is refused and
// recorded, so the save around it rolls back.
TEST_F(LedgerBalancesTest, UpdateLedBalancesAddsUpEachLedgersChanges) {
    addLedger(conn(), {.code = "L1", .name = "Null Balance", .balance = sqlNull()});
    addLedger(conn(), {.code = "L2", .name = "Some Balance"});
    addLedger(conn(), {.code = "L3", .name = "Near The Top"});
    addLedger(conn(), {.code = "LÉ", .name = "Beyond Ascii", .balance = 0});
    BooksCheck::standOpeningBalance(conn(), "L2", "100");
    BooksCheck::standOpeningBalance(conn(), "L3", "99999999999999.9990");
    MsgRecorder msgs;
    const Money m = Money::fromText("0.1");
    EXPECT_TRUE(sbUpdateLedBalances(conn(), {{"L1", m}, {"L2", -m}, {"l1", m}, {"NOSUCH", m}, {"L1 ", -m * 3},
                                             {"L3", Money::fromText("0.0009")}})
                    .ok());
    EXPECT_EQ(balance("L1").toString(), "-0.1000");
    EXPECT_EQ(balance("L2").toString(), "99.9000");
    EXPECT_EQ(balance("L3").toString(), "99999999999999.9999");
    // A code beyond ASCII: the server matches it as the key does.
    EXPECT_TRUE(sbUpdateLedBalances(conn(), {{"LÉ", m}, {"lé", m}, {"L2", m}}).ok());
    EXPECT_EQ(balance("LÉ").toString(), "0.2000");
    EXPECT_EQ(balance("L2").toString(), "100.0000");
    EXPECT_TRUE(sbUpdateLedBalances(conn(), {{"L2", -m}}).ok());
    EXPECT_FALSE(conn().hasErrors());

    const struct {
        const char* what;
        QList<std::pair<QString, Money>> changes;
    } refused[] = {
        {"an amount beyond DECIMAL(18,4)", {{"L1", m}, {"L2", Money::fromText("100000000000000")}}},
        {"a balance beyond it", {{"L2", m}, {"L3", Money::fromText("0.0001")}}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        conn().BeginTrans();
        const Outcome out = sbUpdateLedBalances(conn(), r.changes);
        conn().RollbackTrans();
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains("99999999999999.9999")) << out.message().toStdString();
        EXPECT_TRUE(conn().hasErrors());
        conn().clearErrors();
    }
    EXPECT_EQ(balance("L2").toString(), "99.9000");
    EXPECT_TRUE(msgs.requests.isEmpty());
    // The lines of what was moved: each ledger's changes added up.
    for (const auto& [ledger, moved] : {std::pair{"L1", "-0.1"}, {"L2", "-0.1"}, {"L3", "0.0009"}, {"LÉ", "0.2"}})
        BooksCheck::standPostingLines(conn(), QString::fromUtf8(ledger), QString::fromLatin1(moved));
}

TEST_F(LedgerBalancesTest, NextCodesTakeTheLargestNumberPlusOne) {
    // Only built-in text codes: the first ordinary code.
    EXPECT_EQ(GiveNextLedCode(conn()), "1");
    addLedger(conn(), {.code = "12", .name = "Twelve"});
    addLedger(conn(), {.code = "7", .name = "Seven"});
    EXPECT_EQ(GiveNextLedCode(conn()), "13");
    addLedger(conn(), {.code = "15abc", .name = "Leading Number"});
    EXPECT_EQ(GiveNextLedCode(conn()), "16");

    EXPECT_EQ(GiveNextHeadCode(conn()), "63");
    conn().BeginTrans();
    conn().execute("DELETE FROM accounthead");
    EXPECT_EQ(GiveNextHeadCode(conn()), "1");
    conn().RollbackTrans();
}

TEST_F(LedgerBalancesTest, NameLookUps) {
    conn().execute("INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES "
                   "(4, 'Star Health', 'Insurance', '', '61'), (9, 'A_B 100%', 'Insurance', '', '61')");
    addLedger(conn(), {.code = "S1", .name = " Spaced Name "});
    MsgRecorder msgs;

    EXPECT_TRUE(IsLedName(conn(), "Spaced Name"));
    EXPECT_TRUE(IsLedName(conn(), "  Spaced Name   "));
    EXPECT_TRUE(IsLedName(conn(), "Cash"));
    EXPECT_FALSE(IsLedName(conn(), "Spaced"));

    EXPECT_EQ(GiveInsCompanyId(conn(), "Star Health"), 4);
    EXPECT_EQ(GiveInsCompanyId(conn(), "A_B 100%"), 9);
    EXPECT_EQ(GiveInsCompanyId(conn(), "Star%"), 0);
    EXPECT_EQ(GiveInsCompanyId(conn(), "AXB 100X"), 0);
    EXPECT_EQ(GiveInsCompanyId(conn(), "Nobody"), 0);
    EXPECT_TRUE(msgs.requests.isEmpty());
}

TEST_F(LedgerBalancesTest, SetDefaultAccSelectsTheCompanysCashOrBankLedger) {
    conn().execute("UPDATE paramlist SET ParamValue = 'CA' WHERE ParamName = 'Cash'");
    conn().execute("UPDATE paramlist SET ParamValue = 'BK' WHERE ParamName = 'Bank'");
    auto makeWindow = [](const QString& name, const QString& list) {
        auto* w = new QWidget;
        w->setObjectName(name);
        auto* combo = new BCombo(w);
        combo->setObjectName(list);
        for (const char* code : {"X1", "CA", "BK"}) {
            combo->AddItem(QStringLiteral("Ledger ") + code);
            combo->setItemText(combo->NewIndex(), code);
        }
        return w;
    };
    auto listIndex = [](QWidget* w, const QString& list) { return w->findChild<BCombo*>(list)->ListIndex(); };
    MsgRecorder msgs;

    std::unique_ptr<QWidget> sales(makeWindow("frmnewsales", "bcPartyAcc"));
    sbSetDefaultAcc(conn(), sales.get());
    EXPECT_EQ(listIndex(sales.get(), "bcPartyAcc"), 1);

    std::unique_ptr<QWidget> book(makeWindow("frmCashBook", "bcLedger"));
    book->setProperty("CashBook", false);
    sbSetDefaultAcc(conn(), book.get());
    EXPECT_EQ(listIndex(book.get(), "bcLedger"), 2);
    book->setProperty("CashBook", true);
    sbSetDefaultAcc(conn(), book.get());
    EXPECT_EQ(listIndex(book.get(), "bcLedger"), 1);

    std::unique_ptr<QWidget> rcpt(makeWindow("FRMCASHRCPT", "bcCashAcc"));
    struct Case {
        const char* type;
        int index;
    } cases[] = {{"BR", 2}, {"CR", 1}, {"BP", 2}, {"CP", 1}};
    for (const Case& c : cases) {
        rcpt->setProperty("strTransType", c.type);
        sbSetDefaultAcc(conn(), rcpt.get());
        EXPECT_EQ(listIndex(rcpt.get(), "bcCashAcc"), c.index) << c.type;
    }
    // Another type changes nothing.
    rcpt->findChild<BCombo*>("bcCashAcc")->setListIndex(0);
    rcpt->setProperty("strTransType", "JV");
    sbSetDefaultAcc(conn(), rcpt.get());
    EXPECT_EQ(listIndex(rcpt.get(), "bcCashAcc"), 0);
    EXPECT_TRUE(msgs.requests.isEmpty());

    // A null value clears the choice; no row keeps it.
    rcpt->setProperty("strTransType", "BR");
    conn().execute("UPDATE paramlist SET ParamValue = NULL WHERE ParamName = 'Bank'");
    sbSetDefaultAcc(conn(), rcpt.get());
    EXPECT_EQ(listIndex(rcpt.get(), "bcCashAcc"), -1);
    rcpt->findChild<BCombo*>("bcCashAcc")->setListIndex(0);
    conn().execute("DELETE FROM paramlist WHERE ParamName = 'Bank'");
    sbSetDefaultAcc(conn(), rcpt.get());
    EXPECT_EQ(listIndex(rcpt.get(), "bcCashAcc"), 0);
    EXPECT_TRUE(msgs.requests.isEmpty());

    // A window without the pick list its row names: the error is shown.
    std::unique_ptr<QWidget> bare(new QWidget);
    bare->setObjectName("frmPOS");
    sbSetDefaultAcc(conn(), bare.get());
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].title, "Corvena");
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Information);
    conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('Bank', 4, '')");
}

TEST_F(LedgerBalancesTest, AdjustmentAndRoundOffTotals) {
    BooksCheck::leaveUnchecked("a line on a ledger that no longer exists, which the totals pass over",
                               BooksCheck::LedgerExists);
    addLedger(conn(), {.code = "P1", .name = "Party"});
    addLedger(conn(), {.code = "F1", .name = "Freight"});
    addLedger(conn(), {.code = "D1", .name = "Discount"});
    // Sales invoice 5: party line, two add/less lines, a line on a ledger that no longer exists.
    addLine(conn(), {.type = "SI", .no = 5, .led = "P1", .dr = "1000", .adjust = 1});
    addLine(conn(), {.type = "SI", .no = 5, .led = "F1", .dr = "50", .adjust = 1});
    addLine(conn(), {.type = "SI", .no = 5, .led = "D1", .cr = "20", .adjust = 1});
    addLine(conn(), {.type = "SI", .no = 5, .led = "GONE", .dr = "7", .adjust = 1});
    addLine(conn(), {.type = "SI", .no = 5, .led = "SA", .cr = "900", .adjust = 0});
    EXPECT_EQ(GiveAdjustedAmt(conn(), 5, "P1"), Money::fromText("-30"));
    EXPECT_EQ(GiveAdjustedAmt(conn(), 6, "P1"), Money::fromText("0"));

    // Material receipt 3: add/less lines are flagged 1; the type comes in quotes.
    addLine(conn(), {.type = "MR", .no = 3, .led = "F1", .dr = "25", .adjust = 1});
    addLine(conn(), {.type = "MR", .no = 3, .led = "D1", .cr = "5.5", .adjust = 1});
    addLine(conn(), {.type = "MR", .no = 3, .led = "P1", .cr = "500", .adjust = 0});
    addLine(conn(), {.type = "MR", .no = 3, .led = "P1", .cr = "1", .adjust = sqlNull()});
    EXPECT_EQ(GiveVoucherAdj(conn(), "'MR'", 3), Money::fromText("19.5"));
    EXPECT_EQ(GiveVoucherAdj(conn(), "MR", 3), Money::fromText("19.5"));
    EXPECT_EQ(GiveVoucherAdj(conn(), "'IR'", 3), Money::fromText("0"));
    // Numbers past the 16-bit range are numbers like any other.
    addLine(conn(), {.type = "MR", .no = 40000, .led = "F1", .dr = "12", .adjust = 1});
    addLine(conn(), {.type = "MR", .no = 40000, .led = "P1", .cr = "12", .adjust = 0});
    EXPECT_EQ(GiveVoucherAdj(conn(), "MR", 40000), Money::fromText("12"));
    EXPECT_EQ(GiveVoucherAdj(conn(), "MR", 40000 - 65536), Money::fromText("0"));

    // Purchase 8: the round-off line carries no flag; an add/less line on "RO" is left out.
    addLine(conn(), {.type = "PI", .no = 8, .led = "RO", .dr = "0.40", .adjust = sqlNull()});
    addLine(conn(), {.type = "PI", .no = 8, .led = "RO", .cr = "3", .adjust = 1});
    EXPECT_EQ(GiveRoundOff(conn(), 8, "PI"), Money::fromText("0.40"));
    addLine(conn(), {.type = "PR", .no = 8, .led = "RO", .cr = "0.25", .adjust = 0});
    EXPECT_EQ(GiveRoundOff(conn(), 8, "'PI','PR'"), Money::fromText("0.15"));
    EXPECT_EQ(GiveRoundOff(conn(), 9, "PI"), Money::fromText("0"));
    // The other sides of those vouchers, their documents and the running
    // balances all the lines make, as a save leaves them.
    BooksCheck::standOtherSides(conn(), QStringLiteral("ZZ9"));
    BooksCheck::standRunningBalances(conn());
}
