#include "AccountsFixture.h"
#include "support/BooksCheck.h"

#include "accounts/JournalStore.h"
#include "core/db/VoucherCounter.h"
#include "support/RecalledVoucherCases.h"

#include <gtest/gtest.h>

namespace {

Money money(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

JournalLine line(const char* led, const char* name, const char* debit, const char* credit, int gridRow = 0) {
    JournalLine l;
    l.ledCode = QString::fromLatin1(led);
    l.ledName = QString::fromLatin1(name);
    l.debit = money(debit);
    l.credit = money(credit);
    l.narration = QStringLiteral("n");
    l.gridRow = gridRow;
    return l;
}

JournalVoucher voucher(const char* type, QList<JournalLine> lines, qint32 vno = 0) {
    JournalVoucher v;
    v.type = QString::fromLatin1(type);
    v.vno = vno;
    v.date = QDate(2026, 12, 10);
    v.remark = QStringLiteral("rem");
    v.exRate = money("1.5");
    v.currencyCode = QStringLiteral("USD");
    v.partyCode = QStringLiteral("P1");
    v.partyName = QStringLiteral("Alpha Stores");
    v.lines = lines;
    return v;
}

const QString kRows = QStringLiteral(
    "SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt, Remark, CurrencyCode FROM GeneralLedger "
    "WHERE VType = ? AND VNo = ? ORDER BY SlNo");

}  // namespace

class JournalStoreTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName IN ('JE', 'JP', 'DR', 'CN')"));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('JE', 3, '0'), ('JP', 3, '0'), ('DR', 3, '0'), ('CN', 3, '0')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_journal_fails"));
        AccountsDbTest::TearDown();
    }
    static QString counter(const char* type) {
        return value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {QString::fromLatin1(type)})
            .toString();
    }
    static QStringList balances() {
        return rows(QStringLiteral("SELECT LedCode, Balance FROM AccountLedger WHERE LedCode IN ('P1', 'P2', 'B1', 'CA') "
                                   "ORDER BY LedCode"));
    }
};

