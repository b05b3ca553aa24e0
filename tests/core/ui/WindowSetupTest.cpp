#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/WindowSetup.h"
#include "platform/FlexGrid.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The main window with its toolbar "tbMenu" and MDI area, and one child window
// at Top 300, Left 150 twips (20 and 10 pixels).
struct Desk {
    std::unique_ptr<QMainWindow> main = std::make_unique<QMainWindow>();
    QMdiArea* area = new QMdiArea;
    QToolBar* toolbar = new QToolBar;
    QWidget* form = new QWidget;
    QMdiSubWindow* frame = nullptr;

    Desk() {
        main->setObjectName("mdiOrbane");
        toolbar->setObjectName("tbMenu");
        toolbar->addAction("x");
        main->addToolBar(toolbar);
        main->setCentralWidget(area);
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        main->setWindowIcon(QIcon(icon));
        main->resize(1000, 700);
        form->setObjectName("frmTest");
        form->resize(300, 200);
        frame = area->addSubWindow(form);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        frame->move(10, 20);
        WindowRegistry::setMainWindow(main.get());
    }
    ~Desk() { WindowRegistry::setMainWindow(nullptr); }
};

}  // namespace

TEST(WindowSetup, CentreFormPlacesMdiChildrenOnTheScreen) {
    Desk d;
    Screen::setMousePointer(Screen::vbHourglass);
    sbCentreForm(d.form);
    const int w = Twips::Width(d.form);
    const int h = Twips::Height(d.form);
    EXPECT_EQ(d.frame->x(), Twips::toPixels(Screen::Width() / 2.0 - w / 2.0));
    EXPECT_EQ(d.frame->y(), Twips::toPixels(Screen::Height() * 0.8 / 2.0 - h / 2.0));
    EXPECT_EQ(d.area->activeSubWindow(), d.frame);
    EXPECT_EQ(d.form->windowIcon().cacheKey(), d.main->windowIcon().cacheKey());
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);

    // A window of its own keeps its place but still gets the icon.
    QWidget own;
    own.move(33, 44);
    own.show();
    const QPoint before = own.pos();
    sbCentreForm(&own);
    EXPECT_EQ(own.pos(), before);
    EXPECT_EQ(own.windowIcon().cacheKey(), d.main->windowIcon().cacheKey());

    // A maximised child stays maximised where it is.
    d.frame->showMaximized();
    QTest::qWait(0);
    const QRect maximised = d.frame->geometry();
    sbCentreForm(d.form);
    EXPECT_TRUE(d.frame->isMaximized());
    EXPECT_EQ(d.frame->geometry(), maximised);
}

