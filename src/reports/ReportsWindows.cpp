#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSales.h"
#include "reports/frmRptUserSales.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
    // Reports > Sales Report > Userwise Sales Report (the shared instance) and
    // Purchase Report > Userwise Purchase Report (a new instance each time).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptUserSales"), [] { return new frmRptUserSales; });
}
