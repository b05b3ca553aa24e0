#include "reports/frmRevenue.h"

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
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

using ChartFigures::Side;

frmRevenue::frmRevenue(QWidget* parent)
    : ChartWindow("frmRevenue", QStringLiteral("Monthly Sales Revenue"), ChartTypePanel::Captions::ProductAndRevenue,
                  true, parent) {
    lblHeading->setText(QStringLiteral("Revenue / Expenditure"));
    chartPdt->setAxisTitles(QStringLiteral("Sales Amt in (Rs)"), QStringLiteral("Ledger"));
    QLabel* lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Month"));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setToolTip(QStringLiteral("Select month"));
    options = new ChartSideOptions(this,
                                   {QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("Monthly Sales"),
                                    QStringLiteral("Annual Sales"), QStringLiteral("Monthly Purchase"),
                                    QStringLiteral("Annual Purchase")},
                                   cboMonth);
    optSales = options->optSales;
    optPurchase = options->optPurchase;
    optSalesMonthly = options->optSalesMonthly;
    optSalesAnnualy = options->optSalesAnnualy;
    optPchMonthly = options->optPchMonthly;
    optPchAnnualy = options->optPchAnnualy;

    // The purchase side on the left, the sales side on the right.
    auto* choices = new QGridLayout;
    choices->addWidget(options->Frame2, 0, 0, 2, 1);
    choices->addWidget(options->Frame1, 0, 1, 2, 1);
    choices->addWidget(options->Frame3, 0, 2, 2, 1);
    choices->addWidget(lblChoice, 0, 3);
    choices->addWidget(cboMonth, 1, 3);
    choices->setColumnStretch(3, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(chartPdt, 1);
    body->addWidget(panel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblHeading);
    outer->addLayout(body, 1);
    outer->addLayout(choices);

    connect(options, &ChartSideOptions::chosen, this, [this] {
        sbResetChart();
        dispatch();
    });
    connect(panel, &ChartTypePanel::typeChosen, this, [this] { dispatch(); });
    connect(cboMonth, &QComboBox::activated, this, [this] { dispatch(); });
    keys->enterRuns(cboMonth, [this] {
        if (cboMonth->currentIndex() >= 0) dispatch();
    });
    resize(900, 600);
}

void frmRevenue::load() {
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(ChartFigures::monthName(m));
    cboMonth->setCurrentIndex(-1);
    chartPdt->setChartType(ChartControl::Line2d);
    sbResetChart();
}

QString frmRevenue::tag() const { return property("Tag").toString(); }

void frmRevenue::sbResetChart() {
    ChartControl::Hold hold(chartPdt);
    for (int r = 1; r <= ChartFigures::kRevenueColumns; ++r) chartPdt->setRowLabel(r, QString());
    resetColumns(ChartFigures::kRevenueColumns);
}

void frmRevenue::dispatch() {
    const auto side = options->side();
    if (!side) return;
    const bool purchase = *side == Side::Purchase;
    setProperty("Tag", purchase ? QStringLiteral("PCH") : QStringLiteral("SLS"));
    switch (options->view()) {
    case ChartSideOptions::View::Monthly:
        lblHeading->setText(purchase ? QStringLiteral("Monthly Purchase Analysis") : QStringLiteral("Monthly Sales Analysis"));
        sbMonthlyChart();
        break;
    case ChartSideOptions::View::Annual:
        lblHeading->setText(purchase ? QStringLiteral("Annual Purchase Analysis") : QStringLiteral("Annual Sales Analysis"));
        sbAnnualChart();
        break;
    case ChartSideOptions::View::None: break;
    }
}

void frmRevenue::sbMonthlyChart() {
    const int month = cboMonth->currentIndex() + 1;
    if (month < 1) return;
    const bool sales = tag() == QLatin1String("SLS");
    lblHeading->setText((sales ? QStringLiteral("Sales Revenue  for the Month of ")
                               : QStringLiteral("Purchase Expenditure  for the Month of ")) +
                        ChartFigures::monthName(month));
    Screen::setMousePointer(Screen::vbHourglass);
    QList<ChartFigures::AmountColumn> columns;
    try {
        columns = ChartFigures::partyMonth(gConn, sales ? Side::Sales : Side::Purchase, month);
    } catch (const std::exception& e) {
        failed(errorText(e), Box::Information);
        return;
    }
    ChartControl::Hold hold(chartPdt);
    sbResetChart();
    if (columns.isEmpty()) {
        Screen::setMousePointer(Screen::vbDefault);
        return;
    }
    if (chartPdt->chartType() == ChartControl::Pie2d) {
        // A slice per party: one row each, labelled with the party and its amount.
        chartPdt->setShowLegend(true);
        chartPdt->setRowCount(int(columns.size()));
        chartPdt->setColumnCount(1);
        chartPdt->setColumn(1);
        for (int n = 0; n < columns.size(); ++n) {
            const ChartFigures::AmountColumn& c = columns[n];
            chartPdt->setRow(n + 1);
            chartPdt->setData(c.amount.toString());
            chartPdt->setRowLabel(n + 1, c.label.isEmpty() ? QString()
                                                           : c.label + QStringLiteral(" (") + c.amount.toString() +
                                                                 QLatin1Char(')'));
        }
    } else {
        chartPdt->setShowLegend(false);
        fillColumns(columns, ChartFigures::kRevenueColumns);
    }
    Screen::setMousePointer(Screen::vbDefault);
}

void frmRevenue::sbAnnualChart() {
    const bool sales = tag() == QLatin1String("SLS");
    lblHeading->setText(sales ? QStringLiteral("Annual Sales Analysis") : QStringLiteral("Annual Purchase Analysis"));
    Screen::setMousePointer(Screen::vbHourglass);
    QList<ChartFigures::AmountColumn> columns;
    try {
        columns = ChartFigures::partyDays(gConn, sales ? Side::Sales : Side::Purchase);
    } catch (const std::exception& e) {
        failed(errorText(e), Box::Plain);
        return;
    }
    Screen::setMousePointer(Screen::vbDefault);
    if (columns.isEmpty()) return;  // the chart keeps what it shows
    chartPdt->setShowLegend(true);
    fillColumns(columns, 0);
}

void frmRevenue::printChart() {
    // The second line names the month of a monthly chart.
    const bool monthly = options->view() == ChartSideOptions::View::Monthly && cboMonth->currentIndex() >= 0;
    sbPrintChart(lblHeading->text(), monthly ? cboMonth->currentText() : QString(), chartPdt);
}
