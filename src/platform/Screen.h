#pragma once

// The screen as the program sees it: its size in twips and the application-wide
// mouse pointer.
namespace Screen {

// Mouse pointer values the program uses.
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbHourglass = 11, vbArrowHourglass = 13 };

// Width and height of the primary screen in twips.
int Width();
int Height();
int TwipsPerPixelX();
int TwipsPerPixelY();

// The application-wide pointer; vbDefault lets each control show its own.
int mousePointer();
void setMousePointer(int pointer);

}  // namespace Screen
