#include "ChequeBooksFixture.h"

#include "accounts/BankReconciliation.h"
#include "accounts/ChequeReports.h"

#include <gtest/gtest.h>

using namespace BankReconciliation;

namespace {

QStringList summary(const QList<BankCheque>& list) {
    QStringList out;
    for (const BankCheque& c : list)
        out << QStringLiteral("%1/%2 %3 %4 %5 %6%7")
                   .arg(c.pdcCode)
                   .arg(c.slNo)
                   .arg(c.transType, c.chequeNo, c.amount.toString(2))
                   .arg(c.cleared ? "C" : "-", c.bounced ? "B" : "-");
    return out;
}

const QDate kFrom(2026, 12, 1);
const QDate kTo(2026, 12, 31);

}  // namespace

class BankReconciliationTest : public ChequeBooksDbTest {};

TEST_F(BankReconciliationTest, ListsTheBanksChequesOfThePeriodWithoutCardReceipts) {
    struct Case {
        const char* name;
        Kinds kinds;
        const char* party;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"all", Kinds::All, "", {"2/1 BP 200 250.50 C-", "1/1 BR 100 1500.00 --", "1/2 BR 100 200.00 --"}},
        {"receipts", Kinds::Receipts, "", {"1/1 BR 100 1500.00 --", "1/2 BR 100 200.00 --"}},
        {"payments", Kinds::Payments, "", {"2/1 BP 200 250.50 C-"}},
        {"one party", Kinds::All, "P2", {"1/2 BR 100 200.00 --"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(summary(list(conn(), "B1", kFrom, kTo, k.kinds, QString::fromLatin1(k.party))), k.expected);
    }
    // A period from the first record's day (02/Dec) to the last's (03/Dec) holds them all.
    EXPECT_EQ(summary(list(conn(), "B1", QDate(2026, 12, 2), QDate(2026, 12, 3), Kinds::All)), cases[0].expected);
    EXPECT_TRUE(list(conn(), "B1", QDate(2026, 12, 5), kTo, Kinds::All).isEmpty());
}

TEST_F(BankReconciliationTest, OpeningBalanceLeavesOutEstimatesAndTakesTheOpeningJournal) {
    // 500 before the first day; the estimate is no balance; the opening journal of
    // the period counts, the receipt of the first day does not.
    EXPECT_EQ(openingBalance(conn(), "B1", kFrom, kTo), money("1500"));
    EXPECT_EQ(openingBalance(conn(), "B1", QDate(2026, 11, 30), QDate(2026, 11, 30)), money("0"));
    EXPECT_EQ(openingBalance(conn(), "B1", QDate(2026, 12, 2), kTo), money("1540"));
    // The day it stands on: the period's first, unless the opening journal is dated later (as the bank book shows it).
    EXPECT_EQ(openingBalanceDate(conn(), "B1", kFrom, kTo), kFrom);
    EXPECT_EQ(openingBalanceDate(conn(), "B1", QDate(2026, 11, 1), kTo), QDate(2026, 12, 1));
    EXPECT_EQ(openingBalanceDate(conn(), "B1", QDate(2026, 11, 1), QDate(2026, 11, 30)), QDate(2026, 11, 1));
    // An opening journal on the period's last day counts and dates the opening.
    EXPECT_EQ(openingBalance(conn(), "B1", QDate(2026, 11, 1), QDate(2026, 12, 1)), money("1000"));
    EXPECT_EQ(openingBalanceDate(conn(), "B1", QDate(2026, 11, 1), QDate(2026, 12, 1)), QDate(2026, 12, 1));

    Balances b;
    b.opening = money("1500");
    b.receipts = money("1700");
    b.payments = money("250.5");
    b.statement = money("2000");
    EXPECT_EQ(b.bankBook(), money("2949.5"));
    EXPECT_EQ(b.difference(), money("949.5"));
}

TEST_F(BankReconciliationTest, SaveWritesEveryMarkAndKeysBouncesPerCheque) {
    QList<BankCheque> cheques = list(conn(), "B1", kFrom, kTo, Kinds::All);
    ASSERT_EQ(cheques.size(), 3);
    // Payment 2/1 unticked; receipt 1/1 cleared; 1/2, the same cheque number, bounced.
    cheques[0].cleared = false;
    cheques[1].cleared = true;
    cheques[1].clearDate = QDate(2026, 12, 15);
    cheques[2].bounced = true;
    cheques[2].bouncedDate = QDate(2026, 12, 16);
    QList<bool> stored;
    ASSERT_TRUE(save(conn(), cheques, &stored).ok());
    EXPECT_EQ(stored, (QList<bool>{false, true, false}));
    const QString lines = QStringLiteral(
        "SELECT PDCCode, SlNo, ChqStatus, ClearDate, GVNo FROM PDChequeDetail WHERE PDCCode IN (1, 2) ORDER BY PDCCode, SlNo");
    EXPECT_EQ(rows(lines), QStringList({"1|1|1|2026-12-15|1", "1|2|0|-|-", "2|1|0|2026-12-12|1"}));
    EXPECT_EQ(rows("SELECT ChqNo, SlNo, PDCCode, BouncedDate FROM BouncedCheques"), QStringList({"100|2|1|2026-12-16"}));
    // The listing sees the bounce on its own cheque only.
    EXPECT_EQ(summary(list(conn(), "B1", kFrom, kTo, Kinds::Receipts)),
              QStringList({"1/1 BR 100 1500.00 C-", "1/2 BR 100 200.00 -B"}));

    // Saving again keeps one bounce row; removing the mark removes it.
    ASSERT_TRUE(save(conn(), cheques).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 1);
    cheques[2].bounced = false;
    ASSERT_TRUE(save(conn(), cheques).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 0);

    // A cheque whose party ledger is gone is not cleared, but takes its date.
    conn().execute("UPDATE PDChequeDetail SET LedCode = 'GONE' WHERE PDCCode = 1 AND SlNo = 2");
    cheques[2].cleared = true;
    cheques[2].clearDate = QDate(2026, 12, 17);
    ASSERT_TRUE(save(conn(), cheques, &stored).ok());
    EXPECT_FALSE(stored[2]);
    EXPECT_EQ(rows("SELECT ChqStatus, ClearDate FROM PDChequeDetail WHERE PDCCode = 1 AND SlNo = 2"),
              QStringList({"0|2026-12-17"}));
}

TEST_F(BankReconciliationTest, ABounceLeftByARemovedChequeDoesNotPassToTheChequeTakingItsCode) {
    // Record 1's line 2 (cheque "100") bounced; the record was removed and its
    // code given to a new record whose line 2 is cheque "555".
    conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('100', 2, 1, '2026-12-16')");
    conn().execute("UPDATE PDChequeDetail SET ChqNo = '555' WHERE PDCCode = 1 AND SlNo = 2");
    EXPECT_EQ(summary(list(conn(), "B1", kFrom, kTo, Kinds::Receipts)),
              QStringList({"1/1 BR 100 1500.00 --", "1/2 BR 555 200.00 --"}));
    EXPECT_TRUE(ChequeReports::bouncedCheques(conn(), "BR", kFrom, kTo, QString(), nullptr).isEmpty());

    // The cheque's own bounce is seen by both.
    conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('555', 2, 1, '2026-12-18')");
    EXPECT_EQ(summary(list(conn(), "B1", kFrom, kTo, Kinds::Receipts)),
              QStringList({"1/1 BR 100 1500.00 --", "1/2 BR 555 200.00 -B"}));
    EXPECT_EQ(ChequeReports::bouncedCheques(conn(), "BR", kFrom, kTo, QString(), nullptr).size(), 1);
}

// A bounce is its own cheque line's: saving a cheque that shares another
// record's serial and cheque number leaves that record's bounce alone.
TEST_F(BankReconciliationTest, SavingAChequeKeepsTheBounceOfAnotherRecordsChequeOfItsNumber) {
    // Record 3's line 1 is cheque "100" as well, as record 1's line 1 is, and it bounced.
    conn().execute("UPDATE PDChequeDetail SET ChqNo = '100' WHERE PDCCode = 3 AND SlNo = 1");
    conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('100', 1, 3, '2026-12-20')");
    QList<BankCheque> cheques = list(conn(), "B1", kFrom, kTo, Kinds::All);
    QList<BankCheque> first;
    for (const BankCheque& c : cheques)
        if (c.pdcCode == 1 && c.slNo == 1) first << c;
    ASSERT_EQ(first.size(), 1);
    first[0].cleared = true;
    first[0].clearDate = QDate(2026, 12, 15);
    ASSERT_TRUE(save(conn(), first).ok());
    EXPECT_EQ(rows("SELECT ChqNo, SlNo, PDCCode, BouncedDate FROM BouncedCheques"), QStringList({"100|1|3|2026-12-20"}));
}

// The rows commit one after another: a failing row stops the save there, the
// rows before it stay saved, the rows after it are not written; saving again
// completes it. A clearing that fails is rolled back alone and the row goes on.
TEST_F(BankReconciliationTest, AFailingRowStopsTheSaveAndTheRowsBeforeItStaySaved) {
    QList<BankCheque> cheques = list(conn(), "B1", kFrom, kTo, Kinds::All);
    ASSERT_GE(cheques.size(), 3);
    for (BankCheque& c : cheques) {
        c.cleared = false;
        c.bounced = true;
        c.bouncedDate = QDate(2026, 12, 20);
    }
    const int failing = 1;  // the second row
    conn().execute(QStringLiteral("CREATE TRIGGER t_cheque_fails BEFORE INSERT ON BouncedCheques FOR EACH ROW "
                                  "BEGIN IF NEW.PDCCode = %1 AND NEW.SlNo = %2 THEN SIGNAL SQLSTATE '45000' "
                                  "SET MESSAGE_TEXT = 'disk full'; END IF; END")
                       .arg(cheques[failing].pdcCode)
                       .arg(cheques[failing].slNo));
    QList<bool> stored;
    const Outcome out = save(conn(), cheques, &stored);
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.message().contains("disk full")) << out.message().toStdString();
    EXPECT_EQ(stored.size(), failing) << "the rows saved before the failing one";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BouncedCheques WHERE PDCCode = %1 AND SlNo = %2")
                        .arg(cheques[0].pdcCode)
                        .arg(cheques[0].slNo)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 1) << "nothing of the failing row or the rows after it";
    conn().execute("DROP TRIGGER t_cheque_fails");
    ASSERT_TRUE(save(conn(), cheques).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), int(cheques.size())) << "saved again: one bounce a row";

    // A clearing that fails is said, rolled back alone, and its row goes on.
    for (BankCheque& c : cheques) c.bounced = false;
    cheques[0].cleared = true;
    cheques[0].clearDate = QDate(2026, 12, 21);
    conn().execute("CREATE TRIGGER t_clear_fails BEFORE UPDATE ON PDChequeDetail FOR EACH ROW "
                   "BEGIN IF NEW.ChqStatus = 1 AND OLD.ChqStatus <> 1 THEN SIGNAL SQLSTATE '45000' "
                   "SET MESSAGE_TEXT = 'clearing refused'; END IF; END");
    conn().execute(QStringLiteral("UPDATE PDChequeDetail SET ChqStatus = 0 WHERE PDCCode = %1 AND SlNo = %2")
                       .arg(cheques[0].pdcCode)
                       .arg(cheques[0].slNo));
    QStringList failures;
    EXPECT_TRUE(save(conn(), cheques, &stored, nullptr, &failures).ok());
    conn().execute("DROP TRIGGER t_clear_fails");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("clearing refused")) << failures[0].toStdString();
    EXPECT_FALSE(stored[0]);
    EXPECT_EQ(rows(QStringLiteral("SELECT ChqStatus, ClearDate FROM PDChequeDetail WHERE PDCCode = %1 AND SlNo = %2")
                       .arg(cheques[0].pdcCode)
                       .arg(cheques[0].slNo)),
              QStringList({"0|2026-12-21"}))
        << "not cleared, its date written by the status statement";
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 0);
}

