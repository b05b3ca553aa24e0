#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Windows of other areas that the shared procedures open or touch, reached by
// name so that the core library does not depend on those areas. Each area
// registers its windows when the program starts; until a window is registered,
// the procedures that would use it leave it out.
//
// Names used by the core library:
//   "frmProductEnquiry"  the product enquiry window (F5 in the entry windows);
//                        shown modally with no owner.
//   "frmProduct"         the product card (Ctrl+Alt+I in the document windows);
//                        the core library selects tab 1 of its tab widget
//                        "stItems", puts the code into its control "txtPCode"
//                        (its "text" property) and calls its invokable
//                        `txtPCode_Validate(bool& Cancel)` with Cancel true.
// The main window (mdiOrbane) is registered with setMainWindow; the core library
// finds in it, by object name, the toolbar "tbMenu" (a QToolBar) and the Esc
// timer "tmrTime" (a QTimer whose timeout stops the timer and clears
// gEscPressed), and uses its icon and focus.
namespace WindowRegistry {

// Creates the window; the registry keeps track of it and asks again once it has
// been destroyed.
using Factory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a window name.
void registerWindow(const QString& name, Factory factory);
void unregisterWindow(const QString& name);
bool isRegistered(const QString& name);
// The names of every registered window, in no particular order.
QStringList names();
// The window of that name: the live one, or a new one from its factory (on first
// use, and again after the last one was destroyed). Null when no factory is
// registered or the factory gave none.
QWidget* window(const QString& name);
// The live window of that name, or null; never creates one.
QWidget* existingWindow(const QString& name);

void setMainWindow(QWidget* mainWindow);
// The main window, or null while none is registered (or after it was destroyed).
QWidget* mainWindow();

}  // namespace WindowRegistry
