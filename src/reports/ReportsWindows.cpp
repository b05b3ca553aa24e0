#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "reports/frmCrAgeingCrieteria.h"
#include "reports/frmDAgeingCrieteria.h"
#include "reports/frmExpiry.h"
#include "reports/frmRptCCSale.h"
#include "reports/frmRptCESS.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptDN.h"
#include "reports/frmRptDueDays.h"
#include "reports/frmRptGenSales.h"
#include "reports/frmRptMultiVNoPrint.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSales.h"
#include "reports/frmRptSalesManSales.h"
#include "reports/frmRptTaxDateEntry.h"
#include "reports/frmRptUserSales.h"
#include "reports/frmStockList.h"
#include "reports/frmStockReOrder.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
    // Inventory > Stock List and Inventory > Stock Level.
    WindowRegistry::registerWindow(QStringLiteral("frmStockList"), [] { return new frmStockList; });
    WindowRegistry::registerWindow(QStringLiteral("frmStockReOrder"), [] { return new frmStockReOrder; });
    // The expiry alert, opened by the sales window's blinking warning: a
    // window of its own over the main window.
    WindowRegistry::registerWindow(QStringLiteral("frmExpiry"), [] { return new frmExpiry(WindowRegistry::mainWindow()); });
    // Reports > Sales Report > Salesmanwise Sales Report (the shared instance)
    // and Areawise Sales Report (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSalesManSales"), [] { return new frmRptSalesManSales; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCompany"), [] { return new frmRptCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptDN"), [] { return new frmRptDN; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCCSale"), [] { return new frmRptCCSale; });
    // Tools > Print Sales Invoice.
    WindowRegistry::registerWindow(QStringLiteral("frmRptMultiVNoPrint"), [] { return new frmRptMultiVNoPrint; });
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
    // Reports > Debtors > Due Days (the shared instance) and Creditors > Due
    // Days (an instance the main window keeps, in the creditors' mode).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptDueDays"), [] { return new frmRptDueDays; });
    // Reports > Debtors > Ageing and Creditors > Ageing: instances the main window keeps.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmDAgeingCrieteria"), [] { return new frmDAgeingCrieteria; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCrAgeingCrieteria"),
                                            [] { return new frmCrAgeingCrieteria; });
}
