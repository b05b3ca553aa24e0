#include "printing/GraphicsPage.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>

#include <cmath>

GraphicsPage::GraphicsPage(QPagedPaintDevice& device, int paperWidthCm, int paperHeightCm, bool a4)
    : device_(device),
      columns_(std::max(1, static_cast<int>(std::nearbyint(paperWidthCm * 4.0)))),
      lines_(std::max(1, static_cast<int>(std::nearbyint(paperHeightCm * 2.3)))) {
    // The paper in twips as the printer is given it: 21 x 29 cm is 11912 x 16448.
    const auto twips = [](int cm) {
        const double inTenths = (cm * 567 * 254) / 1440.0 + 0.5;
        return std::nearbyint(inTenths * 567 / 100 + 0.5);
    };
    const QSizeF paperMm(twips(paperWidthCm) * 25.4 / 1440, twips(paperHeightCm) * 25.4 / 1440);
    const QPageSize page = a4 ? QPageSize(QPageSize::A4) : QPageSize(paperMm, QPageSize::Millimeter);
    device_.setPageSize(page);
    // The grid keeps its own measure on a larger sheet, from its top left corner.
    const QSizeF pageMm = page.size(QPageSize::Millimeter);
    gridShare_ = QSizeF(std::min(1.0, paperMm.width() / pageMm.width()), std::min(1.0, paperMm.height() / pageMm.height()));
    device_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (lines_ < columns_)
        yOffset_ = double(lines_) / columns_;
    else if (lines_ > columns_)
        xOffset_ = double(columns_) / lines_;
}

GraphicsPage::~GraphicsPage() {
    if (painter_.isActive()) painter_.end();
}

bool GraphicsPage::begin() {
    if (!painter_.begin(&device_)) return false;
    pages_ = 1;
    return true;
}

bool GraphicsPage::finish() {
    pending_ = 0;  // pages begun with nothing on them are not printed
    return painter_.isActive() && painter_.end();
}

void GraphicsPage::drawing() {
    for (; pending_ > 0; --pending_) device_.newPage();
    blank_ = false;
}

double GraphicsPage::xPixels(double column) const { return column * device_.width() * gridShare_.width() / columns_; }

double GraphicsPage::yPixels(double line) const { return line * device_.height() * gridShare_.height() / lines_; }

void GraphicsPage::setPosition(double column, double line) {
    column_ = column;
    line_ = line;
}

void GraphicsPage::printText(const QString& text, const Style& style) {
    QFont font(style.fontName);
    font.setPointSizeF(style.pointSize > 0 ? style.pointSize : 11);
    font.setBold(style.bold);
    painter_.setFont(font);
    const QFontMetricsF m(font, &device_);
    const double height = m.height() * lines_ / (device_.height() * gridShare_.height());
    if (line_ + height > lines_) {
        newPage();
        line_ = 0;
    }
    if (text.isEmpty()) {
        line_ += height;
        return;
    }
    double x = xPixels(column_);
    if (style.rightAligned) {
        QFont courier(QStringLiteral("Courier New"));
        courier.setPointSizeF(style.measureSize > 0 ? style.measureSize : 11);
        courier.setBold(style.bold);
        const double widthTwips =
            QFontMetricsF(courier, &device_).horizontalAdvance(text) * 1440.0 / device_.logicalDpiX();
        column_ = style.alignFactor * text.size() + (style.anchorTwips + 60 - widthTwips) / 107.5;
        x = xPixels(column_);
    }
    drawing();
    painter_.drawText(QPointF(x, yPixels(line_) + m.ascent()), text);
    line_ += height;
}

void GraphicsPage::drawLine(double column, double line, double lengthTwips, bool vertical) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, device_.logicalDpiX() / 96.0));
    painter_.setPen(pen);
    drawing();
    const QPointF from(xPixels(column), yPixels(line + shift));
    const QPointF to = vertical ? QPointF(from.x(), yPixels(line + shift + lengthTwips / 200))
                                : QPointF(xPixels(column + lengthTwips / 108), from.y());
    painter_.drawLine(from, to);
}

Outcome GraphicsPage::drawLogo(double column, double line, const QString& path, const QString& title) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return Outcome::failure(QStringLiteral("The logo %1 cannot be printed: %2").arg(path, reader.errorString()), title);
    // Drawn at the picture's own size at screen resolution.
    const double scale = device_.logicalDpiX() / 96.0;
    drawing();
    painter_.drawImage(QRectF(xPixels(column), yPixels(line), image.width() * scale, image.height() * scale), image);
    return Outcome::done();
}

void GraphicsPage::newPage() {
    ++pending_;
    ++pages_;
    blank_ = true;
    line_ = 0;
}

void GraphicsPage::feedLines(int count) {
    Style current;
    current.fontName = painter_.font().family();
    current.pointSize = painter_.font().pointSizeF();
    current.bold = painter_.font().bold();
    for (int i = 0; i < count; ++i) {
        line_ += 1;
        if (line_ > lines_) {
            // The empty line at the page end does not fit: the page ends.
            line_ = lines_;
            printText(QString(), current);
            return;
        }
        // An empty line that does not fit ends the page too; a feed never
        // runs on over a second page.
        const int before = pages_;
        printText(QString(), current);
        if (pages_ != before) return;
    }
}
