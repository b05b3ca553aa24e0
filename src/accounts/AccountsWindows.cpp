#include "accounts/AccountsWindows.h"

#include "accounts/frmCashRcpt.h"
#include "core/hooks/WindowRegistry.h"

void registerAccountsWindows() {
    // Cash receipts use the shared instance, bank receipts one owned by the main
    // window; both are the same window, told apart by strTransType.
    WindowRegistry::registerWindow(QStringLiteral("frmCashRcpt"), [] { return new frmCashRcpt; });
    // The same for payments: cash on the shared instance, bank on an owned one.
    WindowRegistry::registerWindow(QStringLiteral("frmCashPay"), [] { return new frmCashPay; });
}
