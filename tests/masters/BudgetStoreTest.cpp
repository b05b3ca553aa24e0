#include "BudgetFixture.h"

#include "core/books/BudgetCheck.h"
#include "core/books/clsAccount.h"
#include "masters/BudgetStore.h"

#include <gtest/gtest.h>

using BudgetStore::PeriodCheck;

class BudgetStoreTest : public ChartDbTest {
protected:
    // The budget's rows as "H<head>=<amount>" and "L<ledger>=<amount>", in storage order.
    static QStringList rows(int budget) {
        QStringList out;
        for (Recordset rs =
                 conn().openRecordset(QStringLiteral("SELECT HeadCode, LedCode, Amount FROM BudgetDet "
                                                     "WHERE BCode = ? ORDER BY BudgetDetID"),
                                      {budget});
             !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("L") + rs.text(QStringLiteral("LedCode"))
                                         : QStringLiteral("H") + rs.text(QStringLiteral("HeadCode"))) +
                       QLatin1Char('=') + rs.money(QStringLiteral("Amount")).toString(2);
        return out;
    }
    static BudgetStore::Allocation
    allocation(int head, const char* assigned,
               std::initializer_list<std::pair<const char*, const char*>> ledgers) {
        BudgetStore::Allocation a;
        a.budget = 1;
        a.from = d(4, 1);
        a.to = d(6, 30);
        a.head = head;
        a.assigned = m(assigned);
        for (const auto& [code, amount] : ledgers)
            a.ledgers.append({QString::fromUtf8(code), m(amount)});
        return a;
    }
};

TEST_F(BudgetStoreTest, APeriodThatSharesAnyDayWithAnotherBudgetIsRefused) {
    addBudget(1, QStringLiteral("APRIL"), d(4, 10), d(4, 20));
    addBudget(2, QStringLiteral("FRESH")); // no period yet: never in the way
    struct Case {
        const char* what;
        QDate from, to;
        int code;
        PeriodCheck expected;
    };
    const Case cases[] = {
        {"touching its first day", d(4, 1), d(4, 10), 2, PeriodCheck::MeetsAnother},
        {"touching its last day", d(4, 20), d(4, 30), 2, PeriodCheck::MeetsAnother},
        {"the day before it", d(4, 1), d(4, 9), 2, PeriodCheck::Valid},
        {"the day after it", d(4, 21), d(4, 30), 2, PeriodCheck::Valid},
        {"wholly inside it", d(4, 12), d(4, 15), 2, PeriodCheck::MeetsAnother},
        {"around it", d(4, 1), d(4, 30), 2, PeriodCheck::MeetsAnother},
        {"equal to it", d(4, 10), d(4, 20), 2, PeriodCheck::MeetsAnother},
        {"one day inside it", d(4, 15), d(4, 15), 2, PeriodCheck::MeetsAnother},
        {"one day elsewhere", d(5, 1), d(5, 1), 2, PeriodCheck::Valid},
        {"end before start", d(4, 25), d(4, 22), 2, PeriodCheck::EndBeforeStart},
        {"the budget's own period again", d(4, 10), d(4, 20), 1, PeriodCheck::Valid},
        {"the budget's own period moved", d(4, 5), d(4, 25), 1, PeriodCheck::Valid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BudgetStore::checkPeriod(conn(), c.from, c.to, c.code), c.expected) << c.what;
}

// The save checks the period again inside its transaction: a period another desk
// saved in the meantime stops it, and nothing of it is written.
TEST_F(BudgetStoreTest, SaveRefusesAPeriodMeetingAnotherAndWritesNothing) {
    addBudget(1, QStringLiteral("ONE"));
    addBudget(2, QStringLiteral("TWO"), d(6, 1), d(6, 10));
    const Outcome out =
        BudgetStore::save(conn(), allocation(36, "30", {{"E1", "10"}, {"E2", "10"}, {"E3", "10"}}));
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), QStringLiteral("Budget Already Exists For This Period"));
    EXPECT_TRUE(rows(1).isEmpty());
    EXPECT_TRUE(value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BCode = 1")).isNull());
}

// Ledgers adding up past the head's amount are never stored.
TEST_F(BudgetStoreTest, SaveRefusesLedgersAddingUpPastTheHeadsAmount) {
    addBudget(1, QStringLiteral("ONE"));
    const Outcome out = BudgetStore::save(conn(), allocation(36, "86", {{"E1", "84.01"}, {"E2", "1"}, {"E3", "1"}}));
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), QStringLiteral("Budget cannot be saved without allocating the amount"));
    EXPECT_EQ(rows(1), QStringList{});
    EXPECT_TRUE(BudgetStore::save(conn(), allocation(36, "86", {{"E1", "84"}, {"E2", "1"}, {"E3", "1"}})).ok());
}

