#include "shell/ShellWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "shell/FrmBalanceCalculator.h"
#include "shell/frmAbout.h"
#include "shell/frmDefine.h"
#include "shell/frmGetdetails.h"
#include "shell/frmProductEnquiry.h"
#include "shell/frmShortCutKeys.h"
#include "shell/frmsearch.h"
#include "shell/frmDev.h"
#include "shell/frmNewInstall.h"
#include "shell/frmProgress.h"
#include "shell/frmSplash.h"

void registerShellWindows() {
    WindowRegistry::registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout(WindowRegistry::mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("frmNewInstall"),
                                   [] { return new frmNewInstall(WindowRegistry::mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("frmProgress"), [] { return new frmProgress; });
    WindowRegistry::registerWindow(QStringLiteral("frmSplash"), [] { return new frmSplash; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmDev"), [] { return new frmDev(WindowRegistry::mainWindow()); });

    // The enquiry windows. The product enquiry register, opened by F5 from any
    // entry window, acts under the always-allowed menu id; the search
    // combination under its Tools menu item's.
    WindowRegistry::registerWindow(QStringLiteral("frmProductEnquiry"), [] {
        auto* w = new frmProductEnquiry;
        w->setProperty("menuId", kProductEnquiryMenuId);
        return w;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmsearch"), [] {
        auto* w = new frmsearch(WindowRegistry::mainWindow());
        w->setProperty("menuId", kSearchCombinationMenuId);
        return w;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmShortCutKeys"),
                                   [] { return new frmShortCutKeys(WindowRegistry::mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("FrmBalanceCalculator"), [] { return new FrmBalanceCalculator; });
    WindowRegistry::registerWindow(QStringLiteral("frmDefine"), [] { return new frmDefine; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmGetdetails"), [] { return new frmGetdetails; });
}
