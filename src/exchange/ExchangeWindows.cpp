#include "exchange/ExchangeWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "exchange/frmExport.h"
#include "exchange/frmGetExternal.h"

void registerExchangeWindows() {
    WindowRegistry::registerWindow(QStringLiteral("frmExport"), [] { return new frmExport; });
    WindowRegistry::registerWindow(QStringLiteral("frmGetExternal"), [] { return new frmGetExternal; });
}