// Saving a head replaces the rows of its tree within the budget and keeps the
// rest; zero amounts are stored; a ledger code with an apostrophe is a value
// like any other.
TEST_F(BudgetStoreTest, SavingAHeadReplacesItsTreesRowsOnly) {
    addBudget(1, QStringLiteral("YEAR"));
    addBudget(2, QStringLiteral("OTHER"), d(1, 1), d(1, 31));
    conn().execute(QStringLiteral(
        "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (2, 0, 'D1', NULL, 5)"));

    ASSERT_TRUE(
        BudgetStore::save(conn(), allocation(36, "90", {{"E1", "30"}, {"E2", "60"}, {"E3", "0"}})).ok());
    ASSERT_TRUE(
        BudgetStore::save(conn(), allocation(9, "600", {{"D1", "100"}, {"D2", "200"}, {"O'B1", "300"}}))
            .ok());
    EXPECT_EQ(rows(1), (QStringList{"H36=90.00", "LE1=30.00", "LE2=60.00", "LE3=0.00", "H9=600.00",
                                    "LD1=100.00", "LD2=200.00", "LO'B1=300.00"}));
    EXPECT_EQ(value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BCode = 1")).toDate(), d(4, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT EdDate FROM BudgetMaster WHERE BCode = 1")).toDate(), d(6, 30));

    // A sub-head's allocation takes over the rows of its own tree.
    ASSERT_TRUE(BudgetStore::save(conn(), allocation(100, "50", {{"D2", "20"}, {"O'B1", "30"}})).ok());
    EXPECT_EQ(rows(1), (QStringList{"H36=90.00", "LE1=30.00", "LE2=60.00", "LE3=0.00", "H9=600.00",
                                    "LD1=100.00", "H100=50.00", "LD2=20.00", "LO'B1=30.00"}));
    // Allocating the head above removes the sub-head's separate allocation.
    ASSERT_TRUE(
        BudgetStore::save(conn(), allocation(9, "7", {{"D1", "1"}, {"D2", "2"}, {"O'B1", "4"}})).ok());
    EXPECT_EQ(rows(1), (QStringList{"H36=90.00", "LE1=30.00", "LE2=60.00", "LE3=0.00", "H9=7.00", "LD1=1.00",
                                    "LD2=2.00", "LO'B1=4.00"}));
    EXPECT_EQ(rows(2), QStringList{"LD1=5.00"}) << "another budget's rows stay";

    const auto lines = BudgetStore::ledgerLines(conn(), 1, 9);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].code, QStringLiteral("O'B1"));
    EXPECT_EQ(lines[2].stored, m("4"));
    EXPECT_EQ(BudgetStore::headAmount(conn(), 1, 9), m("7"));
    EXPECT_EQ(BudgetStore::headAmount(conn(), 1, 100), std::nullopt);
}

TEST_F(BudgetStoreTest, AFailingStatementPartWayLeavesTheBudgetAsItWas) {
    addBudget(1, QStringLiteral("YEAR"), d(1, 1), d(1, 31));
    ASSERT_TRUE(
        BudgetStore::save(conn(), allocation(36, "30", {{"E1", "10"}, {"E2", "10"}, {"E3", "10"}})).ok());
    const QStringList before = rows(1);
    // A code longer than the column takes: the server refuses the last insert.
    const Outcome out =
        BudgetStore::save(conn(), allocation(36, "3", {{"E1", "1"}, {"ABCDEFGHIJKLMNOPQRSTU", "2"}}));
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.message().isEmpty());
    EXPECT_EQ(rows(1), before);
    EXPECT_EQ(value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BCode = 1")).toDate(), d(4, 1));
}

