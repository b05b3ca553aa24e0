#include "CompanyFixtures.h"
#include "FakeMainWindow.h"

#include "company/CompanyCommands.h"
#include "company/CompanyOpen.h"
#include "company/CompanySequence.h"
#include "company/CompanyWindows.h"
#include "company/MainWindowLink.h"
#include "company/NewCompany.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A child window that may refuse to close (as one with unsaved input does).
class StubbornWindow : public QWidget {
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (refuse) e->ignore();
    }
};

class SequenceTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        logins = 0;
        WindowRegistry::registerWindow("frmLogin", [this] {
            auto* w = new QWidget;
            w->setObjectName("frmLogin");
            w->setAttribute(Qt::WA_DeleteOnClose);
            QTimer::singleShot(0, w, [this, w] {
                ++logins;
                loginOwner = w->parentWidget();
                w->close();
            });
            return w;
        });
    }
    void TearDown() override {
        WindowRegistry::unregisterWindow("frmLogin");
        CompanyTest::TearDown();
    }
    // As after a login: the items locked at load, one of them granted again.
    static void loggedIn(FakeMainWindow& main) {
        MainWindowLink::lockMenus();
        main.item("mnuSalesInvoice")->setVisible(true);
        main.item("mnuSalesInvoice")->setEnabled(true);
        main.item("mnuLogout")->setEnabled(true);
    }
    // Chooses `entry` in the Open Company window (Enter on the list), or Esc.
    static void chooseInOpenCompany(const QString& entry) {
        whenShown("frmOpenCompany", [entry](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("lstCompanies");
            if (entry.isEmpty()) {
                QTest::keyClick(list, Qt::Key_Escape);
                return;
            }
            const auto found = list->findItems(entry, Qt::MatchFixedString);
            if (!found.isEmpty()) list->setCurrentItem(found.first());
            QTest::keyClick(list, Qt::Key_Return);
        });
    }

    int logins = 0;
    QWidget* loginOwner = nullptr;
};

