#pragma once

#include "users/UsersForm.h"

class BCombo;
class QLineEdit;
class QPushButton;

// "User Login": identifies the user of the open company. Shown modally over the
// main window after a company is opened or created, and by Logout.
class frmLogin : public UsersForm {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QLineEdit* txtUsers;
    QLineEdit* txtPassword;
    BCombo* cboUsers;  // the user list, never shown: user id and employee id
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void load() override;
    bool previewsKeys() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sbLoadUsers();
    // The administrator's change of the installation's initial password, modal
    // over the main window; true when the password was changed.
    bool changeInitialPassword(QWidget* main);
    // The company is closed and nobody is logged in (the login's Cancel).
    void giveUpCompany();
    void selectTypedUser();
};