TEST_F(BankReconciliationTest, PrintLinesKeepTheirColumns) {
    const QList<QStringList> grid = {
        {"10/Dec/2026", QString(40, 'P'), "Dr 1,500.00", "100", "Yes", "15/Dec/2026", "", "", "", "", "", "", ""},
        {"11/Dec/2026", "Beta Clinic", "200.00", "100", "No", "", "", "", "", "", "", "Yes", "16/Dec/2026"},
        {"09/Dec/2026", "Alpha Stores", "250.50", "200", "No", "", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
    const QList<PrintLine> lines =
        printLines(kFrom, kTo, grid, {"1", "1", "1", "1,249.50", "0.00", "1,249.50"});
    ASSERT_EQ(lines.size(), 4 + 3 + 8);
    EXPECT_EQ(lines[1].text, "Cheque Details 01/Dec/2026 - 31/Dec/2026");
    EXPECT_EQ(lines[2].text.size(), 95);
    EXPECT_EQ(lines[4].cpi, 12);
    EXPECT_EQ(lines[4].text, "10/Dec/2026  " + QString(28, 'P') + " " + "  Dr 1,500.00" + QString(11, ' ') + "100" +
                                 "   Cleared    15/Dec/2026");
    EXPECT_EQ(lines[4].text.mid(42, 13), "  Dr 1,500.00");
    EXPECT_EQ(lines[5].text.mid(69), "   Bounced    16/Dec/2026");
    EXPECT_EQ(lines[6].text.mid(69), " Not Cleared  ");
    EXPECT_EQ(lines[9].text, "Cleared 1;  Non Cleared 1;  Bounced 1");
    EXPECT_EQ(lines[11].text, "Balance as per Bank Book :  1,249.50");
}
