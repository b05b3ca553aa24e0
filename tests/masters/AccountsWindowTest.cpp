#include "MastersFixture.h"
#include "support/BooksCheck.h"

#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "masters/MastersWindows.h"
#include "masters/frmAccounts.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "support/HeldEscTimer.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QMainWindow>
#include <QTreeWidget>

#include <functional>
#include <tuple>

namespace {

// A document window that adds a party through the chart of accounts.
class PartyCaller : public QWidget, public NewLedgerHandBack {
public:
    void newLedgerStored(const QString& code, const QString& name) override { stored << code + QLatin1Char('=') + name; }
    void afterNewLedger() override { ++after; }
    QStringList stored;
    int after = 0;
};

}  // namespace

// The account master driven with real keys and clicks on a company database.
class AccountsWindowTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"GeneralLedger", "LedBalanceDet", "TransactionMaster", "distributor", "Insurance"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE BuiltIn = 0"));
        // No ledger line is left, so no running balance either.
        conn().execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode > 62"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'JP'"));
        saved_ = {gBlnOpBal, gBlnBillOpBal, gBlnChkCredit, gBlnCrLimit, gPeriodFrom, gPeriodTo};
        gBlnOpBal = true;
        gBlnBillOpBal = true;
        gBlnChkCredit = 1;
        gBlnCrLimit = 0;
        gPeriodFrom = QDate(QDate::currentDate().year() - 1, 1, 1);
        gPeriodTo = QDate(QDate::currentDate().year() + 1, 12, 31);
    }
    void TearDown() override {
        gBlnOpBal = saved_.opBal;
        gBlnBillOpBal = saved_.billOpBal;
        gBlnChkCredit = saved_.chkCredit;
        gBlnCrLimit = saved_.crLimit;
        gPeriodFrom = saved_.from;
        gPeriodTo = saved_.to;
        MastersDbTest::TearDown();
    }

    frmAccounts* openAccounts() { return open(new frmAccounts, frmAccounts::kMenuId); }

    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name, int index = -1) {
        for (T* c : w->findChildren<T*>(QString::fromLatin1(name)))
            if (index < 0 || c->property("Index").toInt() == index) return c;
        ADD_FAILURE() << name << "(" << index << ")";
        return nullptr;
    }
    static QPushButton* button(QWidget* w, int index) { return child<QPushButton>(w, "cmdAc", index); }
    static QLineEdit* led(QWidget* w, int index) { return child<QLineEdit>(w, "txtLed", index); }
    static void click(QWidget* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        QTest::keyClicks(box, text);
        pump();
    }
    static void pick(BCombo* list, const QString& text) {
        list->setText(text);
        list->setListIndex(list->ListTextIndex(text));  // the row chosen, as a pick from the list does
        pump();
    }
    static void page(QWidget* w, int index) {
        auto* tabs = child<QTabWidget>(w, "sstMain");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        pump();
    }
    static void clickNode(frmAccounts* w, const QString& key) {
        QTreeWidgetItem* item = w->node(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        auto* tree = child<QTreeWidget>(w, "trvAc");
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        pump();
    }
    static QString parentKey(frmAccounts* w, const QString& key) {
        QTreeWidgetItem* item = w->node(key);
        return item && item->parent() ? w->keyOf(item->parent()) : QString();
    }

    struct Saved {
        bool opBal, billOpBal;
        quint8 chkCredit, crLimit;
        QDate from, to;
    } saved_{};
};

