#include "ShellFixtures.h"

#include <QDir>

#include "core/db/TemplateDatabase.h"
#include "platform/Screen.h"

#include <QFile>

// ---- File menu and the toolbar's own checks -----------------------------------------------------

struct BackupCheckCase {
    const char* name;
    bool automatic;
    const char* text;
};

class BackupCheck : public ShellTest, public ::testing::WithParamInterface<BackupCheckCase> {};

// While a backup runs, New Company, the toolbar's Open Company and its Log Off
// say which backup runs and do nothing else.
TEST_P(BackupCheck, RefusesWhileABackupRuns) {
    const BackupCheckCase& c = GetParam();
    int opens = 0;
    ShellHooks::ShowOpenCompany = [&](const QString&) { ++opens; };
    int newCompanies = 0;
    fake(QStringLiteral("frmNewCompany"), false, [&](FakeForm* f) { f->onLoad = [&](FakeForm*) { ++newCompanies; }; });
    fake(QStringLiteral("frmLogin"));
    loginWithAllRights();
    button("a2000")->setVisible(true);
    gBackupRunning = true;
    ShellHooks::blnAutoBackup = c.automatic;

    main->toolbarClick(button("a1000"));
    main->toolbarClick(button("a2000"));
    main->runCommand(QStringLiteral("mnuNew"));
    ASSERT_EQ(messages.size(), 3u);
    for (const MsgBox::Request& m : messages) {
        EXPECT_EQ(m.text, QString::fromLatin1(c.text));
        EXPECT_EQ(m.title, "Corvena");
    }
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(newCompanies, 0);
    EXPECT_FALSE(gUserId.isEmpty());  // still logged in
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BackupCheck,
    ::testing::Values(
        BackupCheckCase{"Automatic", true, "Cannot exit while auto backup is on going. Please try again when backup is finished."},
        BackupCheckCase{"Quick", false, "Cannot exit while quick backup is on going. Please try again when backup is finished."}),
    [](const ::testing::TestParamInfo<BackupCheckCase>& i) { return std::string(i.param.name); });

