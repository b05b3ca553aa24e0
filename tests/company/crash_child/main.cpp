// A small program the crash-safety tests start and have killed part-way
// (CORVENA_CRASH_AT), so that what a killed run leaves on the server can be
// looked at and handed to the real code in the test itself.
//
//   company_crash_child SERVER template DATABASE
//   company_crash_child SERVER company SOURCE NAME
//   company_crash_child SERVER upgrade DATABASE
//   company_crash_child SERVER yearend SOURCE NAME
//
// Exit code 0 when the work ended, 1 for wrong arguments, 2 when it failed.

#include "company/FinancialPeriod.h"
#include "company/NewCompany.h"
#include "company/YearEnd.h"
#include "company/clsupgrad.h"
#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvena"));
    QApplication::setOrganizationName(QStringLiteral("CorvenaTests"));
    QStandardPaths::setTestModeEnabled(true);
    QTextStream err(stderr);
    MsgBox::setHandler([&err](const MsgBox::Request& r) {
        err << r.text << Qt::endl;
        return int(MsgBox::Ok);
    });

    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3) return 1;
    gServerName = args[0];
    const QString task = args[1];
    try {
        Connection server;
        server.open(
            QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=;password=;SERVER=%1;DATABASE=").arg(gServerName));
        if (task == QLatin1String("template")) {
            TemplateDatabase::ensureInstalled(server, args[2]);
        } else if (task == QLatin1String("company") && args.size() == 4) {
            NewCompany::createCompanyDatabase(server, args[2], args[3], false);
        } else if (task == QLatin1String("yearend") && args.size() == 4) {
            // The source's year, closed on its last day.
            server.useDatabase(args[2]);
            const FinancialPeriod::Period p = FinancialPeriod::stored(server);
            const Outcome out = YearEnd::fnRunYearEnd(server, args[3], YearEnd::Closing{args[2], p.from, p.to, p.to});
            if (!out.ok()) {
                err << out.message() << Qt::endl;
                return 2;
            }
        } else if (task == QLatin1String("upgrade")) {
            // The database stands in for the template too: one pass, as New Company runs it.
            clsupgrad upgrade;
            upgrade.setTemplateName(args[2]);
            if (!upgrade.upgrad(args[2])) return 2;
        } else {
            return 1;
        }
    } catch (const DbException& e) {
        err << e.description() << Qt::endl;
        return 2;
    }
    return 0;
}
