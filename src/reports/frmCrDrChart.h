#pragma once

#include "reports/PartyChartWindow.h"

// The party payment analysis: the customers' sales invoice debits.
class frmCrDrChart : public PartyChartWindow {
    Q_OBJECT
public:
    explicit frmCrDrChart(QWidget* parent = nullptr);
};
