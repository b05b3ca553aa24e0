#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Product": the product master with its batches, for all groups, one group
// or one product, in ProductMaster's report.
class frmRptProductM : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptProductM(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optSingle;
    BCombo* bcGroup;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QPushButton* cmdCancel;

protected:
    void load() override;
    bool event(QEvent* e) override;

private:
    void options();
};
