#include "BudgetFixture.h"

#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "masters/BudgetGrid.h"
#include "masters/frmBudget.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

// The budget window driven with keys and clicks: New, the period, picking a
// head, Allocate, an amount typed in the grid, Save, the tree, Delete, and the
// rights.
class BudgetWindowTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        gPeriodFrom = d(4, 1);
        gPeriodTo = QDate(2027, 3, 31);
    }

    frmBudget* openBudget() { return open(new frmBudget, frmBudget::kMenuId); }
    template <typename T = QWidget> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
        pump();
    }
    // Types into the control and presses Enter where the keys go: the pick list's
    // drop-down takes them while it is open.
    static void typeIn(QWidget* box, const QString& text, bool enter = true) {
        box->setFocus();
        pump();
        QTest::keyClicks(box, text);
        pump();
        if (enter) {
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : box, Qt::Key_Return);
        }
        pump();
    }
    static void clickCell(FlexGrid* g, int row, int col) {
        for (int y = 1; y < g->viewport()->height(); y += 2)
            for (int x = 1; x < g->viewport()->width(); x += 3)
                if (g->cellAt(QPoint(x, y)) == QPoint(col, row)) {
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(x + 2, y + 2));
                    pump();
                    return;
                }
        ADD_FAILURE() << "cell " << row << "," << col << " not on screen";
    }
    // Column 4 and 5 of each grid row.
    static QStringList amounts(QWidget* w) {
        auto* g = child<FlexGrid>(w, "fgBudget");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 4) + QLatin1Char('|') + g->TextMatrix(r, 5);
        return out;
    }
    static QString allocated(QWidget* w) { return child<QLabel>(w, "lblAllocated")->text(); }
    // Picks the budget's period and the Expenses head, and allocates `amount` equally.
    void allocateExpenses(QWidget* w, const QDate& from, const QDate& to, const QString& amount) {
        child<DatePicker>(w, "dtpFrom")->setValue(from);
        child<DatePicker>(w, "dtpTo")->setValue(to);
        typeIn(child<BCombo>(w, "bcAccounts"), QStringLiteral("Expenses"));
        auto* ncAmount = child<NumericText>(w, "ncAmount");
        ASSERT_TRUE(ncAmount->hasFocus() || ncAmount->isAncestorOf(QApplication::focusWidget()))
            << "Enter on a head moves on to the assigned amount";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        auto* allocate = child<QPushButton>(w, "cmdAllocate");
        ASSERT_TRUE(allocate->hasFocus()) << "Enter moves on to Allocate";
        QTest::keyClick(allocate, Qt::Key_Space);
        pump();
    }
};

