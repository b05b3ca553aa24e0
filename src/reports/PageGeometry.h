#pragma once

// Where the report window puts its page frame, shadows, grid, scroll bars and
// preview picture. Positions and sizes are in twips (1440 to the inch); the
// preview's scroll values are in screen pixels. Whole-number results round
// halves to even.
namespace PageGeometry {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The page frame centred in the window, with its shadows and shadow masks
// (masks: left and top only; their size is their own).
struct PageLayout {
    Box frame;
    Box shadowBelow;  // ShpHor
    Box shadowRight;  // ShpVer
    Box maskBelow;    // ShpHormask
    Box maskRight;    // ShpVerMask
};
PageLayout layoutPage(int windowWidth, int frameWidth, int gridHeight);
// Shadows and masks for a frame already placed.
PageLayout shadowsFor(const Box& frame);

// The grid centred in the page frame, from the size of its row-0 cell.
Box gridCentre(int frameWidth, int cellWidth, int cellHeight, int gridRows);

struct ScrollBar {
    bool visible = false;
    int min = 0;
    int max = 0;
    int value = 0;
    Box box;
};
struct ScrollLayout {
    ScrollBar h;
    ScrollBar v;
    bool cornerVisible = false;
    Box corner;  // ShapeScroll
};
// Inputs of SetScrollBars. The previous maxima stay when a new one does not fit
// a scroll bar's 16-bit value.
struct ScrollInput {
    int windowWidth = 0;
    int windowHeight = 0;
    bool preview = false;
    int frameWidth = 0;   // page view
    int frameHeight = 0;
    int zoomWidth = 0;    // preview, twips
    int zoomHeight = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    int previousHMax = 32767;
    int previousVMax = 0;
};
ScrollLayout scrollBars(const ScrollInput& in);

// Twips of page movement per unit of the horizontal bar: 1 up to 44467 twips
// of page width, else (width - 11700) / 32767 rounded to two decimals.
double hScrollFactor(int frameWidth);

// The zoomed picture: its size in twips, and where it is drawn in the preview
// picture (pixels): at 0, 0 above 100 percent, else centred in the preview's size.
struct ZoomPlacement {
    int zoomWidth = 0;   // twips
    int zoomHeight = 0;
    int x = 0;           // pixels
    int y = 0;
};
ZoomPlacement zoom(int srcWidth, int srcHeight, int destWidthPx, int destHeightPx, int percent,
                   double twipsPerPixelX, double twipsPerPixelY);

}  // namespace PageGeometry
