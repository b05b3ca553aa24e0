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
    void selectTypedUser();
};
