#include "printing/LabelPrint.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"
#include "core/ui/ChartPrinting.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "printing/LabelSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <zint.h>

#include <cmath>

namespace LabelPrint {

int labelSlotFor(const QString& callerName) {
    if (callerName == QLatin1String("frmMR")) return 26;
    if (callerName == QLatin1String("frmOS")) return 27;
    if (callerName == QLatin1String("frmNewPurchaseInvoice")) return 28;
    if (callerName == QLatin1String("frmPOS")) return 30;
    return 0;
}

QString gridNameFor(const QString& callerName) {
    return callerName == QLatin1String("frmMR") || callerName == QLatin1String("frmOS") ? QStringLiteral("flxProduct")
                                                                                          : QStringLiteral("flxProd");
}

QString GiveGridCell(const FlexGrid& grid, const QString& caption, int row) {
    for (int c = 1; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c).trimmed().compare(caption, Qt::CaseInsensitive) == 0) return grid.TextMatrix(row, c);
    return QStringLiteral("0");
}

QList<Line> gridLines(const FlexGrid& grid) {
    QList<Line> lines;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 0).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) continue;
        const double units = Val(GiveGridCell(grid, QStringLiteral("Qty"), r)) + Val(GiveGridCell(grid, QStringLiteral("Free"), r));
        const int count = int(std::nearbyint(units));  // halves to even
        if (count <= 0) continue;
        lines << Line{GiveGridCell(grid, QStringLiteral("Code"), r), GiveGridCell(grid, QStringLiteral("Batch"), r), count};
    }
    return lines;
}

QString barcodeData(const QString& value) {
    const QString v = value.trimmed();
    bool whole = false;
    const qlonglong n = v.toLongLong(&whole);
    if (whole && n >= 0) return QString::number(n).rightJustified(5, QLatin1Char('0'));
    return value;
}

