#include "UsersFixture.h"

#include "core/hooks/RightsHook.h"
#include "users/ButtonRights.h"
#include "users/LoginService.h"
#include "users/MenuLock.h"
#include "users/UserRights.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace {

// A window with the six rights buttons (optionally without Delete).
struct ButtonWindow {
    explicit ButtonWindow(bool withDelete = true) {
        for (const char* name : {"CmdSave", "cmdedit", "CmdDelete", "CmdClear", "cmdShow", "CmdPrint"}) {
            if (!withDelete && QLatin1String(name) == QLatin1String("CmdDelete")) continue;
            auto* b = new QPushButton(&window);
            b->setObjectName(QString::fromLatin1(name));
        }
    }
    QString visible() const {
        QString letters;
        const struct {
            const char* name;
            char letter;
        } places[] = {{"CmdSave", 'S'}, {"cmdedit", 'E'}, {"CmdDelete", 'D'}, {"CmdClear", 'C'}, {"cmdShow", 'H'}, {"CmdPrint", 'P'}};
        for (const auto& p : places)
            if (auto* b = window.findChild<QPushButton*>(QLatin1String(p.name)); b && !b->isHidden()) letters += QLatin1Char(p.letter);
        return letters;
    }
    QWidget window;
};

}  // namespace

class RightsTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        // Clerk (role R5: Transactions > Sales > Invoice with Save and Show, Employee with no
        // button restriction), and a direct-rights employee of kind "S" (Bank Book only).
        addEmployee(QStringLiteral("E1"), QStringLiteral("Clerk"));
        addUser(QStringLiteral("E1"), QStringLiteral("clerk"), QStringLiteral("pw"));
        addRole(QStringLiteral("R5"), QStringLiteral("Sales desk"), {QStringLiteral("E1")},
                {{1, 11, QString()}, {2, 21, QString()}, {3, 22, QStringLiteral("XSH")}, {4, 80, QString()}});
        addEmployee(QStringLiteral("E2"), QStringLiteral("Direct"), QStringLiteral("S"));
        addUser(QStringLiteral("E2"), QStringLiteral("direct"), QStringLiteral("pw"));
        grantEmployee(QStringLiteral("E2"), {41});
    }
};

TEST(ButtonLetters, WrittenInOrderAndReadLetterByLetter) {
    EXPECT_EQ(UserRights::lettersText(true, true, true, true, true, true), QStringLiteral("XSEDCPH"));
    EXPECT_EQ(UserRights::lettersText(false, false, false, false, false, false), QStringLiteral("X"));
    EXPECT_EQ(UserRights::lettersText(true, false, false, false, true, true), QStringLiteral("XSPH"));
    EXPECT_TRUE(UserRights::lettersGrant(QStringLiteral("XSH"), QLatin1Char('H')));
    EXPECT_FALSE(UserRights::lettersGrant(QStringLiteral("XSH"), QLatin1Char('X')));
    EXPECT_FALSE(UserRights::lettersGrant(QStringLiteral("xsh"), QLatin1Char('S')));  // upper case only
}

TEST_F(RightsTest, MenuRightsComeFromTheRoleOrTheEmployeeByMenuId) {
    // Nobody logged in: only the always-allowed id.
    EXPECT_TRUE(RightsHook::holdsMenu(500));
    EXPECT_FALSE(RightsHook::holdsMenu(22));
    EXPECT_FALSE(RightsHook::holdsMenu(0));

    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    EXPECT_EQ(gRoleId, QStringLiteral("R5"));
    for (int id : {11, 21, 22, 80, 500, 0}) EXPECT_TRUE(RightsHook::holdsMenu(id)) << id;
    for (int id : {23, 41, 90}) EXPECT_FALSE(RightsHook::holdsMenu(id)) << id;

    loginAs(QStringLiteral("direct"), QStringLiteral("pw"));
    EXPECT_TRUE(gRoleId.isEmpty());
    EXPECT_TRUE(RightsHook::holdsMenu(41));
    EXPECT_FALSE(RightsHook::holdsMenu(22));  // the previous user's role does not follow

    loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    for (int id : {22, 90, 999, 12345}) EXPECT_TRUE(RightsHook::holdsMenu(id)) << id;

    // A closed company connection holds nothing; a lock-down leaves the login
    // values to the next login.
    Connection closed;
    EXPECT_FALSE(UserRights::holdsMenu(closed, 22));
    sbLockMenus(nullptr);
    EXPECT_EQ(gUserId, QStringLiteral("Admin"));
}

