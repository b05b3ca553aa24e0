#pragma once

class QWidget;

// What the main window asks of the users-and-rights area: whether the user may
// use a menu, the button rights of a window, the lock-down of the menus. The
// users area carries them out (core/RightsHook.h); this is the main window's
// one place that calls it.
namespace ShellRights {

// A company database is open.
bool companyOpen();
// The logged-in user holds the right to the menu id. Without the users area,
// only the built-in administrator does.
bool holdsMenu(int menuId);

// Button rights of a window for a menu id: its buttons found by name
// (CmdSave, cmdedit, CmdDelete, CmdClear, cmdShow, CmdPrint)...
void subfnPrev(QWidget* window, int menuId);
// ... or handed over (any of them null).
void subBtnCtrl(int menuId, QWidget* Save, QWidget* Edit, QWidget* Delete, QWidget* Show, QWidget* PrintBtn,
                QWidget* Clearbtn);

// The lock-down of the menus (MainWindowParts::lockDown: hides every item that
// needs a right, with its toolbar button, closes the child windows and ends the
// login) of `main`, by default the registered main window.
void sbLockMenus(QWidget* main = nullptr);

// The program state the Employee command sets before it opens the employee
// window: employees saved from it get the kind "M", and the user window's
// privileges button opens the roles window.
void prepareEmployeeWindow();


}  // namespace ShellRights
