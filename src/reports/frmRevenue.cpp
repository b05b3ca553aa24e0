#include "reports/frmRevenue.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using ChartFigures::Side;

frmRevenue::frmRevenue(QWidget* parent)
    : SideChartWindow("frmRevenue", QStringLiteral("Monthly Sales Revenue"),
                      {QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("Monthly Sales"),
                       QStringLiteral("Annual Sales"), QStringLiteral("Monthly Purchase"),
                       QStringLiteral("Annual Purchase")},
                      parent) {
    lblHeading->setText(QStringLiteral("Revenue / Expenditure"));
    chartPdt->setAxisTitles(QStringLiteral("Sales Amt in (Rs)"), QStringLiteral("Ledger"));
    cboMonth->setToolTip(QStringLiteral("Select month"));

    // The purchase side on the left, the sales side on the right.
    auto* choices = new QGridLayout;
    choices->addWidget(options->Frame2, 0, 0, 2, 1);
    choices->addWidget(options->Frame1, 0, 1, 2, 1);
    choices->addWidget(options->Frame3, 0, 2, 2, 1);
    choices->addWidget(lblChoice, 0, 3);
    choices->addWidget(cboMonth, 1, 3);
    choices->setColumnStretch(3, 1);
    // The choices below the chart.
    layOut(choices, false);

    connect(panel, &ChartTypePanel::typeChosen, this, [this] { dispatch(); });
    resize(900, 600);
}

void frmRevenue::load() {
    fillMonths(-1);
    chartPdt->setChartType(ChartControl::Line2d);
    sbResetChart();
}

void frmRevenue::sbResetChart() {
    ChartControl::Hold hold(chartPdt);
    for (int r = 1; r <= ChartFigures::kRevenueColumns; ++r) chartPdt->setRowLabel(r, QString());
    resetColumns(ChartFigures::kRevenueColumns);
}

void frmRevenue::viewChosen(Side side, ChartSideOptions::View view) {
    const bool purchase = side == Side::Purchase;
    if (view == ChartSideOptions::View::Monthly)
        lblHeading->setText(purchase ? QStringLiteral("Monthly Purchase Analysis") : QStringLiteral("Monthly Sales Analysis"));
    else
        lblHeading->setText(purchase ? QStringLiteral("Annual Purchase Analysis") : QStringLiteral("Annual Sales Analysis"));
}

void frmRevenue::sbMonthlyChart() {
    const int m = month();
    if (m < 1) return;
    const bool sales = tagIsSales();
    lblHeading->setText((sales ? QStringLiteral("Sales Revenue  for the Month of ")
                               : QStringLiteral("Purchase Expenditure  for the Month of ")) +
                        ChartFigures::monthName(m));
    const auto columns =
        figures([&] { return ChartFigures::partyMonth(gConn, sales ? Side::Sales : Side::Purchase, m); },
                Box::Information);
    if (!columns) return;
    ChartControl::Hold hold(chartPdt);
    sbResetChart();
    if (columns->isEmpty()) return;
    if (chartPdt->chartType() == ChartControl::Pie2d) {
        // A slice per party: one row each, labelled with the party and its amount.
        chartPdt->setShowLegend(true);
        chartPdt->setRowCount(int(columns->size()));
        chartPdt->setColumnCount(1);
        chartPdt->setColumn(1);
        for (int n = 0; n < columns->size(); ++n) {
            const ChartFigures::AmountColumn& c = columns->at(n);
            chartPdt->setRow(n + 1);
            chartPdt->setData(c.amount.toString());
            chartPdt->setRowLabel(n + 1, c.label.isEmpty() ? QString()
                                                           : c.label + QStringLiteral(" (") + c.amount.toString() +
                                                                 QLatin1Char(')'));
        }
    } else {
        chartPdt->setShowLegend(false);
        fillColumns(*columns, ChartFigures::kRevenueColumns);
    }
}

void frmRevenue::sbAnnualChart() {
    const bool sales = tagIsSales();
    lblHeading->setText(sales ? QStringLiteral("Annual Sales Analysis") : QStringLiteral("Annual Purchase Analysis"));
    const auto columns = figures(
        [&] { return ChartFigures::partyDays(gConn, sales ? Side::Sales : Side::Purchase); }, Box::Plain);
    if (!columns || columns->isEmpty()) return;  // no days: the chart keeps what it shows
    chartPdt->setShowLegend(true);
    fillColumns(*columns, 0);
}

void frmRevenue::printChart() {
    // The second line names the month of a monthly chart.
    const bool monthly = options->view() == ChartSideOptions::View::Monthly && month() >= 1;
    sbPrintChart(lblHeading->text(), monthly ? cboMonth->currentText() : QString(), chartPdt);
}
