#pragma once

#include <QtGlobal>

#include <cmath>

class QWidget;

// Positions and sizes as the program states them: in twips, 1/1440 inch.
// The screen is taken at 96 dots per inch, so one pixel is 15 twips.
//
// Lengths in inches or centimetres convert only through `LabelUnits` (`platform/Twips.h`, 2.539683 cm to
// the inch).
namespace Twips {

inline constexpr int kPerPixel = 15;

// Pixels to twips and back; twips round to the nearest pixel.
inline constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }
int toPixels(double twips);
// A length as a whole number of twips, to the nearest (halves to even): a
// stored column width of 1234.6 is 1235.
inline int whole(double twips) { return int(std::nearbyint(twips)); }

// The place and size of a control in twips, in its container (the parent
// widget). For a window inside the main window's MDI area these are the place and
// size of its frame in that area; for a top-level window, its frame on the screen.
int Left(const QWidget* w);
int Top(const QWidget* w);
int Width(const QWidget* w);
int Height(const QWidget* w);
void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
// Moves and, when width/height are not negative, sizes the control in one step.
void Move(QWidget* w, double left, double top, double width = -1, double height = -1);

}  // namespace Twips

// Lengths of printed labels: inches or centimetres. The label designer and the
// label print take a centimetre as 1 / 2.539683 inch, and convert only here.
namespace LabelUnits {

inline constexpr double kCentimetresPerInch = 2.539683;

// Twips in one unit: 1440 for inches, 1440 / 2.539683 for centimetres.
inline constexpr double twipsPer(bool inches) { return inches ? 1440.0 : 1440.0 / kCentimetresPerInch; }
inline constexpr double toCentimetres(double inches) { return inches * kCentimetresPerInch; }
inline constexpr double toInches(double centimetres) { return centimetres / kCentimetresPerInch; }

}  // namespace LabelUnits
