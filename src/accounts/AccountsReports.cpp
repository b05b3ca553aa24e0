#include "accounts/AccountsReports.h"

#include "accounts/frmRptTB.h"
#include "core/hooks/WindowRegistry.h"

void registerAccountsReports() {
    WindowRegistry::registerWindow(QStringLiteral("frmRptTB"), [] { return new frmRptTB; });
}
