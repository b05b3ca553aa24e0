#include "UsersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "users/MenuRightsTree.h"
#include "users/RoleStore.h"
#include "users/UsersState.h"
#include "users/frmEmployee.h"
#include "users/frmRoles.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

class RolesTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        conn().execute(QStringLiteral(
            "INSERT INTO Menu_Details VALUES (900, 'Top', 0, 0), (910, 'Leaf A', 900, 0), (911, 'Leaf B', 900, 0), "
            "(912, 'Leaf C', 900, 0)"));
        addEmployee(QStringLiteral("E1"), QStringLiteral("Asha"));
        addUser(QStringLiteral("E1"), QStringLiteral("asha"), QStringLiteral("pw"));
        addEmployee(QStringLiteral("E2"), QStringLiteral("Binu"));  // no login
        addEmployee(QStringLiteral("E3"), QStringLiteral("Chitra"));
        addUser(QStringLiteral("E3"), QStringLiteral("chitra"), QStringLiteral("pw"));
        addEmployee(QStringLiteral("E4"), QStringLiteral("Direct"), QStringLiteral("S"));
        addRole(QStringLiteral("R5"), QStringLiteral("Stores"), {QStringLiteral("E3")}, {{3, 911, QStringLiteral("XS")}});
        addRole(QStringLiteral("R6"), QStringLiteral("Accounts"), {}, {{2, 910, QString()}});
        loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    }

    frmRoles* openWindow() {
        auto* w = track(new frmRoles);
        RightsHook::actUnder(w, 90);  // as the Roles command opens it
        showActive(w);
        return w;
    }
    static void typeName(frmRoles* w, const QString& name) {
        w->txtRole->setFocus();
        w->txtRole->selectAll();
        QTest::keyClicks(w->txtRole, name);
        QTest::keyClick(w->txtRole, Qt::Key_Tab);  // leaving the box validates it
        QCoreApplication::processEvents();
    }
    static QList<int> ticked(frmRoles* w) {
        QList<int> ids;
        for (int id : w->tv->tickedMenuIds())
            if (id >= 900) ids << id;
        return ids;
    }
    static void space(frmRoles* w, int menuId) {
        w->tv->setCurrentItem(w->tv->itemOfMenu(menuId));
        QTest::keyClick(w->tv, Qt::Key_Space);
    }
    static QStringList storedRights(const QString& roleId) {
        QStringList rows;
        for (Recordset rs = conn().openRecordset(
                 QStringLiteral("SELECT menuid, SubFunPrv FROM RolePrivileage WHERE Roleid = ? AND menuid >= 900 ORDER BY menuid"),
                 {roleId});
             !rs.eof(); rs.moveNext())
            rows << rs.text(QStringLiteral("menuid")) + QLatin1Char(':') + rs.text(QStringLiteral("SubFunPrv"));
        return rows;
    }
};

