#include "platform/BCombo.h"
#include "platform/ControlError.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A shown grid of known geometry: 3 columns of 1500 twips after a 300-twip
// fixed column, rows 300 twips high.
struct GridWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    FlexGrid* grid = new FlexGrid(window.get());
    QStringList events;

    GridWindow(int rows = 6, int cols = 4) {
        window->resize(600, 400);
        grid->setGeometry(30, 45, 500, 300);
        grid->setRows(rows);
        grid->setCols(cols);
        grid->setColWidth(-1, 1500);
        grid->setColWidth(0, 300);
        grid->setRowHeight(-1, 300);
        QObject::connect(grid, &FlexGrid::LeaveCell, [this] { events << QStringLiteral("leave %1,%2").arg(grid->Row()).arg(grid->Col()); });
        QObject::connect(grid, &FlexGrid::EnterCell, [this] { events << QStringLiteral("enter %1,%2").arg(grid->Row()).arg(grid->Col()); });
    }
    void show() {
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QPoint cellCentre(int r, int c) {
        grid->setRow(r);
        grid->setCol(c);
        events.clear();
        return QPoint(Twips::toPixels(grid->CellLeft() + grid->CellWidth() / 2),
                      Twips::toPixels(grid->CellTop() + grid->CellHeight() / 2));
    }
};

}  // namespace

TEST(FlexGrid, StartsAsTheProgramExpects) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
}

TEST(FlexGrid, CodeThatMovesTheCurrentCellRaisesLeaveThenEnter) {
    GridWindow w;
    w.grid->setRow(3);
    w.grid->setCol(2);
    EXPECT_EQ(w.events, (QStringList{"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,2"}));

    w.events.clear();
    w.grid->setRow(3);  // no change, no events
    w.grid->setCol(2);
    EXPECT_TRUE(w.events.isEmpty());

    // Fewer rows than the current row: the current cell moves to the last row.
    w.grid->setRow(5);
    w.events.clear();
    w.grid->setRows(4);
    EXPECT_EQ(w.events, (QStringList{"leave 5,2", "enter 3,2"}));
    // Fewer columns likewise.
    w.events.clear();
    w.grid->setCols(2);
    EXPECT_EQ(w.events, (QStringList{"leave 3,2", "enter 3,1"}));
}

TEST(FlexGrid, ACellHandlerMayMoveTheCellAgain) {
    GridWindow w;
    // As entry windows do: entering column 0 or 1 sends the cell on to column 2.
    QObject::connect(w.grid, &FlexGrid::EnterCell, [&] {
        if (w.grid->Col() < 2) w.grid->setCol(2);
    });
    w.grid->setRow(2);
    EXPECT_EQ(w.grid->Col(), 2);
    EXPECT_EQ(w.events, (QStringList{"leave 1,1", "enter 2,1", "leave 2,1", "enter 2,2"}));
}

TEST(FlexGrid, RefusesCellsOutsideTheGrid) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    EXPECT_THROW(g.TextMatrix(3, 0), ControlError);
    EXPECT_THROW(g.setTextMatrix(0, 3, "x"), ControlError);
    EXPECT_THROW(g.setRow(-1), ControlError);
    EXPECT_THROW(g.setCol(3), ControlError);
    try {
        g.setRow(7);
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 30009);
        EXPECT_EQ(e.description(), "Invalid Row value");
    }
}

