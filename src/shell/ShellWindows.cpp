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

    // The enquiry windows. The product enquiry register (F5) acts under the
    // menu id of the window it was opened from, the others under their menu
    // command's.
    WindowRegistry::registerWindow(QStringLiteral("frmProductEnquiry"), [] { return new frmProductEnquiry; });
    WindowRegistry::registerWindow(QStringLiteral("frmsearch"), [] { return new frmsearch(WindowRegistry::mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("frmShortCutKeys"),
                                   [] { return new frmShortCutKeys(WindowRegistry::mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("FrmBalanceCalculator"), [] { return new FrmBalanceCalculator; });
    WindowRegistry::registerWindow(QStringLiteral("frmDefine"), [] { return new frmDefine; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmGetdetails"), [] { return new frmGetdetails; });
}
