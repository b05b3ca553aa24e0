#include "purchase/PurchaseWindows.h"

#include "core/hooks/ShellHooks.h"
#include "purchase/frmNewPurchaseInvoice.h"

void registerPurchaseWindows() {
    // Transactions > Purchase > Invoice (strType "PI") on the shared instance;
    // Return and Estimation ("PR", "PP") in a new window at every use.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmNewPurchaseInvoice"),
                                            [] { return new frmNewPurchaseInvoice; });
}
