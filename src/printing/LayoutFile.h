#pragma once

#include "core/db/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// One invoice layout as a layout file holds it: the page and print-mode
// settings of the header record, an optional logo and the labels and lines of
// the six bands. The file is single-byte Latin-1 text, one "^"-separated
// record per CR LF line; the designer, the designer's open and voucher
// printing all go through readLayout()/writeLayout().
//
// Saving a format or setting a slot's format needs the designer's Save right; a save writes the file
// before it touches `layout`, and the slot is registered only when the user answers Yes to the default
// question. Every change to the design (sheet, printer, bar-code kind, items, their places, texts and
// sizes) marks it changed, and closing keeps the window open while a Yes to saving did not save.
namespace layout {

enum Band { Header = 0, Detail, Footer, Adjust, Grand, Pay };
constexpr int kBandCount = 6;
// Band letters in file and stacking order: H D F A G P.
QChar bandLetter(int band);
// Voucher printing numbers a band's records together and holds at most this many.
constexpr int kMaxBandRecords = 100;

inline const QString kWindowsMode = QStringLiteral("WINDOWS");
inline const QString kWindowsDetailMode = QStringLiteral("Windows");
inline const QString kCondensedMode = QStringLiteral("DOSMODE-Condense Print");
inline const QString kNormalMode = QStringLiteral("DOSMODE-Normal Print");

struct Label {
    bool visible = true;
    QString caption;
    double left = 0;
    double top = 0;
    double fontSize = 9;
    QString fontName;
    bool bold = false;
    bool rightAligned = false;
    QString boundField;  // empty: a free-text label
    bool operator==(const Label&) const = default;
};

struct Line {
    bool visible = true;
    double left = 0;
    double top = 0;
    double length = 0;
    int orientation = 1;  // 2 vertical, anything else horizontal
    bool vertical() const { return orientation == 2; }
    bool operator==(const Line&) const = default;
};

struct Logo {
    bool visible = true;
    double left = 0;
    double top = 0;
    QString picture;
    bool operator==(const Logo&) const = default;
};

struct BandItems {
    QList<Label> labels;
    QList<Line> lines;
    // Records of this band as read, in file order (printing's numbering): every
    // record of the band, of a kind the print knows or not.
    int records = 0;
    bool operator==(const BandItems& o) const { return labels == o.labels && lines == o.lines; }
};

struct Layout {
    std::array<double, kBandCount> heights{};     // twips
    QString printMode = kWindowsMode;             // field 7
    QString paper = QStringLiteral("A4");         // field 8
    double pageWidth = 21;                        // centimetres
    double pageHeight = 29;
    double forwardScroll = 0;
    double backScroll = 0;
    std::array<double, kBandCount> lineLimits{};  // text lines
    double endSkip = 0;
    QString kind = QStringLiteral("Invoice");     // field 20
    QString detailMode = kWindowsDetailMode;      // field 21
    // The file had the older nine-field header: the designer opens it as a
    // text-mode layout, printing refuses it.
    bool shortHeader = false;
    std::optional<Logo> logo;
    std::array<BandItems, kBandCount> bands;

    bool textMode() const { return printMode.startsWith(QLatin1String("DOSMODE"), Qt::CaseInsensitive); }
    bool condensed() const { return printMode == kCondensedMode; }
    bool detailCondensed() const { return detailMode == kCondensedMode; }
    bool hasPayBand() const { return kind.endsWith(QLatin1String("+Pay"), Qt::CaseInsensitive); }
    bool hasAdjustBand() const { return kind.startsWith(QLatin1String("Invoice+Ad"), Qt::CaseInsensitive); }
    // The paper is A4: it prints on a page of 210 x 297 mm, whatever the
    // centimetres the size boxes hold (21 x 29).
    bool isA4() const { return paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0; }
    bool operator==(const Layout&) const = default;
};

// What went wrong reading a file: the message, and the line of the record (1 =
// the header record; 0 = the file itself).
struct ReadError {
    QString message;
    int record = 0;
    QString text() const;
};

struct ReadResult {
    std::optional<Layout> layout;
    ReadError error;
    bool ok() const { return layout.has_value(); }
};

// Reads layout file bytes. Every fault is an error with its record, never a
// crash: a header of neither 23 nor 9 fields, a record of a known tag short of
// fields or with a field that is no number, more than 100 labels or 100 lines
// in a band.
ReadResult readLayout(const QByteArray& bytes);
ReadResult readLayoutFile(const QString& path);

// The file's bytes. Fails (message in the result's error) when a text field
// cannot be carried: it holds "^", CR or LF, or a character outside Latin-1.
std::optional<QByteArray> writeLayout(const Layout& l, QString* whyNot = nullptr);

// Writes the file whole or not at all: a temporary file beside it replaces the
// old one only once every byte is written. A failure says so and leaves the
// old file as it was.
Outcome saveLayoutFile(const QString& path, const Layout& l, const QString& title = kProductName);

// The band check before a save (ChkSectionLimits): the header, adjustments (when
// in use) and grand footer (when it has a height) line limits hold their band's
// height at 200 twips a line, and the page of height x 2.414 lines holds those
// limits, each band counted once. The message of the first failure, or empty.
QString checkSectionLimits(const Layout& l);

// Number form of the file: plain decimals, "." separator, no exponent, no
// trailing zeros, at most `digits` significant digits.
QString numberText(double v, int digits = 7);

}  // namespace layout
