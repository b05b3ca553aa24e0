#include "users/frmUsers.h"

#include "core/db/Connection.h"
#include "core/ui/ListFilling.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/WindowSetup.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "users/UserAccounts.h"
#include "users/UsersState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kEmployeeMenu = 80;
constexpr int kRolesMenu = 90;

}  // namespace

frmUsers::frmUsers(QWidget* parent) : UsersForm(QStringLiteral("frmUsers"), QStringLiteral("Create User"), parent) {
    setProperty("MDIChild", true);
    auto* lblEmployee = makeLabel(QStringLiteral("lblEmployee"), QStringLiteral("Select Employee"));
    BCEmployee = new BCombo(this);
    BCEmployee->setObjectName(QStringLiteral("BCEmployee"));
    BCEmployee->setToolTip(QStringLiteral("Select an employee"));
    fraUserForm = new QGroupBox(this);
    fraUserForm->setObjectName(QStringLiteral("fraUserForm"));
    auto* lblUserName = new QLabel(QStringLiteral("Enter User Name"), fraUserForm);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    auto* lblEnterPassword = new QLabel(QStringLiteral("Enter Password"), fraUserForm);
    lblEnterPassword->setObjectName(QStringLiteral("lblEnterPassword"));
    auto* lblConfirmPassword = new QLabel(QStringLiteral("Confirm Password"), fraUserForm);
    lblConfirmPassword->setObjectName(QStringLiteral("lblConfirmPassword"));
    txtUserName = makeText(QStringLiteral("txtUserName"), 15, QStringLiteral("Enter username for Employee"));
    txtPassword = makeText(QStringLiteral("txtPassword"), 20, QStringLiteral("Enter password"), true);
    txtConfirmPassword = makeText(QStringLiteral("txtConfirmPassword"), 20, QStringLiteral("Enter password for confirmation"), true);
    for (QLineEdit* box : {txtUserName, txtPassword, txtConfirmPassword}) box->setParent(fraUserForm);
    CmdSave = makeButton(QStringLiteral("CmdSave"), QStringLiteral("&OK"), QStringLiteral("Click to save User name & Password (Alt+O)"));
    CmdSave->setEnabled(false);
    CmdClear = makeButton(QStringLiteral("CmdClear"), QStringLiteral("&Clear"), QStringLiteral("Click to clear form (Alt+C)"));
    CmdDelete = makeButton(QStringLiteral("CmdDelete"), QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    cmdPrivileage = makeButton(QStringLiteral("cmdPrivileage"), QStringLiteral("Add &Privilege"),
                               QStringLiteral("Click to add Privileges/Roles to user (Alt+P)"));
    cmdPrivileage->setEnabled(false);
    cmdBack = makeButton(QStringLiteral("cmdBack"), QStringLiteral("<< &Back"),
                         QStringLiteral("Click go back to Employee Information form (Alt+B)"));

    auto* form = new QGridLayout(fraUserForm);
    form->addWidget(lblUserName, 0, 0);
    form->addWidget(txtUserName, 0, 1);
    form->addWidget(lblEnterPassword, 1, 0);
    form->addWidget(txtPassword, 1, 1);
    form->addWidget(lblConfirmPassword, 2, 0);
    form->addWidget(txtConfirmPassword, 2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(lblEmployee);
    top->addWidget(BCEmployee, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdBack, CmdSave, CmdClear, CmdDelete, cmdPrivileage}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraUserForm);
    layout->addLayout(buttons);
    QWidget* order[] = {BCEmployee, txtUserName, txtPassword, txtConfirmPassword, CmdSave, CmdClear, CmdDelete, cmdPrivileage, cmdBack};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    for (QLineEdit* box : {txtUserName, txtPassword, txtConfirmPassword}) {
        dropApostrophe(box);
        enterMovesOn(box);
        connect(box, &QLineEdit::textChanged, this, [this] { CmdSave->setEnabled(true); });
    }
    connect(ControlEvents::of(txtConfirmPassword), &ControlEvents::Validate, this, [this](bool&) { passwordsConfirmed(); });
    connect(BCEmployee, &BCombo::Click, this, [this] {
        if (!quiet_ && BCEmployee->ListIndex() >= 0) guarded([this] { showEmployeeLogin(); });
    });
    connect(BCEmployee, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        const int found = chosenEntry();
        if (found >= 0) BCEmployee->setListIndex(found);
        sbSendTab();
    });
    connect(BCEmployee, &BCombo::KeyPress, this, [this](int& ascii) {
        // Backspace clears the window as Clear does; the key still edits the text.
        if (ascii == KeyCodes::vbKeyBack) clearFields(true);
    });
    connect(BCEmployee, &BCombo::Change, this, [this] {
        if (quiet_) return;
        const int found = typedEntry();
        if (found < 0) {
            // A text that names nobody clears the window as Clear does; a name
            // still being typed (the beginning of an entry's) is left to the typing.
            if (!beginsEntry()) clearFields(true);
        } else if (BCEmployee->ListIndex() < 0) {
            // The first entry of the name, unless one of its name is chosen.
            BCEmployee->setListIndex(found);
        }
        CmdSave->setEnabled(true);
    });
    connect(CmdSave, &QPushButton::clicked, this, &frmUsers::CmdSave_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmUsers::CmdClear_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdPrivileage, &QPushButton::clicked, this, &frmUsers::cmdPrivileage_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmUsers::cmdBack_Click);
    installKeyPreview();
}

int frmUsers::chosenEntry() const {
    const int chosen = BCEmployee->ListIndex();
    return chosen >= 0 ? chosen : typedEntry();
}