TEST_F(RolesTest, ANewRoleTakesItsIdFromTheCounterInsideTheSave) {
    conn().execute(QStringLiteral("UPDATE `code` SET `MaxValue` = 7 WHERE cid = 'Roleid'"));
    EXPECT_EQ(RoleStore::GiveNextRoleNo(gConn), QStringLiteral("8"));
    QString savedId;
    const Outcome saved = RoleStore::save(gConn, QStringLiteral("R8"), true, QStringLiteral(" Night "), {QStringLiteral("E1")},
                                          {{1, 900, QString()}, {2, 910, QStringLiteral(" XH ")}}, &savedId);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(savedId, QStringLiteral("R8"));
    EXPECT_EQ(value(QStringLiteral("SELECT `MaxValue` FROM `code` WHERE cid = 'Roleid'")).toInt(), 8);
    EXPECT_EQ(value(QStringLiteral("SELECT RoleName FROM RoleMain WHERE Roleid = 'R8'")).toString(), QStringLiteral("Night"));
    EXPECT_EQ(storedRights(QStringLiteral("R8")), (QStringList{"900:", "910:XH"}));

    // A desk that prepared R9 while another saved it: the save takes R10.
    addRole(QStringLiteral("R9"), QStringLiteral("Elsewhere"), {}, {});
    ASSERT_TRUE(RoleStore::save(gConn, QStringLiteral("R9"), true, QStringLiteral("Mine"), {}, {}, &savedId).ok());
    EXPECT_EQ(savedId, QStringLiteral("R10"));
    EXPECT_EQ(value(QStringLiteral("SELECT RoleName FROM RoleMain WHERE Roleid = 'R9'")).toString(), QStringLiteral("Elsewhere"));

    // Saving the built-in role keeps its administrator.
    ASSERT_TRUE(RoleStore::save(gConn, QStringLiteral("R1"), false, QStringLiteral("Administrator"), {}, {}).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoleUsers WHERE Roleid = 'R1' AND Empid = 'E0'")), 1);

    conn().execute(QStringLiteral("DELETE FROM `code` WHERE cid = 'Roleid'"));
    const Outcome none = RoleStore::save(gConn, QStringLiteral("R"), true, QStringLiteral("No counter"), {}, {});
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.message(), QStringLiteral("The role counter is missing."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoleMain WHERE RoleName = 'No counter'")), 0);
    conn().execute(QStringLiteral("INSERT INTO `code` (cid, `MaxValue`) VALUES ('Roleid', 1)"));
}

TEST_F(RolesTest, TheWindowSavesARoleAndASecondSaveStoresTheSame) {
    FakeMainWindow main;
    frmRoles* w = openWindow();
    EXPECT_EQ(w->currentRoleId(), QStringLiteral("R2"));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : NEW"));
    // Members: employees of kind "M" but the administrator.
    QStringList names;
    for (int i = 0; i < w->lstUsers->count(); ++i) names << w->lstUsers->item(i)->text();
    EXPECT_EQ(names, (QStringList{"Asha", "Binu", "Chitra"}));

    typeName(w, QStringLiteral("Counter"));
    EXPECT_TRUE(w->isNewRole());
    w->memberEntry(QStringLiteral("E1"))->setCheckState(Qt::Checked);
    space(w, 910);
    space(w, 912);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedRights(QStringLiteral("R2")), (QStringList{"900:", "910:", "912:"}));
    EXPECT_EQ(value(QStringLiteral("SELECT Roleid FROM RoleUsers WHERE Empid = 'E1'")).toString(), QStringLiteral("R2"));
    EXPECT_FALSE(w->CmdSave->isEnabled());

    // The ticks stay: a click in the tree and Save again store the same role and rights.
    EXPECT_EQ(ticked(w), (QList<int>{900, 910, 912}));
    QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {}, QPoint(w->tv->viewport()->width() - 2, w->tv->viewport()->height() - 2));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("R2")), (QStringList{"900:", "910:", "912:"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoleMain WHERE RoleName = 'Counter'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoleUsers WHERE Roleid = 'R2'")), 1);

    // A blank name is refused.
    w->txtRole->clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please Enter Valid Data..")});
}

TEST_F(RolesTest, LoadingAnotherRoleNeverKeepsThePreviousTicks) {
    frmRoles* w = openWindow();
    typeName(w, QStringLiteral("Stores"));
    EXPECT_EQ(w->currentRoleId(), QStringLiteral("R5"));
    EXPECT_EQ(ticked(w), QList<int>{911});
    EXPECT_EQ(w->tv->letters(w->tv->itemOfMenu(911)), QStringLiteral("XS"));
    EXPECT_EQ(w->memberEntry(QStringLiteral("E3"))->checkState(), Qt::Checked);

    typeName(w, QStringLiteral("Accounts"));  // over the name of the first, without emptying the box
    EXPECT_EQ(w->currentRoleId(), QStringLiteral("R6"));
    EXPECT_EQ(ticked(w), QList<int>{910});
    EXPECT_TRUE(w->tv->letters(w->tv->itemOfMenu(911)).isEmpty());
    EXPECT_EQ(w->memberEntry(QStringLiteral("E3"))->checkState(), Qt::Unchecked);
}

TEST_F(RolesTest, MembersNeedALoginAndNoOtherRole) {
    frmRoles* w = openWindow();
    typeName(w, QStringLiteral("Accounts"));
    // Chitra belongs to Stores.
    w->memberEntry(QStringLiteral("E3"))->setCheckState(Qt::Checked);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("This user has already  been assigned a role")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("Roles"));
    EXPECT_EQ(w->memberEntry(QStringLiteral("E3"))->checkState(), Qt::Unchecked);

    // Binu has no login: No leaves him out ...
    messages.clear();
    answers = {MsgBox::No};
    w->memberEntry(QStringLiteral("E2"))->setCheckState(Qt::Checked);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("There is no User For This Employee..Would you Like to Create One Now..")});
    EXPECT_EQ(w->memberEntry(QStringLiteral("E2"))->checkState(), Qt::Unchecked);

    // ... Yes closes the window and opens the user accounts window on him.
    FakeMainWindow main;
    QPointer<frmRoles> guard(w);
    answers = {MsgBox::Yes};
    w->memberEntry(QStringLiteral("E2"))->setCheckState(Qt::Checked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(gCurEmpId, QStringLiteral("E2"));
    EXPECT_NE(WindowRegistry::existingWindow(QStringLiteral("frmUsers")), nullptr);
}

