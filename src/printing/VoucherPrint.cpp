#include "printing/VoucherPrint.h"

#include "printing/GraphicsPage.h"
#include "printing/LayoutSlots.h"
#include "printing/TextPage.h"
#include "platform/RawPrint.h"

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
    // The older voucher forms serve one kind each.
    static const struct {
        const char* name;
        int slot;
    } older[] = {{"frmsalesinvoice", 1}, {"frmsalesreturn", 2}, {"frmsalesestimation", 3}, {"frmpurchasereturn", 5}};
    for (const auto& o : older)
        if (name == QLatin1String(o.name)) return o.slot;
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
    // No printer set (none is installed, or none chosen): the voucher goes to a
    // preview, from which it can still be printed on any queue or kept as a PDF.
    p.preview = printerPort.trimmed().isEmpty();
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

bool fillsBand(int slot, int band) {
    switch (band) {
        case layout::Adjust: return slot >= 1 && slot <= 5;
        case layout::Grand: return (slot >= 1 && slot <= 6) || (slot >= 17 && slot <= 22);
        case layout::Pay: return slot == 1;
        default: return true;
    }
}

bool printsPerRow(int slot) {
    return slot == 10 || slot == 11 || slot == 12 || slot == 13 || slot == 15 || slot == 16;
}

namespace {

int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// No window: every label prints its caption and no band repeats.
class CaptionsOnly : public VoucherValues {
public:
    QString header(const layout::Label& l) override { return l.caption; }
    int detailRows() override { return 0; }
    bool skipRow(int) override { return false; }
    QString detail(const layout::Label& l, int) override { return l.caption; }
    int adjustRows() override { return 0; }
    QString adjust(const layout::Label& l, int) override { return l.caption; }
    QString footer(const layout::Label& l) override { return l.caption; }
    QString grand(const layout::Label& l) override { return l.caption; }
    int payRows() override { return 0; }
    QString pay(const layout::Label& l, int) override { return l.caption; }
};

// The value of a label of a band, for the band's row (0 for the bands that do not repeat).
QString valueOf(VoucherValues& v, int band, const layout::Label& l, int row) {
    switch (band) {
        case layout::Header: return v.header(l);
        case layout::Detail: return v.detail(l, row);
        case layout::Adjust: return v.adjust(l, row);
        case layout::Footer: return v.footer(l);
        case layout::Grand: return v.grand(l);
        default: return v.pay(l, row);
    }
}

// The rows of a band that print, in order: the voucher grid's rows less those
// marked "X", the add/less and payment rows, or one pass for the other bands.
QList<int> bandRows(VoucherValues& v, const layout::Layout& l, int band, int slot) {
    QList<int> rows;
    if (!fillsBand(slot, band)) return rows;
    // A band with no items reads nothing: its grid need not be there.
    if (band != layout::Detail && l.bands[band].labels.isEmpty() && l.bands[band].lines.isEmpty()) return rows;
    if (band == layout::Detail) {
        const int n = v.detailRows();
        for (int r = 1; r <= n; ++r)
            if (!v.skipRow(r)) rows << r;
    } else if (band == layout::Adjust || band == layout::Pay) {
        const int n = band == layout::Adjust ? v.adjustRows() : v.payRows();
        for (int r = 1; r <= n; ++r) rows << r;
    } else {
        rows << 0;
    }
    return rows;
}

// The row of a label in its band (design twips plus the reading offset of 200).
int labelRow(const layout::Label& l) { return roundEven((l.top + 200) / 200); }

}  // namespace

