#include "printing/DesignerEdit.h"

#include <algorithm>
#include <cmath>

namespace designer {

int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int snapTo(double v, int step) { return roundEven(v / step) * step; }

int bandLines(double height) { return height <= 0 ? 0 : static_cast<int>(std::floor(height / kLineTwips)); }

double keepInside(double pos, double size, double frameSize) {
    if (pos < 0) return 0;
    if (pos + size > frameSize) return frameSize - size;
    return pos;
}


TextPlacement placeTextLabel(int x, int y, double currentTop, double width, double height, double frameWidth,
                             double frameHeight) {
    TextPlacement out;
    out.pos.left = x < 0 ? 0 : (x + width > frameWidth ? frameWidth - width : x);
    out.pos.top = currentTop;
    out.bandHeight = frameHeight;
    // A one-digit Y leaves the label on its line.
    if (y >= 0 && y <= 9) return out;
    // The odd hundred at or below Y (toward zero), then the line nearest above Y + 50.
    int c = (y / 100) * 100;
    if (c % 200 == 0) c += 100;
    if (y - c < 50)
        out.pos.top = std::max(0, c - 100);
    else
        out.pos.top = c + 100 > frameHeight ? frameHeight - height : c + 100;
    // A label reaching the band's bottom grows the band under it.
    if (out.pos.top + height >= frameHeight) out.bandHeight = out.pos.top + height + kGrowMargin;
    return out;
}

Pos nudgeLabel(Key key, Pos p, double width, double height, double frameWidth, double frameHeight) {
    switch (key) {
        case Key::Left: p.left = std::max(0.0, p.left - 100); break;
        case Key::Up: p.top = std::max(0.0, p.top - kLineTwips); break;
        case Key::Right:
            if (p.left + width <= frameWidth) p.left += 100;
            break;
        case Key::Down:
            p.top = p.top + height + kLineTwips <= frameHeight ? p.top + kLineTwips : frameHeight - height;
            break;
    }
    return p;
}

LineGeom snapLine(LineGeom g) {
    g.left = snapTo(g.left, kCharTwips);
    g.top = snapTo(g.top, kLineTwips);
    g.length = snapTo(g.length, g.vertical ? kLineTwips : kCharTwips);
    return g;
}

LineGeom settleLine(LineGeom g, double thickness, double frameWidth, double frameHeight) {
    const double width = g.vertical ? thickness : g.length;
    const double height = g.vertical ? g.length : thickness;
    if (g.left < 0) g.left = 0;
    if (g.top < 0) g.top = 0;
    if (g.top + height > frameHeight) g.top = frameHeight - height;
    if (g.left + width > frameWidth) g.left = frameWidth - width;
    return snapLine(g);
}

LineGeom nudgeLine(Key key, LineGeom g, double thickness, double frameHeight) {
    const double height = g.vertical ? g.length : thickness;
    switch (key) {
        case Key::Left:
            if (g.left > 50) g.left -= 50;
            break;
        case Key::Up:
            if (g.top > 50) g.top -= 50;
            break;
        case Key::Right:
            if (g.left < 8950) g.left += 50;
            break;
        case Key::Down:
            if (g.top + height < frameHeight + 40) g.top += 50;
            break;
    }
    return g;
}

void setFontSize(layout::Label& l, double points) {
    if (l.fontSize == 9.75) l.bold = false;
    l.fontSize = points;
}

double clampFontSize(double points) {
    if (!(points >= 9)) return 9;
    return std::min(points, 40.0);
}

void alignRight(layout::Label& l) {
    if (!l.rightAligned) l.caption += QLatin1Char('<');
    l.rightAligned = true;
}

void alignLeft(layout::Label& l) {
    if (l.rightAligned && l.caption.endsWith(QLatin1Char('<'))) l.caption.chop(1);
    l.rightAligned = false;
}

QString removedMark(int band) { return QString(layout::bandLetter(band)) + QStringLiteral("Removed"); }

void removeBinding(layout::Label& l, int band) {
    if (l.boundField.isEmpty()) return;
    l.caption = removedMark(band);
    l.boundField.clear();
}

layout::Label newLabel(int band, int number, Pos at, const QString& fontName) {
    layout::Label l;
    l.caption = QString(layout::bandLetter(band)) + QStringLiteral("Label") + QString::number(number);
    l.left = at.left;
    l.top = at.top;
    l.fontSize = kNormalSize;
    l.fontName = fontName;
    return l;
}

}  // namespace designer
