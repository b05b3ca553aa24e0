#include "accounts/DuesReports.h"

#include "accounts/frmBalances.h"
#include "accounts/frmPartyBalance.h"
#include "accounts/frmRecvsAndPayables.h"
#include "accounts/frmRptColl.h"
#include "accounts/frmRptDueDate.h"
#include "accounts/frmRptPendingDue.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

void registerDuesReports() {
    WindowRegistry::registerWindow(QStringLiteral("frmDebtBalance"), [] { return new frmDebtBalance; });
    WindowRegistry::registerWindow(QStringLiteral("frmCredBalance"), [] { return new frmCredBalance; });
    WindowRegistry::registerWindow(QStringLiteral("frmBalances"), [] { return new frmBalances; });
    // No menu command opens the schedule or the due-date report; the registry
    // reaches them by name.
    WindowRegistry::registerWindow(QStringLiteral("frmRecvsAndPayables"), [] { return new frmRecvsAndPayables; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptDueDate"), [] { return new frmRptDueDate; });
    // Debtors > Pending on the shared instance, Creditors > Pending on one the main window keeps.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPendingDue"), [] { return new frmRptPendingDue; });
    // Nothing opens the collection report either.
    WindowRegistry::registerWindow(QStringLiteral("frmRptColl"), [] { return new frmRptColl; });
}