TEST_F(JournalStoreTest, EachKindPostsItsRowsAndBalancesThroughSaveEditAndDelete) {
    struct Case {
        const char* type;
        QList<JournalLine> lines;
        QList<JournalLine> edited;
        QStringList saved;       // rows after the first save
        QStringList savedBalances;
        QStringList editedRows;  // rows after saving the edited voucher
        QStringList editedBalances;
    };
    const QList<Case> cases = {
        {"JE",
         {line("P1", "Alpha Stores", "100", "0", 1), line("P2", "Beta Clinic", "0", "60", 3),
          line("B1", "City Bank", "0", "40", 4)},
         {line("P1", "Alpha Stores", "70", "0", 1), line("B1", "City Bank", "0", "70", 2)},
         {"1|P1|[Journal Entry]|100.0000|-|rem|USD", "3|P2|[Journal Entry]|-|60.0000|rem|USD",
          "4|B1|[Journal Entry]|-|40.0000|rem|USD"},
         {"B1|-40.0000", "CA|0.0000", "P1|100.0000", "P2|-60.0000"},
         {"1|P1|[Journal Entry]|70.0000|-|rem|USD", "2|B1|[Journal Entry]|-|70.0000|rem|USD"},
         {"B1|-70.0000", "CA|0.0000", "P1|70.0000", "P2|0.0000"}},
        // Need not balance; SlNo runs 1, 2, ... whatever the grid rows; no remark or currency.
        {"JP",
         {line("P1", "Alpha Stores", "500", "0", 2), line("B1", "City Bank", "0", "20", 5)},
         {line("P1", "Alpha Stores", "0", "500", 2)},
         {"1|P1|[Opening Balance]|500.0000|-|-|-", "2|B1|[Opening Balance]|-|20.0000|-|-"},
         {"B1|-20.0000", "CA|0.0000", "P1|500.0000", "P2|0.0000"},
         {"1|P1|[Opening Balance]|-|500.0000|-|-"},
         {"B1|0.0000", "CA|0.0000", "P1|-500.0000", "P2|0.0000"}},
        // A debit note credits each account and debits the party.
        {"DR",
         {line("B1", "City Bank", "0", "30"), line("CA", "Cash", "0", "20")},
         {line("CA", "Cash", "0", "25")},
         {"1|B1|Alpha Stores|-|30.0000|rem|USD", "2|P1|City Bank|30.0000|-|rem|USD",
          "3|CA|Alpha Stores|-|20.0000|rem|USD", "4|P1|Cash|20.0000|-|rem|USD"},
         {"B1|-30.0000", "CA|-20.0000", "P1|50.0000", "P2|0.0000"},
         {"1|CA|Alpha Stores|-|25.0000|rem|USD", "2|P1|Cash|25.0000|-|rem|USD"},
         {"B1|0.0000", "CA|-25.0000", "P1|25.0000", "P2|0.0000"}},
        // A credit note debits each account and credits the party.
        {"CN",
         {line("B1", "City Bank", "30", "0")},
         {line("B1", "City Bank", "35", "0"), line("P2", "Beta Clinic", "5", "0")},
         {"1|B1|Alpha Stores|30.0000|-|rem|USD", "2|P1|City Bank|-|30.0000|rem|USD"},
         {"B1|30.0000", "CA|0.0000", "P1|-30.0000", "P2|0.0000"},
         {"1|B1|Alpha Stores|35.0000|-|rem|USD", "2|P1|City Bank|-|35.0000|rem|USD",
          "3|P2|Alpha Stores|5.0000|-|rem|USD", "4|P1|Beta Clinic|-|5.0000|rem|USD"},
         {"B1|35.0000", "CA|0.0000", "P1|-40.0000", "P2|5.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        qint32 no = 0;
        ASSERT_TRUE(saveJournal(conn(), voucher(c.type, c.lines, 9), true, &no).ok());
        EXPECT_EQ(no, 1);  // the counter's number, not the one shown
        EXPECT_EQ(counter(c.type), "1");
        EXPECT_EQ(rows(kRows, {c.type, 1}), c.saved);
        EXPECT_EQ(balances(), c.savedBalances);

        const auto shown = loadJournal(conn(), QString::fromLatin1(c.type), 1);
        ASSERT_TRUE(shown.has_value());
        ASSERT_TRUE(saveJournal(conn(), voucher(c.type, c.edited, 1), false, &no, &*shown).ok());
        EXPECT_EQ(no, 1);
        EXPECT_EQ(counter(c.type), "1");
        EXPECT_EQ(rows(kRows, {c.type, 1}), c.editedRows);
        EXPECT_EQ(balances(), c.editedBalances);

        const auto loaded = loadJournal(conn(), QString::fromLatin1(c.type), 1);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->lines.size(), c.edited.size());
        for (int i = 0; i < c.edited.size(); ++i) {
            EXPECT_EQ(loaded->lines.at(i).ledCode, c.edited.at(i).ledCode);
            EXPECT_EQ(loaded->lines.at(i).debit, c.edited.at(i).debit);
            EXPECT_EQ(loaded->lines.at(i).credit, c.edited.at(i).credit);
        }
        if (journalKind(QString::fromLatin1(c.type)).note) {
            EXPECT_EQ(loaded->partyCode, "P1");
        }

        ASSERT_TRUE(deleteJournal(conn(), QString::fromLatin1(c.type), 1).ok());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ?"), {c.type}), 0);
        EXPECT_EQ(balances(), QStringList({"B1|0.0000", "CA|0.0000", "P1|0.0000", "P2|0.0000"}));
        EXPECT_EQ(counter(c.type), "0");  // the highest number is given back
    }
}

// A re-save or deletion acts on the voucher recalled and nothing else, for a
// journal, a note and the opening-balance journal.
TEST_F(JournalStoreTest, AReSaveOrDeleteActsOnTheRecalledVoucherOnly) {
    for (const char* type : {"JE", "DR", "JP"}) {
        SCOPED_TRACE(type);
        const JournalVoucher edits[] = {
            voucher(type, {line("P1", "Alpha Stores", "100", "0", 1), line("B1", "City Bank", "0", "100", 2)}, 1),
            voucher(type, {line("P2", "Beta Clinic", "30", "0", 1), line("CA", "Cash", "0", "30", 2)}, 1),
            voucher(type, {line("P1", "Alpha Stores", "80", "0", 1), line("B1", "City Bank", "0", "80", 2)}, 1),
        };
        checkRecalledVoucherOnly<JournalVoucher>(
            conn(), {[&] { SetUp(); },
                     [&](int variant) {
                         qint32 n = 0;
                         const Outcome out = saveJournal(conn(), edits[variant], true, &n);
                         EXPECT_TRUE(out.ok()) << out.message().toStdString();
                         return int(n);
                     },
                     [&] { return loadJournal(conn(), QString::fromLatin1(type), 1); },
                     [&](int variant, const JournalVoucher* recalled) {
                         return saveJournal(conn(), edits[variant], false, nullptr, recalled);
                     },
                     [&](const JournalVoucher* recalled) {
                         return deleteJournal(conn(), QString::fromLatin1(type), 1, recalled);
                     },
                     [] {
                         conn().execute(
                             QStringLiteral("UPDATE AccountLedger SET LedName = 'Renamed' WHERE LedCode = 'P1'"));
                     }});
    }
}

// A stored line that carries both sides, or a debit of 0 beside its credit (as
// an older writer left them), is taken back by its debit less its credit on a
// re-save and on a deletion, so the balances are as before the voucher.
TEST_F(JournalStoreTest, AStoredLineIsTakenBackByItsDebitLessItsCredit) {
    const struct {
        const char *debit, *credit;
    } lines[] = {{"100", "30"}, {"0", "40"}};
    for (const auto& l : lines) {
        for (const bool resave : {true, false}) {
            SCOPED_TRACE(std::string(l.debit) + "/" + l.credit + (resave ? ", saved again" : ", deleted"));
            conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
            conn().execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'JE'"));
            conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, "
                                          "DbAmt, CrAmt) VALUES ('2026-12-10', 1, 'JE', 5, 'P1', '[Journal Entry]', ?, ?)"),
                           {money(l.debit).toSql(), money(l.credit).toSql()});
            conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = ? - ? WHERE LedCode = 'P1'"),
                           {money(l.debit).toSql(), money(l.credit).toSql()});
            const auto shown = loadJournal(conn(), QStringLiteral("JE"), 5);
            ASSERT_TRUE(shown.has_value());
            const Outcome out =
                resave ? saveJournal(conn(),
                                     voucher("JE", {line("P1", "Alpha Stores", "10", "0", 1),
                                                    line("B1", "City Bank", "0", "10", 2)},
                                             5),
                                     false, nullptr, &*shown)
                       : deleteJournal(conn(), QStringLiteral("JE"), 5, &*shown);
            ASSERT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_EQ(balances(), resave ? QStringList({"B1|-10.0000", "CA|0.0000", "P1|10.0000", "P2|0.0000"})
                                         : QStringList({"B1|0.0000", "CA|0.0000", "P1|0.0000", "P2|0.0000"}));
        }
    }
}

