#include "printing/TextPage.h"

#include <algorithm>
#include <cmath>

namespace textprint {

namespace {

// Whole numbers as the layouts are converted: to the nearest, halves to even.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

QString where(int row, int col) { return QStringLiteral("row %1, column %2").arg(row).arg(col); }

}  // namespace

Cell printerByte(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 256) return Cell(u);
    // The letters the printer's single-byte set holds above Latin-1 (0x80 to 0x9F).
    static const char16_t upper[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                       0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (upper[i] == u) return Cell(0x80 + i);
    return Cell('?');
}

TextPage::TextPage(int rows) : rows_(rows), cells_(rows * kColumns, kEmpty) {}

int TextPage::index(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > kColumns)
        throw TextPrintError(QStringLiteral("The layout places text outside the printed page (%1; the page has %2 rows "
                                            "of %3 columns).")
                                 .arg(where(row, col))
                                 .arg(rows_)
                                 .arg(kColumns)
                                 .toStdString());
    return (row - 1) * kColumns + (col - 1);
}

Cell TextPage::at(int row, int col) const { return cells_.at(index(row, col)); }

void TextPage::set(int row, int col, Cell c) { cells_[index(row, col)] = c; }

void TextPage::clear() { cells_.fill(kEmpty); }

void joinBoxChars(TextPage& page, int row, int col, int rows) {
    const bool up = row >= 2 && page.at(row - 1, col) == kVLine;
    const bool down = row < rows && page.at(row + 1, col) == kVLine;
    const bool left = col >= 2 && page.at(row, col - 1) == kHLine;
    const bool right = col < kColumns && page.at(row, col + 1) == kHLine;
    struct Junction {
        bool up, down, left, right;
        Cell cell;
    };
    static const Junction table[] = {{true, true, true, true, 197},    {false, true, false, true, 218},
                                     {false, true, true, true, 194},   {false, true, true, false, 191},
                                     {true, true, false, true, 195},   {true, true, true, false, 180},
                                     {true, false, false, true, 192},  {true, false, true, true, 193},
                                     {true, false, true, false, 217}};
    for (const Junction& j : table)
        if (j.up == up && j.down == down && j.left == left && j.right == right) {
            page.set(row, col, j.cell);
            return;
        }
}

void placeLine(TextPage& page, double left, double top, double length, int orientation, int rowsFactor,
               int itemLines) {
    if (orientation != 2) {
        const int n = roundEven(length / 108 - 2);
        int r = roundEven(top / 200);
        if (r == 0) r = 1;
        const int c0 = roundEven(left / 108);
        for (int i = 1; i <= n; ++i) page.set(r, std::max(1, c0 + i - 1), kHLine);
        return;
    }
    int n = roundEven(length) / 200;
    int r0 = roundEven(top / 200);
    if (r0 == 0) r0 = 1;
    // A line drawn down the voucher's rows stops at the page's last row: a
    // voucher of many lines, or one whose first lines are skipped, still prints.
    if (rowsFactor != 0) n = std::min(rowsFactor * itemLines, page.rows() - std::max(1, r0) + 1);
    const int c = roundEven(left / 108);
    for (int i = 1; i <= n; ++i) page.set(std::max(1, r0 + i - 1), c, kVLine);
}

int placeLabel(TextPage& page, int band, const Placement& p, const QString& value, int rowOffset) {
    QList<Cell> cells;
    QString text = value;
    if (p.rightAligned) {
        if (text.endsWith(QLatin1Char('<'))) text.chop(1);
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    }
    for (QChar ch : text) cells.append(printerByte(ch));
    if (p.bold) {
        cells.prepend(BoldOn);
        cells.append(BoldOff);
    }
    if (band != layout::Detail) {
        if (p.fontSize >= 10) {
            cells.prepend(Enlarged);
            cells.append(SizeOff);
        } else if (p.fontSize == 8) {
            cells.prepend(Condensed);
            cells.append(SizeOff);
        }
    }
    const double column = p.x * 4 / 430;
    const int row = roundEven(p.y / 200) + rowOffset;
    if (p.rightAligned) {
        const int last = std::max(1, roundEven(column + p.captionLength - (band == layout::Grand ? 1 : 2)));
        if (cells.size() > last)
            throw TextPrintError(QStringLiteral("A right-aligned value does not fit left of column %1 (row %2).")
                                     .arg(last)
                                     .arg(row)
                                     .toStdString());
        for (int i = 0; i < cells.size(); ++i) page.set(row, last - (cells.size() - 1 - i), cells.at(i));
    } else {
        const int first = std::max(1, roundEven(column));
        for (int i = 0; i < cells.size(); ++i) page.set(row, first + i, cells.at(i));
    }
    return row;
}

QByteArray printerCodes(const QList<Cell>& cells) {
    QByteArray out;
    for (Cell c : cells) {
        if (c > 255 && c < BoldOn) c = '?';
        switch (c) {
            case BoldOn: out += "\x1b" "E"; break;
            case BoldOff: out += "\x1b" "F   "; break;
            case Enlarged: out += '\x0e'; break;
            case Condensed: out += '\x0f'; break;
            case SizeOff: out += '\x12'; break;
            case kEmpty: out += ' '; break;
            default: out += static_cast<char>(c);
        }
    }
    while (out.endsWith(' ')) out.chop(1);
    return out;
}

