#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/db/VoucherCounter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

class VoucherCounterTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().execute("DELETE d FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code WHERE "
                       "m.TransType IN ('QA', 'QB')");
        conn().execute("DELETE FROM transactionmaster WHERE TransType IN ('QA', 'QB')");
        conn().execute("DELETE FROM paramlist WHERE ParamName IN ('QA', 'QB')");
    }
    static int take(const QString& type) {
        Transaction t(conn());
        const int n = takeCounterNumber(conn(), type);
        t.commit();
        return n;
    }
    // The headers a case stood, each with a line as a save writes it.
    static void giveLines() {
        conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', "
                       "'B1', 1 FROM transactionmaster m WHERE NOT EXISTS (SELECT 1 FROM transactiondetail d "
                       "WHERE d.Code = m.Code)");
    }
    static QString counter(const QString& type) {
        return conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = ?", {type}).toString();
    }
};

TEST_F(VoucherCounterTest, MissingCounterStartsAfterTheLargestAndStandingNumbersArePassedOver) {
    EXPECT_EQ(take("QA"), 1);
    EXPECT_EQ(take("QA"), 2);
    EXPECT_EQ(counter("QA"), "2");
    // Numbers 3 and 4 were saved past the counter; 6 stands too, after a gap.
    const int code = takeTransactionCode(conn());
    conn().execute("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (?, 3, 'QA', CURDATE()), "
                   "(?, 4, 'QA', CURDATE()), (?, 6, 'QA', CURDATE()), (?, 5, 'QB', CURDATE())",
                   {code, code + 1, code + 2, code + 3});
    giveLines();
    EXPECT_EQ(take("QA"), 5);
    EXPECT_EQ(take("QA"), 7);
    EXPECT_EQ(take("QB"), 6);  // each type counts on its own, a missing counter from its largest number
    EXPECT_EQ(takeTransactionCode(conn()), code + 4);
}

TEST_F(VoucherCounterTest, RolledBackSaveLeavesTheCounter) {
    conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('QA', 3, '41')");
    {
        Transaction t(conn());
        EXPECT_EQ(takeCounterNumber(conn(), "QA"), 42);
    }
    EXPECT_EQ(counter("QA"), "41");
    EXPECT_EQ(take("QA"), 42);
}

// A counter is read as the whole number it starts with, whatever else its
// text holds (typed in the settings, or left by an older program); the
// program writes it back as a plain number. A code never falls below the
// largest stored.
TEST_F(VoucherCounterTest, CounterTextsOfEveryFormGoOnFromTheirNumber) {
    const struct {
        const char* stored;
        int next;
    } cases[] = {{"41", 42}, {"0041", 42}, {" 41 ", 42}, {"41A", 42}, {"", 1}, {"x7", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        conn().execute("DELETE FROM paramlist WHERE ParamName = 'QA'");
        conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('QA', 3, ?)",
                       {QString::fromLatin1(c.stored)});
        EXPECT_EQ(take("QA"), c.next);
        EXPECT_EQ(counter("QA"), QString::number(c.next));
    }
    // A row brought in past the counter.
    const int top = conn().scalar("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster").toInt() + 5;
    conn().execute("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (?, 1, 'QA', CURDATE())",
                   {top});
    giveLines();
    conn().execute("UPDATE paramlist SET ParamValue = '1' WHERE ParamName = 'TransactionCode'");
    Transaction t(conn());
    EXPECT_EQ(takeTransactionCode(conn()), top + 1);
    EXPECT_EQ(takeTransactionCode(conn()), top + 2);
    EXPECT_EQ(counter("TransactionCode"), QString::number(top + 2));
}

// A company from before the counters: each counter row is made on first use
// from the largest number the table holds, and goes on from there.
TEST_F(VoucherCounterTest, CountersMissingFromAnOlderCompanyStartFromTheLargestNumber) {
    conn().execute("DELETE FROM paramlist WHERE ParamName IN ('TransactionCode', 'PDCCode', 'ChqCode', 'QA', 'QC')");
    conn().execute("DELETE FROM pdchequedetail");
    conn().execute("DELETE FROM pdcheques");
    conn().execute("DELETE FROM generalledger WHERE VType = 'QC'");
    const int top = conn().scalar("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster").toInt();
    conn().execute("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (?, 40, 'QA', CURDATE()), "
                   "(?, 41, 'QA', CURDATE())",
                   {top + 7, top + 9});
    giveLines();
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (12, 1, CURDATE(), "
                   "'BR', 'CA')");
    conn().execute("INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, ChqCode) VALUES (12, 1, 'CA', 30), "
                   "(12, 2, 'CA', 4)");
    conn().execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode) VALUES (CURDATE(), 1, 'QC', 5, 'CA'), "
                   "(CURDATE(), 1, 'QC', 7, 'CA')");
    Transaction t(conn());
    EXPECT_EQ(takeCounterNumber(conn(), "QA"), 42);
    EXPECT_EQ(takeTransactionCode(conn()), top + 10);
    EXPECT_EQ(takeTransactionCode(conn()), top + 11);
    EXPECT_EQ(takeChequeRecordCode(conn()), 13);
    EXPECT_EQ(takeChequeCode(conn()), 31);
    EXPECT_EQ(takeLedgerVoucherNumber(conn(), "QC"), 8);
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(counter("TransactionCode"), QString::number(top + 11));
    EXPECT_EQ(counter("ChqCode"), "31");
    EXPECT_EQ(counter("QC"), "8");
    conn().execute("DELETE d FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code WHERE "
                   "m.TransType = 'QA'");
    conn().execute("DELETE FROM transactionmaster WHERE TransType = 'QA'");
    conn().execute("DELETE FROM generalledger WHERE VType = 'QC'");
    conn().execute("DELETE FROM paramlist WHERE ParamName = 'QC'");
    conn().execute("DELETE FROM pdchequedetail");
    conn().execute("DELETE FROM pdcheques");
}

