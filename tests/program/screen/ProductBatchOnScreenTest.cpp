#include "OnScreenWindows.h"

#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "masters/BatchGrid.h"
#include "masters/frmProductBatch.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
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

// A rate typed into the Pur Rate editor, the grid scrolled down by its scroll
// bar so the editor is put away: the focus stays with the grid (never on a
// button), and a click on a cell now on screen takes the rate into its cell
// and the focus to the cell clicked.
TEST_F(ProductBatchOnScreen, AScrolledEditorsCellLeftByAClickSendsTheFocusToTheCellClicked) {
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxBatch"));
    auto* rate = w->findChild<NumericText*>(QStringLiteral("TxtRate"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtbatch"));
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    ASSERT_TRUE(g && rate && name && pages);
    QTabBar* tabs = pages->tabBar();
    ASSERT_TRUE(XUser::click(tabs, tabs->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Cols() == BatchGrid::ColumnCount; })) << "the batch grid";
    g->setRows(60);
    QScrollBar* bar = g->verticalScrollBar();
    ASSERT_TRUE(XUser::waitFor([&] { return g->isVisible() && bar->isVisible() && bar->maximum() > 0; }));
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, BatchGrid::PurRate)));
    ASSERT_TRUE(XUser::waitFor([&] { return rate->isVisible() && rate->Text1->hasFocus(); })) << "the rate editor";
    ASSERT_TRUE(XUser::type(QStringLiteral("41.5")));
    ASSERT_TRUE(XUser::waitFor([&] { return rate->Text() == QLatin1String("41.5"); })) << rate->Text().toStdString();

    // Below the scroll bar's handle: a page down.
    ASSERT_TRUE(XUser::click(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4)));
    ASSERT_TRUE(XUser::waitFor([&] { return g->TopRow() > 1 && !rate->isVisible(); })) << "scrolled away";
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
    };
    EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == g; }))
        << "the focus stays with the grid, not " << focusName();

    const int row = g->TopRow() + 1;
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, row, BatchGrid::BatchName)));
    EXPECT_TRUE(XUser::waitFor([&] { return g->Row() == row && name->isVisible() && name->hasFocus(); }))
        << "the focus goes to the cell clicked, not " << focusName();
    EXPECT_EQ(g->TextMatrix(1, BatchGrid::PurRate), QStringLiteral("41.50"));
}

// A batch name typed twice is refused, and the clerk's next keys go into that
// row's Batch Name cell again, not into the expiry beside it.
TEST_F(ProductBatchOnScreen, ABatchNameRefusedAsTakenIsTypedAgainInItsOwnCell) {
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxBatch"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtbatch"));
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    ASSERT_TRUE(g && name && pages);
    QTabBar* tabs = pages->tabBar();
    ASSERT_TRUE(XUser::click(tabs, tabs->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Cols() == BatchGrid::ColumnCount; })) << "the batch grid";
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, BatchGrid::BatchName)));
    ASSERT_TRUE(XUser::waitFor([&] { return name->isVisible() && name->hasFocus(); })) << "the batch name editor";
    ASSERT_TRUE(XUser::type(QStringLiteral("K9")));
    ASSERT_TRUE(XUser::key(QStringLiteral("shift+Return")));  // a new row
    ASSERT_TRUE(XUser::waitFor([&] { return g->Row() == 2 && name->isVisible() && name->hasFocus(); })) << "row 2";

    QStringList said;
    const MsgBox::Handler answering = MsgBox::setHandler([&](const MsgBox::Request& r) {
        said << r.text;
        return MsgBox::Ok;
    });
    ASSERT_TRUE(XUser::type(QStringLiteral("k9")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return !said.isEmpty(); })) << "the name is refused";
    EXPECT_EQ(said, QStringList{QStringLiteral("Batchname k9 already exist.\r\nEnter new batch code.")});
    EXPECT_TRUE(XUser::waitFor([&] { return name->isVisible() && name->hasFocus(); })) << "its editor open again";
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), int(BatchGrid::BatchName));
    ASSERT_TRUE(XUser::type(QStringLiteral("K10")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return g->TextMatrix(2, BatchGrid::BatchName) == QLatin1String("K10"); }))
        << g->TextMatrix(2, BatchGrid::BatchName).toStdString();
    MsgBox::setHandler(answering);
}

