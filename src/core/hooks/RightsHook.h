#pragma once

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/Forms.h"

#include <QChar>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

// The rights of the logged-in user, for the areas that do not link the users
// area (src/users). The users area installs the hooks when the program starts
// (registerUsersWindows); every caller goes through the functions below, which
// fall back to a safe default while a hook is missing.
//
// Rights are checked where an action runs, not only by hiding its menu item or
// button:
//  - a menu command runs only when holdsMenu(its menu id) is true;
//  - a window that a menu command opened carries that menu id in its dynamic
//    property "menuId" (set by subfnPrev / subBtnCtrl); its Save, Edit, Delete,
//    Clear, Show and Print handlers refuse unless
//    windowHoldsButton(window, 'S' / 'E' / 'D' / 'C' / 'H' / 'P') is true,
//    showing kNoRightMessage.
//
// Menu ids: 500 is always allowed; every other id needs a right of the user's
// role (or, for an employee of kind "S", of the employee). The built-in
// administrator "E0" holds every right. Nobody holds a right while no company
// is open or nobody is logged in.
namespace RightsHook {

// What a handler shows when it refuses an action for want of a right.
inline const QString kNoRightMessage = QStringLiteral("You do not have the right to use this option.");

// ---- hooks (installed by the users area) ------------------------------------------

// Does the logged-in user hold the menu id?
inline std::function<bool(int menuId)> menuRight;
// Does the logged-in user hold button letter S, E, D, C, H or P of the menu id?
inline std::function<bool(int menuId, QChar letter)> buttonRight;
// The button rights of a menu id on a window, its buttons found by name
// (CmdSave, cmdedit, CmdDelete, CmdClear, cmdShow, CmdPrint).
inline std::function<void(QWidget* window, int menuId)> applyWindowButtons;
// The same for buttons handed over (any of them null).
inline std::function<void(int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                          QWidget* clear)>
    applyButtons;
// The lock-down of the main window's menus (sbLockMenus): hides and disables
// every item that needs a right with its toolbar button, closes the child
// windows and ends the login (the login values are cleared).
inline std::function<void()> lockMenus;
// Ends the login: clears gUserId, gEmpId, gRoleId and the user's password record.
inline std::function<void()> clearLogin;
// What the Employee command sets before it opens frmEmployee: employees saved
// there get the kind "M", and the user window's Add Privilege opens the roles window.
inline std::function<void()> prepareEmployeeWindow;

// ---- what callers use -------------------------------------------------------------------

// Without the users area only the built-in administrator holds a right.
inline bool defaultHolds(int menuId) {
    if (menuId == 500) return true;
    return gConn.isOpen() && !gUserId.isEmpty() && gEmpId == QLatin1String("E0");
}

inline bool holdsMenu(int menuId) { return menuRight ? menuRight(menuId) : defaultHolds(menuId); }

inline bool holdsButton(int menuId, QChar letter) {
    return buttonRight ? buttonRight(menuId, letter) : defaultHolds(menuId);
}

// The button right of the window's menu id (property "menuId"). A window that no
// menu command opened carries no menu id: its own handlers decide.
inline bool windowHoldsButton(const QWidget* window, QChar letter) {
    const QVariant id = window ? window->property("menuId") : QVariant();
    if (!id.isValid()) return true;
    return holdsButton(id.toInt(), letter);
}

inline void subfnPrev(QWidget* window, int menuId) {
    if (window) window->setProperty("menuId", menuId);
    if (applyWindowButtons) applyWindowButtons(window, menuId);
}

inline void subBtnCtrl(int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                       QWidget* clear) {
    for (QWidget* button : {save, edit, del, show, print, clear})
        if (QWidget* window = Forms::formOf(button)) window->setProperty("menuId", menuId);
    if (applyButtons) applyButtons(menuId, save, edit, del, show, print, clear);
}

inline void sbLockMenus() {
    if (lockMenus) lockMenus();
}

inline void clearLoginValues() {
    if (clearLogin) {
        clearLogin();
        return;
    }
    gUserId.clear();
    gEmpId.clear();
    gRoleId.clear();
}

inline void prepareEmployee() {
    if (prepareEmployeeWindow) prepareEmployeeWindow();
}

}  // namespace RightsHook
