#include "UsersFixture.h"

#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/Settings.h"
#include "users/AdminPassword.h"
#include "users/LoginService.h"
#include "users/MenuLock.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"
#include "users/frmLogin.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class LoginTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        addEmployee(QStringLiteral("E1"), QStringLiteral("Clerk"));
        addUser(QStringLiteral("E1"), QStringLiteral("clerk"), QStringLiteral("Pass 1"));
        addRole(QStringLiteral("R5"), QStringLiteral("Sales desk"), {QStringLiteral("E1")},
                {{1, 11, QString()}, {2, 21, QString()}, {3, 22, QString()}});
        addEmployee(QStringLiteral("E2"), QStringLiteral("Direct"), QStringLiteral("S"));
        addUser(QStringLiteral("E2"), QStringLiteral("direct"), QStringLiteral("pw"));
        addEmployee(QStringLiteral("E3"), QStringLiteral("No Role"));
        addUser(QStringLiteral("E3"), QStringLiteral("norole"), QStringLiteral("pw"));
        addEmployee(QStringLiteral("E4"), QStringLiteral("Left"), QStringLiteral("M"), false);
        addUser(QStringLiteral("E4"), QStringLiteral("gone"), QStringLiteral("pw"));
        conn().execute(QStringLiteral("INSERT INTO RoleUsers VALUES ('R5', 'E4')"));
        addUser(QStringLiteral("E9"), QStringLiteral("ghost"), QStringLiteral("pw"));  // no Employee row
    }

    frmLogin* openLogin() {
        auto* w = track(new frmLogin);
        showActive(w);
        return w;
    }
};

TEST_F(LoginTest, ChecksRefuseInOrderAndNeverSetLoginValues) {
    const struct {
        const char* user;
        const char* password;
        LoginResult::Outcome outcome;
        const char* roleId;
    } cases[] = {
        {"Admin", "admin", LoginResult::LoggedIn, "R1"},
        {"clerk", "  pass 1 ", LoginResult::LoggedIn, "R5"},
        {"direct", "PW", LoginResult::LoggedIn, ""},
        {"", "admin", LoginResult::NoSuchUser, ""},
        {"Admin", "", LoginResult::EmptyPassword, ""},
        {"Admin", "   ", LoginResult::WrongPassword, ""},  // blanks are not empty, but no password either
        {"Admin", "admin2", LoginResult::WrongPassword, ""},
        {"nobody", "pw", LoginResult::WrongPassword, ""},
        {"gone", "pw", LoginResult::InactiveEmployee, ""},
        {"norole", "pw", LoginResult::NoRole, ""},
        {"ghost", "pw", LoginResult::NoRole, ""},  // no employee row: not inactive, but no role either
    };
    for (const auto& c : cases) {
        const LoginResult r = LoginService::check(gConn, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        EXPECT_EQ(r.outcome, c.outcome) << c.user << " / " << c.password;
        if (r.ok()) {
            EXPECT_EQ(r.roleId, QString::fromLatin1(c.roleId)) << c.user;
        }
        EXPECT_TRUE(gUserId.isEmpty() && gEmpId.isEmpty() && gRoleId.isEmpty() && gUserPassHash.isEmpty());
    }
    EXPECT_EQ(LoginService::check(gConn, QStringLiteral("norole"), QStringLiteral("pw")).message(),
              QStringLiteral("No role is assigned for  norole Please Contact Your Administrator.. "));

    // A check that cannot be made refuses.
    Connection closed;
    EXPECT_FALSE(LoginService::check(closed, QStringLiteral("Admin"), QStringLiteral("admin")).ok());
}

TEST_F(LoginTest, AClearPasswordIsReplacedByItsHashAtTheFirstLogin) {
    conn().execute(QStringLiteral("UPDATE User_Details SET Userpassword = 'Pass 1' WHERE userid = 'clerk'"));
    EXPECT_EQ(LoginService::check(gConn, QStringLiteral("clerk"), QStringLiteral("wrong")).outcome,
              LoginResult::WrongPassword);
    const LoginResult r = LoginService::check(gConn, QStringLiteral("clerk"), QStringLiteral("PASS 1"));
    ASSERT_TRUE(r.ok());
    const QString stored = value(QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = 'clerk'")).toString();
    EXPECT_TRUE(isPasswordHashRecord(stored));
    EXPECT_EQ(r.passHash, stored);
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("pass 1"), stored));
}

