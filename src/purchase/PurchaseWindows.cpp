#include "purchase/PurchaseWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "purchase/frmPurchaseReturn.h"

void registerPurchaseWindows() {
    // Transactions > Purchase > Invoice (strType "PI") on the shared instance;
    // Return and Estimation ("PR", "PP") in a new window at every use.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmNewPurchaseInvoice"),
                                            [] { return new frmNewPurchaseInvoice; });
    // The older purchase return: no menu command; the report drill-down and
    // other callers open it by name.
    WindowRegistry::registerWindow(QStringLiteral("frmPurchaseReturn"), [] { return new frmPurchaseReturn; });
}
