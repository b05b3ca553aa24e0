#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>

class ReportModel;

// The report as printed text: the fixed-width lines of each section of a report
// window's model (header, captions, detail, footers) and the pages made of them.
// Everything reads the model of the window that prints, never another window's.
//
// A line carries the font the Windows-mode print uses for it; a control line
// holds printer control codes written without a line end (text mode only).
//
// `reports/ReportTextPrint`: the fixed-width section and detail lines and the pages of a print run
// (`assemble`), as plain data; text mode sends their bytes to the queue (`PrintPreview::printText`; a text
// is cut at its column's width, a figure never: its column widens to its widest figure of the run,
// `figureWidths`, the captions with it), Windows mode draws them in a fixed-pitch font on a `QPrinter`
// (each column widened to its widest value while the page has room, `fitWidths`; a figure that still does
// not fit shows "#" rather than being cut), graphics mode paints the grid pages
// (`ReportOutput::paintPage`) straight on the printer, so its texts stay text, and keeps a picture of each
// under the data folder.
struct PrintLine {
    PrintLine() = default;
    PrintLine(QString t, int fontSize = 10, bool isBold = false, bool isControl = false)
        : text(std::move(t)), size(fontSize), bold(isBold), control(isControl) {}

    QString text;
    int size = 10;
    bool bold = false;
    bool control = false;
    // Character positions of the vertical rules of the two-sided statements in
    // Windows mode (their "~" markers, taken out of the text), and for each cell
    // that held a marker the position where that cell ends in the text.
    QVector<int> rules;
    QVector<int> ruleCellEnds;
    // The end of a two-sided statement's detail: its closing rules are drawn at
    // the current position. Prints nothing and takes no line (a control line).
    bool closeRules = false;
};
using PrintLines = QVector<PrintLine>;

// The box rules of the two-sided statements (profit and loss account, balance
// sheet) in Windows mode, in twips. Each detail line gives its top position and
// the width of its text up to the end of each cell that held a marker; the
// first three such cells of a line frame the box, every one gets its own
// vertical rule. The box's left and right edges are kept from line to line for
// the closing rules under the last line.
struct RuleSegment {
    int x1, y1, x2, y2;
    bool operator==(const RuleSegment&) const = default;
};

class StatementRules {
public:
    QVector<RuleSegment> line(int y0, const QVector<int>& cellEndWidths);
    // Nothing when no line had a marker.
    QVector<RuleSegment> close(int y) const;

private:
    int left_ = 0, top_ = 0, edge_ = 0;
    bool started_ = false;
};

namespace ReportTextPrint {

// Section lines. `windows` is the Windows-mode flag (the text-mode forms remove
// the "~" rule markers). Each appends its lines and the empty line after them.
void PrintRepHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth);
void PrintPagHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth);
// columnChars, when given, is the width in characters of each grid column (0
// leaves the column out), as the detail lines of a run whose widths were
// widened are laid.
void PrintGrpHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth,
                    const QVector<int>* columnChars = nullptr);
// footer123: 1 group footer, 2 page footer, 3 report footer.
void PrintRepFooter(const ReportModel& m, bool windows, int footer123, PrintLines& out, int paperWidth);
// Detail lines of records dataFrom..dataTo (from 1, both included); true when the
// detail file ended before dataTo. A cell whose width is 0 is left out with its
// space. Throws std::runtime_error when a column has no width or alignment.
// A figure (an amount, a quantity, a date) longer than its column is never
// cut: in Windows mode the column shows "#" across its width instead, in text
// mode the figure is printed whole, past its column.
bool PrintAllDetail(const ReportModel& m, qint64 dataFrom, qint64 dataTo, const QString& selColWidths, bool windows,
                    PrintLines& out);
// The same with the width of each report column given (fieldWidths' form).
bool PrintAllDetail(const ReportModel& m, qint64 dataFrom, qint64 dataTo, const QVector<int>& widths, bool windows,
                    PrintLines& out);

