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
//
// `WindowRegistry`: each area registers its windows by name at start (`registerCompanyWindows()`,
// `registerUsersWindows()`, `registerShellWindows()`, all called by `registerProgramWindows()`); the main
// window's command table and the shared procedures open them by name. A menu command whose window is not
// registered stays disabled; so does a command that keeps an instance of its own (`owned()`) or opens a
// new one at every use (`fresh()`) while its window is registered only for the shared instance.
// `tests/program` logs in over the real registrations and fails for any command left unavailable that way.
//
// Register it by that name in the area's `register…Windows()` (`WindowRegistry::registerWindow`, or
// `ShellHooks::registerMultiInstanceWindow` when any command row opens it `owned()` or `fresh()`) and add
// its row to the command table; a command whose window is not registered stays disabled.
//
// The voucher opens through `WindowRegistry` by window name: its mode member (`strType` / `strTransType`)
// is set, it is loaded (`Form_Load`) and shown, acts under the voucher's menu id, gets the number in its
// number box and has its invokable `ShowRecord` (with or without a bool) called. A voucher window that
// should be reachable this way declares `ShowRecord` `Q_INVOKABLE`. The menu right of the voucher's type
// is checked first; a window not registered yet is named in a message.
namespace WindowRegistry {

// Creates the window; the registry keeps track of it and asks again once it has
// been destroyed.
using Factory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a window name.
void registerWindow(const QString& name, Factory factory);
void unregisterWindow(const QString& name);
bool isRegistered(const QString& name);
// Every name with a factory, sorted.
QStringList names();
// The window of that name: the live one, or a new one from its factory (on first
// use, and again after the last one was destroyed). Null when no factory is
// registered or the factory gave none.
QWidget* window(const QString& name);
// The live window of that name, or null; never creates one.
QWidget* existingWindow(const QString& name);
// Loads the window once, whoever opens it: calls its invokable Form_Load() the
// first time (the window itself guards against a second load).
void loadOnce(QWidget* window);

void setMainWindow(QWidget* mainWindow);
// The main window, or null while none is registered (or after it was destroyed).
QWidget* mainWindow();

}  // namespace WindowRegistry
