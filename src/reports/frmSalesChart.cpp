#include "reports/frmSalesChart.h"

#include "controls/Pickgrid.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using ChartFigures::Side;

namespace {
constexpr int kColumns = 20;
}

frmSalesChart::frmSalesChart(QWidget* parent)
    : SideChartWindow("frmSalesChart", QStringLiteral("Product Analysis"),
                      {QStringLiteral("PRODUCT SALES"), QStringLiteral("PRODUCT PURCHASE"), QStringLiteral("Monthly Sales"),
                       QStringLiteral("Annual Sales"), QStringLiteral("Monthly Purchase"),
                       QStringLiteral("Annual Purchase")},
                      parent) {
    lblHeading->setText(QStringLiteral("Product Sales Analysis "));
    chartPdt->setAxisTitles(QStringLiteral("Sales in (Pieces)"), QStringLiteral("Products"));
    chartPdt->setRowCount(1);
    chartPdt->setRowLabel(1, QStringLiteral("Months"));
    QLabel* label1 = namedLabel(this, "Label1", QStringLiteral("Select a Product"));
    mltProducts = tickList(this, "mltProducts");

    auto* choices = new QGridLayout;
    choices->addWidget(label1, 0, 0);
    choices->addWidget(mltProducts, 0, 1);
    choices->addWidget(lblChoice, 1, 0);
    choices->addWidget(cboMonth, 1, 1);
    choices->addWidget(options->Frame1, 0, 2, 2, 1);
    choices->addWidget(options->Frame3, 0, 3, 2, 1);
    choices->addWidget(options->Frame2, 0, 4, 2, 1);
    choices->setColumnStretch(1, 1);
    // The choices above the chart: the list drops down over it.
    layOut(choices, true);
    mltProducts->raise();
    // The product list first, then the month list (made with the options before it).
    setTabOrder(mltProducts, cboMonth);

    connect(mltProducts, &Pickgrid::Click, this, [this] { dispatch(); });
    resize(900, 600);
}

void frmSalesChart::load() {
    try {
        fillTicks(mltProducts, ChartFigures::products(gConn, true));
    } catch (const std::exception& e) {
        say(errorText(e));
        return;
    }
    fillMonths(0);
    options->choose(optPurchase);
    sbResetChart();
}

QStringList frmSalesChart::GiveProductList() const { return tickedCodes(mltProducts); }

void frmSalesChart::sbResetChart() { resetColumns(kColumns); }

void frmSalesChart::sbMonthlyChart() {
    const int m = month();
    if (m < 1) return;
    const bool sales = tagIsSales();
    lblHeading->setText((sales ? QStringLiteral("Product Sales Analysis for the month of ")
                               : QStringLiteral("Product Purchase Analysis for the month of ")) +
                        ChartFigures::monthName(m));
    const auto columns = figures(
        [&] { return ChartFigures::productMonth(gConn, sales ? Side::Sales : Side::Purchase, GiveProductList(), m); },
        Box::Information);
    // More products than columns widen the chart: every product keeps its column.
    if (columns) fillColumns(*columns, kColumns);
}

void frmSalesChart::sbAnnualChart() {
    const bool purchase = property("Tag").toString() == QLatin1String("PCH");
    lblHeading->setText(purchase ? QStringLiteral("Annual Purchase Analysis of the Product")
                                 : QStringLiteral("Annual Sales Analysis of the Product"));
    const auto columns = figures(
        [&] { return ChartFigures::productDays(gConn, purchase ? Side::Purchase : Side::Sales, GiveProductList()); },
        Box::InformationDefault);
    if (!columns || columns->isEmpty()) return;  // no days: the chart keeps what it shows
    chartPdt->setShowLegend(true);
    fillColumns(*columns, 0);
}

void frmSalesChart::printChart() {
    // The second line names the products charted.
    QStringList names;
    for (int i = 0; i < mltProducts->ListCount(); ++i)
        if (mltProducts->Selected(i)) names << mltProducts->List(i);
    sbPrintChart(lblHeading->text(), names.join(QStringLiteral(", ")), chartPdt);
}
