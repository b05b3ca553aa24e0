#include "ShellFixtures.h"

#include "core/hooks/MainWindowParts.h"

#include "core/numbers/Conversions.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// Answers the next input box by typing `text` and Enter, or with Esc when
// `cancel` is set. Returns the prompt it saw through `prompt`.
void answerInputBox(const QString& text, bool cancel, QString* prompt) {
    QTimer::singleShot(0, [=] {
        (void)QTest::qWaitFor([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; }, 3000);
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        *prompt = box->labelText() + QLatin1Char('|') + box->windowTitle();
        auto* edit = box->findChild<QLineEdit*>();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
}

}  // namespace

// ---- loading --------------------------------------------------------------------------

TEST_F(ShellTest, LoadingLocksTheMenusAndFillsTheStatusBar) {
    EXPECT_EQ(main->windowTitle(), "Corvena 2.3.1008");
    EXPECT_EQ(gServerName, "localhost");
    EXPECT_EQ(gMySqlDir, "/srv/db");
    // Only File and Help (and no pop-up menu) are on the bar.
    QStringList onBar;
    for (QAction* a : main->menuBar()->actions())
        if (a->isVisible()) onBar << a->objectName();
    EXPECT_EQ(onBar, QStringList({"mnufile", "mnuHelp"}));
    for (QAction* a : main->findChildren<QAction*>()) {
        const QVariant id = a->property("menuId");
        if (id.isValid() && id.toInt() != 500) {
            EXPECT_FALSE(a->isVisible() || a->isEnabled()) << a->objectName().toStdString();
        }
    }
    EXPECT_FALSE(action("mnuLogin")->isEnabled());
    EXPECT_FALSE(action("mnuLogout")->isEnabled());
    EXPECT_TRUE(action("mnuExit")->isEnabled());
    QStringList buttons;
    for (QAction* a : main->toolbar()->actions())
        if (a->isVisible()) buttons << a->objectName();
    EXPECT_EQ(buttons, QStringList({"a1000", "a3000"}));

    EXPECT_EQ(main->statusPanel(1)->text(), "Open/Create a new company");
    EXPECT_EQ(main->statusPanel(3)->text(), "<Period>");
    EXPECT_EQ(main->statusPanel(4)->text(), formatDate(QDate::currentDate()));
    EXPECT_EQ(main->findChild<QStatusBar*>("sbOrbane"), main->statusBar());

    // The picture for the screen's width: exactly 800 pixels wide takes the small one.
    const bool narrow = Screen::Width() / Screen::TwipsPerPixelX() == 800;
    EXPECT_EQ(main->backgroundPicture().size(), narrow ? QSize(800, 500) : QSize(1024, 640));
}

// The shortcut keys of locked items do nothing.
TEST_F(ShellTest, ShortcutsOfLockedItemsDoNothing) {
    fake(QStringLiteral("frmCashRcpt"));
    loginWithAllRights();
    QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(messages.empty());
    // Granted and reachable, the same key opens the receipt window.
    for (const char* name : {"mnuTransaction", "mnuCash", "mnuCashReceipt"}) {
        action(name)->setVisible(true);
        action(name)->setEnabled(true);
    }
    QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_EQ(children().size(), 1);
}

TEST_F(ShellTest, LoadingLocksEveryMenuThatNeedsARight) {
    gUserId = QStringLiteral("Admin");
    mdiOrbane second;
    ASSERT_TRUE(second.Form_Load());
    EXPECT_FALSE(MenuTree::action(&second, QStringLiteral("mnuAccount"))->isVisible());
    EXPECT_FALSE(MenuTree::action(&second, QStringLiteral("mnuAccount"))->isEnabled());
    EXPECT_EQ(gUserId, QStringLiteral("Admin"));  // the login values stand until the next login
}

struct IniCase {
    const char* name;
    bool fileExists;
    const char* nameValue;  // Name written into an existing file (nullptr: key missing)
    const char* dirValue;
    const char* typed;      // answer to the server prompt (nullptr: cancel)
    bool loads;
    const char* serverAfter;
};

class IniLoading : public ShellTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniLoading, ReadsAsksOrStops) {
    const IniCase& c = GetParam();
    const QString path = tmp.filePath(QStringLiteral("other.ini"));
    IniFile::setPathOverride(path);
    if (c.fileExists) {
        if (c.nameValue) IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), QString::fromLatin1(c.nameValue));
        if (c.dirValue) IniFile::write(QStringLiteral("SERVER"), QStringLiteral("DIR"), QString::fromLatin1(c.dirValue));
    }
    gServerName.clear();
    QString prompt;
    if (!c.fileExists) answerInputBox(QString::fromLatin1(c.typed ? c.typed : "typed then cancelled"), !c.typed, &prompt);
    messages.clear();
    mdiOrbane w;
    EXPECT_EQ(w.Form_Load(), c.loads);
    if (!c.fileExists) {
        EXPECT_EQ(prompt, "Please Enter the Server name|Corvena");
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(IniFile::read(QStringLiteral("SERVER"), QStringLiteral("Name")), QString::fromLatin1(c.serverAfter));
        EXPECT_FALSE(IniFile::read(QStringLiteral("SERVER"), QStringLiteral("DIR")).isEmpty());
    }
    if (c.loads) {
        EXPECT_EQ(gServerName, QString::fromLatin1(c.serverAfter));
        EXPECT_TRUE(messages.empty());
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Server information is not properly specified in Corvena.ini");
        EXPECT_EQ(messages[0].title, "Corvena");
        EXPECT_FALSE(w.isVisible());
    }
}

