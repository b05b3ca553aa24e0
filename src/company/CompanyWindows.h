#pragma once

// Registers the company windows by name in the window registry ("frmOpenCompany",
// "frmNewCompany", "frmCompany", "frmPeriod") and creates the CompanyCommands
// object through which the main window runs AutoOpenCompany, ShowOpenCompany
// and getSet. Call once at start, after the application object exists.
void registerCompanyWindows();
