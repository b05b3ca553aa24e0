#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Batch": the batches of all products, of one product or of one group,
// filtered by expiry, status and presence, in BatchDetails' report.
class frmRptBatch : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptBatch(QWidget* parent = nullptr);

    void cmdshow_Click() override;
    void cmdOk_Click();

    QGroupBox* Frame2;
    QRadioButton* optBatchAll;
    QRadioButton* optBatchProd;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QRadioButton* optBatchGrp;
    BCombo* BCpgroup;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optExpired;
    QRadioButton* optNotExpired;
    QGroupBox* Frame3;
    QRadioButton* optAll1;
    QRadioButton* optBanned;
    QRadioButton* optNotBanned;
    QGroupBox* Frame4;
    QRadioButton* optAll2;
    QRadioButton* optExists;
    QRadioButton* optNotExists;
    QPushButton* cmdOk;
    QPushButton* cmdclose;

protected:
    void load() override;

private:
    void batchChoice();
};
