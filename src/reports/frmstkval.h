#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Stock Valuation": the criteria of the stock valuation (all products, one
// group or one product; all depots or one; the as-on date), checked by Show,
// which hands them to StockValuationReport.
class frmstkval : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmstkval(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    // The chosen depot's code (the default depot until one is chosen).
    qint16 intDepot = 0;

    QTabWidget* SSstkval;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optProduct;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* BCgrp;
    QLabel* lblProduct;
    QLabel* Label5;
    QCheckBox* chkAllDepot;
    QGroupBox* Frame5;
    BCombo* bcDepot;
    QLabel* lblDate;
    DatePicker* DTstk;
    QPushButton* cmdclose;

protected:
    void load() override;

private:
    void options();
    void depotRule();
    void tabKey(int key);
};