TEST(FlexGrid, AddsAndRemovesRows) {
    FlexGrid g;
    g.setCols(3);
    g.AddItem("a\tb\tc");
    g.AddItem("x\ty", 1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "x");
    EXPECT_EQ(g.TextMatrix(1, 1), "y");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "c");

    EXPECT_THROW(g.RemoveItem(0), ControlError);  // a fixed row
    g.RemoveItem(1);
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    // The last non-fixed row stays; code grows the grid first to empty it.
    try {
        g.RemoveItem(1);
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.description(), "Cannot remove last non-fixed row");
    }

    // A row's key travels with its row; added rows and every row after Clear have none.
    g.setRowKey(1, "k-a");
    g.AddItem("n", 1);
    EXPECT_EQ(g.rowKey(1), "");
    EXPECT_EQ(g.rowKey(2), "k-a");
    g.setRows(4);
    EXPECT_EQ(g.rowKey(3), "");
    g.setRowKey(3, "k-3");
    g.RemoveItem(1);
    EXPECT_EQ(g.rowKey(1), "k-a");
    EXPECT_EQ(g.rowKey(2), "k-3");
    EXPECT_THROW(g.rowKey(9), ControlError);
    g.setRows(2);

    g.setTextMatrix(0, 0, "head");
    g.setCellBackColorAt(1, 1, Qt::red);
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    EXPECT_FALSE(g.cellBackColorAt(1, 1).isValid());
    EXPECT_EQ(g.rowKey(1), "");
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, FormatStringSetsHeadingsAlignmentAndColumns) {
    FlexGrid g;
    g.setFormatString("^Sl|<Product Name|>Qty;|One|Two");
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), "Sl");
    EXPECT_EQ(g.TextMatrix(0, 1), "Product Name");
    EXPECT_EQ(g.TextMatrix(0, 2), "Qty");
    EXPECT_EQ(g.TextMatrix(2, 0), "Two");
    EXPECT_EQ(g.ColAlignment(0), FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(1), FlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(2), FlexGrid::flexAlignRightCenter);
    EXPECT_GT(g.ColWidth(1), g.ColWidth(2));
}

TEST(FlexGrid, CellGeometryIsInTwipsFromTheGridsCorner) {
    GridWindow w(40);
    w.show();
    EXPECT_EQ(w.grid->ColWidth(1), 1500);
    w.grid->setRow(2);
    w.grid->setCol(2);
    const int frame = Twips::fromPixels(w.grid->viewport()->geometry().x());
    EXPECT_EQ(w.grid->CellLeft(), frame + 300 + 1500);
    EXPECT_EQ(w.grid->CellTop(), Twips::fromPixels(w.grid->viewport()->geometry().y()) + 300 + 300);
    EXPECT_EQ(w.grid->CellWidth(), 1500);
    EXPECT_EQ(w.grid->CellHeight(), 300);

    // A row below the visible part: reading its place scrolls it into view.
    w.grid->setRow(35);
    const int top = w.grid->CellTop();
    EXPECT_GT(w.grid->TopRow(), 1);
    EXPECT_TRUE(w.grid->RowIsVisible(35));
    EXPECT_LT(Twips::toPixels(top + w.grid->CellHeight()), w.grid->height());
    EXPECT_EQ(w.grid->verticalScrollBar()->value(), w.grid->TopRow() - 1);

    // A hidden column is 0 wide.
    w.grid->setColWidth(3, 0);
    EXPECT_EQ(w.grid->ColWidth(3), 0);
}

