#include "printing/LabelSheet.h"
#include "printing/NearestItem.h"

#include <gtest/gtest.h>

namespace {

using LabelSheet::Box;

TEST(LabelSheetBoxes, LeavingABoxClampsAndFormats) {
    const struct {
        const char* text;
        Box box;
        bool inches;
        int decimals;
        const char* kept;
    } cases[] = {
        {"12", Box::Margin, true, 2, "3.00"},   {"12", Box::Margin, false, 2, "9.00"},
        {"-1", Box::Margin, true, 2, "0.00"},   {".5", Box::Margin, true, 2, "0.50"},
        {"0.3", Box::Size, true, 2, "01.00"},   {"0.5", Box::Size, true, 2, "00.50"},
        {"3.5", Box::Size, true, 2, "03.50"},   {"45", Box::Size, true, 2, "15.00"},
        {"45", Box::Size, false, 2, "15.00"},   {"", Box::Size, true, 2, "01.00"},
        {"2.125", Box::Size, true, 2, "02.13"}, {"2.125", Box::Size, true, 3, "02.125"},
        {"1.25", Box::Margin, true, 1, "1.3"},  {"7", Box::Size, true, 3, "07.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelSheet::leaveLength(QString::fromLatin1(c.text), c.box, c.inches, c.decimals),
                  QString::fromLatin1(c.kept))
            << c.text;
}

TEST(LabelSheetBoxes, ArrowStepsAndCounts) {
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("03.00"), true, Box::Size, 2), QStringLiteral("03.01"));
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("03.00"), false, Box::Size, 2), QStringLiteral("02.99"));
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("0.00"), false, Box::Margin, 2), std::nullopt);
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("9.99"), true, Box::Margin, 2), std::nullopt);
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("99.99"), true, Box::Size, 2), std::nullopt);
    EXPECT_EQ(LabelSheet::stepLength(QStringLiteral("0.10"), true, Box::Margin, 2), QStringLiteral("0.11"));

    const struct {
        int value;
        bool up;
        int max, next;
    } counts[] = {{10, true, 10, 10}, {10, false, 10, 9}, {1, false, 25, 1}, {24, true, 25, 25}, {25, true, 25, 25}};
    for (const auto& c : counts) EXPECT_EQ(LabelSheet::stepCount(c.value, c.up, c.max), c.next) << c.value;
}

TEST(LabelSheetBoxes, UnitSwitchUsesTheLabelCentimetre) {
    EXPECT_EQ(LabelSheet::convertLength(QStringLiteral("03.00"), true, Box::Size, 2), QStringLiteral("07.62"));
    EXPECT_EQ(LabelSheet::convertLength(QStringLiteral("0.10"), true, Box::Margin, 2), QStringLiteral("0.25"));
    EXPECT_EQ(LabelSheet::convertLength(QStringLiteral("07.62"), false, Box::Size, 2), QStringLiteral("03.00"));
    EXPECT_EQ(LabelSheet::convertLength(QStringLiteral("0.25"), false, Box::Margin, 2), QStringLiteral("0.10"));
    EXPECT_EQ(LabelSheet::convertLength(QStringLiteral("2.539683"), false, Box::Size, 3), QStringLiteral("01.000"));
    EXPECT_EQ(LabelSheet::maxMargin(true), 3);
    EXPECT_EQ(LabelSheet::maxMargin(false), 9);
}