const std::string kLongName(120, 'h');
const std::string kLongName99(99, 'h');

INSTANTIATE_TEST_SUITE_P(
    Cases, IniLoading,
    ::testing::Values(IniCase{"FirstStart", false, nullptr, nullptr, "dbhost", true, "dbhost"},
                      IniCase{"PromptCancelled", false, nullptr, nullptr, nullptr, true, ""},
                      IniCase{"NameEmpty", true, "", "/x", nullptr, false, ""},
                      IniCase{"DirMissing", true, "dbhost", nullptr, nullptr, false, ""},
                      IniCase{"LongName", true, kLongName.c_str(), "/x", nullptr, true,
                              kLongName99.c_str()}),
    [](const ::testing::TestParamInfo<IniCase>& i) { return std::string(i.param.name); });

TEST_F(ShellTest, AfterACancelledServerPromptTheNextStartStops) {
    IniFile::setPathOverride(tmp.filePath(QStringLiteral("new.ini")));
    QString prompt;
    answerInputBox(QString(), true, &prompt);
    {
        mdiOrbane first;
        EXPECT_TRUE(first.Form_Load());
    }
    messages.clear();
    mdiOrbane second;
    EXPECT_FALSE(second.Form_Load());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Server information is not properly specified in Corvena.ini");
}

TEST_F(ShellTest, StartupCompanyOpensWithItsLoginAndSetsTheOptionMenus) {
    QStringList opened;
    mdiOrbane w;
    // The start-up login holds Reports > Master > Distributor and Free Issue, not
    // Initialise > Distributor.
    const QList<int> held = {MainWindowParts::menuIdOf(MenuTree::action(&w, QStringLiteral("mnuRDistributor"))),
                             MainWindowParts::menuIdOf(MenuTree::action(&w, QStringLiteral("mnuFreeIssue")))};
    ShellHooks::AutoOpenCompany = [&](const QString& name) {
        opened << name;
        gCompDistributor = true;
        gBlnInsurance = false;
        gSalesFree = true;
        RightsHook::menuRight = [held](int id) { return held.contains(id); };
    };
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QStringLiteral("acme_2026"));
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(opened, QStringList{"acme_2026"});
    EXPECT_EQ(gStartupCompany, "acme_2026");
    // A company option only hides: the distributor master stays out of reach without its right.
    EXPECT_FALSE(MenuTree::action(&w, QStringLiteral("mnuDistributor"))->isVisible());
    EXPECT_FALSE(MenuTree::action(&w, QStringLiteral("mnuDistributor"))->isEnabled());
    EXPECT_TRUE(MenuTree::action(&w, QStringLiteral("mnuRDistributor"))->isVisible());
    EXPECT_FALSE(MenuTree::action(&w, QStringLiteral("mnuInsuranceCompanies"))->isVisible());
    EXPECT_TRUE(MenuTree::action(&w, QStringLiteral("mnuFreeIssue"))->isVisible());
    RightsHook::menuRight = {};
    gCompDistributor = false;
    gSalesFree = false;

    // No start-up company: nothing is opened and nobody is asked to log in.
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QString());
    mdiOrbane none;
    ASSERT_TRUE(none.Form_Load());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(MenuTree::action(&none, QStringLiteral("mnuDistributor"))->isVisible());
    EXPECT_FALSE(MenuTree::action(&none, QStringLiteral("mnuFreeIssue"))->isVisible());
}