TEST_F(AccountsWindowTest, CreatesAGroupAndALedgerWithOpeningBalanceBillsAndLimit) {
    frmAccounts* w = openAccounts();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Account Head and Ledgers"));
    EXPECT_EQ(parentKey(w, QStringLiteral("Group9")), QStringLiteral("Group7"));
    EXPECT_EQ(parentKey(w, QStringLiteral("LedgeCA")), QStringLiteral("Group11"));

    // A group under a closed head cannot be saved; under Indirect Expenses it can.
    type(child(w, "txtGp"), QStringLiteral("Courier Charges"));
    pick(child<BCombo>(w, "bcUnder"), QStringLiteral("Income"));
    EXPECT_FALSE(button(w, 0)->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lblMsg")->text(), QStringLiteral("Cannot create Group\\Ledger under Income"));
    pick(child<BCombo>(w, "bcUnder"), QStringLiteral("Indirect Expenses"));
    ASSERT_TRUE(button(w, 0)->isEnabled());
    click(button(w, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT UnderHead FROM AccountHead WHERE HeadName = 'Courier Charges'")).toInt(), 40);
    EXPECT_EQ(parentKey(w, QStringLiteral("Group63")), QStringLiteral("Group40"));

    // A debtor with a bill-wise opening balance and a debit limit.
    page(w, 1);
    type(led(w, 1), QStringLiteral("City Pharmacy"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(child<QLabel>(w, "Label6")->text(), QStringLiteral("Debit Limit"));
    ASSERT_TRUE(child(w, "frmcredit")->isVisible());
    type(child<NumericText>(w, "txtcrlimit")->Text1, QStringLiteral("5000"));

    click(child(w, "cmdLedDetails"));
    auto* grid = child<FlexGrid>(w, "flxBalance");
    ASSERT_TRUE(child(w, "fraLedDetails")->isVisible());
    const QString billDate = QDate::currentDate().addDays(-40).toString(QStringLiteral("dd/MMM/yyyy"));
    auto* dtp = child(w, "dtpDetDate");
    ASSERT_TRUE(dtp->isVisible());
    dtp->setProperty("text", billDate);
    QTest::keyClick(dtp, Qt::Key_Return);  // date -> bill number
    pump();
    type(child(w, "TxtVNo"), QStringLiteral("INV7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> type "PI"
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> side "Dr"
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> amount
    pump();
    type(child<NumericText>(w, "txtDetAmount")->Text1, QStringLiteral("1500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("INV7"));
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("PI"));
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Dr"));

    click(button(w, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    Recordset led = conn().openRecordset(
        QStringLiteral("SELECT LedCode, HeadCode, crlimit, Balance FROM AccountLedger WHERE LedName = 'City Pharmacy'"));
    ASSERT_FALSE(led.eof());
    const QString code = led.text(QStringLiteral("LedCode"));
    EXPECT_EQ(led.money(QStringLiteral("crlimit")), Money(5000));
    EXPECT_EQ(led.money(QStringLiteral("Balance")), Money(1500));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE LedCode = ? AND VType = 'JP' AND DbAmt = 1500"),
                    {code}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet WHERE LedCode = ? AND Vno = 'INV7' AND Balance = 1500"),
                    {code}),
              1);
    EXPECT_EQ(parentKey(w, QStringLiteral("Ledge") + code), QStringLiteral("Group9"));
}

TEST_F(AccountsWindowTest, EditMoveSearchAndDeleteALedger) {
    conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (70, 'Retail', 9)"));
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 9), "
                                  "('6', 'Hill Stores', 9)"));
    standJournalEntry(QStringLiteral("6"), QStringLiteral("10"));
    frmAccounts* w = openAccounts();

    clickNode(w, QStringLiteral("Ledge5"));
    EXPECT_EQ(led(w, 1)->text(), QStringLiteral("Lake Stores"));
    EXPECT_FALSE(led(w, 1)->isEnabled());
    ASSERT_TRUE(button(w, 1)->isEnabled());
    click(button(w, 1));
    type(led(w, 1), QStringLiteral("Lake Stores Ltd"));
    click(button(w, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = '5'")).toString(),
              QStringLiteral("Lake Stores Ltd"));
    EXPECT_EQ(w->node(QStringLiteral("Ledge5"))->text(0), QStringLiteral("Lake Stores Ltd"));

    // Cut the ledger, rebuild the tree (the cut item is found by kind and code), paste it under Retail.
    clickNode(w, QStringLiteral("Ledge5"));
    w->PopClick(6);
    EXPECT_TRUE(w->pasteAvailable());
    QTest::keyClick(child(w, "trvAc"), Qt::Key_Down, Qt::AltModifier);
    pump();
    clickNode(w, QStringLiteral("Group70"));
    w->PopClick(7);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT HeadCode FROM AccountLedger WHERE LedCode = '5'")).toInt(), 70);
    EXPECT_EQ(parentKey(w, QStringLiteral("Ledge5")), QStringLiteral("Group70"));
    EXPECT_FALSE(w->pasteAvailable());

    // A move under a closed head is refused and leaves the cut record.
    clickNode(w, QStringLiteral("Group70"));
    w->PopClick(6);
    clickNode(w, QStringLiteral("Group29"));
    w->PopClick(7);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot create Group\\Ledger under Income")});
    EXPECT_EQ(value(QStringLiteral("SELECT UnderHead FROM AccountHead WHERE HeadCode = 70")).toInt(), 9);
    EXPECT_TRUE(w->pasteAvailable());
    w->PopClick(9);
    messages.clear();

    // Search the list by the start of the name.
    auto* kind = child<QComboBox>(w, "cboSType");
    kind->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(kind, Qt::Key_Down);
    pump();
    ASSERT_EQ(kind->currentText(), QStringLiteral("Ledger Name"));
    type(child(w, "txtSearch"), QStringLiteral("hill"));
    QTest::keyClick(child(w, "txtSearch"), Qt::Key_Return);
    pump();
    auto* list = child<QTableWidget>(w, "dgAc");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("Hill Stores"));

    // Picking it shows it; Delete refuses a ledger with ledger lines.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    pump();
    EXPECT_EQ(led(w, 1)->text(), QStringLiteral("Hill Stores"));
    click(button(w, 2));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Account with reference cannot be edited/ deleted")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '6'")), 1);

    // A supplier's ledger is refused before any question; a free one is deleted.
    conn().execute(QStringLiteral("INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D1', 'Lake', '5')"));
    messages.clear();
    child<QRadioButton>(w, "optView", 0)->click();
    pump();
    clickNode(w, QStringLiteral("Ledge5"));
    click(button(w, 2));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Account with reference cannot be deleted")});
    conn().execute(QStringLiteral("DELETE FROM distributor"));
    messages.clear();
    clickNode(w, QStringLiteral("Ledge5"));
    click(button(w, 2));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to Delete the current Ledger?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '5'")), 0);
    EXPECT_EQ(w->node(QStringLiteral("Ledge5")), nullptr);
}

TEST_F(AccountsWindowTest, TreeLeavesOutALedgerWithoutAGroupAndShowsTheRest) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES "
                                  "('1', 'Aardvark Orphan', 999), ('2', 'Zebra Traders', 9), ('3', 'Mid Orphan', 998)"));
    frmAccounts* w = openAccounts();
    EXPECT_EQ(w->node(QStringLiteral("Ledge1")), nullptr);
    EXPECT_EQ(w->node(QStringLiteral("Ledge3")), nullptr);
    EXPECT_EQ(parentKey(w, QStringLiteral("Ledge2")), QStringLiteral("Group9"));
    EXPECT_EQ(parentKey(w, QStringLiteral("LedgeCA")), QStringLiteral("Group11"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    // Keys of built-in ledgers match in any letter case.
    EXPECT_EQ(w->node(QStringLiteral("LedgeCa")), w->node(QStringLiteral("LedgeCA")));
}

// The tree as shown: each node's depth, key, name, colour and whether it is
// open, depth first.
QStringList shownTree(frmAccounts* w) {
    QStringList out;
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("trvAc"));
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(depth)
                   .arg(w->keyOf(item), item->text(0), item->foreground(0).color().name())
                   .arg(item->isExpanded());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return out;
}

