#include "accounts/ChequeWindows.h"

#include "accounts/frmBankRecollection.h"
#include "accounts/frmChequeReports.h"
#include "accounts/frmCheques.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

void registerChequeWindows() {
    // Cheque > Receipt uses the shared instance, Cheque > Payment a new one each time.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCheques"), [] { return new frmCheques; });
    // Transactions > Bank Reconciliation.
    WindowRegistry::registerWindow(QStringLiteral("frmBankRecollection"), [] { return new frmBankRecollection; });
    // Data Review > Cheques Register; Reports > Post Dated Cheques and Bounced Cheques.
    WindowRegistry::registerWindow(QStringLiteral("frmRptCheques"), [] { return new frmRptCheques; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPDC"), [] { return new frmRptPDC; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptBouncedChq"), [] { return new frmRptBouncedChq; });
}
