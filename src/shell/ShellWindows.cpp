#include "shell/ShellWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "shell/frmAbout.h"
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
}
