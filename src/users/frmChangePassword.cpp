#include "users/frmChangePassword.h"

#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/WindowSetup.h"
#include "platform/ControlEvents.h"
#include "platform/Screen.h"
#include "users/PasswordChange.h"
#include "users/UsersState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kChangePasswordMenu = 81;
}

frmChangePassword::frmChangePassword(QWidget* parent)
    : UsersForm(QStringLiteral("frmChangePassword"), QStringLiteral("Set Password"), parent) {
    setProperty("MDIChild", true);
    // However it is opened (the menu, or the login that asks for a new password),
    // the window acts under its menu, Change Password.
    RightsHook::actUnder(this, kChangePasswordMenu);
    auto* label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("User Name"));
    auto* label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Old Password"));
    auto* label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("New Password"));
    auto* label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Confirm Password"));
    txtOldPassword = makeText(QStringLiteral("txtOldPassword"), 20, QStringLiteral("Please Enter your Old Password"), true);
    txtNewPassword = makeText(QStringLiteral("txtNewPassword"), 20, QStringLiteral("Please Enter your New Password"), true);
    txtConfirmPassword = makeText(QStringLiteral("txtConfirmPassword"), 20,
                                  QStringLiteral("Please Enter your New Password for confirmation."), true);
    cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStringLiteral("Click to apply changes (Alt+O)"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           QStringLiteral("Click to Close the form (Alt+C)"));
    txtUserName = makeText(QStringLiteral("txtUserName"), 15, QStringLiteral("Please Enter User Name"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(txtOldPassword, 1, 1);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(txtNewPassword, 2, 1);
    grid->addWidget(label4, 3, 0);
    grid->addWidget(txtConfirmPassword, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setTabOrder(txtOldPassword, txtNewPassword);
    setTabOrder(txtNewPassword, txtConfirmPassword);
    setTabOrder(txtConfirmPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, txtUserName);

    for (QLineEdit* box : {txtOldPassword, txtNewPassword, txtConfirmPassword, txtUserName}) {
        dropApostrophe(box);
        enterMovesOn(box);
    }
    // Only the logged-in user's own login can be changed here.
    connect(ControlEvents::of(txtUserName), &ControlEvents::Validate, this, [this](bool& cancel) {
        if (txtUserName->text().trimmed().compare(gUserId, Qt::CaseInsensitive) == 0 && !gUserId.isEmpty()) return;
        inform(QStringLiteral("Please Supply a Valid UserName"));
        cancel = true;
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    installKeyPreview();
}

void frmChangePassword::load() {
    Screen::setMousePointer(Screen::vbHourglass);
    sbCentreForm(this);
    txtUserName->setText(gUserId);
    Screen::setMousePointer(Screen::vbDefault);
    txtOldPassword->setFocus(Qt::OtherFocusReason);
}

void frmChangePassword::cmdOK_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    using Check = PasswordChange::Check;
    Check refused = Check::Ok;
    QString newHash;
    if (!PasswordChange::change(gConn, txtUserName->text(), txtOldPassword->text(), txtNewPassword->text(),
                                txtConfirmPassword->text(), &refused, &newHash)
             .show(this, windowTitle())) {
        switch (refused) {
        case Check::Ok: break;  // the checks passed; the update failed
        case Check::InvalidUser: focusIfPossible(txtUserName); break;
        case Check::Mismatch: focusIfPossible(txtNewPassword); break;
        case Check::EmptyPassword:
        case Check::WrongPassword: focusIfPossible(txtOldPassword); break;
        }
        return;
    }
    gUserPassHash = newHash;
    emit passwordChanged();
    inform(PasswordChange::changedMessage());
    close();
}
