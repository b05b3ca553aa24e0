#pragma once

#include "printing/LayoutFile.h"

#include <QString>

// The editing rules of the layout designer, free of widgets: where a label or
// a line lands when it is placed, dragged, nudged or snapped, and what the item
// commands do to a label. Everything is in twips: 200 twips of band height are
// one text line, the character grid across is 108 twips, and the designer draws
// 430 twips for each centimetre of page width.
//
// Where an item lands (snapping, keeping inside a band, arrow-key steps, line settling and stretching) and
// what the label commands do are plain functions in `printing/DesignerEdit.h`; how the bands stack and how
// far a band button may go, the buttons' captions and line counts, the page's line budget, the text-mode
// rules, the scroll ranges, the preview sheet and the "Bind Field" entries are plain functions in
// `printing/DesignerBands.h`, all in twips (converted to pixels only by `Twips`). The window sees its keys
// first (F2 to F8, Esc) through an application key filter limited to its own controls. The designed slot
// (`intSlot`) and its field lists (`catalogue`) belong to the design; a print on the same window
// (`PrintOut`, `intVoucherSlot`) reads its own catalogue and sets a missing format for the printed slot
// without touching the type list or the layout being edited.
namespace designer {

inline constexpr int kLineTwips = 200;
inline constexpr int kCharTwips = 108;
inline constexpr int kTwipsPerCm = 430;
// A new label is placed this far above the point pressed.
inline constexpr int kNewLabelRise = 112;
// The height a new label is given.
inline constexpr int kNewLabelHeight = 200;
// The band grows this much below a label that reaches its bottom.
inline constexpr int kGrowMargin = 112;

// Nearest whole number, halves to even.
int roundEven(double v);
// Nearest multiple of step, halves to the even multiple.
int snapTo(double v, int step);
// Whole text lines a band of this height holds.
int bandLines(double height);
// The page's width on the designer's surface.
inline double pageWidthTwips(double pageWidthCm) { return roundEven(pageWidthCm) * double(kTwipsPerCm); }

// A place on a band frame.
struct Pos {
    double left = 0;
    double top = 0;
    bool operator==(const Pos&) const = default;
};

// A position along one side kept inside the frame: below 0 becomes 0, past the
// far edge the item ends on that edge.
double keepInside(double pos, double size, double frameSize);
// A label placed or dropped (either print mode): kept inside across, its top snapped
// to the text line nearest above (Y + 50 rounded down to 200s; a Y of one digit
// keeps the label's top); never below the band's bottom. When the label then
// reaches the band's bottom the band grows to hold it.
struct TextPlacement {
    Pos pos;
    double bandHeight = 0;  // the band's height afterwards
    bool operator==(const TextPlacement&) const = default;
};
TextPlacement placeTextLabel(int x, int y, double currentTop, double width, double height, double frameWidth,
                             double frameHeight);

// The arrow keys on the selected label: 100 twips across, a text line down.
enum class Key { Left, Up, Right, Down };
Pos nudgeLabel(Key key, Pos p, double width, double height, double frameWidth, double frameHeight);

// A line's place and length.
struct LineGeom {
    double left = 0;
    double top = 0;
    double length = 0;
    bool vertical = false;
    bool operator==(const LineGeom&) const = default;
};
// Snaps the place to the character grid across and the text lines down, and the
// length to the grid of its direction.
LineGeom snapLine(LineGeom g);
// A line released on its band: pulled back inside the frame (thickness is the
// size across its direction), then snapped.
LineGeom settleLine(LineGeom g, double thickness, double frameWidth, double frameHeight);
// The arrow keys on a line: 50 twips a step, within the band's reach.
LineGeom nudgeLine(Key key, LineGeom g, double thickness, double frameHeight);

// The label commands.
inline constexpr double kCondensedSize = 8;
inline constexpr double kNormalSize = 9;
inline constexpr double kEnlargedSize = 14;
// Condensed, Normal, Enlarged: a bold label of 9.75 points loses its bold.
void setFontSize(layout::Label& l, double points);
// The size box keeps sizes from 9 to 40; what is no number is 9.
double clampFontSize(double points);
// Right alignment marks the caption with one trailing "<" (the mark the print
// engine strips); left alignment removes that one mark and no other "<".
void alignRight(layout::Label& l);
void alignLeft(layout::Label& l);
// Removes the binding: the caption becomes the band's removed mark. Bands
// are layout::Band values (0 header ... 5 payments).
void removeBinding(layout::Label& l, int band);
QString removedMark(int band);
// A label made on the band: numbered caption, unbound, left-aligned, 9 points.
layout::Label newLabel(int band, int number, Pos at, const QString& fontName);

}  // namespace designer
