#include "CompanyCopy.h"

#include "accounts/frmBankRecollection.h"
#include "accounts/frmCheques.h"
#include "accounts/frmJourEntry.h"
#include "company/CompanyWindows.h"
#include "company/FinancialPeriod.h"
#include "company/NewCompany.h"
#include "company/frmCompany.h"
#include "company/frmPeriod.h"
#include "core/db/TemplateDatabase.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "sales/frmCounterSales.h"
#include "sales/frmPOS.h"
#include "stock/frmMR.h"
#include "stock/frmStockTransfer.h"
#include "support/TestDatabase.h"
#include "users/AdminPassword.h"
#include "users/LoginService.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"
#include "users/UsersWindows.h"
#include "users/frmChangePassword.h"
#include "users/frmEmployee.h"
#include "users/frmEmployeeRole.h"
#include "users/frmRoles.h"
#include "users/frmUsers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>

// Every save, edit, clear and print handler of the windows built so far checks
// its button right when it runs, not only by the buttons it shows: with
// show-only rights ("XH") on every menu, each press is refused and nothing is
// stored; and a window that acts under no menu refuses even the administrator.
namespace {

QString companyDb() { return QStringLiteral("t_rights_%1").arg(QCoreApplication::applicationPid()); }

struct Press {
    const char* what;
    int menuId;
    // The window carries a menu of its own whoever opens it.
    bool ownMenu;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> press;
};

template <typename W>
std::function<void(QWidget*)> call(void (W::*handler)()) {
    return [handler](QWidget* w) { (static_cast<W*>(w)->*handler)(); };
}

template <typename W>
std::function<QWidget*()> make() {
    return [] { return new W; };
}

}  // namespace

class ButtonRightsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        makeSuiteCompany(companyDb());
        gConn.open(TestServer::connectionString(companyDb()));
        // The clerk's role shows every window it may open and lets it save nothing.
        gConn.execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES "
                                     "('E1', 'Clerk', 'Sales', 'M', 0, 1), ('E3', 'Direct', 'Sales', 'S', 0, 1)"));
        gConn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                     "VALUES ('clerk', 'E1', '', '', ?), ('direct', 'E3', '', '', ?)"),
                      {fnHashPassword(QStringLiteral("pw")), fnHashPassword(QStringLiteral("pw"))});
        gConn.execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R5', 'Show only')"));
        gConn.execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES ('R5', 'E1')"));
        int position = 1;
        for (int menu : {80, 81, 82, 90, 93, 100, 206, 101, 202, 116, 28, 29, 30, 31, 121, 106})
            gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) VALUES (?, 'R5', ?, 'XH')"),
                          {position++, menu});
    }
    static void TearDownTestSuite() { dropSuiteCompany(companyDb()); }
    void SetUp() override {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return r.buttons == MsgBox::YesNo ? int(MsgBox::No) : int(MsgBox::Ok);
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        LoginService::clearLogin();
        gCurEmpId.clear();
    }
    static void login(const QString& user, const QString& password) {
        const LoginResult r = LoginService::check(gConn, user, password);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        LoginService::applyLogin(r);
    }
    static QString stored(const QString& sql) { return gConn.scalar(sql).toString(); }

    QStringList shown;
};

