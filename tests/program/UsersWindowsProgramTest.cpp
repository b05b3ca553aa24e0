#include "ProgramFixture.h"

#include "../support/BooksCheck.h"

#include "core/hooks/MainWindowParts.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

// The users-and-rights windows hand the employee on by closing themselves and
// showing the next window; the mode the next window writes on the status bar
// stands once the closed window and its frame are gone.
class UsersWindowsInTheProgram : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        gConn.execute(QStringLiteral("DELETE FROM User_Details WHERE Empid <> 'E0'"));
        gConn.execute(QStringLiteral("DELETE FROM Employee WHERE Empid <> 'E0'"));
        EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
        ProgramWindows::TearDown();
    }
    QWidget* shownWindow(const QString& name) {
        QWidget* found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QMdiSubWindow* f : main->mdiArea()->subWindowList())
                if (f->widget() && f->widget()->objectName() == name && f->isVisible()) found = f->widget();
            return found != nullptr;
        }, 5000);
        return found;
    }
    // The menu chosen had the activation: the main window takes it back, as a user's next key would find it.
    bool activateMain() {
        main->activateWindow();
        QApplication::setActiveWindow(main);
        return QTest::qWaitForWindowActive(main, 2000);
    }
    // Lets the closed window's frame go before the panel is read.
    QString panelOnceSettled() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
        return MainWindowParts::modePanel();
    }
};

TEST_F(UsersWindowsInTheProgram, TheNextWindowKeepsTheModeItWrites) {
    gConn.execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, ActiveEmp, SalesMan) "
                                 "VALUES ('E1', 'Asha', 'D', 'M', 1, 0), ('E2', 'Nolog', 'D', 'M', 1, 0)"));
    gConn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, Userpassword) VALUES ('asha', 'E1', ?)"),
                  {fnHashPassword(QStringLiteral("pw"))});
    // Roles: a member without a login, and Yes: Create User shows that employee as a new login.
    choose(QStringLiteral("mnuRoles"));
    QWidget* roles = shownWindow(QStringLiteral("frmRoles"));
    ASSERT_NE(roles, nullptr);
    ASSERT_TRUE(activateMain());
    auto* members = roles->findChild<QListWidget*>(QStringLiteral("lstUsers"));
    const QList<QListWidgetItem*> nolog = members->findItems(QStringLiteral("Nolog"), Qt::MatchExactly);
    ASSERT_EQ(nolog.size(), 1);
    answers.push_back(MsgBox::Yes);
    members->setFocus();
    members->setCurrentItem(nolog.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The events after the key run in a loop of their own, as those of a key
    // handled while another loop runs: the closed window is not deleted yet
    // when the main window closes its frame.
    QTest::qWait(30);
    QWidget* created = shownWindow(QStringLiteral("frmUsers"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(gCurEmpId, QStringLiteral("E2"));
    EXPECT_EQ(panelOnceSettled(), QStringLiteral("MODE : NEW"));
    created->close();
    // Employee, then User on the employee taken from the search: Create User shows her login.
    choose(QStringLiteral("mnuMultiUser"));
    QWidget* employee = shownWindow(QStringLiteral("frmEmployee"));
    ASSERT_NE(employee, nullptr);
    ASSERT_TRUE(activateMain());
    QTest::mouseClick(employee->findChild<QPushButton*>(QStringLiteral("cmdSearch")), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), employee->findChild<QWidget*>(QStringLiteral("Dgrid")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the first row: Asha
    ASSERT_EQ(gCurEmpId, QStringLiteral("E1"));
    QTest::mouseClick(employee->findChild<QPushButton*>(QStringLiteral("cmdUsers")), Qt::LeftButton);
    QWidget* users = shownWindow(QStringLiteral("frmUsers"));
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(panelOnceSettled(), QStringLiteral("MODE : EDIT"));
    // Back: the employee window is ready for a new employee.
    QTest::mouseClick(users->findChild<QPushButton*>(QStringLiteral("cmdBack")), Qt::LeftButton);
    ASSERT_NE(shownWindow(QStringLiteral("frmEmployee")), nullptr);
    EXPECT_EQ(panelOnceSettled(), QStringLiteral("MODE : NEW"));
}