// Whole-grid lines: grid rows fromRows..toRows (indexes from 0; rows 1 twip high
// or less are hidden and left out), column 0 as it stands, every later column
// padded or cut to its width (r_SelColWidths entry k is column k + 1; 5 each when
// none are set; a figure is never cut, but printed whole) by its "L"/"R"/"C"
// alignment (PrtAligns, "R" when missing), joined with " " and the separator. A
// merged row prints its text once.
void PrintRepDetail(ReportModel& m, int fromRows, int toRows, PrintLines& out);
// One header section of the grid (1 column captions, 2 page header, 3 report
// header): an unmerged row as its cells, each after one space; a merged row as
// its text once, placed by its alignment within the paper width (40 when none).
// Then the empty line.
void PrintHeader(const ReportModel& m, int header123, PrintLines& out, int paperWidth);
// Told at once of a section that failed (`detail`: the stored detail lines');
// the print goes on with its next section.
using SectionFailed = std::function<void(const QString& message, bool detail)>;
// The rows the grid shows, page after page of rpt_PageSize rows (all as one page
// when it is not set), each page between its blank lines, with the header
// sections and the page-number line as the settings say; in text mode the
// page-footer rows close the print. A failed section (the grid rows' lines
// among them) is told to `failed` as it fails.
QVector<PrintLines> PrintGrid(ReportModel& m, bool windows, const SectionFailed& failed);
// Every stored row in pages of rpt_PageSize (16 when not set): the title, the
// header sections, the detail lines and, in text mode, the page-footer rows;
// each failed section told to `failed` as it fails.
QVector<PrintLines> PrintAllPages(ReportModel& m, bool windows, const SectionFailed& failed);

// The older plain prints of the grid as it stands:
// - PrintDefault: header and footer lines right-aligned within `width` (cut when
//   longer), caption and page rows as their cells joined by single spaces, cut to
//   `width`;
// - ExactCopy: every grid row but the first, each cell padded or cut (a figure
//   kept whole) to its column's width in characters by its alignment (a number
//   right-aligned when numericAlign), joined by the separator; a merged row as
//   its text. The widths are kept in r_SelColWidths.
QStringList PrintDefault(const ReportModel& m, int width);
QStringList ExactCopy(ReportModel& m, const QString& separator, bool numericAlign);
// Whether a column caption is none of the tax captions (sales and purchase
// reports, kind "S" or "P") or, without multi-currency, of the currency captions.
bool ChkColumnName(const QString& caption, const QString& repType);

// The width in characters of each report column for the detail lines: the
// ":"-separated list, matched to the printed columns when the settings say which
// are printed (an unprinted column gets 0, so it never shifts the others).
QVector<int> fieldWidths(const ReportModel& m, const QString& selColWidths);
// Windows mode: the widths widened, column by column from the left, to the
// widest value each printed column holds among stored rows first..last, as far
// as a line of lineChars characters has room (each column takes one blank
// before it).
QVector<int> fitWidths(const ReportModel& m, QVector<int> widths, qint64 first, qint64 last, int lineChars);
// Text mode: each printed column widened to the longest figure it holds among
// stored rows first..last that its width would cut (a text is still cut).
QVector<int> figureWidths(const ReportModel& m, QVector<int> widths, qint64 first, qint64 last);
// The report column shown in each grid column.
QVector<int> columnFields(const ReportModel& m);

// What one print run prints.
struct RunOptions {
    bool windows = false;       // Windows mode (else text mode)
    bool currentPageOnly = false;
    int fromPage = 1;           // page range runs: the pages to print
    int toPage = 0;
    bool range = false;
    // Windows mode: the characters a line of the page holds (0: no limit
    // known, the widths stay as set).
    int lineChars = 0;
    QString userId;
    QDateTime now;
    // Told each section's failure when it happens (`detail`: the detail
    // lines' own), one call a failure; the run goes on with the next section.
    // Without it the failures are kept in the run's errors.
    std::function<void(const QString& message, bool detail)> sectionFailed;
};

struct PrintRun {
    QVector<PrintLines> pages;
    QStringList errors;  // section failures no one was told of; the run went on past them
};

// The pages of a print run. The model's print settings (prt) are those loaded
// for the run. A current-page run numbers its page with the viewer's page.
PrintRun assemble(ReportModel& m, const RunOptions& o);

// The page lines as the text print file's bytes (UTF-8, CR LF line ends).
QByteArray fileBytes(const PrintLines& lines);
QByteArray fileBytes(const QVector<PrintLines>& pages);

// Round half to even.
int roundEven(double v);

}  // namespace ReportTextPrint