TEST_F(RolesTest, TheLetterPanelSetsTheButtonsOfALeaf) {
    frmRoles* w = openWindow();
    typeName(w, QStringLiteral("Stores"));
    QTreeWidgetItem* leaf = w->tv->itemOfMenu(912);
    const QPoint at = w->tv->visualItemRect(leaf).center();
    QTest::mouseClick(w->tv->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(w->SubPrivTool->isVisible());
    for (QCheckBox* c : {w->chkSave, w->chkEdit, w->ChkDel, w->chkClear, w->chkPrint, w->chkShow}) EXPECT_TRUE(c->isChecked());
    for (QCheckBox* c : {w->chkEdit, w->ChkDel, w->chkClear, w->chkPrint}) QTest::mouseClick(c, Qt::LeftButton);
    QTest::mouseClick(w->cmdSetOK, Qt::LeftButton);
    EXPECT_FALSE(w->SubPrivTool->isVisible());
    EXPECT_EQ(w->tv->letters(leaf), QStringLiteral("XSH"));

    // The stored letters of a leaf open the panel as they are.
    QTest::mouseClick(w->tv->viewport(), Qt::RightButton, {}, w->tv->visualItemRect(w->tv->itemOfMenu(911)).center());
    EXPECT_TRUE(w->chkSave->isChecked());
    EXPECT_FALSE(w->chkShow->isChecked());
    // A right-click on an item with children hides the panel.
    QTest::mouseClick(w->tv->viewport(), Qt::RightButton, {}, w->tv->visualItemRect(w->tv->itemOfMenu(900)).center());
    EXPECT_FALSE(w->SubPrivTool->isVisible());

    space(w, 912);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("R5")), (QStringList{"900:", "911:XS", "912:XSH"}));
}

