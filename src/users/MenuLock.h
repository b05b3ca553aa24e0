#pragma once

#include <QString>

class Connection;
class QWidget;

// The lock-down of the main window's menus and the grants of a login.
//
// While nobody is logged in, every menu item whose menu id is not 500 is hidden
// and disabled with its toolbar button ("a" + menu id); gLockedMenus lists them.
// A login shows and enables again the items of its role's (or, for an employee
// of kind "S", its own) menu ids; then the company's options hide what the
// company does not use.

// The lock-down (MainWindowParts::lockDown): hides the Window menu, rebuilds
// gLockedMenus (hiding and disabling each item and hiding its toolbar button),
// hides every toolbar button but Open Company ("a1000") and Exit ("a3000"),
// closes the child windows and ends the login (no right is held afterwards).
void sbLockMenus(QWidget* main);
void sbLockMenus();  // the registered main window

// The grant of a login, by the employee kind: "S" grants the employee's own
// EmpPrivileage menu ids, any other kind the role's RolePrivileage menu ids
// (then hides what stays locked and shows the toolbar's enabled buttons but
// "a3001" and "a3002"), through MainWindowParts::grant. A failing query grants
// nothing.
void sbGrantMenus(Connection& conn, QWidget* main, const QString& empKind, const QString& empId, const QString& roleId);

// The company's options: items of features the company does not use are hidden
// or disabled. An option never shows or enables an item whose menu id the
// logged-in user does not hold.
void sbShowOptionMenus(QWidget* main);

// The File menu of a logged-in user: Login disabled, checked and captioned with
// the user id followed by "  Logged in"; Logout enabled; the Window menu shown.
void sbShowLoggedIn(QWidget* main, const QString& userId);
