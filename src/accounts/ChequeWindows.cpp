#include "accounts/ChequeWindows.h"

#include "accounts/frmCheques.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

void registerChequeWindows() {
    // Cheque > Receipt uses the shared instance, Cheque > Payment a new one each time.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCheques"), [] { return new frmCheques; });
}