// A tree built again over a changed chart shows what a window opened afresh
// shows, whether its groups stayed or changed.
TEST_F(AccountsWindowTest, TreeBuiltAgainShowsTheChartAsANewWindowDoes) {
    conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (100, 'Agents', 9), "
                                  "(101, 'Branch Agents', 100)"));
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('1', 'Alpha', 9), "
                                  "('2', 'Beta', 9), ('3', 'Gamma', 100), ('4', 'Delta', 101), ('5', 'Eta', 24)"));
    frmAccounts* w = openAccounts();
    const struct {
        const char* what;
        const char* sql;
    } changes[] = {
        {"the same chart", "SELECT 1"},
        {"a ledger renamed", "UPDATE AccountLedger SET LedName = 'Aleph' WHERE LedCode = '1'"},
        {"a ledger added", "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('6', 'Aaron', 100)"},
        {"a group's last ledger gone", "DELETE FROM AccountLedger WHERE LedCode = '4'"},
        {"a ledger moved", "UPDATE AccountLedger SET HeadCode = 101 WHERE LedCode = '2'"},
        {"a group's ledgers all gone", "DELETE FROM AccountLedger WHERE HeadCode = 24"},
        {"a group renamed", "UPDATE AccountHead SET HeadName = 'Zonal Agents' WHERE HeadCode = 100"},
        {"a group moved", "UPDATE AccountHead SET UnderHead = 9 WHERE HeadCode = 101"},
        {"a group added", "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (102, 'Aa Agents', 9)"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // A node marked as cut loses its mark with the tree built again.
        w->node(QStringLiteral("Ledge3"))->setForeground(0, QColor(131, 154, 250));
        conn().execute(QString::fromLatin1(c.sql));
        w->sbNodeAdd();
        frmAccounts* fresh = openAccounts();
        EXPECT_EQ(shownTree(w), shownTree(fresh));
        fresh->close();
        pump();
    }
    EXPECT_EQ(parentKey(w, QStringLiteral("Ledge2")), QStringLiteral("Group101"));
    EXPECT_EQ(w->node(QStringLiteral("Ledge4")), nullptr);
    EXPECT_EQ(w->node(QStringLiteral("Ledge1"))->text(0), QStringLiteral("Aleph"));
}

TEST_F(AccountsWindowTest, EveryActionNeedsItsRightWhenItRuns) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 9)"));
    frmAccounts* w = openAccounts();
    loginWithoutRights();
    type(child(w, "txtGp"), QStringLiteral("No Right Group"));
    pick(child<BCombo>(w, "bcUnder"), QStringLiteral("Indirect Expenses"));
    click(button(w, 0));
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadName = 'No Right Group'")), 0);
    for (int b : {1, 2, 3}) {
        messages.clear();
        w->cmdAc_Click(b);
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << b;
    }
    messages.clear();
    clickNode(w, QStringLiteral("Ledge5"));
    w->PopClick(6);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_FALSE(w->pasteAvailable());
}

