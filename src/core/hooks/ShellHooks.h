#pragma once

#include "core/db/DataTable.h"
#include "core/hooks/WindowRegistry.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <functional>

// What the main window (mdiOrbane, src/shell) and the other areas hand each
// other without linking each other's libraries.
//
// 1. Operations that the main window runs but another area carries out. Each
//    area installs its operations when the program starts, next to registering
//    its windows. Until one is installed, the main window passes over that step
//    and keeps the menu commands that need it disabled.
// 2. Values that the main window's commands and other windows share.
// 3. Windows that menu commands open in more than one instance at a time.
// 4. Operations of the main window that other areas call.
//
// Windows opened by menu commands: the main window takes a window from its
// factory and sets its mode members as Qt properties ("strType", "strTransType", "CashBook",
// "p_rptType", "blnSalesReport", "MasterType", "intRptDiscStatus", "Tag", ...)
// before anything else touches it. A window therefore does its loading (what
// reads those members) when it is first shown, or in an invokable
// `Form_Load()`, which the main window calls once per instance at the step that
// would load it (the first caption or control it touches, at the latest just
// before showing it); a window with `Form_Load()` loads itself at its first
// showEvent when nobody called it, and never loads twice. Captions, tool tips
// and texts that a command sets go onto the loaded window. The main window puts
// a child window into its MDI area itself; factories return plain widgets.
//
// `ShellHooks`: operations the main window offers other areas and hooks other areas fill for it (quick
// backup, expiry alert, company open).
//
// The salesman-wise window is one class for two modes, registered with
// `ShellHooks::registerMultiInstanceWindow`: its commands set `ShellHooks::gSalesmanOrArea` first, and
// `Form_Load` reads the mode once.
namespace ShellHooks {

// ---- 1. Installed by the company area -------------------------------------------

// Opens the start-up company while the main window loads: connects, closes the
// child windows and locks the menus again (clsDays::sbClose), writes status
// panels 1 and 3, reloads the look-up lists and shows frmLogin modally over the
// main window. Returns after the login window has closed (or at once when the
// company cannot be opened).
inline std::function<void(const QString& databaseName)> AutoOpenCompany;
// File > Open Company and the toolbar's Open Company: shows frmOpenCompany
// modally and opens the company chosen there (lock-down, open, status panels,
// look-up lists, login). The argument is not used (the menu passes "").
inline std::function<void(const QString& companyName)> ShowOpenCompany;

// ---- 1. Installed by the data-safety area -------------------------------------------

// The quick backup (Auto false) and the automatic backup at login (Auto true).
// It sets blnAutoBackup (below) to Auto when it starts a backup, and gBackupRunning
// while it runs.
inline std::function<void(bool Auto)> QuickBackUp;
// Inventory > Short Expiry: lists the batches that expire within the company's
// short-expiry period in a new report window, or tells "No Records".
inline std::function<void()> sbShortExpiryAlert;

// ---- 1. Installed by the report area ---------------------------------------------------

// The report pop-up menu's items (popReport index 0 "Column Width", 1 "Column
// Position", 2 "Both"): restores the defaults of the current report after asking.
inline std::function<void(int index)> popReportClick;

// ---- 2. Shared values ---------------------------------------------------------------

// True while the running backup is the automatic one, false for a quick backup.
// Read with gBackupRunning by the close request, New Company and the toolbar.
inline bool blnAutoBackup = false;

// "SALESMAN" or "AREA": which report frmRptSalesManSales takes when it loads. Set
// by the Salesmanwise and Areawise Sales Report commands just before they open it.
inline QString gSalesmanOrArea;

// Sort state of the master windows' grids, set by each master window before it
// pops up the sort menu (mnupopsort). Asending/Desending run
//   "Select " + gSortFields + " from " + gSortFrom + " order by " + gSortColumn [+ " desc"]
// on the company connection and hand the rows to gSortGrid. Nothing runs while
// gSortColumn is empty. All parts come from the windows' own code, never from
// what the user typed.
inline QString gSortColumn;
inline QString gSortFields;
inline QString gSortFrom;
// Shows the re-read rows in the grid that set the sort state.
inline std::function<void(const DataTable& rows)> gSortGrid;

// ---- 3. Windows opened in more than one instance at a time ---------------------------

// A window class that a menu command opens in an instance of its own (the main
// window's own instance for one command) or anew at every use (Sales Return,
// Cheque Payment, ...). Register its factory here as well as (or instead of)
// WindowRegistry::registerWindow: registerMultiInstanceWindow does both.
inline QHash<QString, WindowRegistry::Factory>& multiInstanceFactories() {
    static QHash<QString, WindowRegistry::Factory> factories;
    return factories;
}
inline void registerMultiInstanceWindow(const QString& name, WindowRegistry::Factory factory) {
    multiInstanceFactories().insert(name, factory);
    WindowRegistry::registerWindow(name, std::move(factory));
}
inline bool isMultiInstanceWindow(const QString& name) {
    const auto it = multiInstanceFactories().constFind(name);
    return it != multiInstanceFactories().constEnd() && *it;
}
// A new instance that the registry does not track; null when the class is not
// registered here.
inline QWidget* newWindowInstance(const QString& name) {
    const auto it = multiInstanceFactories().constFind(name);
    return it != multiInstanceFactories().constEnd() && *it ? (*it)() : nullptr;
}

// ---- 4. Operations of the main window -------------------------------------------------
// The main window's status bar "sbOrbane" holds four panels, QLabels named
// "sbOrbanePanel1" to "sbOrbanePanel4": 1 the company ("Open/Create a new
// company" until one is open), 2 unused, 3 the period or a mode text ("<Period>"
// until a company is open), 4 the day's date. Beside them a progress bar,
// "sbOrbaneProgress" (0 to 1000), shown only while a quick or automatic backup
// runs.

// The text of a status panel (1 to 4); empty without a main window.
inline QString statusPanel(int panel) {
    QWidget* main = WindowRegistry::mainWindow();
    QObject* label = main ? main->findChild<QObject*>(QStringLiteral("sbOrbanePanel%1").arg(panel)) : nullptr;
    return label ? label->property("text").toString() : QString();
}
inline void setStatusPanel(int panel, const QString& text) {
    QWidget* main = WindowRegistry::mainWindow();
    if (QObject* label = main ? main->findChild<QObject*>(QStringLiteral("sbOrbanePanel%1").arg(panel)) : nullptr)
        label->setProperty("text", text);
}
// Shows the status bar's progress bar at `value` (0 to 1000); a negative value hides it.
inline void setStatusProgress(int value) {
    QWidget* main = WindowRegistry::mainWindow();
    QWidget* bar = main ? main->findChild<QWidget*>(QStringLiteral("sbOrbaneProgress")) : nullptr;
    if (!bar) return;
    if (value >= 0) bar->setProperty("value", value);
    bar->setVisible(value >= 0);
}

}  // namespace ShellHooks
