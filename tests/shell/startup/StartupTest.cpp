#include "../ShellFixtures.h"
#include "CompanyCopy.h"

#include "company/CompanyWindows.h"
#include "company/QuickBackup.h"
#include "libs/backup/BackupArchive.h"
#include "core/db/TemplateDatabase.h"
#include "shell/MenuCommands.h"
#include "users/AdminPassword.h"
#include "support/MainWindowSession.h"
#include "users/UsersWindows.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

// The program's start as a user meets it, with the company and users areas:
// the main window loads, the start-up company opens, the login comes up over
// the main window, and the menus and toolbar follow the user's rights.
namespace {

QString companyDb() { return QStringLiteral("t_startup_%1").arg(QCoreApplication::applicationPid()); }

using MainWindowSession::typeLogin;

}  // namespace

class Startup : public ShellTest {
protected:
    static void SetUpTestSuite() { makeSuiteCompany(companyDb()); }
    static void TearDownTestSuite() { dropSuiteCompany(companyDb()); }
    void SetUp() override {
        ShellTest::SetUp();
        IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), TestServer::server());
        SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), companyDb());
        // This installation's initial administrator password is another one, so the
        // login is not sent on to the password change.
        AdminPassword::setPathOverride(tmp.filePath(QStringLiteral("admin-password")));
        AdminPassword::setInitialPassword(QStringLiteral("not the template's"));
        delete main;  // each test starts the main window itself
        main = nullptr;
    }
    void TearDown() override {
        EXPECT_TRUE(QuickBackup::waitForBackup(120000)) << "a backup outlived its test";
        AdminPassword::setPathOverride(QString());
        ShellTest::TearDown();
        installRightsHooks();  // the fixture clears the hooks
    }
};

