#include "controls/Pickgrid.h"
#include "core/controls/PropertyBag.h"
#include "platform/ControlError.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window holding the control and one other box to take the focus away.
struct Host {
    QWidget window;
    Pickgrid* grid;
    QLineEdit* other;
    Host() {
        window.resize(400, 300);
        grid = new Pickgrid(&window);
        grid->setWidth(3000);
        other = new QLineEdit(&window);
        other->move(0, 250);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void fill(const QStringList& items) {
        for (const QString& i : items) grid->AddItem(i);
    }
    // A real click on item `row` of the open list.
    void clickItem(int row) {
        QListWidget* list = grid->List1;
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    void pressArrow() { QTest::mouseClick(grid->Command1, Qt::LeftButton); }
};

}  // namespace

TEST(Pickgrid, TicksByMouseNameTheChoice) {
    Host h;
    h.fill({"Paracetamol", "Ibuprofen", "Aspirin"});
    int clicks = 0;
    QObject::connect(h.grid, &Pickgrid::Click, [&] { ++clicks; });
    h.pressArrow();
    ASSERT_TRUE(h.grid->List1->isVisible());

    EXPECT_EQ(h.grid->Text1->text(), "");
    h.clickItem(1);
    EXPECT_TRUE(h.grid->Selected(1));
    EXPECT_EQ(h.grid->Text1->text(), "Ibuprofen");
    EXPECT_EQ(clicks, 1);  // one click on a new item: one Click for the host
    h.clickItem(2);
    EXPECT_EQ(h.grid->Text1->text(), "(...)");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(h.grid->SelCount(), 2);
    h.clickItem(1);  // untick down to one
    EXPECT_FALSE(h.grid->Selected(1));
    EXPECT_EQ(h.grid->Text1->text(), "Aspirin");
    EXPECT_EQ(clicks, 3);

    // The text box takes typing, and what is typed there ticks nothing.
    QTest::keyClicks(h.grid->Text1, "Ibu");
    EXPECT_EQ(h.grid->Text1->text(), "AspirinIbu");
    EXPECT_EQ(h.grid->SelCount(), 1);
    EXPECT_FALSE(h.grid->Selected(1));
    EXPECT_EQ(clicks, 3);

    int doubleClicks = 0;
    QObject::connect(h.grid, &Pickgrid::DblClick, [&] { ++doubleClicks; });
    const QRect first = h.grid->List1->visualItemRect(h.grid->List1->item(0));
    QTest::mouseClick(h.grid->List1->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::mouseDClick(h.grid->List1->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(doubleClicks, 1);
    h.grid->setSelected(0, false);

    // The arrow keys move the current item and the space bar ticks it: one Click each.
    clicks = 0;
    ASSERT_EQ(h.grid->ListIndex(), 0);
    QTest::keyClick(h.grid->List1, Qt::Key_Down);
    EXPECT_EQ(h.grid->ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    const int current = h.grid->ListIndex();
    QTest::keyClick(h.grid->List1, Qt::Key_Space);
    EXPECT_TRUE(h.grid->Selected(current));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(h.grid->ListCount(), 3);
}

TEST(Pickgrid, ArrowButtonOpensAndClosesAndFocusLossCollapses) {
    Host h;
    h.fill({"A", "B"});
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315);
    EXPECT_FALSE(h.grid->listShown());

    h.pressArrow();
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315 + 1860);
    EXPECT_TRUE(h.grid->listShown());
    EXPECT_TRUE(h.grid->List1->isVisible());
    h.pressArrow();
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315);
    EXPECT_FALSE(h.grid->listShown());

    // Open, then the list loses the focus: collapsed, but still counted as shown.
    h.pressArrow();
    ASSERT_TRUE(h.grid->List1->hasFocus());
    h.other->setFocus(Qt::MouseFocusReason);
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315);
    EXPECT_TRUE(h.grid->listShown());
    h.pressArrow();  // hides the list, stays collapsed
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315);
    EXPECT_FALSE(h.grid->listShown());
    h.pressArrow();  // opens again
    EXPECT_DOUBLE_EQ(h.grid->Height(), 315 + 1860);
}