// Each time the window becomes the main window's active child it is maximised.
TEST_F(AccountsWindowTest, MaximisedWhenItBecomesTheActiveChild) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->show();
    auto* w = new frmAccounts;
    w->setProperty("menuId", frmAccounts::kMenuId);
    QMdiSubWindow* frame = sbAddMdiChild(area, w);
    frame->show();
    pump();
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    area->setActiveSubWindow(other);
    pump();
    EXPECT_FALSE(frame->isMaximized());
    area->setActiveSubWindow(frame);
    pump();
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(AccountsWindowTest, ANewPartyIsHandedBackOnlyOnceStored) {
    registerMastersWindows();
    PartyCaller caller;
    QPointer<QWidget> accounts = NewLedgerHandBack::open(&caller, false);
    ASSERT_TRUE(accounts);
    pump();
    EXPECT_EQ(child<BCombo>(accounts, "bcLed")->Text(), QStringLiteral("Sundry Debtors"));
    EXPECT_TRUE(accounts->property("blnNewParty").toBool());
    // A refused save hands nothing back and keeps the window.
    click(button(accounts, 0));
    EXPECT_TRUE(caller.stored.isEmpty());
    ASSERT_TRUE(accounts);

    type(led(accounts, 1), QStringLiteral("Walk-in Clinic"));
    click(button(accounts, 0));
    pump();
    const QString code = value(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = 'Walk-in Clinic'")).toString();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(caller.stored, QStringList{code + QStringLiteral("=Walk-in Clinic")});
    EXPECT_EQ(caller.after, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(accounts) << "the window closes after the save";

    // Opened for a supplier and closed without a save: nothing comes back later.
    PartyCaller supplier;
    QPointer<QWidget> again = NewLedgerHandBack::open(&supplier, true);
    ASSERT_TRUE(again);
    pump();
    EXPECT_EQ(child<BCombo>(again, "bcLed")->Text(), QStringLiteral("Sundry Creditors"));
    click(button(again, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(again);
    EXPECT_TRUE(supplier.stored.isEmpty());
    EXPECT_EQ(supplier.after, 0);
    WindowRegistry::unregisterWindow(QStringLiteral("frmAccounts"));
}

// A shown ledger carries its stored opening balance and limit; saving an edit
// checks the stored balance against the limit: asked (No stops, Yes saves) or
// refused by the setting.
TEST_F(AccountsWindowTest, EditShowsTheOpeningAndChecksTheLimit) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, crlimit, Balance) "
                                  "VALUES ('8', 'Over Limit', 9, 4000, 0)"));
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) "
                                  "VALUES (?, 1, 'JP', 1, '8', '[Opening Balance]', 1500, NULL)"),
                   {QDate::currentDate().addDays(-3)});
    standJournalEntry(QStringLiteral("8"), QStringLiteral("3500"));  // a balance of 5000
    frmAccounts* w = openAccounts();
    clickNode(w, QStringLiteral("Ledge8"));
    EXPECT_EQ(child<NumericText>(w, "txtLedOpen")->Text(), QStringLiteral("1500.00"));
    EXPECT_EQ(child<QComboBox>(w, "bcdrcr")->currentText(), QStringLiteral("Debit"));
    EXPECT_EQ(child<QLabel>(w, "Label6")->text(), QStringLiteral("Debit Limit"));
    EXPECT_FALSE(child(w, "txtcrlimit")->isEnabled());

    click(button(w, 1));
    EXPECT_TRUE(child(w, "txtcrlimit")->isEnabled()) << "Delete was on for this ledger";
    type(led(w, 1), QStringLiteral("Over Limit Co"));

    gBlnCrLimit = 1;
    answers = {MsgBox::No};
    titles.clear();
    icons.clear();
    click(button(w, 0));
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Party's balance exceeds the credit limit. Do you want to continue?")});
    EXPECT_EQ(value(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = '8'")).toString(), QStringLiteral("Over Limit"));
    EXPECT_EQ(led(w, 1)->text(), QStringLiteral("Over Limit Co")) << "the typed values stay";

    gBlnCrLimit = 2;
    messages.clear();
    click(button(w, 0));
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Party's balance exceeds the credit limit. You cannot do the transaction.")});
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Velkor"), QStringLiteral("Velkor")}));
    EXPECT_EQ(icons, (QList<int>{MsgBox::NoIcon, MsgBox::Critical}));
    EXPECT_EQ(value(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = '8'")).toString(), QStringLiteral("Over Limit"));

    gBlnCrLimit = 1;
    messages.clear();
    answers = {MsgBox::Yes};
    click(button(w, 0));
    EXPECT_EQ(value(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = '8'")).toString(), QStringLiteral("Over Limit Co"));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT crlimit FROM AccountLedger WHERE LedCode = '8'"))), Money(4000))
        << "a debtor's limit keeps its sign";
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = '8'"))), Money(5000))
        << "an unchanged opening leaves the balance";
}

// The bill editors move through the opening-balance bills: the date editor
// keeps Up and Down (also with Shift) for its date and goes on with Shift+Right;
// the drop-down lists keep plain Up and Down; every other editor moves rows.
TEST_F(AccountsWindowTest, BillEditorsMoveThroughTheBills) {
    frmAccounts* w = openAccounts();
    page(w, 1);
    type(led(w, 1), QStringLiteral("Key Stores"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    click(child(w, "cmdLedDetails"));
    auto* grid = child<FlexGrid>(w, "flxBalance");
    ASSERT_TRUE(child(w, "fraLedDetails")->isVisible());
    grid->setRows(4);
    for (int r = 1; r < 4; ++r) grid->setTextMatrix(r, 1, QString::number(r));
    struct Case {
        int col;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row, colAfter;
    };
    const Case cases[] = {
        {2, Qt::Key_Up, Qt::NoModifier, 2, 2},       {2, Qt::Key_Down, Qt::NoModifier, 2, 2},
        {2, Qt::Key_Up, Qt::ShiftModifier, 2, 2},    {2, Qt::Key_Down, Qt::ShiftModifier, 2, 2},
        {2, Qt::Key_Right, Qt::NoModifier, 2, 2},    {2, Qt::Key_Right, Qt::ShiftModifier, 2, 3},
        {3, Qt::Key_Up, Qt::ShiftModifier, 1, 3},    {3, Qt::Key_Down, Qt::NoModifier, 3, 3},
        {4, Qt::Key_Down, Qt::NoModifier, 2, 4},     {4, Qt::Key_Left, Qt::NoModifier, 2, 3},
        {5, Qt::Key_Up, Qt::ShiftModifier, 1, 5},    {5, Qt::Key_Right, Qt::NoModifier, 2, 6},
        {6, Qt::Key_Down, Qt::ShiftModifier, 3, 6},  {6, Qt::Key_Up, Qt::NoModifier, 1, 6},
    };
    const char* editors[] = {"", "", "dtpDetDate", "TxtVNo", "cbVtype", "cbDetDrCr", "txtDetAmount"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " key " << c.key << " mods " << int(c.mods));
        grid->setRow(2);
        grid->setCol(c.col);
        pump();
        QWidget* editor = child(w, editors[c.col]);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == editor || editor->isAncestorOf(focus)));
        QTest::keyClick(focus, c.key, c.mods);
        pump();
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(grid->Col(), c.colAfter);
    }
    // A bill dated after today is refused on Enter and nothing moves.
    grid->setRow(1);
    grid->setCol(2);
    pump();
    messages.clear();
    child(w, "dtpDetDate")->setProperty("text", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MMM/yyyy")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral(" Opening Balance Date is Greater than Current Date")});
    EXPECT_EQ(grid->Col(), 2);
    // The bill number takes neither the full stop nor the apostrophe, and
    // Left and Right leave it only from the ends of its text.
    grid->setCol(3);
    pump();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A.1'2"));
    EXPECT_EQ(child<QLineEdit>(w, "TxtVNo")->text(), QStringLiteral("A12"));
    child<QLineEdit>(w, "TxtVNo")->setCursorPosition(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    pump();
    EXPECT_EQ(grid->Col(), 3);
    // Shift+Enter adds a bill from the bill number, not from the amount; Enter
    // in the amount of the last bill adds one; Shift+Delete removes a bill.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("4"));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 2);
    grid->setCol(6);
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(grid->Rows(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(5, 1), QStringLiteral("5"));
    EXPECT_EQ(grid->TextMatrix(5, 0), QStringLiteral("x"));
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Col(), 2);
    grid->setRow(2);
    grid->setCol(3);
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(grid->Rows(), 5);
    for (int r = 1; r < 5; ++r) EXPECT_EQ(grid->TextMatrix(r, 1), QString::number(r));
}

// An opening amount at the top of the box's range is refused, under the
// limit messages' title, and the focus cannot leave the amount; a smaller one
// is written back to the company's decimal places on its side.
TEST_F(AccountsWindowTest, OpeningAmountOutOfRangeKeepsTheFocus) {
    frmAccounts* w = openAccounts();
    page(w, 1);
    type(led(w, 1), QStringLiteral("Range Check"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    auto* amount = child<NumericText>(w, "txtLedOpen");
    type(amount->Text1, QStringLiteral("9999999999.99"));
    QTest::keyClick(amount->Text1, Qt::Key_Tab);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Value entered is outside the permitted limit.")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("Velkor")});
    EXPECT_EQ(icons, QList<int>{MsgBox::Information});
    EXPECT_TRUE(amount->Text1->hasFocus()) << "the amount cannot be left";

    messages.clear();
    const qint16 places = gDecimalPlaces;
    gDecimalPlaces = 2;
    type(amount->Text1, QStringLiteral("1234.5"));
    QTest::keyClick(amount->Text1, Qt::Key_Tab);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(amount->Text(), QStringLiteral("1234.50"));
    gDecimalPlaces = places;
}

// Save with an incomplete bill row between two complete ones asks about it by
// its serial: No stores nothing at all (no ledger, no bills, no opening row, no
// counter move); Yes drops that row, numbers the others 1 and 2 and opens the
// ledger at their net, debit less credit.
TEST_F(AccountsWindowTest, IncompleteBillRowsAreAskedAboutBeforeAnythingIsStored) {
    frmAccounts* w = openAccounts();
    page(w, 1);
    type(led(w, 1), QStringLiteral("Bill Rows"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    click(child(w, "cmdLedDetails"));
    auto* grid = child<FlexGrid>(w, "flxBalance");
    ASSERT_TRUE(child(w, "fraLedDetails")->isVisible());
    const QString billDate = QDate::currentDate().addDays(-40).toString(QStringLiteral("dd/MMM/yyyy"));
    child(w, "dtpDetDate")->setProperty("text", billDate);  // the open date editor goes into row 1 at Save
    grid->setRows(4);
    const char* const rows[3][5] = {{"1", "A1", "SI", "Dr", "1234.57"},
                                    {"2", "", "SI", "Dr", "50"},  // no bill number
                                    {"3", "C3", "SR", "Cr", "0.33"}};
    for (int r = 0; r < 3; ++r) {
        grid->setTextMatrix(r + 1, 1, QString::fromLatin1(rows[r][0]));
        grid->setTextMatrix(r + 1, 2, billDate);
        for (int c = 1; c < 5; ++c) grid->setTextMatrix(r + 1, c + 2, QString::fromLatin1(rows[r][c]));
    }
    const QString question = QStringLiteral("The following row[s] (2) cannot be Saved\r\nDo you want to Continue ?");

    answers = {MsgBox::No};
    click(button(w, 0));
    EXPECT_EQ(messages, QStringList{question});
    EXPECT_EQ(titles, QStringList{fnAppTitle()});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedName = 'Bill Rows'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'")).toString(), QStringLiteral("0"));

    messages.clear();
    answers = {MsgBox::Yes};
    click(button(w, 0));
    EXPECT_EQ(messages, QStringList{question});
    const QString code = value(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = 'Bill Rows'")).toString();
    ASSERT_FALSE(code.isEmpty());
    QStringList bills;
    for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT SlNo, Vno, CrDr, Amount, Balance FROM LedBalanceDet "
                                                            "WHERE LedCode = ? ORDER BY SlNo"),
                                             {code});
         !rs.eof(); rs.moveNext())
        bills << rs.text(QStringLiteral("SlNo")) + QLatin1Char('|') + rs.text(QStringLiteral("Vno")) + QLatin1Char('|') +
                     rs.text(QStringLiteral("CrDr")) + QLatin1Char('|') + rs.money(QStringLiteral("Amount")).toString(2) +
                     QLatin1Char('|') + rs.money(QStringLiteral("Balance")).toString(2);
    EXPECT_EQ(bills, (QStringList{QStringLiteral("1|A1|Dr|1234.57|1234.57"), QStringLiteral("2|C3|Cr|0.33|-0.33")}));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT DbAmt FROM GeneralLedger WHERE LedCode = ? AND VType = 'JP'"),
                                       {code})),
              Money::fromText(QStringLiteral("1234.24")));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = ?"), {code})),
              Money::fromText(QStringLiteral("1234.24")));
    EXPECT_EQ(value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'")).toString(), QStringLiteral("1"));
}

TEST_F(AccountsWindowTest, EscClearsAndASecondEscCloses) {
    QPointer<frmAccounts> w = openAccounts();
    type(child(w, "txtGp"), QStringLiteral("Half Typed"));
    HeldEscTimer heldEsc;  // the second Esc comes within the second however slow the machine
    QTest::keyClick(child(w, "txtGp"), Qt::Key_Escape);
    pump();
    EXPECT_EQ(child<QLineEdit>(w, "txtGp")->text(), QString()) << "the first Esc presses Clear";
    QTest::keyClick(child(w, "txtGp"), Qt::Key_Escape);
    pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

// An edited ledger's stored bills open by its code, even while its name is
// being changed, and storing them again keeps what a receipt settled.
TEST_F(AccountsWindowTest, EditedLedgersBillsOpenByCodeAndKeepTheirSettledPart) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('9', 'Bill Party', 9, 1000)"));
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) "
                                  "VALUES (?, 1, 'JP', 1, '9', '[Opening Balance]', 1000, NULL)"),
                   {QDate::currentDate().addDays(-3)});
    conn().execute(QStringLiteral("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) "
                                  "VALUES (1, '9', 4, 'A1', 'SI', 'Dr', 1000, ?, 600)"),
                   {QDate::currentDate().addDays(-30)});
    frmAccounts* w = openAccounts();
    clickNode(w, QStringLiteral("Ledge9"));
    click(button(w, 1));
    type(led(w, 1), QStringLiteral("Bill Party Ltd"));
    click(child(w, "cmdLedDetails"));
    auto* grid = child<FlexGrid>(w, "flxBalance");
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("A1"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QString()) << "a complete bill";
    click(button(w, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = '9'")).toString(), QStringLiteral("Bill Party Ltd"));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Balance FROM LedBalanceDet WHERE LedCode = '9'"))), Money(600));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet WHERE LedCode = '9'")), 1);
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = '9'"))), Money(1000));
}

