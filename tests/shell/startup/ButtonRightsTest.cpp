#include "CompanyCopy.h"

#include "accounts/AccountsReports.h"
#include "accounts/AccountsWindows.h"
#include "accounts/BooksWindows.h"
#include "accounts/ChequeWindows.h"
#include "accounts/DuesReports.h"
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
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/hooks/LookupList.h"
#include "core/ui/ChartPrinting.h"
#include "core/state/ProgramState.h"
#include "libs/lookup/ProductLibrary.h"
#include "masters/InsuranceStore.h"
#include "masters/MastersWindows.h"
#include "masters/frmInsurance.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "printing/PrintingWindows.h"
#include "purchase/PurchaseWindows.h"
#include "reports/FrmReport.h"
#include "reports/ReportsWindows.h"
#include "sales/SalesWindows.h"
#include "sales/frmCounterSales.h"
#include "sales/frmPOS.h"
#include "settings/SettingsWindows.h"
#include "shell/FormAccess.h"
#include "shell/MenuCommands.h"
#include "shell/MenuTree.h"
#include "shell/ShellWindows.h"
#include "stock/StockWindows.h"
#include "stock/frmMR.h"
#include "stock/frmStockTransfer.h"
#include "support/Restore.h"
#include "support/TableChecksums.h"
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
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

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

// Every area's windows, registered as the program registers them when it starts.
void registerEveryWindow() {
    registerShellWindows();
    registerCompanyWindows();
    registerUsersWindows();
    registerSettingsWindows();
    registerMastersWindows();
    registerSalesWindows();
    registerAccountsWindows();
    registerAccountsReports();
    registerStockWindows();
    registerDuesReports();
    registerPrintingWindows();
    registerBooksWindows();
    registerChequeWindows();
    registerPurchaseWindows();
    registerProductLibrary();
}

// The menu id the main window's first command that opens the window gives it;
// -1 when no command opens it.
int commandMenuId(const QString& window) {
    for (const ShellCommand::Command& c : MenuCommands::all()) {
        if (c.window != window) continue;
        for (const MenuTree::Item& it : MenuTree::items())
            if (c.item == QLatin1String(it.name)) return it.menuId;
    }
    return -1;
}

// A button of a window, found again in a new instance by its name and its place
// among the buttons of that name.
struct ButtonRef {
    QString name;
    int nth = 0;
};

// The window's push and tool buttons and the actions of its tool bars.
QList<QObject*> buttonsOf(QWidget* w) {
    QList<QObject*> out;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && !b->isCheckable() &&
            !b->objectName().isEmpty() && !b->objectName().startsWith(QLatin1String("qt_")))
            out << b;
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty()) out << a;
    return out;
}

QList<ButtonRef> buttonRefs(QWidget* w) {
    QList<ButtonRef> refs;
    QHash<QString, int> seen;
    for (QObject* o : buttonsOf(w)) refs.append({o->objectName(), seen[o->objectName()]++});
    return refs;
}

QObject* findButton(QWidget* w, const ButtonRef& ref) {
    int n = 0;
    for (QObject* o : buttonsOf(w))
        if (o->objectName() == ref.name && n++ == ref.nth) return o;
    return nullptr;
}

