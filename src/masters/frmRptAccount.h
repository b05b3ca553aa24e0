#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

class NumericText;

// "Account Groups": the account groups in the report window, the whole tree or
// the groups under one group; all groups or the built-in ones as an indented
// tree (report 81), or the user-created ones as a list with their parents
// (report 177). The rows come from AccountLists.
class frmRptAccount : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 38;

    explicit frmRptAccount(QWidget* parent = nullptr);

    // Show, as the Show button does.
    void cmdOk_Click();
    // The report window's Refresh.
    void cmdshow_Click() override { cmdOk_Click(); }

protected:
    void load() override;

private:
    void sbFillGroups();
    void scopeChanged();
    void onKey(int& code, int shift);

    QRadioButton* optAllGoups;
    QRadioButton* optGroupsUnder;
    BCombo* bcGroups;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optDefault;
    QRadioButton* optUserCreated;
    QLabel* Label1;
    NumericText* txtIntent;
    QPushButton* cmdOk;
    QPushButton* cmdclose;
};
