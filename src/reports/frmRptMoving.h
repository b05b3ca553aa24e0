#pragma once

#include "reports/ReportCaller.h"
#include "reports/StockReportWindow.h"

// "Fast Moving Items" and "Slow Moving Items": the products of a group, a
// generic name or both, ranked by MovingItems over a period or a month. The
// mode is the window's Tag ("FAST" or "SLOW"), set by its menu command; the
// main window keeps one window of each, so both may be open at once.
class frmRptMoving : public StockReportWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptMoving(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    QRadioButton* optPeriod;
    QRadioButton* optMonth;
    QLabel* lblFrom;
    DatePicker* dtpFrom;
    QLabel* lblTo;
    DatePicker* dtpTo;
    DatePicker* dtpMonth;
    QLabel* lblGroup;
    BCombo* bcGroup;
    QLabel* lblGeneric;
    BCombo* BCGeneric;
    QLabel* lblTop;
    QLineEdit* txtCount;
    QPushButton* cmdclose;

protected:
    void load() override;

private:
    void sbDisableDates();
    void sbFillPickers();
};