// A save's numbers taken together are the numbers the takes one after the
// other give, and leave every counter as they leave it: counters holding plain
// numbers, numbers standing past a counter (passed over), a counter of other
// text or none at all, and codes below the largest stored.
TEST_F(VoucherCounterTest, NumbersTakenTogetherAreThoseTakenOneAfterTheOther) {
    using Kind = CounterTakes::Kind;
    const struct Ask {
        Kind kind;
        int count;
        const char* type;
    } asks[] = {{Kind::VoucherNumber, 2, "QA"},     {Kind::LedgerVoucherNumber, 1, "QC"},
                {Kind::LedgerVoucherNumber, 2, "QD"}, {Kind::TransactionCode, 1, ""},
                {Kind::ChequeRecordCode, 2, ""},    {Kind::ChequeCode, 2, ""}};
    const int top = conn().scalar("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster").toInt();
    const struct Case {
        const char* what;
        QStringList counters;  // ParamName=ParamValue rows, the others removed
        QStringList setUp;
    } cases[] = {
        {"plain counters", {"QA=4", "QC=7", "QD=0", "TransactionCode=%1", "PDCCode=3", "ChqCode=9"}, {}},
        {"numbers standing past the counters",
         {"QA=4", "QC=7", "QD=2", "TransactionCode=%1", "PDCCode=3", "ChqCode=9"},
         {"INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (%2, 6, 'QA', CURDATE())",
          "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode) VALUES (CURDATE(), 1, 'QC', 8, 'CA'), "
          "(CURDATE(), 1, 'QD', 4, 'CA')"}},
        {"numbers standing far above the counters",
         {"QA=4", "QC=7", "QD=2", "TransactionCode=%1", "PDCCode=3", "ChqCode=9"},
         {"INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (%2, 60, 'QA', CURDATE())",
          "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode) VALUES (CURDATE(), 1, 'QC', 80, 'CA')"}},
        {"counters of other text or none", {"QA=4A", "QC= 7", "TransactionCode=%1", "ChqCode=9"}, {}},
        {"codes below the largest stored",
         {"QA=4", "QC=7", "QD=0", "TransactionCode=1", "PDCCode=1", "ChqCode=1"},
         {"INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (20, 1, CURDATE(), 'BR', "
          "'CA')",
          "INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, ChqCode) VALUES (20, 1, 'CA', 30)"}},
    };
    const QStringList names{"QA", "QC", "QD", "TransactionCode", "PDCCode", "ChqCode"};
    const auto counters = [&] {
        return conn()
            .scalar("SELECT GROUP_CONCAT(CONCAT(ParamName, '=', ParamValue) ORDER BY ParamName) FROM paramlist "
                    "WHERE ParamName IN ('QA', 'QC', 'QD', 'TransactionCode', 'PDCCode', 'ChqCode')")
            .toString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto standUp = [&] {
            conn().execute("DELETE FROM paramlist WHERE ParamName IN ('QA', 'QC', 'QD', 'TransactionCode', "
                           "'PDCCode', 'ChqCode')");
            for (const QString& row : c.counters) {
                const QStringList kv = row.split(QLatin1Char('='));
                conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, ?)",
                               {kv[0], kv[1].arg(top + 10)});
            }
            for (const QString& sql : c.setUp) conn().execute(sql.arg(top + 10).arg(top + 20));
        };
        // Taken with the takes' own read, and with their figures read by a
        // statement of the save's (as its locking statement reads them).
        QList<qint64> together, fromFigures, oneByOne;
        QString afterTogether, afterFigures, afterOneByOne;
        for (const bool ownRead : {true, false}) {
            Transaction t(conn());
            standUp();
            CounterTakes takes;
            for (const Ask& a : asks) takes.ask(a.kind, a.count, QString::fromLatin1(a.type));
            const QHash<QString, QString> locked = lockCountersReading(conn(), takes.counters());
            if (ownRead) {
                takes.take(conn(), locked);
            } else {
                QVariantList params;
                const QString sql = takes.figuresSql(params, {"(SELECT 'also')"});
                QVariantList also;
                takes.take(conn(), locked, conn().scalar("SELECT " + sql, params).toString(), &also);
                EXPECT_EQ(also, QVariantList{"also"});
            }
            for (const Ask& a : asks)
                for (int i = 0; i < a.count; ++i)
                    (ownRead ? together : fromFigures) << takes.next(a.kind, QString::fromLatin1(a.type));
            (ownRead ? afterTogether : afterFigures) = counters();
        }
        {
            Transaction t(conn());
            standUp();
            lockCounters(conn(), names);
            for (const Ask& a : asks)
                for (int i = 0; i < a.count; ++i) {
                    const QString type = QString::fromLatin1(a.type);
                    switch (a.kind) {
                    case Kind::VoucherNumber: oneByOne << takeCounterNumber(conn(), type); break;
                    case Kind::LedgerVoucherNumber: oneByOne << takeLedgerVoucherNumber(conn(), type); break;
                    case Kind::TransactionCode: oneByOne << takeTransactionCode(conn()); break;
                    case Kind::ChequeRecordCode: oneByOne << takeChequeRecordCode(conn()); break;
                    case Kind::ChequeCode: oneByOne << takeChequeCode(conn()); break;
                    }
                }
            afterOneByOne = counters();
        }
        EXPECT_EQ(together, oneByOne);
        EXPECT_EQ(fromFigures, oneByOne);
        EXPECT_EQ(afterTogether, afterOneByOne);
        EXPECT_EQ(afterFigures, afterOneByOne);
        EXPECT_FALSE(conn().hasErrors());
    }
}

