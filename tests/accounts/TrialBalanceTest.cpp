#include "FinalAccountsFixture.h"

#include "accounts/AccountTree.h"
#include "accounts/TrialBalance.h"
#include "accounts/frmRptTB.h"
#include "core/books/clsAccount.h"
#include "core/hooks/RightsHook.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

QStringList texts(const TrialBalance::Result& r) {
    QStringList out;
    for (const TrialBalance::Row& row : r.rows) out << row.text();
    return out;
}

int visibleReports() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmReport*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

class TrialBalanceTest : public FinalAccountsDbTest {};

// The figures below are worked out by hand from the fixture's vouchers.
TEST_F(TrialBalanceTest, ListsLedgersAndPartyGroupsAndAgrees) {
    const TrialBalance::Result r = TrialBalance::build(conn(), d(4, 15));
    // Opening entries dated before the first document count in the ledger rows;
    // estimations never count; debtors and creditors appear as their groups only,
    // Beta Pharma through its group "Working Companies".
    EXPECT_EQ(texts(r), (QStringList{"1|Cash Box|909.75|", "2|Capital A/c||1400.00", "3|Sundry Debtors|500.50|",
                                     "4|Working Companies|200.00|", "5|Sundry Creditors||300.00",
                                     "6|Sales A/c||700.50", "7|Interest A/c||30.00", "8|Opening Stock|400.00|",
                                     "9|Purchase A/c|300.00|", "10|Rent A/c|120.25|",
                                     "|Total for all Accounts|2430.50|2430.50"}));
    EXPECT_EQ(r.debitTotal, m("2430.50"));
    EXPECT_EQ(r.creditTotal, m("2430.50"));
}

TEST_F(TrialBalanceTest, AsOnDateBoundsEveryRowAndEmptyBooksGiveTheTotalAlone) {
    // On 20 Apr the last journal joins: Cash 959.75, Capital 1450.
    const QStringList on20 = texts(TrialBalance::build(conn(), d(4, 20)));
    EXPECT_EQ(on20.first(), "1|Cash Box|959.75|");
    EXPECT_EQ(on20.at(1), "2|Capital A/c||1450.00");
    EXPECT_EQ(on20.last(), "|Total for all Accounts|2480.50|2480.50");
    // On 31 Mar nothing is booked yet.
    EXPECT_EQ(texts(TrialBalance::build(conn(), d(3, 31))), QStringList{"|Total for all Accounts|0.00|0.00"});
}

TEST_F(TrialBalanceTest, BooksThatDisagreeGetADifferenceRowOnTheShortSide) {
    struct Case {
        const char* what;
        const char* dr;
        const char* cr;
        QString difference;
        QString total;
    };
    const Case cases[] = {
        // Rent falls to 110.25: the debit side is short by 10.
        {"credit larger by 10", "", "10", "11|DIFFERENCE IN TRIAL BALANCE|10.00|",
         "|Total for all Accounts|2430.50|2430.50"},
        {"debit larger by 0.01", "0.01", "", "11|DIFFERENCE IN TRIAL BALANCE||0.01",
         "|Total for all Accounts|2430.51|2430.51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A one-sided line on a ledger the report lists on its own (Rent).
        line(d(4, 9), "JE", 90, "T8", c.dr, c.cr);
        const QStringList rows = texts(TrialBalance::build(conn(), d(4, 15)));
        removeVoucher("JE", 90);
        ASSERT_EQ(rows.size(), 12);
        EXPECT_EQ(rows.at(10), c.difference);
        EXPECT_EQ(rows.at(11), c.total);
    }
}

TEST_F(TrialBalanceTest, LedgerBalancesAreOneQueryOverAllLedgersAndSkipEstimations) {
    QHash<QString, Money> got;
    for (const LedgerBalanceRow& l : clsAccount(conn()).LedgerBalances(d(4, 5), d(4, 10))) got[l.ledCode] = l.balance;
    // From 5 Apr: the opening journal is outside the range; the estimations on 8 Apr never count.
    EXPECT_EQ(got.value("T1"), m("-120.25"));
    EXPECT_FALSE(got.contains("OPSTK"));
    EXPECT_FALSE(got.contains("T2"));
    EXPECT_EQ(got.value("T3"), m("500.50"));
    EXPECT_EQ(got.value("T5"), m("-300"));
    EXPECT_EQ(got.value("T6"), m("-700.50"));
    // The single-ledger form agrees.
    EXPECT_EQ(clsAccount(conn()).GiveBalance("T6", d(4, 5), d(4, 10)), m("-700.50"));
}

TEST_F(TrialBalanceTest, TreeWalkSkipsTheNamedTreesAndSurvivesALoop) {
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (900, 'Loop A', 901), "
                   "(901, 'Loop B', 900)");
    const AccountTree t = AccountTree::read(conn());
    conn().execute("DELETE FROM AccountHead WHERE HeadCode IN (900, 901)");
    const QList<qint16> current = t.walk(7, {9, 24});
    EXPECT_EQ(current, (QList<qint16>{7, 8, 10, 11, 12, 13, 14, 58}));
    EXPECT_EQ(t.walk(900), (QList<qint16>{900, 901}));
    EXPECT_TRUE(t.walk(9, {9}).isEmpty());
}

