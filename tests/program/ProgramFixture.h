#pragma once

#include "../shell/ShellFixtures.h"
#include "../shell/startup/CompanyCopy.h"

#include "program/ProgramWindows.h"
#include "shell/FormAccess.h"
#include "shell/MenuCommands.h"
#include "support/BooksCheck.h"
#include "support/MainWindowSession.h"
#include "users/AdminPassword.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>

#include <functional>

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
    // The suite's company, as the program's saves left it, agrees with itself
    // before it is dropped (support/BooksCheck.h).
    static void TearDownTestSuite() {
        if (gConn.isOpen()) gConn.close();
        Connection conn;
        conn.open(TestServer::connectionString());
        BooksCheck::expectAgreeing(conn, companyDb(), "the suite");
        dropSuiteCompany(companyDb());
    }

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
        EXPECT_TRUE(MainWindowSession::waitForBackup()) << "a backup outlived its test";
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

    // Every registered window as a user meets it: each window a menu item opens,
    // opened from its item (`check` is handed it with the item's name), then,
    // with alsoUnopened, each registered window no item opened, shown on its
    // own at the size it comes with (as "shown"). Every window is closed again
    // after its check, any question on the way answered No. Gives the number of
    // windows the items opened.
    int forEachWindow(const std::function<void(QWidget*, const QString&)>& check, bool alsoUnopened) {
        QSet<QString> checked;
        int opened = 0;
        for (const MenuTree::Item& it : MenuTree::items()) {
            const QString name = QString::fromLatin1(it.name);
            const ShellCommand::Command* command = MenuCommands::find(name);
            if (!command || command->window.isEmpty() || !reachableItem(it)) continue;
            if (!WindowRegistry::isRegistered(command->window) && !ShellHooks::isMultiInstanceWindow(command->window))
                continue;
            SCOPED_TRACE(name.toStdString());
            answers.push_back(MsgBox::No);
            choose(name);
            QTest::qWait(30);
            answers.clear();
            QList<QPointer<QWidget>> shown;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == command->window && w->isVisible()) shown << w;
            for (const QPointer<QWidget>& w : shown) {
                if (!w) continue;
                checked << w->objectName();
                check(w, name);
                ++opened;
            }
            closeEveryWindow();
            EXPECT_EQ(gUserId, "Admin") << "the session ended";
        }
        if (!alsoUnopened) return opened;
        QStringList names = WindowRegistry::names() + ShellHooks::multiInstanceFactories().keys();
        names.removeDuplicates();
        names.sort();
        for (const QString& name : names) {
            if (checked.contains(name)) continue;
            SCOPED_TRACE(name.toStdString());
            QWidget* w = WindowRegistry::isRegistered(name) ? WindowRegistry::window(name) : ShellHooks::newWindowInstance(name);
            if (!w) continue;
            if (!w->isWindow()) w->setParent(main, Qt::Window);
            w->setAttribute(Qt::WA_DeleteOnClose);
            answers.push_back(MsgBox::No);
            FormAccess::ensureLoaded(w);
            w->show();
            QTest::qWait(30);
            answers.clear();
            if (w->isVisible()) check(w, QStringLiteral("shown"));
            closeEveryWindow();
        }
        return opened;
    }
    // The shown window of that name (the first found), or null.
    static QWidget* shownWindowNamed(const QString& name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    // The window the menu item opens, any question on the way answered No.
    QWidget* openFromItem(const QString& item, const QString& window) {
        answers.push_back(MsgBox::No);
        choose(item);
        QTest::qWait(30);
        answers.clear();
        return shownWindowNamed(window);
    }
    // A registered window no item opens (or one of a kind several of which
    // stand open), loaded and shown as a window of its own, as the menus'
    // commands show one; menuId, when given, is the menu it stands for.
    QWidget* showOnItsOwn(const QString& window, int menuId = 0) {
        QWidget* w = WindowRegistry::isRegistered(window) ? WindowRegistry::window(window)
                                                          : ShellHooks::newWindowInstance(window);
        if (!w) return nullptr;
        if (!w->isWindow()) w->setParent(main, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        FormAccess::ensureLoaded(w);
        if (menuId) w->setProperty("menuId", menuId);
        w->show();
        QTest::qWait(30);
        return w;
    }
    // The window from its menu item, or (no item) shown on its own.
    QWidget* openWindow(const char* item, const char* window, int menuId = 0) {
        return item && *item ? openFromItem(QString::fromLatin1(item), QString::fromLatin1(window))
                             : showOnItsOwn(QString::fromLatin1(window), menuId);
    }
    // Closes the child windows and the windows of their own, any question answered No.
    void closeEveryWindow() {
        answers.push_back(MsgBox::No);
        main->sbCloseChildWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        answers.clear();
        QTest::qWait(10);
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