QString itemText(const QString& name, const Goods& g, int serial) {
    static const QHash<QString, QString Goods::*> plain{
        {QStringLiteral("_#P.Code"), &Goods::pCode},         {QStringLiteral("_#Product"), &Goods::pName},
        {QStringLiteral("_#Batch"), &Goods::batchCode},       {QStringLiteral("_#Manufact"), &Goods::manfName},
        {QStringLiteral("_#Generic"), &Goods::genericName}};
    static const QHash<QString, QString Goods::*> figures{
        {QStringLiteral("_#PRate"), &Goods::purRate}, {QStringLiteral("_#SRate"), &Goods::salesRate},
        {QStringLiteral("_#DRate"), &Goods::displayRate}, {QStringLiteral("_#MRP"), &Goods::mrp}};
    const QString key = name.trimmed();
    if (key == QLatin1String("_#Sl.No")) return QString::number(serial);
    if (key == LabelFormat::kProductBarcode) return barcodeData(g.pCode);
    // The batch's code as written (a maker's keeps the zeros it starts with),
    // the program's own numbers at least five digits.
    if (key == LabelFormat::kBatchBarcode) return g.barCode.isEmpty() ? QString() : g.barCode.rightJustified(5, QLatin1Char('0'));
    if (auto it = plain.find(key); it != plain.end()) return g.*(it.value());
    if (auto it = figures.find(key); it != figures.end())
        return (g.*(it.value())).isEmpty() ? QString() : fnFormatNumber(g.*(it.value()));
    QString text = name;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

std::optional<QString> barcodeTooWide(const LabelFormat::Format& format, const QList<QStringList>& labels) {
    const double perUnit = LabelUnits::twipsPer(format.inches());
    // A label's share of the sheet: the label and the gap before the next one.
    const double room = double(format.width + format.horizontalGap) * perUnit;
    QHash<QString, double> widths;  // by the symbol's data and size
    for (const QStringList& cells : labels)
        for (int k = 0; k < format.items.size() && k < cells.size(); ++k) {
            const LabelFormat::Item& item = format.items[k];
            if (!item.isBarcode() || cells[k].isEmpty()) continue;
            const QString key = cells[k] + QLatin1Char('\n') + QString::number(item.fontSize);
            auto it = widths.find(key);
            if (it == widths.end()) it = widths.insert(key, barcodeSize(cells[k], item.fontSize).width());
            const double end = item.left + *it;
            if (end <= room + 0.5) continue;
            const QString unit = format.inches() ? QStringLiteral("in") : QStringLiteral("cm");
            const auto n = [&](double twips) { return QString::number(twips / perUnit, 'f', 2); };
            return QStringLiteral("The bar code %1 does not fit the label: from where the design places it, it "
                                  "needs %2 %4, and the label with its gap is %3 %4 wide. Make the bar code "
                                  "smaller or place it further left in the Barcode Designer.")
                .arg(cells[k], n(end), n(room), unit);
        }
    return std::nullopt;
}

Outcome collectLabels(Connection& conn, const LabelFormat::Format& format, const QList<Line>& lines,
                      QList<QStringList>* labels) {
    labels->clear();
    if (lines.isEmpty()) return Outcome::done();
    qint64 total = 0;
    for (const Line& l : lines) total += l.labels;
    if (total > kMaxLabels)
        return Outcome::failure(QStringLiteral("At most %1 labels print in one run; these lines ask for %2.")
                                    .arg(kMaxLabels)
                                    .arg(total),
                                kProductName, MsgBox::Critical);
    try {
        // Every line's goods in one query.
        QStringList pairs;
        QVariantList values;
        for (const Line& l : lines) {
            pairs << QStringLiteral("(?, ?)");
            values << l.code << l.batch;
        }
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT product.PCode, productbatch.BarCode, product.PName, productbatch.Batchcode, "
                           "productbatch.PurRate, productbatch.SalesRate, productbatch.DisplayRate, productbatch.MRP, "
                           "manufacturer.ManfName, genericnames.GenericName, productbatch.BarcodeDigits "
                           "FROM product LEFT JOIN productbatch ON product.PCode = productbatch.PCode "
                           "LEFT JOIN manufacturer ON product.Manfcode = manufacturer.ManfCode "
                           "LEFT JOIN genericnames ON product.GenericID = genericnames.GenericID "
                           "WHERE (product.PCode, productbatch.BatchCode) IN (") +
                pairs.join(QStringLiteral(", ")) + QLatin1Char(')'),
            values);
        QHash<QString, Goods> found;
        auto key = [](const QString& code, const QString& batch) { return code.toUpper() + QChar(0) + batch.toUpper(); };
        for (; !rs.eof(); rs.moveNext()) {
            auto text = [&](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
            const std::optional<Barcode> barcode = storedBarcode(rs.value(1), rs.value(10));
            const QString code = barcode ? barcode->text() : QString();
            const Goods g{text(0), code, text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9)};
            found.insert(key(g.pCode, g.batchCode), g);
        }
        int serial = 0;
        for (const Line& l : lines) {
            const auto it = found.constFind(key(l.code, l.batch));
            if (it == found.constEnd())
                return Outcome::failure(QStringLiteral("Product %1 has no batch %2.").arg(l.code, l.batch), kProductName,
                                        MsgBox::Critical);
            for (int n = 0; n < l.labels; ++n) {
                ++serial;
                QStringList cells;
                for (const LabelFormat::Item& item : format.items) cells << itemText(item.name, *it, serial);
                labels->append(cells);
            }
        }
        if (const std::optional<QString> tooWide = barcodeTooWide(format, *labels)) {
            labels->clear();
            return Outcome::failure(*tooWide, kProductName, MsgBox::Critical);
        }
        return Outcome::done();
    } catch (const std::exception& e) {
        labels->clear();
        return Outcome::failure(e, kProductName, MsgBox::Critical);
    }
}

namespace {

// A Code 39 symbol of the data laid out by zint, freed when it goes.
class Code39 {
public:
    explicit Code39(const QString& data) : symbol_(ZBarcode_Create()) {
        if (!symbol_ || data.isEmpty()) return;
        symbol_->symbology = BARCODE_CODE39;
        symbol_->show_hrt = 0;
        const QByteArray bytes = data.toLatin1();
        ok_ = ZBarcode_Encode(symbol_, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())) < 5 &&
              ZBarcode_Buffer_Vector(symbol_, 0) < 5 && symbol_->vector && symbol_->vector->width > 0;
    }
    ~Code39() {
        if (symbol_) ZBarcode_Delete(symbol_);
    }
    Code39(const Code39&) = delete;
    Code39& operator=(const Code39&) = delete;
    bool ok() const { return ok_; }
    // About one character of the font per Code 39 character: 16 modules to the
    // em; bars as high as the font size.
    static double module(int fontSize) { return std::max(1, fontSize) * 20.0 / 16.0; }
    static double height(int fontSize) { return std::max(1, fontSize) * 20.0; }
    double width(int fontSize) const { return module(fontSize) * symbol_->width; }
    double scale(int fontSize) const { return module(fontSize) * symbol_->width / symbol_->vector->width; }
    const zint_vector_rect* bars() const { return symbol_->vector->rectangles; }

private:
    zint_symbol* symbol_;
    bool ok_ = false;
};

}  // namespace