TEST_F(LoginTest, TheAdministratorIsAskedToChangeTheInitialPassword) {
    EXPECT_TRUE(LoginService::check(gConn, QStringLiteral("Admin"), QStringLiteral("admin")).mustChangePassword);
    EXPECT_FALSE(LoginService::check(gConn, QStringLiteral("clerk"), QStringLiteral("pass 1")).mustChangePassword);
    conn().execute(QStringLiteral("UPDATE User_Details SET Userpassword = ? WHERE userid = 'Admin'"),
                   {fnHashPassword(QStringLiteral("better"))});
    EXPECT_FALSE(LoginService::check(gConn, QStringLiteral("Admin"), QStringLiteral("better")).mustChangePassword);

    // An installation with an initial password of its own gives it to a new company's administrator.
    QTemporaryDir dir;
    AdminPassword::setPathOverride(dir.filePath(QStringLiteral("admin-password")));
    ASSERT_TRUE(AdminPassword::setInitialPassword(QStringLiteral("Chemist 7")));
    EXPECT_TRUE(AdminPassword::applyToCompany(gConn, dbName()));
    const LoginResult r = LoginService::check(gConn, QStringLiteral("Admin"), QStringLiteral("chemist 7"));
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.mustChangePassword);
    AdminPassword::setPathOverride(QString());
}

TEST_F(LoginTest, TypingALoginGrantsTheRoleMenusAndShowsTheMainWindow) {
    FakeMainWindow main;
    sbLockMenus(main.window());
    SaveSetting(QStringLiteral("NewInstall"), QStringLiteral("value"), QStringLiteral("0"));
    frmLogin* w = openLogin();
    QPointer<frmLogin> guard(w);

    QTest::keyClicks(w->txtUsers, QStringLiteral(" CLERK "));
    QTest::keyClick(w->txtUsers, Qt::Key_Return);  // moves on, as Tab does
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtPassword);
    QTest::keyClicks(w->txtPassword, QStringLiteral("pass 1"));
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gUserId, QStringLiteral("clerk"));
    EXPECT_EQ(gEmpId, QStringLiteral("E1"));
    EXPECT_EQ(gRoleId, QStringLiteral("R5"));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("pass 1"), gUserPassHash));
    EXPECT_EQ(main.window()->windowTitle(), QStringLiteral("Corvena  - Current User :  clerk"));
    EXPECT_EQ(main.item(QStringLiteral("mnuLogin"))->text(), QStringLiteral("clerk  Logged in"));
    EXPECT_EQ(main.shownItems(), (QStringList{"MnuLockwindow", "mnuComparative", "mnuGraphs", "mnuLogout", "mnuSales",
                                              "mnuSalesInvoice", "mnuTransaction", "mnuWindow", "mnufile"}));
    EXPECT_EQ(GetSetting(QStringLiteral("NewInstall"), QStringLiteral("value")), QStringLiteral("1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());  // the window is gone
}

TEST_F(LoginTest, ARefusedLoginKeepsTheWindowAndSetsNothing) {
    // The last login's values stand through the lock-down and the login window:
    // only the next login replaces them. A user refused for want of a role has
    // passed the password check: the user's values and name on the File menu
    // are set, and Logout is live, while every locked item stays locked.
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E1");
    gRoleId = QStringLiteral("R5");
    gUserPassHash = QStringLiteral("hash");
    FakeMainWindow main;
    sbLockMenus(main.window());
    frmLogin* w = openLogin();

    QTest::keyClicks(w->txtUsers, QStringLiteral("nor'ole"));  // the apostrophe is not typed
    EXPECT_EQ(w->txtUsers->text(), QStringLiteral("norole"));
    QTest::keyClick(w->txtUsers, Qt::Key_Tab);
    QTest::keyClicks(w->txtPassword, QStringLiteral("pw"));
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).text, QStringLiteral("No role is assigned for  norole Please Contact Your Administrator.. "));
    EXPECT_EQ(messages.at(0).title, fnAppTitle());
    EXPECT_EQ(QStringList({gUserId, gEmpId, gRoleId}), QStringList({"norole", "E3", "NO"}));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("pw"), gUserPassHash));
    EXPECT_EQ(main.item(QStringLiteral("mnuLogin"))->text(), QStringLiteral("norole  Logged in"));
    EXPECT_FALSE(main.item(QStringLiteral("mnuLogin"))->isEnabled());
    EXPECT_TRUE(main.item(QStringLiteral("mnuLogout"))->isEnabled());
    EXPECT_FALSE(main.item(QStringLiteral("mnuSalesInvoice"))->isVisible());
    EXPECT_TRUE(w->isVisible());

    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E1");
    gRoleId = QStringLiteral("R5");
    gUserPassHash = QStringLiteral("hash");
    messages.clear();
    w->txtUsers->setFocus();
    w->txtUsers->selectAll();
    QTest::keyClicks(w->txtUsers, QStringLiteral("Admin"));
    w->txtPassword->setFocus();
    w->txtPassword->selectAll();
    QTest::keyClicks(w->txtPassword, QStringLiteral("nimda"));
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).text, QStringLiteral("Invalid username or password.."));
    EXPECT_EQ(gUserId, QStringLiteral("clerk")) << "the administrator's refused login set nothing";
    EXPECT_FALSE(main.item(QStringLiteral("mnuSalesInvoice"))->isVisible());
}