// The registered window of that name, if one is open, closed and destroyed.
void dropWindow(const QString& name) {
    if (QPointer<QWidget> w = WindowRegistry::existingWindow(name)) {
        w->close();
        if (w) w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Takes off again, as it goes, every window registered after it was made:
// the other tests of this program see only the windows registered before.
struct KeptRegistrations {
    QStringList keep = WindowRegistry::names();
    ~KeptRegistrations() {
        for (const QString& name : WindowRegistry::names())
            if (!keep.contains(name)) {
                WindowRegistry::unregisterWindow(name);
                ShellHooks::multiInstanceFactories().remove(name);
            }
        registerLookupLists({}, {});
    }
};

// The main window, the program's start, the login and the lock are driven by their own tests.
const QStringList kDrivenWindows{QStringLiteral("mdiOrbane"), QStringLiteral("frmSplash"),
                                 QStringLiteral("frmNewInstall"), QStringLiteral("frmLogin"),
                                 QStringLiteral("frmLockScreen")};

// The report windows (FrmReport) standing now.
QSet<QWidget*> reportWindows() {
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<FrmReport*>(w)) out << w;
    return out;
}

// The window's buttons named `name` (case aside) or captioned `caption`.
QList<QPointer<QAbstractButton>> buttonsNamed(QWidget* w, const char* name, const char* caption) {
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (!b->isCheckable() && (b->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 ||
                                  QString(b->text()).remove(QLatin1Char('&')) == QLatin1String(caption)))
            out << b;
    return out;
}

void press(QObject* button) {
    if (auto* b = qobject_cast<QAbstractButton*>(button)) {
        b->setEnabled(true);
        b->click();
    } else if (auto* a = qobject_cast<QAction*>(button)) {
        a->setEnabled(true);
        a->trigger();
    }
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
        gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) "
                                     "SELECT Menuid, 'R5', Menuid, 'XH' FROM menu_details"));
        // A login with no rights at all, and one whose role holds the Insurance Company right.
        gConn.execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES "
                                     "('E4', 'Nobody', 'Sales', 'M', 0, 1), ('E5', 'Claims', 'Sales', 'M', 0, 1)"));
        gConn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                     "VALUES ('nobody', 'E4', '', '', ?), ('claims', 'E5', '', '', ?)"),
                      {fnHashPassword(QStringLiteral("pw")), fnHashPassword(QStringLiteral("pw"))});
        gConn.execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R6', 'None'), ('R7', 'Claims')"));
        // A login whose role holds every right but Show's, on every menu.
        gConn.execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES "
                                     "('E6', 'Viewer', 'Sales', 'M', 0, 1)"));
        gConn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                     "VALUES ('noshow', 'E6', '', '', ?)"),
                      {fnHashPassword(QStringLiteral("pw"))});
        gConn.execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R8', 'All but show')"));
        gConn.execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES ('R8', 'E6')"));
        gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) "
                                     "SELECT 100000 + Menuid, 'R8', Menuid, 'XSEDCP' FROM menu_details"));
        // A login whose role holds every right but Print's, on every menu.
        gConn.execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES "
                                     "('E7', 'Reader', 'Sales', 'M', 0, 1)"));
        gConn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                     "VALUES ('noprint', 'E7', '', '', ?)"),
                      {fnHashPassword(QStringLiteral("pw"))});
        gConn.execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R9', 'All but print')"));
        gConn.execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES ('R9', 'E7')"));
        gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) "
                                     "SELECT 200000 + Menuid, 'R9', Menuid, 'XSEDCH' FROM menu_details"));
        gConn.execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES ('R6', 'E4'), ('R7', 'E5')"));
        gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) VALUES (1, 'R7', 2, ''), "
                                     "(2, 'R7', ?, '')"),
                      {frmInsurance::kRightsMenuId});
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
    static QMap<QString, QString> checksums() { return tableChecksums(gConn); }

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

