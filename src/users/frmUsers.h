#pragma once

#include "users/UsersForm.h"

class BCombo;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Create User": gives one employee one login, a user id and a password. Reached
// from the employee window (User), the roles window and the employee rights
// window, which hand it the employee through gCurEmpId.
class frmUsers : public UsersForm {
    Q_OBJECT
public:
    explicit frmUsers(QWidget* parent = nullptr);

    BCombo* BCEmployee;
    QGroupBox* fraUserForm;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirmPassword;
    QPushButton* CmdSave;
    QPushButton* CmdClear;
    QPushButton* CmdDelete;  // closes the window
    QPushButton* cmdPrivileage;
    QPushButton* cmdBack;

    bool newUser() const { return newUser_; }

    void CmdSave_Click();
    void CmdClear_Click();
    void cmdPrivileage_Click();
    void cmdBack_Click();

protected:
    void load() override;
    void activated() override;
    void deactivated() override;
    void unloading() override;

private:
    void showEmployeeLogin();
    void clearFields(bool focusUserName);
    bool passwordsConfirmed();
    int typedEntry() const;
    // The entry chosen in the pick list, else the first whose name is the text.
    int chosenEntry() const;
    // Whether the typed text is the beginning of an entry's name (any letter case).
    bool beginsEntry() const;
    QString entryCode(int index) const;

    bool newUser_ = false;
    bool quiet_ = false;  // the window itself is changing the pick list
};