TEST(LabelSheetBoxes, WhatIsTakenAsItIsTyped) {
    using LabelSheet::Typed;
    const struct {
        const char* text;
        LabelSheet::Box box;
        bool inches;
        Typed typed;
    } lengths[] = {
        {"", LabelSheet::Box::Size, true, Typed::Intermediate},      {".", LabelSheet::Box::Size, true, Typed::Intermediate},
        {"9", LabelSheet::Box::Size, true, Typed::Acceptable},       {"15", LabelSheet::Box::Size, true, Typed::Acceptable},
        {"16", LabelSheet::Box::Size, true, Typed::Invalid},         {"999", LabelSheet::Box::Size, true, Typed::Invalid},
        {"03.50", LabelSheet::Box::Size, true, Typed::Acceptable},   {"3.505", LabelSheet::Box::Size, true, Typed::Invalid},
        {"abc", LabelSheet::Box::Size, true, Typed::Invalid},        {"1.2.", LabelSheet::Box::Size, true, Typed::Invalid},
        {"3", LabelSheet::Box::Margin, true, Typed::Acceptable},     {"4", LabelSheet::Box::Margin, true, Typed::Invalid},
        {"9", LabelSheet::Box::Margin, false, Typed::Acceptable},    {"12", LabelSheet::Box::Margin, false, Typed::Invalid},
        {"-1", LabelSheet::Box::Margin, true, Typed::Invalid},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(LabelSheet::typedLength(QString::fromLatin1(c.text), c.box, c.inches, 2), c.typed) << c.text;
    // A count stands as typed, past its bound too (New and Save tell the bound).
    const struct {
        const char* text;
        Typed typed;
    } counts[] = {{"", Typed::Intermediate}, {"0", Typed::Intermediate}, {"10", Typed::Acceptable},
                  {"11", Typed::Acceptable},  {"43", Typed::Acceptable},  {"999", Typed::Acceptable},
                  {"1000", Typed::Invalid},   {"4x", Typed::Invalid},     {"-1", Typed::Invalid}};
    for (const auto& c : counts) EXPECT_EQ(LabelSheet::typedCount(QString::fromLatin1(c.text)), c.typed) << c.text;
}

// The starting sheet fits an A4 page; the sheet the designer once started
// with (3 x 2 in, 4 across, 12 down) does not, and says so in its unit.
TEST(LabelSheetGeometry, WhetherTheSheetFitsAnA4Page) {
    LabelFormat::Format f;
    const LabelSheet::StartingSheet& s = LabelSheet::kStartingSheet;
    f.across = s.across;
    f.down = s.down;
    f.width = float(s.width);
    f.height = float(s.height);
    f.leftMargin = f.topMargin = f.horizontalGap = f.verticalGap = float(s.margin);
    EXPECT_EQ(LabelSheet::fitNote(f, 2), QString());
    EXPECT_GE(LabelSheet::labelsPerSheet(f), 24);
    f.across = 4;
    f.down = 12;
    f.width = 3;
    f.height = 2;
    EXPECT_EQ(LabelSheet::fitNote(f, 2),
              QStringLiteral("The sheet is 12.50 x 25.30 in: it does not fit an A4 page (8.27 x 11.69 in)."));
    f.unit = 2;  // the same numbers in centimetres: a sheet of 12.5 x 25.3 cm fits
    EXPECT_EQ(LabelSheet::fitNote(f, 2), QString());
    f.down = 25;
    EXPECT_EQ(LabelSheet::fitNote(f, 1), QStringLiteral("The sheet is 12.5 x 52.6 cm: it does not fit an A4 page (21.0 x 29.7 cm)."));
}

TEST(LabelSheetBoxes, NewChecksInOrder) {
    const struct {
        double across, down, width, height;
        int box;  // -1: accepted
    } cases[] = {{4, 12, 3, 2, -1}, {0, 12, 3, 2, 0},  {11, 26, 0, 0, 0},  {10, 26, 3, 2, 1}, {10, 25, 0, 2, 2},
                 {1, 1, 15, 15, -1}, {1, 1, 15.01, 2, 2}, {1, 1, 2, 16, 3}, {1, 1, 2, 0, 3}};
    for (const auto& c : cases) {
        const auto r = LabelSheet::newRefusal(c.across, c.down, c.width, c.height);
        EXPECT_EQ(r ? r->box : -1, c.box) << c.across << " " << c.down << " " << c.width << " " << c.height;
    }
    EXPECT_EQ(LabelSheet::newRefusal(1, 1, 20, 1)->message, QStringLiteral("You must Specify Width for the Label Lessthan 15"));
    // Whatever a size box keeps on leaving, New accepts.
    for (const char* typed : {"45", "15.004", "0.2", "14.999"}) {
        const double v = LabelSheet::leaveLength(QString::fromLatin1(typed), Box::Size, false, 2).toDouble();
        EXPECT_FALSE(LabelSheet::newRefusal(1, 1, v, v)) << typed;
    }
}

TEST(LabelSheetGeometry, TrueSizePreview) {
    const LabelSheet::Placement p = LabelSheet::place(0.1, 0.1, 0.1, 0.1, 3, 2, true);
    EXPECT_EQ(p.label, QRectF(594, 444, 4320, 2880));
    EXPECT_DOUBLE_EQ(p.gapEndX, 5058);
    EXPECT_DOUBLE_EQ(p.gapEndY, 3468);
    EXPECT_EQ(p.area, QSizeF(5158, 3568));
    EXPECT_EQ(p.resizeHandle, QPointF(4904, 3314));
    const LabelSheet::Placement cm = LabelSheet::place(0, 0, 0, 0, 2.539683, 1, false);
    EXPECT_NEAR(cm.label.width(), 1440, 1e-6);
    EXPECT_NEAR(cm.label.height(), 567.0, 0.01);
    EXPECT_NEAR(LabelSheet::lengthOfTwips(1440, false), 2.539683, 1e-9);
    EXPECT_DOUBLE_EQ(LabelSheet::lengthOfTwips(2880, true), 2);
}

TEST(LabelSheetGeometry, RoomForTheArrowsAndTheResizeHandle) {
    // The gap's box 30 twips past the gap's end: 5190 and 3988 use the room up.
    const struct {
        double left, width, hGap;
        bool used;
    } across[] = {{0.1, 3, 0.1, false}, {0.1, 3.05, 0.1, false}, {0.1, 3.1, 0.1, true}, {0.5, 2.9, 0.2, true}};
    for (const auto& c : across)
        EXPECT_EQ(LabelSheet::roomUsedUp(LabelSheet::place(c.left, 0.1, c.hGap, 0.1, c.width, 2, true), true), c.used)
            << c.width;
    EXPECT_FALSE(LabelSheet::roomUsedUp(LabelSheet::place(0.1, 0.1, 0.1, 0.1, 9, 2, true), false));
    EXPECT_TRUE(LabelSheet::roomUsedUp(LabelSheet::place(0.1, 0.1, 0.1, 0.1, 3, 2.4, true), false));

    // The corner follows the handle, no nearer the area's corner than 1010 x 810
    // twips, and the label no larger than New accepts.
    const QRectF label(594, 444, 4320, 2880);
    const struct {
        QPointF corner;
        bool inches;
        QSizeF size;
    } drags[] = {{{5634, 1884}, true, {5040, 1440}},
                 {{200, 100}, true, {1010 - 594, 810 - 444}},
                 {{30000, 30000}, true, {15 * 1440, 15 * 1440}},
                 {{30000, 4000}, false, {15 * 1440 / 2.539683, 4000 - 444}}};
    for (const auto& c : drags) {
        const QSizeF s = LabelSheet::resizedLabel(label, c.corner, c.inches);
        EXPECT_NEAR(s.width(), c.size.width(), 1e-6) << c.corner.x();
        EXPECT_NEAR(s.height(), c.size.height(), 1e-6) << c.corner.y();
    }
}

TEST(LabelSheetGeometry, PagesAndLabelSpots) {
    LabelFormat::Format f;
    f.across = 2;
    f.down = 2;
    f.width = 2;
    f.height = 1;
    f.leftMargin = 0.25f;
    f.topMargin = 0.5f;
    f.horizontalGap = 0.25f;
    f.verticalGap = 0;
    EXPECT_EQ(LabelSheet::pageTwips(f), QSize(int((2.25 * 2 + 0.25) * 1440), int((1.0 * 2 + 0.5) * 1440)));
    const struct {
        int index, page;
        QPointF at;
    } cases[] = {{0, 0, {360, 720}}, {1, 0, {3600, 720}}, {2, 0, {360, 2160}}, {3, 0, {3600, 2160}}, {4, 1, {360, 720}}};
    for (const auto& c : cases) {
        const LabelSheet::Spot s = LabelSheet::spot(f, c.index);
        EXPECT_EQ(s.page, c.page) << c.index;
        EXPECT_EQ(s.origin, c.at) << c.index;
    }
    f.unit = 2;
    f.width = 2.539683f;
    f.horizontalGap = f.leftMargin = f.topMargin = f.verticalGap = 0;
    f.across = 1;
    f.down = 1;
    EXPECT_EQ(LabelSheet::pageTwips(f), QSize(1440, 567));
}

TEST(NearestItemSearch, DirectionsDistancesAndTies) {
    EXPECT_FLOAT_EQ(NearestItem::GivePointDistance(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(NearestItem::GiveFieldGap(QRectF(0, 0, 10, 10), QRectF(13, 14, 5, 5)), 5);
    // Overlapping items still have a gap between corners.
    EXPECT_GT(NearestItem::GiveFieldGap(QRectF(0, 0, 10, 10), QRectF(2, 2, 4, 4)), 0);

    const QList<QRectF> one{QRectF(10, 10, 5, 5)};
    for (int d = 0; d <= 5; ++d) EXPECT_EQ(NearestItem::GiveNearestField(one, 1, d), 1);

    //   1 is the selected item; 2 straight above (same left); 3 and 4 to the
    //   right at the same corner distance; 5 far left and lower.
    const QList<QRectF> items{QRectF(100, 100, 50, 20), QRectF(100, 40, 50, 20), QRectF(180, 100, 10, 10),
                              QRectF(180, 100, 10, 10), QRectF(0, 300, 20, 20)};
    EXPECT_EQ(NearestItem::GiveNearestField(items, 1, NearestItem::Up), 2);
    EXPECT_EQ(NearestItem::GiveNearestField(items, 1, NearestItem::Right), 3);  // tie: lower index
    EXPECT_EQ(NearestItem::GiveNearestField(items, 1, NearestItem::Left), 5);
    EXPECT_EQ(NearestItem::GiveNearestField(items, 1, NearestItem::Down), 5);
    EXPECT_EQ(NearestItem::GiveNearestField(items, 2, NearestItem::Left), 5);
    EXPECT_EQ(NearestItem::GiveNearestField(items, 2, NearestItem::Down), 1);  // nearer than 3 and 5
    EXPECT_EQ(NearestItem::GiveNearestField(items, 5, NearestItem::Down), 5);
    EXPECT_EQ(NearestItem::GiveNearestField(items, 1, 7), 1);
}

}  // namespace