// The administrator with the installation's initial password must change it:
// the change comes up modal over the main window, and giving it up ends the login.
TEST_F(LoginTest, TheAdministratorMustChangeTheInitialPassword) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "changed");
        if (!gConn.isOpen()) gConn.open(connectionString());
        FakeMainWindow main;
        sbLockMenus(main.window());
        messages.clear();
        bool modal = false;
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QWidget* change = QApplication::activeModalWidget();
            if (!change || change->objectName() != QLatin1String("frmChangePassword") || !change->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            modal = true;
            if (cancel) {
                QTest::mouseClick(change->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(change->findChild<QLineEdit*>(QStringLiteral("txtOldPassword")), QStringLiteral("admin"));
            QTest::keyClicks(change->findChild<QLineEdit*>(QStringLiteral("txtNewPassword")), QStringLiteral("Chemist 9"));
            QTest::keyClicks(change->findChild<QLineEdit*>(QStringLiteral("txtConfirmPassword")), QStringLiteral("Chemist 9"));
            QTest::mouseClick(change->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        poll->start();

        frmLogin* w = openLogin();
        QTest::keyClicks(w->txtUsers, QStringLiteral("admin"));
        QTest::keyClick(w->txtUsers, Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::keyClicks(w->txtPassword, QStringLiteral("ADMIN"));
        QTest::keyClick(w->txtPassword, Qt::Key_Return);
        EXPECT_TRUE(modal);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.at(0).text.contains(QStringLiteral("change it")));
        if (cancel) {
            // Nobody is logged in, the company is closed, every right locked away again.
            EXPECT_TRUE(gUserId.isEmpty());
            EXPECT_FALSE(gConn.isOpen());
            EXPECT_FALSE(main.item(QStringLiteral("mnuRoles"))->isVisible());
            EXPECT_FALSE(main.item(QStringLiteral("mnuLogout"))->isEnabled());
            EXPECT_FALSE(RightsHook::holdsMenu(22));
            EXPECT_EQ(main.window()->windowTitle(), clsDays::mainCaption());
            EXPECT_EQ(main.panel(1), QStringLiteral("Open/Create a new company"));
        } else {
            EXPECT_EQ(gEmpId, QStringLiteral("E0"));
            EXPECT_TRUE(gConn.isOpen());
            EXPECT_TRUE(main.item(QStringLiteral("mnuRoles"))->isVisible());
            EXPECT_FALSE(LoginService::check(gConn, QStringLiteral("Admin"), QStringLiteral("Chemist 9")).mustChangePassword);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LoginTest, EscCancelsTheLoginAndClosesTheCompany) {
    FakeMainWindow main;
    frmLogin* w = openLogin();
    QPointer<frmLogin> guard(w);
    QTest::keyClick(w->txtUsers, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(main.panel(1), QStringLiteral("Open/Create a new company"));
    EXPECT_EQ(main.panel(3), QStringLiteral("<Period>"));
    EXPECT_EQ(main.window()->windowTitle(), clsDays::mainCaption());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

namespace {

// Renames a company table away for the life of the guard, as a damaged company
// lacks it, and puts it back afterwards.
class TableAway {
public:
    TableAway(Connection& conn, const QString& table) : conn_(conn), table_(table) {
        conn_.execute(QStringLiteral("RENAME TABLE %1 TO %1_away").arg(table_));
    }
    ~TableAway() { conn_.execute(QStringLiteral("RENAME TABLE %1_away TO %1").arg(table_)); }

private:
    Connection& conn_;
    QString table_;
};

}  // namespace

TEST_F(LoginTest, AMissingTableIsToldAsADamagedCompanyNotAWrongPassword) {
    const struct {
        const char* table;
        const char* user;
        const char* password;
    } cases[] = {
        {"user_details", "Admin", "admin"},
        {"user_details", "", "admin"},  // the window's list could not be read: no user picked
        {"employee", "clerk", "Pass 1"},
        {"roleusers", "clerk", "Pass 1"},
    };
    for (const auto& c : cases) {
        TableAway away(gConn, QString::fromLatin1(c.table));
        const LoginResult r =
            LoginService::check(gConn, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        EXPECT_EQ(r.outcome, LoginResult::CheckFailed) << c.table << " / " << c.user;
        EXPECT_EQ(r.message(), damagedCompanyText(QString::fromLatin1(c.table))) << c.table;
    }

    // Through the window: the list is empty, and OK says what is wrong.
    TableAway away(gConn, QStringLiteral("user_details"));
    FakeMainWindow main;
    frmLogin* w = openLogin();
    QTest::keyClicks(w->txtUsers, QStringLiteral("Admin"));
    QTest::keyClick(w->txtUsers, Qt::Key_Tab);
    QTest::keyClicks(w->txtPassword, QStringLiteral("admin"));
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).text.startsWith(QStringLiteral("The company database is damaged")))
        << messages.at(0).text.toStdString();
    EXPECT_TRUE(messages.at(0).text.contains(QStringLiteral("'user_details'")));
    EXPECT_TRUE(gUserId.isEmpty());
}
