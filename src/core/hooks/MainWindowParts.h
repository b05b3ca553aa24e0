#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QObject;
class QToolBar;
class QWidget;

// The parts of the main window (mdiOrbane) that the other areas touch, found by
// the names the main window gives them, and the one place that locks, grants,
// shows and closes them:
//  - menu items are QActions named as their controls with the dynamic property
//    "menuId" (also "HelpContextID"); a menu's QAction is its QMenu's
//    menuAction(), carrying the menu's name;
//  - the toolbar "tbMenu" has buttons named "a" + menu id, plus "a1000" Open
//    Company, "a2000" Log Off, "a3000" Exit, "a3001" (a separator) and "a3002"
//    Information;
//  - the child windows live in the main window's QMdiArea;
//  - the status bar panels are "sbOrbanePanel1" to "sbOrbanePanel4".
// Every function passes over a part that is missing, and over a null main window.
//
// `MainWindowParts`: the one place that finds the main window's menus, toolbar buttons and child windows
// by name and locks them down, grants a login's items, locks them again, applies the company options
// (which only hide) and closes the child windows. The users, company and shell areas call it.
//
// Exit (the main window's close), Logout and `MainWindowParts::closeAllWindows` ask one question about
// every window with entries not saved and then close them under `UnsavedEntries::Released`.
namespace MainWindowParts {

// The registered main window, or null.
QWidget* mainWindow();
// The main window's caption as it stands (the title of the boxes of its own
// pop-up menus), or the product name when there is no main window.
QString caption();

// The menu id of a menu item or toolbar button; -1 when it carries none.
int menuIdOf(const QObject* action);
// The first menu item of that name in the window, or null.
QAction* menuItem(QWidget* main, const QString& name);
QToolBar* toolbar(QWidget* main);
// The toolbar button with that key ("a22"), or null.
QAction* toolbarButton(QWidget* main, const QString& key);
// The menu items of the window that carry a menu id, in the order of the
// window's controls (toolbar buttons excluded), each once.
QList<QAction*> menuItems(QWidget* main);

// ---- rights ------------------------------------------------------------------------------

// The lock-down: hides the
// Window menu, rebuilds gLockedMenus with every menu item whose menu id is not
// 500 (each hidden and disabled, with its toolbar button hidden), hides every
// toolbar button but Open Company and Exit, and closes the child windows. The
// login values stay until the next login replaces them.
void lockDown(QWidget* main);

// The grant of a login: every item of gLockedMenus whose menu id is in `menuIds`
// is shown and enabled with its toolbar button. A grant by role then hides the
// items that stay locked (hiding and disabling their buttons) and shows the
// toolbar's enabled buttons but "a3001" and "a3002"; a grant of an employee's
// own rights stops after the first step.
enum class GrantBy { Role, Employee };
void grant(QWidget* main, const QList<int>& menuIds, GrantBy by);

// The items of gLockedMenus locked again (hidden and disabled) with their
// toolbar buttons hidden, while the list is kept.
void relock(QWidget* main);

// A company option: the named items (and the toolbar button of that key) are
// hidden or disabled when the company does not use the feature. An option never
// shows or enables an item whose menu id the logged-in user does not hold.
struct Option {
    enum Property { Visible = 1, Enabled = 2 };
    QString name;  // menu item name, or a toolbar key ("a183")
    bool used;     // the company uses the feature
    int properties;
};
void applyOptions(QWidget* main, const QList<Option>& options);

// ---- child windows ------------------------------------------------------------------------

// Closes the active child window again and again until none is left or one
// refuses to close. Hidden child windows are never active and stay; windows of
// their own beside the main window are no child windows.
void closeChildWindows(QWidget* main);

// The windows open beside the main window: its child windows and the visible
// windows of their own, the most recent first.
QList<QWidget*> openWindows(QWidget* main);

// Closes every window but the main window and `except` (openWindows), after
// one question about those with entries not saved (UnsavedEntries::mayLeaveAll;
// staying closes none: false). With StopAtRefusal a window that refuses ends it
// (false); with GoOn the rest are closed still.
enum class Refusal { StopAtRefusal, GoOn };
bool closeAllWindows(QWidget* main, QWidget* except, Refusal refusal);

// Shows a window modeless inside the main window's MDI area (a window of its own
// when there is no main window) and brings it to the front.
void showChildWindow(QWidget* window);
// The window registered under that name, shown as above; null when not registered.
QWidget* showChildWindow(const QString& name);
// The same, the window acting under the menu id (RightsHook::actUnder) from now on.
QWidget* showChildWindow(const QString& name, int menuId);

// ---- status bar ---------------------------------------------------------------------------

// Panel 3 of the status bar: the mode of a master window ("MODE : NEW").
void setModePanel(const QString& text);
QString modePanel();

}  // namespace MainWindowParts
