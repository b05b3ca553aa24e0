#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "Internal Stock Transfer": the stock transfers of a period, as a summary of
// one row per transfer or in detail with their lines (TransferRegister).
class frmRptTransferReg : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptTransferReg(QWidget* parent = nullptr);
    ~frmRptTransferReg() override;

    Q_INVOKABLE void Form_Load();
    // Summary chosen, both dates today kept inside the financial period.
    void ResetAll();
    void cmdshow_Click() override;

    QGroupBox* Frame4;
    QRadioButton* optSum;
    QRadioButton* optDet;
    QGroupBox* fraPeriod;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text);

    bool loaded_ = false;
};