TEST_F(RightsTest, WithoutTheUsersAreaOnlyTheAdministratorHoldsRights) {
    const auto menuRight = std::exchange(RightsHook::menuRight, nullptr);
    const auto buttonRight = std::exchange(RightsHook::buttonRight, nullptr);
    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    EXPECT_TRUE(RightsHook::holdsMenu(500));
    EXPECT_FALSE(RightsHook::holdsMenu(22));
    EXPECT_FALSE(RightsHook::holdsButton(22, QLatin1Char('S')));
    loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    EXPECT_TRUE(RightsHook::holdsMenu(22));
    RightsHook::menuRight = menuRight;
    RightsHook::buttonRight = buttonRight;
}

TEST_F(RightsTest, ButtonRightsFollowTheRoleLetters) {
    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    const struct {
        int menuId;
        const char* granted;
    } cases[] = {
        {22, "SH"},      // "XSH"
        {80, "SEDCHP"},  // empty letters: no restriction
        {23, ""},        // no right to the menu at all
    };
    for (const auto& c : cases)
        for (QChar letter : QStringLiteral("SEDCHP"))
            EXPECT_EQ(RightsHook::holdsButton(c.menuId, letter), QString::fromLatin1(c.granted).contains(letter))
                << c.menuId << " " << letter.toLatin1();

    // The direct-rights employee has no button restrictions on its menus.
    loginAs(QStringLiteral("direct"), QStringLiteral("pw"));
    EXPECT_TRUE(RightsHook::holdsButton(41, QLatin1Char('D')));
}

TEST_F(RightsTest, SubfnPrevShowsExactlyTheGrantedButtons) {
    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    conn().execute(QStringLiteral("INSERT INTO RolePrivileage VALUES (5, 'R5', 23, 'X'), (6, 'R5', 24, 'XsHHPq')"));
    const struct {
        int menuId;
        const char* visible;
    } cases[] = {{22, "SH"}, {23, ""}, {24, "HP"}, {80, "SEDCHP"}, {41, "SEDCHP"}};
    for (const auto& c : cases) {
        ButtonWindow w;
        subfnPrev(gConn, &w.window, c.menuId);
        EXPECT_EQ(w.visible(), QString::fromLatin1(c.visible)) << c.menuId;
        EXPECT_EQ(w.window.property("menuId").toInt(), c.menuId);
    }

    // No restriction leaves hidden buttons hidden; a window without Delete gets the rest.
    ButtonWindow pre;
    pre.window.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->hide();
    subfnPrev(gConn, &pre.window, 80);
    EXPECT_EQ(pre.visible(), QStringLiteral("SEDCH"));
    ButtonWindow noDelete(false);
    subfnPrev(gConn, &noDelete.window, 22);
    EXPECT_EQ(noDelete.visible(), QStringLiteral("SH"));

    // subBtnCtrl: the buttons handed over, any of them missing.
    ButtonWindow handed;
    auto* show = handed.window.findChild<QPushButton*>(QStringLiteral("cmdShow"));
    auto* clear = handed.window.findChild<QPushButton*>(QStringLiteral("CmdClear"));
    subBtnCtrl(gConn, 22, nullptr, nullptr, nullptr, show, nullptr, clear);
    EXPECT_FALSE(show->isHidden());
    EXPECT_TRUE(clear->isHidden());
    EXPECT_EQ(handed.window.property("menuId").toInt(), 22);
    EXPECT_FALSE(RightsHook::windowHoldsButton(&handed.window, QLatin1Char('C')));
    EXPECT_TRUE(RightsHook::windowHoldsButton(&handed.window, QLatin1Char('H')));
}

// ---- grants (the lock-down and the grant steps themselves: core's MainWindowParts) -----------

TEST_F(RightsTest, GrantsReadTheRoleOrTheEmployeeRowsAndAFailingQueryGrantsNothing) {
    FakeMainWindow main;
    sbLockMenus(main.window());
    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    sbGrantMenus(gConn, main.window(), QStringLiteral("M"), gEmpId, gRoleId);
    EXPECT_EQ(main.shownItems(), (QStringList{"MnuLockwindow", "mnuGraphs", "mnuLogout", "mnuMultiUser", "mnuSales",
                                              "mnuSalesInvoice", "mnuTransaction", "mnufile"}));

    FakeMainWindow direct;
    sbLockMenus(direct.window());
    conn().execute(QStringLiteral("DELETE FROM EmpPrivileage WHERE Empid = 'E2'"));
    grantEmployee(QStringLiteral("E2"), {11, 21, 22});
    sbGrantMenus(gConn, direct.window(), QStringLiteral("S"), QStringLiteral("E2"), QString());
    EXPECT_EQ(direct.shownItems(), (QStringList{"MnuLockwindow", "mnuGraphs", "mnuLogout", "mnuSales", "mnuSalesInvoice",
                                                "mnuTransaction", "mnufile"}));

    FakeMainWindow other;
    sbLockMenus(other.window());
    Connection closed;
    sbGrantMenus(closed, other.window(), QStringLiteral("M"), QStringLiteral("E1"), QStringLiteral("R5"));
    EXPECT_EQ(other.shownItems(), (QStringList{"MnuLockwindow", "mnuGraphs", "mnuLogout", "mnufile"}));
}

