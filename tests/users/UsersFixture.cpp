#include "UsersFixture.h"

#include "core/hooks/WindowRegistry.h"
#include "platform/MsgBox.h"
#include "users/LoginService.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"
#include "users/UsersWindows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {
QString gAdminRecord;  // the template's record of the built-in login
}

void UsersDbTest::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    gAdminRecord = conn().scalar(QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = 'Admin'")).toString();
}

void UsersDbTest::TearDownTestSuite() { ProgramCompanyDbTest::TearDownTestSuite(); }

void UsersDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    Connection& c = conn();
    c.execute(QStringLiteral("DELETE FROM Employee WHERE Empid <> 'E0'"));
    c.execute(QStringLiteral("DELETE FROM User_Details WHERE Empid <> 'E0'"));
    c.execute(QStringLiteral("UPDATE User_Details SET Userpassword = ? WHERE Empid = 'E0'"), {gAdminRecord});
    c.execute(QStringLiteral("DELETE FROM RoleMain WHERE Roleid <> 'R1'"));
    c.execute(QStringLiteral("DELETE FROM RoleUsers WHERE NOT (Roleid = 'R1' AND Empid = 'E0')"));
    c.execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid <> 'R1'"));
    c.execute(QStringLiteral("DELETE FROM EmpPrivileage WHERE Empid <> 'E0'"));
    c.execute(QStringLiteral("DELETE FROM Menu_Details WHERE Menuid >= 900"));
    c.execute(QStringLiteral("UPDATE `code` SET `MaxValue` = 0 WHERE cid = 'Empid'"));
    c.execute(QStringLiteral("UPDATE `code` SET `MaxValue` = 1 WHERE cid = 'Roleid'"));

    registerUsersWindows();
    LoginService::clearLogin();
    gCurEmpId.clear();
    gEmpRightsMode = false;
    gEmpSM = QStringLiteral("M");
    gEscPressed = false;
    messages.clear();
    answers.clear();
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages.append({r.text, r.title, r.buttons, r.icon});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
}

void UsersDbTest::TearDown() {
    for (const QPointer<QWidget>& w : std::as_const(windows_))
        if (w) delete w.data();
    windows_.clear();
    // Windows the code under test opened through the registry.
    for (const char* name : {"frmLogin", "frmEmployee", "frmUsers", "frmRoles", "frmChangePassword", "frmLockScreen",
                             "frmEmployeeRole"})
        if (QWidget* w = WindowRegistry::existingWindow(QLatin1String(name))) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    MsgBox::setHandler({});
    LoginService::clearLogin();
}

QStringList UsersDbTest::texts() const {
    QStringList t;
    for (const Message& m : messages) t << m.text;
    return t;
}

void UsersDbTest::addEmployee(const QString& empId, const QString& name, const QString& kind, bool active) {
    conn().execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SM, SalesMan, ActiveEmp) VALUES (?, ?, 'Sales', ?, 0, ?)"),
                   {empId, name, kind, active ? 1 : 0});
}

void UsersDbTest::addUser(const QString& empId, const QString& userId, const QString& password) {
    conn().execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) VALUES (?, ?, '', '', ?)"),
                   {userId, empId, fnHashPassword(password)});
}

void UsersDbTest::addRole(const QString& roleId, const QString& name, const QStringList& members,
                          const QList<MenuRight>& rights) {
    conn().execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES (?, ?)"), {roleId, name});
    for (const QString& m : members)
        conn().execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES (?, ?)"), {roleId, m});
    for (const MenuRight& r : rights)
        conn().execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) VALUES (?, ?, ?, ?)"),
                       {r.position, roleId, r.menuId, r.letters});
}

void UsersDbTest::grantEmployee(const QString& empId, const QList<int>& menuIds) {
    int position = 1;
    for (int id : menuIds)
        conn().execute(QStringLiteral("INSERT INTO EmpPrivileage (Empprevid, Empid, menuid) VALUES (?, ?, ?)"),
                       {position++, empId, id});
}

QVariant UsersDbTest::value(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params); }

int UsersDbTest::count(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params).toInt(); }

void UsersDbTest::loginAs(const QString& userId, const QString& password) {
    const LoginResult r = LoginService::check(gConn, userId, password);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    LoginService::applyLogin(r);
}

void UsersDbTest::showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w->window());
    (void)QTest::qWaitForWindowActive(w->window(), 1000);
    QCoreApplication::processEvents();
}

// ---- the main window stand-in ---------------------------------------------------------

