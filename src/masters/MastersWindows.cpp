#include "masters/MastersWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "masters/frmProductBatch.h"

void registerMastersWindows() {
    WindowRegistry::registerWindow(QStringLiteral("frmProductBatch"), [] { return new frmProductBatch; });
}
