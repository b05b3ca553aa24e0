#include "platform/LinePrinter.h"

#include "platform/PrintPreview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

LinePrinter::Factory& factory() {
    static LinePrinter::Factory f;
    return f;
}

// A fixed-pitch font whose characters are 1/cpi inch wide at the device's resolution.
QFont printerFont(const QString& name, QPaintDevice* device) {
    int cpi = 0;
    if (name.compare(QLatin1String("Roman 10cpi"), Qt::CaseInsensitive) == 0) cpi = 10;
    if (name.compare(QLatin1String("Roman 12cpi"), Qt::CaseInsensitive) == 0) cpi = 12;
    QFont f(cpi ? QStringLiteral("Courier New") : name);
    if (!cpi) return f;
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(cpi == 10 ? 12.0 : 10.0);
    const qreal wanted = qreal(device->logicalDpiX()) / cpi;
    const qreal advance = QFontMetricsF(f, device).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0) f.setLetterSpacing(QFont::AbsoluteSpacing, wanted - advance);
    return f;
}

}  // namespace

void LinePrinter::setFactory(Factory f) { factory() = std::move(f); }

LinePrinter::LinePrinter() = default;
LinePrinter::~LinePrinter() = default;

void LinePrinter::setFontName(const QString& name) { font_ = name; }

void LinePrinter::printLine(const QString& text) { lines_.push_back({font_, text}); }

bool LinePrinter::draw(QPagedPaintDevice& device) const {
    QPainter p;
    if (!p.begin(&device)) return false;
    const qreal bottom = device.pageLayout().paintRectPixels(device.logicalDpiY()).height();
    qreal y = 0;
    for (const Line& l : lines_) {
        const QFont f = printerFont(l.font, &device);
        p.setFont(f);
        const QFontMetricsF fm(f, &device);
        if (y + fm.height() > bottom && y > 0) {
            device.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), l.text);
        y += fm.height();
    }
    return p.end();
}

bool LinePrinter::EndDoc(const QString& queue, const QString& title, QWidget* parent) {
    const QString name = queue.trimmed();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    bool drawn = true;
    if (!name.isEmpty() && (factory() || !info.isNull())) {
        const std::unique_ptr<QPrinter> printer =
            factory() ? factory()() : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        drawn = printer && draw(*printer);
    } else {
        PrintPreview::show(title, [this, &drawn](QPagedPaintDevice& device) { return drawn = draw(device); }, parent);
    }
    lines_.clear();
    return drawn;
}
