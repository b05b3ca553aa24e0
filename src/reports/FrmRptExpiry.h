#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Product Expiry Report": the batches expiring in a date range, for all
// products or one product, group, generic name, distributor or manufacturer,
// in ExpiryReport's report.
class FrmRptExpiry : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit FrmRptExpiry(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optProduct;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QRadioButton* optGroup;
    BCombo* bcGroup;
    QRadioButton* optGeneric;
    BCombo* BCGeneric;
    QRadioButton* optDistributor;
    BCombo* bcDistributor;
    QRadioButton* optManufacturer;
    BCombo* bcManufacturer;
    QLabel* lblSelDate;
    DatePicker* dtpFrom;
    QLabel* Label1;
    DatePicker* dtpTo;
    QPushButton* cmdCancel;

protected:
    void load() override;

private:
    void sbLoadPickers();
    void sbShowManufacturer();
    void sbDisablePickers();
    void option();
    void fromChanged();

    QString fromMonth_;  // the month name the From date showed last
};
