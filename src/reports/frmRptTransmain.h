#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Transaction Analysis": one product, one product group or all products
// (optionally of one manufacturer), one depot and a period; Show lists each
// product's movements by kind of document with its closing stock and value
// (TransactionAnalysis).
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
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modeChosen(QRadioButton* mode);
    void browse();
    void message(const QString& text, bool titled = true);
    void refuse(const QString& text, QWidget* focus, bool titled);
};