// Across, the grid scrolls as it does down: a column right of the view comes
// into it when its place is read, and a click finds it there.
TEST(FlexGrid, AColumnOutOfViewScrollsInAsARowDoes) {
    GridWindow w(6, 12);
    w.show();
    int scrolls = 0;
    QObject::connect(w.grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    EXPECT_FALSE(w.grid->ColIsVisible(10));
    const QPoint target = w.cellCentre(2, 10);
    EXPECT_GT(w.grid->LeftCol(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(w.grid->ColIsVisible(10));
    EXPECT_FALSE(w.grid->ColIsVisible(1));
    EXPECT_TRUE(w.grid->ColIsVisible(0));
    EXPECT_LT(Twips::toPixels(w.grid->CellLeft() + w.grid->CellWidth()), w.grid->width());
    EXPECT_EQ(w.grid->horizontalScrollBar()->value(), w.grid->LeftCol() - 1);
    const QPoint inView = target - w.grid->viewport()->pos();
    EXPECT_EQ(w.grid->cellAt(target), QPoint(10, 2));
    w.grid->setCol(1);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(w.grid->Col(), 10);

    w.grid->setLeftCol(1);
    EXPECT_EQ(w.grid->LeftCol(), 1);
    EXPECT_EQ(scrolls, 2);
    w.grid->setLeftCol(1);
    EXPECT_EQ(scrolls, 2);
}

// The scroll bars show where the lines need them and the grid allows them,
// whatever changed last: rows or columns grown past the view or shrunk back
// into it, the bars switched off or on again; so also after a change that
// leaves the bars' reach as it was.
TEST(FlexGrid, ItsScrollBarsShowWhereTheLinesNeedThem) {
    GridWindow w(6, 4);
    w.show();
    const struct {
        const char* step;
        std::function<void(FlexGrid&)> change;
        bool down, across;
    } steps[] = {
        {"as opened", [](FlexGrid&) {}, false, false},
        {"rows past the view", [](FlexGrid& g) { g.setRows(50); }, true, false},
        {"a cell written", [](FlexGrid& g) { g.setTextMatrix(3, 1, QStringLiteral("x")); }, true, false},
        {"down switched off", [](FlexGrid& g) { g.setScrollBars(FlexGrid::flexScrollBarHorizontal); }, false, false},
        {"rows as they were", [](FlexGrid& g) { g.setRows(50); }, false, false},
        {"both on again", [](FlexGrid& g) { g.setScrollBars(FlexGrid::flexScrollBarBoth); }, true, false},
        {"columns past the view", [](FlexGrid& g) { g.setCols(12); }, true, true},
        {"rows back into it", [](FlexGrid& g) { g.setRows(6); }, false, true},
        {"none", [](FlexGrid& g) { g.setScrollBars(FlexGrid::flexScrollBarNone); }, false, false},
        {"columns back", [](FlexGrid& g) { g.setCols(4); }, false, false},
        {"both, all in view", [](FlexGrid& g) { g.setScrollBars(FlexGrid::flexScrollBarBoth); }, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change(*w.grid);
        QApplication::processEvents();
        EXPECT_EQ(w.grid->verticalScrollBar()->isVisible(), s.down);
        EXPECT_EQ(w.grid->horizontalScrollBar()->isVisible(), s.across);
    }
}

// An editor a window floated over the current cell (on the grid, on its
// viewport or beside the grid) goes with its cell when the view scrolls, and
// closes once the cell is out of view; a widget elsewhere stays where it is.
TEST(FlexGrid, ACellEditorGoesWithItsCellOrClosesAsTheViewScrolls) {
    GridWindow w(30, 12);
    w.show();
    FlexGrid* g = w.grid;
    for (QWidget* parent : {static_cast<QWidget*>(g), g->viewport(), w.window.get()}) {
        SCOPED_TRACE(parent->metaObject()->className());
        g->setLeftCol(1);
        g->setTopRow(1);
        g->setRow(2);
        g->setCol(3);
        auto* editor = new QLineEdit(parent);
        auto* other = new QLineEdit(parent);
        const QPoint corner =
            parent->mapFromGlobal(g->mapToGlobal(QPoint(Twips::toPixels(g->CellLeft()), Twips::toPixels(g->CellTop()))));
        editor->setGeometry(QRect(corner, QSize(Twips::toPixels(g->CellWidth()), Twips::toPixels(g->CellHeight()))));
        other->setGeometry(QRect(corner + QPoint(3, 0), editor->size()));
        editor->show();
        other->show();
        const auto cellOnScreen = [&] {
            return g->mapToGlobal(QPoint(Twips::toPixels(g->CellLeft()), Twips::toPixels(g->CellTop())));
        };
        g->setLeftCol(2);  // one column across: the cell moves left
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), cellOnScreen());
        EXPECT_EQ(other->pos(), corner + QPoint(3, 0));
        g->verticalScrollBar()->setValue(1);  // a row down, as the scroll bar does it
        EXPECT_EQ(g->TopRow(), 2);
        EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), cellOnScreen());
        g->setLeftCol(4);  // the cell's column out of view
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(other->isVisible());
        delete editor;
        delete other;
    }
}