TEST_F(RolesTest, SearchListsTheRolesButTheBuiltInOne) {
    FakeMainWindow main;
    frmRoles* w = openWindow();
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    ASSERT_TRUE(w->fraRoleInfo->isVisible());
    EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("&Back"));
    EXPECT_FALSE(w->cmdBack->isVisible());
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : SEARCH"));
    ASSERT_EQ(w->Dgrid->Rows(), 3);
    EXPECT_EQ(w->Dgrid->TextMatrix(1, 1), QStringLiteral("Stores"));
    EXPECT_EQ(w->Dgrid->TextMatrix(2, 1), QStringLiteral("Accounts"));
    QTest::keyClick(w->Dgrid, Qt::Key_Down);
    QTest::keyClick(w->Dgrid, Qt::Key_Return);
    EXPECT_FALSE(w->fraRoleInfo->isVisible());
    EXPECT_EQ(w->currentRoleId(), QStringLiteral("R6"));
    EXPECT_EQ(w->txtRole->text(), QStringLiteral("Accounts"));
    EXPECT_EQ(ticked(w), QList<int>{910});
    EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("Searc&h"));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
}

// Search's own Back returns to the entry view with a new role (the search
// emptied the name box), New disabled; with no role but the built-in one the
// search says so and stays in the entry view.
TEST_F(RolesTest, LeavingTheSearchFollowsTheNameBox) {
    FakeMainWindow main;
    frmRoles* w = openWindow();
    const auto searchAndBack = [&] {
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        EXPECT_TRUE(w->fraRoleInfo->isVisible());
        for (QPushButton* b : {w->cmdNew, w->CmdClear, w->cmdclose, w->CmdSave}) EXPECT_FALSE(b->isEnabled());
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        EXPECT_FALSE(w->fraRoleInfo->isVisible());
        EXPECT_TRUE(w->fraRoles->isVisible());
        EXPECT_TRUE(w->cmdBack->isVisible());
        EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("Searc&h"));
        for (QPushButton* b : {w->CmdClear, w->cmdclose, w->cmdBack, w->CmdSave}) EXPECT_TRUE(b->isEnabled());
    };
    searchAndBack();  // Search empties the name box first
    EXPECT_TRUE(w->txtRole->text().isEmpty());
    EXPECT_FALSE(w->cmdNew->isEnabled());
    EXPECT_TRUE(w->isNewRole());
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : NEW"));

    // After a role was taken, Search and Back again: the search emptied the box.
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    QTest::keyClick(w->Dgrid, Qt::Key_Return);
    ASSERT_EQ(w->txtRole->text(), QStringLiteral("Stores"));
    ASSERT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
    searchAndBack();
    EXPECT_TRUE(w->txtRole->text().isEmpty());
    EXPECT_FALSE(w->cmdNew->isEnabled());
    EXPECT_TRUE(w->isNewRole());
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : NEW"));
    EXPECT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();

    conn().execute(QStringLiteral("DELETE FROM RoleMain WHERE Roleid <> 'R1'"));
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No record.")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("Roles"));
    EXPECT_FALSE(w->fraRoleInfo->isVisible());
    EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("Searc&h"));
}

// The Roles and Employee windows write their mode over the financial period of
// status panel 3; once they stop being active, or close, the period shows again.
TEST_F(RolesTest, ThePeriodShowsAgainWhenAMasterWindowLetsThePanelGo) {
    FakeMainWindow main;
    const QString period = QStringLiteral("01/Apr/2026 - 31/Mar/2027");
    const QList<std::function<QWidget*()>> windows = {
        [this] { return static_cast<QWidget*>(openWindow()); },
        [this] {
            auto* w = track(new frmEmployee);
            showActive(w);
            return static_cast<QWidget*>(w);
        },
    };
    for (const auto& open : windows) {
        ShellHooks::setStatusPanel(3, period);
        QWidget* w = open();
        EXPECT_TRUE(main.panel(3).startsWith(QStringLiteral("MODE : "))) << main.panel(3).toStdString();
        w->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(main.panel(3), period);
    }
    // A panel written since (a new period chosen meanwhile) is left as it is.
    QWidget* w = windows[0]();
    ShellHooks::setStatusPanel(3, QStringLiteral("01/Apr/2027 - 31/Mar/2028"));
    w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.panel(3), QStringLiteral("01/Apr/2027 - 31/Mar/2028"));
}