bool drawBarcode(QPainter& painter, const QPointF& at, const QString& data, int fontSize) {
    if (data.isEmpty()) return true;
    const Code39 symbol(data);
    if (!symbol.ok()) return false;
    const double scale = symbol.scale(fontSize), height = Code39::height(fontSize);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = symbol.bars(); r; r = r->next)
        painter.drawRect(QRectF(at.x() + r->x * scale, at.y(), r->width * scale, height));
    painter.restore();
    return true;
}

QSizeF barcodeSize(const QString& data, int fontSize) {
    const Code39 symbol(data);
    return symbol.ok() ? QSizeF(symbol.width(fontSize), Code39::height(fontSize)) : QSizeF();
}

Outcome paintLabels(QPagedPaintDevice& device, const LabelFormat::Format& format, const QList<QStringList>& labels) {
    const QSize page = LabelSheet::pageTwips(format);
    if (!device.setPageSize(QPageSize(QSizeF(page.width() / 1440.0, page.height() / 1440.0), QPageSize::Inch,
                                      QStringLiteral("Labels"), QPageSize::ExactMatch)) ||
        !device.setPageMargins(QMarginsF(0, 0, 0, 0)))
        return Outcome::failure(QStringLiteral("The printer does not take the label sheet's page size."), kProductName,
                                MsgBox::Critical);
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::failure(QStringLiteral("The labels could not be printed: the printer did not start."),
                                kProductName, MsgBox::Critical);
    const double perTwip = device.logicalDpiX() / 1440.0;
    painter.scale(perTwip, device.logicalDpiY() / 1440.0);
    int sheet = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const LabelSheet::Spot s = LabelSheet::spot(format, i);
        if (s.page != sheet) {
            if (!device.newPage()) {
                painter.end();
                return Outcome::failure(QStringLiteral("The printer did not start a new sheet."), kProductName,
                                        MsgBox::Critical);
            }
            sheet = s.page;
        }
        for (int k = 0; k < format.items.size() && k < labels[i].size(); ++k) {
            const LabelFormat::Item& item = format.items[k];
            const QPointF at = s.origin + QPointF(item.left, item.top);
            if (item.isBarcode()) {
                if (!drawBarcode(painter, at, labels[i][k], item.fontSize)) {
                    painter.end();
                    return Outcome::failure(
                        QStringLiteral("\"%1\" cannot be printed as a Code 39 bar code.").arg(labels[i][k]),
                        kProductName, MsgBox::Critical);
                }
                continue;
            }
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(std::max(1, item.fontSize) * 20);  // twips
            painter.setFont(font);
            // The position is the text's top left.
            painter.drawText(at + QPointF(0, QFontMetricsF(font).ascent()), labels[i][k]);
        }
    }
    painter.end();
    return Outcome::done();
}

namespace {

Printer systemPrinter() {
    Printer p;
    p.names = [] { return QPrinterInfo::availablePrinterNames(); };
    p.installed = [](const QString& name) {
        return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
    };
    p.textOnly = [](const QString& name) { return printerDriverName(QPrinterInfo::printerInfo(name)) == QLatin1String("TTY"); };
    p.open = [](const QString& name, QString* failure) -> std::unique_ptr<QPagedPaintDevice> {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(name);
        printer->setFullPage(true);
        if (!printer->isValid()) {
            if (failure) *failure = QStringLiteral("The printer %1 cannot be used.").arg(name);
            return nullptr;
        }
        return printer;
    };
    return p;
}

Printer& current() {
    static Printer p = systemPrinter();
    return p;
}

}  // namespace

Printer setPrinter(Printer printer) {
    Printer old = current();
    current() = printer.open ? std::move(printer) : systemPrinter();
    return old;
}

const Printer& printer() { return current(); }

}  // namespace LabelPrint
