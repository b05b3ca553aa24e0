#include "UsersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "users/MenuLock.h"
#include "users/MenuRightsTree.h"
#include "users/UsersState.h"
#include "users/frmEmployee.h"
#include "users/frmLogin.h"
#include "users/frmRoles.h"
#include "users/frmUsers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

// The administrator makes an employee, its login and a role; the employee then
// logs in and holds exactly what the role grants, wherever an action is reached from.
class UsersAndRightsFlowTest : public UsersDbTest {};

TEST_F(UsersAndRightsFlowTest, AnEmployeeGetsExactlyTheRightsOfItsRole) {
    FakeMainWindow main;
    sbLockMenus(main.window());
    loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));

    // Employee.
    auto* employee = track(new frmEmployee);
    showActive(employee);
    QTest::keyClicks(employee->txtEmpName, QStringLiteral("Ravi"));
    QTest::keyClicks(employee->txtDepartment, QStringLiteral("Billing"));
    QTest::mouseClick(employee->CmdSave, Qt::LeftButton);
    ASSERT_EQ(gCurEmpId, QStringLiteral("E1"));
    QTest::mouseClick(employee->cmdUsers, Qt::LeftButton);  // on to the user accounts window

    // Login user.
    auto* users = qobject_cast<frmUsers*>(WindowRegistry::existingWindow(QStringLiteral("frmUsers")));
    ASSERT_NE(users, nullptr);
    showActive(users->window());
    ASSERT_EQ(users->BCEmployee->Text(), QStringLiteral("Ravi"));
    QTest::keyClicks(users->txtUserName, QStringLiteral("ravi"));
    QTest::keyClicks(users->txtPassword, QStringLiteral("Till 9"));
    QTest::keyClicks(users->txtConfirmPassword, QStringLiteral("Till 9"));
    QTest::mouseClick(users->CmdSave, Qt::LeftButton);
    ASSERT_EQ(texts(), QStringList{QStringLiteral("User Created..")});
    messages.clear();

    // Role: Transactions > Sales > Invoice with Save and Show only.
    auto* roles = track(new frmRoles);
    RightsHook::actUnder(roles, 90);
    showActive(roles);
    roles->txtRole->setFocus();
    QTest::keyClicks(roles->txtRole, QStringLiteral("Billing desk"));
    QTest::keyClick(roles->txtRole, Qt::Key_Tab);
    roles->memberEntry(QStringLiteral("E1"))->setCheckState(Qt::Checked);
    QTreeWidgetItem* invoice = roles->tv->itemOfMenu(22);
    roles->tv->scrollToItem(invoice);
    roles->tv->setCurrentItem(invoice);
    QTest::keyClick(roles->tv, Qt::Key_Space);
    QTest::mouseClick(roles->tv->viewport(), Qt::RightButton, {}, roles->tv->visualItemRect(invoice).center());
    for (QCheckBox* c : {roles->chkEdit, roles->ChkDel, roles->chkClear, roles->chkPrint}) QTest::mouseClick(c, Qt::LeftButton);
    QTest::mouseClick(roles->cmdSetOK, Qt::LeftButton);
    QTest::mouseClick(roles->CmdSave, Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT SubFunPrv FROM RolePrivileage WHERE Roleid = 'R2' AND menuid = 22")).toString(),
              QStringLiteral("XSH"));

    // Log out, and in as the new user.
    sbLockMenus(main.window());
    auto* login = track(new frmLogin);
    showActive(login);
    QTest::keyClicks(login->txtUsers, QStringLiteral("Ravi"));
    QTest::keyClick(login->txtUsers, Qt::Key_Tab);
    QTest::keyClicks(login->txtPassword, QStringLiteral("till 9"));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    ASSERT_EQ(gUserId, QStringLiteral("ravi"));
    EXPECT_EQ(main.shownItems(), (QStringList{"MnuLockwindow", "mnuComparative", "mnuGraphs", "mnuLogout", "mnuSales",
                                              "mnuSalesInvoice", "mnuTransaction", "mnuWindow", "mnufile"}));
    EXPECT_TRUE(main.button(QStringLiteral("a22"))->isVisible());
    EXPECT_FALSE(main.button(QStringLiteral("a80"))->isVisible());

    // What the role withholds is refused wherever it is asked for.
    EXPECT_TRUE(RightsHook::holdsMenu(22));
    EXPECT_FALSE(RightsHook::holdsMenu(80));
    EXPECT_TRUE(RightsHook::holdsButton(22, QLatin1Char('S')));
    EXPECT_FALSE(RightsHook::holdsButton(22, QLatin1Char('D')));
    auto* reached = track(new frmEmployee);  // the Employee window, reached without its menu
    showActive(reached);
    QTest::keyClicks(reached->txtEmpName, QStringLiteral("Intruder"));
    QTest::keyClicks(reached->txtDepartment, QStringLiteral("None"));
    QTest::mouseClick(reached->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employee WHERE EmpName = 'Intruder'")), 0);
}