TextSettings settingsFrom(const layout::Layout& l) {
    TextSettings s;
    s.pageWidth = roundEven(l.pageWidth) * 4;
    s.pageLength = roundEven(roundEven(l.pageHeight) * 2.3);
    for (int b = 0; b < layout::kBandCount; ++b) s.lines[b] = roundEven(l.lineLimits[b]);
    s.forwardScroll = roundEven(l.forwardScroll);
    s.backScroll = roundEven(l.backScroll);
    s.endSkip = roundEven(l.endSkip);
    s.condensed = l.condensed();
    s.detailCondensed = l.detailCondensed();
    return s;
}

TextPrinter::TextPrinter(std::array<TextPage, layout::kBandCount>& pages, const TextSettings& s)
    : pages_(pages), s_(s) {
    if (s_.pageWidth < 1 || s_.pageWidth > kColumns)
        throw TextPrintError(
            QStringLiteral("A text page is %1 characters wide; it may be at most %2.").arg(s_.pageWidth).arg(kColumns).toStdString());
    for (int b = 0; b < layout::kBandCount; ++b)
        if (s_.lines[b] < 0 || s_.lines[b] > pages_[b].rows())
            throw TextPrintError(QStringLiteral("A band of the layout has %1 lines; it may have at most %2.")
                                     .arg(s_.lines[b])
                                     .arg(pages_[b].rows())
                                     .toStdString());
}

void TextPrinter::renderRow(int band, int row, int rowsInUse, bool join, bool condensedLine) {
    TextPage& page = pages_[band];
    QList<Cell> line;
    line.reserve(s_.pageWidth);
    for (int col = 1; col <= s_.pageWidth; ++col) {
        Cell c = page.at(row, col);
        if (c == kEmpty || c == ' ') {
            line.append(' ');
            continue;
        }
        if (join && (c == kHLine || c == kVLine)) {
            joinBoxChars(page, row, col, rowsInUse);
            c = page.at(row, col);
        }
        line.append(c);
    }
    if (condensedLine) out_ += '\x0f';
    out_ += printerCodes(line);
    if (condensedLine) out_ += '\x12';
    out_ += "\r\n";
}

void TextPrinter::printHeader() {
    out_ += s_.condensed ? '\x0f' : '\x12';
    out_ += "\r\n";
    for (int r = 1; r <= s_.lines[layout::Header]; ++r) renderRow(layout::Header, r, s_.lines[layout::Header], true);
}

void TextPrinter::printDetail() {
    for (int r = nextDetailRow_; r < nextDetailRow_ + s_.rowsPerLine; ++r)
        renderRow(layout::Detail, r, s_.detailRowsUsed, true, s_.detailCondensed);
}

void TextPrinter::printBand(int band) {
    const int rowsInUse = band == layout::Pay ? s_.payRowsUsed : s_.lines[band];
    for (int r = 1; r <= s_.lines[band]; ++r) renderRow(band, r, rowsInUse, band != layout::Adjust);
}

void TextPrinter::printBlankLines(int count) {
    for (int i = 0; i < count; ++i) out_ += "\r\n";
}

void TextPrinter::backScroll() {
    for (int i = 0; i < s_.backScroll; ++i) out_ += "\x1bj1";
}

QByteArray TextPrinter::printPages() {
    out_.clear();
    const int H = s_.lines[layout::Header];
    const int D = s_.lines[layout::Detail];
    const int R = s_.rowsPerLine;
    const int N = s_.detailRowsUsed;
    if (N > pages_[layout::Detail].rows())
        throw TextPrintError(QStringLiteral("The voucher needs %1 detail rows; a print holds at most %2.")
                                 .arg(N)
                                 .arg(pages_[layout::Detail].rows())
                                 .toStdString());
    if (N >= 1 && R < 1) throw TextPrintError("A voucher line of the layout takes no rows.");
    nextDetailRow_ = 1;
    int printed = 0;
    int counter = 0;
    bool firstPage = true;
    while (N >= 1 && printed < N) {
        printBlankLines(s_.forwardScroll);
        if (firstPage) backScroll();
        firstPage = false;
        printHeader();
        counter = H + 1;
        int onPage = 0;
        auto fits = [&] {
            if (s_.detailLinesDefaulted) return counter - 1 <= H + D && onPage <= N && printed < N;
            return counter + R - 1 <= H + D && onPage <= D && printed < N;
        };
        while (fits()) {
            printDetail();
            nextDetailRow_ += R;
            counter += R;
            printed += R;
            ++onPage;
        }
        // A page that takes no voucher line would repeat for ever.
        if (onPage == 0)
            throw TextPrintError("The detail band of the layout is too short for one line of the voucher.");
        // A page that leaves rows for the next one runs to its end, also when the
        // next voucher line stopped it short of the detail area's last line.
        if (printed < N) printBlankLines(s_.pageLength - counter);
    }
    printBlankLines(H + D - counter);
    printBand(layout::Footer);
    printBand(layout::Adjust);
    printBand(layout::Grand);
    printBand(layout::Pay);
    printBlankLines(s_.endSkip);
    return out_;
}

QByteArray TextPrinter::printPerRow() {
    out_.clear();
    const int D = s_.lines[layout::Detail];
    const int R = s_.rowsPerLine;
    nextDetailRow_ = 1;
    for (int i = 1; i <= s_.rowsPrinted; ++i) {
        printBlankLines(s_.forwardScroll);
        if (i == 1) backScroll();
        printHeader();
        printDetail();
        nextDetailRow_ += R;
        printBlankLines(s_.detailLinesDefaulted ? 0 : std::max(0, D - R));
        printBand(layout::Footer);
        printBlankLines(s_.endSkip);
    }
    return out_;
}

}  // namespace textprint