// ---- the window ----------------------------------------------------------------------

class TrialBalanceWindowTest : public FinalAccountsDbTest {
protected:
    frmRptTB* openWindow(const QDate& asOn) {
        auto* w = open(new frmRptTB, frmRptTB::kMenuId);
        w->picker()->setValue(asOn);
        return w;
    }
    static void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
};

TEST_F(TrialBalanceWindowTest, GenerateShowsReport51AndEachPressOpensAFreshReport) {
    auto* w = openWindow(d(4, 15));
    click(w, "cmdShow");
    ASSERT_EQ(visibleReports(), 1);
    FrmReport* first = &FrmReport::current();
    EXPECT_EQ(first->model().WindowReportId, frmRptTB::kReportId);
    EXPECT_EQ(first->model().StoredRows, 11);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    click(w, "cmdShow");
    EXPECT_NE(&FrmReport::current(), first);
    EXPECT_EQ(FrmReport::current().model().StoredRows, 11);
}

TEST_F(TrialBalanceWindowTest, RefusesDatesBeforeTheFirstDocumentAndUsersWithoutTheShowRight) {
    auto* w = openWindow(d(4, 4));
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{"There Exist No Transactions Till The Selected Date."});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    EXPECT_EQ(visibleReports(), 0);

    messages.clear();
    w->picker()->setValue(d(4, 15));
    loginWithoutRights();
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(visibleReports(), 0);
}

TEST_F(TrialBalanceWindowTest, RefreshBuildsAgainAndEscClosesTheWindow) {
    auto* w = openWindow(d(4, 15));
    click(w, "cmdShow");
    QPointer<FrmReport> old(&FrmReport::current());
    QTest::keyClick(old.data(), Qt::Key_F5);
    QTRY_VERIFY(old.isNull());
    EXPECT_EQ(FrmReport::current().model().StoredRows, 11);

    QPointer<frmRptTB> win(w);
    QApplication::setActiveWindow(w);
    w->picker()->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->picker());
    QTest::keyClick(w->picker(), Qt::Key_Escape);
    QTRY_VERIFY(win.isNull() || !win->isVisible());
}

// A date typed before the year is refused with a word, the picker keeping the
// focus and the date it held; one typed within it is taken and Enter moves on.
TEST_F(TrialBalanceWindowTest, EnterInThePickerMovesOnAndTheDateIsTypedInTheYear) {
    auto* w = openWindow(d(4, 15));
    QApplication::setActiveWindow(w);
    w->picker()->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->picker());
    QTest::keyClicks(w->picker(), QStringLiteral("01/Mar/2026"));
    QTest::keyClick(w->picker(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2026 to 31/Mar/2027"});
    EXPECT_EQ(QApplication::focusWidget(), w->picker());
    EXPECT_EQ(w->picker()->Value(), d(4, 15));
    QTest::keyClicks(w->picker(), QStringLiteral("01/Apr/2026"));
    QTest::keyClick(w->picker(), Qt::Key_Return);
    pump();
    EXPECT_NE(QApplication::focusWidget(), w->picker());
    EXPECT_EQ(w->picker()->Value(), d(4, 1));
}
