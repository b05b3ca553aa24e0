#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "reports/frmRptSales.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
}
