#include "core/controls/PropertyBag.h"
#include "core/controls/SuperLine.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct LineShape {
    int x1, y1, x2, y2;
    double width, height, bLeft, bTop;
};

LineShape shapeOf(const SuperLine& l) {
    return {l.X1(), l.Y1(), l.X2(), l.Y2(), l.Width(), l.Height(), l.handleLeft(l.BHandler), l.handleTop(l.BHandler)};
}

void expectShape(const SuperLine& l, const LineShape& e, const char* when) {
    const LineShape a = shapeOf(l);
    EXPECT_EQ(a.x1, e.x1) << when;
    EXPECT_EQ(a.y1, e.y1) << when;
    EXPECT_EQ(a.x2, e.x2) << when;
    EXPECT_EQ(a.y2, e.y2) << when;
    EXPECT_DOUBLE_EQ(a.width, e.width) << when;
    EXPECT_DOUBLE_EQ(a.height, e.height) << when;
    EXPECT_DOUBLE_EQ(a.bLeft, e.bLeft) << when;
    EXPECT_DOUBLE_EQ(a.bTop, e.bTop) << when;
}

}  // namespace

TEST(SuperLine, TurningAndResizingFollowTheLine) {
    SuperLine line;
    int changed = 0;
    QObject::connect(&line, &SuperLine::PropertyChanged, [&](const QString& n) { changed += n == "Orientation"; });
    expectShape(line, {45, 45, 45, 705, 120, 705, 0, 615}, "new");
    line.setOrientation(1);
    expectShape(line, {45, 45, 705, 45, 795, 120, 705, 0}, "laid down");
    line.setOrientation(2);
    expectShape(line, {45, 45, 45, 795, 120, 795, 0, 705}, "stood up");
    line.setOrientation(2);  // same value: marked changed, nothing else
    expectShape(line, {45, 45, 45, 795, 120, 795, 0, 705}, "same value");
    EXPECT_EQ(changed, 3);
    line.setHeight(1000);
    expectShape(line, {45, 45, 45, 1000, 120, 1000, 0, 910}, "resized");

    SuperLine other;
    other.setOrientation(3);  // turned by its shape; 3 lays out as horizontal
    expectShape(other, {45, 45, 705, 45, 795, 120, 705, 0}, "orientation 3");

    // A host sizing in pixels is read back as 15 twips a pixel.
    other.resize(100, 8);
    EXPECT_DOUBLE_EQ(other.Width(), 1500);
    other.show();
    EXPECT_EQ(other.X2(), 1410);
}

TEST(SuperLine, HandlesShowWithTheFocusAndEventsReachTheHost) {
    QWidget window;
    window.resize(300, 200);
    auto* line = new SuperLine(&window);
    auto* other = new QLineEdit(&window);
    other->move(100, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    EXPECT_FALSE(line->THandler->isVisible());

    QStringList events;
    auto record = [&](const char* name) {
        return [&events, name](int& button, int&, float& x, float& y) {
            events << QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(name)).arg(button).arg(x).arg(y);
        };
    };
    QObject::connect(line, &SuperLine::MouseDown, record("down"));
    QObject::connect(line, &SuperLine::MouseUp, record("up"));
    QObject::connect(line, &SuperLine::BHandlerMouseDown, record("bdown"));
    QObject::connect(line, &SuperLine::KeyDown, [&](int& code, int& shift) {
        events << QStringLiteral("key %1 %2").arg(code).arg(shift);
    });

    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(3, 20));
    EXPECT_TRUE(line->hasFocus());
    EXPECT_TRUE(line->THandler->isVisible());
    EXPECT_TRUE(line->BHandler->isVisible());
    QTest::mouseClick(line->BHandler, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
    QTest::keyClick(line, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(events, (QStringList{"down 1 45,300", "up 1 45,300", "bdown 1 30,15", "up 1 30,15", "key 16 1", "key 38 1"}));

    other->setFocus();
    EXPECT_FALSE(line->BHandler->isVisible());
}

TEST(SuperLine, StoredOrientationIsAlwaysTwo) {
    SuperLine line;
    line.setOrientation(1);
    PropertyBag bag;
    line.WriteProperties(bag);
    EXPECT_FALSE(bag.contains("Orientation"));  // 2, the default

    PropertyBag horizontal;
    horizontal.WriteProperty("Orientation", 1, 2);
    SuperLine loaded;
    loaded.ReadProperties(horizontal);
    EXPECT_EQ(loaded.Orientation(), 1);
    EXPECT_EQ(loaded.Y2(), 705);  // the line waits for the next resize
    loaded.setWidth(900);
    EXPECT_EQ(loaded.X2(), 810);
}
