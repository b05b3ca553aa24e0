#include "printing/DesignerEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace designer;

TEST(DesignerEdit, RoundingAndLines) {
    const struct {
        double v;
        int even, char108, lines;
    } cases[] = {{2175, 2175, 2160, 10}, {54, 54, 0, 0},     {162, 162, 216, 0},
                 {199.5, 200, 216, 0},  {200.5, 200, 216, 1}, {-1, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(roundEven(c.v), c.even);
        EXPECT_EQ(snapTo(c.v, kCharTwips), c.char108);
        EXPECT_EQ(bandLines(c.v), c.lines);
    }
    EXPECT_EQ(snapTo(100, 200), 0);  // halfway goes to the even multiple
    EXPECT_EQ(snapTo(300, 200), 400);
    EXPECT_EQ(pageWidthTwips(21), 9030);
}

TEST(DesignerEdit, TextPlacementSnapsToLinesAndGrowsTheBand) {
    // Label 500 x 200, frame 9030 x 2000, label's top now 700.
    const struct {
        int x, y;
        TextPlacement out;
    } cases[] = {
        {100, 1149, {{100, 1000}, 2000}}, {100, 1150, {{100, 1200}, 2000}}, {100, 1349, {{100, 1200}, 2000}},
        {100, 1350, {{100, 1400}, 2000}}, {100, 7, {{100, 700}, 2000}},     {-5, -150, {{0, 0}, 2000}},
        {8800, 40, {{8530, 0}, 2000}},
        // Reaching the bottom: flush with it, and the band grows under the label.
        {100, 1950, {{100, 2000}, 2312}}, {100, 1750, {{100, 1800}, 2112}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(placeTextLabel(c.x, c.y, 700, 500, 200, 9030, 2000), c.out);
    }
}

TEST(DesignerEdit, ArrowKeysOnALabel) {
    // Label 1000 x 200 in a frame 9030 x 2000.
    const struct {
        Key key;
        Pos in, out;
    } cases[] = {{Key::Left, {50, 0}, {0, 0}},        {Key::Left, {0, 0}, {0, 0}},
                 {Key::Left, {500, 0}, {400, 0}},     {Key::Up, {0, 150}, {0, 0}},
                 {Key::Up, {0, 600}, {0, 400}},       {Key::Right, {8030, 0}, {8130, 0}},
                 {Key::Right, {8130, 0}, {8130, 0}},  {Key::Down, {0, 1650}, {0, 1800}},
                 {Key::Down, {0, 1900}, {0, 1800}},   {Key::Down, {0, 1000}, {0, 1200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key) * 100000 + c.in.left + c.in.top);
        EXPECT_EQ(nudgeLabel(c.key, c.in, 1000, 200, 9030, 2000), c.out);
    }
    // A label taller than its band goes above the band's top.
    EXPECT_EQ(nudgeLabel(Key::Down, {0, 0}, 1000, 600, 9030, 400), (Pos{0, -200}));
}

TEST(DesignerEdit, LinesSettleAndSnap) {
    // Thickness 120, frame 9030 x 2000.
    const struct {
        LineGeom in, out;
    } cases[] = {
        {{100, 430, 1000, false}, {108, 400, 972, false}},
        {{-50, -70, 1000, false}, {0, 0, 972, false}},
        // Past the bottom: flush with the bottom, then snapped.
        {{100, 1990, 1000, false}, {108, 1800, 972, false}},
        {{8500, 100, 1000, false}, {7992, 0, 972, false}},
        {{500, 100, 650, true}, {540, 0, 600, true}},
        {{500, 1700, 650, true}, {540, 1400, 600, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.left + c.in.top);
        EXPECT_EQ(settleLine(c.in, 120, 9030, 2000), c.out);
    }
    const struct {
        Key key;
        LineGeom in;
        double left, top;
    } keys[] = {{Key::Left, {60, 0, 500, false}, 10, 0},   {Key::Left, {50, 0, 500, false}, 50, 0},
                {Key::Up, {0, 60, 500, false}, 0, 10},     {Key::Right, {8900, 0, 500, false}, 8950, 0},
                {Key::Right, {8950, 0, 500, false}, 8950, 0}, {Key::Down, {0, 1900, 500, false}, 0, 1950},
                {Key::Down, {0, 1920, 500, false}, 0, 1920}};
    for (const auto& k : keys) {
        const LineGeom g = nudgeLine(k.key, k.in, 120, 2000);
        EXPECT_EQ(g.left, k.left);
        EXPECT_EQ(g.top, k.top);
    }
}

TEST(DesignerEdit, LabelCommands) {
    layout::Label l;
    l.caption = QStringLiteral("a<b");
    alignRight(l);
    alignRight(l);  // a second right alignment adds no second mark
    EXPECT_EQ(l.caption, QStringLiteral("a<b<"));
    EXPECT_TRUE(l.rightAligned);
    alignLeft(l);
    alignLeft(l);  // only the mark goes, never a "<" of the text
    EXPECT_EQ(l.caption, QStringLiteral("a<b"));
    EXPECT_FALSE(l.rightAligned);

    const struct {
        double size;
        bool bold;
        double to;
        bool boldAfter;
    } sizes[] = {{9.75, true, kEnlargedSize, false}, {9, true, kEnlargedSize, true}, {9.75, true, kCondensedSize, false},
                 {14, false, kNormalSize, false}};
    for (const auto& s : sizes) {
        layout::Label f;
        f.fontSize = s.size;
        f.bold = s.bold;
        setFontSize(f, s.to);
        EXPECT_EQ(f.fontSize, s.to);
        EXPECT_EQ(f.bold, s.boldAfter) << s.size << " " << s.to;
    }
    for (auto [in, out] : {std::pair{41.0, 40.0}, {5.0, 9.0}, {0.0, 9.0}, {12.5, 12.5}})
        EXPECT_EQ(clampFontSize(in), out);

    layout::Label bound;
    bound.caption = QStringLiteral("Party Name");
    bound.boundField = QStringLiteral("PartyName");
    removeBinding(bound, layout::Detail);
    EXPECT_EQ(bound.caption, QStringLiteral("DRemoved"));
    EXPECT_TRUE(bound.boundField.isEmpty());
    layout::Label free;
    free.caption = QStringLiteral("Thanks");
    removeBinding(free, layout::Header);
    EXPECT_EQ(free.caption, QStringLiteral("Thanks"));
    EXPECT_EQ(removedMark(layout::Pay), QStringLiteral("PRemoved"));

    const layout::Label made = newLabel(layout::Detail, 7, {1000, 388}, QStringLiteral("Arial"));
    EXPECT_EQ(made.caption, QStringLiteral("DLabel7"));
    EXPECT_TRUE(made.boundField.isEmpty());
    EXPECT_FALSE(made.rightAligned);
    EXPECT_EQ(made.fontSize, 9);
    EXPECT_EQ(made.fontName, QStringLiteral("Arial"));
}

}  // namespace