namespace {

QAction* addItem(QMenu* menu, QObject* owner, const char* name, int id) {
    QAction* a = menu->addAction(QString::fromLatin1(name));
    a->setParent(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("menuId", id);
    a->setProperty("HelpContextID", id);
    return a;
}

QMenu* addMenu(QWidget* parentMenu, QObject* owner, const char* name, int id) {
    auto* menu = new QMenu(QString::fromLatin1(name), qobject_cast<QWidget*>(owner));
    menu->setObjectName(QString::fromLatin1(name));
    QAction* a = menu->menuAction();
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("menuId", id);
    a->setProperty("HelpContextID", id);
    if (auto* bar = qobject_cast<QMenuBar*>(parentMenu)) bar->addMenu(menu);
    else if (auto* m = qobject_cast<QMenu*>(parentMenu)) m->addMenu(menu);
    return menu;
}

}  // namespace

FakeMainWindow::FakeMainWindow() : main_(new QMainWindow) {
    main_->setObjectName(QStringLiteral("mdiOrbane"));
    auto* area = new QMdiArea(main_);
    area->setObjectName(QStringLiteral("mdiArea"));
    main_->setCentralWidget(area);
    QMenuBar* bar = main_->menuBar();
    QMenu* file = addMenu(bar, main_, "mnufile", 500);
    addItem(file, main_, "mnuLogin", 500)->setVisible(false);
    addItem(file, main_, "mnuLogout", 500);
    QMenu* master = addMenu(bar, main_, "mnuMaster", 2);
    addItem(master, main_, "mnuAccount", 3);
    addItem(master, main_, "mnuManufacturer", 4);
    addItem(master, main_, "mnuDistributor", 4);
    addItem(master, main_, "mnuInsuranceCompanies", 0);
    QMenu* trans = addMenu(bar, main_, "mnuTransaction", 11);
    QMenu* sales = addMenu(trans, main_, "mnuSales", 21);
    addItem(sales, main_, "mnuPOS", 206);
    addItem(sales, main_, "mnuSalesInvoice", 22);
    QMenu* reports = addMenu(bar, main_, "mnuReports", 49);
    addItem(reports, main_, "mnuRptForeignCurTrans", 183);
    QMenu* graphs = addMenu(bar, main_, "mnuGraphs", 500);
    addItem(graphs, main_, "mnuComparative", 0);
    QMenu* tools = addMenu(bar, main_, "mnutools", 77);
    QMenu* admin = addMenu(tools, main_, "mnuAdmin", 78);
    QMenu* security = addMenu(admin, main_, "mnuSecurity", 79);
    addItem(security, main_, "mnuMultiUser", 80);
    addItem(security, main_, "mnuChangePass", 81);
    addItem(admin, main_, "mnuRoles", 90);
    QMenu* window = addMenu(bar, main_, "mnuWindow", 500);
    addItem(window, main_, "MnuLockwindow", 500);

    auto* toolbar = main_->addToolBar(QStringLiteral("tbMenu"));
    toolbar->setObjectName(QStringLiteral("tbMenu"));
    for (const char* key : {"a1000", "a2000", "a3000"}) toolbar->addAction(QString::fromLatin1(key))->setObjectName(QString::fromLatin1(key));
    toolbar->addSeparator();
    for (const char* key : {"a3001", "a3002", "a22", "a80", "a183"})
        toolbar->addAction(QString::fromLatin1(key))->setObjectName(QString::fromLatin1(key));

    auto* status = new QStatusBar(main_);
    status->setObjectName(QStringLiteral("sbOrbane"));
    main_->setStatusBar(status);
    for (int i = 1; i <= 4; ++i) {
        auto* l = new QLabel(status);
        l->setObjectName(QStringLiteral("sbOrbanePanel%1").arg(i));
        status->addWidget(l);
    }
    WindowRegistry::setMainWindow(main_);
}

FakeMainWindow::~FakeMainWindow() {
    WindowRegistry::setMainWindow(nullptr);
    gLockedMenus.clear();
    delete main_;
}

QAction* FakeMainWindow::item(const QString& name) const { return main_->findChild<QAction*>(name); }

QAction* FakeMainWindow::button(const QString& key) const {
    for (QAction* a : main_->findChild<QToolBar*>(QStringLiteral("tbMenu"))->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

QString FakeMainWindow::panel(int n) const {
    auto* l = main_->findChild<QLabel*>(QStringLiteral("sbOrbanePanel%1").arg(n));
    return l ? l->text() : QString();
}

QStringList FakeMainWindow::shownItems() const {
    QStringList names;
    QToolBar* bar = main_->findChild<QToolBar*>(QStringLiteral("tbMenu"));
    const QList<QAction*> buttons = bar->actions();
    for (QAction* a : main_->findChildren<QAction*>()) {
        if (buttons.contains(a) || !a->property("menuId").isValid()) continue;
        if (a->isVisible() && a->isEnabled() && !names.contains(a->objectName())) names << a->objectName();
    }
    names.sort();
    return names;
}

QStringList FakeMainWindow::shownButtons() const {
    QStringList keys;
    for (QAction* a : main_->findChild<QToolBar*>(QStringLiteral("tbMenu"))->actions())
        if (a->isVisible()) keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return keys;
}