// Placed in a layout, as the chart windows place it: the layout running again
// (the window resized) neither closes the open list nor opens a closed one.
TEST(Pickgrid, TheWindowsLayoutLeavesTheListAsTheUserLeftIt) {
    QWidget window;
    auto* grid = new Pickgrid(&window);
    grid->setWidth(3000);
    grid->setMinimumSize(grid->width(), grid->Text1->height());
    grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(other);
    layout->addStretch();
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->AddItem("A");
    const auto resized = [&](int width) {
        window.resize(width, 300);
        layout->activate();
        QCoreApplication::processEvents();
        return grid->Height();
    };
    QTest::mouseClick(grid->Command1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(resized(420), 315 + 1860) << "open";
    grid->Expand();
    EXPECT_DOUBLE_EQ(resized(440), 315 + 1860) << "expanded from code";
    other->setFocus(Qt::MouseFocusReason);  // collapsed by the focus leaving, the list still shown
    EXPECT_DOUBLE_EQ(resized(460), 315) << "collapsed";
    EXPECT_TRUE(grid->listShown());
}

TEST(Pickgrid, ExpandCollapseAndLayoutInTwips) {
    Pickgrid grid;
    grid.Expand();
    EXPECT_DOUBLE_EQ(grid.Height(), 2175);
    EXPECT_FALSE(grid.listShown());
    grid.Collapse();
    EXPECT_DOUBLE_EQ(grid.Height(), 315);

    grid.setWidth(4000);
    EXPECT_DOUBLE_EQ(grid.partGeometry(grid.Command1).left(), 3760);
    EXPECT_DOUBLE_EQ(grid.partGeometry(grid.List1).width(), 4000);
    EXPECT_DOUBLE_EQ(grid.partGeometry(grid.Text1).width(), 4000);
    EXPECT_DOUBLE_EQ(grid.partGeometry(grid.List1).top(), 315);
}

TEST(Pickgrid, PropertiesAndFailures) {
    Pickgrid grid;
    QStringList changed;
    QObject::connect(&grid, &Pickgrid::PropertyChanged, [&](const QString& n) { changed << n; });
    grid.AddItem("B");
    grid.AddItem("A", 0);
    EXPECT_EQ(grid.List(0), "A");
    grid.setList(1, "C");
    EXPECT_EQ(grid.List(1), "C");

    const QPalette before = grid.Text1->palette();
    grid.setForeColor(0x0000FF);
    grid.setBackStyle(1);
    grid.setBorderStyle(1);
    QFont f("Serif", 20);
    grid.setFont(f);
    EXPECT_EQ(grid.ForeColor(), 0x0000FFu);
    EXPECT_EQ(grid.BackStyle(), 1);
    EXPECT_EQ(grid.BorderStyle(), 1);
    EXPECT_EQ(grid.Font(), f);
    EXPECT_EQ(grid.Text1->palette(), before);  // nothing on screen changes
    EXPECT_NE(grid.Text1->font(), f);
    EXPECT_FALSE(grid.Sorted());
    grid.Refresh();

    grid.setSelected(0, true);
    EXPECT_EQ(grid.Text1->text(), "A");  // ticking from code names the choice at once
    EXPECT_EQ(changed, (QStringList{"List", "ForeColor", "BackStyle", "BorderStyle", "Font", "Selected"}));

    for (int bad : {-1, 2, 99}) {
        EXPECT_THROW(grid.List(bad), ControlError) << bad;
        EXPECT_THROW(grid.Selected(bad), ControlError) << bad;
        EXPECT_THROW(grid.setSelected(bad, true), ControlError) << bad;
    }
    EXPECT_THROW(grid.setListIndex(2), ControlError);
    grid.setListIndex(-1);
    EXPECT_EQ(grid.ListIndex(), -1);

    grid.setEnabled(false);
    EXPECT_FALSE(grid.Enabled());
    EXPECT_FALSE(grid.Text1->isEnabled());
    EXPECT_FALSE(grid.Command1->isEnabled());
    grid.Clear();
    EXPECT_EQ(grid.ListCount(), 0);
    EXPECT_EQ(grid.Text1->text(), "");
}

TEST(Pickgrid, StoredSetRoundTripsAndLeavesDefaultsOut) {
    Pickgrid fresh;
    fresh.InitProperties();
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    // Only "Sorted" differs from its stored default (True) on a new instance
    // besides the back colour, which starts as the button face.
    EXPECT_EQ(defaults.names(), (QStringList{"BackColor", "ListIndex", "Sorted"}));
    EXPECT_EQ(defaults.ReadProperty("Sorted").toBool(), false);

    Pickgrid a;
    a.setForeColor(0x112233);
    a.setBorderStyle(1);
    a.AddItem("First");
    a.setSelected(0, true);
    a.setListIndex(0);
    a.setBackColor(0x80000005);
    PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.names(), (QStringList{"ForeColor", "BorderStyle", "List0", "Selected0", "Sorted"}));

    Pickgrid b;
    b.AddItem("x");
    b.ReadProperties(bag);
    EXPECT_EQ(b.ForeColor(), 0x112233u);
    EXPECT_EQ(b.BorderStyle(), 1);
    EXPECT_EQ(b.List(0), "First");
    EXPECT_TRUE(b.Selected(0));
    EXPECT_EQ(b.Text1->text(), "First");

    // Loading into an empty list passes over the item entries.
    Pickgrid empty;
    EXPECT_NO_THROW(empty.ReadProperties(bag));

    // A stored "Enabled" False disables the control as a whole.
    PropertyBag disabled;
    disabled.WriteProperty("Enabled", false, true);
    Pickgrid c;
    c.ReadProperties(disabled);
    EXPECT_FALSE(c.isEnabled());
    EXPECT_TRUE(c.Text1->isEnabledTo(&c));
}
