#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// A workbook of one worksheet of text and number cells, written straight into an .xlsx
// package (a zip of the Office Open XML parts) without holding the sheet in
// memory: its rows are asked for one at a time and deflated as they come.
//
// Rows and columns count from 0 here: row 0, column 0 is the cell "A1".
//
// The workbook is written by `core/files/XlsxBook` (no spreadsheet library): one sheet made row by row, a
// detail cell that `reports/CellFigure` reads as an amount, quantity or date as a number or date cell with
// a number format that shows it as the report does, any other cell as inline text; deflated (zlib, fast
// level) in stretches on a few threads as it grows, then packed with the other parts through libzip,
// beside the chosen name and renamed into place only when complete.
namespace Xlsx {

constexpr int kMaxRows = 1048576;   // rows of a worksheet
constexpr int kMaxColumns = 16384;  // columns of a worksheet ("XFD")

// The horizontal alignment of a cell; General is the sheet's own (no format).
enum class Align : unsigned char { General, Left, Centre, Right };

// The letters of a column ("A", "Z", "AA", …).
QByteArray columnName(int column);

// XML text of UTF-8 text appended to `out`: "&", "<", ">" and both quotes
// escaped, a CR written as a character reference (a reader would turn a bare
// one into LF), characters XML 1.0 does not allow (control characters other
// than tab, LF and CR; U+FFFE and U+FFFF) dropped, and an "_" that starts
// what a spreadsheet reads as a character code ("_x0041_") escaped itself, so
// the cell shows the text as it was given.
void appendEscaped(QByteArray& out, QByteArrayView utf8);

class SheetWriter;

// The sheet's own cell formats, after the four alignment formats: one per
// number format its cells use, and the bold one once a cell is bold, each
// taking the next style index when first asked for.
class NumberFormats {
public:
    struct Format {
        QByteArray code;  // the number format; empty for the bold one
        bool bold = false;
    };
    // The cell format (style index) of a number format code, added when new.
    int styleOf(QByteArrayView code);
    // The cell format of bold text, added when new.
    int boldStyle();
    const std::vector<Format>& formats() const { return formats_; }

private:
    std::vector<Format> formats_;
    int bold_ = -1;
};

// The cells of the worksheet row being written, put in any column order.
class Row {
public:
    int number() const { return number_; }
    // The cell at `column` holds the UTF-8 text. A second text for the same
    // column replaces the first; a column outside the sheet is ignored.
    void text(int column, QByteArrayView utf8, Align align = Align::General);
    // The same in a bold font (a heading).
    void boldText(int column, QByteArrayView utf8);
    // The cell at `column` holds a number (plain decimal text, "-1200.5"; a
    // date is its day number) shown with the number format `format`
    // ("#,##0.00", "dd/mmm/yyyy").
    void numeric(int column, QByteArrayView value, QByteArrayView format);
    bool isEmpty() const { return cells_.empty(); }

private:
    friend class SheetWriter;
    void start(int number, NumberFormats* formats);
    void open(int column);
    void styledText(int column, QByteArrayView utf8, int style);
    // The row's XML ("<row …>…</row>"), cells in column order; nothing for an empty row.
    void appendTo(QByteArray& sheet);

    struct Cell {
        int column;
        qsizetype from;  // the cell's XML in xml_
        qsizetype size;
    };
    int number_ = 0;
    NumberFormats* formats_ = nullptr;
    QByteArray ref_;  // the row number as written in a cell reference
    QByteArray xml_;
    std::vector<Cell> cells_;
    std::vector<Cell> ordered_;
    bool inOrder_ = true;  // every cell so far went right of the one before
};

// The workbook: its column widths and merged blocks, then save() with the rows.
class Book {
public:
    // The deflate level of the sheet: packing the sheet of a large report is
    // most of the work of a save, and level 1 does it in about a third of the
    // time of the default level 6, for a file about 40% larger.
    // (The sheet is deflated in stretches on a few threads beside the rows.)
    static constexpr int kSheetLevel = 1;

    // The width of a column in characters, as a spreadsheet shows it.
    void setColumnWidth(int column, double width);
    // Cells firstRow..lastRow × firstColumn..lastColumn show as one block.
    void mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // Called for row 0, 1, 2, … with the row emptied; fills it and returns
    // true, or returns false when the sheet has no more rows (at most
    // kMaxRows). A row left empty is skipped and keeps its number.
    using RowSource = std::function<bool(Row&)>;

    // Writes the package to `fileName`, replacing a file of that name only
    // once the whole package is written: a failure (folder missing, disk full,
    // more rows than a worksheet holds) throws std::runtime_error naming the
    // file and leaves no file, or the earlier file, under that name.
    void save(const QString& fileName, const RowSource& nextRow, int sheetLevel = kSheetLevel) const;

private:
    QByteArray sheetHead() const;
    QByteArray sheetTail() const;
    static QByteArray styles(const NumberFormats& formats);

    std::vector<double> widths_;  // < 0: not set
    std::vector<QByteArray> merges_;
};

}  // namespace Xlsx