// Centred on the screen, a window may cross the edges of a smaller or lower MDI
// area: its title bar under the toolbar, its buttons past the right edge. It
// always ends wholly inside the area, shrunk to it when larger.
TEST(WindowSetup, CentredChildWindowsStayWhollyInsideTheMdiArea) {
    const struct {
        const char* name;
        QSize main;
        QSize form;
    } cases[] = {
        {"fits", {1000, 700}, {300, 200}},
        {"taller than the upper part of the screen", {1000, 1000}, {300, 760}},
        {"area narrower than the screen", {500, 420}, {300, 200}},
        {"larger than the area", {500, 420}, {900, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.main->resize(c.main);
        d.frame->resize(c.form);
        QTest::qWait(1);
        sbCentreForm(d.form);
        const QRect room = d.area->viewport()->rect();
        const QRect g = d.frame->geometry();
        EXPECT_TRUE(room.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in "
                                      << room.width() << "x" << room.height();
        if (c.form.width() < room.width() / 2 && c.form.height() < room.height() / 2) {
            EXPECT_EQ(g.size(), c.form);  // a window that fits keeps its size
        }
    }
}

// A window laid out by a layout whose own preferred size is small opens at the
// size it was given, not shrunk to its layout's preference; one given no size
// takes that preference; neither goes below what its layout needs.
TEST(WindowSetup, AddedChildWindowsKeepTheSizeTheyWereGiven) {
    Desk d;
    const auto laidOut = [](QSize size) {
        auto* form = new QWidget;
        auto* row = new QHBoxLayout(form);
        row->addWidget(new QLineEdit(form));
        if (size.isValid()) form->resize(size);
        return form;
    };
    QWidget* sized = laidOut({900, 400});
    QMdiSubWindow* frame = sbAddMdiChild(d.area, sized);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->testAttribute(Qt::WA_DeleteOnClose));
    frame->show();
    EXPECT_EQ(sized->size(), QSize(900, 400));

    QWidget* unsized = laidOut({});
    sbAddMdiChild(d.area, unsized)->show();
    EXPECT_EQ(unsized->size(), unsized->sizeHint().expandedTo(unsized->minimumSizeHint()));

    QWidget* tiny = laidOut({4, 4});
    sbAddMdiChild(d.area, tiny)->show();
    EXPECT_GE(tiny->width(), tiny->minimumSizeHint().width());
    EXPECT_GE(tiny->height(), tiny->minimumSizeHint().height());
}

// A window set to maximise at its activations does so each time it becomes
// the area's active window, or the active window of its own; the other
// children are left alone.
TEST(WindowSetup, MaximisedAtEveryActivation) {
    Desk d;
    auto* watched = new QWidget;
    watched->resize(300, 200);
    whenActivated(watched, [watched] { sbMaximise(watched); });
    QMdiSubWindow* frame = sbAddMdiChild(d.area, watched);
    frame->show();
    QTest::qWait(0);
    EXPECT_TRUE(frame->isMaximized());
    frame->showNormal();
    d.area->setActiveSubWindow(d.frame);
    QTest::qWait(0);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_FALSE(d.frame->isMaximized());
    d.area->setActiveSubWindow(frame);
    QTest::qWait(0);
    EXPECT_TRUE(frame->isMaximized());

    QWidget own;
    own.resize(300, 200);
    whenActivated(&own, [&own] { sbMaximise(&own); });
    own.show();
    own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    QTest::qWait(0);
    EXPECT_TRUE(own.isMaximized());
}

TEST(WindowSetup, CascadeKeepsEveryWindowInsideTheMdiArea) {
    Desk d;
    d.main->resize(700, 500);
    for (const QSize size : {QSize(400, 300), QSize(400, 300), QSize(400, 300), QSize(1200, 900)}) {
        auto* form = new QWidget;
        form->setMinimumSize(size.boundedTo(QSize(500, 380)));
        form->resize(size);
        d.area->addSubWindow(form)->show();
    }
    QTest::qWait(1);
    sbCascadeMdiWindows(d.area);
    const QRect room = d.area->viewport()->rect();
    QSet<QPair<int, int>> corners;
    for (QMdiSubWindow* w : d.area->subWindowList()) {
        EXPECT_TRUE(room.contains(w->geometry())) << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
        corners.insert({w->x(), w->y()});
    }
    EXPECT_GE(corners.size(), 3);  // one below another, not all in one place
}

TEST(WindowSetup, CellPositionsSumUpToTheWindow) {
    Desk d;
    auto* box = new QLineEdit(d.form);
    box->move(20, 40);  // Left 300, Top 600
    box->show();
    d.toolbar->hide();
    EXPECT_EQ(GiveCellTop(box), 935 + 600 + 300);
    EXPECT_EQ(GiveCellLeft(box), 80 + 300 + 150);
    d.toolbar->show();
    EXPECT_EQ(GiveCellTop(box), 935 + 600 + 300 + Twips::Height(d.toolbar));

    // A grid inside a frame counts its current cell and the frame.
    auto* frame = new QGroupBox("Product", d.form);
    frame->setGeometry(15, 30, 280, 160);
    auto* grid = new FlexGrid(frame);
    grid->setGeometry(30, 12, 240, 140);
    frame->show();
    grid->setCols(4);
    grid->setRows(5);
    grid->setRow(3);
    grid->setCol(2);
    EXPECT_EQ(GiveCellLeft(grid), 80 + grid->CellLeft() + 450 + 225 + 150);
    d.toolbar->hide();
    EXPECT_EQ(GiveCellTop(grid), 935 + grid->CellTop() + 180 + 450 + 300);
    // Nothing to walk: the constant alone.
    EXPECT_EQ(GiveCellTop(nullptr), 935);
}

TEST(WindowSetup, StackControlsClosesGapsLeftByHiddenControls) {
    QWidget form;
    QLineEdit a(&form), b(&form), c(&form);
    Twips::setTop(&a, 1200);
    Twips::setTop(&b, 3000);
    Twips::setTop(&c, 4500);
    b.hide();
    sbStackControls(360, {&a, &b, &c});
    EXPECT_EQ(Twips::Top(&a), 1200);
    EXPECT_EQ(Twips::Top(&b), 3000);
    EXPECT_EQ(Twips::Top(&c), 1560);

    // The first control is the base even when hidden, and takes no place.
    a.hide();
    b.show();
    sbStackControls(405, {&a, &b, &c});
    EXPECT_EQ(Twips::Top(&b), 1200);
    EXPECT_EQ(Twips::Top(&c), 1605);
    sbStackControls(360, {});  // nothing to do, no failure
}

TEST(WindowSetup, ManufacturerColumnFollowsTheSwitch) {
    const bool saved = gBlnManufacturer;
    FlexGrid grid;
    grid.setCols(6);
    grid.setColWidth(4, 2500);  // widened by the user
    gBlnManufacturer = false;
    sbSetMfrColWidth(&grid, 4);
    EXPECT_EQ(grid.ColWidth(4), 0);
    gBlnManufacturer = true;
    sbSetMfrColWidth(&grid, 4);
    EXPECT_EQ(grid.ColWidth(4), 1500);
    gBlnManufacturer = saved;
}

TEST(WindowSetup, SendTabMovesTheFocusOnceTheHandlerReturns) {
    QWidget form;
    auto* number = new QLineEdit(&form);
    auto* next = new QLineEdit(&form);
    next->move(0, 40);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    number->setFocus();
    sbSendTab();
    EXPECT_TRUE(number->hasFocus());
    QTest::qWait(10);
    EXPECT_TRUE(next->hasFocus());
}

// The header's groups each stack their shown controls at the stacker's step; a
// place whose control is hidden takes its stand-in; every activation arranges,
// also the window's coming back from another of the main window's windows.
TEST(WindowSetup, HeaderStackerArrangesEachGroupOnActivation) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto* form = new QWidget;
    auto *depot = new QLineEdit(form), *party = new QLineEdit(form), *remarks = new QLineEdit(form),
         *refNo = new QLineEdit(form), *invNo = new QLineEdit(form), *supplier = new QLineEdit(form);
    const int tops[] = {600, 960, 1320, 600, 600, 960};
    QWidget* all[] = {depot, party, remarks, refNo, invNo, supplier};
    for (int i = 0; i < 6; ++i) Twips::setTop(all[i], tops[i]);
    auto* stacker = new HeaderStacker(form, 360);
    stacker->addGroup({depot, party, remarks});
    stacker->addGroup({{refNo, invNo}, supplier});
    QMdiSubWindow* frame = sbAddMdiChild(&area, form);
    form->show();
    auto* other = new QWidget;
    QMdiSubWindow* otherFrame = sbAddMdiChild(&area, other);
    other->show();
    area.setActiveSubWindow(frame);
    depot->hide();
    refNo->hide();
    Twips::setTop(invNo, 240);
    stacker->arrange();
    EXPECT_EQ(Twips::Top(party), 600);
    EXPECT_EQ(Twips::Top(remarks), 960);
    EXPECT_EQ(Twips::Top(supplier), 600);  // under the invoice box standing in at 240

    depot->show();
    area.setActiveSubWindow(otherFrame);
    area.setActiveSubWindow(frame);
    EXPECT_EQ(Twips::Top(party), 960);
    EXPECT_EQ(Twips::Top(remarks), 1320);
}
