#pragma once

#include <QFrame>
#include <QList>

class ChartControl;
class QPushButton;

// The panel beside a chart window's chart: nine buttons that switch the
// chart's type (the grid, its labels and values stay) and the Print button,
// framed by the rectangle "shpButtons" with the line "linButtons" above the
// Print button. The captions (their access keys as written, a letter marked
// on two buttons in the product, revenue and party charts) are those of the
// window's family; the types are the chart control's numbers:
//   cmd3d 0, cmd3DStep 6, cmdArea 4, cmdArea2d 5, cmdComb 8, cmdLine 3,
//   cmdPie 14, cmdPlotXY 9, cmdStep 7.
class ChartTypePanel : public QFrame {
    Q_OBJECT
public:
    enum class Captions {
        SingleProduct,      // frmChart
        ProductAndRevenue,  // frmSalesChart, frmRevenue
        Party,              // frmCrDrChart, frmSuppliersChart
        Inventory           // frmInvForm, whose buttons stand in an order of their own
    };
    ChartTypePanel(ChartControl* chart, Captions captions, QWidget* parent);

    // In the order above; the inventory chart's: cmd3d, cmdLine, cmdArea,
    // cmdArea2d, cmd3DStep, cmdStep, cmdComb, cmdPlotXY, cmdPie.
    QList<QPushButton*> typeButtons;
    QPushButton* CmdPrint;

signals:
    // After a type button set the chart's type.
    void typeChosen(int type);
};