TEST_F(AccountsWindowTest, KeysSwitchViewsAndFoldTheTree) {
    frmAccounts* w = openAccounts();
    auto* tree = child<QTreeWidget>(w, "trvAc");
    auto* list = child<QTableWidget>(w, "dgAc");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_B, Qt::AltModifier);
    pump();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("Group/Sub Group Name"));
    QTest::keyClick(list, Qt::Key_E, Qt::AltModifier);
    pump();
    EXPECT_TRUE(tree->isVisible());
    ASSERT_TRUE(tree->hasFocus());
    QTest::keyClick(tree, Qt::Key_Down, Qt::AltModifier);
    pump();
    EXPECT_TRUE(w->node(QStringLiteral("Group7"))->isExpanded());
    QTest::keyClick(tree, Qt::Key_Up, Qt::AltModifier);
    pump();
    EXPECT_FALSE(w->node(QStringLiteral("Group7"))->isExpanded());
    EXPECT_TRUE(w->node(QStringLiteral("Group1"))->isExpanded()) << "the top-level groups stay open";
    EXPECT_FALSE(w->node(QStringLiteral("Group2"))->isExpanded());
}

// Typed characters: the apostrophe never enters a box; the filtered boxes take
// letters, digits, "-", ".", "@", "_" and the space only.
TEST_F(AccountsWindowTest, LedgerBoxesFilterTypedCharacters) {
    frmAccounts* w = openAccounts();
    page(w, 1);
    const struct {
        int box;
        const char* typed;
        const char* kept;
    } cases[] = {{3, "12 O'Neil St #4", "12 ONeil St #4"}, {4, "Port #Louis", "Port Louis"}, {9, "a.b@c-d.com", "a.b@c-d.com"}};
    for (const auto& c : cases) {
        QLineEdit* box = led(w, c.box);
        box->clear();
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.box;
    }
}

