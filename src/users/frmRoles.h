#pragma once

#include "users/UsersForm.h"

class BCombo;
class FlexGrid;
class MenuRightsTree;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Roles": a role's name, its members and its rights to menu items with their
// button letters are edited together here and saved in one transaction.
class frmRoles : public UsersForm {
    Q_OBJECT
public:
    explicit frmRoles(QWidget* parent = nullptr);

    QGroupBox* fraRoles;
    QLineEdit* txtRole;
    QListWidget* lstUsers;  // a ticked entry is a member; each entry carries its employee id
    MenuRightsTree* tv;
    QFrame* SubPrivTool;
    QCheckBox* chkSave;
    QCheckBox* chkEdit;
    QCheckBox* ChkDel;
    QCheckBox* chkClear;
    QCheckBox* chkPrint;
    QCheckBox* chkShow;
    QPushButton* cmdSetOK;
    QGroupBox* fraRoleInfo;
    FlexGrid* Dgrid;
    QPushButton* CmdSave;
    QPushButton* CmdClear;
    QPushButton* cmdNew;
    QPushButton* cmdclose;
    QPushButton* cmdSearch;
    QPushButton* cmdBack;
    BCombo* BCRolesInformation;  // member name -> employee id
    BCombo* BCEmployees;         // role name -> role id

    QString currentRoleId() const { return roleId_; }
    bool isNewRole() const { return newRole_; }

    void CmdSave_Click();
    void cmdNew_Click();
    void CmdClear_Click();
    void cmdSearch_Click();
    void cmdBack_Click();
    void cmdSetOK_Click();
    void txtRole_Validate();
    // Member entry of that employee id, or null.
    QListWidgetItem* memberEntry(const QString& empId) const;

protected:
    void load() override;
    void unloading() override;

private:
    void buildControls();
    QString nextRoleId();
    void fillRoleLookup();
    void sbFillRoleMembers();
    void sbClearRole();
    void sbLoadRole(const QString& roleId);
    void memberCheck(QListWidgetItem* entry);
    void untickMembers();
    void openLetterPanel(const QPoint& pos);
    void pickRole();
    void setMode(const QString& text);
    int roleEntry(const QString& name) const;

    QString roleId_;
    bool newRole_ = true;
    bool closing_ = false;
};
