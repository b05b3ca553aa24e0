#pragma once

#include "core/db/Connection.h"
#include "core/hooks/MainWindowParts.h"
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
//  - a window acts under the menu id of the command that opened it, kept in its
//    dynamic property "menuId" (set by the main window's commands, subfnPrev and
//    subBtnCtrl); whatever opens a window outside the menu (a button of another
//    window, a drill-down, a key, a double-click) hands on the menu id it acts
//    under itself (actUnder). Its Save, Edit, Delete, Clear, Show and Print
//    handlers refuse unless windowHoldsButton(window, 'S' / 'E' / 'D' / 'C' /
//    'H' / 'P') is true at the moment they run, showing kNoRightMessage;
//  - a window that acts under no menu id holds no button right.
//
// Menu ids: 500 is always allowed; every other id needs a right of the user's
// role (or, for an employee of kind "S", of the employee). The built-in
// administrator "E0" holds every right. Nobody holds a right while no company
// is open or nobody is logged in.
//
// `RightsHook`: the users area installs the rights checks (menu and button rights) that the main window
// and every window's handlers call. Rights fail closed: a window acts under the menu id of the command
// that opened it (property `menuId`); whatever opens a window outside the menu (another window's button, a
// drill-down, a key) hands on the menu id it acts under itself (`RightsHook::actUnder`), and each Save,
// Edit, Delete, Clear, Show and Print handler asks `RightsHook::windowHoldsButton` when it runs. A window
// acting under no menu id holds no button right.
//
// A window this one opens outside the menu gets the menu id it acts under: `RightsHook::actUnder(child,
// menuIdOfThisWindow)`.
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
// What the Employee command sets before it opens frmEmployee: employees saved
// there get the kind "M", and the user window's Add Privilege opens the roles window.
inline std::function<void()> prepareEmployeeWindow;
// Gives the built-in administrator login of a company database just made from
// the template the installation's initial administrator password. False when
// it could not be given.
inline std::function<bool(Connection& conn, const QString& database)> applyInitialAdminPassword;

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

// The menu id the window acts under; -1 when it acts under none.
inline int menuIdOfWindow(const QWidget* window) {
    const QVariant id = window ? window->property("menuId") : QVariant();
    bool ok = false;
    const int n = id.toInt(&ok);
    return id.isValid() && ok ? n : -1;
}

// The window acts under the menu id (a negative id: under none).
inline void actUnder(QWidget* window, int menuId) {
    if (!window) return;
    window->setProperty("menuId", menuId >= 0 ? QVariant(menuId) : QVariant());
}

// The window acts under the menu id that `opener` acts under.
inline void actUnderOpener(QWidget* window, const QWidget* opener) { actUnder(window, menuIdOfWindow(opener)); }

// The button right of the menu id the window acts under. A window that acts
// under no menu id holds no button right.
inline bool windowHoldsButton(const QWidget* window, QChar letter) {
    const int id = menuIdOfWindow(window);
    return id >= 0 && holdsButton(id, letter);
}

inline void subfnPrev(QWidget* window, int menuId) {
    actUnder(window, menuId);
    if (applyWindowButtons) applyWindowButtons(window, menuId);
}

inline void subBtnCtrl(int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                       QWidget* clear) {
    for (QWidget* button : {save, edit, del, show, print, clear})
        actUnder(Forms::formOf(button), menuId);
    if (applyButtons) applyButtons(menuId, save, edit, del, show, print, clear);
}

inline void prepareEmployee() {
    if (prepareEmployeeWindow) prepareEmployeeWindow();
}

// A new company database gets the installation's initial administrator
// password; without the users area it keeps the template's.
inline bool applyAdminPassword(Connection& conn, const QString& database) {
    return applyInitialAdminPassword ? applyInitialAdminPassword(conn, database) : false;
}

}  // namespace RightsHook