TEST_F(ButtonRightsTest, ShowOnlyRightsRefuseEveryHandlerAndAWindowWithoutAMenuRefusesEveryone) {
    QWidget reportCaller;
    const Press presses[] = {
        {"Employee Save", 80, true, make<frmEmployee>(), call(&frmEmployee::CmdSave_Click)},
        {"Employee Clear", 80, true, make<frmEmployee>(), call(&frmEmployee::CmdClear_Click)},
        {"Users OK", 80, false, make<frmUsers>(), call(&frmUsers::CmdSave_Click)},
        {"Users Clear", 80, false, make<frmUsers>(), call(&frmUsers::CmdClear_Click)},
        {"Roles Save", 90, false, make<frmRoles>(), call(&frmRoles::CmdSave_Click)},
        {"Roles Clear", 90, false, make<frmRoles>(), call(&frmRoles::CmdClear_Click)},
        {"Employee rights Apply", 90, false,
         [] {
             gCurEmpId = QStringLiteral("E3");  // selected, with its login, when the window activates
             auto* w = new frmEmployeeRole;
             w->Activate();
             return w;
         },
         call(&frmEmployeeRole::CmdApply_Click)},
        {"Employee rights Clear", 90, false, make<frmEmployeeRole>(), call(&frmEmployeeRole::CmdClear_Click)},
        {"Change Password OK", 81, true, make<frmChangePassword>(), call(&frmChangePassword::cmdOK_Click)},
        {"Period Edit", 93, false, make<frmPeriod>(), call(&frmPeriod::cmdedit_Click)},
        {"Period OK", 93, false, make<frmPeriod>(), call(&frmPeriod::CmdSave_Click)},
        {"Company Information OK", 100, false, make<frmCompany>(), call(&frmCompany::cmdclose_Click)},
        {"Report Print", 82, false,
         [&reportCaller] {
             FrmReport::CreateReport(&reportCaller, 0);
             return static_cast<QWidget*>(&FrmReport::current());
         },
         [](QWidget* w) { static_cast<FrmReport*>(w)->toolbarButton(6)->trigger(); }},
        {"POS Save", 206, false, make<frmPOS>(), call(&frmPOS::CmdSave_Click)},
        {"POS Delete", 206, false, make<frmPOS>(), call(&frmPOS::CmdDelete_Click)},
        {"POS Hold", 206, false, make<frmPOS>(), call(&frmPOS::CmdHold_Click)},
        {"Counter Sales Save", 101, false, make<frmCounterSales>(), call(&frmCounterSales::CmdSave_Click)},
        {"Counter Sales Delete", 101, false, make<frmCounterSales>(), call(&frmCounterSales::CmdDelete_Click)},
        {"Cheques Save", 202, false, make<frmCheques>(), call(&frmCheques::CmdSave_Click)},
        {"Cheques Delete", 202, false, make<frmCheques>(), call(&frmCheques::CmdDelete_Click)},
        {"Bank Reconciliation Save", 116, false, make<frmBankRecollection>(), call(&frmBankRecollection::CmdSave_Click)},
        {"Journal Entry Save", 28, false, make<frmJourEntry>(), call(&frmJourEntry::CmdSave_Click)},
        {"Journal Entry Delete", 28, false, make<frmJourEntry>(), call(&frmJourEntry::CmdDelete_Click)},
        {"Credit Note Save", 29, false, make<frmCrNote>(), call(&frmJourEntry::CmdSave_Click)},
        {"Debit Note Save", 30, false, make<frmDbNote>(), call(&frmJourEntry::CmdSave_Click)},
        {"Opening Balance Save", 31, false, make<frmJournalPro>(), call(&frmJourEntry::CmdSave_Click)},
        {"Stock Transfer Save", 121, false, make<frmStockTransfer>(), call(&frmStockTransfer::CmdSave_Click)},
        {"Stock Transfer Delete", 121, false, make<frmStockTransfer>(), call(&frmStockTransfer::CmdDelete_Click)},
        {"Material Receipt Save", 106, false, make<frmMR>(), call(&frmMR::CmdSave_Click)},
        {"Material Receipt Delete", 106, false, make<frmMR>(), call(&frmMR::CmdDelete_Click)},
    };
    const auto documents = [] {
        return stored(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM transactionmaster), '/', "
                                     "(SELECT COUNT(*) FROM generalledger), '/', (SELECT COUNT(*) FROM chequesrcvd))"));
    };
    const QString documentsBefore = documents();
    const QString period = stored(QStringLiteral("SELECT GROUP_CONCAT(ParamValue ORDER BY ParamName) FROM ParamList WHERE ParamType = 6"));
    const QString company = stored(QStringLiteral("SELECT CompName FROM company"));
    const QString directRights = stored(QStringLiteral("SELECT COUNT(*) FROM EmpPrivileage WHERE Empid = 'E3'"));

    for (const bool administrator : {false, true}) {
        if (administrator)
            login(QStringLiteral("Admin"), QStringLiteral("admin"));
        else
            login(QStringLiteral("clerk"), QStringLiteral("pw"));
        for (const Press& p : presses) {
            if (administrator && p.ownMenu) continue;
            // The clerk's windows act under their menus; the administrator's under none.
            RightsHook::actUnder(&reportCaller, administrator ? -1 : p.menuId);
            QPointer<QWidget> w = p.open();
            if (!administrator) RightsHook::actUnder(w, p.menuId);
            shown.clear();
            p.press(w);
            EXPECT_EQ(shown, QStringList{RightsHook::kNoRightMessage}) << p.what << (administrator ? " (no menu)" : "");
            delete w.data();
        }
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT GROUP_CONCAT(ParamValue ORDER BY ParamName) FROM ParamList WHERE ParamType = 6")),
              period);
    EXPECT_EQ(stored(QStringLiteral("SELECT CompName FROM company")), company);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM EmpPrivileage WHERE Empid = 'E3'")), directRights);
    EXPECT_EQ(documents(), documentsBefore);
}

// New Company gives the built-in administrator the installation's initial
// password, and the first login with it is sent on to change it.
TEST_F(ButtonRightsTest, ANewCompanyTakesTheInstallationsAdministratorPassword) {
    QTemporaryDir dir;
    AdminPassword::setPathOverride(dir.filePath(QStringLiteral("admin-password")));
    ASSERT_TRUE(AdminPassword::setInitialPassword(QStringLiteral("Chemist 7")));
    const QString name = QStringLiteral("t_admin_%1").arg(QCoreApplication::applicationPid());
    Connection server;
    server.open(TestServer::connectionString());
    TemplateDatabase::dropDatabase(server, name);
    NewCompany::createCompanyDatabase(server, TemplateDatabase::name(), name, false);

    Connection company;
    company.open(TestServer::connectionString(name));
    EXPECT_EQ(LoginService::check(company, QStringLiteral("Admin"), QStringLiteral("admin")).outcome,
              LoginResult::WrongPassword);
    const LoginResult first = LoginService::check(company, QStringLiteral("Admin"), QStringLiteral("Chemist 7"));
    EXPECT_TRUE(first.ok());
    EXPECT_TRUE(first.mustChangePassword);
    company.close();
    TemplateDatabase::dropDatabase(server, name);
    AdminPassword::setPathOverride(QString());
}