// An editor holding the focus that a turn of the wheel puts away gives the
// focus back to its grid, not to the control after it (a button the next key
// would press), whether the grid or the window hid it; an editor put away
// without the focus leaves the focus where it stands.
TEST(FlexGrid, TheFocusOfAnEditorAScrollPutsAwayStaysWithItsGrid) {
    for (const bool windowHides : {false, true}) {
        for (const bool focused : {true, false}) {
            SCOPED_TRACE(std::string(windowHides ? "the window hides it" : "the grid hides it") +
                         (focused ? ", the focus in it" : ", the focus elsewhere"));
            GridWindow w(30, 4);
            FlexGrid* g = w.grid;
            auto* editor = new QLineEdit(g->viewport());
            auto* save = new QPushButton(QStringLiteral("Save"), w.window.get());
            auto* elsewhere = new QLineEdit(w.window.get());
            save->setGeometry(30, 350, 80, 30);
            elsewhere->setGeometry(120, 350, 80, 30);
            w.show();
            if (windowHides) QObject::connect(g, &FlexGrid::Scroll, editor, &QWidget::hide);
            g->setRow(2);
            g->setCol(2);
            editor->setGeometry(QRect(g->viewport()->mapFrom(g, QPoint(Twips::toPixels(g->CellLeft()),
                                                                          Twips::toPixels(g->CellTop()))),
                                      QSize(Twips::toPixels(g->CellWidth()), Twips::toPixels(g->CellHeight()))));
            editor->show();
            (focused ? static_cast<QWidget*>(editor) : elsewhere)->setFocus();
            QTest::keyClicks(editor, QStringLiteral("12.35"));
            for (int i = 0; i < 10 && g->TopRow() <= 2; ++i) {
                const QPoint at = g->viewport()->rect().center();
                QWheelEvent turn(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(g->viewport(), &turn);
            }
            ASSERT_GT(g->TopRow(), 2);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(g->heldScrolledEditors(), QList<QWidget*>{editor});
            EXPECT_EQ(QApplication::focusWidget(), focused ? static_cast<QWidget*>(g) : elsewhere);
            EXPECT_EQ(editor->text(), QStringLiteral("12.35"));
        }
    }
}

TEST(FlexGrid, MouseClicksMoveTheCurrentCell) {
    GridWindow w;
    w.show();
    int clicks = 0, doubles = 0;
    QObject::connect(w.grid, &FlexGrid::Click, [&] { ++clicks; });
    QObject::connect(w.grid, &FlexGrid::DblClick, [&] { ++doubles; });
    const QPoint target = w.cellCentre(4, 2);
    w.grid->setRow(1);
    w.grid->setCol(1);
    w.events.clear();
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, target - w.grid->viewport()->pos());
    EXPECT_EQ(w.grid->Row(), 4);
    EXPECT_EQ(w.grid->Col(), 2);
    EXPECT_EQ(w.grid->MouseRow(), 4);
    EXPECT_EQ(w.events, (QStringList{"leave 1,1", "enter 4,2"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w.grid->hasFocus());

    // The heading row does not take the current cell.
    const QPoint heading(target.x(), Twips::toPixels(150) + w.grid->viewport()->pos().y());
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, heading - w.grid->viewport()->pos());
    EXPECT_EQ(w.grid->Row(), 4);
    EXPECT_EQ(w.grid->MouseRow(), 0);

    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, target - w.grid->viewport()->pos());
    EXPECT_EQ(doubles, 1);
}

