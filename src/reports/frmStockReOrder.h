#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// Inventory > Stock Level: the products of one product, one group or all whose
// stock as on today is at or below the minimum or reorder level, at or above
// the maximum level (StockLevelLists), or below zero (the negative twins of
// the stock lists, StockLists, per product or batch-wise). Show checks the
// choices and shows the one list they name in a new viewer.
class frmStockReOrder : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmStockReOrder(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QGroupBox* fraKind;
    QRadioButton* optBelowMin;
    QRadioButton* optNegativeStock;
    QRadioButton* optAboveMax;
    QRadioButton* optReOrderDetails;
    QGroupBox* fraScope;
    QRadioButton* optAll;
    QRadioButton* optProduct;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QRadioButton* optGroup;
    BCombo* bnPGroup;
    QCheckBox* chkBatchwise;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scopeChosen();
};