int frmUsers::typedEntry() const {
    const QString typed = BCEmployee->Text().trimmed();
    return typed.isEmpty() ? -1 : BCEmployee->ListTextIndex(typed);
}

bool frmUsers::beginsEntry() const {
    const QString typed = BCEmployee->Text().trimmed();
    if (typed.isEmpty()) return false;
    for (int i = 0; i < BCEmployee->ListCount(); ++i)
        if (BCEmployee->List(i).startsWith(typed, Qt::CaseInsensitive)) return true;
    return false;
}

QString frmUsers::entryCode(int index) const { return index >= 0 ? BCEmployee->ItemText(index).trimmed() : QString(); }

void frmUsers::load() {
    quiet_ = true;
    sbFillList(BCEmployee, QStringLiteral("SELECT Empid, EmpName FROM Employee WHERE Empid <> 'E0' AND ActiveEmp = 1"));
    quiet_ = false;
    const int index = gCurEmpId.isEmpty() ? -1 : BCEmployee->ItemTextIndex(gCurEmpId.trimmed());
    if (index >= 0) BCEmployee->setListIndex(index);  // its Click shows the employee's login
}

void frmUsers::activated() {
    sbCentreForm(this);
    cmdPrivileage->setEnabled(RightsHook::holdsMenu(kRolesMenu));
    cmdBack->setEnabled(RightsHook::holdsMenu(kEmployeeMenu));
}

void frmUsers::deactivated() { MainWindowParts::setModePanel(QString()); }

void frmUsers::unloading() { MainWindowParts::setModePanel(QString()); }

void frmUsers::showEmployeeLogin() {
    const QString code = entryCode(BCEmployee->ListIndex());
    const std::optional<QString> user = UserAccounts::userOfEmployee(gConn, code);
    if (!user) {
        clearFields(false);
        return;
    }
    txtUserName->setText(*user);
    txtPassword->clear();
    txtConfirmPassword->clear();
    newUser_ = false;
    gCurEmpId = code;
    MainWindowParts::setModePanel(QStringLiteral("MODE : EDIT"));
    cmdPrivileage->setEnabled(RightsHook::holdsMenu(kRolesMenu));
}

void frmUsers::clearFields(bool focusUserName) {
    txtUserName->clear();
    txtPassword->clear();
    txtConfirmPassword->clear();
    newUser_ = true;
    cmdPrivileage->setEnabled(false);
    MainWindowParts::setModePanel(QStringLiteral("MODE : NEW"));
    if (focusUserName) focusIfPossible(txtUserName);
}

void frmUsers::CmdClear_Click() {
    if (allowed(QLatin1Char('C'))) clearFields(true);
}

bool frmUsers::passwordsConfirmed() {
    if (txtPassword->text().trimmed() == txtConfirmPassword->text().trimmed()) return true;
    inform(QStringLiteral("Passwords do not match please try again"));
    txtPassword->clear();
    txtConfirmPassword->clear();
    QTimer::singleShot(0, txtPassword, [this] { focusIfPossible(txtPassword); });
    return false;
}

void frmUsers::CmdSave_Click() {
    // The window acts under the menu of the window that opened it: a login is
    // saved only with that menu's Save right, looked at now.
    if (!allowed(QLatin1Char('S'))) return;
    guarded([this] {
        if (!passwordsConfirmed()) return;
        if (txtUserName->text().trimmed().isEmpty()) {
            inform(QStringLiteral("Please Select a Valid UserName.."));
            focusIfPossible(txtUserName);
            return;
        }
        if (txtPassword->text().trimmed().isEmpty()) {
            inform(QStringLiteral("Please Select a Valid Password"));
            focusIfPossible(txtPassword);
            return;
        }
        // The employee chosen in the list (of two of one name, the one picked).
        const int entry = chosenEntry();
        if (entry < 0) {
            inform(QStringLiteral("Please Select a Valid Item"));
            focusIfPossible(BCEmployee);
            return;
        }
        const QString code = entryCode(entry);
        // A user id belongs to one employee only, new login or changed one.
        if (UserAccounts::userIdTaken(gConn, txtUserName->text(), code)) {
            inform(QStringLiteral("User exists with the same name. Enter another username"));
            focusIfPossible(txtUserName);
            return;
        }
        gCurEmpId = code;
        QString passHash;
        if (!UserAccounts::save(gConn, code, txtUserName->text(), txtPassword->text(), &passHash).show(this, windowTitle()))
            return;
        // The logged-in user's own login: the lock and the password change check the new record.
        if (code == gEmpId) {
            gUserId = txtUserName->text().trimmed();
            gUserPassHash = passHash;
        }
        inform(newUser_ ? QStringLiteral("User Created..") : QStringLiteral("User Updated.."));
        quiet_ = true;
        BCEmployee->setListIndex(-1);
        quiet_ = false;
        clearFields(false);
        cmdPrivileage->setEnabled(RightsHook::holdsMenu(kRolesMenu));
        CmdSave->setEnabled(false);
        BCEmployee->setFocus(Qt::OtherFocusReason);
    });
}

void frmUsers::cmdPrivileage_Click() {
    const int entry = BCEmployee->ListIndex();
    if (entry >= 0) gCurEmpId = entryCode(entry);
    close();
    // The rights windows act under the Roles menu, whatever window led here.
    MainWindowParts::showChildWindow(gEmpRightsMode ? QStringLiteral("frmEmployeeRole") : QStringLiteral("frmRoles"),
                                     kRolesMenu);
}

void frmUsers::cmdBack_Click() {
    close();
    MainWindowParts::showChildWindow(QStringLiteral("frmEmployee"), kEmployeeMenu);
}
