#pragma once

#include "reports/ChartSideOptions.h"
#include "reports/ChartWindow.h"

// The product and revenue charts: a chart window with the side and view
// options and the month list lblChoice/cboMonth (the twelve full month
// names). Choosing an option resets the chart and builds; so do a month
// picked and Enter on the month list. Each build first writes the side into
// the window's Tag ("SLS", "PCH"), then runs the monthly or annual build of
// the view on. The window names the six options as `options` does.
class SideChartWindow : public ChartWindow, public ChartSideButtons {
    Q_OBJECT
public:
    QLabel* lblChoice;
    QComboBox* cboMonth;
    ChartSideOptions* options;

    void dispatch();
    virtual void sbMonthlyChart() = 0;
    virtual void sbAnnualChart() = 0;
    virtual void sbResetChart() = 0;

protected:
    SideChartWindow(const char* name, const QString& caption, const ChartSideOptions::Captions& captions,
                    QWidget* parent);

    // What a build shows before it runs (the revenue chart's view headings).
    virtual void viewChosen(ChartFigures::Side, ChartSideOptions::View) {}
    // Whether the window's Tag is "SLS".
    bool tagIsSales() const;
    // The month chosen (1 to 12), 0 for none.
    int month() const;
    // The month list's twelve names, the choice as given (-1 for none).
    void fillMonths(int chosen);
};
