#include "users/UsersWindows.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "users/AdminPassword.h"
#include "users/ButtonRights.h"
#include "users/LoginService.h"
#include "users/UserRights.h"
#include "users/UsersState.h"
#include "users/frmChangePassword.h"
#include "users/frmEmployee.h"
#include "users/frmEmployeeRole.h"
#include "users/frmLockScreen.h"
#include "users/frmLogin.h"
#include "users/frmRoles.h"
#include "users/frmUsers.h"

void installRightsHooks() {
    RightsHook::menuRight = [](int menuId) { return UserRights::holdsMenu(menuId); };
    RightsHook::buttonRight = [](int menuId, QChar letter) { return UserRights::holdsButton(menuId, letter); };
    RightsHook::applyWindowButtons = [](QWidget* window, int menuId) { subfnPrev(window, menuId); };
    RightsHook::applyButtons = [](int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                                  QWidget* clear) { subBtnCtrl(menuId, save, edit, del, show, print, clear); };
    RightsHook::prepareEmployeeWindow = [] {
        gEmpRightsMode = false;
        gEmpSM = QStringLiteral("M");
    };
    RightsHook::applyInitialAdminPassword = [](Connection& conn, const QString& database) {
        return AdminPassword::applyToCompany(conn, database);
    };
}

void registerUsersWindows() {
    installRightsHooks();
    WindowRegistry::registerWindow(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    WindowRegistry::registerWindow(QStringLiteral("frmEmployee"), [] { return new frmEmployee; });
    WindowRegistry::registerWindow(QStringLiteral("frmUsers"), [] { return new frmUsers; });
    WindowRegistry::registerWindow(QStringLiteral("frmRoles"), [] { return new frmRoles; });
    WindowRegistry::registerWindow(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    WindowRegistry::registerWindow(QStringLiteral("frmLockScreen"), [] { return new frmLockScreen; });
    WindowRegistry::registerWindow(QStringLiteral("frmEmployeeRole"), [] { return new frmEmployeeRole; });
}