// Open Company puts the product's caption up before the open-company window: it
// stands when that window is left without a company (the login of a company
// opened names its user again).
TEST_F(ShellTest, OpenCompanyRunsTheOpenAfterResettingTheCaption) {
    const QString userCaption = QStringLiteral("Corvena  - Current User :  Admin");
    loginWithAllRights();
    main->showLoginCaption();
    ASSERT_EQ(main->windowTitle(), userCaption);
    QStringList args;
    QString captionDuring;
    bool giveUpLogin = false;
    ShellHooks::ShowOpenCompany = [&](const QString& a) {
        args << a;
        captionDuring = main->windowTitle();
        if (giveUpLogin) gUserId.clear();
    };
    main->refreshCommandStates();
    action("mnuopen")->setEnabled(true);
    button("a1000")->setEnabled(true);
    QTest::qWait(10);
    // The toolbar's button: a real click.
    QWidget* b = main->toolbar()->widgetForAction(button("a1000"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(args, QStringList{QString()});
    EXPECT_EQ(captionDuring, "Corvena 2.3.1008");
    EXPECT_EQ(main->windowTitle(), "Corvena 2.3.1008");
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);

    giveUpLogin = true;
    choose(QStringLiteral("mnuopen"));
    EXPECT_EQ(args.size(), 2);
    EXPECT_EQ(main->windowTitle(), "Corvena 2.3.1008");
}

TEST_F(ShellTest, LogoutLocksAndAsksForTheLoginAgain) {
    int loginsShown = 0;
    QString captionAtLogin;
    fake(QStringLiteral("frmLogin"), false, [&](FakeForm* f) {
        f->onLoad = [&](FakeForm* form) {
            ++loginsShown;
            captionAtLogin = main->windowTitle();
            QTimer::singleShot(30, form, [form] { form->close(); });
        };
    });
    loginWithAllRights();
    QAction* account = action("mnuAccount");  // an item that needs a right, granted
    account->setVisible(true);
    account->setEnabled(true);
    QAction* login = action("mnuLogin");
    login->setText(QStringLiteral("Admin  Logged in"));
    login->setChecked(true);
    action("mnuLogout")->setEnabled(true);
    main->showLoginCaption();
    QTest::qWait(10);

    // No: nothing changes.
    answers.push_back(MsgBox::No);
    choose(QStringLiteral("mnuLogout"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Are you sure you want to log out?");
    EXPECT_EQ(messages[0].buttons, MsgBox::YesNo);
    EXPECT_EQ(messages[0].title, "Corvena 2.3");
    EXPECT_TRUE(account->isVisible());
    EXPECT_EQ(gUserId, "Admin");
    EXPECT_EQ(main->windowTitle(), "Corvena  - Current User :  Admin");
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);

    // Yes: lock-down, File menu reset, the login window. The login values, and
    // the caption with them, stand until the next login replaces them.
    answers.push_back(MsgBox::Yes);
    choose(QStringLiteral("mnuLogout"));
    EXPECT_FALSE(account->isVisible());
    EXPECT_FALSE(account->isEnabled());
    EXPECT_EQ(loginsShown, 1);
    EXPECT_FALSE(action("mnuLogout")->isEnabled());
    EXPECT_EQ(login->text(), "Login");
    EXPECT_FALSE(login->isChecked());
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(gUserId, "Admin");
    EXPECT_EQ(gEmpId, "E0");
    EXPECT_EQ(captionAtLogin, "Corvena  - Current User :  Admin");
    EXPECT_EQ(main->windowTitle(), "Corvena  - Current User :  Admin");
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// ---- Settings and Tools --------------------------------------------------------------------------

TEST_F(ShellTest, ToggleToolbarFollowsTheToolbar) {
    loginWithAllRights();
    for (const char* name : {"mnuSettings", "mnuToggleToolbar"}) {
        action(name)->setVisible(true);
        action(name)->setEnabled(true);
    }
    choose(QStringLiteral("mnuToggleToolbar"));
    EXPECT_TRUE(main->toolbar()->isHidden());
    EXPECT_FALSE(action("mnuToggleToolbar")->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Settings"), QStringLiteral("ToolBar")), "False");
    choose(QStringLiteral("mnuToggleToolbar"));
    EXPECT_FALSE(main->toolbar()->isHidden());
    EXPECT_TRUE(action("mnuToggleToolbar")->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Settings"), QStringLiteral("ToolBar")), "True");
    // Opening the menu puts the check mark right again, and the default pointer
    // back in place of one another window left.
    main->toolbar()->hide();
    Screen::setMousePointer(Screen::vbArrow);
    auto* settings = main->findChild<QMenu*>(QStringLiteral("mnuSettings"));
    emit settings->aboutToShow();
    EXPECT_FALSE(action("mnuToggleToolbar")->isChecked());
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// Initialise > Products and Batch, and Reports > Userwise Purchase Report, run
// nothing: they stay enabled as the grants leave them, and choosing one opens
// nothing and says nothing.
TEST_F(ShellTest, ItemsThatRunNothingStayAsTheGrantsLeaveThem) {
    loginWithAllRights();
    for (const char* name : {"mnuMaster", "mnuReports", "mnuproducts", "mnubatch", "mnuuserwisepur999"}) {
        action(name)->setVisible(true);
        action(name)->setEnabled(true);
    }
    QTest::qWait(10);
    for (const char* name : {"mnuproducts", "mnubatch", "mnuuserwisepur999"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action(name)->isEnabled());
        messages.clear();
        choose(QString::fromLatin1(name));
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(children().isEmpty());
    }
}

TEST_F(ShellTest, QuickBackupAndEmployeeCallTheirAreas) {
    QList<bool> backups;
    ShellHooks::QuickBackUp = [&](bool automatic) { backups << automatic; };
    int prepared = 0;
    RightsHook::prepareEmployeeWindow = [&] { ++prepared; };
    QList<int> ids;
    RightsHook::applyWindowButtons = [&](QWidget*, int id) { ids << id; };
    fake(QStringLiteral("frmEmployee"));
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuQuickBakup"));
    main->runCommand(QStringLiteral("mnuMultiUser"));
    EXPECT_EQ(backups, QList<bool>{false});
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ids, QList<int>{80});
    RightsHook::prepareEmployeeWindow = {};
}

TEST_F(ShellTest, CalculatorAndHelpStartNoShell) {
    loginWithAllRights();
    const bool haveCalculator = MainCommands::calculatorAvailable();
    main->runCommand(QStringLiteral("mnuCalculator"));
    if (haveCalculator) {
        ASSERT_EQ(started.size(), 1);
        EXPECT_TRUE(MainCommands::calculatorPrograms().contains(QFileInfo(started[0]).fileName()));
    } else {
        EXPECT_TRUE(started.isEmpty());
        EXPECT_FALSE(action("mnuCalculator")->isEnabled());
    }
    EXPECT_TRUE(messages.empty());

    // Help > Contents (F1) opens the help page, written from the program's menus.
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    ASSERT_TRUE(opened[0].isLocalFile());
    QFile page(opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("Trading and Profit &amp; Loss"));
    EXPECT_TRUE(html.contains("Ctrl+F1"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);

    // No browser to start: the user is told, with the page's place.
    MainCommands::setUrlOpener([](const QUrl&) { return false; });
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("no web browser")) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(page.fileName())));
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// ---- commands that read the company database ------------------------------------------------------

class ShellDbTest : public ShellTest {
protected:
    static void SetUpTestSuite() {
        Connection conn;
        conn.open(TestServer::connectionString());
        TemplateDatabase::ensureInstalled(conn);
        TemplateDatabase::dropDatabase(conn, db());
        TemplateDatabase::copyDatabase(conn, TemplateDatabase::name(), db());
    }
    static void TearDownTestSuite() {
        Connection conn;
        conn.open(TestServer::connectionString());
        TemplateDatabase::dropDatabase(conn, db());
    }
    static QString db() { return QStringLiteral("t_shell_%1").arg(QCoreApplication::applicationPid()); }
    void openCompany() {
        gConn.open(TestServer::connectionString(db()));
        gUserId = QStringLiteral("Admin");
        gEmpId = QStringLiteral("E0");
        RightsHook::menuRight = [](int) { return true; };
    }
};

TEST_F(ShellDbTest, RestoreRewritesTheStatusBarFromTheCompany) {
    fake(QStringLiteral("frmRestore"), false, [](FakeForm* f) {
        f->onLoad = [](FakeForm* form) { QTimer::singleShot(20, form, [form] { form->close(); }); };
    });
    openCompany();
    gConn.execute(QStringLiteral("update ParamList set ParamValue = ? where ParamName = ?"), {QStringLiteral("01/Apr/2008"), QStringLiteral("periodfrom")});
    gConn.execute(QStringLiteral("update ParamList set ParamValue = ? where ParamName = ?"), {QStringLiteral("31/Mar/2009"), QStringLiteral("periodto")});
    gConn.execute(QStringLiteral("update company set CompName = ?"), {QStringLiteral("Lotus Pharma")});
    main->statusPanel(1)->setText(QStringLiteral("old"));
    main->toolbarClick(button("a98"));
    EXPECT_EQ(main->statusPanel(3)->text(), "Period: 01/Apr/2008 -31/Mar/2009");
    EXPECT_EQ(main->statusPanel(1)->text(), "Corvena - Lotus Pharma");
    EXPECT_TRUE(messages.empty());

    // A company table without rows: the failure is shown, panel 1 keeps its text.
    gConn.execute(QStringLiteral("delete from company"));
    main->runCommand(QStringLiteral("mnuRestore"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Corvena");
    EXPECT_EQ(main->statusPanel(1)->text(), "Corvena - Lotus Pharma");
}

// A grid that orders its own rows is asked first; the rows are read and
// handed over only when it declines.
TEST_F(ShellDbTest, SortMenuAsksAGridThatOrdersItselfFirst) {
    openCompany();
    const OnExit reset{[] { ShellHooks::gSortInPlace = nullptr; }};
    QList<DataTable> shown;
    QList<bool> asked;
    bool takes = true;
    ShellHooks::gSortGrid = [&](const DataTable& rows) { shown << rows; };
    ShellHooks::gSortInPlace = [&](bool descending) {
        asked << descending;
        return takes;
    };
    ShellHooks::gSortFields = QStringLiteral("Menuid, MenuName");
    ShellHooks::gSortFrom = QStringLiteral("menu_details where ParentId = 2");
    ShellHooks::gSortColumn = QStringLiteral("MenuName");
    MenuTree::action(main, QStringLiteral("mnupopdesnd"), 8)->trigger();
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_TRUE(shown.isEmpty());
    takes = false;
    MenuTree::action(main, QStringLiteral("mnupopasnd"), 2)->trigger();
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].value(0, QStringLiteral("MenuName")).toString(), "Accounts");
}

TEST_F(ShellDbTest, SortMenuRereadsTheGridInOrder) {
    openCompany();
    QList<DataTable> shown;
    ShellHooks::gSortGrid = [&](const DataTable& rows) { shown << rows; };
    QAction* descending = MenuTree::action(main, QStringLiteral("mnupopdesnd"), 8);
    QAction* ascending = MenuTree::action(main, QStringLiteral("mnupopasnd"), 2);
    // No column chosen yet: nothing.
    descending->trigger();
    EXPECT_TRUE(shown.isEmpty());
    ShellHooks::gSortFields = QStringLiteral("Menuid, MenuName");
    ShellHooks::gSortFrom = QStringLiteral("menu_details where ParentId = 2");
    ShellHooks::gSortColumn = QStringLiteral("MenuName");
    descending->trigger();
    ascending->trigger();
    ASSERT_EQ(shown.size(), 2);
    const DataTable& down = shown[0];
    const DataTable& up = shown[1];
    ASSERT_EQ(down.rowCount(), up.rowCount());
    ASSERT_GT(down.rowCount(), 2);
    EXPECT_EQ(down.value(0, QStringLiteral("MenuName")).toString(), "Slabs");
    EXPECT_EQ(up.value(0, QStringLiteral("MenuName")).toString(), "Accounts");
    // A failing query: the message under the main window's caption; the grid keeps its rows.
    ShellHooks::gSortFrom = QStringLiteral("no_such_table");
    descending->trigger();
    EXPECT_EQ(shown.size(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, main->windowTitle());
}