// Save clicked on the Tax page with no product name: the refusal said, the
// Details page shows again and the clerk's typing goes into the name box.
TEST_F(ProductBatchOnScreen, ASaveRefusedForTheNameTakesTheClerkBackToTheName) {
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    auto* inner = w->findChild<QTabWidget*>(QStringLiteral("sstProdDet"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("TxtPName"));
    auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
    ASSERT_TRUE(pages && inner && name && save);
    ASSERT_TRUE(XUser::click(pages->tabBar(), pages->tabBar()->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return inner->isVisible(); })) << "the Product page";
    ASSERT_TRUE(XUser::click(inner->tabBar(), inner->tabBar()->tabRect(2).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return inner->currentIndex() == 2; })) << "the Tax page";

    QStringList said;
    const MsgBox::Handler answering = MsgBox::setHandler([&](const MsgBox::Request& r) {
        said << r.text;
        return MsgBox::Ok;
    });
    ASSERT_TRUE(XUser::click(save, save->rect().center()));
    EXPECT_TRUE(XUser::waitFor([&] { return !said.isEmpty(); })) << "the save is refused";
    MsgBox::setHandler(answering);
    EXPECT_EQ(said, QStringList{QStringLiteral("Please enter product name")});
    EXPECT_TRUE(XUser::waitFor([&] { return inner->currentIndex() == 0 && name->hasFocus(); }))
        << "the name box, on page " << inner->currentIndex();
    ASSERT_TRUE(XUser::type(QStringLiteral("Ranol")));
    EXPECT_TRUE(XUser::waitFor([&] { return name->text() == QLatin1String("Ranol"); })) << name->text().toStdString();
}

// The first and last columns of a cell's pixels darker than mid-grey, or
// {-1, -1} when it has none.
std::pair<int, int> inkSpan(const QImage& img) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 110) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// SR1 85.0000 and a maker's 13-digit code typed into the batch grid, as read
// off the screen: each column widens so that its cell holds the whole figure
// by the font's metrics, and the ink on screen is that whole text's, drawn
// where the column's alignment puts it.
TEST_F(ProductBatchOnScreen, TheBatchGridShowsEveryFigureWhole) {
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxBatch"));
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    ASSERT_TRUE(g && pages);
    QTabBar* tabs = pages->tabBar();
    ASSERT_TRUE(XUser::click(tabs, tabs->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return g->Cols() == BatchGrid::ColumnCount; })) << "the batch grid";

    struct Typed {
        int col;
        QString text;
    } typed[] = {{BatchGrid::Sr1, QStringLiteral("85.0000")}, {BatchGrid::BarCode, QStringLiteral("8904567123450")}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text.toStdString());
        g->setLeftCol(g->FixedCols());
        if (!g->viewport()->rect().contains(cellMiddle(g, 1, t.col))) g->setLeftCol(t.col);
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, t.col)));
        ASSERT_TRUE(XUser::waitFor([&] {
            QWidget* f = QApplication::focusWidget();
            return g->Col() == t.col && f && f != g && f->isVisible();
        })) << "the cell's editor opens";
        ASSERT_TRUE(XUser::type(t.text));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        ASSERT_TRUE(XUser::waitFor([&] { return g->TextMatrix(1, t.col).startsWith(t.text.left(2)); }))
            << g->TextMatrix(1, t.col).toStdString();
    }
    // The cells as the grid draws them, with the editor that Enter opened on
    // the next row put away below (Esc would clear the window).
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text.toStdString());
        // The whole cell in view.
        const auto whole = [&] {
            const QPoint m = cellMiddle(g, 1, t.col);
            const int half = Twips::toPixels(g->ColWidth(t.col)) / 2;
            return g->viewport()->rect().contains(m - QPoint(half, 0)) && g->viewport()->rect().contains(m + QPoint(half - 1, 0));
        };
        if (!whole()) g->setLeftCol(t.col);
        ASSERT_TRUE(whole()) << "the cell shows whole";
        const QString text = g->TextMatrix(1, t.col);
        const QString shown = g->shownText(1, t.col);
        EXPECT_EQ(shown, text);
        // The cell editors are the grid's own children; its viewport and
        // scroll bars are too, and stay.
        for (QWidget* e : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible() && e != g->viewport() && !e->isAncestorOf(g->horizontalScrollBar()) &&
                !e->isAncestorOf(g->verticalScrollBar()))
                e->hide();
        QApplication::processEvents();
        const QPoint mid = cellMiddle(g, 1, t.col);
        const QSize size(Twips::toPixels(g->ColWidth(t.col)), Twips::toPixels(g->RowHeight(1)));
        const QRect cell(g->viewport()->mapToGlobal(mid - QPoint(size.width() / 2, size.height() / 2)), size);
        // The whole text has room in its cell, its margins aside.
        EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(text), size.width() - 6) << "the cell is narrower than its text";
        // The whole text drawn alone in the cell, as the grid draws a cell,
        // where the column's alignment (right) puts it.
        QImage alone(cell.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(g->font());
            p.setPen(Qt::black);
            const QRect room = QRect(QPoint(0, 0), cell.size()).adjusted(3, 0, -3, 0);
            p.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        const QImage want = alone.copy(0, 2, cell.width() - 1, cell.height() - 4);
        // The pixels of the screen unlike that text's, once the screen shows
        // the cell as it now stands (the window system shows a repaint a
        // moment later), compared from the first ink on.
        const auto unlike = [&](const QImage& drawn) {
            const int shift = inkSpan(drawn).first - inkSpan(want).first;
            int differ = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const int wx = x - shift;
                    const bool ink = qGray(drawn.pixel(x, y)) < 110;
                    const bool wanted = wx >= 0 && wx < want.width() && qGray(want.pixel(wx, y)) < 110;
                    if (ink != wanted) ++differ;
                }
            return differ;
        };
        const int few = want.width() * want.height() / 40;
        QImage screen;
        const bool shows = XUser::waitFor([&] {
            screen = g->screen()->grabWindow(0, cell.x(), cell.y() + 2, cell.width() - 1, cell.height() - 4).toImage();
            return !screen.isNull() && inkSpan(screen).first >= 0 && unlike(screen) <= few;
        });
        EXPECT_TRUE(shows) << "the screen shows other than \"" << text.toStdString() << "\": " << unlike(screen)
                           << " pixels differ";
    }
}

