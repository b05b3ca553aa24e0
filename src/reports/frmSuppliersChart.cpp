#include "reports/frmSuppliersChart.h"

frmSuppliersChart::frmSuppliersChart(QWidget* parent)
    : PartyChartWindow({"frmSuppliersChart", QStringLiteral("Suppliers Monthly Revenue Analysis"),
                        QStringLiteral("Party's Expenditure Analysis"), QStringLiteral("SRA"), QStringLiteral("SRM"), 24,
                        QStringLiteral("Party's Expenditure Analysis"),
                        QStringLiteral("Partys Expenditure Analysis  for the year "),
                        QStringLiteral("Partys Expenditure Analysis for the month of "),
                        ChartFigures::LedgerSide::Creditors, QStringLiteral("Suppliers"),
                        QStringLiteral("Total Revenue Sales "), QStringLiteral("Total Expenditure on Purchases"),
                        QStringLiteral("Select month")},
                       parent) {}
