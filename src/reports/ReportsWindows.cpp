#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "reports/frmRptCESS.h"
#include "reports/frmRptGenSales.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSales.h"
#include "reports/frmRptTaxDateEntry.h"
#include "reports/frmRptUserSales.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
    // The tax and discount reports: every menu item keeps an instance of its own.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptTaxDateEntry"), [] { return new frmRptTaxDateEntry; });
    // Reports > CESS: the shared instance.
    WindowRegistry::registerWindow(QStringLiteral("frmRptCESS"), [] { return new frmRptCESS; });
    // Data Review > Sales Register (the shared instance) and Purchase Register
    // (an instance the main window keeps, in purchase mode).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptGenSales"), [] { return new frmRptGenSales; });
    // Reports > Sales Report > Userwise Sales Report (the shared instance) and
    // Purchase Report > Userwise Purchase Report (a new instance each time).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptUserSales"), [] { return new frmRptUserSales; });
}
