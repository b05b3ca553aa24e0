#include "OnScreenWindows.h"

#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <functional>

// A figure typed into a cell's editor and scrolled out of view, then refused
// as the window's Save takes it: while the refusal shows, the editor stands
// on its own cell, in view (never where the cell stood before the scroll).
namespace {

class ScrolledEditorsOnScreen : public OnScreenWindows {
protected:
    QWidget* openWindow(const char* item, const char* window) {
        main->showMaximized();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        choose(QString::fromLatin1(item));
        QWidget* w = nullptr;
        XUser::waitFor([&] {
            for (QMdiSubWindow* f : children())
                if (f->widget() && f->widget()->objectName() == QLatin1String(window) && f->isVisible()) w = f->widget();
            return w != nullptr;
        });
        return w;
    }
    // The cell on the screen, as the grid stands.
    static QRect cellOnScreen(FlexGrid* g, int row, int col) {
        const QSize size(Twips::toPixels(g->ColWidth(col)), Twips::toPixels(g->RowHeight(row)));
        const QPoint middle = cellMiddle(g, row, col);
        return {g->viewport()->mapToGlobal(middle - QPoint(size.width() / 2, size.height() / 2)), size};
    }
};

TEST_F(ScrolledEditorsOnScreen, ARefusedFigureShowsOnItsCell) {
    const struct {
        const char* item;
        const char* window;
        const char* grid;
        const char* editor;
        int col;
        const char* typed;  // past what the cell takes
        const char* save;
        int rateCol = -1;  // a rate the line holds beforehand (the counter's quantity makes an amount of it)
    } cases[] = {
        {"mnuDamage", "frmDamage", "flxProduct", "TxtQty", 7, "99999999999", "CmdSave"},
        {"mnuOpStk", "frmOS", "flxProduct", "TxtQty", 9, "99999999999", "CmdSave"},
        {"mnuToolsSetExRate", "frmSetExRates", "flxExRates", "TxtRate", 4, "99999999999", "cmdOk"},
        {"mnuJournalEntry", "frmJourEntry", "flxJourEntry", "txtDebit", 3, "99999999999999", "CmdSave"},
        {"mnuCashReceipt", "frmCashRcpt", "flxCash", "txtAmt", 3, "99999999999999", "CmdSave"},
        // An amount past the register's limit.
        {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtAmt", 5, "99999999999", "CmdSave"},
        // A quantity making an amount no bill holds.
        {"MnuCounterSales", "frmCounterSales", "flxProduct", "TxtQty", 8, "9999999999999", "CmdSave", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = openWindow(c.item, c.window);
        ASSERT_TRUE(w);
        auto* g = w->findChild<FlexGrid*>(QLatin1String(c.grid));
        auto* editor = w->findChild<QWidget*>(QLatin1String(c.editor));
        ASSERT_TRUE(g && editor);
        // The editor opened on row 1, the grid holding rows enough to scroll.
        g->setRows(80);
        g->setRow(1);
        g->setCol(c.col);
        ASSERT_TRUE(XUser::waitFor([&] { return editor->isVisible(); })) << "the cell's editor opens";
        // A window keeping no empty lines (the counter's) drops them as its cell moves.
        if (g->Rows() < 80) g->setRows(80);
        if (c.rateCol >= 0) g->setTextMatrix(1, c.rateCol, QStringLiteral("100.35"));
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (!box) box = editor->findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        ASSERT_TRUE(XUser::waitFor([&] { return g->TopRow() > 1 && !editor->isVisible(); })) << "scrolled away";

        // Where the editor and its cell stand while the refusal shows.
        bool refused = false, shown = false;
        QString said;
        int top = 0;
        QRect at, cell;
        const MsgBox::Handler answering = MsgBox::setHandler({});
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            if (!refused) {
                refused = true;
                said = r.text;
                shown = editor->isVisible();
                top = g->TopRow();
                at = onScreen(editor);
                cell = cellOnScreen(g, 1, c.col);
            }
            return answering(r);
        });
        auto* save = w->findChild<QAbstractButton*>(QLatin1String(c.save));
        ASSERT_TRUE(save);
        ASSERT_TRUE(XUser::click(save, save->rect().center()));
        XUser::waitFor([&] { return refused; }, 5000);
        MsgBox::setHandler(answering);
        ASSERT_TRUE(refused) << "the figure is refused";
        EXPECT_TRUE(shown) << "the editor shows with its refusal: " << said.toStdString();
        EXPECT_LE(top, 1) << "its cell in view";
        EXPECT_LE((at.topLeft() - cell.topLeft()).manhattanLength(), 2)
            << at.x() << "," << at.y() << " against the cell's " << cell.x() << "," << cell.y();
        answers.assign(8, MsgBox::No);
        closeEveryWindow();
        answers.clear();
        if (HasFatalFailure()) return;
    }
}

// An editor open on its cell stands on it whatever moves the cell: a column
// to its left widening to a longer figure or set wider, a row above taller,
// the grid moved in its window.
TEST_F(ScrolledEditorsOnScreen, AnOpenEditorFollowsItsCell) {
    const struct {
        const char* item;
        const char* window;
        const char* grid;
        const char* editor;
        int col;
        int figures;  // a column of figures to its left
    } windows[] = {
        {"mnuDamage", "frmDamage", "flxProduct", "TxtQty", 7, 6},
        {"mnuToolsSetExRate", "frmSetExRates", "flxExRates", "TxtRate", 4, 0},
        {"mnuJournalEntry", "frmJourEntry", "flxJourEntry", "txtDebit", 3, 1},
        {"mnuCashReceipt", "frmCashRcpt", "flxCash", "txtAmt", 3, 1},
    };
    const struct {
        const char* what;
        std::function<void(FlexGrid*, int, int)> change;
    } changes[] = {
        {"a longer figure to the left",
         [](FlexGrid* g, int, int figures) { g->setTextMatrix(2, figures, QStringLiteral("123456789012345678.25")); }},
        {"a column to the left set wider",
         [](FlexGrid* g, int col, int) { g->setColWidth(col - 1, g->ColWidth(col - 1) + Twips::fromPixels(90)); }},
        {"the heading row taller",
         [](FlexGrid* g, int, int) { g->setRowHeight(0, g->RowHeight(0) + Twips::fromPixels(25)); }},
        {"the grid moved", [](FlexGrid* g, int, int) { g->move(g->pos() + QPoint(17, 11)); }},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = openWindow(c.item, c.window);
        ASSERT_TRUE(w);
        auto* g = w->findChild<FlexGrid*>(QLatin1String(c.grid));
        auto* editor = w->findChild<QWidget*>(QLatin1String(c.editor));
        ASSERT_TRUE(g && editor);
        g->setRows(std::max(g->Rows(), 4));
        g->setRow(1);
        g->setCol(c.col);
        ASSERT_TRUE(XUser::waitFor([&] { return editor->isVisible(); })) << "the cell's editor opens";
        for (const auto& change : changes) {
            SCOPED_TRACE(change.what);
            const QRect before = cellOnScreen(g, 1, c.col);
            change.change(g, c.col, c.figures);
            const auto standing = [&] {
                return (onScreen(editor).topLeft() - cellOnScreen(g, 1, c.col).topLeft()).manhattanLength() <= 2;
            };
            EXPECT_NE(cellOnScreen(g, 1, c.col).topLeft(), before.topLeft()) << "the cell moved";
            EXPECT_TRUE(XUser::waitFor(standing, 3000))
                << onScreen(editor).x() << "," << onScreen(editor).y() << " against the cell's "
                << cellOnScreen(g, 1, c.col).x() << "," << cellOnScreen(g, 1, c.col).y();
            EXPECT_TRUE(editor->isVisible());
        }
        answers.assign(8, MsgBox::No);
        closeEveryWindow();
        answers.clear();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