QByteArray composeText(const layout::Layout& l, VoucherValues* values, int slot) {
    using namespace textprint;
    CaptionsOnly captions;
    VoucherValues& v = values ? *values : captions;
    std::array<TextPage, layout::kBandCount> pages{TextPage(kBandRows[0]), TextPage(kBandRows[1]),
                                                   TextPage(kBandRows[2]), TextPage(kBandRows[3]),
                                                   TextPage(kBandRows[4]), TextPage(kBandRows[5])};
    TextSettings s = settingsFrom(l);
    const int dataRows = v.detailRows();
    if (s.lines[layout::Detail] == 0) {
        s.lines[layout::Detail] = dataRows;
        s.detailLinesDefaulted = true;
    }
    int rowsPrinted = 0;
    for (int b : {layout::Header, layout::Detail, layout::Adjust, layout::Footer, layout::Grand, layout::Pay}) {
        const QList<int> rows = bandRows(v, l, b, slot);
        const bool repeats = b == layout::Detail || b == layout::Adjust || b == layout::Pay;
        int offset = 0;
        int deepest = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const int r = rows.at(i);
            if (i == 0) {
                // A band's lines go in once, with its first row.
                const int factor = b == layout::Detail ? r : b == layout::Adjust || b == layout::Pay ? s.lines[b] : 0;
                for (const layout::Line& ln : l.bands[b].lines)
                    if (ln.visible)
                        placeLine(pages[b], ln.left + 100, ln.top + 200, ln.length + 200, ln.orientation,
                                  repeats ? factor : 0, dataRows);
            }
            int rowDeepest = 0;
            for (const layout::Label& lb : l.bands[b].labels) {
                const QString text = valueOf(v, b, lb, r);
                const int row = lb.visible ? placeLabel(pages[b], b,
                                                        {lb.left + 100, lb.top + 200, lb.bold, lb.fontSize,
                                                         lb.rightAligned, static_cast<int>(lb.caption.size())},
                                                        text, offset)
                                           : labelRow(lb) + offset;
                deepest = std::max(deepest, row);
                rowDeepest = std::max(rowDeepest, row);
            }
            if (b == layout::Detail) {
                ++rowsPrinted;
                if (i == 0) {
                    s.rowsPerLine = rowDeepest;
                    if (s.detailLinesDefaulted) s.lines[layout::Detail] *= rowDeepest;
                }
            }
            offset = deepest;
        }
        if (b == layout::Detail && !rows.isEmpty()) s.detailRowsUsed = deepest;
        if (b == layout::Pay) s.payRowsUsed = deepest;
    }
    s.rowsPrinted = rowsPrinted;
    TextPrinter printer(pages, s);
    return printsPerRow(slot) ? printer.printPerRow() : printer.printPages();
}

namespace {

// A label ready to draw: its column, its line within its band (and within its
// row for the repeating bands), the text and the style.
struct Drawn {
    double column = 0;
    double line = 0;
    QString text;
    GraphicsPage::Style style;
};

struct BandDrawing {
    QList<QList<Drawn>> rows;  // one list per printed row (one row for the plain bands)
    double rowHeight = 0;      // lines of one row: the deepest line of the first row
};

// Voucher pages on a graphics device: the bands stacked from the top scroll
// lines, the detail rows continued on new pages that repeat the header.
class GraphicsVoucher {
public:
    GraphicsVoucher(const layout::Layout& l, GraphicsPage& page, std::array<BandDrawing, layout::kBandCount>& bands,
                    double detailLines, bool continuous)
        : l_(l), page_(page), bands_(bands), continuous_(continuous) {
        start_[layout::Header] = roundEven(l.forwardScroll);
        const double heights[] = {std::nearbyint(l.lineLimits[layout::Header]), detailLines,
                                  std::nearbyint(l.lineLimits[layout::Footer]), std::nearbyint(l.lineLimits[layout::Adjust]),
                                  std::nearbyint(l.lineLimits[layout::Grand]), std::nearbyint(l.lineLimits[layout::Pay])};
        for (int b = 0; b < layout::kBandCount; ++b) {
            lines_[b] = heights[b];
            if (b > 0) start_[b] = start_[b - 1] + heights[b - 1];
        }
    }

    Outcome logo(const QString& title) {
        if (!l_.logo) return Outcome::done();
        // At its own place on the page, whatever the scroll lines above the header.
        return page_.drawLogo(l_.logo->left * 4 / 430, l_.logo->top / 200, l_.logo->picture, title);
    }

    // A horizontal line ends three columns short of its length; a vertical one
    // spans its length less a line, in the repeating bands the band's lines.
    void bandLines(int b) {
        const bool list = b == layout::Detail || b == layout::Adjust || b == layout::Pay;
        for (const layout::Line& ln : l_.bands[b].lines) {
            if (!ln.visible) continue;
            const double length = ln.length + 200;
            const double drawn = !ln.vertical() ? length - 3 * 108
                                 : list        ? (lines_[b] - 1) * 200
                                               : length - 200;
            if (drawn > 0) page_.drawLine((ln.left + 100) / 108, (ln.top + 200) / 200 + start_[b], drawn, ln.vertical());
        }
    }

    // sbEndCheck: before a label prints, a position below the lowest line
    // allowed (the page end, or two lines above it for a detail band as long as
    // the voucher) goes back to that line, so the label ends the page and
    // prints at the top of the next. In such a detail band the page ends here
    // and 0 comes back; otherwise the line, rounded.
    int sbEndCheck(double line) {
        const double lowest = continuous_ ? page_.lines() - 2 : page_.lines();
        if (page_.line() > lowest) {
            page_.setPosition(page_.column(), lowest);
            if (continuous_ && inDetail_) {
                endPage(2);
                return 0;
            }
        }
        return roundEven(line);
    }

    // Feeds the lines and makes sure the page has ended.
    void endPage(int lines) {
        const int before = page_.pagesStarted();
        page_.feedLines(lines);
        if (page_.pagesStarted() == before) page_.newPage();
    }

