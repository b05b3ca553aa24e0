#include "reports/frmChart.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartControl.h"
#include "core/ui/ChartPrinting.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/Screen.h"
#include "reports/StockReportKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include <exception>

namespace {
constexpr int kMonths = 12;
}

frmChart::frmChart(QWidget* parent)
    : ChartWindow("frmChart", QStringLiteral("Annual Sales Analysis"), ChartTypePanel::Captions::SingleProduct, true,
                  parent) {
    lblHeading->setText(QStringLiteral("Annual Sales Analysis "));
    chartPdt->setAxisTitles(QStringLiteral("Sales in (Nos)"), QStringLiteral("Months"));
    chartPdt->setRowCount(1);
    chartPdt->setRowLabel(1, QStringLiteral("Product"));
    QLabel* lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Product"));
    cboProduct = namedPickList(this, "cboProduct", QString());

    auto* choice = new QHBoxLayout;
    choice->addWidget(lblChoice);
    choice->addWidget(cboProduct, 1);
    // The choices below the chart.
    layOut(choice, false);

    connect(cboProduct, &BCombo::Click, this, [this] { build(); });
    keys->enterRuns(cboProduct, [this] {
        if (!cboProduct->Text().isEmpty()) build();
    });
    resize(860, 560);
}

void frmChart::setUp(bool sales) {
    setWindowTitle(sales ? QStringLiteral("Annual Sales Analysis") : QStringLiteral("Annual Purchase Analysis"));
    Form_Load();
    if (!sales) lblHeading->setText(QStringLiteral("Annual Purchase Analysis"));
    chartPdt->valueAxis()->setTitleText(sales ? QStringLiteral("Total Sales in (Nos)")
                                              : QStringLiteral("Total Purchases in Nos"));
    setProperty("Tag", sales ? QStringLiteral("PS") : QStringLiteral("PP"));
}

void frmChart::load() {
    cboProduct->Clear();
    chartPdt->setChartType(ChartControl::Line2d);
    try {
        for (const ChartFigures::Item& p : ChartFigures::products(gConn, false)) {
            cboProduct->AddItem(p.name);
            cboProduct->setItemText(cboProduct->NewIndex(), p.code);
        }
    } catch (const std::exception& e) {
        say(errorText(e), Box::Plain);
        return;
    }
    sbResetChart();
}

void frmChart::sbResetChart() { resetColumns(kMonths); }

void frmChart::build() {
    const int picked = cboProduct->ListIndex();
    if (picked < 0) return;
    const QString tag = property("Tag").toString();
    const QString name = cboProduct->Text();
    if (tag == QLatin1String("PS")) lblHeading->setText(QStringLiteral("Annual Sales Analysis of the Product  ") + name);
    else if (tag == QLatin1String("PP"))
        lblHeading->setText(QStringLiteral("Annual Purchase Analysis of the Product  ") + name);
    else if (tag == QLatin1String("PP1"))
        lblHeading->setText(QStringLiteral("Monthly Purchase Analysis of the Product  ") + name);
    // The item picked names its product, whichever other product shares its name.
    const QString code = cboProduct->ItemText(picked).trimmed();
    const ChartFigures::Side side =
        tag == QLatin1String("PS") ? ChartFigures::Side::Sales : ChartFigures::Side::Purchase;
    const auto months = figures(
        [&] { return ChartFigures::productYear(gConn, side, code, gPeriodFrom.isValid() ? gPeriodFrom.month() : 4); },
        Box::Plain);
    if (months) fillColumns(*months, kMonths);
}

void frmChart::printChart() { sbPrintChart(lblHeading->text(), cboProduct->Text(), chartPdt); }
