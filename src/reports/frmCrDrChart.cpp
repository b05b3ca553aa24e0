#include "reports/frmCrDrChart.h"

frmCrDrChart::frmCrDrChart(QWidget* parent)
    : PartyChartWindow({"frmCrDrChart", QStringLiteral("Monthly Inventory "), QStringLiteral("Party's Payment Analysis"),
                        QStringLiteral("PRA"), QStringLiteral("PRM"), 9, QStringLiteral("Party's Payment Analysis"),
                        QStringLiteral("Party's Payment Analysis  for the year "),
                        QStringLiteral("Party's Payment Analysis for the month of "),
                        ChartFigures::LedgerSide::Debtors, QStringLiteral("Party"),
                        QStringLiteral("Total Revenue Sales"), QStringLiteral("Total Revenue Sales"),
                        QStringLiteral("Select a Product")},
                       parent) {}
