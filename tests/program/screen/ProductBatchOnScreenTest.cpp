#include "OnScreenWindows.h"

#include "core/controls/NumericText.h"
#include "masters/BatchGrid.h"
#include "masters/frmProductBatch.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

// The batch grid of the product window as a user works in it: a cell editor
// open when the grid is scrolled.
namespace {

class ProductBatchOnScreen : public OnScreenWindows {};

// The OS(P) editor open, the grid scrolled a column to the right with its
// scroll bar: the editor goes with its cell and still takes the typing.
TEST_F(ProductBatchOnScreen, ACellEditorMovesWithItsCellWhenTheGridScrolls) {
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxBatch"));
    auto* editor = w->findChild<NumericText*>(QStringLiteral("TxtRate"));
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    ASSERT_TRUE(g && editor && pages);
    // The Product page: a new product, its batch grid ready.
    QTabBar* tabs = pages->tabBar();
    ASSERT_TRUE(XUser::click(tabs, tabs->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Cols() == BatchGrid::ColumnCount; })) << "the batch grid";
    // The window narrower than the grid's columns, as on a small screen: the
    // columns up to OS(P) show, half the next one.
    const int col = BatchGrid::OsPacks;
    QWidget* frame = Forms::container(w);
    int columns = 0;
    for (int c = 0; c <= col; ++c) columns += Twips::toPixels(g->ColWidth(c));
    columns += Twips::toPixels(g->ColWidth(col + 1)) / 2;
    frame->resize(frame->width() - g->viewport()->width() + columns, frame->height());
    QScrollBar* bar = g->horizontalScrollBar();
    ASSERT_TRUE(XUser::waitFor([&] { return g->isVisible() && bar->isVisible() && bar->maximum() > 0; }))
        << "the batch grid scrolls across: " << g->width() << " of " << columns;

    const QPoint at = cellMiddle(g, 1, col);
    ASSERT_TRUE(g->viewport()->rect().contains(at)) << "the OS(P) cell shows";
    ASSERT_TRUE(XUser::click(g->viewport(), at));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Col() == col && editor->isVisible() && editor->Text1->hasFocus(); }))
        << "the OS(P) editor opens";
    // The cell's top left corner on screen, as the grid stands.
    const auto cellCorner = [&] {
        const QPoint m = cellMiddle(g, 1, col);
        return g->viewport()->mapToGlobal(m - QPoint(Twips::toPixels(g->ColWidth(col)) / 2,
                                                     Twips::toPixels(g->RowHeight(1)) / 2));
    };
    ASSERT_EQ(onScreen(editor).topLeft(), cellCorner());

    // The scroll bar's right arrow: one column on.
    const int left = g->LeftCol();
    ASSERT_TRUE(XUser::click(bar, QPoint(bar->width() - bar->height() / 2, bar->height() / 2)));
    ASSERT_TRUE(XUser::waitFor([&] { return g->LeftCol() == left + 1; })) << "scrolled";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(onScreen(editor).topLeft(), cellCorner()) << "the editor is over its cell";
    EXPECT_TRUE(editor->Text1->hasFocus());

    ASSERT_TRUE(XUser::type(QStringLiteral("7")));
    EXPECT_TRUE(XUser::waitFor([&] { return editor->Text() == QLatin1String("7"); })) << editor->Text().toStdString();
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return g->TextMatrix(1, col).startsWith(QLatin1Char('7')); }))
        << g->TextMatrix(1, col).toStdString();
}

}  // namespace
