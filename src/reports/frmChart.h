#pragma once

#include "reports/ChartWindow.h"

// The single-product chart: one product's quantity sold or bought in each
// month of the financial year, from the period's first month, twelve columns
// drawn as a line until a type button says otherwise. The set-up is the
// window's Tag: "PS" sales, "PP" and "PP1" purchases (their headings), any
// other purchases under the heading the opener gave. No command opens it;
// setUp does what an opener does.
class frmChart : public ChartWindow {
    Q_OBJECT
public:
    explicit frmChart(QWidget* parent = nullptr);

    // The sales or the purchase set-up: caption, heading, value-axis title
    // and Tag (loading the window first).
    void setUp(bool sales);

    BCombo* cboProduct;

    // The chart of the product picked; nothing without one.
    void build();
    void sbResetChart();

protected:
    void load() override;
    void printChart() override;
};
