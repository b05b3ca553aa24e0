#pragma once

#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QPoint>

#include <QScrollBar>
#include <QString>

// Rows enough for a grid's first row to scroll out of view: the grid grown to
// `rows`, each row added marked incomplete ("x" in its first column) as the
// windows mark a new line. A grid holding as many already is left as it is.
inline void growToScroll(FlexGrid* grid, int rows) {
    const int held = grid->Rows();
    if (held >= rows) return;
    grid->setRows(rows);
    for (int r = held; r < rows; ++r)
        grid->setTextMatrix(r, 0, QStringLiteral("x"));
}

// The grid grown (growToScroll) and scrolled to its end: by its vertical scroll
// bar where it shows one, else by its view's top row, as the wheel moves it.
// Once the events are taken its first row is out of view (TopRow() > 1).
inline void scrollPastFirstRow(FlexGrid* grid, int rows = 80) {
    growToScroll(grid, rows);
    if (QScrollBar* bar = grid->verticalScrollBar(); bar->maximum() > 0)
        bar->setValue(bar->maximum());
    else
        grid->setTopRow(grid->Rows() - 1);
}

// The middle of a grid's cell in its viewport, as the grid is scrolled (the
// fixed rows and columns first, then those from the top row and left column);
// the current cell stays.
inline QPoint cellMiddle(FlexGrid* g, int row, int col) {
    auto start = [](int fixed, int first, int line, auto size) {
        int at = 0;
        for (int i = 0; i < fixed && i < line; ++i) at += size(i);
        for (int i = first; i < line; ++i) at += size(i);
        return at;
    };
    const int x = start(g->FixedCols(), g->LeftCol(), col, [g](int c) { return Twips::toPixels(g->ColWidth(c)); });
    const int y = start(g->FixedRows(), g->TopRow(), row, [g](int r) { return Twips::toPixels(g->RowHeight(r)); });
    return {x + Twips::toPixels(g->ColWidth(col)) / 2, y + Twips::toPixels(g->RowHeight(row)) / 2};
}
