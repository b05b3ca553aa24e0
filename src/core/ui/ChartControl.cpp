#include "core/ui/ChartControl.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

ChartControl::Drawn ChartControl::drawnAs(int type) {
    switch (type) {
    case Line3d:
    case Line2d: return Drawn::Lines;
    case Area3d:
    case Area2d: return Drawn::Areas;
    case Step3d:
    case Step2d: return Drawn::Steps;
    case Combination3d:
    case Combination2d: return Drawn::Combination;
    case Pie2d: return Drawn::Pie;
    default: return Drawn::Bars;
    }
}

// The view made with its chart: a chart set later would leave the view's own first one unowned.
ChartControl::ChartControl(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignRight);
    valueAxis_ = new QValueAxis(c);
    categoryAxis_ = new QBarCategoryAxis(c);
    c->addAxis(valueAxis_, Qt::AlignLeft);
    c->addAxis(categoryAxis_, Qt::AlignBottom);
    redraw();
}

void ChartControl::resize(int rows, int columns) {
    QVector<QString> data(qsizetype(rows) * columns);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c) data[qsizetype(r) * columns + c] = data_[qsizetype(r) * columns_ + c];
    data_ = data;
    rows_ = rows;
    columns_ = columns;
    while (columnLabels_.size() < columns_) columnLabels_ << QStringLiteral("C%1").arg(columnLabels_.size() + 1);
    while (rowLabels_.size() < rows_) rowLabels_ << QStringLiteral("R%1").arg(rowLabels_.size() + 1);
    row_ = std::clamp(row_, 1, std::max(1, rows_));
    column_ = std::clamp(column_, 1, std::max(1, columns_));
    redraw();
}

void ChartControl::setColumnCount(int n) { resize(rows_, std::max(0, n)); }
void ChartControl::setRowCount(int n) { resize(std::max(0, n), columns_); }
void ChartControl::setColumn(int c) { column_ = std::clamp(c, 1, std::max(1, columns_)); }
void ChartControl::setRow(int r) { row_ = std::clamp(r, 1, std::max(1, rows_)); }

QString ChartControl::Data() const {
    if (row_ > rows_ || column_ > columns_) return QString();
    return data_[qsizetype(row_ - 1) * columns_ + column_ - 1];
}

void ChartControl::setData(const QString& value) {
    if (row_ > rows_ || column_ > columns_) return;
    data_[qsizetype(row_ - 1) * columns_ + column_ - 1] = value;
    redraw();
}

void ChartControl::setChartType(int type) {
    type_ = type;
    redraw();
}

double ChartControl::value(int row, int column) const {
    if (row < 1 || column < 1 || row > rows_ || column > columns_) return 0;
    bool ok = false;
    const double v = data_[qsizetype(row - 1) * columns_ + column - 1].trimmed().toDouble(&ok);
    return ok ? v : 0;
}

void ChartControl::setColumnLabel(int column, const QString& label) {
    while (columnLabels_.size() < column) columnLabels_ << QStringLiteral("C%1").arg(columnLabels_.size() + 1);
    if (column >= 1) columnLabels_[column - 1] = label;
    redraw();
}

QString ChartControl::columnLabel(int column) const { return columnLabels_.value(column - 1); }

QString ChartControl::rowLabel(int row) const { return rowLabels_.value(row - 1); }

bool ChartControl::ShowLegend() const { return chart()->legend()->isVisible(); }

void ChartControl::setShowLegend(bool on) { chart()->legend()->setVisible(on); }

void ChartControl::setRowLabel(int row, const QString& label) {
    while (rowLabels_.size() < row) rowLabels_ << QStringLiteral("R%1").arg(rowLabels_.size() + 1);
    if (row >= 1) rowLabels_[row - 1] = label;
    redraw();
}

void ChartControl::setAxisTitles(const QString& valueTitle, const QString& categoryTitle) {
    valueAxis_->setTitleText(valueTitle);
    categoryAxis_->setTitleText(categoryTitle);
}

void ChartControl::redraw() {
    if (holds_ > 0) return;
    QChart* c = chart();
    c->removeAllSeries();
    const Drawn drawn = drawnAs(type_);
    const bool pie = drawn == Drawn::Pie;
    valueAxis_->setVisible(!pie);
    categoryAxis_->setVisible(!pie);
    categoryAxis_->setCategories(rowLabels_.mid(0, rows_));
    // Rows without names name nothing under the bars.
    bool named = false;
    for (int r = 0; r < rows_ && r < rowLabels_.size(); ++r)
        named = named || !rowLabels_[r].trimmed().isEmpty();
    categoryAxis_->setLabelsVisible(named);
    double low = 0, high = 0;
    for (int r = 1; r <= rows_; ++r)
        for (int col = 1; col <= columns_; ++col) {
            low = std::min(low, value(r, col));
            high = std::max(high, value(r, col));
        }
    if (high <= low) high = low + 1;
    valueAxis_->setRange(low, high);
    valueAxis_->applyNiceNumbers();
    if (rows_ == 0 || columns_ == 0) return;

    const auto attach = [&](QAbstractSeries* s) {
        c->addSeries(s);
        s->attachAxis(categoryAxis_);
        s->attachAxis(valueAxis_);
    };
    // The legend names what is drawn: a column without a label and without a
    // value draws nothing and has no entry.
    const auto blank = [&](int col) {
        if (!columnLabel(col).trimmed().isEmpty()) return false;
        for (int r = 1; r <= rows_; ++r)
            if (value(r, col) != 0) return false;
        return true;
    };
    // One row alone is drawn across its whole category, so that a line or
    // area of one point stays visible.
    const auto linePoints = [&](QLineSeries* s, int col, bool held) {
        for (int r = 1; r <= rows_; ++r) {
            const double v = value(r, col);
            if (held || rows_ == 1) {
                s->append(r - 1.5, v);
                s->append(r - 0.5, v);
            } else {
                s->append(r - 1, v);
            }
        }
    };
    if (pie) {
        auto* s = new QPieSeries;
        if (columns_ == 1 && rows_ > 1)
            for (int r = 1; r <= rows_; ++r) s->append(rowLabel(r), std::max(0.0, value(r, 1)));
        else
            for (int col = 1; col <= columns_; ++col)
                if (!blank(col)) s->append(columnLabel(col), std::max(0.0, value(1, col)));
        c->addSeries(s);
        return;
    }
    if (drawn == Drawn::Bars || drawn == Drawn::Combination) {
        auto* bars = new QBarSeries;
        for (int col = 1; col <= columns_; ++col) {
            if ((drawn == Drawn::Combination && col % 2 == 0) || blank(col)) continue;
            auto* set = new QBarSet(columnLabel(col));
            for (int r = 1; r <= rows_; ++r) *set << value(r, col);
            bars->append(set);
        }
        attach(bars);
        if (drawn == Drawn::Bars) return;
    }
    for (int col = 1; col <= columns_; ++col) {
        if ((drawn == Drawn::Combination && col % 2 == 1) || blank(col)) continue;
        auto* line = new QLineSeries;
        line->setName(columnLabel(col));
        linePoints(line, col, drawn == Drawn::Steps);
        if (drawn == Drawn::Areas) {
            auto* area = new QAreaSeries;
            line->setParent(area);  // the chart owns the area, the area its line
            area->setUpperSeries(line);
            area->setName(columnLabel(col));
            attach(area);
        } else {
            line->setPointsVisible(true);
            attach(line);
        }
    }
}