TEST_F(Startup, StartupCompanyLoginThenMenusFollowTheRights) {
    bool loginOverMain = false;
    whenShown("frmLogin", [&](QWidget* login) {
        loginOverMain = main && main->isVisible() && main->statusPanel(1)->text().startsWith(QLatin1String("Corvena - "));
        typeLogin(login, QStringLiteral("Admin"), QStringLiteral("admin"));
    });
    main = new mdiOrbane;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(main->Form_Load());
    EXPECT_TRUE(loginOverMain);
    EXPECT_EQ(gUserId, "Admin");
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(main->statusPanel(3)->text().left(8), "Period: ");

    // The administrator's role holds every menu: each item is on its menu, enabled
    // exactly when its window is there (or the company's options hide it).
    EXPECT_TRUE(action("mnuWindow")->isVisible());
    EXPECT_TRUE(action("mnuLogout")->isEnabled());
    QTest::qWait(20);
    for (const char* name : {"mnuMultiUser", "mnuRoles", "mnuChangePass", "mnuCompanyInfo", "mnuPeriod", "mnuAboutUs",
                             "mnuBackup", "mnuRestore", "mnuStartup", "mnuQuickBakup", "mnuYearEnding",
                             "mnuDbMaintenance", "mnuShortExpiry"}) {
        EXPECT_TRUE(action(name)->isVisible()) << name;
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    for (const char* name : {"mnuLedger", "mnuSalesInvoice", "mnuTB"}) {
        EXPECT_TRUE(action(name)->isVisible()) << name;
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(action("mnuDistributor")->isVisible());  // the template company has no distributors
    EXPECT_TRUE(button("a2000")->isVisible() && button("a2000")->isEnabled());
    EXPECT_TRUE(button("a75")->isVisible());
    EXPECT_FALSE(button("a75")->isEnabled());

    ASSERT_TRUE(MainWindowSession::waitForBackup()) << "the day's backup ends";
    // Logout: locked again, the login asked again; its Cancel gives the company up.
    answers.push_back(MsgBox::Yes);
    whenShown("frmLogin", [](QWidget* login) {
        QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    choose(QStringLiteral("mnuLogout"));
    EXPECT_FALSE(action("mnuWindow")->isVisible());
    EXPECT_FALSE(action("mnuMultiUser")->isVisible());
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(main->statusPanel(1)->text(), "Open/Create a new company");
    EXPECT_EQ(gUserId, "Admin") << "the login values stand until the next login";
}

// The first login of the day goes on to its end while the day's backup runs:
// the clerk has the main window at once, the status bar tells the backup and
// how far it is, a save goes through meanwhile, and closing the program or a
// second backup is refused until the backup has ended. Here the backup waits
// at a table another desk holds, until the desk lets it go; its archive then
// holds the clerk's save whole or not at all, and the company holds it.
TEST_F(Startup, TheFirstLoginOfTheDayGoesOnWhileItsBackupRuns) {
    Connection desk;
    desk.open(TestServer::connectionString());
    desk.useDatabase(companyDb());
    for (const char* table : {"zzz_held", "zz_pair_one", "zz_pair_two"})
        desk.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INT NOT NULL PRIMARY KEY)").arg(QLatin1String(table)));
    desk.execute(QStringLiteral("LOCK TABLES zzz_held WRITE"));
    // Let go in any case after a while: a login that waited for its backup
    // comes back then, with the backup ended.
    QTimer letGo;
    letGo.setSingleShot(true);
    QObject::connect(&letGo, &QTimer::timeout, [&desk] { desk.execute(QStringLiteral("UNLOCK TABLES")); });
    letGo.start(20000);
    const QString folder = QuickBackup::autoBackupFolder();

    main = MainWindowSession::startLoggedIn(QStringLiteral("Admin"), QStringLiteral("admin"), false);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(gUserId, "Admin");
    bool loginShown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        loginShown = loginShown || (w->objectName() == QLatin1String("frmLogin") && w->isVisible());
    EXPECT_FALSE(loginShown) << "the login has ended";
    ASSERT_TRUE(gBackupRunning);
    EXPECT_EQ(main->statusPanel(1)->text(), "Taking backup...");
    auto* bar = main->findChild<QProgressBar*>(QStringLiteral("sbOrbaneProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    for (int i = 0; i < 200 && bar->value() == 0; ++i) QTest::qWait(50);
    EXPECT_GT(bar->value(), 0) << "the tables before the held one are in the file";
    EXPECT_LT(bar->value(), 1000);

    // The clerk saves two rows in one transaction on the program's connection.
    gConn.BeginTrans();
    gConn.execute(QStringLiteral("INSERT INTO zz_pair_one VALUES (7)"));
    gConn.execute(QStringLiteral("INSERT INTO zz_pair_two VALUES (7)"));
    gConn.CommitTrans();
    // F12 and closing wait for the backup.
    messages.clear();
    choose(QStringLiteral("mnuQuickBakup"));
    main->close();
    EXPECT_TRUE(main->isVisible());
    QStringList told;
    for (const MsgBox::Request& r : messages) told << r.text;
    EXPECT_EQ(told, (QStringList{QuickBackup::kAlreadyRunningText,
                                 QStringLiteral("Cannot exit while auto backup is on going. Please try again when backup "
                                                "is finished.")}));
    EXPECT_TRUE(gBackupRunning);

    desk.execute(QStringLiteral("UNLOCK TABLES"));
    ASSERT_TRUE(QuickBackup::waitForBackup(120000));
    EXPECT_FALSE(gBackupRunning);
    EXPECT_TRUE(main->statusPanel(1)->text().startsWith(QLatin1String("Corvena - ")));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(messages.size(), size_t(2)) << "the backup ended without a failure";
    const QStringList files = QDir(folder).entryList({QStringLiteral("N_*.TQH")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("N_") + companyDb() + QLatin1Char('_')));
    const auto dump = BackupArchive::extract(QDir(folder).filePath(files[0]));
    ASSERT_NE(dump, nullptr);
    QFile f(dump->path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.contains("insert into `zz_pair_one`(id) values (7)"),
              bytes.contains("insert into `zz_pair_two`(id) values (7)"));
    EXPECT_TRUE(bytes.contains("#,Table,`zzz_held`\r\n"));
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT COUNT(*) FROM zz_pair_one JOIN zz_pair_two USING (id)")).toInt(), 1);
    for (const char* table : {"zzz_held", "zz_pair_one", "zz_pair_two"})
        desk.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
}

TEST_F(Startup, AWrongPasswordKeepsEverythingLocked) {
    whenShown("frmLogin", [](QWidget* login) {
        typeLogin(login, QStringLiteral("Admin"), QStringLiteral("wrong"));
        QTimer::singleShot(50, login, [login] {
            QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
    });
    main = new mdiOrbane;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(main->Form_Load());
    EXPECT_TRUE(gUserId.isEmpty());
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_FALSE(action("mnuMaster")->isVisible());
    // Nothing that needs a right runs, whichever way it is reached.
    fake(QStringLiteral("frmGL"));
    main->runCommand(QStringLiteral("mnuLedger"));
    EXPECT_TRUE(children().isEmpty());
}

// After the administrator's login every enabled item, clicked, does something a
// user can see: a window, a question or message, a page or program started, a
// check mark or the toolbar (but the items that run nothing, shown in the shell's tests).
TEST_F(Startup, EveryEnabledItemDoesSomethingAfterTheAdministratorsLogin) {
    main = MainWindowSession::startLoggedIn(QStringLiteral("Admin"), QStringLiteral("admin"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(gUserId, "Admin");

    // Every window that comes up modal is noted and closed again.
    MainWindowSession::ModalCloser closer;
    const QStringList& modals = closer.names;

    // Exit ends the program: its own tests cover it; the items that run nothing
    // are chosen in the shell's tests.
    const QStringList ends{QStringLiteral("mnuExit"), QStringLiteral("mnuproducts"), QStringLiteral("mnubatch"),
                           QStringLiteral("mnuuserwisepur999")};
    // Arranging child windows shows nothing while there are none.
    const QStringList arrangements{QStringLiteral("mnuCascade"), QStringLiteral("mnuArrangeIcons")};
    const auto checks = [this] { return MainWindowSession::checkedItems(main); };
    const auto ownWindows = [this] { return MainWindowSession::ownWindows(main); };
    int clicked = 0;
    for (const MenuTree::Item& it : MenuTree::items()) {
        const QString name = QString::fromLatin1(it.name);
        const ShellCommand::Command* command = MenuCommands::find(name);
        QAction* item = MenuTree::action(main, name, it.index);
        if (!command || !item || !item->isVisible() || !item->isEnabled() || ends.contains(name)) continue;
        // A menu item is reachable only through menus that are shown.
        bool reachable = true;
        for (QObject* o : item->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isVisible()) reachable = false;
        if (!reachable) continue;
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(MenuCommands::available(*command));
        const auto before = std::make_tuple(messages.size(), opened.size(), started.size(), modals.size(), children().size(),
                                            ownWindows(), checks(), main->toolbar()->isHidden());
        answers.push_back(MsgBox::No);  // a question asked is answered No
        choose(name);
        QTest::qWait(30);
        const auto after = std::make_tuple(messages.size(), opened.size(), started.size(), modals.size(), children().size(),
                                           ownWindows(), checks(), main->toolbar()->isHidden());
        if (!arrangements.contains(name)) {
            EXPECT_NE(before, after) << "the click did nothing";
        }
        ++clicked;
        answers.clear();
        // Back to the main window alone, as logged in.
        main->sbCloseChildWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        main->toolbar()->setVisible(true);
        ASSERT_EQ(gUserId, "Admin") << "the session ended";
    }
    EXPECT_GE(clicked, 10);
}
