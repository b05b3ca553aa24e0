#include "masters/MastersWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "masters/frmAccounts.h"
#include "masters/frmDosage.h"
#include "masters/frmGeneric.h"
#include "masters/frmManfacturer.h"
#include "masters/frmNewMfr.h"
#include "masters/frmProduct.h"
#include "masters/frmProductBatch.h"
#include "masters/frmShelf.h"

void registerMastersWindows() {
    // Initialise > Accounts (Ctrl+A), the tree's pop-up menu and the document windows' new-party commands.
    WindowRegistry::registerWindow(QStringLiteral("frmAccounts"), [] { return new frmAccounts; });
    WindowRegistry::registerWindow(QStringLiteral("frmProductBatch"), [] { return new frmProductBatch; });
    WindowRegistry::registerWindow(QStringLiteral("frmShelf"), [] { return new frmShelf; });
    WindowRegistry::registerWindow(QStringLiteral("frmGeneric"), [] { return new frmGeneric; });
    WindowRegistry::registerWindow(QStringLiteral("frmManfacturer"), [] { return new frmManfacturer; });
    WindowRegistry::registerWindow(QStringLiteral("frmNewMfr"), [] { return new frmNewMfr; });
    WindowRegistry::registerWindow(QStringLiteral("frmDosage"), [] { return new frmDosage; });
    // The product card of Ctrl+Alt+I in the document windows.
    WindowRegistry::registerWindow(QStringLiteral("frmProduct"), [] { return new frmProduct; });
}
