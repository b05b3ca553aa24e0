#pragma once

#include "core/db/Connection.h"
#include "core/ui/KeyNavigation.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "shell/MainCommands.h"
#include "shell/MenuTree.h"
#include "shell/ShellWindows.h"
#include "shell/mdiOrbane.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVariantMap>

#include <deque>
#include <functional>

// A window of another area as the main window sees it: mode members as
// properties, the six rights buttons, and a record of what its loading saw.
class FakeForm : public QWidget {
    Q_OBJECT
public:
    explicit FakeForm(const QString& name, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(name);
        setWindowTitle(name + QStringLiteral(" design"));
        for (const char* b : {"CmdSave", "cmdedit", "CmdDelete", "CmdClear", "cmdShow", "CmdPrint", "cmdclose"}) {
            auto* button = new QPushButton(QString::fromLatin1(b), this);
            button->setObjectName(QString::fromLatin1(b));
        }
        resize(300, 200);
    }
    // What the window's loading read of its mode members.
    QVariantMap seenAtLoad;
    int loads = 0;
    std::function<void(FakeForm*)> onLoad;

    Q_INVOKABLE void Form_Load() {
        ++loads;
        for (const char* p : {"strType", "strTransType", "typeFrm", "p_rptType", "blnSalesReport", "intRptDiscStatus", "CashBook"})
            seenAtLoad.insert(QString::fromLatin1(p), property(p));
        if (onLoad) onLoad(this);
    }

protected:
    // The entry windows hand every key to the shared key handler.
    void keyPressEvent(QKeyEvent* e) override {
        int code = KeyCodes::keyCode(e);
        sbKeyNavigate(code, this, KeyCodes::shiftState(e->modifiers()));
    }
};

// A fixture with a main window that has loaded as at a start without a start-up
// company: ini file in a temporary folder, messages answered from a queue,
// windows of other areas registered as FakeForms on demand.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // Per-user settings of this test only: other test programs may run at the same time.
        qputenv("HOME", QFile::encodeName(tmp.path()));
        QApplication::setQuitOnLastWindowClosed(false);
        IniFile::setPathOverride(tmp.filePath(QStringLiteral("Corvena.ini")));
        IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), QStringLiteral("localhost"));
        IniFile::write(QStringLiteral("SERVER"), QStringLiteral("DIR"), QStringLiteral("/srv/db"));
        SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QString());
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages.push_back(r);
            if (answers.empty()) return int(MsgBox::Ok);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        MainCommands::setUrlOpener([this](const QUrl& u) {
            opened.append(u);
            return true;
        });
        MainCommands::setProgramStarter([this](const QString& p, const QStringList&) {
            started.append(p);
            return true;
        });
        registerShellWindows();
        main = new mdiOrbane;
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(main->Form_Load());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    // The windows and the company connection go; the program state and hooks
    // the tests change are put back by the guards below.
    void TearDown() override {
        delete main;
        // Fresh instances that no frame or registry took (a load that threw).
        for (const QPointer<FakeForm>& f : made) delete f.data();
        for (const QString& name : registered) {
            if (QWidget* w = WindowRegistry::existingWindow(name)) delete w;
            WindowRegistry::unregisterWindow(name);
            ShellHooks::multiInstanceFactories().remove(name);
        }
        if (gConn.isOpen()) gConn.close();
    }

    // Registers a FakeForm factory under the name, for one or many instances.
    void fake(const QString& name, bool multi = false, std::function<void(FakeForm*)> setup = {}) {
        registered.append(name);
        const auto factory = [this, name, setup] {
            auto* f = new FakeForm(name);
            if (setup) setup(f);
            made.append(f);
            return static_cast<QWidget*>(f);
        };
        if (multi)
            ShellHooks::registerMultiInstanceWindow(name, factory);
        else
            WindowRegistry::registerWindow(name, factory);
        main->refreshCommandStates();
    }

    // An open company and a user who holds every right.
    void loginWithAllRights() {
        gConn.open(TestServer::connectionString());
        gUserId = QStringLiteral("Admin");
        gEmpId = QStringLiteral("E0");
        RightsHook::menuRight = [](int) { return true; };
    }

    // The item's command, run by choosing it from its menu with the mouse.
    void choose(const QString& itemName) {
        QAction* item = MenuTree::action(main, itemName);
        ASSERT_NE(item, nullptr) << itemName.toStdString();
        // Every menu up to the bar is shown, the item itself visible and enabled.
        QList<QMenu*> chain;
        QMenu* menu = nullptr;
        for (QObject* o : item->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o))) break;
        ASSERT_NE(menu, nullptr);
        // Up the tree: the menu that holds each menu's own action.
        for (QMenu* m = menu; m;) {
            chain.prepend(m);
            QMenu* up = nullptr;
            for (QObject* o : m->menuAction()->associatedObjects())
                if ((up = qobject_cast<QMenu*>(o))) break;
            m = up;
        }
        QMenuBar* bar = main->menuBar();
        QMenu* top = chain.first();
        QTest::qWait(1);  // the bar lays out the menus just shown
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 10'000)) << "menu did not open";
        for (int i = 1; i < chain.size(); ++i) {
            QMenu* parent = chain[i - 1];
            const QPoint at = parent->actionGeometry(chain[i]->menuAction()).center();
            QTest::mouseMove(parent, at);
            QTest::mouseClick(parent, Qt::LeftButton, {}, at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return chain[i]->isVisible(); }, 10'000)) << "sub-menu did not open";
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTest::qWait(20);
    }

    QAction* action(const char* name) { return MenuTree::action(main, QString::fromLatin1(name)); }
    QAction* button(const char* key) { return main->toolbar()->findChild<QAction*>(QString::fromLatin1(key)); }
    QList<QMdiSubWindow*> children() const { return main->mdiArea()->subWindowList(); }
    FakeForm* form(QWidget* w) const { return qobject_cast<FakeForm*>(w); }

    Restore<decltype(RightsHook::menuRight), decltype(RightsHook::applyWindowButtons),
            decltype(RightsHook::applyButtons), decltype(ShellHooks::AutoOpenCompany),
            decltype(ShellHooks::ShowOpenCompany), decltype(ShellHooks::QuickBackUp), QString,
            decltype(ShellHooks::gSortGrid), bool, bool, bool, QString, QString, QString>
        keepState{RightsHook::menuRight, RightsHook::applyWindowButtons, RightsHook::applyButtons,
                  ShellHooks::AutoOpenCompany, ShellHooks::ShowOpenCompany,
                  ShellHooks::QuickBackUp, ShellHooks::gSortColumn, ShellHooks::gSortGrid, gBackupRunning,
                  ShellHooks::blnAutoBackup, gEscPressed, gUserId, gEmpId, gRoleId};
    OnExit keepHome{[home = qgetenv("HOME")] { qputenv("HOME", home); }};
    OnExit keepHandlers{[] {
        MsgBox::setHandler({});
        // No test after this one opens pages or starts programs through this test's lists.
        MainCommands::setUrlOpener([](const QUrl&) { return false; });
        MainCommands::setProgramStarter([](const QString&, const QStringList&) { return false; });
        IniFile::setPathOverride(QString());
    }};
    QTemporaryDir tmp;
    mdiOrbane* main = nullptr;
    std::deque<int> answers;
    std::vector<MsgBox::Request> messages;
    QList<QUrl> opened;
    QStringList started;
    QStringList registered;
    QList<QPointer<FakeForm>> made;
};