    // sbPrintBandLabels: a band's labels from its first line; a label below the
    // band's bottom line ends the band. The add/less rows print a line apart
    // from one line below their labels' line, the payment rows a line apart
    // from it. Then the position feeds on to the band's bottom line, which ends
    // the page when the band reaches past it.
    void bandLabels(int b, const QList<QList<Drawn>>& rows, double start) {
        const double bottomLine = start + lines_[b];
        const double bottom = std::nearbyint(bottomLine + shift_ + page_.yOffset());
        int last = roundEven(start + shift_);  // a band without labels feeds from its first line
        for (int i = 0; i < rows.size(); ++i) {
            const double step = b == layout::Adjust ? i + 1 : b == layout::Pay ? i : 0;
            bool ended = false;
            for (const Drawn& d : rows.at(i)) {
                page_.setPosition(d.column + page_.xOffset(), start + step + d.line + shift_ + page_.yOffset());
                last = roundEven(page_.line());
                if (last > bottom) {
                    ended = true;
                    break;
                }
                sbEndCheck(-1);
                page_.printText(d.text, d.style);
            }
            if (ended) break;
        }
        page_.feedLines(static_cast<int>(std::floor(bottomLine + page_.yOffset() + shift_)) - last);
    }

    void headerAgain() {
        bandLines(layout::Header);
        bandLabels(layout::Header, bands_[layout::Header].rows, start_[layout::Header]);
        bandLines(layout::Detail);
    }

    // sbPrintDetailBand: the voucher's rows one under the other, label by
    // label. A label below the detail band's bottom goes to a new page that
    // repeats the header, and its row goes on there at the first row's lines;
    // the continuation pages move up by the back scroll lines. A detail band
    // as long as the voucher breaks two lines above the page end instead.
    // Returns the row offset of the last row.
    double detailBand() {
        inDetail_ = true;
        const BandDrawing& detail = bands_[layout::Detail];
        const double start = start_[layout::Detail];
        const double bottom = start + lines_[layout::Detail];
        double offset = 0;
        for (int r = 0; r < detail.rows.size(); ++r) {
            if (r > 0) offset += detail.rowHeight;
            for (const Drawn& d : detail.rows.at(r)) {
                double line = start + d.line + offset + shift_;
                // A label that does not fit even in a page's first row prints
                // where it stands: a new page would not make room for it.
                if (offset > 0 && roundEven(line) > bottom + shift_) {
                    endPage(roundEven(page_.lines() + shift_ - line));
                    shift_ = -std::nearbyint(l_.backScroll);
                    headerAgain();
                    offset = 0;
                    line = start + d.line + shift_;
                }
                page_.setPosition(d.column, line + page_.yOffset());
                if (sbEndCheck(offset) == 0 && offset > 0) {
                    offset = 0;
                    headerAgain();
                    page_.setPosition(d.column, start + d.line + shift_ + page_.yOffset());
                }
                page_.printText(d.text, d.style);
            }
        }
        if (continuous_) page_.feedLines(3);
        inDetail_ = false;
        return offset;
    }

    // Whole-voucher pages.
    void wholeVoucher() {
        bandLines(layout::Header);
        bandLabels(layout::Header, bands_[layout::Header].rows, start_[layout::Header]);
        bandLines(layout::Detail);
        const double lastRow = detailBand();
        if (continuous_) {
            // The closing bands follow the rows of the last page. When they do
            // not fit above the lowest line they go to a new page that repeats
            // the header, in place of the rows.
            double next = start_[layout::Detail] + lastRow + bands_[layout::Detail].rowHeight;
            double closing = 0;
            for (int b : {layout::Footer, layout::Adjust, layout::Grand, layout::Pay}) closing += lines_[b];
            if (!bands_[layout::Detail].rows.isEmpty() &&
                next + closing + shift_ + page_.yOffset() > page_.lines() - 2 && lastRow > 0) {
                if (!page_.pageIsBlank()) page_.newPage();
                headerAgain();
                next = start_[layout::Detail];
            }
            const double moved = next - start_[layout::Footer];
            for (int b : {layout::Footer, layout::Adjust, layout::Grand, layout::Pay}) start_[b] += moved;
        }
        for (int b : {layout::Footer, layout::Adjust, layout::Grand, layout::Pay}) {
            bandLines(b);
            bandLabels(b, bands_[b].rows, start_[b]);
        }
        page_.feedLines(roundEven(l_.endSkip));
    }

