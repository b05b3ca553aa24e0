#include "users/frmLogin.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "users/LoginService.h"
#include "core/hooks/MainWindowParts.h"
#include "users/MenuLock.h"
#include "platform/ProductName.h"
#include "users/frmChangePassword.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

frmLogin::frmLogin(QWidget* parent) : UsersForm(QStringLiteral("frmLogin"), QStringLiteral("User Login"), parent) {
    auto* lblUser = makeLabel(QStringLiteral("lblUser"), QStringLiteral("User Name"));
    txtUsers = makeText(QStringLiteral("txtUsers"), 15, QStringLiteral("Enter user name"));
    auto* lblPassword = makeLabel(QStringLiteral("lblPassword"), QStringLiteral("Password"));
    txtPassword = makeText(QStringLiteral("txtPassword"), 20, QStringLiteral("Enter password"), true);
    cboUsers = new BCombo(this);
    cboUsers->setObjectName(QStringLiteral("cboUsers"));
    cboUsers->hide();
    cmdOk = makeButton(QStringLiteral("cmdOk"), QStringLiteral("&OK"), QStringLiteral("Click OK to login (ALT+O)"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           QStringLiteral("Click to close the form (ALT+C)"));

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(138, 173, 135));
    setPalette(pal);
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        QPalette bp = b->palette();
        bp.setColor(QPalette::Button, QColor(174, 199, 170));
        b->setPalette(bp);
        QFont f = b->font();
        f.setPointSize(9);
        b->setFont(f);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblUser, 0, 0);
    grid->addWidget(txtUsers, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(txtUsers, txtPassword);
    setTabOrder(txtPassword, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    for (QLineEdit* box : {txtUsers, txtPassword}) {
        selectOnFocus(box);
        dropApostrophe(box);
    }
    enterMovesOn(txtUsers);
    connect(ControlEvents::of(txtPassword), &ControlEvents::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        cmdOk_Click();
    });
    connect(ControlEvents::of(txtUsers), &ControlEvents::Validate, this, [this](bool&) { selectTypedUser(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmLogin::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    installEventFilter(this);
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) w->installEventFilter(this);
}

void frmLogin::load() {
    // The login values of the last login stand until the next one replaces them.
    sbCentreForm(this);
    sbLoadUsers();
    txtUsers->setFocus(Qt::OtherFocusReason);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* e) {
    // Cancel is the window's cancel button: Esc presses it.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        (watched == this || isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        QTimer::singleShot(0, cmdCancel, [b = QPointer<QPushButton>(cmdCancel)] {
            if (b) b->click();
        });
        return true;
    }
    return UsersForm::eventFilter(watched, e);
}

void frmLogin::sbLoadUsers() {
    cboUsers->Clear();
    for (const LoginUser& user : LoginService::loginUsers(gConn)) {
        cboUsers->AddItem(user.userId);
        cboUsers->setItemText(cboUsers->NewIndex(), user.empId);
    }
}

void frmLogin::selectTypedUser() {
    const QString typed = txtUsers->text().trimmed();
    const int index = typed.isEmpty() ? -1 : cboUsers->ListTextIndex(typed);
    if (cboUsers->ListIndex() != index) cboUsers->setListIndex(index);
}

void frmLogin::cmdOk_Click() {
    selectTypedUser();
    const int entry = cboUsers->ListIndex();
    const QString userId = entry >= 0 ? cboUsers->List(entry) : QString();

    const LoginResult result = LoginService::check(gConn, userId, txtPassword->text());
    if (result.outcome == LoginResult::NoRole) {
        // The user and password passed: the user is named on the File menu and
        // the login values set before the role is looked for, and they stand
        // after its refusal. The menus stay locked; the window stays open.
        LoginService::applyLogin(result);
        sbShowLoggedIn(MainWindowParts::mainWindow(), gUserId);
        MsgBox::show(result.message(), MsgBox::Information, fnAppTitle(), this);
        return;
    }
    if (!result.ok()) {
        const QString title = result.outcome == LoginResult::CheckFailed ? windowTitle() : fnAppTitle();
        MsgBox::show(result.message(), MsgBox::Information, title, this);
        focusIfPossible(result.outcome == LoginResult::EmptyPassword ? txtPassword : txtUsers);
        return;
    }

    QWidget* main = MainWindowParts::mainWindow();
    LoginService::applyLogin(result);
    sbShowLoggedIn(main, gUserId);
    if (result.empKind != QLatin1String("S")) Screen::setMousePointer(Screen::vbHourglass);
    sbGrantMenus(gConn, main, result.empKind, gEmpId, gRoleId);
    Screen::setMousePointer(Screen::vbDefault);
    if (main) {
        main->show();
        main->setWindowTitle(kProductName + QLatin1Char(' ') + QStringLiteral(" - Current User :  ") + gUserId);
    }
    sbShowOptionMenus(main);
    if (main && main->metaObject()->indexOfMethod("refreshCommandStates()") >= 0)
        QMetaObject::invokeMethod(main, "refreshCommandStates", Qt::DirectConnection);

    // The day's automatic backup; it may empty the fields and hide this window.
    if (ShellHooks::QuickBackUp) {
        try {
            ShellHooks::QuickBackUp(true);
        } catch (const std::exception&) {
        }
    }
    txtPassword->clear();
    close();
    SaveSetting(QStringLiteral("NewInstall"), QStringLiteral("value"), QStringLiteral("1"));

    if (result.mustChangePassword) {
        MsgBox::show(QStringLiteral("The administrator still has the initial password of this installation. "
                                    "Please change it now."),
                     MsgBox::Information, fnAppTitle(), main);
        // The change is not optional: without it the login ends.
        if (!changeInitialPassword(main)) {
            sbLockMenus(main);
            if (QAction* logout = MainWindowParts::menuItem(main, QStringLiteral("mnuLogout"))) logout->setEnabled(false);
            // A login under the installation's initial password does not stand.
            LoginService::clearLogin();
            giveUpCompany();
        }
    }
}

bool frmLogin::changeInitialPassword(QWidget* main) {
    auto* change = qobject_cast<frmChangePassword*>(WindowRegistry::window(QStringLiteral("frmChangePassword")));
    if (!change) return false;
    bool changed = false;
    connect(change, &frmChangePassword::passwordChanged, change, [&changed] { changed = true; });
    if (QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(change->parentWidget())) frame->close();
    if (main) change->setParent(main, Qt::Dialog);
    change->setAttribute(Qt::WA_DeleteOnClose);
    Forms::showModal(change);
    return changed;
}

void frmLogin::cmdCancel_Click() {
    giveUpCompany();
    close();
}

void frmLogin::giveUpCompany() {
    try {
        if (gConn.isOpen()) gConn.close();
    } catch (const std::exception&) {
    }
    ShellHooks::setStatusPanel(1, QStringLiteral("Open/Create a new company"));
    ShellHooks::setStatusPanel(3, QStringLiteral("<Period>"));
    if (QWidget* main = MainWindowParts::mainWindow()) main->setWindowTitle(clsDays::mainCaption());
}
