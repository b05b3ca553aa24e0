#include "core/db/Connection.h"
#include "core/state/InstallSettings.h"
#include "core/hooks/LookupList.h"
#include "core/db/TemplateDatabase.h"
#include "platform/Settings.h"
#include "program/ProgramWindows.h"
#include "shell/ProgramStart.h"
#include "shell/frmSplash.h"
#include "core/state/Version.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Installs the template company database on the server the ini file names, when
// the server lacks it. Returns the process exit code.
int installTemplate() {
    const QString server = IniFile::read(QStringLiteral("SERVER"), QStringLiteral("Name")).trimmed();
    QTextStream err(stderr);
    if (server.isEmpty()) {
        err << "No database server is named in " << IniFile::path() << "\n";
        return 1;
    }
    try {
        Connection conn;
        const InstallSettings::Login login = InstallSettings::load();
        ConnectionSettings s;
        s.setServer(server);
        s.user = login.user;
        s.password = login.password;
        conn.open(s);
        TemplateDatabase::ensureInstalled(conn);
    } catch (const DbException& e) {
        err << "Cannot install the template database: " << e.description() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setOrganizationName(kProductName);
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));

    if (QApplication::arguments().contains(QStringLiteral("--install-template"))) return installTemplate();

    // Every area registers its windows (and the operations the main window calls).
    registerProgramWindows();

    // The splash comes first; when it closes, the main window loads and shows.
    frmSplash splash;
    startProgram(splash);
    const int rc = QApplication::exec();
    // The look-up lists hold windows: release them while the application still exists.
    registerLookupLists({}, {});
    return rc;
}
