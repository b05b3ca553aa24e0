#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Product/Distributor Report": the distributors of all products, of one
// group's or of one product (tab 0), or the products of all distributors or
// of one (tab 1), in ProductDistributors' reports. Choosing a tab chooses its
// "All" option.
class frmRptDistributors : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptDistributors(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    BCombo* bcGroup;
    QRadioButton* optSingle;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    QGroupBox* Frame2;
    QRadioButton* optAllDist;
    QRadioButton* optSingleDistributor;
    BCombo* bcDistributor;
    QPushButton* cmdCancel;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabSetUp(int tab);
    void productOption();
    void distributorOption();
};
