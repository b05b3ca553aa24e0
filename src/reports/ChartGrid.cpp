#include "reports/ChartGrid.h"

#include "core/ui/ChartControl.h"

namespace ChartGrid {

void reset(ChartControl* chart, int columns) {
    ChartControl::Hold hold(chart);
    chart->setRowCount(1);
    // The row is no item of its own: only its columns are named.
    chart->setRowLabel(1, QString());
    chart->setColumnCount(columns);
    for (int c = 1; c <= columns; ++c) setCell(chart, c, QString(), QStringLiteral("0"));
}

void setCell(ChartControl* chart, int column, const QString& label, const QString& value) {
    ChartControl::Hold hold(chart);
    chart->setRow(1);
    chart->setColumn(column);
    chart->setData(value);
    chart->setColumnLabel(column, label);
}

}  // namespace ChartGrid
