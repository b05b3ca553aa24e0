#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// " Over Due Report": the sales bills of a period by due date (All Bills), or
// those still unsettled that fall due in the period (Over Due Bills), in the
// report viewer as report 154. No menu command opens it; it is reached through
// the window registry.
class frmRptDueDate : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kReportId = 154;

    explicit frmRptDueDate(QWidget* parent = nullptr);

    // Show: needs the Show right of the window's menu id.
    void cmdshow_Click() override;

    QRadioButton* optAllBills;
    QRadioButton* optDueBills;
    BCombo* bcDpt;

protected:
    void load() override;

private:
    void showBills(bool overdue);
};