    // A page per voucher row: header, that row, footer. A row whose page the
    // feeds have already ended starts on that next page; the last row forces
    // no page after it.
    void perRow() {
        const BandDrawing& detail = bands_[layout::Detail];
        for (int i = 0; i < detail.rows.size(); ++i) {
            bandLines(layout::Header);
            bandLabels(layout::Header, bands_[layout::Header].rows, start_[layout::Header]);
            bandLines(layout::Detail);
            bandLabels(layout::Detail, {detail.rows.at(i)}, start_[layout::Detail]);
            bandLines(layout::Footer);
            bandLabels(layout::Footer, bands_[layout::Footer].rows, start_[layout::Footer]);
            page_.feedLines(roundEven(l_.endSkip));
            if (i + 1 < detail.rows.size() && !page_.pageIsBlank()) page_.newPage();
            shift_ = -std::nearbyint(l_.backScroll);
        }
    }

private:
    const layout::Layout& l_;
    GraphicsPage& page_;
    std::array<BandDrawing, layout::kBandCount>& bands_;
    bool continuous_;
    bool inDetail_ = false;
    std::array<double, layout::kBandCount> start_{};
    std::array<double, layout::kBandCount> lines_{};
    double shift_ = 0;
};

}  // namespace

GraphicsPrint composeGraphics(const layout::Layout& l, VoucherValues* values, int slot, const QString& title) {
    CaptionsOnly captions;
    VoucherValues& v = values ? *values : captions;
    // Every value is read before the printer starts: a failing read prints nothing.
    std::array<BandDrawing, layout::kBandCount> bands;
    double detailLines = std::nearbyint(l.lineLimits[layout::Detail]);
    const bool continuous = detailLines == 0;
    for (int b = 0; b < layout::kBandCount; ++b) {
        const QList<int> rows = bandRows(v, l, b, slot);
        for (int i = 0; i < rows.size(); ++i) {
            QList<Drawn> drawn;
            double deepest = 0;
            for (const layout::Label& lb : l.bands[b].labels) {
                const QString text = valueOf(v, b, lb, rows.at(i));
                deepest = std::max(deepest, double(labelRow(lb)));
                if (!lb.visible) continue;
                Drawn d;
                d.style.fontName = lb.fontName;
                // Labels print at 11 points; the header and closing bands print
                // sizes from 10 up as set and size 8 at 7 points.
                d.style.pointSize = 11;
                if (b != layout::Detail && lb.fontSize >= 10) d.style.pointSize = lb.fontSize;
                if (b != layout::Detail && lb.fontSize == 8) d.style.pointSize = 7;
                d.style.bold = lb.bold;
                // Right alignment steps by the size mark of the label: 0.45 a
                // character from 10 points up, 0.23 at 8 points, otherwise 0.3;
                // the width is taken at the base size of 11 points.
                if (b != layout::Detail && lb.fontSize >= 10) d.style.alignFactor = 0.45;
                if (b != layout::Detail && lb.fontSize == 8) d.style.alignFactor = 0.23;
                d.style.rightAligned = lb.rightAligned;
                d.style.anchorTwips = lb.left + 100;
                d.text = text;
                if (lb.rightAligned && d.text.endsWith(QLatin1Char('<'))) d.text.chop(1);
                d.column = (lb.left + 100) * 4 / 430;
                d.line = (lb.top + 200) / 200;
                drawn << d;
            }
            if (i == 0) bands[b].rowHeight = deepest;
            bands[b].rows << drawn;
        }
    }
    // Without a limit the detail band is as long as the voucher's rows; on a
    // page per row, as long as one row.
    if (continuous)
        detailLines = (printsPerRow(slot) ? 1 : bands[layout::Detail].rows.size()) * bands[layout::Detail].rowHeight;

    // The pages are drawn from the values read above, as often as asked.
    return [l, bands, detailLines, continuous, slot, title](QPagedPaintDevice& device) mutable {
        GraphicsPage page(device, roundEven(l.pageWidth), roundEven(l.pageHeight), l.isA4());
        if (!page.begin())
            return Outcome::failure(
                QStringLiteral("The printer could not start the print.\n") + QString::fromLatin1(RawPrint::kWhereToSetPrinter),
                title);
        GraphicsVoucher voucher(l, page, bands, detailLines, continuous);
        const Outcome logo = voucher.logo(title);
        if (logo.ok()) {
            if (printsPerRow(slot))
                voucher.perRow();
            else
                voucher.wholeVoucher();
        }
        const bool finished = page.finish();
        if (!logo.ok()) return logo;
        if (!finished)
            return Outcome::failure(
                QStringLiteral("The print could not be completed.\n") + QString::fromLatin1(RawPrint::kWhereToSetPrinter),
                title, MsgBox::Critical);
        return Outcome::done();
    };
}

Outcome printGraphics(const layout::Layout& l, VoucherValues* values, int slot, QPagedPaintDevice& device,
                      const QString& title) {
    return composeGraphics(l, values, slot, title)(device);
}

}  // namespace VoucherPrint
