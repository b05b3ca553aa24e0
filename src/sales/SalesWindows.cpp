#include "sales/SalesWindows.h"

#include "core/hooks/ShellHooks.h"
#include "sales/frmnewsales.h"

void registerSalesWindows() {
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmnewsales"), [] { return new frmnewsales; });
}
