#include "support/SettledWindows.h"
#include "BudgetFixture.h"

#include "core/hooks/RightsHook.h"
#include "masters/AccountLists.h"
#include "masters/frmRptAccMaster.h"
#include "masters/frmRptAccount.h"
#include "platform/BCombo.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The account group and ledger lists on the small chart of ChartDbTest, and
// their windows building the report window.
class AccountListsTest : public ChartDbTest {
protected:
    void TearDown() override {
        deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
        ChartDbTest::TearDown();
    }
    static QString pad(const char* name) { return QString::fromUtf8(name) + QString(25, QLatin1Char(' ')); }
    static int openReports() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(w) && w->isVisible()) ++n;
        return n;
    }
    template <typename T = QWidget> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
        pump();
    }
    static void pick(QWidget* w, const char* list, const QString& text) {
        auto* b = child<BCombo>(w, list);
        b->setFocus();
        QTest::keyClicks(b, text);
        b->setListIndex(b->ListTextIndex(text));
        b->hideList();
        pump();
    }
};

TEST_F(AccountListsTest, TheTreeWalkIndentsByDepthAndOrdersBrothersByName) {
    struct Case {
        const char* what;
        int start;
        const char* name;
        bool builtInOnly;
        int indent;
        QStringList rows;
        int serial;
    };
    const Case cases[] = {
        {"all groups",
         0,
         "",
         false,
         2,
         {"1|  Assets", "2|    Bank", "3|    Sundry Debtors", "4|      Alpha Clients", "5|      Zeta Clients",
          "6|        Hidden Built", "7|  Expenses", "8|  Liabilities", "9|    Sundry Creditors"},
         10},
        // A built-in group under a user group is never reached.
        {"default groups",
         0,
         "",
         true,
         2,
         {"1|  Assets", "2|    Bank", "3|    Sundry Debtors", "4|  Expenses", "5|  Liabilities",
          "6|    Sundry Creditors"},
         7},
        {"under one group",
         9,
         "Sundry Debtors",
         false,
         4,
         {"1|Sundry Debtors", "2|    Alpha Clients", "3|    Zeta Clients", "4|        Hidden Built"},
         5},
        {"no indent",
         9,
         "Sundry Debtors",
         false,
         0,
         {"1|Sundry Debtors", "2|Alpha Clients", "3|Zeta Clients", "4|Hidden Built"},
         5},
        // The chosen group is printed whatever its kind; nothing under it means serial 2.
        {"a group with none under it", 20, "Bank", false, 4, {"1|Bank"}, 2},
        {"default under a user group",
         100,
         "Zeta Clients",
         true,
         4,
         {"1|Zeta Clients", "2|    Hidden Built"},
         3},
    };
    for (const Case& c : cases) {
        const AccountLists::Walk w =
            AccountLists::walkGroups(conn(), c.start, QString::fromUtf8(c.name), c.builtInOnly, c.indent);
        EXPECT_EQ(w.rows, c.rows) << c.what << "\n" << w.rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w.serial, c.serial) << c.what;
    }
}

TEST_F(AccountListsTest, UserGroupsAreListedByNameWithTheirParents) {
    EXPECT_EQ(AccountLists::userGroups(conn(), 0),
              (QStringList{"1|" + pad("Alpha Clients") + "|Sundry Debtors",
                           "2|" + pad("Zeta Clients") + "|Sundry Debtors"}));
    EXPECT_EQ(AccountLists::userGroups(conn(), 100), QStringList{}) << "only a built-in group below it";
    conn().execute(QStringLiteral(
        "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (104, 'Kids', 101, 0)"));
    EXPECT_EQ(AccountLists::userGroups(conn(), 101), QStringList{"1|" + pad("Kids") + "|Alpha Clients"});
}

