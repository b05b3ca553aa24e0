#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "reports/frmRptCCSale.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptDN.h"
#include "reports/frmRptMultiVNoPrint.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSalesManSales.h"
#include "reports/frmRptSales.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
    // Reports > Sales Report > Salesmanwise Sales Report (the shared instance)
    // and Areawise Sales Report (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSalesManSales"), [] { return new frmRptSalesManSales; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCompany"), [] { return new frmRptCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptDN"), [] { return new frmRptDN; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCCSale"), [] { return new frmRptCCSale; });
    // Tools > Print Sales Invoice.
    WindowRegistry::registerWindow(QStringLiteral("frmRptMultiVNoPrint"), [] { return new frmRptMultiVNoPrint; });
}
