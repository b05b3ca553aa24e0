#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class BCombo;
class DatePicker;
class QGroupBox;
class QPushButton;

// "AreaWise Customer": an area or all, a manufacturer or all and a period;
// Show lists what each customer bought by area (AreaCustomerReport).
class frmRptCustomerVsArea : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCustomerVsArea(QWidget* parent = nullptr);
    ~frmRptCustomerVsArea() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;

    QGroupBox* Frame1;
    BCombo* bcArea;
    BCombo* bcManufacturer;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text);

    bool loaded_ = false;
};
