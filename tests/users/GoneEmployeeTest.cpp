#include "UsersFixture.h"

#include "core/db/RecalledRecord.h"
#include "core/hooks/RightsHook.h"
#include "platform/BCombo.h"
#include "users/MenuRightsTree.h"
#include "users/UsersState.h"
#include "users/frmEmployeeRole.h"
#include "users/frmRoles.h"
#include "users/frmUsers.h"

#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QTest>

#include <functional>

// A window that shows an employee and then writes rows for it (a login, menu
// rights, a role membership) refuses when another desk deleted the employee
// in between, and writes nothing.
class GoneEmployeeTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO Menu_Details VALUES (900, 'Top', 0, 0), (910, 'Leaf A', 900, 0)"));
        addEmployee(QStringLiteral("E1"), QStringLiteral("Asha"));  // no login yet
        addEmployee(QStringLiteral("E2"), QStringLiteral("Binu"));
        addUser(QStringLiteral("E2"), QStringLiteral("binu"), QStringLiteral("old"));
        addEmployee(QStringLiteral("E5"), QStringLiteral("Direct"), QStringLiteral("S"));
        addUser(QStringLiteral("E5"), QStringLiteral("direct"), QStringLiteral("pw"));
        loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    }
    template <class W>
    W* open(int menuId) {
        auto* w = track(new W);
        RightsHook::actUnder(w, menuId);
        showActive(w);
        return w;
    }
    // The rows of the employee that the windows write.
    static QString rowsOf(const QString& empId) {
        return value(QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(userid) FROM User_Details WHERE Empid = ?), "
                                    "(SELECT GROUP_CONCAT(Userpassword) FROM User_Details WHERE Empid = ?), "
                                    "(SELECT GROUP_CONCAT(menuid ORDER BY menuid) FROM EmpPrivileage WHERE Empid = ?), "
                                    "(SELECT GROUP_CONCAT(Roleid) FROM RoleUsers WHERE Empid = ?))"),
                     {empId, empId, empId, empId})
            .toString();
    }
};

TEST_F(GoneEmployeeTest, AWriteForAnEmployeeDeletedSinceShownIsRefusedAndWritesNothing) {
    FakeMainWindow main;
    struct Case {
        const char* what;
        const char* empId;
        // Shows the employee; gives the window and its button, pressed after the deletion.
        std::function<std::pair<QWidget*, QPushButton*>()> show;
    };
    const auto login = [this](const char* name, const char* empId, const char* user) {
        return [this, name, empId, user] {
            gCurEmpId = QString::fromLatin1(empId);
            auto* w = open<frmUsers>(80);
            w->Activate();
            EXPECT_EQ(w->BCEmployee->Text(), QString::fromLatin1(name));
            w->txtUserName->setText(QString::fromLatin1(user));
            QTest::keyClicks(w->txtPassword, QStringLiteral("New Pw"));
            QTest::keyClicks(w->txtConfirmPassword, QStringLiteral("New Pw"));
            return std::pair<QWidget*, QPushButton*>(w, w->CmdSave);
        };
    };
    const Case cases[] = {
        {"a new login", "E1", login("Asha", "E1", "asha")},
        {"a login saved again", "E2", login("Binu", "E2", "binu")},
        {"menu rights",
         "E5",
         [this] {
             gCurEmpId = QStringLiteral("E5");
             auto* w = open<frmEmployeeRole>(90);
             w->Activate();
             EXPECT_EQ(w->BCEmpName->Text(), QStringLiteral("Direct"));
             w->tv->setCurrentItem(w->tv->itemOfMenu(910));
             QTest::keyClick(w->tv, Qt::Key_Space);
             return std::pair<QWidget*, QPushButton*>(w, w->CmdApply);
         }},
        {"a role's member",
         "E2",
         [this] {
             auto* w = open<frmRoles>(90);
             w->txtRole->setFocus();
             QTest::keyClicks(w->txtRole, QStringLiteral("Counter"));
             QTest::keyClick(w->txtRole, Qt::Key_Tab);
             QCoreApplication::processEvents();
             w->memberEntry(QStringLiteral("E2"))->setCheckState(Qt::Checked);
             return std::pair<QWidget*, QPushButton*>(w, w->CmdSave);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString emp = QString::fromLatin1(c.empId);
        const QString before = rowsOf(emp);
        const auto [window, button] = c.show();
        ASSERT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
        // Another desk deletes the employee.
        const QVariantList row =
            QVariantList{value(QStringLiteral("SELECT EmpName FROM Employee WHERE Empid = ?"), {emp}),
                         value(QStringLiteral("SELECT SM FROM Employee WHERE Empid = ?"), {emp})};
        conn().execute(QStringLiteral("DELETE FROM Employee WHERE Empid = ?"), {emp});
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(texts(), QStringList{recalledGoneText()});
        EXPECT_EQ(rowsOf(emp), before) << "nothing written";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoleMain WHERE RoleName = 'Counter'")), 0);
        messages.clear();
        // The employee back for the next case.
        addEmployee(emp, row.at(0).toString(), row.at(1).toString());
        window->close();
    }
}