// Numbers saved past the counter (a restore, a merge, an older program) after
// the number a take gives: the counter moves on past the run of them, so the
// number a window offers next (the counter plus 1) is free. Every kind that
// takes a number (a transactionmaster voucher: counter bill, POS bill, stock
// voucher; a voucher kept in GeneralLedger alone: journal, note, receipt,
// payment, cheque, opening balance), taken alone or with a save's other numbers.
TEST_F(VoucherCounterTest, ATakeMovesTheCounterPastTheNumbersUsedAfterIt) {
    using Kind = CounterTakes::Kind;
    const int top = conn().scalar("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster").toInt();
    const auto standTransaction = [&](const QString& type, int vno, int nth) {
        conn().execute("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate) VALUES (?, ?, ?, CURDATE())",
                       {top + 10 + nth, vno, type});
    };
    const auto standLedger = [&](const QString& type, int vno, int) {
        conn().execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode) VALUES (CURDATE(), 1, ?, ?, 'CA'), "
                       "(CURDATE(), 2, ?, ?, 'CA')",
                       {type, vno, type, vno});
    };
    const struct {
        const char* what;
        const char* type;
        std::function<void(const QString&, int, int)> stand;
        std::function<int(const QString&)> take;
    } kinds[] = {
        {"voucher", "QA", standTransaction, [](const QString& t) { return takeCounterNumber(conn(), t); }},
        {"ledger voucher", "QC", standLedger, [](const QString& t) { return takeLedgerVoucherNumber(conn(), t); }},
        {"voucher with the save's other numbers", "QA", standTransaction,
         [](const QString& t) {
             CounterTakes takes;
             takes.ask(Kind::VoucherNumber, 1, t);
             takes.ask(Kind::TransactionCode);
             takes.take(conn(), lockCountersReading(conn(), takes.counters()));
             return int(takes.next(Kind::VoucherNumber, t));
         }},
        {"ledger voucher with the save's other numbers", "QC", standLedger,
         [](const QString& t) {
             CounterTakes takes;
             takes.ask(Kind::LedgerVoucherNumber, 1, t);
             takes.take(conn(), lockCountersReading(conn(), takes.counters()));
             return int(takes.next(Kind::LedgerVoucherNumber, t));
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        const QString type = QString::fromLatin1(k.type);
        conn().execute("DELETE FROM transactionmaster WHERE TransType = ?", {type});
        conn().execute("DELETE FROM generalledger WHERE VType = ?", {type});
        conn().execute("DELETE FROM paramlist WHERE ParamName = ?", {type});
        conn().execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, '40')", {type});
        int nth = 0;
        for (const int used : {42, 43, 45}) k.stand(type, used, nth++);
        giveLines();
        const auto takeCommitted = [&] {
            Transaction t(conn());
            const int n = k.take(type);
            EXPECT_TRUE(t.commit());
            return n;
        };
        EXPECT_EQ(takeCommitted(), 41);
        EXPECT_EQ(counter(type), "43") << "past 42 and 43";
        EXPECT_EQ(lastCounterNumber(conn(), type) + 1, 44) << "the number offered next is free";
        EXPECT_EQ(takeCommitted(), 44);
        EXPECT_EQ(counter(type), "45");
        EXPECT_EQ(takeCommitted(), 46);
        EXPECT_EQ(counter(type), "46") << "no number used after it";
        conn().execute("DELETE FROM transactiondetail WHERE Code IN (SELECT Code FROM transactionmaster WHERE "
                       "TransType = ?)",
                       {type});
        conn().execute("DELETE FROM transactionmaster WHERE TransType = ?", {type});
        conn().execute("DELETE FROM generalledger WHERE VType = ?", {type});
    }
}
