#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>
#include <QVector>

class QBarCategoryAxis;
class QValueAxis;

// The chart control of the chart windows: a data grid of rows and columns
// (each column a series, each row a category, as the windows fill it) drawn as
// the chart type asks, with the value axis on the left and the category axis
// below. The windows set the grid's size (ColumnCount, RowCount), make a cell
// current (Row, Column, counting from 1) and write its value (Data, a number
// as text; anything else counts 0), pick the type (chartType, the numbers the
// windows use) and label the columns, rows and axes.
//
// Qt Charts has no 3D charts; the types are drawn thus:
//   0 3D bar, 1 2D bar            bars, one set per column
//   2 3D line, 3 2D line          a line per column through its rows
//   4 3D area, 5 2D area          an area per column
//   6 3D step, 7 2D step          a line per column with each value held for
//                                 its whole row (two points a row, doubled)
//   8 3D combination, 9 2D comb.  odd columns as bars, even columns as lines
//   14 2D pie                     a slice per column, of the first row; a
//                                 grid of one column and several rows, a
//                                 slice per row under the row's label
//   any other                     bars
// A grid of no columns or rows draws no series (an empty chart), never zeros.
// The axes stay the same objects whatever is drawn (hidden for a pie), so a
// title set on them (chart()->axes()) stays.
//
// The chart windows draw on `core/ui/ChartControl` (a `QChartView` with the chart control's grid of rows
// and columns, its chart-type numbers and persistent axes; Qt Charts has no 3D charts, so the 3D types
// draw as their 2D forms and the steps as lines with doubled points) and print through `sbPrintChartHead`
// (`core/ui/ChartPrinting.h`, whose printer a test replaces with `setChartPrinterFactory`).
// `bench/stockreports` times the all-products valuation, one product's valuation and the ageing against
// bare queries. 17.
class ChartControl : public QChartView {
    Q_OBJECT
public:
    enum Type : int {
        Bar3d = 0,
        Bar2d = 1,
        Line3d = 2,
        Line2d = 3,
        Area3d = 4,
        Area2d = 5,
        Step3d = 6,
        Step2d = 7,
        Combination3d = 8,
        Combination2d = 9,
        Pie2d = 14,
    };
    // What a type is drawn as.
    enum class Drawn { Bars, Lines, Areas, Steps, Combination, Pie };
    static Drawn drawnAs(int type);

    explicit ChartControl(QWidget* parent = nullptr);

    int ColumnCount() const { return columns_; }
    void setColumnCount(int n);
    int RowCount() const { return rows_; }
    void setRowCount(int n);
    int Column() const { return column_; }
    void setColumn(int c);
    int Row() const { return row_; }
    void setRow(int r);
    // The current cell's value as text; setting it redraws.
    QString Data() const;
    void setData(const QString& value);
    int chartType() const { return type_; }
    void setChartType(int type);

    // A value by row and column (from 1), 0 outside the grid.
    double value(int row, int column) const;
    void setColumnLabel(int column, const QString& label);
    QString columnLabel(int column) const;
    void setRowLabel(int row, const QString& label);
    QString rowLabel(int row) const;
    void setAxisTitles(const QString& valueTitle, const QString& categoryTitle);
    bool ShowLegend() const;
    void setShowLegend(bool on);

    // While one lives, the grid changes without drawing; the chart is drawn
    // once when the last one ends (a window filling hundreds of cells).
    class Hold {
    public:
        explicit Hold(ChartControl* chart) : chart_(chart) { ++chart_->holds_; }
        ~Hold() {
            if (--chart_->holds_ == 0) chart_->redraw();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ChartControl* chart_;
    };
    QValueAxis* valueAxis() const { return valueAxis_; }
    QBarCategoryAxis* categoryAxis() const { return categoryAxis_; }

private:
    void resize(int rows, int columns);
    void redraw();

    int rows_ = 0;
    int columns_ = 0;
    int row_ = 1;
    int column_ = 1;
    int type_ = Bar2d;
    int holds_ = 0;
    QVector<QString> data_;  // row-major
    QStringList columnLabels_;
    QStringList rowLabels_;
    QValueAxis* valueAxis_;
    QBarCategoryAxis* categoryAxis_;
};
