#include "accounts/AccountsReports.h"

#include "accounts/frmRptBS.h"
#include "accounts/frmRptPL.h"
#include "accounts/frmRptTB.h"
#include "core/hooks/WindowRegistry.h"

void registerAccountsReports() {
    WindowRegistry::registerWindow(QStringLiteral("frmRptTB"), [] { return new frmRptTB; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptPL"), [] { return new frmRptPL; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptBS"), [] { return new frmRptBS; });
}
