#include "accounts/BooksWindows.h"

#include "accounts/frmGL.h"
#include "core/hooks/WindowRegistry.h"

void registerBooksWindows() {
    // Data Review > Ledger (Ctrl+L).
    WindowRegistry::registerWindow(QStringLiteral("frmGL"), [] { return new frmGL; });
}
