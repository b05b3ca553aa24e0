#pragma once

#include "users/UsersForm.h"

class BCombo;
class MenuRightsTree;
class QGroupBox;
class QPushButton;

// "EmployeeRole": menu rights granted to one employee of kind "S" (rights of
// its own instead of a role's). Reached through Add Privilege of the user
// accounts window while gEmpRightsMode is set.
class frmEmployeeRole : public UsersForm {
    Q_OBJECT
public:
    explicit frmEmployeeRole(QWidget* parent = nullptr);

    MenuRightsTree* tv;
    QPushButton* CmdApply;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    QGroupBox* fraEmployee;
    BCombo* BCEmpName;
    QPushButton* cmdBack;

    void CmdApply_Click();
    void CmdClear_Click();
    void cmdBack_Click();

protected:
    void load() override;
    void activated() override;
    void deactivated() override;
    void unloading() override;

private:
    void fillEmployees();
    void rebuildTree();
    void pickEmployee();
    // Shows the employee's stored rights (every other tick and letter cleared first).
    void sbLoadEmpRights(const QString& empId);
    QString selectedCode() const;
    void deselect();

    bool quiet_ = false;
    bool failuresShown_ = false;
};
