#pragma once

#include <QList>
#include <QString>

class QAction;
class QToolBar;
class QWidget;

// The parts of the main window (mdiOrbane) that the users-and-rights code
// touches, found by the names the main window gives them: menu items are
// QActions named as their controls with the dynamic property "menuId" (also
// "HelpContextID"); the toolbar "tbMenu" has buttons named "a" + menu id; the
// status bar panels are "sbOrbanePanel1" to "sbOrbanePanel4".
namespace MainWindowParts {

// The registered main window, or null.
QWidget* mainWindow();

// The menu id of a menu item or toolbar button; no value (-1) when it carries none.
int menuIdOf(const QAction* action);
// The first menu item of that name in the window, or null.
QAction* menuItem(QWidget* main, const QString& name);
QToolBar* toolbar(QWidget* main);
// The toolbar button with that key ("a22"), or null.
QAction* toolbarButton(QWidget* main, const QString& key);

// The menu items of the window that carry a menu id, in the order of the
// window's controls (toolbar buttons excluded).
QList<QAction*> menuItems(QWidget* main);

// Panel 3 of the status bar: the mode of a master window ("MODE : NEW").
void setModePanel(const QString& text);
QString modePanel();

// Shows a window of this area modeless inside the main window's MDI area (a
// window of its own when there is no main window) and brings it to the front.
void showChildWindow(QWidget* window);
// The window registered under that name, shown as above; null when not registered.
QWidget* showChildWindow(const QString& name);

}  // namespace MainWindowParts