TEST_F(AccountListsTest, LedgerListsCarryTheContactsAndGroupHeadings) {
    EXPECT_EQ(AccountLists::ledgersUnder(conn(), 9),
              (QStringList{"D2|Bala Medicals|||||Thrissur|||",
                           "D1|Dhanya Stores|4 Canal Rd||0484 1||Kochi|||", "O'B1|O'Brien & Sons||||||||"}));
    QStringList all;
    for (const AccountLists::Line& l : AccountLists::allLedgers(conn()))
        all << (l.bold ? QStringLiteral("*") : QString()) + l.text;
    // The ledger of a head that does not exist is left out; a group without ledgers gets no heading.
    EXPECT_EQ(all, (QStringList{"",
                                "*Group Name|Bank|||||||",
                                "B1|State Bank|Bank||||||||",
                                "",
                                "*Group Name|Expenses|||||||",
                                "E2|Power|Expenses||||||||",
                                "E1|Rent|Expenses||||||||",
                                "E3|Wages|Expenses||||||||",
                                "",
                                "*Group Name|Hidden Built|||||||",
                                "O'B1|O'Brien & Sons|Hidden Built||||||||",
                                "",
                                "*Group Name|Sundry Creditors|||||||",
                                "C1|Cipla Depot|Sundry Creditors||||||||",
                                "",
                                "*Group Name|Sundry Debtors|||||||",
                                "D1|Dhanya Stores|Sundry Debtors|4 Canal Rd||0484 1||Kochi|||",
                                "",
                                "*Group Name|Zeta Clients|||||||",
                                "D2|Bala Medicals|Zeta Clients|||||Thrissur|||"}))
        << all.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccountListsTest, TheLedgerReportWindowShowsRefreshesAndChecksItsRight) {
    auto* w = open(new frmRptAccMaster, frmRptAccMaster::kMenuId);
    EXPECT_FALSE(child<QWidget>(w, "bcAccGp")->isEnabled());
    click(w, "cmdShow");
    ASSERT_EQ(openReports(), 1);
    FrmReport* all = &FrmReport::current();
    EXPECT_EQ(all->model().StoredRows, 20);
    EXPECT_EQ(all->RepFrm, w);

    click(w, "optGp");
    EXPECT_TRUE(child<QWidget>(w, "bcAccGp")->isEnabled());
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{"Select an account group"});
    pick(w, "bcAccGp", QStringLiteral("Sundry Debtors"));
    click(w, "cmdShow");
    FrmReport& under = FrmReport::current();
    EXPECT_NE(&under, all);
    EXPECT_EQ(under.model().StoredRows, 3);

    // Refresh builds the report again from the window.
    QPointer<FrmReport> old(&under);
    QTest::keyClick(&under, Qt::Key_F5);
    QTRY_VERIFY(old.isNull());
    EXPECT_EQ(FrmReport::current().model().StoredRows, 3);

    messages.clear();
    loginWithoutRights();
    const int before = openReports();
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(openReports(), before);
}

TEST_F(AccountListsTest, TheGroupReportWindowShowsTheChosenKindOrSaysNoneFound) {
    auto* w = open(new frmRptAccount, frmRptAccount::kMenuId);
    click(w, "cmdOk");
    ASSERT_EQ(openReports(), 1);
    EXPECT_EQ(FrmReport::current().model().StoredRows, 9);

    click(w, "optUserCreated");
    click(w, "cmdOk");
    EXPECT_EQ(FrmReport::current().model().StoredRows, 2);

    click(w, "optAll");
    click(w, "optGroupsUnder");
    click(w, "cmdOk");
    EXPECT_EQ(messages, QStringList{"Select a group."});
    pick(w, "bcGroups", QStringLiteral("Bank"));
    const int before = openReports();
    click(w, "cmdOk");
    EXPECT_EQ(messages, (QStringList{"Select a group.", "No groups Found"}));
    EXPECT_EQ(openReports(), before);
}

// A walk of the groups that cannot be read shows its failure and the report
// goes on with what it has: the group list says none was found, the ledger
// list holds the chosen group's own ledgers.
TEST_F(AccountListsTest, AFailedGroupWalkShowsItsErrorAndGoesOn) {
    auto* groups = open(new frmRptAccount, frmRptAccount::kMenuId);
    auto* ledgers = open(new frmRptAccMaster, frmRptAccMaster::kMenuId);
    click(ledgers, "optGp");
    pick(ledgers, "bcAccGp", QStringLiteral("Sundry Debtors"));
    conn().execute(QStringLiteral("RENAME TABLE AccountHead TO AccountHeadAway"));
    struct Back {
        ~Back() { ChartDbTest::conn().execute(QStringLiteral("RENAME TABLE AccountHeadAway TO AccountHead")); }
    } back;
    const auto namesTheTable = [](const QString& m) { return m.contains(QStringLiteral("accounthead"), Qt::CaseInsensitive); };

    messages.clear();
    const int before = openReports();
    click(groups, "cmdOk");
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(namesTheTable(messages[0]) && messages[0].contains(QStringLiteral("-"))) << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("No groups Found"));
    EXPECT_EQ(openReports(), before);

    messages.clear();
    click(ledgers, "cmdShow");
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(namesTheTable(messages[0])) << messages[0].toStdString();
    ASSERT_EQ(openReports(), before + 1);
    EXPECT_EQ(FrmReport::current().model().StoredRows, 1) << "Dhanya Stores, of Sundry Debtors itself";
}
