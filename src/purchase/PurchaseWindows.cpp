#include "purchase/PurchaseWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "purchase/frmNewPurchaseInvoice.h"

void registerPurchaseWindows() {
    // Transactions > Purchase > Invoice, Return and Estimation (strType "PI", "PR", "PP").
    WindowRegistry::registerWindow(QStringLiteral("frmNewPurchaseInvoice"),
                                   [] { return new frmNewPurchaseInvoice; });
}
