#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// The report grid's contents as plain data: cell texts and styles, row merge
// flags, row heights and column widths. The report window draws it; the
// building interface, the page fill, the find and the output side read and
// write it without any widget.
//
// Colours are platform colour values (red + 256 * green + 65536 * blue; values
// with the top bit set name a system colour). Alignments are the grid's codes:
// 0 left top ... 8 right bottom, 9 general (text left, numbers right).
// Widths and heights are in twips.
struct ReportCell {
    QString text;
    qint32 backColor = 0xFFFFFF;
    qint32 foreColor = 0;
    int alignment = 9;
    int fontSize = 8;
    bool bold = false;
};

class ReportGrid {
public:
    static constexpr int kDefaultColWidth = 960;
    static constexpr int kDefaultRowHeight = 240;

    // A new grid has the design size of the report grid: 2 columns, no rows.
    ReportGrid() { setCols(2); }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Growing keeps every cell. A merged row whose cells all hold one text (a
    // header or footer line) carries that text and style into new columns, so
    // it still reads as one line across the grid.
    void setRows(int n);
    void setCols(int n);

    const ReportCell& cell(int r, int c) const { return cells_[index(r, c)]; }
    ReportCell& cell(int r, int c) { return cells_[index(r, c)]; }
    bool validCell(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    QString text(int r, int c) const { return validCell(r, c) ? cell(r, c).text : QString(); }
    void setText(int r, int c, const QString& t) { cell(r, c).text = t; }

    bool mergeRow(int r) const { return merge_.value(r, false); }
    // Flags, heights and widths of rows and columns outside the grid are ignored:
    // they belong to no row yet, and a later setRows starts new rows plain.
    void setMergeRow(int r, bool on) {
        if (r >= 0 && r < merge_.size()) merge_[r] = on;
    }
    // The grid's merge mode: false never merges, true merges equal neighbours
    // of the rows whose merge flag is on.
    bool freeMerge() const { return freeMerge_; }
    void setFreeMerge(bool on) { freeMerge_ = on; }

    int rowHeight(int r) const { return rowHeight_.value(r, kDefaultRowHeight); }
    void setRowHeight(int r, int twips) {
        if (r >= 0 && r < rowHeight_.size()) rowHeight_[r] = twips;
    }
    int colWidth(int c) const { return colWidth_.value(c, kDefaultColWidth); }
    void setColWidth(int c, int twips) {
        if (c >= 0 && c < colWidth_.size()) colWidth_[c] = twips;
    }

    // Sum of the column widths and of the row heights, in twips.
    int totalWidth() const;
    int totalHeight() const;

    // Grid lines: 1 flat lines (with a single border), 0 none.
    int gridLines() const { return gridLines_; }
    void setGridLines(int v) { gridLines_ = v; }
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) { borderStyle_ = v; }

    // The first column of the run of equal merged cells that holds (r, c), and
    // the number of columns in the run (1 when the cell stands alone).
    int spanStart(int r, int c) const;
    int spanLength(int r, int c) const;

private:
    int index(int r, int c) const { return r * cols_ + c; }

    int rows_ = 0;
    int cols_ = 0;
    QVector<ReportCell> cells_;
    QVector<bool> merge_;
    QVector<int> rowHeight_;
    QVector<int> colWidth_;
    bool freeMerge_ = false;
    int gridLines_ = 1;
    int borderStyle_ = 1;
};
