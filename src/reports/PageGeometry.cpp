#include "reports/PageGeometry.h"

#include "core/numbers/Conversions.h"

#include <cmath>
#include <cstdlib>

namespace PageGeometry {

namespace {

int whole(double v) { return int(roundHalfEven(v)); }
bool fits16(double v) { return v >= -32768 && v <= 32767; }

}  // namespace

PageLayout shadowsFor(const Box& f) {
    PageLayout p;
    p.frame = f;
    p.shadowBelow = {f.left, f.top + f.height, f.width + 100, 100};
    p.shadowRight = {f.left + f.width, f.top, 100, f.height};
    p.maskBelow = {f.left - 100, f.top + f.height, 0, 0};
    p.maskRight = {f.left + f.width, f.top - 150, 0, 0};
    return p;
}

PageLayout layoutPage(int windowWidth, int frameWidth, int gridHeight) {
    return shadowsFor({whole(windowWidth / 2.0 - frameWidth / 2.0), 400, frameWidth, gridHeight});
}

Box gridCentre(int frameWidth, int cellWidth, int cellHeight, int gridRows) {
    const int height = (gridRows + 1) * cellHeight + 800;
    if (cellWidth > 0) return {whole(frameWidth / 2.0 - cellWidth / 2.0), 400, cellWidth, height};
    return {whole(frameWidth / 2.0), 400, 0, height};
}

ScrollLayout scrollBars(const ScrollInput& in) {
    const int W = in.windowWidth, H = in.windowHeight;
    ScrollLayout s;
    s.v.min = -450;
    s.h.min = 0;
    s.h.max = in.previousHMax;
    s.v.max = in.previousVMax;
    auto setMax = [](ScrollBar& bar, double value) {
        if (fits16(value)) bar.max = whole(value);
    };
    if (in.preview) {
        s.h.box = {10, H - 720, W - 450, 320};
        s.v.box = {W - 430, 420, 320, H - 1130};
        s.h.visible = s.v.visible = true;
        if (W < in.zoomWidth) {
            setMax(s.h, std::abs(W / in.twipsPerPixelX - in.zoomWidth / in.twipsPerPixelX));
            s.h.value = whole(s.h.max / 2.0);
        } else {
            s.h.max = 0;
        }
        if (H < in.zoomHeight) {
            setMax(s.v, std::abs(H / in.twipsPerPixelY - in.zoomHeight / in.twipsPerPixelY) - 450);
            s.v.value = -450;
        } else {
            s.v.max = -450;
        }
    } else {
        if (H < in.frameHeight) {
            s.v.visible = true;
            setMax(s.v, std::abs(in.frameHeight - H) + 450.0);
            s.v.value = -450;
            s.v.box = {W - 434, 420, 320, H - 1130 > 0 ? H - 1130 : H + 1130};
        }
        if (W < in.frameWidth) {
            setMax(s.v, double(s.v.max) + 320);
            s.h.visible = true;
            setMax(s.h, std::abs(W - in.frameWidth) + 320.0);
            s.h.value = whole(s.h.max / 2.0);
            s.h.box = {10, H - 720, W - 450, 320};
        }
        s.cornerVisible = s.h.visible || s.v.visible;
        s.corner = {W - 434, H - 700, 320, 320};
    }
    if (!s.h.visible) s.v.box.height += 320;
    if (!s.v.visible) s.h.box.width += 320;
    if (s.h.value > s.h.max) s.h.value = s.h.max;
    if (s.v.value > s.v.max) s.v.value = s.v.max;
    return s;
}

double hScrollFactor(int frameWidth) {
    if (frameWidth <= 11700 + 32767) return 1.0;
    return roundHalfEven((frameWidth - 11700) / 32767.0, 2);
}

ZoomPlacement zoom(int srcWidth, int srcHeight, int destWidthPx, int destHeightPx, int percent,
                   double twipsPerPixelX, double twipsPerPixelY) {
    ZoomPlacement z;
    z.zoomWidth = whole(srcWidth / 100.0 * percent);
    z.zoomHeight = whole(srcHeight / 100.0 * percent);
    if (percent <= 100) {
        z.x = whole((destWidthPx - z.zoomWidth / twipsPerPixelX) / 2.0);
        z.y = whole((destHeightPx - z.zoomHeight / twipsPerPixelY) / 2.0);
    }
    return z;
}

}  // namespace PageGeometry
