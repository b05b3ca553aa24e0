#include "stock/StockWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "stock/frmOS.h"
#include "stock/frmStockAdjust.h"

void registerStockWindows() {
    for (StockAdjustKind kind : {StockAdjustKind::Damage, StockAdjustKind::Excess, StockAdjustKind::Shortage}) {
        const StockAdjustType& type = stockAdjustType(kind);
        WindowRegistry::registerWindow(type.windowName, [&type] { return new frmStockAdjust(type); });
    }
    WindowRegistry::registerWindow(QStringLiteral("frmOS"), [] { return new frmOS; });
}
