#include "masters/MastersWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "masters/frmAccounts.h"
#include "masters/frmArea.h"
#include "masters/frmBatch.h"
#include "masters/frmBudget.h"
#include "masters/frmDepot.h"
#include "masters/frmDistributor.h"
#include "masters/frmDoctors.h"
#include "masters/frmDosage.h"
#include "masters/frmGeneric.h"
#include "masters/frmInsurance.h"
#include "masters/frmManfacturer.h"
#include "masters/frmNewMfr.h"
#include "masters/frmPharmaChology.h"
#include "masters/frmProduct.h"
#include "masters/frmProductBatch.h"
#include "masters/frmProductdetails.h"
#include "masters/frmRptAccMaster.h"
#include "masters/frmRptAccount.h"
#include "masters/frmRptEmployee.h"
#include "masters/frmRptGenMaster.h"
#include "masters/frmShelf.h"
#include "masters/frmWAC.h"

void registerMastersWindows() {
    // Initialise > Accounts (Ctrl+A), the tree's pop-up menu and the document windows' new-party commands.
    WindowRegistry::registerWindow(QStringLiteral("frmAccounts"), [] { return new frmAccounts; });
    WindowRegistry::registerWindow(QStringLiteral("frmProductBatch"), [] { return new frmProductBatch; });
    WindowRegistry::registerWindow(QStringLiteral("frmShelf"), [] { return new frmShelf; });
    WindowRegistry::registerWindow(QStringLiteral("frmGeneric"), [] { return new frmGeneric; });
    WindowRegistry::registerWindow(QStringLiteral("frmManfacturer"), [] { return new frmManfacturer; });
    WindowRegistry::registerWindow(QStringLiteral("frmNewMfr"), [] { return new frmNewMfr; });
    WindowRegistry::registerWindow(QStringLiteral("frmDosage"), [] { return new frmDosage; });
    WindowRegistry::registerWindow(QStringLiteral("frmPharmaChology"), [] { return new frmPharmaChology; });
    // The party masters.
    WindowRegistry::registerWindow(QStringLiteral("frmDistributor"), [] { return new frmDistributor; });
    WindowRegistry::registerWindow(QStringLiteral("frmDoctors"), [] { return new frmDoctors; });
    WindowRegistry::registerWindow(QStringLiteral("frmArea"), [] { return new frmArea; });
    WindowRegistry::registerWindow(QStringLiteral("frmDepot"), [] { return new frmDepot; });
    WindowRegistry::registerWindow(QStringLiteral("frmInsurance"), [] { return new frmInsurance; });
    // One master list window per Reports > Master command.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptGenMaster"), [] { return new frmRptGenMaster; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptEmployee"), [] { return new frmRptEmployee; });
    // The product card of Ctrl+Alt+I in the document windows.
    WindowRegistry::registerWindow(QStringLiteral("frmProduct"), [] { return new frmProduct; });
    // Budgets, and the account group and ledger lists.
    WindowRegistry::registerWindow(QStringLiteral("frmBudget"), [] { return new frmBudget; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptAccount"), [] { return new frmRptAccount; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptAccMaster"), [] { return new frmRptAccMaster; });
    // The older product forms no command opens: the short product window, the batch master and the landed-cost window.
    WindowRegistry::registerWindow(QStringLiteral("frmProductdetails"), [] { return new frmProductdetails; });
    WindowRegistry::registerWindow(QStringLiteral("frmBatch"), [] { return new frmBatch; });
    WindowRegistry::registerWindow(QStringLiteral("frmWAC"), [] { return new frmWAC; });
}