TEST(FlexGrid, UserCanWidenAColumnByDraggingItsHeadingEdge) {
    GridWindow w;
    w.grid->setAllowUserResizing(FlexGrid::flexResizeColumns);
    w.show();
    QWidget* vp = w.grid->viewport();
    const QPoint edge(Twips::toPixels(300 + 1500), Twips::toPixels(150));  // right edge of column 1
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(20, 0)), vp->mapToGlobal(QPointF(edge + QPoint(20, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge + QPoint(20, 0));
    EXPECT_EQ(w.grid->ColWidth(1), 1500 + Twips::fromPixels(20));
}

TEST(FlexGrid, KeysMoveTheCellUnlessAHandlerTakesThem) {
    GridWindow w;
    w.show();
    w.grid->setFocus();
    QList<int> downs;
    QList<int> typed;
    QObject::connect(w.grid, &FlexGrid::KeyDown, [&](int& code, int& shift) {
        downs << code * 10 + shift;
        if (code == 40 && shift == 2) code = 0;  // Ctrl+Down is the window's
    });
    QObject::connect(w.grid, &FlexGrid::KeyPress, [&](int& ascii) { typed << ascii; });

    QTest::keyClick(w.grid, Qt::Key_Down);
    QTest::keyClick(w.grid, Qt::Key_Right);
    EXPECT_EQ(w.grid->Row(), 2);
    EXPECT_EQ(w.grid->Col(), 2);
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.grid->Row(), 2);
    QTest::keyClick(w.grid, Qt::Key_Left);
    QTest::keyClick(w.grid, Qt::Key_Left);  // column 0 is fixed
    EXPECT_EQ(w.grid->Col(), 1);
    QTest::keyClick(w.grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.grid->Row(), 5);
    EXPECT_EQ(w.grid->Col(), 3);
    QTest::keyClick(w.grid, Qt::Key_A);
    QTest::keyClick(w.grid, Qt::Key_Return);
    // Ctrl goes down first (17 with Ctrl), as it does for every key handler.
    EXPECT_EQ(downs, (QList<int>{400, 390, 172, 402, 370, 370, 172, 352, 650, 130}));
    EXPECT_EQ(typed, (QList<int>{'a', 13}));
}

TEST(FlexGrid, HandlesTensOfThousandsOfRows) {
    GridWindow w(2, 8);
    w.show();
    QElapsedTimer t;
    t.start();
    w.grid->setRedraw(false);
    w.grid->setRows(50001);
    for (int r = 1; r < w.grid->Rows(); ++r)
        for (int c = 0; c < 8; ++c) w.grid->setTextMatrix(r, c, QString::number(r * 10 + c));
    w.grid->setRedraw(true);
    w.grid->setRow(50000);
    w.grid->CellTop();
    w.grid->repaint();
    for (int i = 0; i < 200; ++i) w.grid->RemoveItem(1);
    w.grid->setTopRow(1);
    w.grid->repaint();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(w.grid->TextMatrix(1, 3), "2013");
    EXPECT_EQ(w.grid->Row(), 49800);
}

TEST(FlexGrid, DroppingFixedColumnsAndRowsKeepsTheFirstOnesInView) {
    FlexGrid g;
    g.setCols(4);
    g.setRows(5);
    ASSERT_EQ(g.LeftCol(), g.FixedCols());
    g.setFixedCols(0);
    g.setFixedRows(0);
    EXPECT_EQ(g.LeftCol(), 0);
    EXPECT_EQ(g.TopRow(), 0);
    g.setFixedCols(1);
    EXPECT_EQ(g.LeftCol(), 1);
}

