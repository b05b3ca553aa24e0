#pragma once

#include "../shell/ShellFixtures.h"
#include "../shell/startup/CompanyCopy.h"

#include "program/ProgramWindows.h"
#include "support/MainWindowSession.h"
#include "users/AdminPassword.h"

// The main window as a user meets it, with every area's windows registered by
// the routine the program itself calls, after the administrator's login, on a
// company of the suite's own with every company option on.
class ProgramWindows : public ShellTest {
    static QString companyDb() { return QStringLiteral("t_program_%1").arg(QCoreApplication::applicationPid()); }

protected:
    static void SetUpTestSuite() {
        registerProgramWindows();
        makeSuiteCompany(companyDb());
        // Every company option on, so that no item is hidden or disabled by one.
        Connection conn;
        conn.open(TestServer::connectionString());
        const QString db = Connection::quoteDatabaseName(companyDb());
        conn.execute(QStringLiteral("UPDATE %1.ParamList SET ParamValue = '1' WHERE ParamName IN ('BLNAREA', "
                                    "'BLNSALESMAN', 'BLNDOCTOR', 'BLNINSURANCE', 'BLNDEPOT', 'BLNMULTICURRENCY', "
                                    "'blnDosage', 'blnCess', 'BLNMANUFACTURER')")
                         .arg(db));
        conn.execute(QStringLiteral("UPDATE %1.company SET Distributor = 1, TaxApplicable = 1").arg(db));
    }
    static void TearDownTestSuite() { dropSuiteCompany(companyDb()); }

    // The main window loads, opens the start-up company and the administrator logs in.
    void SetUp() override {
        ShellTest::SetUp();
        IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), TestServer::server());
        SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), companyDb());
        // This installation's initial administrator password is another one, so the
        // login is not sent on to the password change.
        AdminPassword::setPathOverride(tmp.filePath(QStringLiteral("admin-password")));
        AdminPassword::setInitialPassword(QStringLiteral("not the template's"));
        delete main;
        main = MainWindowSession::startLoggedIn(QStringLiteral("Admin"), QStringLiteral("admin"));
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(gUserId, "Admin");
    }
    void TearDown() override {
        AdminPassword::setPathOverride(QString());
        ShellTest::TearDown();
        installRightsHooks();
    }

    // The item's action when a user can choose it: visible and enabled, on menus that are shown.
    QAction* reachableItem(const MenuTree::Item& it) const {
        QAction* item = MenuTree::action(main, QString::fromLatin1(it.name), it.index);
        if (!item || !item->isVisible() || !item->isEnabled()) return nullptr;
        for (QObject* o : item->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isVisible()) return nullptr;
        return item;
    }

    // The window an MDI child frame holds, by caption.
    QWidget* child(const QString& caption) const {
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->windowTitle() == caption) return f->widget();
        return nullptr;
    }
    int childrenCaptioned(const QString& caption) const {
        int n = 0;
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->windowTitle() == caption) ++n;
        return n;
    }
};