TEST_F(JournalStoreTest, RefusedOrFailedSavesLeaveNothing) {
    const JournalVoucher stored = voucher("JE", {line("P1", "Alpha Stores", "10", "0"), line("B1", "City Bank", "0", "10")});
    ASSERT_TRUE(saveJournal(conn(), stored, true).ok());
    const QStringList before = rows(QStringLiteral("SELECT * FROM GeneralLedger ORDER BY SlNo"));
    const QStringList balancesBefore = balances();
    const std::optional<JournalVoucher> recalled = loadJournal(conn(), QStringLiteral("JE"), 1);
    ASSERT_TRUE(recalled.has_value());

    struct Case {
        const char* what;
        JournalVoucher v;
        bool isNew;
        const char* message;  // empty: the server's failure
    };
    JournalVoucher orphanParty = voucher("DR", {line("B1", "City Bank", "0", "5")});
    orphanParty.partyCode.clear();
    const QList<Case> cases = {
        {"unbalanced", voucher("JE", {line("P1", "Alpha Stores", "10", "0"), line("B1", "City Bank", "0", "9.99")}), true,
         "Diffenrence is not 0. The Journal Entry cannot be saved."},
        {"no lines", voucher("JP", {}), true, "No valid entries.The Invoice cannot be saved."},
        {"renamed away", voucher("JP", {line("", "Gone Ledger", "5", "0")}), true,
         "The account \"Gone Ledger\" is not a ledger."},
        {"both amounts", voucher("JP", {line("P1", "Alpha Stores", "5", "5")}), true,
         "A line carries neither or both of a debit and a credit."},
        {"no party", orphanParty, true, "Invalid Party Account"},
        // The edit's second row fails on the server after the old rows were given back.
        {"server refuses", voucher("JE", {line("P1", "Alpha Stores", "10", "0"), line("B1", "FAIL", "0", "10")}, 1),
         false, ""},
    };
    conn().execute(QStringLiteral(
        "CREATE TRIGGER t_journal_fails BEFORE INSERT ON GeneralLedger FOR EACH ROW "
        "BEGIN IF NEW.LedCode = 'B1' AND NEW.VType = 'JE' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF; END"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = saveJournal(conn(), c.v, c.isNew, nullptr, &*recalled);
        EXPECT_FALSE(out.ok());
        if (*c.message) {
            EXPECT_EQ(out.message(), QString::fromLatin1(c.message));
        } else {
            EXPECT_FALSE(out.message().isEmpty());
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM GeneralLedger ORDER BY SlNo")), before);
        EXPECT_EQ(balances(), balancesBefore);
        EXPECT_EQ(counter("JE"), "1");
        EXPECT_EQ(counter("JP"), "0");
        EXPECT_EQ(counter("DR"), "0");
    }
}

TEST_F(JournalStoreTest, NewVouchersNeverJoinAStoredNumber) {
    // A counter behind what was written (or a missing counter row) still gives
    // each new voucher a number of its own.
    conn().execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
        "('2026-12-01', 1, 'DR', 1, 'B1', NULL, 5), ('2026-12-01', 2, 'DR', 1, 'P1', 5, NULL), "
        "('2026-12-01', 1, 'DR', 2, 'B1', NULL, 5), ('2026-12-01', 2, 'DR', 2, 'P1', 5, NULL)"));
    BooksCheck::standRunningBalances(conn());
    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = 'CN'"));
    struct Case {
        const char* type;
        QList<qint32> numbers;
    };
    for (const Case& c : QList<Case>{{"DR", {3, 4}}, {"CN", {1, 2}}, {"JE", {1, 2}}}) {
        SCOPED_TRACE(c.type);
        for (qint32 expected : c.numbers) {
            JournalVoucher v = voucher(c.type, {line("B1", "City Bank", "7", "0"), line("CA", "Cash", "0", "7")}, 1);
            qint32 no = 0;
            ASSERT_TRUE(saveJournal(conn(), v, true, &no).ok());
            EXPECT_EQ(no, expected);
        }
        EXPECT_EQ(proposedJournalNo(conn(), QString::fromLatin1(c.type)), c.numbers.last() + 1);
    }
    // Deleting a lower voucher leaves the counter where it is.
    ASSERT_TRUE(deleteJournal(conn(), QStringLiteral("JE"), 1).ok());
    EXPECT_EQ(counter("JE"), "2");
}

