#include "reports/PageGeometry.h"
#include "reports/PanelSlider.h"

#include <gtest/gtest.h>

using namespace PageGeometry;

TEST(PageGeometry, PageFrameIsCentredWithItsShadow) {
    const PageLayout p = layoutPage(12000, 8000, 5000);
    EXPECT_EQ(p.frame, (Box{2000, 400, 8000, 5000}));
    EXPECT_EQ(p.shadowBelow, (Box{2000, 5400, 8100, 100}));
    EXPECT_EQ(p.shadowRight, (Box{10000, 400, 100, 5000}));
    EXPECT_EQ(p.maskBelow.left, 1900);
    EXPECT_EQ(p.maskRight.top, 250);
    EXPECT_EQ(gridCentre(8000, 5000, 240, 10), (Box{1500, 400, 5000, 11 * 240 + 800}));
    EXPECT_EQ(gridCentre(8000, 0, 240, 10).left, 4000);
}

TEST(PageGeometry, ScrollBarsInPageView) {
    ScrollInput in;
    in.windowWidth = 12000;
    in.windowHeight = 8000;
    in.frameWidth = 9000;
    in.frameHeight = 6000;
    // Page smaller than the window: no bars, no corner.
    ScrollLayout s = scrollBars(in);
    EXPECT_FALSE(s.h.visible);
    EXPECT_FALSE(s.v.visible);
    EXPECT_FALSE(s.cornerVisible);

    // Wider page: the horizontal bar shows, centred at half its range.
    in.frameWidth = 20000;
    s = scrollBars(in);
    EXPECT_TRUE(s.h.visible);
    EXPECT_FALSE(s.v.visible);
    EXPECT_EQ(s.h.max, 8000 + 320);
    EXPECT_EQ(s.h.value, 4160);
    EXPECT_EQ(s.h.box, (Box{10, 7280, 11550 + 320, 320}));
    EXPECT_TRUE(s.cornerVisible);

    // Higher page: the vertical bar starts at -450.
    in.frameWidth = 9000;
    in.frameHeight = 10000;
    s = scrollBars(in);
    EXPECT_TRUE(s.v.visible);
    EXPECT_EQ(s.v.min, -450);
    EXPECT_EQ(s.v.max, 2450);
    EXPECT_EQ(s.v.value, -450);
    EXPECT_EQ(s.v.box, (Box{12000 - 434, 420, 320, 8000 - 1130 + 320}));

    // A window 1130 twips high or less: the bar is as high as the window + 1130.
    in.windowHeight = 1000;
    s = scrollBars(in);
    EXPECT_EQ(s.v.box.height, 1000 + 1130 + 320);

    // A range beyond the bar's 16-bit value keeps the previous maximum.
    in.windowHeight = 8000;
    in.frameWidth = 60000;
    in.previousHMax = 32767;
    s = scrollBars(in);
    EXPECT_EQ(s.h.max, 32767);
}

TEST(PageGeometry, ScrollFactorStretchesVeryWidePages) {
    EXPECT_DOUBLE_EQ(hScrollFactor(44467), 1.0);
    EXPECT_DOUBLE_EQ(hScrollFactor(50000), 1.17);
    EXPECT_DOUBLE_EQ(hScrollFactor(100000), 2.69);
}

TEST(PageGeometry, ZoomCentresSmallImagesAndPinsLargeOnes) {
    struct Case {
        int percent, x, y, w;
    } cases[] = {{70, 100, 83, 7000}, {100, 0, 0, 10000}, {150, 0, 0, 15000}, {25, 250, 208, 2500}};
    for (const Case& c : cases) {
        const ZoomPlacement z = zoom(10000, 8325, 667, 555, c.percent, 15, 15);
        EXPECT_EQ(z.zoomWidth, c.w) << c.percent;
        EXPECT_EQ(z.x, c.x) << c.percent;
        EXPECT_EQ(z.y, c.y) << c.percent;
    }
    ScrollInput in;
    in.preview = true;
    in.windowWidth = 12000;
    in.windowHeight = 9000;
    in.zoomWidth = 18000;
    in.zoomHeight = 15000;
    const ScrollLayout s = scrollBars(in);
    EXPECT_TRUE(s.h.visible && s.v.visible);
    EXPECT_EQ(s.h.max, 400);
    EXPECT_EQ(s.h.value, 200);
    EXPECT_EQ(s.v.max, 400 - 450);
    EXPECT_EQ(s.v.value, -450);
}

TEST(PanelSlide, PanelsSlideInAndOutInSevenSteps) {
    PanelSlider s;
    s.start(PanelSlider::Find);
    int ticks = 0;
    while (s.running()) s.tick(0), ++ticks;
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(s.left(PanelSlider::Find), 5000);
    EXPECT_TRUE(s.shown(PanelSlider::Find));
    s.start(PanelSlider::Find);
    ticks = 0;
    while (s.running()) s.tick(0), ++ticks;
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(s.left(PanelSlider::Find), 12000);
    EXPECT_FALSE(s.shown(PanelSlider::Find));

    // A window further right stops the panel at the first step below its Left + 5500.
    s.start(PanelSlider::Print);
    while (s.running()) s.tick(1500);
    EXPECT_EQ(s.left(PanelSlider::Print), 6000);

    // The range panel ends at 5100, the first time after one tick.
    s.start(PanelSlider::Range);
    s.tick(0);
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.left(PanelSlider::Range), 5100);

    // Another panel started mid-slide leaves the first where it stands.
    PanelSlider t;
    t.start(PanelSlider::Print);
    t.tick(0);
    t.tick(0);
    t.start(PanelSlider::Find);
    while (t.running()) t.tick(0);
    EXPECT_EQ(t.left(PanelSlider::Print), 10000);
    EXPECT_FALSE(t.shown(PanelSlider::Print));
    EXPECT_TRUE(t.shown(PanelSlider::Find));
}