// New Product of the opening-stock window, then of the purchase window: the
// product window opens inside the main window, on the Group page the first
// time with the keys in the group code, and the purchase window's button then
// turns it to the Product page, the keys in the name (codes numbered
// automatically here). It had opened as a window of its own over the main
// window, where it hid the purchase window's button.
TEST_F(ProductBatchOnScreen, NewProductOfTheOpeningStockAndPurchaseWindowsOpensItInsideTheMainWindow) {
    main->showMaximized();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
    QWidget* os = openFromItem(QStringLiteral("mnuOpStk"), QStringLiteral("frmOS"));
    ASSERT_NE(os, nullptr);
    auto* fromOs = os->findChild<QPushButton*>(QStringLiteral("cmdNewProd"));
    ASSERT_TRUE(fromOs && fromOs->isEnabled());
    ASSERT_TRUE(XUser::click(fromOs, fromOs->rect().center()));
    QWidget* w = nullptr;
    ASSERT_TRUE(XUser::waitFor([&] { return (w = shownWindowNamed(QStringLiteral("frmProductBatch"))) != nullptr; }));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())) << "a child window of the main window";
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    auto* group = w->findChild<QLineEdit*>(QStringLiteral("txtGpCode"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("TxtPName"));
    ASSERT_TRUE(pages && group && name);
    EXPECT_EQ(pages->currentIndex(), 0);
    ASSERT_TRUE(XUser::waitFor([&] { return group->hasFocus(); })) << "the group code";
    const QString next = group->text();
    ASSERT_TRUE(XUser::type(QStringLiteral("g")));
    EXPECT_TRUE(XUser::waitFor([&] { return group->text() == next + QLatin1Char('G'); })) << group->text().toStdString();

    QWidget* purchase = openFromItem(QStringLiteral("mnuPurchaseInvoice"), QStringLiteral("frmNewPurchaseInvoice"));
    ASSERT_NE(purchase, nullptr);
    auto* fromPurchase = purchase->findChild<QPushButton*>(QStringLiteral("cmdNewProd"));
    ASSERT_TRUE(fromPurchase && fromPurchase->isVisible() && fromPurchase->isEnabled());
    ASSERT_TRUE(XUser::click(fromPurchase, fromPurchase->rect().center()));
    EXPECT_TRUE(XUser::waitFor([&] { return pages->currentIndex() == 1 && name->hasFocus(); }))
        << "page " << pages->currentIndex();
    ASSERT_TRUE(XUser::type(QStringLiteral("Zinol")));
    EXPECT_TRUE(XUser::waitFor([&] { return name->text() == QLatin1String("Zinol"); })) << name->text().toStdString();
    EXPECT_EQ(shownWindowNamed(QStringLiteral("frmProductBatch")), w) << "the one product window";
    closeEveryWindow();
}

// The Product page with a name typed, another window opened over it, then
// Product and Batch chosen again: the window comes forward with its page and
// its entries, and, as each time it becomes the active window, the focus is in
// the product code (typed codes here). Coming back to it from another of the
// main window's windows had left the focus where it was.
TEST_F(ProductBatchOnScreen, TheWindowBroughtBackPutsTheFocusInTheCodeAndKeepsItsEntries) {
    const bool automatic = gAutoPCode;
    const auto restore = qScopeGuard([automatic] { gAutoPCode = automatic; });
    gAutoPCode = false;
    QWidget* w = openFromMenu<frmProductBatch>(QStringLiteral("mnuProductBatch"));
    ASSERT_NE(w, nullptr);
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stItems"));
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtPCode"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("TxtPName"));
    ASSERT_TRUE(pages && code && name);
    ASSERT_TRUE(XUser::click(pages->tabBar(), pages->tabBar()->tabRect(1).center()));
    ASSERT_TRUE(XUser::waitFor([&] { return code->hasFocus(); })) << "the code box";
    ASSERT_TRUE(XUser::click(name, name->rect().center()));
    ASSERT_TRUE(XUser::type(QStringLiteral("Zinol")));
    ASSERT_TRUE(XUser::waitFor([&] { return name->text() == QLatin1String("Zinol"); }));

    ASSERT_NE(openFromItem(QStringLiteral("mnuOpStk"), QStringLiteral("frmOS")), nullptr);
    ASSERT_TRUE(XUser::waitFor([&] { return !w->isAncestorOf(QApplication::focusWidget()); }));
    choose(QStringLiteral("mnuProductBatch"));
    EXPECT_TRUE(XUser::waitFor([&] { return code->hasFocus(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Zinol"));
    closeEveryWindow();
}

}  // namespace
