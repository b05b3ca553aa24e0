#include "printing/DesignerBands.h"

#include <gtest/gtest.h>

namespace {

using namespace designer;

constexpr std::array<double, 6> kHeights{2175, 375, 1215, 375, 735, 405};

TEST(DesignerBands, StackingPutsEachControlUnderTheOneAbove) {
    const Strip with = stackBands(kHeights, true);
    EXPECT_EQ(with.frameTop, (std::array<double, 6>{120, 2490, 3060, 4470, 5040, 5970}));
    EXPECT_EQ(with.buttonTop, (std::array<double, 6>{2295, 2865, 4275, 4845, 5775, 6375}));
    EXPECT_EQ(with.height, 6585);
    // Without the adjustments band cmdAdjust takes CmdFooter's place under the footer.
    const Strip without = stackBands(kHeights, false);
    EXPECT_EQ(without.buttonTop[layout::Adjust], 4275);
    EXPECT_EQ(without.frameTop[layout::Grand], 4470);
    EXPECT_EQ(without.height, 6015);
    // A shorter header moves everything below it up by as much.
    std::array<double, 6> shorter = kHeights;
    shorter[0] -= 400;
    const Strip moved = stackBands(shorter, true);
    for (int b = 1; b < 6; ++b) EXPECT_EQ(moved.frameTop[b], with.frameTop[b] - 400) << b;
}

TEST(DesignerBands, ABandButtonStopsAtTheButtonAboveAndAtItsLabels) {
    const Strip s = stackBands(kHeights, true);
    const struct {
        const char* what;
        int button;
        bool adjust;
        double top, lowestLabel, least;
        std::optional<double> height;
    } cases[] = {
        {"header at the title bar", 0, true, 195, -1, 15, std::nullopt},
        {"header just below it", 0, true, 196, -1, 15, 76},
        {"footer at the button above", 2, true, 3060, -1, 15, std::nullopt},
        {"footer 5 below it gets 15", 2, true, 3065, -1, 15, 15},
        {"detail released 5 below", 1, true, 2495, -1, 0, 5},
        {"a label at 1500 on the page holds", 0, true, 1500, 1380, 15, std::nullopt},
        {"and passes one below", 0, true, 1501, 1380, 15, 1381},
        {"cmdAdjust sizes the footer without adjustments", 3, false, 4000, -1, 15, 940},
        {"up to CmdDetail's bottom", 3, false, 3060, -1, 15, std::nullopt},
    };
    for (const auto& c : cases) {
        const Strip strip = c.adjust ? s : stackBands(kHeights, false);
        EXPECT_EQ(bandHeightAt(strip, c.button, c.adjust, c.top, c.lowestLabel, c.least), c.height) << c.what;
    }
    EXPECT_EQ(snapButtonTop(2590), 2400);
    EXPECT_EQ(snapButtonTop(2400), 2400);
    EXPECT_EQ(snapButtonTop(2415), 2400);
}

TEST(DesignerBands, CaptionsAndLineCounts) {
    RefreshInput in;
    in.slot = 1;
    in.bands = {true, true, true};
    in.heights = {2000, 1000, 1200, 400, 600, 400};
    in.pageHeightCm = 29;
    in.detailBox = 1;
    in.typeName = QStringLiteral("Sales Invoice");
    StripText t = stripText(in);
    const std::array<std::optional<QString>, 7> invoice{
        QStringLiteral("Header : 10 Lines"),     QStringLiteral("Detail: 5 Line(s)"),
        QStringLiteral("Footer: 6 Line(s)"),     QStringLiteral("Adjustments: 2 Lines"),
        QStringLiteral("Grand Footer: 3 Lines"), QStringLiteral("Payments : 2 Lines"),
        QStringLiteral("Sales Invoice :- Max Lines70, Detail: Max Lines 49")};
    EXPECT_EQ(t.captions, invoice);
    EXPECT_EQ(t.lineBoxes, (std::array<std::optional<int>, 6>{10, 5, 6, 2, 3, 2}));

    // No adjustments: two blanks in the header's caption, the adjustments parts
    // left alone, a detail box of 0 (no limit) kept; the grand footer ends the strip.
    in.slot = 2;
    in.bands = {true, false, false};
    in.heights[layout::Adjust] = 0;
    in.detailBox = 0;
    in.typeName = QStringLiteral("Sales Return");
    t = stripText(in);
    EXPECT_EQ(t.captions[0], QStringLiteral("Header : 10  Lines"));
    EXPECT_EQ(t.captions[3], std::nullopt);
    EXPECT_EQ(t.captions[5], QStringLiteral("Sales Return :- Max Lines70, Detail: Max Lines 51"));
    EXPECT_EQ(t.captions[6], std::nullopt);
    EXPECT_EQ(t.lineBoxes[layout::Detail], std::nullopt);
    EXPECT_EQ(t.lineBoxes[layout::Adjust], std::nullopt);
    // With adjustments and no payments band the detail figure reads without its colon.
    in.bands.adjust = true;
    EXPECT_EQ(*stripText(in).captions[5], QStringLiteral("Sales Return :- Max Lines70, Detail Max Lines 51"));

    // A receipt: three bands, the figures on CmdFooter, the boxes of its bands
    // set, a detail box of 0 too (slot 6 and above).
    in.slot = 9;
    in.bands = {false, false, false};
    in.typeName = QStringLiteral("Bank Payments");
    in.endSkip = 1;
    in.forwardScroll = 2;
    t = stripText(in);
    EXPECT_EQ(t.captions[1], QStringLiteral("Detail: 5 Lines"));
    EXPECT_EQ(t.captions[3], QStringLiteral("Bank Payments :- Max Lines70, Detail: Max Lines 51"));
    EXPECT_EQ(t.captions[4], std::nullopt);
    EXPECT_EQ(t.lineBoxes, (std::array<std::optional<int>, 6>{10, 5, 6, std::nullopt, std::nullopt, std::nullopt}));
    in.detailBox = 3;
    EXPECT_EQ(stripText(in).lineBoxes[layout::Detail], 5);

    // A detail figure below zero keeps its sign.
    in.pageHeightCm = 6;
    EXPECT_TRUE(stripText(in).captions[3]->endsWith(QStringLiteral("Detail: Max Lines -5")));
}

TEST(DesignerBands, PageLineBudget) {
    EXPECT_EQ(pageLines(29), 70);
    EXPECT_EQ(pageLines(20), 48);
    EXPECT_EQ(pageLines(0), 0);
    layout::Layout l;
    l.heights = {2000, 1000, 1200, 400, 600, 400};  // 10 5 6 2 3 2 lines
    l.endSkip = 1;
    l.forwardScroll = 2;
    const struct {
        const char* kind;
        int used;
    } cases[] = {{"Invoice+Ad+Pay", 29}, {"Invoice+Ad", 29}, {"Invoice", 27}, {"Invoice+Pay", 27}, {"Receipt", 24}};
    for (const auto& c : cases) {
        l.kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(usedPageLines(l), c.used) << c.kind;  // payments never count
    }
}

TEST(DesignerBands, RulesScrollingAndTheFieldMenu) {
    const QList<int> rules = rulerTops(2175);  // 10.875 lines: 11 rules
    ASSERT_EQ(rules.size(), 11);
    EXPECT_EQ(rules.first(), 220);
    EXPECT_EQ(rules.last(), 2220);
    EXPECT_TRUE(rulerTops(90).isEmpty());
    // Each band's rules run over 12,000 twips of their own, wherever the page ends.
    const struct {
        int band, from, to;
    } extents[] = {{layout::Header, -30, 12000}, {layout::Detail, 0, 12000}, {layout::Footer, 0, 12000},
                   {layout::Adjust, -270, 11760}, {layout::Grand, -30, 12000}, {layout::Pay, 15, 12045}};
    for (const auto& e : extents) {
        EXPECT_EQ(rulerExtent(e.band).from, e.from) << e.band;
        EXPECT_EQ(rulerExtent(e.band).to, e.to) << e.band;
    }

    EXPECT_EQ(pagePanelOffset(0), 500);
    EXPECT_EQ(pagePanelOffset(10), -500);
    EXPECT_EQ(scrollMaximum(6000, 7000), 0);
    EXPECT_EQ(scrollMaximum(6000, 6500), 5);  // the last 500 twips and the margins reach the view
    EXPECT_EQ(scrollMaximum(6001, 6500), 6);

    const FieldOptions off{}, on{true, true, true};
    const struct {
        const char* name;
        int slot;
        FieldOptions options;
        MenuEntry entry;
    } cases[] = {
        {"Qty", 1, off, {"Qty", true}},
        {"***", 1, on, {"***", false}},
        {"", 1, on, {"", false}},
        {"Due Date|2", 1, off, {"Due Date", false}},
        {"Due Date|2", 1, on, {"Due Date", true}},
        {"Due Date|2", 5, off, {"Due Date", false}},
        {"Due Date|2", 3, off, {"Due Date", true}},
        {"Rate 2|5", 4, off, {"Rate 2", false}},
        {"Rate 2|5", 4, on, {"Rate 2", true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldMenuEntry(QString::fromLatin1(c.name), c.slot, c.options), c.entry) << c.name << " " << c.slot;
}

TEST(DesignerBands, PreviewPlacesEveryLabelOnTheSheet) {
    layout::Layout l;  // A4, 21 x 29 cm
    l.forwardScroll = 2;
    l.lineLimits = {5, 3, 4, 1, 2, 9};
    layout::Label hidden;
    hidden.caption = QStringLiteral("gone");
    hidden.visible = false;
    l.bands[layout::Header].labels << hidden;
    layout::Label qty;
    qty.caption = QStringLiteral("Qty");
    qty.left = 430;
    qty.top = 300;
    l.bands[layout::Detail].labels << qty;
    layout::Label paid;
    paid.caption = QStringLiteral("Paid");
    l.bands[layout::Pay].labels << paid;

    const Preview full = buildPreview(l, 1, QSizeF(1005, 285), QSizeF(20000, 15000));
    EXPECT_EQ(full.paper, QRectF(100, 200, 9030, 12470));
    EXPECT_EQ(full.panel, QRectF((20000 - 9230) / 2.0, (15000 - 13040) / 2.0, 9230, 13040));
    EXPECT_EQ(full.close, QPointF(9230 - 1005 - 251.25, 13040 - 285 - 71.25));
    ASSERT_EQ(full.items.size(), 3);
    EXPECT_FALSE(full.items[0].visible);
    EXPECT_EQ(full.items[1].left, 530);
    EXPECT_EQ(full.items[1].top, 200 + 1400 + 300);
    EXPECT_EQ(full.items[2].top, 200 + (2 + 5 + 3 + 4 + 1 + 2) * 200);  // below the grand footer

    // In a window smaller than the panel the panel starts at the window's corner: the sheet's top shows.
    EXPECT_EQ(buildPreview(l, 1, QSizeF(1005, 285), QSizeF(8000, 9000)).panel, QRectF(0, 0, 9230, 13040));
    EXPECT_EQ(buildPreview(l, 1, QSizeF(1005, 285), QSizeF(20000, 9000)).panel.topLeft(), QPointF((20000 - 9230) / 2.0, 0));

    const Preview quarter = buildPreview(l, 4, QSizeF(1005, 285), QSizeF(20000, 15000));
    EXPECT_EQ(quarter.paper.size(), QSizeF(2257.5, 3117.5));
    EXPECT_EQ(quarter.items[1].top, 200 + 1700 / 4.0);
    EXPECT_EQ(quarter.items[1].fontSize, 2.25);
    const Preview threeQuarters = buildPreview(l, 1.333, QSizeF(1005, 285), QSizeF(20000, 15000));
    EXPECT_DOUBLE_EQ(threeQuarters.paper.width(), 9030 / 1.333);

    // No page size: the sheet has none, the panel is 200 twips and two buttons.
    l.pageWidth = l.pageHeight = 0;
    const Preview none = buildPreview(l, 1, QSizeF(1005, 285), QSizeF(20000, 15000));
    EXPECT_EQ(none.panel.size(), QSizeF(200, 570));
    EXPECT_EQ(none.items.size(), 3);
}

TEST(DesignerBands, LineHandles) {
    const LineGeom v{100, 1000, 400, true};
    const struct {
        const char* what;
        bool far;
        LineGeom g;
        double travel;
        LineGeom out;
    } cases[] = {
        {"far end up to 170 is refused", true, v, -230, v},
        {"far end up to 180", true, v, -220, {100, 1000, 180, true}},
        {"far end down", true, v, 100, {100, 1000, 500, true}},
        {"no travel", true, v, 0, v},
        {"top end up", false, v, -100, {100, 900, 500, true}},
        {"top end down", false, v, 100, {100, 1100, 300, true}},
        {"top end down to 170 is refused", false, v, 230, v},
        {"left end of a horizontal line", false, {1000, 100, 1080, false}, -108, {892, 100, 1188, false}},
        {"right end of a horizontal line", true, {1000, 100, 1080, false}, 216, {1000, 100, 1296, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.far ? dragFarEnd(c.g, c.travel) : dragNearEnd(c.g, c.travel), c.out) << c.what;
}

}  // namespace