// A note's rows are read by their side, not by their order: rows stored party
// first (as another writer may leave them) recall the same note, and a re-save
// writes it back in its own order with every balance where it was.
TEST_F(JournalStoreTest, NoteRowsAreToldApartByTheirSideWhateverTheirOrder) {
    for (const char* type : {"DR", "CN"}) {
        const bool debit = QByteArray(type) == "DR";
        const auto add = [&](int slNo, const char* led, const char* particulars, const char* amount, bool debitSide) {
            conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, "
                                          "DbAmt, CrAmt, Narration) VALUES ('2026-12-10', ?, ?, 7, ?, ?, ?, ?, 'n')"),
                           {slNo, QString::fromLatin1(type), QString::fromLatin1(led), QString::fromLatin1(particulars),
                            debitSide ? QVariant(QString::fromLatin1(amount)) : QVariant(),
                            debitSide ? QVariant() : QVariant(QString::fromLatin1(amount))});
        };
        // party rows first, then the account rows
        add(1, "P1", "City Bank", "333.33", debit);
        add(2, "P1", "Beta Clinic", "12.07", debit);
        add(3, "B1", "Alpha Stores", "333.33", !debit);
        add(4, "P2", "Alpha Stores", "12.07", !debit);
    }
    // The two notes move every balance by as much both ways: the books stand at 0.
    for (const char* type : {"DR", "CN"}) {
        SCOPED_TRACE(type);
        const bool debit = QByteArray(type) == "DR";
        const auto stored = loadJournal(conn(), QString::fromLatin1(type), 7);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->partyCode, "P1");
        EXPECT_EQ(stored->partyName, "Alpha Stores");
        ASSERT_EQ(stored->lines.size(), 2);
        EXPECT_EQ(stored->lines[0].ledCode, "B1");
        EXPECT_EQ(stored->lines[1].ledCode, "P2");
        EXPECT_EQ(debit ? stored->lines[1].credit : stored->lines[1].debit, money("12.07"));
        EXPECT_TRUE((debit ? stored->lines[1].debit : stored->lines[1].credit).isZero());

        ASSERT_TRUE(saveJournal(conn(), *stored, false, nullptr, &*stored).ok());
        EXPECT_EQ(rows(QStringLiteral("SELECT SlNo, LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VType = ? AND VNo = 7 "
                                      "ORDER BY SlNo"),
                       {QString::fromLatin1(type)}),
                  debit ? QStringList({"1|B1|-|333.3300", "2|P1|333.3300|-", "3|P2|-|12.0700", "4|P1|12.0700|-"})
                        : QStringList({"1|B1|333.3300|-", "2|P1|-|333.3300", "3|P2|12.0700|-", "4|P1|-|12.0700"}));
    }
    EXPECT_EQ(balances(), QStringList({"B1|0.0000", "CA|0.0000", "P1|0.0000", "P2|0.0000"}));
}

