#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

class PeriodTabs;

// "Product Profit Report": all products, one group or one product, and a
// span on one of the four period tabs; Show lists the profit on sales batch
// by batch (ProductProfitReport).
class frmRptProductProfit : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptProductProfit(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QGroupBox* Frame3;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optProd;
    BCombo* bcGroup;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    PeriodTabs* stTime;
    QCheckBox* chkBatchwise;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void productChoice();
};
