#include "printing/VoucherPrint.h"

#include "printing/GraphicsPage.h"
#include "printing/LayoutSlots.h"
#include "printing/TextPage.h"

#include <QFileInfo>

#include <cmath>

namespace VoucherPrint {

int slotFor(const QString& formName, const QString& caption, const QString& transType, int previous) {
    const QString name = formName.toLower();
    const QString kind = transType.trimmed().toUpper();
    if (name == QLatin1String("frmnewsales")) {
        if (kind == QLatin1String("SI")) return 1;
        if (kind == QLatin1String("SR")) return 2;
        if (kind == QLatin1String("PS")) return 3;
        return previous;
    }
    if (name == QLatin1String("frmnewpurchaseinvoice")) {
        if (kind == QLatin1String("PI")) return 4;
        if (kind == QLatin1String("PR")) return 5;
        if (kind == QLatin1String("PP")) return 6;
        return previous;
    }
    if (name == QLatin1String("frmbankpay") || name == QLatin1String("frmcashpay"))
        return caption.compare(QLatin1String("Bank Payment"), Qt::CaseInsensitive) == 0 ? 9 : 11;
    if (name == QLatin1String("frmbankrcpt") || name == QLatin1String("frmcashrcpt"))
        return caption.compare(QLatin1String("Bank Receipt"), Qt::CaseInsensitive) == 0 ? 10 : 12;
    static const struct {
        const char* name;
        int slot;
    } fixed[] = {{"frmmr", 7},         {"frmdeliverynote", 8}, {"frmjourentry", 13},   {"frmcrnote", 14},
                 {"frmdbnote", 15},    {"frminwardflow", 16},  {"frmoutwardflow", 17}, {"frmos", 18},
                 {"frmshortage", 19},  {"frmexcess", 20},      {"frmdamage", 21},      {"frmpos", 22}};
    for (const auto& f : fixed)
        if (name == QLatin1String(f.name)) return f.slot;
    return previous;
}

QString noFormatQuestion(const QString& formName) {
    return QStringLiteral("No Format Set For") + formName.mid(3) + QStringLiteral(".\nDo You Want To Set A Format Now");
}

Prepared prepare(Connection& conn, int slot, const QString& printerPort, const QString& formName) {
    Prepared p;
    QString stored;
    if (slot > 0) {
        const std::optional<QString> v = LayoutSlots::storedFormat(conn, slot);
        if (!v) {
            p.check = Check::ReadFailed;
            p.message = QStringLiteral("This company has no layout row for slot %1.").arg(slot);
            return p;
        }
        stored = v->trimmed();
    }
    if (printerPort.trimmed().isEmpty()) {
        p.check = Check::PortNotSet;
        p.message = QStringLiteral("Printer Port Not Set");
        return p;
    }
    if (stored.isEmpty()) {
        p.check = Check::NoFormat;
        p.message = noFormatQuestion(formName);
        return p;
    }
    p.path = LayoutSlots::resolvePath(stored);
    if (!QFileInfo(p.path).isFile()) {
        p.check = Check::FileMissing;
        p.message = QStringLiteral("Invoice File Format Not Found");
        return p;
    }
    const layout::ReadResult r = layout::readLayoutFile(p.path);
    if (r.ok() && r.layout->shortHeader) {
        p.check = Check::BadHeader;
        p.message = QStringLiteral("Error In Print Allignment");
        return p;
    }
    if (!r.ok()) {
        // A header of the wrong size is the alignment message; any other fault names its record.
        p.check = r.error.record == 1 ? Check::BadHeader : Check::ReadFailed;
        p.message = r.error.record == 1 ? QStringLiteral("Error In Print Allignment") : r.error.text();
        return p;
    }
    for (int b = 0; b < layout::kBandCount; ++b)
        if (r.layout->bands[b].records > layout::kMaxBandRecords) {
            p.check = Check::ReadFailed;
            p.message = QStringLiteral("A band of the layout %1 holds more than %2 items.").arg(p.path).arg(layout::kMaxBandRecords);
            return p;
        }
    p.layout = *r.layout;
    return p;
}

namespace {

QString labelText(int band, const layout::Label& lb, const ValueOf& valueOf) {
    if (lb.boundField.isEmpty() || !valueOf) return lb.caption;
    return valueOf(band, lb).value_or(lb.caption);
}

}  // namespace

QByteArray composeText(const layout::Layout& l, const ValueOf& valueOf) {
    using namespace textprint;
    std::array<TextPage, layout::kBandCount> pages{TextPage(kBandRows[0]), TextPage(kBandRows[1]),
                                                   TextPage(kBandRows[2]), TextPage(kBandRows[3]),
                                                   TextPage(kBandRows[4]), TextPage(kBandRows[5])};
    TextSettings s = settingsFrom(l);
    for (int b = 0; b < layout::kBandCount; ++b) {
        if (b == layout::Detail) continue;  // no voucher rows here
        for (const layout::Label& lb : l.bands[b].labels) {
            const QString text = labelText(b, lb, valueOf);
            if (!lb.visible) continue;
            const int row = placeLabel(pages[b], b, {lb.left + 100, lb.top + 200, lb.bold, lb.fontSize, lb.rightAligned,
                                                     static_cast<int>(lb.caption.size())},
                                       text);
            if (b == layout::Pay) s.payRowsUsed = std::max(s.payRowsUsed, row);
        }
        for (const layout::Line& ln : l.bands[b].lines)
            if (ln.visible) placeLine(pages[b], ln.left + 100, ln.top + 200, ln.length + 200, ln.orientation);
    }
    TextPrinter printer(pages, s);
    return printer.printPages();
}

Outcome printGraphics(const layout::Layout& l, const ValueOf& valueOf, QPagedPaintDevice& device, const QString& title) {
    GraphicsPage page(device, static_cast<int>(std::nearbyint(l.pageWidth)), static_cast<int>(std::nearbyint(l.pageHeight)));
    if (!page.begin()) return Outcome::failure(QStringLiteral("The printer could not start the print."), title);
    double first = std::nearbyint(l.forwardScroll);
    Outcome logo = Outcome::done();
    for (int b = 0; b < layout::kBandCount; ++b) {
        if (b == layout::Header && l.logo)
            logo = page.drawLogo(l.logo->left * 4 / 430, l.logo->top / 200 + first, l.logo->picture, title);
        if (!logo.ok()) break;
        for (const layout::Line& ln : l.bands[b].lines)
            if (ln.visible) page.drawLine((ln.left + 100) / 108, (ln.top + 200) / 200 + first, ln.length + 200, ln.vertical());
        for (const layout::Label& lb : l.bands[b].labels) {
            const QString text = labelText(b, lb, valueOf);
            if (!lb.visible || b == layout::Detail) continue;
            GraphicsPage::Style style;
            style.fontName = lb.fontName;
            style.pointSize = lb.fontSize;
            style.bold = lb.bold;
            style.rightAligned = lb.rightAligned;
            style.anchorTwips = lb.left + 100;
            QString shown = text;
            if (lb.rightAligned && shown.endsWith(QLatin1Char('<'))) shown.chop(1);
            page.setPosition((lb.left + 100) * 4 / 430 + page.xOffset(), (lb.top + 200) / 200 + first + page.yOffset());
            page.printText(shown, style);
        }
        first += std::nearbyint(l.lineLimits[b]);
    }
    const bool finished = page.finish();
    if (!logo.ok()) return logo;
    if (!finished) return Outcome::failure(QStringLiteral("The print could not be completed."), title, MsgBox::Critical);
    return Outcome::done();
}

}  // namespace VoucherPrint
