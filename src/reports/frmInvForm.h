#pragma once

#include "reports/StockReportWindow.h"

#include <QList>

class ChartControl;
class ChartTypePanel;

// "Inventory Analysis": a month's or the financial period's stock movements
// (InventoryAnalysis' seven totals) at one depot or at all, as a chart of
// nine types, printed on a page headed by the company. The mode is the
// window's Tag: "IM" monthly, "IA" annual; the opener sets it and blnAnnual,
// which the window does not read.
//
// The inventory analysis (`frmInvForm`) takes the same panel with a caption set and button order of its
// own (`ChartTypePanel::Captions::Inventory`).
class frmInvForm : public StockReportWindow {
    Q_OBJECT
    Q_PROPERTY(bool blnAnnual MEMBER blnAnnual)
public:
    explicit frmInvForm(QWidget* parent = nullptr);

    bool blnAnnual = false;

    ChartControl* chartPdt;
    QLabel* lblHeading;
    QRadioButton* optMonthly;
    QRadioButton* optAnnualy;
    QLabel* lblChoice;
    QComboBox* cboMonth;
    QLabel* lblDepot;
    BCombo* bcDepot;
    ChartTypePanel* panel;
    QPushButton* CmdPrint;  // the panel's
    // The panel's: cmd3d, cmdLine, cmdArea, cmdArea2d, cmd3DStep, cmdStep, cmdComb, cmdPlotXY, cmdPie.
    QList<QPushButton*> typeButtons;

    // Draws the chart of the mode, month and depot chosen.
    void sbShowChart();
    void sbClearChart();

protected:
    void load() override;
    bool event(QEvent* e) override;

private:
    QString mode() const;
    void depotChosen();
    void CmdPrint_Click();

    bool activated_ = false;
};