TEST_F(JournalStoreTest, RecallShowsTheLedgersPresentNamesAndKeepsCodesOfGoneOnes) {
    BooksCheck::leaveUnchecked("a ledger removed under its lines, as another desk would", BooksCheck::LedgerExists);
    ASSERT_TRUE(saveJournal(conn(), voucher("JE", {line("P1", "Alpha Stores", "10", "0"), line("P2", "Beta Clinic", "0", "10")}),
                            true)
                    .ok());
    conn().execute(QStringLiteral("UPDATE AccountLedger SET LedName = 'Alpha Traders' WHERE LedCode = 'P1'"));
    conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'P2'"));
    const auto v = loadJournal(conn(), QStringLiteral("JE"), 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->date, QDate(2026, 12, 10));
    EXPECT_EQ(v->remark, "rem");
    EXPECT_EQ(v->currencyCode, "USD");
    EXPECT_EQ(v->exRate, money("1.5"));
    ASSERT_EQ(v->lines.size(), 2);
    EXPECT_EQ(v->lines.at(0).ledName, "Alpha Traders");
    EXPECT_EQ(v->lines.at(1).ledName, "");
    EXPECT_EQ(v->lines.at(1).ledCode, "P2");
    EXPECT_FALSE(loadJournal(conn(), QStringLiteral("JE"), 2));
}

TEST_F(JournalStoreTest, TwoDesksSavingAtOnceNeverShareANumber) {
    const JournalVoucher v = voucher("DR", {line("B1", "City Bank", "0", "8")});
    // The other desk's save is under way: it holds the counter.
    Connection other;
    other.open(connectionString());
    other.BeginTrans();
    EXPECT_EQ(takeCounterNumber(other, QStringLiteral("DR")), 1);
    conn().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    EXPECT_FALSE(saveJournal(conn(), v, true).ok());  // waits, then gives up: nothing written
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger")), 0);
    other.CommitTrans();
    qint32 no = 0;
    ASSERT_TRUE(saveJournal(conn(), v, true, &no).ok());
    conn().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    EXPECT_EQ(no, 2);
    EXPECT_EQ(counter("DR"), "2");
}