// A group shown from the tree: Edit moves it under another parent (never under
// itself: its own branch is not offered), Delete refuses a group in use, and
// the pop-up's New Ledger proposes the shown group.
TEST_F(AccountsWindowTest, GroupEditMovesItAndDeleteRefusesAGroupInUse) {
    conn().execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (70, 'Retail', 9), (71, 'Retail East', 70)"));
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 71)"));
    frmAccounts* w = openAccounts();
    clickNode(w, QStringLiteral("Group70"));
    EXPECT_EQ(child<QLineEdit>(w, "txtGp")->text(), QStringLiteral("Retail"));
    auto* under = child<BCombo>(w, "bcUnder");
    EXPECT_EQ(under->Text(), QStringLiteral("Sundry Debtors"));
    EXPECT_LT(under->ListTextIndex(QStringLiteral("Retail East")), 0) << "no group below it is offered";

    click(button(w, 2));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Group with reference cannot be deleted")});
    messages.clear();

    clickNode(w, QStringLiteral("Group70"));
    click(button(w, 1));
    pick(under, QStringLiteral("Sundry Creditors"));
    click(button(w, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT UnderHead FROM AccountHead WHERE HeadCode = 70")).toInt(), 24);
    EXPECT_EQ(parentKey(w, QStringLiteral("Group70")), QStringLiteral("Group24"));
    EXPECT_EQ(parentKey(w, QStringLiteral("Ledge5")), QStringLiteral("Group71")) << "its branch moved with it";

    clickNode(w, QStringLiteral("Group71"));
    w->PopClick(1);
    EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), 1);
    EXPECT_EQ(child<BCombo>(w, "bcLed")->Text(), QStringLiteral("Retail East"));
}

