#include "core/ui/ChartControl.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace {

// Two series of two rows: 3 and 5, then 4 and 2.
void fill(ChartControl& c) {
    c.setColumnCount(2);
    c.setRowCount(2);
    const char* v[2][2] = {{"3", "4"}, {"5", "2"}};
    for (int r = 1; r <= 2; ++r)
        for (int col = 1; col <= 2; ++col) {
            c.setRow(r);
            c.setColumn(col);
            c.setData(QString::fromLatin1(v[r - 1][col - 1]));
        }
}

// What the chart holds: "bars:2" (sets), "line:4", "area", "pie:2" (slices).
QStringList drawn(const ChartControl& c) {
    QStringList out;
    for (QAbstractSeries* s : c.chart()->series()) {
        if (auto* b = qobject_cast<QBarSeries*>(s)) out << QStringLiteral("bars:%1").arg(b->count());
        else if (auto* a = qobject_cast<QAreaSeries*>(s)) out << QStringLiteral("area:%1").arg(a->upperSeries()->count());
        else if (auto* l = qobject_cast<QLineSeries*>(s)) out << QStringLiteral("line:%1").arg(l->count());
        else if (auto* p = qobject_cast<QPieSeries*>(s)) out << QStringLiteral("pie:%1").arg(p->count());
    }
    return out;
}

}  // namespace

// Every chart type as Qt Charts draws it: the 3D types as their 2D forms,
// the steps as lines holding each value over its row (two points a row), the
// combinations as bars of the odd columns and lines of the even ones.
TEST(ChartControl, EachTypeIsDrawnAsItsTwoDimensionalForm) {
    const struct {
        int type;
        QStringList series;
    } cases[] = {
        {ChartControl::Bar3d, {"bars:2"}},           {ChartControl::Bar2d, {"bars:2"}},
        {ChartControl::Line3d, {"line:2", "line:2"}}, {ChartControl::Line2d, {"line:2", "line:2"}},
        {ChartControl::Area3d, {"area:2", "area:2"}}, {ChartControl::Area2d, {"area:2", "area:2"}},
        {ChartControl::Step3d, {"line:4", "line:4"}}, {ChartControl::Step2d, {"line:4", "line:4"}},
        {ChartControl::Combination3d, {"bars:1", "line:2"}}, {ChartControl::Combination2d, {"bars:1", "line:2"}},
        {ChartControl::Pie2d, {"pie:2"}},           {16, {"bars:2"}},
    };
    ChartControl c;
    fill(c);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.type);
        c.setChartType(t.type);
        EXPECT_EQ(drawn(c), t.series);
        EXPECT_EQ(c.valueAxis()->isVisible(), t.type != ChartControl::Pie2d);
    }
    // A step holds the row's value across it.
    c.setChartType(ChartControl::Step2d);
    auto* step = qobject_cast<QLineSeries*>(c.chart()->series().first());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->points(), (QList<QPointF>{{-0.5, 3}, {0.5, 3}, {0.5, 5}, {1.5, 5}}));
}

// The grid: values by row and column, text that is no number counts 0, a
// grid of no columns draws nothing, and a title set on the axis stays
// through redrawing.
TEST(ChartControl, GridValuesAndAxesLastThroughRedraws) {
    ChartControl c;
    fill(c);
    EXPECT_EQ(c.value(2, 1), 5);
    c.setRow(1);
    c.setColumn(2);
    EXPECT_EQ(c.Data(), "4");
    c.setData(QStringLiteral("x"));
    EXPECT_EQ(c.value(1, 2), 0);
    EXPECT_EQ(c.value(3, 1), 0) << "outside the grid";
    c.chart()->axes(Qt::Vertical).first()->setTitleText(QStringLiteral("Amount in (Rs)"));
    c.setChartType(ChartControl::Line2d);
    c.setColumnCount(3);
    EXPECT_EQ(c.chart()->axes(Qt::Vertical).first()->titleText(), "Amount in (Rs)");
    EXPECT_EQ(c.value(2, 1), 5) << "resizing keeps the values";
    c.setColumnCount(0);
    EXPECT_TRUE(c.chart()->series().isEmpty());
    EXPECT_FALSE(c.chart()->axes(Qt::Vertical).isEmpty());
}

// A pie of one column and several rows has a slice per row under the row's
// label; a hold draws the grid once, when it ends; the legend switches.
TEST(ChartControl, PieOfRowsHoldAndLegend) {
    ChartControl c;
    c.setChartType(ChartControl::Pie2d);
    {
        ChartControl::Hold hold(&c);
        c.setColumnCount(1);
        c.setRowCount(3);
        for (int r = 1; r <= 3; ++r) {
            c.setRow(r);
            c.setData(QString::number(r * 10));
            c.setRowLabel(r, QStringLiteral("P%1 (%2)").arg(r).arg(r * 10));
        }
        EXPECT_TRUE(c.chart()->series().isEmpty()) << "nothing drawn while held";
    }
    ASSERT_EQ(drawn(c), QStringList{"pie:3"});
    auto* pie = qobject_cast<QPieSeries*>(c.chart()->series().first());
    QStringList slices;
    for (QPieSlice* s : pie->slices()) slices << QStringLiteral("%1=%2").arg(s->label()).arg(s->value());
    EXPECT_EQ(slices, (QStringList{"P1 (10)=10", "P2 (20)=20", "P3 (30)=30"}));
    c.setShowLegend(false);
    EXPECT_FALSE(c.ShowLegend());
    c.setShowLegend(true);
    EXPECT_TRUE(c.ShowLegend());
}
