#pragma once

#include "printing/LabelFormat.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The geometry of a sheet of labels as plain functions: the length boxes of the
// label designer (their formats, checks, arrow steps and unit switch), the
// true-size drawing of the first label, and where each label of a print run
// stands on its page.
//
// The length and count boxes take only what `LabelSheet::typedLength` and `typedCount` accept as they are
// typed (a length: digits the box shows, within its bound; a count: digits, its bound told by New and
// Save in words); a length box is clamped when left. A new sheet starts
// from `LabelSheet::kStartingSheet`, which fits an A4 page, and the design panel says when a sheet does
// not (`fitNote`). The preview area draws the page's edges, the gap lines and the boxes' captions; the
// selected bar code has a handle of its own whose drag sets its size. The size boxes, the resize handle
// and New share one bound (`LabelSheet::kMaxSize`, 15 in either unit), so every design the designer keeps
// opens again.
namespace LabelSheet {

// A size box (label width or height: "00.00") or a margin or gap box ("0.00").
enum class Box { Size, Margin };

// The largest margin or gap: 3 in inches, 9 in centimetres.
int maxMargin(bool inches);
// The largest label width or height, in either unit. New and the size boxes
// share it, so every design the designer accepts opens again.
constexpr double kMaxSize = 15;

// A length in the box's display format with `decimals` digits after the point,
// halves away from zero: 3.5 -> "03.50" (size), .5 -> "0.50" (margin).
QString formatLength(double value, Box box, int decimals);
// The text a box keeps when it is left: clamped (a margin to 0..maxMargin, a
// size above kMaxSize to kMaxSize and below 0.5 to 1) and formatted.
QString leaveLength(const QString& text, Box box, bool inches, int decimals);
// What a length box takes as it is typed: digits and one point, no more
// digits before the point than the box shows (two in a size box, one in a
// margin box) nor after it than `decimals`, and a value within the box's
// bound (kMaxSize, maxMargin). An empty box or a lone point waits for more.
enum class Typed { Acceptable, Intermediate, Invalid };
Typed typedLength(const QString& text, Box box, bool inches, int decimals);
// What the across or down box takes as it is typed: up to three digits (empty
// or 0 waits for more). A count past its bound (10 across, 25 down) stands in
// the box as typed, and New and Save refuse it saying the bound.
Typed typedCount(const QString& text);

// The sheet a new design starts with, which fits an A4 page: labels of
// 2.5 x 1.3 inches, 3 across and 8 down, margins and gaps of 0.1 inch.
struct StartingSheet {
    double width = 2.5, height = 1.3, margin = 0.1;
    int across = 3, down = 8;
};
inline constexpr StartingSheet kStartingSheet{};
// Empty when the sheet (LabelSheet::pageTwips) fits an A4 page upright;
// otherwise what the designer says about it, in the design's unit.
QString fitNote(const LabelFormat::Format& f, int decimals);

// Up or Down in a length box: the value stepped by 0.01, or nullopt when the
// box's mask cannot hold it (below zero, or too many digits before the point).
std::optional<QString> stepLength(const QString& text, bool up, Box box, int decimals);
// Up or Down in the across (max 10) or down (max 25) box: the new count.
int stepCount(int value, bool up, int max);
// The box's value in the other unit, formatted.
QString convertLength(const QString& text, bool toCentimetres, Box box, int decimals);

// New's checks on the start panel's values, in order: the message of the first
// that fails, with which box it names (0 across, 1 down, 2 width, 3 height).
struct Refusal {
    int box;
    QString message;
};
std::optional<Refusal> newRefusal(double across, double down, double width, double height);

// The first label drawn at true size in the preview area (twips): the page's
// top edge at y 300, its left edge at x 450.
struct Placement {
    QRectF label;          // the preview picArea
    double gapEndX = 0;    // line 3: the end of the horizontal gap
    double gapEndY = 0;    // line 1: the end of the vertical gap
    QSizeF area;           // fraArea
    QPointF resizeHandle;  // picResize's top left
};
constexpr double kPageLeft = 450;
constexpr double kPageTop = 300;
Placement place(double left, double top, double hGap, double vGap, double width, double height, bool inches);
// A preview size (twips) read back as a length in the unit.
double lengthOfTwips(double twips, bool inches);
// The arrow keys' room test: Up no longer steps a width box, the left margin
// or the horizontal gap once the horizontal gap's box stands at 5190 twips or
// more in the preview area (its left edge is 30 twips past the gap's end); nor
// a height box, the top margin or the vertical gap once the vertical gap's box
// stands at 3988 or more.
bool roomUsedUp(const Placement& p, bool horizontal);
// The label's size once the resize handle has taken its bottom right corner to
// `corner` (twips in the preview area): the corner stays at least 1010 twips
// from the area's left and 810 from its top, and the size within kMaxSize.
QSizeF resizedLabel(const QRectF& label, const QPointF& corner, bool inches);

// The page of a label format: ((width + gap) x across + left margin) wide,
// ((height + gap) x down + top margin) high, in whole twips.
QSize pageTwips(const LabelFormat::Format& f);
int labelsPerSheet(const LabelFormat::Format& f);
// Where label `index` (from 0) of a run stands: its page (from 0) and the
// label's top left on that page, in twips. Labels fill a sheet row by row.
struct Spot {
    int page;
    QPointF origin;
};
Spot spot(const LabelFormat::Format& f, int index);

}  // namespace LabelSheet
