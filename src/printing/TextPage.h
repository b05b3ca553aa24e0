#pragma once

#include "printing/LayoutFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

// Text-mode printing for dot-matrix printers: a band is composed onto a grid of
// one-character cells, then rendered line by line into the print file with the
// line pieces joined into boxes and the style markers turned into printer codes.
//
// A cell holds a byte of the printer's character set (Latin-1 text, the
// code-page-437 box pieces) or a style marker. Markers are values above 255, so
// they never meet text: a name holding "ü" or "Ÿ" prints as typed.
namespace textprint {

using Cell = std::uint16_t;
constexpr Cell kEmpty = 0;
constexpr Cell kHLine = 196;
constexpr Cell kVLine = 179;
enum Marker : Cell { BoldOn = 0x100, BoldOff, Enlarged, Condensed, SizeOff };

constexpr int kColumns = 160;

// The printer's byte for a character of a value: Latin-1, and above it the
// letters of the Windows single-byte set (€, Ÿ, Œ, …); anything else prints "?".
Cell printerByte(QChar ch);
// Rows of each band's page, in band order H D F A G P.
constexpr std::array<int, layout::kBandCount> kBandRows{100, 500, 100, 200, 100, 200};

// A cell outside a page, a detail band too short for one voucher line and the
// like: the print ends with this message.
class TextPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextPage {
public:
    explicit TextPage(int rows = 100);
    int rows() const { return rows_; }
    // Rows and columns count from 1; outside the page throws TextPrintError.
    Cell at(int row, int col) const;
    void set(int row, int col, Cell c);
    void clear();

private:
    int index(int row, int col) const;
    int rows_;
    QList<Cell> cells_;
};

// The junction a line piece becomes from its neighbours (sbJoinBoxChars):
// vertical pieces above and below, horizontal ones left and right, `rows` the
// rows the band uses.
void joinBoxChars(TextPage& page, int row, int col, int rows);

// A line item drawn into a page in text mode (sbPlaceLine): twips from the
// band's corner, 108 twips a column and 200 a row. A vertical line spans
// rowsFactor * itemLines rows when rowsFactor is not 0.
void placeLine(TextPage& page, double left, double top, double length, int orientation, int rowsFactor = 0,
               int itemLines = 0);

// Places a label's value (coordinates already carry the reading offsets of 100
// and 200 twips): markers for bold and, where the band takes them, size; a
// right-aligned value ends at its column. Returns the row used.
struct Placement {
    double x = 0;  // twips
    double y = 0;
    bool bold = false;
    double fontSize = 9;
    bool rightAligned = false;
    int captionLength = 0;
};
int placeLabel(TextPage& page, int band, const Placement& p, const QString& value, int rowOffset = 0);

// fnPrinterCodes: the markers as ESC/P codes, trailing blanks removed.
QByteArray printerCodes(const QList<Cell>& cells);

// Everything the page sequence needs from the layout and from composing.
struct TextSettings {
    int pageWidth = 84;   // characters, at most 160
    int pageLength = 66;  // lines
    std::array<int, layout::kBandCount> lines{};  // line counts of the bands
    int forwardScroll = 0;
    int backScroll = 0;
    int endSkip = 0;
    bool condensed = false;        // start code 15, else 18
    bool detailCondensed = false;  // each detail line in SI ... DC2
    int detailRowsUsed = 0;        // deepest detail row (N)
    int rowsPerLine = 1;           // rows of one voucher line (R)
    bool detailLinesDefaulted = false;
    int payRowsUsed = 0;
    int rowsPrinted = 0;           // voucher lines composed
};
// Page width, length and line counts from a layout header.
TextSettings settingsFrom(const layout::Layout& l);

// Writes a composed voucher into print-file bytes (sbPrintTextPages and its
// band printers). Throws TextPrintError when a band's lines do not fit its
// page or a voucher line never fits the detail area.
class TextPrinter {
public:
    TextPrinter(std::array<TextPage, layout::kBandCount>& pages, const TextSettings& s);

    QByteArray printPages();
    // One form per voucher line: the header, that line, the footer (the
    // vouchers of one account line a page: receipts, payments, journals).
    QByteArray printPerRow();

    void printHeader();
    void printDetail();  // the rows of the next voucher line
    void printBand(int band);
    void printBlankLines(int count);
    void backScroll();
    const QByteArray& output() const { return out_; }

private:
    void renderRow(int band, int row, int rowsInUse, bool join, bool condensedLine = false);
    std::array<TextPage, layout::kBandCount>& pages_;
    TextSettings s_;
    QByteArray out_;
    int nextDetailRow_ = 1;
};

}  // namespace textprint