// Every button of every registered window, pressed with every question answered
// Yes (or OK, Retry), by a user whose role shows every menu and saves nothing
// ("XH"), the window acting under the menu its command gives it (under a menu
// the user holds, for a window no command opens); then by the administrator,
// the window acting under no menu. The company's tables read the same after
// each window. A window is in this table by being registered. One that acts
// under a menu of its own whoever opens it is pressed in the first round only.
// The windows of menu id 500 (File, Window and Help: a company opened or made,
// the login, the lock), which every user holds whole, are not in it.
TEST_F(ButtonRightsTest, NoButtonOfARegisteredWindowStoresWithoutItsRight) {
    const KeptRegistrations kept;
    registerEveryWindow();
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        shown << r.text;
        switch (r.buttons) {
        case MsgBox::YesNo:
        case MsgBox::YesNoCancel: return int(MsgBox::Yes);
        case MsgBox::RetryCancel: return int(MsgBox::Cancel);
        default: return int(MsgBox::Ok);
        }
    });
    // Whatever comes up modal (a file or print dialog, a pop-up menu) is closed again.
    QStringList modals;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            if (!w || !w->isVisible()) continue;
            modals << w->metaObject()->className();
            w->close();
            if (w->isVisible()) w->hide();
        }
    });
    closer.start();

    const QStringList names = WindowRegistry::names();
    ASSERT_GE(names.size(), 60);
    const QStringList& driven = kDrivenWindows;
    constexpr int kShownMenu = 2;  // a menu the clerk holds, show only
    int pressed = 0;
    for (const bool underNoMenu : {false, true}) {
        if (underNoMenu)
            login(QStringLiteral("Admin"), QStringLiteral("admin"));
        else
            login(QStringLiteral("clerk"), QStringLiteral("pw"));
        const QString user = gUserId;
        for (const QString& name : names) {
            if (driven.contains(name)) continue;
            const int commandId = commandMenuId(name);
            if (commandId == 500) continue;
            const int menuId = underNoMenu ? -1 : commandId >= 0 ? commandId : kShownMenu;
            SCOPED_TRACE((name + (underNoMenu ? QStringLiteral(" under no menu") : QStringLiteral(" as the clerk")))
                             .toStdString());
            dropWindow(name);  // one another window opened: each round starts on a new one
            const QWidgetList open0 = QApplication::topLevelWidgets();
            const QSet<QWidget*> before(open0.cbegin(), open0.cend());
            const QMap<QString, QString> sums = checksums();
            QList<ButtonRef> refs;
            bool ownMenu = false;
            const auto open = [&]() -> QWidget* {
                QWidget* w = WindowRegistry::window(name);
                if (!w) return nullptr;
                if (!w->property("rightsTestLoaded").toBool()) {
                    RightsHook::actUnder(w, menuId);
                    w->show();
                    FormAccess::ensureLoaded(w);
                    QCoreApplication::processEvents();
                    w->setProperty("rightsTestLoaded", true);
                    // It took a menu of its own: the administrator holds its rights.
                    ownMenu = underNoMenu && RightsHook::menuIdOfWindow(w) >= 0;
                }
                return w;
            };
            QWidget* first = open();
            ASSERT_TRUE(first);
            if (ownMenu) {
                first->close();
                delete first;
                continue;
            }
            refs = buttonRefs(first);
            for (const ButtonRef& ref : refs) {
                QWidget* w = open();
                if (!w) break;
                QObject* button = findButton(w, ref);
                if (!button) continue;  // a button made later by the window: not this round
                press(button);
                ++pressed;
                QCoreApplication::processEvents();
                ASSERT_EQ(gUserId, user) << ref.name.toStdString() << " ended the login";
            }
            // The windows it opened are closed (and the look-up lists kept, as the program keeps them).
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && !w->parentWidget() && w->windowType() != Qt::Popup) w->close();
            dropWindow(name);
            const QStringList changed = changedTables(sums, checksums());
            EXPECT_TRUE(changed.isEmpty()) << "changed: " << changed.join(QStringLiteral(", ")).toStdString();
        }
    }
    EXPECT_GE(pressed, 200);
}

// The Show button of every registered window (named "cmdShow" or captioned
// "Show"), pressed by a user whose role holds every right of every menu but
// Show's, the window acting under the menu its command gives it; then by the
// administrator, the window acting under no menu. Each press is refused with
// the rights message and nothing else is said. Menu id 0, whose rights every
// login holds whole, is met in the second round only.
TEST_F(ButtonRightsTest, EveryReportWindowRefusesShowWithoutItsRight) {
    const KeptRegistrations kept;
    registerEveryWindow();
    registerReportsWindows();
    // The company's period, as its opening loads it: the windows start their dates there.
    Restore keepPeriod(gPeriodFrom, gPeriodTo);
    const FinancialPeriod::Period period = FinancialPeriod::stored(gConn);
    gPeriodFrom = period.from;
    gPeriodTo = period.to;
    constexpr int kHeldMenu = 2;  // a menu the user holds, for a window no command opens
    QStringList windows;
    for (const bool underNoMenu : {false, true}) {
        if (underNoMenu)
            login(QStringLiteral("Admin"), QStringLiteral("admin"));
        else
            login(QStringLiteral("noshow"), QStringLiteral("pw"));
        for (const QString& name : WindowRegistry::names()) {
            if (kDrivenWindows.contains(name)) continue;
            const int commandId = commandMenuId(name);
            if (commandId == 500 || (commandId == 0 && !underNoMenu)) continue;
            SCOPED_TRACE((name + (underNoMenu ? QStringLiteral(" under no menu") : QStringLiteral(" without the right")))
                             .toStdString());
            dropWindow(name);
            const QWidgetList open0 = QApplication::topLevelWidgets();
            const QSet<QWidget*> before(open0.cbegin(), open0.cend());
            QWidget* w = WindowRegistry::window(name);
            ASSERT_TRUE(w);
            const int menuId = underNoMenu ? -1 : commandId >= 0 ? commandId : kHeldMenu;
            RightsHook::actUnder(w, menuId);
            try {
                w->show();
                FormAccess::ensureLoaded(w);
                QCoreApplication::processEvents();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "opening threw: " << e.what();
            }
            // A window that takes a menu of its own as it loads answers to that menu's rights.
            if (underNoMenu && RightsHook::menuIdOfWindow(w) >= 0) {
                dropWindow(name);
                continue;
            }
            const QList<QPointer<QAbstractButton>> shows = buttonsNamed(w, "cmdShow", "Show");
            if (!shows.isEmpty() && !windows.contains(name)) windows << name;
            for (const QPointer<QAbstractButton>& b : shows) {
                if (!b) continue;
                shown.clear();
                const QSet<QWidget*> reports = reportWindows();
                const QString button = b->objectName();
                try {
                    press(b);
                    QCoreApplication::processEvents();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << button.toStdString() << " threw: " << e.what();
                }
                EXPECT_EQ(shown, QStringList{RightsHook::kNoRightMessage}) << button.toStdString();
                EXPECT_EQ(reportWindows(), reports) << button.toStdString() << " built a report";
            }
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!before.contains(t) && !t->parentWidget() && t->windowType() != Qt::Popup) t->close();
            dropWindow(name);
        }
    }
    EXPECT_GE(windows.size(), 40) << windows.join(QStringLiteral(", ")).toStdString();
}

