#pragma once

#include "platform/FlexGrid.h"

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