// ---- closing ---------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    bool company;
    int backup;   // 0 none, 1 quick, 2 automatic
    int answer;   // to the backup question
    bool closes;
    const char* message;
    bool backupWindow;
    bool backupRegistered = true;  // the backup window is there to take the backup
};

class Closing : public ShellTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, AsksTheBackupQuestion) {
    const CloseCase& c = GetParam();
    int backups = 0;
    if (c.backupRegistered)
        fake(QStringLiteral("frmDataBackup"), false, [&](FakeForm* f) {
            f->onLoad = [&backups](FakeForm* form) {
                ++backups;
                QTimer::singleShot(50, form, [form] { form->close(); });
            };
        });
    if (c.company) gConn.open(TestServer::connectionString());
    gBackupRunning = c.backup != 0;
    ShellHooks::blnAutoBackup = c.backup == 2;
    answers.push_back(c.answer);
    messages.clear();
    main->close();
    EXPECT_EQ(main->isVisible(), !c.closes);
    if (c.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages[0].title, "Corvena");
    } else {
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(backups, c.backupWindow ? 1 : 0);
    if (c.company) {
        EXPECT_EQ(gConn.isOpen(), !c.closes);
    }
}

const char* const kQuestion = "It is recommended to take backup on regular basis.\nDo you want to backup the data file now?";