// An editor a window floats over the cell it enters (a text box, a pick list, an
// editable combo box) starts with the cell's text selected: typed text replaces
// it ("10 Tab" over "Single" is "10 Tab", not "Single10 Tab"), whether the cell
// was entered by code, by keys or clicked again.
TEST(FlexGrid, AnEditorOverTheEnteredCellStartsWithItsTextSelected) {
    GridWindow g;
    auto* box = new QLineEdit(g.window.get());
    auto* list = new BCombo(g.window.get());
    list->AddItem("Medline Distributors");
    list->AddItem("Sun Pharma");
    auto* combo = new QComboBox(g.window.get());
    combo->setEditable(true);
    QWidget* editors[] = {box, list, combo};
    for (QWidget* e : editors) e->hide();
    g.grid->setTextMatrix(1, 1, "Single");
    g.grid->setTextMatrix(1, 2, "Medline Distributors");
    g.grid->setTextMatrix(1, 3, "5");
    // The window's cell handler: the column's editor over the cell, holding its text.
    QObject::connect(g.grid, &FlexGrid::EnterCell, [&] {
        for (QWidget* e : editors) e->hide();
        QWidget* e = editors[g.grid->Col() - 1];
        const QString text = g.grid->TextMatrix(g.grid->Row(), g.grid->Col());
        if (e == box) box->setText(text);
        if (e == list) list->setText(text);
        if (e == combo) combo->setEditText(text);
        e->setGeometry(Twips::toPixels(g.grid->CellLeft()) + g.grid->x(), Twips::toPixels(g.grid->CellTop()) + g.grid->y(),
                       Twips::toPixels(g.grid->CellWidth()), Twips::toPixels(g.grid->CellHeight()));
        e->show();
        e->setFocus();
    });
    QObject::connect(g.grid, &FlexGrid::Click, [&] { emit g.grid->EnterCell(); });
    g.show();
    g.grid->setRow(2);
    g.grid->setCol(1);
    g.grid->setRow(1);
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, "10 Tab");
    EXPECT_EQ(box->text(), "10 Tab");

    g.grid->setCol(2);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClicks(list, "Sun");
    EXPECT_EQ(list->Text().left(3), "Sun");

    g.grid->setCol(3);
    QTest::keyClicks(combo->lineEdit(), "7");
    EXPECT_EQ(combo->currentText(), "7");

    // Back in the first cell by a click on the current cell: selected again.
    g.grid->setCol(1);
    const QPoint at(Twips::toPixels(g.grid->CellLeft()) + 4, Twips::toPixels(g.grid->CellTop()) + 4);
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, g.grid->viewport()->mapFrom(g.grid, at));
    QTest::keyClicks(box, "Strip");
    EXPECT_EQ(box->text(), "Strip");
}

namespace {

// The pixels of a cell against those of `text` drawn alone in a cell of its
// size with `align`: the count of pixels that differ.
int pixelsUnlike(FlexGrid* g, int r, int c, const QString& text, Qt::Alignment align) {
    const QImage shot = g->viewport()->grab().toImage();
    int x = 0;
    for (int i = 0; i < c; ++i) x += Twips::toPixels(g->ColWidth(i));
    int y = 0;
    for (int i = 0; i < r; ++i) y += Twips::toPixels(g->RowHeight(i));
    const QRect cell(x, y, Twips::toPixels(g->ColWidth(c)), Twips::toPixels(g->RowHeight(r)));
    QImage alone(cell.size(), shot.format());
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setFont(g->font());
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(0, 0), cell.size()).adjusted(3, 0, -3, 0), align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    const QImage drawn = shot.copy(cell);
    int differ = 0;
    for (int yy = 0; yy < cell.height(); ++yy)
        for (int xx = 0; xx < cell.width(); ++xx)
            if (std::abs(qGray(drawn.pixel(xx, yy)) - qGray(alone.pixel(xx, yy))) > 60) ++differ;
    return differ;
}

}  // namespace

TEST(FlexGrid, ReadsAFigureACodeOrADateApartFromFreeText) {
    const struct {
        const char* text;
        bool figure;
    } cases[] = {{"85.0000", true},       {"-12.50", true},     {"(576.00)", true},   {"576.00 Dr", true},
                 {"1,234.50 cr", true},   {"8904567123450", true}, {"AM01", true},     {"Sep/2027", true},
                 {"31/12/2026", true},    {"10's", true},       {" 42 ", true},       {"Single", false},
                 {"PARACETAMOL", false},  {"DOLO 650 TAB", false}, {"Being 2 boxes", false}, {"", false},
                 {"Dr", false},           {"12 Dr x", false}};
    for (const auto& k : cases)
        EXPECT_EQ(FlexGrid::readsAsFigure(QString::fromLatin1(k.text)), k.figure) << k.text;
}

