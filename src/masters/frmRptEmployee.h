#pragma once

#include "core/ui/ControlTypes.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Employee Report": every employee (Show All) or the one chosen, with their
// personal, passport, visa and contract details and their login, as report
// 100 in the report viewer. Show needs the Show right of the menu the window
// acts under; the viewer's Refresh builds the report again.
class frmRptEmployee : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptEmployee(QWidget* parent = nullptr);

    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    void cmdCancel_Click();

protected:
    void load() override;

private:
    void sbFillEmployees();
    void ChkShowAll_Click();

    BCombo* BCEmployee;
    QCheckBox* ChkShowAll;
    QPushButton* cmdCancel;
};
