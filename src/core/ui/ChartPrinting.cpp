#include "core/ui/ChartPrinting.h"

#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/ProductName.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerScreenPixel = 15.0;

// Twips on the painter's device: its resolution decides the device pixels.
class TwipPage {
public:
    explicit TwipPage(QPainter& p) : p_(p) {
        const QPaintDevice* d = p.device();
        sx_ = d->logicalDpiX() / kTwipsPerInch;
        sy_ = d->logicalDpiY() / kTwipsPerInch;
        width_ = d->width() / sx_;
    }

    double width() const { return width_; }

    void setFont(bool bold, bool underline, int size) {
        font_ = QFont(p_.font().family());
        font_.setBold(bold);
        font_.setUnderline(underline);
        font_.setPointSize(size);
    }

    double textWidth(const QString& text) const {
        return QFontMetricsF(font_, p_.device()).horizontalAdvance(text) / sx_;
    }

    // The text with its top at (x, y), as the print position places it.
    void print(double x, double y, const QString& text) {
        p_.setFont(font_);
        const QFontMetricsF fm(font_, p_.device());
        p_.drawText(QPointF(x * sx_, y * sy_ + fm.ascent()), text);
    }

    // A line centred on one third of the page width.
    void printCentred(double y, const QString& text) { print(width_ / 3 - textWidth(text) / 2, y, text); }

    // The chart at its own size with its top left corner at (x, y); a chart
    // wider than the rest of the page is made smaller to fit it, whole.
    void drawChart(double x, double y, QWidget* chart) {
        p_.save();
        p_.translate(x * sx_, y * sy_);
        const double own = chart->width() * kTwipsPerScreenPixel;
        const double fit = own > 0 && x + own > width_ ? std::max(0.0, width_ - x) / own : 1.0;
        p_.scale(kTwipsPerScreenPixel * sx_ * fit, kTwipsPerScreenPixel * sy_ * fit);
        // A chart view draws its scene straight on the page, so its texts and
        // figures stay text (a widget drawn as a widget reaches a printer or a
        // PDF page as one picture).
        if (auto* view = qobject_cast<QGraphicsView*>(chart)) {
            const QRect shown = view->viewport()->rect();
            view->render(&p_, QRectF(view->viewport()->pos(), shown.size()), shown);
        } else {
            chart->render(&p_, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        p_.restore();
    }

private:
    QPainter& p_;
    QFont font_;
    double sx_ = 1;
    double sy_ = 1;
    double width_ = 0;
};

}  // namespace

QPrinterInfo currentChartPrinter() { return gPrinter.isNull() ? QPrinterInfo::defaultPrinter() : gPrinter; }

QString printerDriverName(const QPrinterInfo& printer) {
    const QString model = printer.makeAndModel();
    static const QRegularExpression textOnly(QStringLiteral("\\b(text-only|raw|tty)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (textOnly.match(model).hasMatch()) return QStringLiteral("TTY");
    return model;
}

void paintChartPage(QPainter& painter, const QString& heading, const QString& secondText, QWidget* chart) {
    TwipPage page(painter);
    page.setFont(true, true, 14);
    page.printCentred(500, heading);
    page.setFont(false, false, 12);
    page.print(page.width() / 4, 1200, QStringLiteral("Product=") + secondText);
    if (chart) page.drawChart(page.width() / 4, 1700, chart);
}

bool paintChartHeadPage(QPainter& painter, const QString& heading, QWidget* chart, QString* failure) {
    TwipPage page(painter);
    page.setFont(true, false, 16);
    page.printCentred(500, gCompName);
    page.setFont(true, false, 14);
    page.printCentred(1000, gCompAddress);
    page.setFont(false, false, 14);
    page.printCentred(1500, heading);
    if (!chart) {
        if (failure) *failure = QStringLiteral("Invalid picture");
        return false;
    }
    page.drawChart(page.width() / 4, 2000, chart);
    return true;
}

namespace {

std::function<std::unique_ptr<QPrinter>()>& printerFactory() {
    static std::function<std::unique_ptr<QPrinter>()> f;
    return f;
}

}  // namespace

void setChartPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory) { printerFactory() = std::move(factory); }

void sbPrintChart(const QString& heading, const QString& secondText, QWidget* chart) {
    if (printerFactory()) {
        const std::unique_ptr<QPrinter> printer = printerFactory()();
        sbPrintChart(*printer, QString(), heading, secondText, chart);
        return;
    }
    const QPrinterInfo info = currentChartPrinter();
    if (info.isNull()) {
        PrintPreview::show(
            heading,
            [&](QPagedPaintDevice& device) {
                QPainter painter;
                if (!painter.begin(&device)) return false;
                paintChartPage(painter, heading, secondText, chart);
                return painter.end();
            },
            chart);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    sbPrintChart(printer, printerDriverName(info), heading, secondText, chart);
}

void sbPrintChart(QPrinter& printer, const QString& driverName, const QString& heading, const QString& secondText,
                  QWidget* chart) {
    if (driverName == QLatin1String("TTY")) {
        const int answer = MsgBox::show(
            QStringLiteral("Printer selected in settings menu may not support graphics.Do you want to continue?"),
            int(MsgBox::YesNo) | MsgBox::Question, kProductName);
        if (answer == MsgBox::No) return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return;  // nothing can be printed; no message, as for every step here
    paintChartPage(painter, heading, secondText, chart);
    painter.end();
}

void sbPrintChartHead(const QString& heading, QWidget* chart) {
    if (printerFactory()) {
        const std::unique_ptr<QPrinter> printer = printerFactory()();
        sbPrintChartHead(*printer, heading, chart);
        return;
    }
    if (currentChartPrinter().isNull()) {
        QString failure;
        PrintPreview::show(
            heading,
            [&](QPagedPaintDevice& device) {
                QPainter painter;
                if (!painter.begin(&device)) return false;
                const bool drawn = paintChartHeadPage(painter, heading, chart, &failure);
                return painter.end() && drawn;
            },
            chart);
        if (!failure.isEmpty()) MsgBox::show(failure, MsgBox::Critical, kProductName);
        return;
    }
    QPrinter printer(currentChartPrinter(), QPrinter::HighResolution);
    sbPrintChartHead(printer, heading, chart);
}

void sbPrintChartHead(QPrinter& printer, const QString& heading, QWidget* chart) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        MsgBox::show(QStringLiteral("The printer could not be started."), MsgBox::Critical,
                     kProductName);
        return;
    }
    QString failure;
    if (!paintChartHeadPage(painter, heading, chart, &failure)) {
        // The page is given up, not sent half drawn.
        printer.abort();
        painter.end();
        MsgBox::show(failure, MsgBox::Critical, kProductName);
        return;
    }
    painter.end();
}

QPrinterInfo GivePrinter(const QString& deviceName) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& p : printers)
        if (p.printerName() == deviceName) return p;
    // Printers here carry no font of their own: text printing sets its font
    // (Courier for the text-mode pages) where it draws.
    return currentChartPrinter();
}
