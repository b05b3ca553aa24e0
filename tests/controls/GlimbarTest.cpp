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

// Answers every box with OK and keeps what each said.
struct Boxes {
    QList<MsgBox::Request> shown;
    MsgBox::Handler previous;
    Boxes() {
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r;
            return int(MsgBox::Ok);
        });
    }
    ~Boxes() { MsgBox::setHandler(previous); }
};

}  // namespace

// Each case sets the maximum, then a first value, then a second one.
TEST(Glimbar, BarFollowsValueAndRefusesOneAboveTheMaximum) {
    struct Case {
        double maximum, first, second;
        double pictureLeft, value;
        int boxes;
    };
    const Case cases[] = {
        {1000, 500, 500, -3345, 500, 0},     // half the control shows the bar
        {1000, 1000, 1000, 0, 1000, 0},      // full
        {1000, 0, 0, -6690, 0, 0},           // none
        {1000, 500, 1001, -3345, 500, 1},    // above the maximum: told, bar and value stay
        {1000, -50, -50, -7024.5, -50, 0},   // negative: further left, no bar
        {0, 0, 0, 0, 0, 0},                  // no maximum yet: kept, picture stays, no failure
        {0, -3, -3, 0, -3, 0},
        {0, 5, 5, 0, 0, 2},                  // positive with no maximum: told each time
    };
    for (const Case& c : cases) {
        Boxes boxes;
        Glimbar bar;
        bar.setMaxValue(c.maximum);
        bar.setValue(c.first);
        bar.setValue(c.second);
        EXPECT_DOUBLE_EQ(bar.pictureLeft(), c.pictureLeft) << c.maximum << " " << c.second;
        EXPECT_DOUBLE_EQ(bar.Value(), c.value) << c.maximum << " " << c.second;
        ASSERT_EQ(boxes.shown.size(), c.boxes) << c.maximum << " " << c.second;
        for (const MsgBox::Request& r : boxes.shown) {
            EXPECT_EQ(r.text, QStringLiteral("Invalid Value for Progressbar. Value Greater than Max.Value"));
            EXPECT_EQ(r.title, QStringLiteral("ProgressBar"));
            EXPECT_EQ(r.icon, MsgBox::Critical);
            EXPECT_EQ(r.buttons, MsgBox::OkOnly);
        }
    }
}

TEST(Glimbar, StartsFullAndLoweringTheMaximumMovesNothing) {
    Boxes boxes;
    Glimbar bar;
    EXPECT_DOUBLE_EQ(bar.pictureLeft(), 0);  // no one has set it yet: the whole bar
    bar.setMaxValue(100);
    bar.setValue(50);
    bar.setMaxValue(10);
    EXPECT_DOUBLE_EQ(bar.pictureLeft(), -3345);
    EXPECT_DOUBLE_EQ(bar.Value(), 50);  // kept, above the new maximum, and no message
    EXPECT_TRUE(boxes.shown.isEmpty());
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
    EXPECT_GT(greenPixels(*bar, 226, 446), 200);  // a new bar shows full
    bar->setMaxValue(1000);
    bar->setValue(0);
    EXPECT_EQ(greenPixels(*bar, 0, 446), 0);
    bar->setValue(500);
    EXPECT_GT(greenPixels(*bar, 0, 220), 200);
    EXPECT_EQ(greenPixels(*bar, 226, 446), 0);
    bar->setValue(1000);
    EXPECT_GT(greenPixels(*bar, 226, 446), 200);
}