INSTANTIATE_TEST_SUITE_P(
    Cases, Closing,
    ::testing::Values(
        CloseCase{"NoCompany", false, 0, MsgBox::Yes, true, nullptr, false},
        CloseCase{"QuickBackupRuns", true, 1, MsgBox::Yes, false,
                  "Cannot exit while quick backup is on going. Please try again when backup is finished.", false},
        CloseCase{"AutoBackupRuns", true, 2, MsgBox::Yes, false,
                  "Cannot exit while auto backup is on going. Please try again when backup is finished.", false},
        CloseCase{"Cancel", true, 0, MsgBox::Cancel, false, kQuestion, false},
        CloseCase{"No", true, 0, MsgBox::No, true, kQuestion, false},
        CloseCase{"Yes", true, 0, MsgBox::Yes, true, kQuestion, true},
        // Without the backup window a Yes could take no backup: nothing is asked.
        CloseCase{"NoBackupWindow", true, 0, MsgBox::Yes, true, nullptr, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(ShellTest, ExitAsksTheMainWindowToClose) {
    fake(QStringLiteral("frmDataBackup"));
    gConn.open(TestServer::connectionString());
    answers.push_back(MsgBox::Cancel);
    main->runCommand(QStringLiteral("mnuExit"));
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].buttons, MsgBox::YesNoCancel);
    EXPECT_EQ(messages[0].icon, MsgBox::NoIcon);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// ---- the double Esc ----------------------------------------------------------------------

TEST_F(ShellTest, DoubleEscClosesTheActiveChildWindow) {
    fake(QStringLiteral("frmGL"));
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuLedger"));
    ASSERT_EQ(children().size(), 1);
    QPointer<QWidget> ledger = children().first()->widget();
    ledger->setFocus();

    // One Esc arms; after the timer's second a single Esc only arms again.
    QTest::keyClick(ledger, Qt::Key_Escape);
    EXPECT_TRUE(gEscPressed);
    EXPECT_TRUE(main->tmrTime()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return !gEscPressed; }, 2500));
    // From here the timer is long, so that the second Esc comes within it
    // however slow the machine.
    main->tmrTime()->setInterval(60'000);
    QTest::keyClick(ledger, Qt::Key_Escape);
    QTest::qWait(20);
    ASSERT_FALSE(ledger.isNull());
    EXPECT_TRUE(ledger->isVisible());

    // A second Esc within the second closes the window.
    QTest::keyClick(ledger, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ledger.isNull(); }, 10'000));
    EXPECT_TRUE(children().isEmpty());
}

TEST_F(ShellTest, ResizingOutOfMaximisedEndsAPendingEsc) {
    // The timer long, so that only the window's state starts and stops it
    // however slow the machine.
    main->tmrTime()->setInterval(60'000);
    gEscPressed = true;
    main->tmrTime()->start();
    main->showNormal();
    main->resize(900, 650);
    QTest::qWait(20);
    EXPECT_FALSE(main->tmrTime()->isActive());
    EXPECT_FALSE(gEscPressed);
    main->showMaximized();
    QTest::qWait(50);
    EXPECT_TRUE(main->tmrTime()->isActive());
}

// ---- arranging the child windows ---------------------------------------------------------------

TEST_F(ShellTest, TheMainWindowOpensMaximisedThenWhereItWasLeft) {
    EXPECT_TRUE(main->isMaximized());  // the first start
    main->showNormal();
    main->setGeometry(60, 50, 900, 640);
    QTest::qWait(10);
    main->close();
    mdiOrbane second;
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(second.Form_Load());
    EXPECT_FALSE(second.isMaximized());
    EXPECT_EQ(second.size(), QSize(900, 640));
    WindowRegistry::setMainWindow(main);
}

// A window larger than the MDI area, or placed across its edge by its own
// loading, still opens wholly inside it, its title bar and buttons in reach.
TEST_F(ShellTest, ChildWindowsOpenWhollyInsideTheArea) {
    fake(QStringLiteral("frmGL"), false, [](FakeForm* f) {
        f->resize(1500, 1200);
        f->onLoad = [](FakeForm* form) { form->parentWidget()->move(700, -50); };  // its frame, across two edges
    });
    fake(QStringLiteral("frmDBook"), false, [](FakeForm* f) {
        f->onLoad = [](FakeForm* form) { form->setProperty("MDIChild", true); sbCentreForm(form); };
    });
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuLedger"));
    main->runCommand(QStringLiteral("mnuDayBook"));
    ASSERT_EQ(children().size(), 2);
    const QRect area = main->mdiArea()->viewport()->rect();
    for (QMdiSubWindow* w : children())
        EXPECT_TRUE(area.contains(w->geometry())) << w->widget()->objectName().toStdString() << " at " << w->x() << ","
                                                  << w->y() << " " << w->width() << "x" << w->height();
}

TEST_F(ShellTest, WindowMenuTilesAndCascades) {
    fake(QStringLiteral("frmGL"));
    fake(QStringLiteral("frmDBook"));
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuLedger"));
    main->runCommand(QStringLiteral("mnuDayBook"));
    ASSERT_EQ(children().size(), 2);
    action("mnuWindow")->setVisible(true);  // as the login shows it
    const QRect area = main->mdiArea()->viewport()->rect();

    choose(QStringLiteral("mnuTileHorizontally"));  // side by side
    QRect a = children()[0]->geometry(), b = children()[1]->geometry();
    if (a.x() > b.x()) std::swap(a, b);
    EXPECT_EQ(a.height(), area.height());
    EXPECT_EQ(b.height(), area.height());
    EXPECT_EQ(a.x(), 0);
    EXPECT_EQ(b.x(), a.right() + 1);
    EXPECT_TRUE(action("mnuTileHorizontally")->isChecked());
    EXPECT_FALSE(action("mnuTileVertically")->isChecked());

    choose(QStringLiteral("mnuTileVertically"));  // one above another
    a = children()[0]->geometry(), b = children()[1]->geometry();
    if (a.y() > b.y()) std::swap(a, b);
    EXPECT_EQ(a.width(), area.width());
    EXPECT_EQ(b.y(), a.bottom() + 1);
    EXPECT_TRUE(action("mnuTileVertically")->isChecked());
    EXPECT_FALSE(action("mnuTileHorizontally")->isChecked());

    choose(QStringLiteral("mnuCascade"));
    a = children()[0]->geometry(), b = children()[1]->geometry();
    EXPECT_NE(a.topLeft(), b.topLeft());
    EXPECT_LT(a.width(), area.width());
    EXPECT_TRUE(area.contains(a) && area.contains(b));
    for (const char* name : {"mnuTileHorizontally", "mnuTileVertically", "mnuCascade", "mnuArrangeIcons"})
        EXPECT_FALSE(action(name)->isChecked()) << name;

    children()[0]->showMinimized();
    children()[1]->showMinimized();
    choose(QStringLiteral("mnuArrangeIcons"));
    a = children()[0]->geometry(), b = children()[1]->geometry();
    EXPECT_EQ(a.bottom(), area.bottom());
    EXPECT_EQ(b.bottom(), area.bottom());
    EXPECT_NE(a.x(), b.x());
}

// A child window that closes itself takes its frame along.
TEST_F(ShellTest, AChildWindowClosingItselfLeavesNoEmptyFrame) {
    fake(QStringLiteral("frmGL"));
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuLedger"));
    ASSERT_EQ(children().size(), 1);
    QPointer<QMdiSubWindow> frame = children().first();
    QTest::qWait(10);
    frame->widget()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull() || !frame->isVisible(); }, 10'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->subWindowList().isEmpty(); }, 10'000));
}