// Print and Export without the Print right: a user whose role holds every
// right of every menu but Print's opens each registered window under the menu
// its command gives it and presses Show. Every report window a Show builds
// refuses its Print (the page, all pages), its Export (all pages, the page)
// and its e-mail; every Print button of a report or chart window (one with no
// Save) refuses too. Each press is refused with the rights message alone and
// nothing is printed, exported or drawn for a printer.
TEST_F(ButtonRightsTest, EveryReportRefusesPrintAndExportWithoutItsRight) {
    const KeptRegistrations kept;
    registerEveryWindow();
    registerReportsWindows();
    Restore keepPeriod(gPeriodFrom, gPeriodTo);
    const FinancialPeriod::Period period = FinancialPeriod::stored(gConn);
    gPeriodFrom = period.from;
    gPeriodTo = period.to;
    int outputs = 0, chartPrints = 0;
    FrmReport::setOutputHandler([&outputs](FrmReport&, FrmReport::OutputRequest) { ++outputs; });
    QTemporaryDir dir;
    setChartPrinterFactory([&chartPrints, &dir] {
        ++chartPrints;
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        return p;
    });
    struct Ends {
        ~Ends() {
            FrmReport::setOutputHandler({});
            setChartPrinterFactory({});
        }
    } ends;
    // Whatever comes up modal (a print preview) is closed again.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (w && w->isVisible()) w->close();
    });
    closer.start();
    constexpr int kHeldMenu = 2;
    login(QStringLiteral("noprint"), QStringLiteral("pw"));
    QStringList reportsBuilt, printButtons;
    const auto refused = [&](const QString& what, const std::function<void()>& act) {
        shown.clear();
        const int outputsBefore = outputs, chartsBefore = chartPrints;
        try {
            act();
            QCoreApplication::processEvents();
        } catch (const std::exception& e) {
            ADD_FAILURE() << what.toStdString() << " threw: " << e.what();
        }
        EXPECT_EQ(shown, QStringList{RightsHook::kNoRightMessage}) << what.toStdString();
        EXPECT_EQ(outputs, outputsBefore) << what.toStdString() << " printed or exported";
        EXPECT_EQ(chartPrints, chartsBefore) << what.toStdString() << " printed a chart";
    };
    for (const QString& name : WindowRegistry::names()) {
        if (kDrivenWindows.contains(name)) continue;
        const int commandId = commandMenuId(name);
        if (commandId == 500 || commandId == 0) continue;
        SCOPED_TRACE(name.toStdString());
        dropWindow(name);
        const QWidgetList open0 = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(open0.cbegin(), open0.cend());
        const QSet<QWidget*> reportsBefore = reportWindows();
        QWidget* w = WindowRegistry::window(name);
        ASSERT_TRUE(w);
        RightsHook::actUnder(w, commandId >= 0 ? commandId : kHeldMenu);
        try {
            w->show();
            FormAccess::ensureLoaded(w);
            QCoreApplication::processEvents();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening threw: " << e.what();
        }
        const QList<QPointer<QAbstractButton>> shows = buttonsNamed(w, "cmdShow", "Show");
        const bool saves = !buttonsNamed(w, "CmdSave", "Save").isEmpty();
        for (const QPointer<QAbstractButton>& b : shows) {
            if (!b) continue;
            shown.clear();
            try {
                press(b);
                QCoreApplication::processEvents();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "Show threw: " << e.what();
            }
        }
        for (QWidget* built : reportWindows() - reportsBefore) {
            auto* report = qobject_cast<FrmReport*>(built);
            if (!reportsBuilt.contains(name)) reportsBuilt << name;
            const QPointer<FrmReport> alive(report);
            const auto on = [alive](const std::function<void(FrmReport&)>& act) {
                return [alive, act] {
                    if (alive) act(*alive);
                };
            };
            refused(QStringLiteral("Print"), on([](FrmReport& r) { r.toolbarButton(6)->trigger(); }));
            refused(QStringLiteral("Print All Pages"),
                    on([](FrmReport& r) { r.toolbarMenu(6)->actions().at(1)->trigger(); }));
            refused(QStringLiteral("Export All Pages"),
                    on([](FrmReport& r) { r.toolbarMenu(10)->actions().at(0)->trigger(); }));
            refused(QStringLiteral("Export Current Page"),
                    on([](FrmReport& r) { r.toolbarMenu(10)->actions().at(1)->trigger(); }));
            refused(QStringLiteral("E-mail"), on([](FrmReport& r) { r.toolbarButton(13)->trigger(); }));
        }
        if (!saves)
            for (const QPointer<QAbstractButton>& b : buttonsNamed(w, "CmdPrint", "Print")) {
                if (!b || !b->isVisible()) continue;
                printButtons << name;
                refused(QStringLiteral("Print button"), [b] {
                    if (b) press(b);
                });
            }
        for (QWidget* built : reportWindows() - reportsBefore) delete built;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && !t->parentWidget() && t->windowType() != Qt::Popup) t->close();
        dropWindow(name);
    }
    EXPECT_GE(reportsBuilt.size(), 15) << reportsBuilt.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(printButtons.size(), 5) << printButtons.join(QStringLiteral(", ")).toStdString();
}

