#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Internal Stock Transfer": the stock transfers of a period, as a summary of
// one row per transfer or in detail with their lines (TransferRegister).
class frmRptTransferReg : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptTransferReg(QWidget* parent = nullptr);

    // Summary chosen, both dates today kept inside the financial period.
    void ResetAll();
    void cmdshow_Click() override;

    QGroupBox* Frame4;
    QRadioButton* optSum;
    QRadioButton* optDet;
    QGroupBox* fraPeriod;

protected:
    void load() override;
};