// A user whose Employee right is show-only opens Employee, presses User, picks
// another employee's login and types a new password: OK is refused, because
// the user window acts under the Employee menu and needs its Save right when
// OK runs. With the Save right the same path changes the password.
TEST_F(UsersAndRightsFlowTest, TheUserWindowSavesOnlyWithTheSaveRightOfTheMenuThatOpenedIt) {
    addEmployee(QStringLiteral("E1"), QStringLiteral("Clerk"));
    addUser(QStringLiteral("E1"), QStringLiteral("clerk"), QStringLiteral("pw"));
    addEmployee(QStringLiteral("E2"), QStringLiteral("Owner"));
    addUser(QStringLiteral("E2"), QStringLiteral("owner"), QStringLiteral("secret"));
    addRole(QStringLiteral("R5"), QStringLiteral("Front desk"), {QStringLiteral("E1")},
            {{1, 77, QString()}, {2, 78, QString()}, {3, 79, QString()}, {4, 80, QStringLiteral("XH")}});
    const auto ownerRecord = [this] {
        return value(QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = 'owner'")).toString();
    };

    const struct {
        const char* letters;
        bool saved;
    } cases[] = {{"XH", false}, {"XSH", true}};
    for (const auto& c : cases) {
        conn().execute(QStringLiteral("UPDATE RolePrivileage SET SubFunPrv = ? WHERE Roleid = 'R5' AND menuid = 80"),
                       {QString::fromLatin1(c.letters)});
        const QString before = ownerRecord();
        messages.clear();
        FakeMainWindow main;
        loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));

        auto* employee = track(new frmEmployee);  // as Tools > Admin > Security > Employee opens it
        showActive(employee);
        QTest::mouseClick(employee->cmdUsers, Qt::LeftButton);
        auto* users = qobject_cast<frmUsers*>(WindowRegistry::existingWindow(QStringLiteral("frmUsers")));
        ASSERT_NE(users, nullptr);
        showActive(users->window());
        users->BCEmployee->setListIndex(users->BCEmployee->ItemTextIndex(QStringLiteral("E2")));
        ASSERT_EQ(users->txtUserName->text(), QStringLiteral("owner"));
        QTest::keyClicks(users->txtPassword, QStringLiteral("taken over"));
        QTest::keyClicks(users->txtConfirmPassword, QStringLiteral("taken over"));
        QTest::mouseClick(users->CmdSave, Qt::LeftButton);

        if (c.saved) {
            EXPECT_EQ(texts(), QStringList{QStringLiteral("User Updated..")});
            EXPECT_NE(ownerRecord(), before);
        } else {
            EXPECT_EQ(texts(), QStringList{RightsHook::kNoRightMessage});
            EXPECT_EQ(ownerRecord(), before);
        }
        delete users;
    }
}
