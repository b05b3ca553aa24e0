#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "reports/frmRptPurchases.h"

void registerReportsWindows() {
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
}