TEST_F(RightsTest, CompanyOptionsHideFeaturesButNeverShowAMenuWithoutItsRight) {
    FakeMainWindow main;
    sbLockMenus(main.window());
    conn().execute(QStringLiteral("INSERT INTO RolePrivileage VALUES (9, 'R5', 2, ''), (10, 'R5', 4, '')"));
    loginAs(QStringLiteral("clerk"), QStringLiteral("pw"));
    sbGrantMenus(gConn, main.window(), QStringLiteral("M"), gEmpId, gRoleId);
    gCompDistributor = true;
    gBlnManufacturer = false;
    gBlnInsurance = true;
    gBlnMultiCurrency = true;
    sbShowOptionMenus(main.window());
    EXPECT_TRUE(main.item(QStringLiteral("mnuDistributor"))->isVisible());
    EXPECT_FALSE(main.item(QStringLiteral("mnuManufacturer"))->isVisible());  // granted, but not used by the company
    EXPECT_TRUE(main.item(QStringLiteral("mnuInsuranceCompanies"))->isVisible());
    EXPECT_TRUE(main.item(QStringLiteral("mnuComparative"))->isVisible());
    EXPECT_FALSE(main.item(QStringLiteral("mnuPOS"))->isVisible());  // Sales > POS is not granted to R5
    EXPECT_FALSE(main.button(QStringLiteral("a183"))->isVisible());   // nor the currency report

    // Without the right to menu id 4 the option shows nothing.
    conn().execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid = 'R5' AND menuid = 4"));
    sbShowOptionMenus(main.window());
    EXPECT_FALSE(main.item(QStringLiteral("mnuDistributor"))->isVisible());
    gCompDistributor = gBlnInsurance = gBlnMultiCurrency = false;

    sbShowLoggedIn(main.window(), gUserId);
    EXPECT_EQ(main.item(QStringLiteral("mnuLogin"))->text(), QStringLiteral("clerk  Logged in"));
    EXPECT_FALSE(main.item(QStringLiteral("mnuLogin"))->isEnabled());
    EXPECT_TRUE(main.item(QStringLiteral("mnuLogout"))->isEnabled());
    EXPECT_TRUE(main.item(QStringLiteral("mnuWindow"))->isVisible());
}

// The toolbar follows the lock-down and the grant: Open Company and Exit stay
// through a lock-down; a grant by role shows its items' buttons, Log Off and the
// separators but never a3001 or Information; a grant to the employee itself
// shows only its items' buttons beside Open Company and Exit, also after a
// logout and a login again.
TEST_F(RightsTest, TheToolbarFollowsTheLockDownAndTheGrant) {
    FakeMainWindow main;
    const auto lock = [&] { sbLockMenus(main.window()); };
    lock();
    EXPECT_EQ(main.shownButtons(), (QStringList{"a1000", "a3000"}));

    const struct {
        const char* kind;
        const char* holder;
        QStringList buttons;
    } cases[] = {
        {"M", "R5", {"a1000", "a2000", "a3000", "|", "a22", "a80"}},
        {"S", "E2", {"a1000", "a3000"}},
        {"M", "R9", {"a1000", "a2000", "a3000", "|"}},  // a role without rows
        {"S", "E2", {"a1000", "a3000"}},                 // out and in again as the employee itself
    };
    for (const auto& c : cases) {
        lock();
        const bool byRole = QLatin1String(c.kind) == QLatin1String("M");
        sbGrantMenus(gConn, main.window(), QString::fromLatin1(c.kind), byRole ? QString() : QString::fromLatin1(c.holder),
                     byRole ? QString::fromLatin1(c.holder) : QString());
        EXPECT_EQ(main.shownButtons(), c.buttons) << c.kind << " " << c.holder;
    }
}
