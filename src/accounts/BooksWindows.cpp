#include "accounts/BooksWindows.h"

#include "accounts/frmCashBook.h"
#include "accounts/frmDBook.h"
#include "accounts/frmGL.h"
#include "accounts/frmRptCash.h"
#include "accounts/frmRptJournal.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

void registerBooksWindows() {
    // Data Review > Ledger (Ctrl+L).
    WindowRegistry::registerWindow(QStringLiteral("frmGL"), [] { return new frmGL; });
    // Data Review > Cash Book (Ctrl+H) and Bank Book: the main window keeps the
    // bank book as a second instance of its own.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCashBook"), [] { return new frmCashBook; });
    // Data Review > Day Book (Ctrl+D).
    WindowRegistry::registerWindow(QStringLiteral("frmDBook"), [] { return new frmDBook; });
    // Transaction > Journal Report (Ctrl+O).
    WindowRegistry::registerWindow(QStringLiteral("frmRptJournal"), [] { return new frmRptJournal; });
    // Transaction > Cash Report and Bank Report: the bank register is a second
    // instance the main window keeps.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptCash"), [] { return new frmRptCash; });
}