// The Insurance Company command carries menu id 0, which every login holds: the
// window's buttons answer to its own rights row. A user with show-only rights or
// with none saves, edits and deletes nothing there; a role given the row saves,
// as the administrator does.
TEST_F(ButtonRightsTest, InsuranceCompaniesChangeOnlyWithTheirOwnRight) {
    const auto companies = [] { return stored(QStringLiteral("SELECT COUNT(*) FROM insurance")).toInt(); };
    const int before = companies();
    const auto saveOne = [this](const QString& name, QList<const char*> buttons) {
        QPointer<frmInsurance> w = new frmInsurance;
        RightsHook::actUnder(w, frmInsurance::kMenuId);  // as its menu command leaves it
        w->show();
        QCoreApplication::processEvents();
        w->findChild<QLineEdit*>(QStringLiteral("txtCompany"))->setText(name);
        w->findChild<BCombo*>(QStringLiteral("bcType"))->setListIndex(0);
        w->findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("Pier 4"));
        shown.clear();
        for (const char* button : buttons) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            b->setEnabled(true);
            b->click();
        }
        delete w.data();
    };
    for (const char* user : {"clerk", "nobody"}) {
        login(QString::fromLatin1(user), QStringLiteral("pw"));
        saveOne(QStringLiteral("Shield %1").arg(QString::fromLatin1(user)), {"CmdSave", "cmdedit", "CmdDelete"});
        EXPECT_EQ(shown, QStringList(3, RightsHook::kNoRightMessage)) << user;
        EXPECT_EQ(companies(), before) << user;
    }
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        shown << r.text;
        return int(MsgBox::Yes);
    });
    for (const char* user : {"claims", "Admin"}) {
        login(QString::fromLatin1(user), QString::fromLatin1(QByteArray(user) == "Admin" ? "admin" : "pw"));
        saveOne(QStringLiteral("Shield %1").arg(QString::fromLatin1(user)), {"CmdSave"});
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM insurance WHERE CompanyName = 'Shield %1'")
                             .arg(QString::fromLatin1(user))),
                  QStringLiteral("1"))
            << user << ": " << shown.join(QLatin1Char('|')).toStdString();
    }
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
