#include "reports/ReportGrid.h"

#include <algorithm>

void ReportGrid::setRows(int n) {
    n = std::max(0, n);
    if (n == rows_) return;
    cells_.resize(qsizetype(n) * cols_);
    merge_.resize(n);
    rowHeight_.resize(n);
    for (int r = rows_; r < n; ++r) {
        merge_[r] = false;
        rowHeight_[r] = kDefaultRowHeight;
    }
    rows_ = n;
}

void ReportGrid::setCols(int n) {
    n = std::max(0, n);
    if (n == cols_) return;
    QVector<ReportCell> cells(qsizetype(rows_) * n);
    for (int r = 0; r < rows_; ++r) {
        const int keep = std::min(cols_, n);
        for (int c = 0; c < keep; ++c) cells[qsizetype(r) * n + c] = cells_[index(r, c)];
        if (n > cols_ && cols_ > 0 && merge_[r]) {
            // A line written into every column stays one line across the grid.
            const ReportCell& first = cells_[index(r, 0)];
            bool uniform = true;
            for (int c = 1; c < cols_ && uniform; ++c) uniform = cells_[index(r, c)].text == first.text;
            if (uniform)
                for (int c = cols_; c < n; ++c) cells[qsizetype(r) * n + c] = cells_[index(r, cols_ - 1)];
        }
    }
    cells_ = std::move(cells);
    colWidth_.resize(n);
    for (int c = cols_; c < n; ++c) colWidth_[c] = kDefaultColWidth;
    cols_ = n;
}

int ReportGrid::totalWidth() const {
    int w = 0;
    for (int c = 0; c < cols_; ++c) w += colWidth(c);
    return w;
}

int ReportGrid::totalHeight() const {
    int h = 0;
    for (int r = 0; r < rows_; ++r) h += rowHeight(r);
    return h;
}

int ReportGrid::spanStart(int r, int c) const {
    if (!freeMerge_ || !mergeRow(r)) return c;
    while (c > 0 && cell(r, c - 1).text == cell(r, c).text) --c;
    return c;
}

int ReportGrid::spanLength(int r, int c) const {
    if (!freeMerge_ || !mergeRow(r)) return 1;
    const int start = spanStart(r, c);
    int end = start;
    while (end + 1 < cols_ && cell(r, end + 1).text == cell(r, start).text) ++end;
    return end - start + 1;
}