TEST_F(BudgetWindowTest, ABudgetIsCreatedAllocatedSavedReopenedEditedAndDeleted) {
    frmBudget* w = openBudget();
    auto* bcBudget = child<BCombo>(w, "bcBudget");
    EXPECT_FALSE(bcBudget->isEnabled()) << "no budget yet";
    EXPECT_FALSE(child<QWidget>(w, "fraBudgetDetails")->isEnabled());

    whenShown(QStringLiteral("InputBox"), [](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        QTest::keyClicks(edit, QStringLiteral("  office's budget "));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    click(w, "cmdNewBudget");
    w->activateWindow(); // the desktop gives the window back after the input box
    pump();
    ASSERT_EQ(bcBudget->ListIndex(), 0);
    EXPECT_EQ(bcBudget->Text(), QStringLiteral("OFFICES BUDGET"));
    EXPECT_TRUE(bcBudget->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "dtpFrom")->isEnabled());
    EXPECT_TRUE(
        value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BName = 'OFFICES BUDGET'")).isNull());

    allocateExpenses(w, d(4, 1), d(6, 30), QStringLiteral("100"));
    EXPECT_EQ(amounts(w), (QStringList{"33.33|", "33.33|", "33.33|"}));
    EXPECT_EQ(allocated(w), QStringLiteral("99.99"));

    click(w, "CmdSave"); // the question is answered Yes: the assigned amount becomes 99.99
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Amount assigned is greater than allocated total.\n")));
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM BudgetDet WHERE BCode = 1 AND LedCode IS NOT NULL AND Amount = 33.33")),
        3);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Amount FROM BudgetDet WHERE BCode = 1 AND HeadCode = 36")).toString(),
        QStringLiteral("99.9900"));
    EXPECT_EQ(value(QStringLiteral("SELECT EdDate FROM BudgetMaster WHERE BCode = 1")).toDate(), d(6, 30));
    EXPECT_EQ(bcBudget->ListIndex(), -1) << "a save clears the window";
    EXPECT_FALSE(child<QWidget>(w, "CmdSave")->isEnabled());
    w->close();
    pump();

    // Opened again, the tree shows the allocation; its head node picks budget and head.
    messages.clear();
    frmBudget* again = openBudget();
    auto* tree = child<QTreeWidget>(again, "trvAc");
    QTreeWidgetItem* head = again->node(QStringLiteral("Hd1"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text(0), QStringLiteral("Expenses"));
    EXPECT_EQ(head->parent(), again->node(QStringLiteral("Bu1")));
    EXPECT_EQ(head->childCount(), 3);
    EXPECT_EQ(head->foreground(0).color(), QColor(255, 0, 0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(head).center());
    pump();
    EXPECT_EQ(child<BCombo>(again, "bcBudget")->Text(), QStringLiteral("OFFICES BUDGET"));
    EXPECT_EQ(child<BCombo>(again, "bcAccounts")->Text(), QStringLiteral("Expenses"));
    EXPECT_EQ(child<NumericText>(again, "ncAmount")->Text(), QStringLiteral("99.99"));
    EXPECT_EQ(amounts(again), (QStringList{"33.33|", "33.33|", "33.33|"}));
    EXPECT_EQ(child<DatePicker>(again, "dtpFrom")->Value(), d(4, 1));

    // An amount typed in a row fixes it; the open rows share the rest.
    clickCell(child<FlexGrid>(again, "fgBudget"), 1, 4);
    auto* ncAmt = child<NumericText>(again, "ncAmt");
    ASSERT_TRUE(ncAmt->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(amounts(again), (QStringList{"50.00|Yes", "24.99|", "24.99|"}));
    EXPECT_EQ(allocated(again), QStringLiteral("99.98"));
    // More than assigned is refused and the editor stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Allocated total should not exceed assigned amount")});
    EXPECT_TRUE(ncAmt->isVisible());
    EXPECT_EQ(child<FlexGrid>(again, "fgBudget")->TextMatrix(2, 5), QStringLiteral("Yes"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(amounts(again), (QStringList{"50.00|Yes", "10.00|Yes", "39.99|"}));
    messages.clear();

    click(again, "CmdDelete"); // answered Yes
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Do you want to Delete the Budget 'OFFICES BUDGET'?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetMaster")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet")), 0);
    EXPECT_EQ(again->node(QStringLiteral("Bu1")), nullptr);
    EXPECT_EQ(again->node(QStringLiteral("Hd1")), nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(child<BCombo>(again, "bcBudget")->ListCount(), 0);
}

TEST_F(BudgetWindowTest, APeriodInsideAnotherBudgetsIsRefusedWithBothMessages) {
    addBudget(1, QStringLiteral("APRIL"), d(4, 10), d(4, 20));
    addBudget(2, QStringLiteral("MAY"));
    frmBudget* w = openBudget();
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("may")); // found whatever the case
    ASSERT_EQ(child<BCombo>(w, "bcBudget")->Text(), QStringLiteral("MAY"));
    allocateExpenses(w, d(4, 12), d(4, 15), QStringLiteral("90"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, (QStringList{"Budget Already Exists For This Period", "Invalid Budget Period."}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet")), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT StDate FROM BudgetMaster WHERE BCode = 2")).isNull());
    EXPECT_EQ(amounts(w), (QStringList{"30.00|", "30.00|", "30.00|"})) << "the window keeps its entries";
}

TEST_F(BudgetWindowTest, NewSaveDeleteAndClearNeedTheirRightsWhenTheyRun) {
    addBudget(1, QStringLiteral("YEAR"));
    frmBudget* w = openBudget();
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("YEAR"));
    allocateExpenses(w, d(4, 1), d(4, 30), QStringLiteral("90"));
    loginWithoutRights();
    for (const char* button : {"cmdNewBudget", "CmdSave", "CmdDelete", "CmdClear"}) {
        messages.clear();
        click(w, button);
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << button;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet")), 0);
    EXPECT_EQ(amounts(w), (QStringList{"30.00|", "30.00|", "30.00|"}));

    // A window acting under no menu holds no right at all.
    RightsHook::actUnder(w, -1);
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
}

// Both pickers show today's date at the opening, for a budget without a
// stored period and after Clear, whatever the financial period.
TEST_F(BudgetWindowTest, ThePickersStartAtTodayWhateverThePeriod) {
    gPeriodFrom = QDate(2020, 4, 1);
    gPeriodTo = QDate(2021, 3, 31);
    addBudget(1, QStringLiteral("YEAR"));
    frmBudget* w = openBudget();
    auto* from = child<DatePicker>(w, "dtpFrom");
    auto* to = child<DatePicker>(w, "dtpTo");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(from->Value(), today);
    EXPECT_EQ(to->Value(), today);
    from->setValue(QDate(2020, 5, 1));
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("YEAR"));
    EXPECT_EQ(from->Value(), today);
    EXPECT_EQ(to->Value(), today);
    from->setValue(QDate(2020, 5, 1));
    click(w, "CmdClear");
    EXPECT_EQ(from->Value(), today);
    EXPECT_EQ(to->Value(), today);
}

// A date typed outside the financial period is refused with a word and kept
// for correction, never pulled to the period's start or end; one typed within
// it is taken as typed.
TEST_F(BudgetWindowTest, APickerTakesATypedDateWithinTheFinancialPeriodOnly) {
    addBudget(1, QStringLiteral("YEAR"));
    frmBudget* w = openBudget();
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("YEAR"));
    auto* from = child<DatePicker>(w, "dtpFrom");
    auto* to = child<DatePicker>(w, "dtpTo");
    const QString said = QStringLiteral("Enter a date from 01/Apr/2026 to 31/Mar/2027");
    struct Step {
        DatePicker* picker;
        const char* outside;
        const char* inside;
        QDate taken;
    };
    for (const Step& s : {Step{from, "15/Jan/2026", "15/Apr/2026", d(4, 15)},
                          Step{to, "15/Jan/2028", "15/Jan/2027", QDate(2027, 1, 15)}}) {
        SCOPED_TRACE(s.outside);
        ASSERT_TRUE(s.picker->isAncestorOf(QApplication::focusWidget()) || s.picker->hasFocus());
        const QDate before = s.picker->Value();
        messages.clear();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(s.outside));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        EXPECT_EQ(messages, QStringList{said});
        EXPECT_EQ(s.picker->Value(), before);
        ASSERT_TRUE(s.picker->isAncestorOf(QApplication::focusWidget()) || s.picker->hasFocus()) << "kept";
        EXPECT_TRUE(s.picker->isTyping());
        messages.clear();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(s.inside));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter acts as Tab
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        EXPECT_EQ(s.picker->Value(), s.taken);
    }
}

