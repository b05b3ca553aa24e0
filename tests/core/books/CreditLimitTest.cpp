#include "support/BooksCheck.h"
#include "core/books/CreditLimit.h"
#include "core/state/ProgramState.h"
#include "core/books/LedgerFixtures.h"
#include "support/TestDatabase.h"

using namespace ledgerfx;

class CreditLimitTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearLedgerTables(conn());
        savedMode_ = gBlnCrLimit;
        addLedger(conn(), {.code = "C1", .name = "Customer", .balance = 9000, .crlimit = "10000"});
        addLedger(conn(), {.code = "S0", .name = "Supplier Zero", .head = 24, .balance = 0, .crlimit = "-5000"});
        addLedger(conn(), {.code = "S1", .name = "Supplier", .head = 24, .balance = -4500, .crlimit = "-5000"});
        addLedger(conn(), {.code = "N1", .name = "No Limit", .balance = 1e9, .crlimit = "0"});
        addLedger(conn(), {.code = "B1", .name = "Null Balance", .balance = sqlNull(), .crlimit = "1250.5"});
        BooksCheck::standOpeningBalances(conn());
    }
    void TearDown() override { gBlnCrLimit = savedMode_; }
    quint8 savedMode_ = 0;
};

TEST_F(CreditLimitTest, LimitsArePassedOnlyBeyondTheLimit) {
    using Check = bool (*)(Connection&, const QString&, Money);
    const Check cr = ChkCreditLimitCr, dr = ChkCreditLimitDr;
    struct Case {
        Check check;
        const char* code;
        const char* amount;
        bool passed;
    } cases[] = {
        {cr, "C1", "1000", false},   {cr, "C1", "1000.01", true}, {cr, "C1", "-5000", false},
        {cr, "B1", "1250.5", false}, {cr, "B1", "1250.51", true}, {cr, "N1", "1000000000000", false},
        {cr, "NOSUCH", "1000000000000", false},
        {dr, "S0", "5000", false},   {dr, "S0", "5000.01", true}, {dr, "S1", "500", false},
        {dr, "S1", "600", true},     {dr, "N1", "1000000000000", false},   {dr, "NOSUCH", "1000000000000", false},
    };
    MsgRecorder msgs;
    gBlnCrLimit = 2;  // block: a passed limit stops the save
    for (const Case& c : cases) {
        msgs.requests.clear();
        EXPECT_EQ(c.check(conn(), c.code, Money::fromText(c.amount)), c.passed) << c.code << " " << c.amount;
        EXPECT_EQ(msgs.requests.size(), c.passed ? 1 : 0) << c.code << " " << c.amount;
    }
}

TEST_F(CreditLimitTest, TheModeDecidesBetweenAskingRefusingAndSilence) {
    MsgRecorder msgs;

    gBlnCrLimit = 1;
    msgs.answer = MsgBox::Yes;
    EXPECT_FALSE(ChkCreditLimitCr(conn(), "C1", Money(2000)));
    msgs.answer = MsgBox::No;
    EXPECT_TRUE(ChkCreditLimitCr(conn(), "C1", Money(2000)));
    EXPECT_TRUE(ChkCreditLimitDr(conn(), "S1", Money(600)));
    ASSERT_EQ(msgs.requests.size(), 3);
    EXPECT_EQ(msgs.requests[0].text, "The total Credit Amount exceeds the Party's credit limit( 10000 /-)\n Do you want to continue?");
    EXPECT_EQ(msgs.requests[0].buttons, MsgBox::YesNo);
    EXPECT_EQ(msgs.requests[0].defaultButton, MsgBox::DefaultButton2);
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::NoIcon);
    EXPECT_EQ(msgs.requests[0].title, fnAppTitle());
    EXPECT_EQ(msgs.requests[2].text, "The total Debit Amount exceeds the Party's credit limit( 5000 /-)\n Do you want to continue?");

    gBlnCrLimit = 2;
    msgs.requests.clear();
    EXPECT_TRUE(ChkCreditLimitCr(conn(), "B1", Money(5000)));
    EXPECT_TRUE(ChkCreditLimitDr(conn(), "S0", Money(6000)));
    ASSERT_EQ(msgs.requests.size(), 2);
    EXPECT_EQ(msgs.requests[0].text, "The total Credit Amount exceeds the credit limit(1250.5/-)\n You cannot do the transaction.");
    EXPECT_EQ(msgs.requests[0].buttons, MsgBox::OkOnly);
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Critical);
    EXPECT_EQ(msgs.requests[1].text, "The total Debit Amount exceeds the credit limit(5000/-)\n You cannot do the transaction.");

    for (quint8 mode : {0, 3, 255}) {
        gBlnCrLimit = mode;
        msgs.requests.clear();
        EXPECT_FALSE(ChkCreditLimitCr(conn(), "C1", Money(1000000000)));
        EXPECT_FALSE(ChkCreditLimitDr(conn(), "S1", Money(1000000000)));
        EXPECT_TRUE(msgs.requests.isEmpty());
    }
}

