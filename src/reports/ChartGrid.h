#pragma once

#include <QList>
#include <QString>

#include <algorithm>

class ChartControl;

// A chart's one row of columns as the chart windows fill it.
//
// A chart's one row of columns is filled by `reports/ChartGrid` (at least the window's column count, wider
// when more items come; a `ChartControl::Hold` draws the grid once); a pie of one column and several rows
// has a slice per row, under the row's label, and the legend switches with `setShowLegend`; an unlabelled
// column of 0 is not drawn, so the legend names only what is drawn. The monthly sales chart's "Qutr" parts
// are thirds of four months ("1st Qutr[Jan - April]" to "3rd Qutr[Sep - Dec]"), beside the halves and the year.
namespace ChartGrid {

// One row without a label of `columns` columns, every value 0 and every
// label empty.
void reset(ChartControl* chart, int columns);
// Column `column` of the row: its value (a number as text) and label.
void setCell(ChartControl* chart, int column, const QString& label, const QString& value);

// Columns 1, 2, ... take the builder's labels and figures (Money or
// Quantity), on a row of at least `columns` columns, more when the builder
// gives more; the columns after the builder's stay 0 without labels.
template <class Column>
void fill(ChartControl* chart, const QList<Column>& built, int columns) {
    reset(chart, std::max<int>(columns, int(built.size())));
    for (int n = 0; n < built.size(); ++n) {
        if constexpr (requires { built[n].amount; })
            setCell(chart, n + 1, built[n].label, built[n].amount.toString());
        else
            setCell(chart, n + 1, built[n].label, built[n].quantity.toString());
    }
}

}  // namespace ChartGrid
