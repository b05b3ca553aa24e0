#include "UsersFixture.h"

#include "core/hooks/RightsHook.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "users/EmployeeRights.h"
#include "users/MenuRightsTree.h"
#include "users/UsersState.h"
#include "users/frmEmployeeRole.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

class EmployeeRoleTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        conn().execute(QStringLiteral(
            "INSERT INTO Menu_Details VALUES (900, 'Top', 0, 0), (910, 'Leaf A', 900, 0), (911, 'Leaf B', 900, 0)"));
        addEmployee(QStringLiteral("E1"), QStringLiteral("Direct One"), QStringLiteral("S"));
        addUser(QStringLiteral("E1"), QStringLiteral("one"), QStringLiteral("pw"));
        addEmployee(QStringLiteral("E2"), QStringLiteral("Direct Two"), QStringLiteral("S"));  // no login
        addEmployee(QStringLiteral("E3"), QStringLiteral("Role Member"));
        grantEmployee(QStringLiteral("E1"), {900, 911});
        loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    }
    static QList<int> stored(const QString& empId) {
        QList<int> ids;
        for (const MenuRight& r : EmployeeRights::rights(gConn, empId)) ids << r.menuId;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static QList<int> ticked(frmEmployeeRole* w) {
        QList<int> ids;
        for (int id : w->tv->tickedMenuIds())
            if (id >= 900) ids << id;
        return ids;
    }
};

TEST_F(EmployeeRoleTest, ApplyReplacesTheEmployeesRightsWithTheTickedMenus) {
    gCurEmpId = QStringLiteral("E1");
    auto* w = track(new frmEmployeeRole);
    RightsHook::actUnder(w, 90);
    showActive(w);
    w->Activate();
    QStringList names;
    for (int i = 0; i < w->BCEmpName->ListCount(); ++i) names << w->BCEmpName->List(i);
    EXPECT_EQ(names, (QStringList{"Direct One", "Direct Two"}));  // kind "S" only
    EXPECT_EQ(w->BCEmpName->ListIndex(), 0);
    EXPECT_EQ(ticked(w), (QList<int>{900, 911}));

    // Switching away and back builds the list and the tree afresh: ticks not
    // applied are lost, a new employee is listed, and the handed-over employee
    // is selected again with its stored rights.
    w->tv->setCurrentItem(w->tv->itemOfMenu(910));
    QTest::keyClick(w->tv, Qt::Key_Space);
    answers = {MsgBox::No};  // Direct Two has no login and stays without one
    w->BCEmpName->setListIndex(1);
    addEmployee(QStringLiteral("E4"), QStringLiteral("Direct Four"), QStringLiteral("S"));
    conn().execute(QStringLiteral("INSERT INTO Menu_Details VALUES (912, 'Leaf C', 900, 0)"));
    w->Deactivate();
    w->Activate();
    EXPECT_EQ(w->BCEmpName->ListCount(), 3);
    EXPECT_EQ(w->BCEmpName->ListIndex(), 0);
    ASSERT_NE(w->tv->itemOfMenu(912), nullptr);
    EXPECT_EQ(ticked(w), (QList<int>{900, 911}));
    w->tv->setCurrentItem(w->tv->itemOfMenu(910));
    QTest::keyClick(w->tv, Qt::Key_Space);
    messages.clear();

    w->tv->setCurrentItem(w->tv->itemOfMenu(911));
    QTest::keyClick(w->tv, Qt::Key_Space);
    QTest::mouseClick(w->CmdApply, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Changes Applied")});
    EXPECT_EQ(stored(QStringLiteral("E1")), (QList<int>{900, 910}));
    EXPECT_FALSE(w->CmdApply->isEnabled());
    EXPECT_EQ(w->BCEmpName->ListIndex(), -1);
    EXPECT_TRUE(ticked(w).isEmpty());

    // Picking the employee again shows what was applied.
    w->BCEmpName->setListIndex(0);
    EXPECT_EQ(ticked(w), (QList<int>{900, 910}));
}

TEST_F(EmployeeRoleTest, AnEmployeeWithoutALoginIsOfferedOne) {
    auto* w = track(new frmEmployeeRole);
    RightsHook::actUnder(w, 90);
    showActive(w);
    w->Activate();
    answers = {MsgBox::No};
    w->BCEmpName->setListIndex(1);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User Does Not Exists for this Employee..Create One Now")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("EmployeeRole"));
    EXPECT_TRUE(w->isVisible());
    // Apply with nothing picked does nothing.
    w->BCEmpName->setListIndex(-1);
    QTest::mouseClick(w->CmdApply, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(stored(QStringLiteral("E1")), (QList<int>{900, 911}));
}

// An employee with a login but no stored rights: picking it again (its entry
// chosen anew, the text unchanged) keeps what the user ticked, and Apply stores it.
TEST_F(EmployeeRoleTest, PickingAnEmployeeWithoutRightsKeepsTheTicks) {
    addUser(QStringLiteral("E2"), QStringLiteral("two"), QStringLiteral("pw"));
    auto* w = track(new frmEmployeeRole);
    RightsHook::actUnder(w, 90);
    showActive(w);
    w->Activate();
    w->BCEmpName->setListIndex(1);
    ASSERT_TRUE(ticked(w).isEmpty());
    w->tv->setCurrentItem(w->tv->itemOfMenu(910));
    QTest::keyClick(w->tv, Qt::Key_Space);
    ASSERT_EQ(ticked(w), (QList<int>{900, 910}));
    w->BCEmpName->setListIndex(1);
    EXPECT_EQ(ticked(w), (QList<int>{900, 910}));
    QTest::mouseClick(w->CmdApply, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Changes Applied")});
    EXPECT_EQ(stored(QStringLiteral("E2")), (QList<int>{900, 910}));
}

// Two employees of one name: the one picked stays picked as the focus leaves the
// list, and Apply stores the rights of that one.
TEST_F(EmployeeRoleTest, OfTwoEmployeesOfOneNameThePickedOneGetsTheRights) {
    addEmployee(QStringLiteral("E5"), QStringLiteral("Direct One"), QStringLiteral("S"));
    addUser(QStringLiteral("E5"), QStringLiteral("one5"), QStringLiteral("pw"));
    auto* w = track(new frmEmployeeRole);
    RightsHook::actUnder(w, 90);
    showActive(w);
    w->Activate();
    ASSERT_EQ(w->BCEmpName->List(2), QStringLiteral("Direct One"));
    w->BCEmpName->setFocus();
    w->BCEmpName->setListIndex(2);  // as a pick from the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->BCEmpName->hasFocus(); }, 2000));
    EXPECT_EQ(w->BCEmpName->ListIndex(), 2);
    w->tv->setCurrentItem(w->tv->itemOfMenu(910));
    QTest::keyClick(w->tv, Qt::Key_Space);
    QTest::mouseClick(w->CmdApply, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("E5")), (QList<int>{900, 910}));
    EXPECT_EQ(stored(QStringLiteral("E1")), (QList<int>{900, 911}));
}
