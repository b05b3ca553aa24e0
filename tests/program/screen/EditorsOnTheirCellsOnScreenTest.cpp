#include "OnScreenWindows.h"

#include "accounts/AccountVoucherWindow.h"
#include "core/controls/NumericText.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/frmListProduct.h"
#include "masters/frmAccounts.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "core/state/ProgramState.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

// Every cell editor and pick list opens on its own cell, wherever the window
// stands in the main window and however far its grid is scrolled: the ledger
// look-up of the account vouchers, and the editors of the account master's
// opening bills.
namespace {

class EditorsOnTheirCells : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BooksCheck::standRunningBalances(gConn);
        sbLoadNameCaches(gConn);
    }

    static frmListProduct* lookup() { return frmListProduct::instance(); }

    // The cell on the screen, as the grid stands.
    static QRect cellOnScreen(FlexGrid* g, int row, int col) {
        const QSize size(Twips::toPixels(g->ColWidth(col)), Twips::toPixels(g->RowHeight(row)));
        const QPoint middle = cellMiddle(g, row, col);
        return {g->viewport()->mapToGlobal(middle - QPoint(size.width() / 2, size.height() / 2)), size};
    }

    // The window moved within the main window's area, away from its corner.
    static void moveAway(QWidget* w, const QPoint& by) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->move(by);
        QApplication::processEvents();
    }
};

TEST_F(EditorsOnTheirCells, TheLedgerLookupOfTheVoucherGridsOpensOnItsCell) {
    const char* vouchers[] = {"mnuCashReceipt", "mnuBankPayment", "mnuJournalEntry", "mnuDebitNote",
                              "mnuJournalProper"};
    for (const char* item : vouchers) {
        SCOPED_TRACE(item);
        auto* w = openFromMenu<AccountVoucherWindow>(QString::fromLatin1(item));
        ASSERT_NE(w, nullptr);
        moveAway(w, QPoint(140, 90));
        FlexGrid* g = w->grid();
        g->setRows(40);  // lines enough to scroll; the look-up opens on a line further down
        const int row = 30;
        QRect cell;
        QPoint opened;
        int openedRow = 0;
        int top = 0;
        WhileModal user([] { return lookup()->isVisible(); },
                        {[] { ASSERT_TRUE(XUser::key(QStringLiteral("Escape"))); },
                         [&] {
                             opened = lookup()->geometry().topLeft();
                             openedRow = g->Row();
                             top = g->TopRow();
                             cell = cellOnScreen(g, g->Row(), AccountVoucher::kAccountCol);
                             ASSERT_TRUE(XUser::key(QStringLiteral("Escape")));
                         }});
        // The grid reached: the look-up opens for line 1 and is put away; then
        // line 30's Account cell, the grid scrolled to show it.
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, AccountVoucher::kAccountCol)));
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 1 && !lookup()->isVisible(); }));
        g->setRow(row);
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 2 && !lookup()->isVisible(); }))
            << "the look-up opened and closed";
        ASSERT_GT(top, 1) << "the grid scrolled";
        EXPECT_EQ(openedRow, row) << "the look-up opened for the line clicked, the grid scrolled to " << top;
        EXPECT_LE(std::abs(opened.x() - cell.left()), 2) << opened.x() << " against " << cell.left();
        EXPECT_GE(opened.y(), cell.top() - 2) << "on or under the cell";
        EXPECT_LE(opened.y(), cell.bottom() + 2) << opened.y() << " against " << cell.top() << ".." << cell.bottom();
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

TEST_F(EditorsOnTheirCells, TheOpeningBillEditorsOfTheAccountMasterCoverTheirCells) {
    const Restore<bool, bool> keep{gBlnOpBal, gBlnBillOpBal};
    gBlnOpBal = gBlnBillOpBal = true;  // opening balances, bill by bill
    auto* w = openFromMenu<frmAccounts>(QStringLiteral("mnuAccount"));
    ASSERT_NE(w, nullptr);
    moveAway(w, QPoint(60, 40));
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("sstMain"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(XUser::click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center()));  // the ledger page
    // A debtor: its opening balance is bill-wise.
    auto* under = w->findChild<BCombo*>(QStringLiteral("bcLed"));
    ASSERT_NE(under, nullptr);
    under->setText(QStringLiteral("Sundry Debtors"));
    under->setListIndex(under->ListTextIndex(QStringLiteral("Sundry Debtors")));
    auto* details = w->findChild<QPushButton*>(QStringLiteral("cmdLedDetails"));
    ASSERT_TRUE(XUser::waitFor([&] { return details && details->isVisible(); }));
    ASSERT_TRUE(details && details->isEnabled());
    ASSERT_TRUE(XUser::click(details, details->rect().center()));
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxBalance"));
    ASSERT_TRUE(XUser::waitFor([&] { return g && g->isVisible(); }));
    const struct {
        int col;
        const char* editor;
    } editors[] = {{3, "TxtVNo"}, {4, "cbVtype"}, {5, "cbDetDrCr"}, {6, "txtDetAmount"}, {2, "dtpDetDate"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.editor);
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, e.col)));
        auto* editor = w->findChild<QWidget*>(QString::fromLatin1(e.editor));
        ASSERT_TRUE(XUser::waitFor([&] { return g->Col() == e.col && editor && editor->isVisible(); }));
        const QRect cell = cellOnScreen(g, 1, e.col);
        const QRect shown = onScreen(editor);
        EXPECT_LE((shown.topLeft() - cell.topLeft()).manhattanLength(), 2)
            << shown.x() << "," << shown.y() << " against " << cell.x() << "," << cell.y();
        EXPECT_LE(std::abs(shown.height() - cell.height()), 2);
    }
}

// The ledger page hands the focus to its tabs; Enter there, as a user presses
// it, goes into the tab shown (the ledger name), and Enter on the page tabs
// moves on to the group name.
TEST_F(EditorsOnTheirCells, EnterOnTheAccountMastersTabsGoesIntoThePage) {
    auto* w = openFromMenu<frmAccounts>(QStringLiteral("mnuAccount"));
    ASSERT_NE(w, nullptr);
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("sstMain"));
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("sstLed"));
    ASSERT_TRUE(pages && tabs);
    ASSERT_TRUE(XUser::click(pages->tabBar(), pages->tabBar()->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == tabs->tabBar(); }));
    QWidget* name = nullptr;
    for (QWidget* box : w->findChildren<QWidget*>(QStringLiteral("txtLed")))
        if (box->property("Index").toInt() == 1) name = box;
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == name; }));
    ASSERT_TRUE(XUser::click(pages->tabBar(), pages->tabBar()->tabRect(0).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return pages->currentIndex() == 0; }));
    pages->tabBar()->setFocus();
    ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == pages->tabBar(); }));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == w->findChild<QWidget*>(QStringLiteral("txtGp")); }));
}

}  // namespace
