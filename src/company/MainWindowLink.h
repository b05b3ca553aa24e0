#pragma once

#include <QString>

class QWidget;

// What the company windows and sequences do to the main window and the login,
// reached through the window registry and the object names of the main window:
// the status bar's labels (panel n is the label whose object name ends in n,
// else the n-th label of the status bar), the QActions of the menus (object
// name = menu name, dynamic property "menuId"), the toolbar "tbMenu" (buttons
// named "a" + menu id), and the login window "frmLogin". Whatever is missing
// (no main window registered, no such item) is left out.
namespace MainWindowLink {

QWidget* mainWindow();

void setStatusPanel(int panel, const QString& text);
QString statusPanel(int panel);
// Panels 1 and 3 as they read while no company is open.
void showNoCompany();

// The menu lock-down (MainWindowParts::lockDown).
void lockMenus();

// Closes every window except the main window and `except`, the most recent
// first. Stops at a window that refuses to close and answers false.
bool closeChildWindows(QWidget* except = nullptr);

// Shows the login window modally, owned by the main window. False when no
// login window is registered.
bool showLogin();

// The main window's mouse pointer (Screen's pointer values).
void setMainPointer(int pointer);

}  // namespace MainWindowLink