namespace {

// The ledger look-up list, recording what the chart of accounts tells it.
class RecordingLedgers : public AccountLookup {
public:
    explicit RecordingLedgers(QStringList& calls) : calls_(calls) {}
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {}
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString& code, const QString& name) override { calls_ << QStringLiteral("add ") + code + QLatin1Char(' ') + name; }
    void DeleteItem(const QString& code) override { calls_ << QStringLiteral("delete ") + code; }
    void UpdateItem(const QString& code, const QString& name) override {
        calls_ << QStringLiteral("update ") + code + QLatin1Char(' ') + name;
    }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return {}; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }

private:
    QStringList& calls_;
};

}  // namespace

// The look-up list learns of a new ledger once it is stored, and loses an entry
// only once its row is gone.
TEST_F(AccountsWindowTest, LookUpListFollowsStoredLedgersOnly) {
    QStringList calls;
    registerLookupLists({}, [&calls] { return new RecordingLedgers(calls); });
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 9), "
                                  "('6', 'Hill Stores', 9)"));
    standJournalEntry(QStringLiteral("6"), QStringLiteral("10"));
    frmAccounts* w = openAccounts();
    page(w, 1);
    type(led(w, 1), QStringLiteral("New Chemist"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    click(button(w, 0));
    const QString code = value(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = 'New Chemist'")).toString();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_TRUE(calls.contains(QStringLiteral("add ") + code + QStringLiteral(" New Chemist")));
    calls.clear();
    clickNode(w, QStringLiteral("Ledge6"));
    click(button(w, 2));
    EXPECT_TRUE(calls.isEmpty()) << "a refused delete keeps the entry";
    clickNode(w, QStringLiteral("Ledge5"));
    click(button(w, 2));
    EXPECT_EQ(calls, QStringList{QStringLiteral("delete 5")});
    registerLookupLists({}, {});
}

// The tree's menu and keys: New Group proposes the shown ledger's group as the
// parent; a key on a leaf starts the Edit command; Clear leaves the group page
// in its new mode with the focus in the group name.
TEST_F(AccountsWindowTest, TreeMenuProposesTheParentAndAKeyOnALeafEdits) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 24)"));
    frmAccounts* w = openAccounts();
    clickNode(w, QStringLiteral("Ledge5"));
    QTest::keyClick(child(w, "trvAc"), Qt::Key_Space);
    pump();
    EXPECT_TRUE(led(w, 1)->isEnabled()) << "the Edit command ran";
    EXPECT_TRUE(button(w, 0)->isEnabled());

    clickNode(w, QStringLiteral("Ledge5"));
    w->PopClick(0);
    EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), 0);
    EXPECT_EQ(child<BCombo>(w, "bcUnder")->Text(), QStringLiteral("Sundry Creditors"));

    type(child(w, "txtGp"), QStringLiteral("Typed"));
    click(button(w, 3));
    EXPECT_EQ(child<QLineEdit>(w, "txtGp")->text(), QString());
    for (int b : {0, 1, 2}) EXPECT_FALSE(button(w, b)->isEnabled()) << b;
    EXPECT_TRUE(child(w, "txtGp")->hasFocus());
}

