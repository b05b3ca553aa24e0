#include "company/CompanyWindows.h"

#include "company/CompanyCommands.h"
#include "company/frmCompany.h"
#include "company/frmDataBackup.h"
#include "company/frmRestore.h"
#include "company/frmStartup.h"
#include "company/QuickBackup.h"
#include "company/ShortExpiryReport.h"
#include "company/frmDbMaintenance.h"
#include "company/frmYearEnd.h"
#include "core/hooks/ShellHooks.h"
#include "company/frmNewCompany.h"
#include "company/frmOpenCompany.h"
#include "company/frmPeriod.h"
#include "core/hooks/WindowRegistry.h"

#include <QCoreApplication>

void registerCompanyWindows() {
    WindowRegistry::registerWindow(QStringLiteral("frmOpenCompany"), [] { return new frmOpenCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmNewCompany"), [] { return new frmNewCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmCompany"), [] { return new frmCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmPeriod"), [] { return new frmPeriod; });
    WindowRegistry::registerWindow(QStringLiteral("frmDataBackup"), [] { return new frmDataBackup; });
    WindowRegistry::registerWindow(QStringLiteral("frmRestore"), [] { return new frmRestore; });
    WindowRegistry::registerWindow(QStringLiteral("frmStartup"), [] { return new frmStartup; });
    WindowRegistry::registerWindow(QStringLiteral("frmYearEnd"), [] { return new frmYearEnd; });
    WindowRegistry::registerWindow(QStringLiteral("frmDbMaintenance"), [] { return new frmDbMaintenance; });
    ShellHooks::QuickBackUp = QuickBackup::QuickBackUp;
    ShellHooks::sbShortExpiryAlert = ShortExpiryReport::sbShortExpiryReport;
    if (qApp && !qApp->findChild<CompanyCommands*>(QStringLiteral("CompanyCommands"), Qt::FindDirectChildrenOnly))
        new CompanyCommands(qApp);
}