TEST_F(SequenceTest, TheStartUpCompanyOpensBehindTheLogin) {
    FakeMainWindow main;
    loggedIn(main);
    auto* child = main.area->addSubWindow(new QWidget);
    child->show();
    MessageLog messages;

    AutoOpenCompany(dbName());
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(loginOwner, &main.window);
    EXPECT_EQ(gCompanyDb, dbName());
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(main.panel(1), "Corvena - Default Company.");
    EXPECT_EQ(main.panel(3), "Period: 01/Apr/2026 -31/Mar/2027");
    EXPECT_EQ(gPeriodFrom, QDate(2026, 4, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.area->subWindowList().isEmpty());
    EXPECT_FALSE(main.item("mnuSalesInvoice")->isEnabled());
    EXPECT_FALSE(main.item("mnuLogout")->isEnabled());
}

TEST_F(SequenceTest, AStartUpCompanyThatCannotOpenLeavesNoCompany) {
    FakeMainWindow main;
    main.setPanel(1, "Corvena - Old");
    MessageLog messages;
    AutoOpenCompany("t_h_gone_company");
    EXPECT_EQ(messages.seen.size(), 1);
    EXPECT_EQ(messages.seen.first().icon, MsgBox::Critical);
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(main.panel(1), "Open/Create a new company");
    EXPECT_EQ(main.panel(3), "<Period>");
}

// Killed while New Company moved the finished copy to its name: at the next
// start the copy is completed before the company opens, never opened half-made.
TEST_F(SequenceTest, AStartUpCompanyCutOffWhileItWasCreatedIsCompletedFirst) {
    const QString name = QStringLiteral("startco%1").arg(QCoreApplication::applicationPid());
    ScratchDb cleanName(conn(), name, QString());
    ScratchDb cleanStaging(conn(), NewCompany::stagingName(name), QString());
    const ChildRun run = runCrashChild("company-created:1", {"company", dbName(), name});
    ASSERT_TRUE(run.killed) << run.output.toStdString();
    FakeMainWindow main;
    MessageLog messages;
    AutoOpenCompany(name);
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(gCompanyDb, name);
    EXPECT_EQ(main.panel(1), "Corvena - Default Company.");
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
}

TEST_F(SequenceTest, AWindowThatRefusesToCloseStopsTheSwitch) {
    FakeMainWindow main;
    auto* stubborn = new StubbornWindow;
    auto* sub = main.area->addSubWindow(stubborn);
    sub->show();
    MessageLog messages;
    AutoOpenCompany(dbName());
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(gConn.isOpen());

    // The same through Open Company: the open company stays as it was.
    ASSERT_TRUE(fnOpenCompany(dbName()));
    main.setPanel(1, "Corvena - Default Company.");
    ScratchDb other(conn(), scratchName("seqother"));
    chooseInOpenCompany(other.name());
    ShowOpenCompany();
    EXPECT_EQ(gCompanyDb, dbName());
    EXPECT_EQ(main.panel(1), "Corvena - Default Company.");
    EXPECT_EQ(logins, 0);

    // Once it closes, the switch goes through.
    stubborn->refuse = false;
    chooseInOpenCompany(other.name());
    ShowOpenCompany();
    EXPECT_EQ(gCompanyDb.toLower(), other.name().toLower());
    EXPECT_EQ(logins, 1);
}

TEST_F(SequenceTest, OpenCompanySwitchesToTheChosenCompany) {
    FakeMainWindow main;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    loggedIn(main);
    ScratchDb other(conn(), scratchName("seqnext"));
    other.conn().execute("UPDATE company SET CompName = 'Second Shop'");
    other.conn().execute("UPDATE ParamList SET ParamValue = '01/Apr/2008' WHERE ParamName = 'periodfrom'");
    other.conn().execute("UPDATE ParamList SET ParamValue = '31/Mar/2009' WHERE ParamName = 'periodto'");
    MessageLog messages;

    // Cancel changes nothing.
    chooseInOpenCompany(QString());
    ShowOpenCompany();
    EXPECT_EQ(gCompanyDb, dbName());
    EXPECT_TRUE(main.item("mnuSalesInvoice")->isEnabled());
    EXPECT_EQ(logins, 0);

    chooseInOpenCompany(other.name());
    ShowOpenCompany();
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    EXPECT_EQ(gCompanyDb.toLower(), other.name().toLower());
    EXPECT_EQ(gCompName, "Second Shop");
    EXPECT_EQ(main.panel(1), "Corvena - Second Shop");
    EXPECT_EQ(main.panel(3), "Period:  01/Apr/2008 - 31/Mar/2009");
    EXPECT_FALSE(main.item("mnuSalesInvoice")->isEnabled());
    EXPECT_FALSE(main.item("mnuWindow")->isVisible());
    EXPECT_TRUE(main.item("mnuOpenCompany")->isVisible());
    EXPECT_EQ(logins, 1);
}

TEST_F(SequenceTest, ACompanyWhoseSettingsCannotBeReadIsNotLeftHalfOpen) {
    FakeMainWindow main;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    loggedIn(main);
    ScratchDb broken(conn(), scratchName("seqbad"));
    broken.conn().execute("UPDATE ParamList SET ParamValue = 'x' WHERE ParamName = 'periodfrom'");
    MessageLog messages;
    chooseInOpenCompany(broken.name());
    ShowOpenCompany();
    EXPECT_EQ(messages.seen.size(), 1);
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_TRUE(gCompanyDb.isEmpty());
    EXPECT_EQ(main.panel(1), "Open/Create a new company");
    EXPECT_FALSE(main.item("mnuSalesInvoice")->isEnabled());
    EXPECT_EQ(logins, 0);
}

TEST_F(SequenceTest, TheMainWindowReachesTheCommandsByName) {
    registerCompanyWindows();
    registerCompanyWindows();  // once is enough; again does no harm
    QObject* commands = qApp->findChild<QObject*>("CompanyCommands");
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(qApp->findChildren<CompanyCommands*>().size(), 1);
    for (const char* name : {"frmOpenCompany", "frmNewCompany", "frmCompany", "frmPeriod"})
        EXPECT_TRUE(WindowRegistry::isRegistered(name)) << name;

    FakeMainWindow main;
    MessageLog messages;
    QMetaObject::invokeMethod(commands, "AutoOpenCompany", Q_ARG(QString, dbName()));
    EXPECT_EQ(gCompanyDb, dbName());
    EXPECT_EQ(logins, 1);
    bool ok = false;
    QMetaObject::invokeMethod(commands, "getSet", Q_RETURN_ARG(bool, ok));
    EXPECT_TRUE(ok);
}

}  // namespace