// A tree that cannot be read is reported; the budgets still work.
TEST_F(BudgetWindowTest, ATreeThatCannotBeReadIsReportedAndTheWindowStaysUsable) {
    conn().execute(QStringLiteral("RENAME TABLE AccountLedger TO AccountLedgerAway"));
    frmBudget* w = openBudget();
    conn().execute(QStringLiteral("RENAME TABLE AccountLedgerAway TO AccountLedger"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("accountledger"), Qt::CaseInsensitive))
        << messages[0].toStdString();
    EXPECT_EQ(child<QTreeWidget>(w, "trvAc")->topLevelItemCount(), 0);

    whenShown(QStringLiteral("InputBox"), [](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        QTest::keyClicks(edit, QStringLiteral("spare"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    click(w, "cmdNewBudget");
    EXPECT_EQ(child<BCombo>(w, "bcBudget")->Text(), QStringLiteral("SPARE"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetMaster WHERE BName = 'SPARE'")), 1);
}

// The Fixed box marks a row without touching an amount; the next spread keeps
// the marked rows and shares the rest; Allocate clears every mark.
TEST_F(BudgetWindowTest, TheFixedMarkHoldsARowAtTheNextSpreadUntilAllocate) {
    addBudget(1, QStringLiteral("YEAR"));
    frmBudget* w = openBudget();
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("YEAR"));
    allocateExpenses(w, d(4, 1), d(4, 30), QStringLiteral("90"));
    auto* grid = child<FlexGrid>(w, "fgBudget");

    clickCell(grid, 1, 5);
    auto* fixed = child<QCheckBox>(w, "chkFixed");
    ASSERT_TRUE(fixed->isVisible());
    QTest::keyClick(fixed, Qt::Key_Space);
    QTest::keyClick(fixed, Qt::Key_Down);
    pump();
    EXPECT_FALSE(fixed->isVisible());
    EXPECT_EQ(amounts(w), (QStringList{"30.00|Yes", "30.00|", "30.00|"}));
    EXPECT_EQ(allocated(w), QStringLiteral("90.00"));
    ASSERT_TRUE(child<QWidget>(w, "ncAmt")->isVisible()) << "Down went on to the next row's amount";
    EXPECT_EQ(grid->Row(), 2);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(amounts(w), (QStringList{"30.00|Yes", "20.00|Yes", "40.00|"}));
    EXPECT_EQ(allocated(w), QStringLiteral("90.00"));

    QTest::mouseClick(child<QPushButton>(w, "cmdAllocate"), Qt::LeftButton);
    pump();
    EXPECT_EQ(amounts(w), (QStringList{"30.00|", "30.00|", "30.00|"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    // An assigned amount over the limit is refused on Enter.
    auto* assigned = child<NumericText>(w, "ncAmount");
    assigned->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Value Entered is Outside the permitted Limit")});
    EXPECT_TRUE(assigned->isAncestorOf(QApplication::focusWidget()) || assigned->hasFocus());
}

// A scroll puts the amount editor or the Fixed mark away and writes nothing;
// leaving the cell afterwards (a key, a click, Save) takes what it held through
// the cell's checks, and no save stores ledgers adding up past the head's amount.
TEST_F(BudgetWindowTest, AnAmountScrolledAwayIsCheckedWhenItsCellIsLeftAndNeverSavedPastTheHead) {
    QStringList ledgers;
    for (int i = 10; i < 40; ++i) ledgers << QStringLiteral("('E%1', 'Expense %1', 36, '', '', '')").arg(i);
    conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Address, City, PhoneNo) VALUES ") +
                   ledgers.join(QLatin1Char(',')));
    addBudget(1, QStringLiteral("YEAR"));
    frmBudget* w = openBudget();
    typeIn(child<BCombo>(w, "bcBudget"), QStringLiteral("YEAR"));
    allocateExpenses(w, d(4, 1), d(4, 30), QStringLiteral("86"));
    auto* grid = child<FlexGrid>(w, "fgBudget");
    ASSERT_EQ(grid->Rows(), 34);
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("2.60"));
    auto* ncAmt = child<NumericText>(w, "ncAmt");
    const auto scroll = [&] {
        const int top = grid->TopRow();
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pump();
        ASSERT_GT(grid->TopRow(), top);
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        pump();
    };

    // Too much for the head: the scroll writes nothing, leaving the cell refuses it.
    clickCell(grid, 1, 4);
    ASSERT_TRUE(ncAmt->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    scroll();
    EXPECT_FALSE(ncAmt->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("2.60")) << "a scroll writes nothing";
    EXPECT_EQ(grid->TextMatrix(1, 5), QString());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    QTest::keyClick(grid, Qt::Key_Down);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Allocated total should not exceed assigned amount")});
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("150.00"));
    scroll();  // the next row's editor put away, Save is reached
    messages.clear();
    const QString led1 = grid->TextMatrix(1, 6);
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Budget cannot be saved without allocating the amount")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetDet")), 0);

    // An amount that fits, scrolled away, is taken as its cell is left.
    clickCell(grid, 1, 4);
    ASSERT_TRUE(ncAmt->isVisible());
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20.50"));
    scroll();
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("150.00"));
    clickCell(grid, 2, 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("20.50"));
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Yes"));
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("2.04"));  // 65.50 over the 32 open rows, cut to hundredths

    // The Fixed mark ticked and scrolled away: written as its cell is left, not before.
    clickCell(grid, 2, 5);
    auto* fixed = child<QCheckBox>(w, "chkFixed");
    ASSERT_TRUE(fixed->isVisible());
    QTest::keyClick(fixed, Qt::Key_Space);
    scroll();
    EXPECT_FALSE(fixed->isVisible());
    EXPECT_EQ(grid->TextMatrix(2, 5), QString()) << "a scroll writes nothing";
    QTest::keyClick(grid, Qt::Key_Down);
    pump();
    EXPECT_EQ(grid->TextMatrix(2, 5), QStringLiteral("Yes"));

    // An amount scrolled away and then saved: Save takes it.
    clickCell(grid, 3, 4);
    ASSERT_TRUE(ncAmt->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3.10"));
    scroll();
    EXPECT_FALSE(ncAmt->isVisible());
    const QString third = grid->TextMatrix(3, BudgetGrid::Code);
    click(w, "CmdSave");  // the question is answered Yes: the assigned amount becomes what was allocated
    EXPECT_EQ(value(QStringLiteral("SELECT Amount FROM BudgetDet WHERE BCode = 1 AND LedCode = ?"), {third}).toString(),
              QStringLiteral("3.1000"));
    // 20.50, 2.04 and 3.10 fixed; 60.36 over the 30 open rows gives 2.01 each.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Amount) FROM BudgetDet WHERE BCode = 1 AND LedCode IS NOT NULL"))
                  .toString(),
              QStringLiteral("85.9400"));
}
