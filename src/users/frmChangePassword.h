#pragma once

#include "users/UsersForm.h"

class QLineEdit;
class QPushButton;

// "Set Password": the logged-in user replaces the password of the login after
// confirming the old one. Opened by Tools > Admin > Security > Change Password.
class frmChangePassword : public UsersForm {
    Q_OBJECT
public:
    explicit frmChangePassword(QWidget* parent = nullptr);

    QLineEdit* txtOldPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLineEdit* txtUserName;

    void cmdOK_Click();

signals:
    // The new password was stored.
    void passwordChanged();

protected:
    void load() override;
};