// A column of figures, codes or dates widens to show its widest text whole,
// drawn where the column's alignment puts it; free text wider than its cell
// shows from its first character and ends in an ellipsis, whatever the
// alignment, its whole text as the cell's tip.
TEST(FlexGrid, AFigureWidensItsColumnAndFreeTextEndsInAnEllipsis) {
    GridWindow w(3, 4);
    FlexGrid* g = w.grid;
    g->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    g->setBackColor(Qt::white);
    g->setForeColor(Qt::black);
    g->setGridLines(false);
    g->setColWidth(1, 600);  // 40 px: room for about five digits
    const struct Case {
        const char* text;
        int align;
        int kind;
        bool widens;
    } cases[] = {{"85.0000", FlexGrid::flexAlignRightCenter, FlexGrid::flexKindByAlignment, true},
                 {"8904567123450", FlexGrid::flexAlignGeneral, FlexGrid::flexKindByAlignment, true},
                 {"0012345678905", FlexGrid::flexAlignLeftCenter, FlexGrid::flexKindByAlignment, true},
                 {"Sep/2027", FlexGrid::flexAlignGeneral, FlexGrid::flexKindByAlignment, true},
                 {"88.0000", FlexGrid::flexAlignCenterCenter, FlexGrid::flexKindByAlignment, true},
                 {"Existing", FlexGrid::flexAlignRightCenter, FlexGrid::flexKindByAlignment, true},
                 {"Single strip", FlexGrid::flexAlignLeftCenter, FlexGrid::flexKindFigures, true},
                 {"PARACETAMOL 500 MG", FlexGrid::flexAlignGeneral, FlexGrid::flexKindByAlignment, false},
                 {"PARACETAMOL 500 MG", FlexGrid::flexAlignLeftCenter, FlexGrid::flexKindByAlignment, false},
                 {"1234567890123", FlexGrid::flexAlignRightCenter, FlexGrid::flexKindText, false}};
    w.show();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const QString text = QString::fromLatin1(k.text);
        g->Clear();
        g->setColAlignment(1, k.align);
        g->setColKind(1, k.kind);
        g->setTextMatrix(1, 1, text);
        g->setTextMatrix(1, 2, QStringLiteral("2"));
        EXPECT_EQ(g->ColWidthSet(1), 600);
        const QString shown = g->shownText(1, 1);
        const int need = QFontMetrics(g->font()).horizontalAdvance(text) + 6;
        if (k.widens) {
            EXPECT_EQ(shown, text);
            EXPECT_GE(Twips::toPixels(g->ColWidth(1)), need);
            EXPECT_LE(Twips::toPixels(g->ColWidth(1)), need + 1) << "as wide as its widest text";
            g->setRow(1);
            g->setCol(1);
            const int cellLeft = g->CellLeft();
            EXPECT_EQ(g->CellWidth(), g->ColWidth(1));
            g->setCol(2);
            EXPECT_EQ(g->CellLeft(), cellLeft + g->ColWidth(1)) << "the next column moves over";
            // Drawn whole, where its alignment puts it.
            bool number = false;
            text.toDouble(&number);
            const bool left = k.align == FlexGrid::flexAlignLeftCenter || (k.align == FlexGrid::flexAlignGeneral && !number);
            const Qt::Alignment align = k.align == FlexGrid::flexAlignCenterCenter ? Qt::AlignHCenter
                                        : left                                     ? Qt::AlignLeft
                                                                                   : Qt::AlignRight;
            EXPECT_LE(pixelsUnlike(g, 1, 1, text, align), need * Twips::toPixels(g->RowHeight(1)) / 50);
        } else {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_GE(shown.size(), 2);
            EXPECT_TRUE(text.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(g->ColWidth(1), 600);
            // Cut from the cell's left edge whatever the alignment.
            EXPECT_LE(pixelsUnlike(g, 1, 1, shown, Qt::AlignLeft), 40 * Twips::toPixels(g->RowHeight(1)) / 50);
            const QPoint inCut(Twips::toPixels(g->ColWidth(0)) + 10, Twips::toPixels(g->RowHeight(0)) + 5);
            QHelpEvent tip(QEvent::ToolTip, inCut, g->viewport()->mapToGlobal(inCut));
            QApplication::sendEvent(g->viewport(), &tip);
            EXPECT_TRUE(tip.isAccepted());
            EXPECT_EQ(QToolTip::text(), text);
            QToolTip::hideText();
        }
    }
}

