#include "accounts/AccountsWindows.h"

#include "accounts/frmCashRcpt.h"
#include "accounts/frmJourEntry.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

void registerAccountsWindows() {
    // Cash receipts use the shared instance, bank receipts a second one that
    // the main window keeps; both are the same window, told apart by strTransType.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCashRcpt"), [] { return new frmCashRcpt; });
    // The same for payments: cash on the shared instance, bank on the main window's own.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCashPay"), [] { return new frmCashPay; });
    // The journal windows: one window, four configurations.
    WindowRegistry::registerWindow(QStringLiteral("frmJourEntry"), [] { return new frmJourEntry; });
    WindowRegistry::registerWindow(QStringLiteral("frmJournalPro"), [] { return new frmJournalPro; });
    WindowRegistry::registerWindow(QStringLiteral("frmDbNote"), [] { return new frmDbNote; });
    WindowRegistry::registerWindow(QStringLiteral("frmCrNote"), [] { return new frmCrNote; });
}
