#include "reports/SideChartWindow.h"

#include "core/ui/NamedControls.h"
#include "reports/StockReportKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

SideChartWindow::SideChartWindow(const char* name, const QString& caption, const ChartSideOptions::Captions& captions,
                                 QWidget* parent)
    : ChartWindow(name, caption, ChartTypePanel::Captions::ProductAndRevenue, true, parent) {
    lblChoice = namedLabel(this, "lblChoice", QStringLiteral("Select a Month"));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    options = new ChartSideOptions(this, captions, cboMonth);
    static_cast<ChartSideButtons&>(*this) = *options;
    connect(options, &ChartSideOptions::chosen, this, [this] {
        sbResetChart();
        dispatch();
    });
    connect(cboMonth, &QComboBox::activated, this, [this] { dispatch(); });
    keys->enterRuns(cboMonth, [this] {
        if (cboMonth->currentIndex() >= 0) dispatch();
    });
}

void SideChartWindow::fillMonths(int chosen) {
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(ChartFigures::monthName(m));
    cboMonth->setCurrentIndex(chosen);
}

int SideChartWindow::month() const { return cboMonth->currentIndex() + 1; }

bool SideChartWindow::tagIsSales() const { return property("Tag").toString() == QLatin1String("SLS"); }

void SideChartWindow::dispatch() {
    const auto side = options->side();
    if (!side) return;
    setProperty("Tag", *side == ChartFigures::Side::Purchase ? QStringLiteral("PCH") : QStringLiteral("SLS"));
    const ChartSideOptions::View view = options->view();
    if (view == ChartSideOptions::View::None) return;
    viewChosen(*side, view);
    if (view == ChartSideOptions::View::Monthly) sbMonthlyChart();
    else sbAnnualChart();
}