// The width a column shows follows its widest figure as the grid is filled,
// saved into, cleared and filled again; the width it was given stays as the
// least it shows; a hidden column stays hidden.
TEST(FlexGrid, AColumnShowsTheWidestFigureItHoldsAndNoLessThanItsWidth) {
    FlexGrid g;
    g.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    g.setCols(4);
    g.setRows(4);
    g.setColWidth(-1, 600);
    g.setColWidth(3, 0);
    g.setColAlignment(1, FlexGrid::flexAlignRightCenter);
    const QFontMetrics fm(g.font());
    const auto px = [&](int c) { return Twips::toPixels(g.ColWidth(c)); };
    const auto need = [&](const char* t) { return std::max(40, fm.horizontalAdvance(QString::fromLatin1(t)) + 6); };

    g.setTextMatrix(1, 1, QStringLiteral("18.00"));
    EXPECT_EQ(g.ColWidth(1), 600) << "a figure that fits leaves the width";
    g.setTextMatrix(2, 1, QStringLiteral("123456789.0000"));
    g.setTextMatrix(3, 1, QStringLiteral("1234567.00"));
    EXPECT_EQ(px(1), need("123456789.0000"));
    g.setTextMatrix(0, 1, QStringLiteral("A heading far wider than the column"));
    EXPECT_EQ(px(1), need("123456789.0000")) << "headings take no part";
    // The widest replaced by less, then taken away: the column narrows to the widest left.
    g.setTextMatrix(2, 1, QStringLiteral("12345678.00"));
    EXPECT_EQ(px(1), need("1234567.00") > need("12345678.00") ? need("1234567.00") : need("12345678.00"));
    g.RemoveItem(2);
    EXPECT_EQ(px(1), need("1234567.00"));
    g.setRows(2);
    EXPECT_EQ(g.ColWidth(1), 600);
    // Most rows going at once: the few left are measured again.
    g.setRows(12);
    g.setTextMatrix(11, 1, QStringLiteral("123456789.0000"));
    EXPECT_EQ(px(1), need("123456789.0000"));
    g.setRows(2);
    EXPECT_EQ(g.ColWidth(1), 600);
    // Rows added with AddItem, a bold figure in its own font.
    g.AddItem(QStringLiteral("\t8904567123450\tAM01\t99999999.99"));
    EXPECT_EQ(px(1), need("8904567123450"));
    EXPECT_EQ(px(2), need("AM01"));
    EXPECT_EQ(g.ColWidth(3), 0) << "a hidden column stays hidden";
    g.setCellFontBoldAt(2, 1, true);
    QFont bold = g.font();
    bold.setBold(true);
    EXPECT_EQ(px(1), QFontMetrics(bold).horizontalAdvance(QStringLiteral("8904567123450")) + 6);
    // A width given wider than the figures stays; a narrower one is widened.
    g.setColWidth(1, 6000);
    EXPECT_EQ(g.ColWidth(1), 6000);
    g.setColWidth(1, 300);
    EXPECT_EQ(g.ColWidthSet(1), 300);
    EXPECT_EQ(g.shownText(2, 1), QStringLiteral("8904567123450"));
    // Shown again, the hidden column measures what it held.
    g.setColWidth(3, 600);
    EXPECT_EQ(px(3), need("99999999.99"));
    // Clear: every column back to the width it was given.
    g.Clear();
    EXPECT_EQ(g.ColWidth(1), 300);
    EXPECT_EQ(g.ColWidth(3), 600);
    // Another font: the figures are measured in it, those measured before too.
    g.setTextMatrix(1, 1, QStringLiteral("123456789.0000"));
    EXPECT_EQ(px(1), need("123456789.0000"));
    g.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
    const QFontMetrics large(g.font());
    EXPECT_EQ(px(1), large.horizontalAdvance(QStringLiteral("123456789.0000")) + 6);
    g.setTextMatrix(1, 1, QStringLiteral("8904567123450"));
    EXPECT_EQ(px(1), large.horizontalAdvance(QStringLiteral("8904567123450")) + 6);
}