TEST_F(BudgetStoreTest, DeleteRemovesTheBudgetAndItsRowsTogetherOrNothing) {
    addBudget(1, QStringLiteral("ONE"));
    addBudget(2, QStringLiteral("TWO"), d(8, 1), d(8, 31));
    ASSERT_TRUE(BudgetStore::save(conn(), allocation(36, "3", {{"E1", "1"}, {"E2", "1"}, {"E3", "1"}})).ok());
    BudgetStore::Allocation second = allocation(36, "6", {{"E1", "2"}, {"E2", "2"}, {"E3", "2"}});
    second.budget = 2;
    second.from = d(8, 1);
    second.to = d(8, 31);
    ASSERT_TRUE(BudgetStore::save(conn(), second).ok());

    // The master row cannot go: the detail rows must stay with it.
    conn().execute(QStringLiteral("CREATE TRIGGER budget_keep BEFORE DELETE ON BudgetMaster FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"));
    const Outcome refused = BudgetStore::remove(conn(), 1);
    conn().execute(QStringLiteral("DROP TRIGGER budget_keep"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet WHERE BCode = 1")), 4);

    ASSERT_TRUE(BudgetStore::remove(conn(), 1).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetMaster WHERE BCode = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet WHERE BCode = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet WHERE BCode = 2")), 4);
}

TEST_F(BudgetStoreTest, NewBudgetsTakeTheNextCodeAndNoRowsLeftUnderIt) {
    int code = 0;
    ASSERT_TRUE(BudgetStore::create(conn(), QStringLiteral("FIRST"), &code).ok());
    EXPECT_EQ(code, 1);
    addBudget(7, QStringLiteral("SEVEN"));
    // Rows an older program left behind under the code New hands out next.
    conn().execute(QStringLiteral(
        "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (8, 0, 'E1', NULL, 9)"));
    ASSERT_TRUE(BudgetStore::create(conn(), QStringLiteral("EIGHTH"), &code).ok());
    EXPECT_EQ(code, 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet WHERE BCode = 8")), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BCode = 8")).isNull());

    EXPECT_TRUE(BudgetStore::nameTaken(conn(), QStringLiteral("eighth")));
    EXPECT_FALSE(BudgetStore::create(conn(), QStringLiteral("EIGHTH")).ok()) << "names stay unique";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetMaster")), 3);
}

TEST(BudgetNameTest, NamesAreTrimmedUpperCasedCutThenCleaned) {
    const std::pair<const char*, const char*> cases[] = {
        {"  office budget ", "OFFICE BUDGET"},
        {"o'brien\\s", "OBRIENS"},
        // Cut to 25 before the apostrophes go: the stored name is shorter.
        {"abcdefghij'klmnopqrst'uvwxyz1234", "ABCDEFGHIJKLMNOPQRSTUVW"},
        {" x ' ", "X "}, // not trimmed again after the cleaning
        {"''\\", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(BudgetStore::cleanName(QString::fromUtf8(typed)), QString::fromUtf8(stored)) << typed;
}

// Rows stored in no useful order still make one tree: budgets by name, heads in
// the chart's order, each ledger under the nearest allocated head above it.
TEST_F(BudgetStoreTest, TheTreeIsBuiltFromItsOwnOrderNotTheStorageOrder) {
    addBudget(1, QStringLiteral("ZULU"));
    addBudget(2, QStringLiteral("ALPHA"));
    conn().execute(QStringLiteral(
        "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES "
        "(1, 0, 'E2', NULL, 1), (2, 0, 'D2', NULL, 2), (1, 0, NULL, 36, 3), (2, 0, 'O''B1', NULL, 4), "
        "(2, 0, NULL, 100, 5), (1, 0, 'GONE', NULL, 6), (2, 0, 'D1', NULL, 7), (2, 0, NULL, 9, 8), "
        "(1, 0, 'E1', NULL, 9), (1, 0, 'C1', NULL, 10), (2, 0, NULL, 555, 11)"));
    QStringList shown;
    QSet<QString> keys;
    for (const BudgetStore::TreeNode& n : BudgetStore::budgetTree(conn())) {
        EXPECT_FALSE(keys.contains(n.key)) << n.key.toStdString();
        keys.insert(n.key);
        shown << n.key + QLatin1Char('<') + n.parentKey + QLatin1Char(':') + n.text +
                     (n.tag.isEmpty() ? QString() : QLatin1Char('#') + n.tag);
    }
    EXPECT_EQ(shown, (QStringList{
                         "Bu2<:ALPHA",
                         "Hd1<Bu2:Sundry Debtors#2,9",
                         "Ld2<Hd1:Dhanya Stores",
                         "Hd3<Bu2:Zeta Clients#2,100",
                         "Ld4<Hd3:Bala Medicals",
                         "Ld5<Hd3:O'Brien & Sons",
                         "Bu1<:ZULU",
                         "Ld6<Bu1:Cipla Depot", // no allocated head above it
                         "Hd7<Bu1:Expenses#1,36",
                         "Ld8<Hd7:Power",
                         "Ld9<Hd7:Rent",
                     }))
        << shown.join(QLatin1Char('\n')).toStdString();
}

// The voucher saves' budget test, on a budget saved here: over the ledger's
// amount it asks or refuses by the setting; within it, or with the setting off,
// it lets the document through.
TEST_F(BudgetStoreTest, AVoucherOverTheBudgetIsAskedOrRefusedAsTheSettingSays) {
    addBudget(1, QStringLiteral("YEAR"));
    BudgetStore::Allocation a = allocation(36, "300", {{"E1", "100"}, {"E2", "100"}, {"E3", "100"}});
    ASSERT_TRUE(BudgetStore::save(conn(), a).ok());
    clsAccount accounts(conn());
    struct Case {
        const char* amount;
        QDate date;
        quint8 setting;
        BudgetVerdict expected;
    };
    const Case cases[] = {
        {"100", d(5, 1), 1, BudgetVerdict::Go},    // exactly the budget
        {"100.01", d(5, 1), 0, BudgetVerdict::Go}, // the setting ignores budgets
        {"100.01", d(5, 1), 1, BudgetVerdict::Ask}, {"100.01", d(5, 1), 2, BudgetVerdict::Refuse},
        {"500", d(7, 1), 2, BudgetVerdict::Go}, // after the period
    };
    for (const Case& c : cases)
        EXPECT_EQ(budgetVerdict(accounts, QStringLiteral("E1"), m(c.amount), c.date, c.setting), c.expected)
            << c.amount << " setting " << int(c.setting);
}
