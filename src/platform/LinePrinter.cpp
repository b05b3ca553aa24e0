#include "platform/LinePrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

LinePrinter::Factory& factory() {
    static LinePrinter::Factory f;
    return f;
}

// A fixed-pitch font whose characters are 1/cpi inch wide at the printer's resolution.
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

bool LinePrinter::EndDoc() {
    std::unique_ptr<QPrinter> printer = factory() ? factory()() : std::make_unique<QPrinter>();
    if (!printer) return false;
    QPainter p;
    if (!p.begin(printer.get())) return false;
    const qreal bottom = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    qreal y = 0;
    for (const Line& l : lines_) {
        const QFont f = printerFont(l.font, printer.get());
        p.setFont(f);
        const QFontMetricsF fm(f, printer.get());
        if (y + fm.height() > bottom && y > 0) {
            printer->newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), l.text);
        y += fm.height();
    }
    p.end();
    lines_.clear();
    return true;
}
