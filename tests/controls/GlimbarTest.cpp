#include "controls/Glimbar.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace {

// Counts the green stripe pixels in a column range of the drawn control.
int greenPixels(Glimbar& bar, int fromX, int toX) {
    const QImage img = bar.grab().toImage();
    int n = 0;
    for (int x = fromX; x < toX && x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.green() > 120 && c.red() < 100 && c.blue() < 120) ++n;
        }
    return n;
}

struct NoBoxes {
    int boxes = 0;
    MsgBox::Handler previous;
    NoBoxes() {
        previous = MsgBox::setHandler([this](const MsgBox::Request&) {
            ++boxes;
            return int(MsgBox::Ok);
        });
    }
    ~NoBoxes() { MsgBox::setHandler(previous); }
};

}  // namespace

TEST(Glimbar, BarFollowsValueWithoutEverStoppingOnAMessage) {
    struct Case {
        double maximum, value, pictureLeft;
    };
    const Case cases[] = {
        {1000, 500, -3345},   // half the control shows the bar
        {1000, 1000, 0},      // full
        {1000, 0, -6690},     // none
        {1000, 1001, 0},      // above the maximum: full, no message
        {1000, -50, -6690},   // negative: no bar
        {0, 0, -6690},        // no maximum yet: no bar, no failure
        {0, 5, -6690},
        {-10, 5, -6690},
    };
    NoBoxes boxes;
    for (const Case& c : cases) {
        Glimbar bar;
        bar.setMaxValue(c.maximum);
        bar.setValue(c.value);
        EXPECT_DOUBLE_EQ(bar.pictureLeft(), c.pictureLeft) << c.maximum << " " << c.value;
    }
    EXPECT_EQ(boxes.boxes, 0);
}

TEST(Glimbar, StartsEmptyAndLoweringTheMaximumMovesNothing) {
    Glimbar bar;
    EXPECT_DOUBLE_EQ(bar.pictureLeft(), -6690);
    bar.setMaxValue(100);
    bar.setValue(50);
    bar.setMaxValue(10);
    EXPECT_DOUBLE_EQ(bar.pictureLeft(), -3345);
    EXPECT_DOUBLE_EQ(bar.Value(), 50);  // kept as given, above the new maximum
    bar.setValue(5);
    EXPECT_DOUBLE_EQ(bar.pictureLeft(), -3345);
}

TEST(Glimbar, SizeIsClampedAndTheBarIsDrawn) {
    QWidget host;
    host.resize(700, 100);
    auto* bar = new Glimbar(&host);
    bar->setWidth(8000);
    bar->setHeight(500);
    EXPECT_DOUBLE_EQ(bar->Width(), 6690);
    EXPECT_DOUBLE_EQ(bar->Height(), 240);
    bar->resize(600, 40);  // sized by a layout in pixels
    EXPECT_EQ(bar->width(), 446);
    EXPECT_EQ(bar->height(), 16);

    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(greenPixels(*bar, 0, 446), 0);
    bar->setMaxValue(1000);
    bar->setValue(500);
    EXPECT_GT(greenPixels(*bar, 0, 220), 200);
    EXPECT_EQ(greenPixels(*bar, 226, 446), 0);
    bar->setValue(1000);
    EXPECT_GT(greenPixels(*bar, 226, 446), 200);
}
