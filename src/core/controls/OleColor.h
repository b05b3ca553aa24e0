#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the program's controls store them: 0x00BBGGRR for a plain colour,
// 0x800000NN for system colour NN (2 active title bar, 5 window background,
// 8 window text, 15 button face, 18 button text, ...).
namespace OleColor {

inline constexpr quint32 ActiveTitleBar = 0x80000002;
inline constexpr quint32 WindowBackground = 0x80000005;
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 ButtonFace = 0x8000000F;
inline constexpr quint32 ButtonText = 0x80000012;

// The colour shown for a stored value; system colours come from the application palette.
QColor toColor(quint32 value);
// The stored form of a plain colour.
quint32 fromColor(const QColor& color);
// RGB(r, g, b) as the program writes it.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

}  // namespace OleColor
