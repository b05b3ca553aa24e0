#pragma once

#include <QString>

// The two ways a company comes into use from the main window; both end in the
// modal login.
//
// AutoOpenCompany: the start-up company (the main window's load calls it with
// gStartupCompany when that is not empty). Closes every other window, opens the
// company, locks the menus again (clsDays::sbClose), reloads the settings,
// writes the company and its period to status-bar panels 1 and 3
// ("Period: 01/Apr/2008 -31/Mar/2009"), reloads the look-up lists and shows the
// login.
//
// ShowOpenCompany: File > Open Company. Shows frmOpenCompany modally; when a
// company was chosen there, closes every other window, locks the menus, opens
// the company, reloads the settings, writes panels 1 and 3
// ("Period:  01/Apr/2008 - 31/Mar/2009"), reloads the look-up lists and shows
// the login. Cancel in the window changes nothing.
//
// A window that refuses to close stops either before anything changes. A
// company that cannot be opened or whose settings cannot be read leaves no
// company open: gConn closed, the menus locked, panels 1 and 3 back at
// "Open/Create a new company" and "<Period>", no login. Any other failure is
// shown (information icon, "Corvena").
void AutoOpenCompany(const QString& databaseName);
void ShowOpenCompany(const QString& unused = QString());

// The end of every open: the settings reload and status-bar panels 1 and 3.
// `form` chooses the form of panel 3. False when the reload
// failed; then no company is open.
enum class PeriodForm { StartUp, OpenCompany };
bool finishCompanyOpen(PeriodForm form);
