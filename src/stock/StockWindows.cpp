#include "stock/StockWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "stock/frmInternalVoucher.h"
#include "stock/frmMR.h"
#include "stock/frmStockAdjust.h"
#include "stock/frmStockTransfer.h"

void registerStockWindows() {
    for (StockAdjustKind kind : {StockAdjustKind::Damage, StockAdjustKind::Excess, StockAdjustKind::Shortage}) {
        const StockAdjustType& type = stockAdjustType(kind);
        WindowRegistry::registerWindow(type.windowName, [&type] { return new frmStockAdjust(type); });
    }
    for (InternalKind kind : {InternalKind::Issue, InternalKind::Receipt}) {
        const InternalVoucherType& type = internalVoucherType(kind);
        WindowRegistry::registerWindow(type.windowName, [&type] { return new frmInternalVoucher(type); });
    }
    WindowRegistry::registerWindow(QStringLiteral("frmStockTransfer"), [] { return new frmStockTransfer; });
    WindowRegistry::registerWindow(QStringLiteral("frmMR"), [] { return new frmMR; });
}
