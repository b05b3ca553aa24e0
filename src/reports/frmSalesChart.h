#pragma once

#include "reports/SideChartWindow.h"

class Pickgrid;

// "Product Analysis": the quantities of the ticked products sold or bought,
// one column per product over a calendar month (smallest first) or one per
// day over every date (the products' day totals). Every tick, option or month
// picked builds at once. A fresh window stands on the purchases' annual view.
class frmSalesChart : public SideChartWindow {
    Q_OBJECT
public:
    explicit frmSalesChart(QWidget* parent = nullptr);

    // The codes of the ticked products, in list order; one empty code for none.
    QStringList GiveProductList() const;

    Pickgrid* mltProducts;

    void sbMonthlyChart() override;
    void sbAnnualChart() override;
    void sbResetChart() override;

protected:
    void load() override;
    void printChart() override;
};