// In the list, every key that moves the highlighted row shows the ledger it lands
// on, and so does the list taking the focus with a search's rows, so Enter edits
// the ledger highlighted.
TEST_F(AccountsWindowTest, KeysThatMoveTheListsRowShowItsLedgerAndEnterEditsIt) {
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('5', 'Lake Stores', 9), "
                                  "('6', 'Hill Stores', 9), ('7', 'Dale Stores', 9)"));
    frmAccounts* w = openAccounts();
    page(w, 1);
    child<QRadioButton>(w, "optView", 1)->click();
    pump();
    auto* list = child<QTableWidget>(w, "dgAc");
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->rowCount(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    pump();
    ASSERT_EQ(led(w, 1)->text(), list->item(0, 1)->text());
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(list, k);
        pump();
        const int row = list->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(led(w, 1)->text(), list->item(row, 1)->text()) << "after key " << k;
    }
    // A click on the row above Hill Stores, Down to it, and Enter edits Hill Stores.
    int hill = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 1)->text() == QLatin1String("Hill Stores")) hill = r;
    ASSERT_GT(hill, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(hill - 1, 1)).center());
    pump();
    QTest::keyClick(list, Qt::Key_Down);
    pump();
    QTest::keyClick(list, Qt::Key_Return);
    pump();
    EXPECT_TRUE(led(w, 1)->isEnabled()) << "Enter goes on to Edit";
    EXPECT_EQ(led(w, 1)->text(), QStringLiteral("Hill Stores"));
    EXPECT_EQ(led(w, 0)->text(), QStringLiteral("6"));

    // A search's rows take the focus showing the first of them: Enter edits it.
    QTest::mouseClick(button(w, 3), Qt::LeftButton);  // Clear
    pump();
    auto* kind = child<QComboBox>(w, "cboSType");
    kind->setCurrentIndex(3);  // Ledger Name
    emit kind->activated(3);
    auto* search = child<QLineEdit>(w, "txtSearch");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Da"));
    QTest::keyClick(search, Qt::Key_Return);
    pump();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(led(w, 1)->text(), QStringLiteral("Dale Stores"));
    QTest::keyClick(list, Qt::Key_Return);
    pump();
    EXPECT_TRUE(led(w, 1)->isEnabled()) << "Enter goes on to Edit";
    EXPECT_EQ(led(w, 0)->text(), QStringLiteral("7"));
}

// The tabs take the focus on their tab bar (the ledger tabs do when the
// ledger page is chosen): Enter there goes into the tab shown, to the first
// field that can take it, and Enter on the page tabs moves on as Tab does.
TEST_F(AccountsWindowTest, EnterOnTheTabsGoesIntoThePageShown) {
    const Restore<bool> keep{gTaxApplicable};
    const struct {
        bool taxes;
        int tab;
        int field;
    } cases[] = {{false, 0, 1}, {false, 1, 2}, {false, 2, 12}, {true, 2, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        gTaxApplicable = c.taxes;  // the tax numbers shown or not
        frmAccounts* w = openAccounts();
        page(w, 1);
        auto* tabs = child<QTabWidget>(w, "sstLed");
        ASSERT_EQ(QApplication::focusWidget(), tabs->tabBar()) << "the ledger page gives the focus to its tabs";
        tabs->setCurrentIndex(c.tab);
        QTest::keyClick(tabs->tabBar(), Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), led(w, c.field));
        if (c.tab == 0) {
            page(w, 0);
            auto* pages = child<QTabWidget>(w, "sstMain");
            pages->tabBar()->setFocus();
            QTest::keyClick(pages->tabBar(), Qt::Key_Return);
            pump();
            EXPECT_EQ(QApplication::focusWidget(), child(w, "txtGp"));
        }
        w->close();
        pump();
    }
}

// The opening amount stands for the bills' net, debits less credits, however
// the panel is closed: their gross (debit and credit bills added alike) never
// reaches the box, where a Save with the panel closed would store it as the
// ledger's opening balance. Debits of 100.25 and credits of 30.10 open the
// ledger at 70.15 Dr.
TEST_F(AccountsWindowTest, TheOpeningIsTheBillsNetWhenThePanelCloses) {
    const Restore<qint16> keep{gDecimalPlaces};
    gDecimalPlaces = 2;
    frmAccounts* w = openAccounts();
    page(w, 1);
    type(led(w, 1), QStringLiteral("Uneven Debtor"));
    pick(child<BCombo>(w, "bcLed"), QStringLiteral("Sundry Debtors"));
    click(child(w, "cmdLedDetails"));
    const QString date = QDate::currentDate().addDays(-40).toString(QStringLiteral("dd/MMM/yyyy"));
    for (const auto& [no, side, amount] : {std::tuple{"B1", "Dr", "100.25"}, std::tuple{"B2", "Cr", "30.10"}}) {
        auto* dtp = child(w, "dtpDetDate");
        dtp->setProperty("text", date);
        QTest::keyClick(dtp, Qt::Key_Return);  // date -> bill number
        pump();
        type(child(w, "TxtVNo"), QString::fromLatin1(no));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> type
        pump();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> side
        pump();
        auto* sides = child<QComboBox>(w, "cbDetDrCr");
        sides->setCurrentIndex(sides->findText(QString::fromLatin1(side)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> amount
        pump();
        type(child<NumericText>(w, "txtDetAmount")->Text1, QString::fromLatin1(amount));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // -> the next row
        pump();
    }
    auto* opening = child<NumericText>(w, "txtLedOpen");
    auto* side = child<QComboBox>(w, "bcdrcr");
    EXPECT_EQ(opening->Text(), QStringLiteral("70.15"));
    click(child(w, "cmdLedDetails"));  // closed by its button
    EXPECT_EQ(opening->Text(), QStringLiteral("70.15"));
    EXPECT_EQ(side->currentText(), QStringLiteral("Debit"));
    answers = {MsgBox::Yes};  // the empty row the last Enter added is left out
    click(button(w, 0));
    const QString code = value(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = 'Uneven Debtor'")).toString();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE LedCode = ? AND VType = 'JP' AND DbAmt = 70.15 "
                                   "AND IFNULL(CrAmt, 0) = 0"),
                    {code}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LedBalanceDet WHERE LedCode = ?"), {code}), 2);
}
