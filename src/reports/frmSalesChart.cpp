#include "reports/frmSalesChart.h"

#include "controls/Pickgrid.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"
#include "platform/Screen.h"
#include "reports/ChartSideOptions.h"
#include "reports/StockReportKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

using ChartFigures::Side;

namespace {
constexpr int kColumns = 20;
}

frmSalesChart::frmSalesChart(QWidget* parent)
    : ChartWindow("frmSalesChart", QStringLiteral("Product Analysis"), ChartTypePanel::Captions::ProductAndRevenue,
                  true, parent) {
    lblHeading->setText(QStringLiteral("Product Sales Analysis "));
    chartPdt->setAxisTitles(QStringLiteral("Sales in (Pieces)"), QStringLiteral("Products"));
    chartPdt->setRowCount(1);
    chartPdt->setRowLabel(1, QStringLiteral("Months"));
    QLabel* label1 = namedLabel(this, "Label1", QStringLiteral("Select a Product"));
    mltProducts = new Pickgrid(this);
    mltProducts->setObjectName(QStringLiteral("mltProducts"));
    mltProducts->setWidth(3600);
    // The box's height in the row; opening the list makes it taller over the chart.
    mltProducts->setMinimumSize(mltProducts->width(), mltProducts->Text1->height());
    mltProducts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QLabel* lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Month"));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    options = new ChartSideOptions(this,
                                   {QStringLiteral("PRODUCT SALES"), QStringLiteral("PRODUCT PURCHASE"),
                                    QStringLiteral("Monthly Sales"), QStringLiteral("Annual Sales"),
                                    QStringLiteral("Monthly Purchase"), QStringLiteral("Annual Purchase")},
                                   cboMonth);
    optSales = options->optSales;
    optPurchase = options->optPurchase;
    optSalesMonthly = options->optSalesMonthly;
    optSalesAnnualy = options->optSalesAnnualy;
    optPchMonthly = options->optPchMonthly;
    optPchAnnualy = options->optPchAnnualy;

    auto* choices = new QGridLayout;
    choices->addWidget(label1, 0, 0);
    choices->addWidget(mltProducts, 0, 1);
    choices->addWidget(lblChoice, 1, 0);
    choices->addWidget(cboMonth, 1, 1);
    choices->addWidget(options->Frame1, 0, 2, 2, 1);
    choices->addWidget(options->Frame3, 0, 3, 2, 1);
    choices->addWidget(options->Frame2, 0, 4, 2, 1);
    choices->setColumnStretch(1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(chartPdt, 1);
    body->addWidget(panel);
    auto* outer = new QVBoxLayout(this);
    // The choices above the chart: the list drops down over it.
    outer->addWidget(lblHeading);
    outer->addLayout(choices);
    outer->addLayout(body, 1);
    // The product list opens over the chart, below its box.
    mltProducts->raise();

    connect(options, &ChartSideOptions::chosen, this, [this] {
        sbResetChart();
        dispatch();
    });
    connect(cboMonth, &QComboBox::activated, this, [this] { dispatch(); });
    keys->enterRuns(cboMonth, [this] {
        if (cboMonth->currentIndex() >= 0) dispatch();
    });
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
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(ChartFigures::monthName(m));
    cboMonth->setCurrentIndex(0);
    options->choose(optPurchase);
    sbResetChart();
}

QString frmSalesChart::tag() const { return property("Tag").toString(); }

QStringList frmSalesChart::GiveProductList() const { return tickedCodes(mltProducts); }

void frmSalesChart::sbResetChart() { resetColumns(kColumns); }

void frmSalesChart::dispatch() {
    const auto side = options->side();
    if (!side) return;
    setProperty("Tag", *side == Side::Purchase ? QStringLiteral("PCH") : QStringLiteral("SLS"));
    switch (options->view()) {
    case ChartSideOptions::View::Monthly: sbMonthlyChart(); break;
    case ChartSideOptions::View::Annual: sbAnnualChart(); break;
    case ChartSideOptions::View::None: break;
    }
}

void frmSalesChart::sbMonthlyChart() {
    const int month = cboMonth->currentIndex() + 1;
    if (month < 1) return;
    const bool sales = tag() == QLatin1String("SLS");
    lblHeading->setText((sales ? QStringLiteral("Product Sales Analysis for the month of ")
                               : QStringLiteral("Product Purchase Analysis for the month of ")) +
                        ChartFigures::monthName(month));
    Screen::setMousePointer(Screen::vbHourglass);
    QList<ChartFigures::QuantityColumn> columns;
    try {
        columns = ChartFigures::productMonth(gConn, sales ? Side::Sales : Side::Purchase, GiveProductList(), month);
    } catch (const std::exception& e) {
        failed(errorText(e), Box::Information);
        return;
    }
    // More products than columns widen the chart: every product keeps its column.
    fillColumns(columns, kColumns);
    Screen::setMousePointer(Screen::vbDefault);
}

void frmSalesChart::sbAnnualChart() {
    const bool purchase = tag() == QLatin1String("PCH");
    lblHeading->setText(purchase ? QStringLiteral("Annual Purchase Analysis of the Product")
                                 : QStringLiteral("Annual Sales Analysis of the Product"));
    Screen::setMousePointer(Screen::vbHourglass);
    QList<ChartFigures::QuantityColumn> columns;
    try {
        columns = ChartFigures::productDays(gConn, purchase ? Side::Purchase : Side::Sales, GiveProductList());
    } catch (const std::exception& e) {
        failed(errorText(e), Box::InformationDefault);
        return;
    }
    Screen::setMousePointer(Screen::vbDefault);
    if (columns.isEmpty()) return;  // the chart keeps what it shows
    chartPdt->setShowLegend(true);
    fillColumns(columns, 0);
}

void frmSalesChart::printChart() {
    // The second line names the products charted.
    QStringList names;
    for (int i = 0; i < mltProducts->ListCount(); ++i)
        if (mltProducts->Selected(i)) names << mltProducts->List(i);
    sbPrintChart(lblHeading->text(), names.join(QStringLiteral(", ")), chartPdt);
}
