#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "reports/frmRptGenSales.h"

void registerReportsWindows() {
    // Data Review > Sales Register (the shared instance) and Purchase Register
    // (an instance the main window keeps, in purchase mode).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptGenSales"), [] { return new frmRptGenSales; });
}
