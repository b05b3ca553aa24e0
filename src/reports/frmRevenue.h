#pragma once

#include "reports/ChartWindow.h"

class ChartSideOptions;
class QComboBox;
class QRadioButton;

// "Monthly Sales Revenue" / "Monthly Purchases Expenditure": the net amounts
// of the parties' sales or purchase invoices, one column per party over a
// calendar month, or one per party and day over every date; either keeps the
// 20 largest, shown from the smallest. Every option, month or chart type
// picked builds again; a pie of the month has a slice per party. The side is
// the window's Tag ("SLS", "PCH"), written before every build. The opener
// sets the caption, heading, value-axis title and Tag; no option is on.
class frmRevenue : public ChartWindow {
    Q_OBJECT
public:
    explicit frmRevenue(QWidget* parent = nullptr);

    QComboBox* cboMonth;
    ChartSideOptions* options;
    QRadioButton* optSales;
    QRadioButton* optPurchase;
    QRadioButton* optSalesMonthly;
    QRadioButton* optSalesAnnualy;
    QRadioButton* optPchMonthly;
    QRadioButton* optPchAnnualy;

    void dispatch();
    void sbMonthlyChart();
    void sbAnnualChart();
    void sbResetChart();

protected:
    void load() override;
    void printChart() override;

private:
    QString tag() const;
};
