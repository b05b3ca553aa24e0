#include "sales/SalesWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "sales/frmCounterSales.h"
#include "sales/frmDeliveryNote.h"
#include "sales/frmPOS.h"
#include "sales/frmSalesEstimation.h"
#include "sales/frmSalesInvoice.h"
#include "sales/frmSalesReturn.h"
#include "sales/frmnewsales.h"

void registerSalesWindows() {
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmnewsales"), [] { return new frmnewsales; });
    WindowRegistry::registerWindow(QStringLiteral("frmCounterSales"), [] { return new frmCounterSales; });
    WindowRegistry::registerWindow(QStringLiteral("frmPOS"), [] { return new frmPOS; });
    WindowRegistry::registerWindow(QStringLiteral("frmDeliveryNote"), [] { return new frmDeliveryNote; });
    WindowRegistry::registerWindow(QStringLiteral("frmSalesInvoice"), [] { return new frmSalesInvoice; });
    WindowRegistry::registerWindow(QStringLiteral("frmSalesReturn"), [] { return new frmSalesReturn; });
    WindowRegistry::registerWindow(QStringLiteral("frmSalesEstimation"), [] { return new frmSalesEstimation; });
}
