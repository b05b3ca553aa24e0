#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

#include <QList>

// "Stock Ageing Report": which products (all, one group, one product), up to
// six age periods in days, weeks or months and the over-age column, checked by
// Show, which hands them to StockAgeingReport.
class frmStockAgeingCrieteria : public StockReportWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(int PeriodNos MEMBER PeriodNos)
    Q_PROPERTY(int ExtraField MEMBER ExtraField)
public:
    explicit frmStockAgeingCrieteria(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    int PeriodNos = 0;   // set by Show
    int ExtraField = 0;  // the last period's bound when the over-age column is asked for, else 0

    QTabWidget* stAgeing;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optProduct;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* bcGroup;
    QLabel* lblProduct;
    QLineEdit* ncPeriodNos;
    QList<QLineEdit*> ncPeriod;  // six boxes, property Index 0 to 5
    QComboBox* cboPeriod;
    QCheckBox* chkGreater;
    QPushButton* cmdclose;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void options();
    void sbEnablePeriods(int n);
    void periodCountLeft(bool enter);
    void periodEnter(int i);
    void rebuildCaption();
    int periodCount() const;
};
