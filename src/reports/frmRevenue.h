#pragma once

#include "reports/SideChartWindow.h"

// "Monthly Sales Revenue" / "Monthly Purchases Expenditure": the net amounts
// of the parties' sales or purchase invoices, one column per party over a
// calendar month, or one per party and day over every date; either keeps the
// 20 largest, shown from the smallest. Every option, month or chart type
// picked builds again; a pie of the month has a slice per party. The opener
// sets the caption, heading, value-axis title and Tag; no option is on.
class frmRevenue : public SideChartWindow {
    Q_OBJECT
public:
    explicit frmRevenue(QWidget* parent = nullptr);

    void sbMonthlyChart() override;
    void sbAnnualChart() override;
    void sbResetChart() override;

protected:
    void load() override;
    void printChart() override;
    void viewChosen(ChartFigures::Side side, ChartSideOptions::View view) override;
};
