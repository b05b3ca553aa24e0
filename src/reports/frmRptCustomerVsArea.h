#pragma once

#include "reports/ListsDatesWindow.h"

// "AreaWise Customer": an area or all, a manufacturer or all and a period;
// Show lists what each customer bought by area (AreaCustomerReport).
class frmRptCustomerVsArea : public ListsDatesWindow {
    Q_OBJECT
public:
    explicit frmRptCustomerVsArea(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    BCombo* bcArea;

protected:
    void fillList() override;
};
