#include "UsersFixture.h"

#include "platform/MsgBox.h"
#include "users/PasswordChange.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"
#include "users/frmChangePassword.h"
#include "users/frmLockScreen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class PasswordChangeTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        addEmployee(QStringLiteral("E1"), QStringLiteral("Asha"));
        addUser(QStringLiteral("E1"), QStringLiteral("asha"), QStringLiteral("Old Pw"));
        addEmployee(QStringLiteral("E2"), QStringLiteral("Binu"));
        addUser(QStringLiteral("E2"), QStringLiteral("binu"), QStringLiteral("binu"));
        addRole(QStringLiteral("R5"), QStringLiteral("Desk"), {QStringLiteral("E1"), QStringLiteral("E2")}, {{1, 81, QString()}});
        loginAs(QStringLiteral("asha"), QStringLiteral("old pw"));
    }
    static QString stored(const QString& user) {
        return value(QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = ?"), {user}).toString();
    }
};

TEST_F(PasswordChangeTest, ChecksInOrderAndChangesOnlyTheLoggedInUsersLogin) {
    const struct {
        const char* user;
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        PasswordChange::Check refused;
        const char* message;
    } cases[] = {
        {"binu", "binu", "x", "x", PasswordChange::Check::InvalidUser, "Please supply a valid userName"},  // another user's login
        {"nobody", "old pw", "x", "x", PasswordChange::Check::InvalidUser, "Please supply a valid userName"},
        {"asha", "", "x", "x", PasswordChange::Check::EmptyPassword, "The Password fields cannot be left empty..Please Try Again"},
        {"asha", "old pw", "", "", PasswordChange::Check::EmptyPassword,
         "The Password fields cannot be left empty..Please Try Again"},
        // Blanks are not empty as typed: as the old password they match no record,
        // as the new one no confirmation without its blanks.
        {"asha", "   ", "x", "x", PasswordChange::Check::WrongPassword, "The Password is not valid..Please Try Again"},
        {"asha", "old pw", "   ", "   ", PasswordChange::Check::Mismatch,
         "The Passwords You Typed Do not Match.Please try again.."},
        // Only the confirmation loses its blanks: a new password that begins with one never matches.
        {"asha", "old pw", " Fresh", " Fresh", PasswordChange::Check::Mismatch,
         "The Passwords You Typed Do not Match.Please try again.."},
        {"asha", "wrong", "x", "x", PasswordChange::Check::WrongPassword, "The Password is not valid..Please Try Again"},
        {"asha", "old pw", "New", "new", PasswordChange::Check::Mismatch, "The Passwords You Typed Do not Match.Please try again.."},
        {"asha", "old pw", "New", "", PasswordChange::Check::Mismatch, "The Passwords You Typed Do not Match.Please try again.."},
    };
    const QString before = stored(QStringLiteral("asha"));
    for (const auto& c : cases) {
        PasswordChange::Check refused = PasswordChange::Check::Ok;
        QString newHash;
        const Outcome out = PasswordChange::change(gConn, QString::fromLatin1(c.user), QString::fromLatin1(c.oldPw),
                                                   QString::fromLatin1(c.newPw), QString::fromLatin1(c.confirm), &refused, &newHash);
        EXPECT_FALSE(out.ok()) << c.user << " " << c.oldPw << " " << c.newPw;
        EXPECT_EQ(refused, c.refused) << c.user << " " << c.oldPw << " " << c.newPw;
        EXPECT_EQ(out.message(), QString::fromLatin1(c.message)) << c.user << " " << c.oldPw << " " << c.newPw;
        EXPECT_EQ(newHash, QString());
    }
    EXPECT_EQ(stored(QStringLiteral("asha")), before);

    // The confirmation with blanks around the new password, the old one in another case.
    PasswordChange::Check refused = PasswordChange::Check::Mismatch;
    QString newHash;
    const Outcome out = PasswordChange::change(gConn, QStringLiteral(" ASHA "), QStringLiteral("  OLD PW"), QStringLiteral("Fresh"),
                                               QStringLiteral(" Fresh "), &refused, &newHash);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(refused, PasswordChange::Check::Ok);
    EXPECT_EQ(newHash, stored(QStringLiteral("asha")));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("fresh"), stored(QStringLiteral("asha"))));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("binu"), stored(QStringLiteral("binu"))));

    // The row is gone: nothing updated is a failure, not a success.
    conn().execute(QStringLiteral("UPDATE User_Details SET Empid = 'E9' WHERE userid = 'asha'"));
    EXPECT_FALSE(PasswordChange::change(gConn, QStringLiteral("asha"), QStringLiteral("fresh"), QStringLiteral("a"),
                                        QStringLiteral("a"), &refused)
                     .ok());
    EXPECT_EQ(refused, PasswordChange::Check::InvalidUser);
}

TEST_F(PasswordChangeTest, TheWindowChangesThePasswordThatTheLockChecks) {
    auto* w = track(new frmChangePassword);
    showActive(w);
    EXPECT_EQ(w->txtUserName->text(), QStringLiteral("asha"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtOldPassword);
    QTest::keyClicks(w->txtOldPassword, QStringLiteral("Old Pw"));
    QTest::keyClick(w->txtOldPassword, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtNewPassword);
    QTest::keyClicks(w->txtNewPassword, QStringLiteral("Ne'w"));
    EXPECT_EQ(w->txtNewPassword->text(), QStringLiteral("New"));
    QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("New"));
    QPointer<frmChangePassword> guard(w);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Your Password Has Been Changed")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("Set Password"));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("new"), gUserPassHash));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    // The lock now opens with the new password only.
    messages.clear();
    auto* lock = track(new frmLockScreen);
    showActive(lock);
    EXPECT_EQ(lock->lblMsg->text(), QStringLiteral("Only asha has the privilege to unlock Corvena"));
    QPointer<frmLockScreen> lockGuard(lock);
    QTest::keyClicks(lock->txtPassword, QStringLiteral("old pw"));
    QTest::keyClick(lock->txtPassword, Qt::Key_Return);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Invalid password!")});
    EXPECT_EQ(messages.at(0).icon, int(MsgBox::Critical));
    EXPECT_TRUE(lock->isVisible());
    EXPECT_FALSE(lock->close());  // Unlock is the only way out
    lock->txtPassword->clear();
    QTest::keyClick(lock->txtPassword, Qt::Key_Return);  // an empty field never unlocks
    EXPECT_EQ(messages.size(), 2);
    QTest::keyClicks(lock->txtPassword, QStringLiteral("  NEW "));
    QTest::keyClick(lock->txtPassword, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lockGuard.isNull());
}

TEST_F(PasswordChangeTest, WithoutTheRightTheWindowRefuses) {
    conn().execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid = 'R5'"));
    auto* w = track(new frmChangePassword);
    showActive(w);
    w->txtOldPassword->setText(QStringLiteral("old pw"));
    w->txtNewPassword->setText(QStringLiteral("x"));
    w->txtConfirmPassword->setText(QStringLiteral("x"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("You do not have the right to use this option.")});
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("old pw"), stored(QStringLiteral("asha"))));
}