// A child window that asks before it closes: the question waits for its
// answer in an event loop of its own, as a message box does. Staying keeps the
// window in its frame; discarding closes it, and the frame goes with it.
TEST_F(ShellTest, AChildWindowThatAsksFirstTakesItsFrameAlongOnceClosed) {
    QString entries;
    fake(QStringLiteral("frmGL"), false, [&](FakeForm* f) {
        f->onLoad = [&](FakeForm* form) { UnsavedEntries::watch(form, {[&] { return entries; }, [] {}}); };
    });
    const MsgBox::Handler answering = MsgBox::setHandler(nullptr);
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        QEventLoop shown;
        QTimer::singleShot(30, &shown, &QEventLoop::quit);
        shown.exec();
        return answering(r);
    });
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuLedger"));
    ASSERT_EQ(children().size(), 1);
    QPointer<QMdiSubWindow> frame = children().first();
    QPointer<QWidget> form = frame->widget();
    QTest::qWait(10);
    entries = QStringLiteral("a line");
    messages.clear();
    answers = {MsgBox::Cancel};
    form->close();
    QTest::qWait(100);
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_TRUE(form && form->isVisible() && frame && frame->isVisible()) << "staying";
    answers = {MsgBox::No};
    form->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull() || !frame->isVisible(); }, 2'000)) << "no empty frame";
    EXPECT_EQ(messages.size(), 2u);
    MsgBox::setHandler(answering);
}

// ---- the background ----------------------------------------------------------------------------

TEST_F(ShellTest, DoubleClickOnTheBackgroundOpensThePointOfSale) {
    int shown = 0;
    QList<int> rightsIds;
    RightsHook::applyWindowButtons = [&](QWidget*, int id) { rightsIds << id; };
    fake(QStringLiteral("frmPOS"), false, [&](FakeForm* f) {
        f->onLoad = [&shown](FakeForm* form) {
            ++shown;
            QTimer::singleShot(50, form, [form] {
                EXPECT_TRUE(form->isModal());
                form->close();
            });
        };
    });
    QWidget* viewport = main->mdiArea()->viewport();
    const QPoint centre = viewport->rect().center();
    // No company: nothing.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    EXPECT_EQ(shown, 0);
    // A company, but POS hidden by the lock-down: nothing.
    loginWithAllRights();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    EXPECT_EQ(shown, 0);
    action("mnuPOS")->setVisible(true);
    action("mnuPOS")->setEnabled(true);
    // A first Esc pending stays so: only the Esc timer's tick ends it (the
    // timer long, however slow the machine).
    main->tmrTime()->setInterval(60'000);
    gEscPressed = true;
    main->tmrTime()->start();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rightsIds, QList<int>{206});
    EXPECT_TRUE(gEscPressed);
    gEscPressed = false;
}
