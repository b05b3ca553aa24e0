#pragma once

#include "reports/ChartWindow.h"

class ChartSideOptions;
class Pickgrid;
class QComboBox;
class QRadioButton;

// "Product Analysis": the quantities of the ticked products sold or bought,
// one column per product over a calendar month (smallest first) or one per
// day over every date (the products' day totals). Every tick, option or month
// picked builds at once. The side is the window's Tag ("SLS", "PCH"), written
// before every build. A fresh window stands on the purchases' annual view.
class frmSalesChart : public ChartWindow {
    Q_OBJECT
public:
    explicit frmSalesChart(QWidget* parent = nullptr);

    // The codes of the ticked products, in list order; one empty code for none.
    QStringList GiveProductList() const;

    Pickgrid* mltProducts;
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
