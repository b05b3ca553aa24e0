#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Medicine Location Report": the shelf of one product or of a group's
// products (tab 0), or the products on one shelf (tab 2), in
// MedicineLocation's reports. Tab 1 is switched off by the menu command; the
// window opens on tab 0.
class frmRptUsage : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptUsage(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QTabWidget* tabUsage;
    QGroupBox* Frame1;
    QRadioButton* optProduct;
    QRadioButton* optGroup;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* bcGroup;
    QGroupBox* Frame2;
    QLabel* lblShelf;
    BCombo* BCshelf;
    QPushButton* cmdclose;

protected:
    void load() override;

private:
    void sbFillShelfGroup();
    void tabSetUp(int tab);
    // Enter and Tab on the tab strip: the shelf list, the group list or the
    // product box of the tab shown; false where they send nowhere.
    bool tabKey();
};
