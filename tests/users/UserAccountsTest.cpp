#include "UsersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "users/PasswordHash.h"
#include "users/UserAccounts.h"
#include "users/UsersState.h"
#include "users/frmUsers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QStatusBar>

class UserAccountsTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        addEmployee(QStringLiteral("E1"), QStringLiteral("Asha"));
        addEmployee(QStringLiteral("E2"), QStringLiteral("Binu"));
        addEmployee(QStringLiteral("E3"), QStringLiteral("Left"), QStringLiteral("M"), false);
        addUser(QStringLiteral("E2"), QStringLiteral("binu"), QStringLiteral("old"));
        loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    }

    frmUsers* openWindow() {
        auto* w = track(new frmUsers);
        RightsHook::actUnder(w, 80);  // as the Employee window hands it on
        showActive(w);
        w->Activate();
        return w;
    }
    static QString passwordOf(const QString& user) {
        return value(QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = ?"), {user}).toString();
    }
};

TEST_F(UserAccountsTest, OneLoginPerEmployeeAndOneEmployeePerUserId) {
    QString passHash;
    const Outcome saved =
        UserAccounts::save(gConn, QStringLiteral("E1"), QStringLiteral(" asha "), QStringLiteral("Secret"), &passHash);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("secret"), passwordOf(QStringLiteral("asha"))));
    EXPECT_EQ(passHash, passwordOf(QStringLiteral("asha")));
    EXPECT_FALSE(value(QStringLiteral("SELECT Logindate FROM User_Details WHERE userid = 'asha'")).toString().isEmpty());

    // Saving again replaces the row: the old user id stops working.
    ASSERT_TRUE(UserAccounts::save(gConn, QStringLiteral("E1"), QStringLiteral("asha2"), QStringLiteral("x")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM User_Details WHERE Empid = 'E1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM User_Details WHERE userid = 'asha'")), 0);

    // Another employee's user id (in any letter case), a blank user id or password are refused.
    passHash.clear();
    const Outcome taken = UserAccounts::save(gConn, QStringLiteral("E1"), QStringLiteral("BINU"), QStringLiteral("x"), &passHash);
    EXPECT_FALSE(taken.ok());
    EXPECT_EQ(taken.message(), QStringLiteral("User exists with the same name. Enter another username"));
    EXPECT_EQ(passHash, QString());  // no record for what was not saved
    EXPECT_FALSE(UserAccounts::save(gConn, QStringLiteral("E1"), QStringLiteral("  "), QStringLiteral("x")).ok());
    EXPECT_FALSE(UserAccounts::save(gConn, QStringLiteral("E1"), QStringLiteral("asha3"), QStringLiteral("   ")).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = 'E1'")).toString(), QStringLiteral("asha2"));
}

TEST_F(UserAccountsTest, TheWindowOpensOnTheHandedEmployeeAndReplacesItsLogin) {
    FakeMainWindow main;
    gCurEmpId = QStringLiteral("E2");
    frmUsers* w = openWindow();
    // Only active employees other than the administrator are offered.
    QStringList names;
    for (int i = 0; i < w->BCEmployee->ListCount(); ++i) names << w->BCEmployee->List(i);
    EXPECT_EQ(names, (QStringList{"Asha", "Binu"}));
    EXPECT_EQ(w->BCEmployee->Text(), QStringLiteral("Binu"));
    EXPECT_EQ(w->txtUserName->text(), QStringLiteral("binu"));
    EXPECT_TRUE(w->txtPassword->text().isEmpty());
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
    EXPECT_TRUE(w->cmdPrivileage->isEnabled());

    // The password must be typed again, twice alike.
    w->txtUserName->setFocus();
    QTest::keyClick(w->txtUserName, Qt::Key_End);
    QTest::keyClicks(w->txtUserName, QStringLiteral("'b"));
    EXPECT_EQ(w->txtUserName->text(), QStringLiteral("binub"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please Select a Valid Password")});
    messages.clear();
    QTest::keyClicks(w->txtPassword, QStringLiteral("New Pw"));
    QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("new pw"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Passwords do not match please try again")});
    EXPECT_TRUE(w->txtPassword->text().isEmpty());
    messages.clear();

    QTest::keyClicks(w->txtPassword, QStringLiteral("New Pw"));
    QTest::keyClicks(w->txtConfirmPassword, QStringLiteral(" New Pw "));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User Updated..")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("Create User"));
    EXPECT_EQ(value(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = 'E2'")).toString(), QStringLiteral("binub"));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("NEW PW"), passwordOf(QStringLiteral("binub"))));
    EXPECT_EQ(w->BCEmployee->ListIndex(), -1);
    EXPECT_FALSE(w->CmdSave->isEnabled());
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : NEW"));
}

TEST_F(UserAccountsTest, ANewLoginMayNotTakeAnotherEmployeesUserId) {
    frmUsers* w = openWindow();
    w->BCEmployee->setFocus();
    QTest::keyClicks(w->BCEmployee->lineEdit(), QStringLiteral("Asha"));
    EXPECT_EQ(w->BCEmployee->ListIndex(), 0);
    EXPECT_TRUE(w->newUser());  // Asha has no login yet
    QTest::keyClicks(w->txtUserName, QStringLiteral("Binu"));
    QTest::keyClicks(w->txtPassword, QStringLiteral("pw"));
    QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("pw"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User exists with the same name. Enter another username")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM User_Details WHERE Empid = 'E1'")), 0);

    messages.clear();
    w->txtUserName->setText(QStringLiteral("asha"));
    w->txtPassword->setText(QStringLiteral("pw"));
    w->txtConfirmPassword->setText(QStringLiteral("pw"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User Created..")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM User_Details WHERE Empid = 'E1' AND userid = 'asha'")), 1);
}

TEST_F(UserAccountsTest, AddPrivilegeHandsTheEmployeeToTheRolesWindow) {
    FakeMainWindow main;
    gCurEmpId = QStringLiteral("E2");
    frmUsers* w = openWindow();
    QPointer<frmUsers> guard(w);
    QTest::mouseClick(w->cmdPrivileage, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(gCurEmpId, QStringLiteral("E2"));
    QWidget* roles = WindowRegistry::existingWindow(QStringLiteral("frmRoles"));
    ASSERT_NE(roles, nullptr);
    EXPECT_TRUE(roles->isVisibleTo(main.window()));  // a child window of the main window
}

// A login that documents name keeps its user id: Save refuses a new one and
// stores nothing; the password changes under the same id (in any letter case),
// and the same person can still be given a new login of another employee row.
TEST_F(UserAccountsTest, ALoginThatDocumentsNameKeepsItsName) {
    FakeMainWindow main;
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, UserId) "
                                  "VALUES (900, 1, 'QA', CURDATE(), 'binu')"));
    const QString oldRecord = passwordOf(QStringLiteral("binu"));
    const auto saveAs = [&](const char* employee, const QString& user) {
        gCurEmpId = QString::fromLatin1(employee);
        frmUsers* w = openWindow();
        w->txtUserName->setText(user);
        QTest::keyClicks(w->txtPassword, QStringLiteral("New Pw"));
        QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("New Pw"));
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        w->close();
        return texts();
    };
    EXPECT_EQ(saveAs("E2", QStringLiteral("binu2")),
              QStringList{QStringLiteral("The login name can't be changed: documents name it. Nothing was saved.")});
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(userid) FROM User_Details WHERE Empid = 'E2'")).toString(),
              QStringLiteral("binu"));
    EXPECT_EQ(passwordOf(QStringLiteral("binu")), oldRecord) << "nothing saved";

    EXPECT_EQ(saveAs("E2", QStringLiteral("Binu")), QStringList{QStringLiteral("User Updated..")});
    EXPECT_EQ(value(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = 'E2'")).toString(), QStringLiteral("Binu"));
    EXPECT_TRUE(fnCheckPassword(QStringLiteral("new pw"), passwordOf(QStringLiteral("binu"))));

    addEmployee(QStringLiteral("E4"), QStringLiteral("Binu Mathew"));
    EXPECT_EQ(saveAs("E4", QStringLiteral("binu2")), QStringList{QStringLiteral("User Created..")});
    EXPECT_EQ(value(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = 'E4'")).toString(), QStringLiteral("binu2"));

    // Once no document names it, the login is renamed.
    conn().execute(QStringLiteral("DELETE FROM transactionmaster WHERE Code = 900"));
    EXPECT_EQ(saveAs("E2", QStringLiteral("binu3")), QStringList{QStringLiteral("User Updated..")});
    EXPECT_EQ(value(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = 'E2'")).toString(), QStringLiteral("binu3"));
}

// A name that matches no employee, or a Backspace in the pick list, empties
// the three boxes and starts a new login.
TEST_F(UserAccountsTest, AnUnmatchedNameOrABackspaceStartsANewLogin) {
    FakeMainWindow main;
    frmUsers* w = openWindow();
    w->BCEmployee->setFocus();
    // A name typed a key at a time, each to where the focus is: its beginning
    // is no unmatched name, so the pick list keeps the focus to the end.
    addEmployee(QStringLiteral("E4"), QStringLiteral("Bindu"));
    w->Activate();
    const auto typeAtFocus = [](const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    typeAtFocus(QStringLiteral("bin"));
    EXPECT_TRUE(w->BCEmployee->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget()->metaObject()->className();
    typeAtFocus(QStringLiteral("u"));
    EXPECT_TRUE(w->BCEmployee->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(w->BCEmployee->Text(), QStringLiteral("Binu"));
    ASSERT_EQ(w->txtUserName->text(), QStringLiteral("binu"));
    ASSERT_FALSE(w->newUser());
    // Each clears the window as Clear does, the focus going to the user name box;
    // the Backspace still edits the pick list's text.
    for (const auto key : {Qt::Key_Backspace, Qt::Key_X}) {
        w->txtUserName->setText(QStringLiteral("binu"));
        w->txtPassword->setText(QStringLiteral("pw"));
        w->BCEmployee->setFocus();
        QTest::keyClick(w->BCEmployee->lineEdit(), key);
        EXPECT_TRUE(w->txtUserName->text().isEmpty()) << key;
        EXPECT_TRUE(w->txtPassword->text().isEmpty()) << key;
        EXPECT_TRUE(w->newUser()) << key;
        EXPECT_EQ(main.panel(3), QStringLiteral("MODE : NEW")) << key;
        EXPECT_FALSE(w->cmdPrivileage->isEnabled()) << key;
        EXPECT_EQ(QApplication::focusWidget(), w->txtUserName) << key;
    }
    EXPECT_EQ(w->BCEmployee->Text(), QStringLiteral("Binx"));

    // A name typed that matches nobody: the keys after it go into the user name box.
    w->BCEmployee->lineEdit()->clear();
    w->BCEmployee->setFocus();
    for (const QChar c : QStringLiteral("Zq")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    EXPECT_EQ(QApplication::focusWidget(), w->txtUserName);
    EXPECT_EQ(w->BCEmployee->Text(), QStringLiteral("Z"));
}

// Two employees of one name: the one picked from the list gets the login, its
// own login shown and replaced; the other's login stays as it was.
TEST_F(UserAccountsTest, OfTwoEmployeesOfOneNameThePickedOneGetsTheLogin) {
    FakeMainWindow main;
    addEmployee(QStringLiteral("E5"), QStringLiteral("Binu"));
    frmUsers* w = openWindow();
    w->BCEmployee->lineEdit()->setFocus();
    w->BCEmployee->showList();
    QAbstractItemView* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<QAbstractItemView*>(t); v && v->isVisible()) list = v;
        return list != nullptr;
    }, 2000));
    ASSERT_EQ(list->model()->rowCount(), 3);
    ASSERT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("Binu"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    ASSERT_EQ(w->BCEmployee->ListIndex(), 2);
    EXPECT_TRUE(w->newUser()) << "the second Binu has no login";
    QApplication::setActiveWindow(w);  // the list took the activation
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter keeps the picked one
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->txtUserName; }, 2000));
    EXPECT_EQ(w->BCEmployee->ListIndex(), 2);
    QTest::keyClicks(w->txtUserName, QStringLiteral("binu5"));
    QTest::keyClicks(w->txtPassword, QStringLiteral("pw"));
    QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("pw"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User Created..")});
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(userid ORDER BY Empid) FROM User_Details WHERE Empid IN ('E2', 'E5')"))
                  .toString(),
              QStringLiteral("binu,binu5"));
}