// The one statement the purchase Save button reads its checks from: each figure
// belongs to its own key (the number to the kind, the group to the whole name,
// the limit and balance to the code), and a key that finds nothing reads empty.
TEST_F(CreditLimitTest, PartySaveReadsTakeEachFigureFromItsOwnRow) {
    addLedger(conn(), {.code = "W1", .name = "Wide_Name%", .head = 11, .balance = 75, .crlimit = "300"});
    BooksCheck::standOpeningBalances(conn());
    // The master row alone: a document's number is all the read asks of it
    // (taken away again below, as the books hold no such lone row).
    addDocument(conn(), "PI", 7, QDate(2024, 4, 10), "PA", "S1");
    struct Case {
        qlonglong number;
        const char* kind;
        const char* name;
        const char* code;
        bool taken;
        const char* group;  // empty: none found
        QVariant limit, balance;  // null: no ledger under the code
    } cases[] = {
        {7, "PI", "Supplier", "S1", true, "24", -5000, -4500},
        {7, "PR", "Supplier", "S1", false, "24", -5000, -4500},
        {8, "PI", "supplier", "B1", false, "24", 1250.5, QVariant()},
        // The name as a whole: no wildcard of it matches another ledger.
        {7, "PI", "Supplier%", "C1", true, "", 10000, 9000},
        {7, "PI", "Wide_Name%", "W1", true, "11", 300, 75},
        {7, "PI", "Wide_Name", "NOSUCH", true, "", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const PartySaveReads r = readPartySaveChecks(conn(), c.number, c.kind, c.name, c.code);
        const QString what = QStringLiteral("%1 %2 %3 %4").arg(c.number).arg(c.kind, c.name, c.code);
        EXPECT_EQ(r.numberTaken, c.taken) << what.toStdString();
        EXPECT_EQ(r.groupCode, QLatin1String(c.group)) << what.toStdString();
        EXPECT_EQ(r.limit.isNull(), c.limit.isNull()) << what.toStdString();
        EXPECT_EQ(r.balance.isNull(), c.balance.isNull()) << what.toStdString();
        if (!c.limit.isNull()) {
            EXPECT_EQ(Money::fromVariant(r.limit), Money::fromVariant(c.limit)) << what.toStdString();
        }
        if (!c.balance.isNull()) {
            EXPECT_EQ(Money::fromVariant(r.balance), Money::fromVariant(c.balance)) << what.toStdString();
        }
    }
    conn().execute("DELETE FROM transactionmaster WHERE TransType = 'PI' AND VNo = 7");
}

// The Save button's short way goes on without its checks exactly where they
// would say nothing: a free number and a limit ChkCreditLimitDr finds not
// passed, or a cash party whatever its limit; a taken number never.
TEST_F(CreditLimitTest, ChecksPassQuietlyWhereTheyWouldSayNothing) {
    addLedger(conn(), {.code = "K1", .name = "Cash Party", .head = 11, .balance = -4500, .crlimit = "-5000"});
    BooksCheck::standOpeningBalances(conn());
    addDocument(conn(), "PI", 7, QDate(2024, 4, 10), "PA", "S1");
    struct Case {
        qlonglong number;
        const char* name;
        const char* code;
        const char* amount;
        bool quiet;
    } cases[] = {
        {8, "Supplier Zero", "S0", "5000", true}, {8, "Supplier Zero", "S0", "5000.01", false},
        {8, "Supplier", "S1", "500", true},       {8, "Supplier", "S1", "600", false},
        {8, "No Limit", "N1", "1000000000000", true}, {8, "Nobody", "NOSUCH", "1000000000000", true},
        {8, "Cash Party", "K1", "600", true},     {7, "Supplier", "S1", "500", false},
        {7, "Cash Party", "K1", "1", false},
    };
    MsgRecorder msgs;
    gBlnCrLimit = 2;  // block: a passed limit stops the save
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 %2 %3").arg(c.number).arg(c.code, c.amount);
        const Money amount = Money::fromText(c.amount);
        const PartySaveReads reads = readPartySaveChecks(conn(), c.number, "PI", c.name, c.code);
        EXPECT_EQ(purchaseChecksQuiet(reads, amount), c.quiet) << what.toStdString();
        if (!reads.numberTaken && !reads.cashParty()) {
            EXPECT_EQ(!ChkCreditLimitDr(conn(), c.code, amount), c.quiet) << what.toStdString();
        }
    }
    conn().execute("DELETE FROM transactionmaster WHERE TransType = 'PI' AND VNo = 7");
}

