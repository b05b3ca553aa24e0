#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Transaction Analysis": one product, one product group or all products
// (optionally of one manufacturer), one depot and a period; Show lists each
// product's movements by kind of document with its closing stock and value
// (TransactionAnalysis).
//
// Inventory > Transaction Analysis (`reports/frmRptTransmain`, `TransactionAnalysis`, report 129) gives
// every listed product its twelve movement columns and the stock carried into the period from one grouped
// query: each standing line of the depot's documents (and of the transfers sent from it, FVNo the depot's
// code) is put in its column once, and the carried stock is the same columns before the period, ins less
// outs, with one selection (a purchase made from a material receipt and a sale made from a delivery note
// count nowhere, as they move no stock) and one quantity, the base units the line's save moves
// (`core/stock/MovedQuantity`), so carried stock and movements make the closing stock.
class frmRptTransmain : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptTransmain(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QGroupBox* fraMode;
    QRadioButton* optProd;
    QRadioButton* optGroup;
    QRadioButton* optAll;
    QLabel* lblCtrl;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* BCgrp;
    QLabel* lblDepot;
    BCombo* bcDpt;
    QLabel* lblProduct;
    QCheckBox* chkManufact;
    BCombo* bcManufact;
    QGroupBox* fraPeriod;

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modeChosen(QRadioButton* mode);
    void browse();
    void message(const QString& text, bool titled = true);
    void refuse(const QString& text, QWidget* focus, bool titled);
};
