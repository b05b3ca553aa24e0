#pragma once

#include "reports/PartyChartWindow.h"

// The party expenditure analysis: the suppliers' purchase invoice credits.
class frmSuppliersChart : public PartyChartWindow {
    Q_OBJECT
public:
    explicit frmSuppliersChart(QWidget* parent = nullptr);
};