// The sales Save button reads the party's limit and balance with its other
// reads before the questions: on what it read the question says nothing, and
// reads nothing more, while the limit is not passed; once it is passed it is
// asked (read again) as ChkCreditLimitCr asks it, in every mode, with the same
// words and verdict.
TEST_F(CreditLimitTest, SalesQuestionOnFiguresReadBeforeAsksAsTheLongWay) {
    struct Case {
        const char* code;
        const char* amount;
        bool quiet;
    } cases[] = {
        {"C1", "1000", true},  {"C1", "1000.01", false}, {"C1", "-5000", true},
        {"B1", "1250.5", true}, {"B1", "1250.51", false}, {"N1", "1000000000000", true},
        {"NOSUCH", "1000000000000", true},
    };
    const auto statements = [&] {
        return conn().openRecordset("SHOW SESSION STATUS LIKE 'Questions'").value(1).toInt();
    };
    MsgRecorder msgs;
    for (const Case& c : cases) {
        const Money amount = Money::fromText(c.amount);
        QStringList sql;
        QVariantList params;
        for (const PartyReadColumn& col : partyCreditReadColumns(c.code)) {
            sql << col.sql;
            params << col.value;
        }
        Recordset rs = conn().openRecordset("SELECT " + sql.join(", "), params);
        const QVariant limit = rs.value(0), balance = rs.value(1);
        for (const auto& [mode, answer] : {std::pair{1, MsgBox::Yes}, {1, MsgBox::No}, {2, MsgBox::Ok}, {0, MsgBox::Ok}}) {
            const std::string what = std::string(c.code) + " " + c.amount + " mode " + std::to_string(mode);
            gBlnCrLimit = quint8(mode);
            msgs.answer = answer;
            msgs.requests.clear();
            const bool longWay = ChkCreditLimitCr(conn(), c.code, amount);
            const auto longAsked = msgs.requests;
            msgs.requests.clear();
            const int before = statements();
            EXPECT_EQ(ChkCreditLimitCr(conn(), c.code, amount, limit, balance), longWay) << what;
            EXPECT_EQ(statements(), before + (c.quiet ? 1 : 2)) << what;  // and this question
            ASSERT_EQ(msgs.requests.size(), longAsked.size()) << what;
            for (qsizetype i = 0; i < longAsked.size(); ++i) EXPECT_EQ(msgs.requests[i].text, longAsked[i].text);
            if (c.quiet) {
                EXPECT_TRUE(longAsked.isEmpty()) << what;
            }
        }
    }
    // What was read stands for the question: a limit it finds passed is read
    // again, and a balance lowered since says nothing.
    gBlnCrLimit = 2;
    msgs.requests.clear();
    EXPECT_FALSE(ChkCreditLimitCr(conn(), "N1", Money(1), 1000, 2000));
    EXPECT_TRUE(msgs.requests.isEmpty());
}
