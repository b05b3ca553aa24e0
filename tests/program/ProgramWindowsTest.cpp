#include "../shell/ShellFixtures.h"
#include "../shell/startup/CompanyCopy.h"

#include "program/ProgramWindows.h"
#include "shell/MenuCommands.h"
#include "support/ModalWindows.h"
#include "users/AdminPassword.h"
#include "users/UsersWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

// The main window as a user meets it, with every area's windows registered by
// the routine the program itself calls, after the administrator's login: each
// command whose window is there can be chosen and opens it.
namespace {

QString companyDb() { return QStringLiteral("t_program_%1").arg(QCoreApplication::applicationPid()); }

void typeLogin(QWidget* login, const QString& user, const QString& password) {
    auto* users = login->findChild<QLineEdit*>(QStringLiteral("txtUsers"));
    auto* pass = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    ASSERT_TRUE(users && pass);
    users->setFocus();
    QTest::keyClicks(users, user);
    pass->setFocus();
    QTest::keyClicks(pass, password);
    QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
}

// The visible windows of that class name, wherever they stand.
QList<QWidget*> shown(const QString& name) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) out << w;
    return out;
}

}  // namespace

class ProgramWindows : public ShellTest {
protected:
    static void SetUpTestSuite() {
        registerProgramWindows();
        makeSuiteCompany(companyDb());
        // Every company option on, so that no item is hidden or disabled by one.
        Connection conn;
        conn.open(TestServer::connectionString());
        const QString db = Connection::quoteDatabaseName(companyDb());
        conn.execute(QStringLiteral("UPDATE %1.ParamList SET ParamValue = '1' WHERE ParamName IN ('BLNAREA', "
                                    "'BLNSALESMAN', 'BLNDOCTOR', 'BLNINSURANCE', 'BLNDEPOT', 'BLNMULTICURRENCY', "
                                    "'blnDosage', 'blnCess', 'BLNMANUFACTURER')")
                         .arg(db));
        conn.execute(QStringLiteral("UPDATE %1.company SET Distributor = 1, TaxApplicable = 1").arg(db));
    }
    static void TearDownTestSuite() { dropSuiteCompany(companyDb()); }

    // The main window loads, opens the start-up company and the administrator logs in.
    void SetUp() override {
        ShellTest::SetUp();
        IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), TestServer::server());
        SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), companyDb());
        // This installation's initial administrator password is another one, so the
        // login is not sent on to the password change.
        AdminPassword::setPathOverride(tmp.filePath(QStringLiteral("admin-password")));
        AdminPassword::setInitialPassword(QStringLiteral("not the template's"));
        delete main;
        whenShown("frmLogin", [](QWidget* login) { typeLogin(login, QStringLiteral("Admin"), QStringLiteral("admin")); });
        main = new mdiOrbane;
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(main->Form_Load());
        ASSERT_EQ(gUserId, "Admin");
        QTest::qWait(20);
    }
    void TearDown() override {
        AdminPassword::setPathOverride(QString());
        ShellTest::TearDown();
        installRightsHooks();
    }

    // The window an MDI child frame holds, by caption.
    QWidget* child(const QString& caption) const {
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->windowTitle() == caption) return f->widget();
        return nullptr;
    }
    int childrenCaptioned(const QString& caption) const {
        int n = 0;
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->windowTitle() == caption) ++n;
        return n;
    }
};

// Every command whose window class is registered is available, and its item
// enabled once the administrator has logged in. (Commands that open no window but call an operation of another
// area or of the machine are enabled when it is there; the next test clicks them.)
TEST_F(ProgramWindows, EveryCommandWhoseWindowIsThereIsAvailable) {
    const QStringList runNothing{QStringLiteral("mnuproducts"), QStringLiteral("mnubatch"),
                                 QStringLiteral("mnuuserwisepur999")};
    QStringList unavailable, disabled;
    int windows = 0;
    for (const ShellCommand::Command& c : MenuCommands::all()) {
        if (runNothing.contains(c.item)) {
            EXPECT_FALSE(MenuCommands::available(c)) << c.item.toStdString();
            continue;
        }
        if (c.window.isEmpty() || !WindowRegistry::isRegistered(c.window)) continue;
        ++windows;
        if (!MenuCommands::available(c)) unavailable << c.item + QStringLiteral(" (") + c.window + QLatin1Char(')');
        QAction* item = MenuTree::action(main, c.item);
        if (!item) ADD_FAILURE() << "no menu item " << c.item.toStdString();
        else if (!item->isVisible() || !item->isEnabled()) disabled << c.item;
    }
    EXPECT_TRUE(unavailable.isEmpty()) << "unavailable: " << unavailable.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(disabled.isEmpty()) << "hidden or disabled after the login: " << disabled.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(windows, 80);  // the areas' windows are registered
}

// Each enabled item, chosen from its menu, does something a user sees; an item
// that opens a window shows that window (or a message saying why it cannot).
TEST_F(ProgramWindows, EveryEnabledItemDoesSomething) {
    // Every window that comes up modal is noted and closed again.
    QStringList modals;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        modals << w->objectName();
        w->close();
        if (w->isVisible()) w->hide();
    });
    closer.start();

    // Exit ends the program: its own tests cover it.
    const QStringList ends{QStringLiteral("mnuExit")};
    // Arranging child windows shows nothing while there are none.
    const QStringList arrangements{QStringLiteral("mnuCascade"), QStringLiteral("mnuArrangeIcons")};
    const auto checks = [this] {
        QStringList on;
        for (QAction* a : main->findChildren<QAction*>())
            if (a->isChecked()) on << a->objectName();
        return on;
    };
    const auto ownWindows = [this] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) ++n;
        return n;
    };
    QStringList idle, windowless;
    int clicked = 0;
    for (const MenuTree::Item& it : MenuTree::items()) {
        const QString name = QString::fromLatin1(it.name);
        const ShellCommand::Command* command = MenuCommands::find(name);
        QAction* item = MenuTree::action(main, name, it.index);
        if (!command || !item || !item->isVisible() || !item->isEnabled() || ends.contains(name)) continue;
        // A menu item is reachable only through menus that are shown.
        bool reachable = true;
        for (QObject* o : item->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isVisible()) reachable = false;
        if (!reachable) continue;
        SCOPED_TRACE(name.toStdString());
        const auto before = std::make_tuple(messages.size(), opened.size(), started.size(), modals.size(),
                                            children().size(), ownWindows(), checks(), main->toolbar()->isHidden());
        const int windowsBefore = command->window.isEmpty() ? 0 : int(shown(command->window).size());
        const int modalsBefore = int(modals.size());
        const size_t messagesBefore = messages.size();
        answers.push_back(MsgBox::No);  // a question asked is answered No
        choose(name);
        QTest::qWait(30);
        const auto after = std::make_tuple(messages.size(), opened.size(), started.size(), modals.size(),
                                           children().size(), ownWindows(), checks(), main->toolbar()->isHidden());
        if (before == after && !arrangements.contains(name)) idle << name;
        if (!command->window.isEmpty() && int(shown(command->window).size()) <= windowsBefore &&
            !modals.mid(modalsBefore).contains(command->window)) {
            QString why;
            for (size_t i = messagesBefore; i < messages.size(); ++i) why += QStringLiteral(" \"") + messages[i].text + '"';
            windowless << name + QStringLiteral(" (") + command->window + QLatin1Char(')') + why;
        }
        ++clicked;
        answers.clear();
        // Back to the main window alone, as logged in.
        main->sbCloseChildWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        main->toolbar()->setVisible(true);
        ASSERT_EQ(gUserId, "Admin") << "the session ended";
    }
    EXPECT_TRUE(idle.isEmpty()) << "the click did nothing: " << idle.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(windowless.isEmpty()) << "the window did not open: " << windowless.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(clicked, 80);
}

// Cash and bank receipts and payments stand open together, each in its own
// kind, from their shortcuts; Bank Receipt again brings back the same window.
TEST_F(ProgramWindows, CashAndBankVouchersFromTheirShortcuts) {
    const auto press = [this](Qt::Key k) {
        main->activateWindow();
        QApplication::setActiveWindow(main);
        QTest::keyClick(main, k, Qt::ControlModifier);
        QTest::qWait(20);
    };
    press(Qt::Key_R);
    press(Qt::Key_E);
    press(Qt::Key_Y);
    press(Qt::Key_T);
    ASSERT_EQ(children().size(), 4) << (messages.empty() ? std::string() : messages.back().text.toStdString());
    const struct {
        const char* caption;
        const char* kind;
        const char* accountLabel;
    } expected[] = {{"Cash Receipt", "CR", "Cash Account"}, {"Bank Receipt", "BR", "Bank Account"},
                    {"Cash Payment", "CP", "Cash Account"}, {"Bank Payment", "BP", "Bank Account"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.caption);
        QWidget* w = child(QString::fromLatin1(e.caption));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("strTransType").toString(), e.kind);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCashAcc"))->text(), e.accountLabel);
    }
    QWidget* bank = child(QStringLiteral("Bank Receipt"));
    press(Qt::Key_E);
    EXPECT_EQ(children().size(), 4);
    EXPECT_EQ(child(QStringLiteral("Bank Receipt")), bank);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Purchase returns and estimations open in windows of their own beside the
// invoice window; the creditors' pending dues beside the debtors'.
TEST_F(ProgramWindows, PurchaseReturnsEstimationsAndCreditorsPending) {
    choose(QStringLiteral("mnuPurchaseInvoice"));
    choose(QStringLiteral("mnuPurchaseReturns"));
    choose(QStringLiteral("mnuPurchaseReturns"));
    choose(QStringLiteral("mnuEstimation"));
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Purchase Invoice")), 1);
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Purchase Return")), 2);
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Purchase Estimation")), 1);
    for (QMdiSubWindow* f : children()) {
        const QString caption = f->widget()->windowTitle();
        const QString kind = f->widget()->property("strType").toString();
        EXPECT_EQ(kind, caption == "Purchase Invoice" ? "PI" : caption == "Purchase Return" ? "PR" : "PP")
            << caption.toStdString();
    }
    main->sbCloseChildWindows();

    choose(QStringLiteral("mnuCrPending"));
    choose(QStringLiteral("mnuDbPending"));
    QWidget* creditors = child(QStringLiteral("Creditor's Pending"));
    QWidget* debtors = child(QStringLiteral("Debtor's Pending"));
    ASSERT_TRUE(creditors && debtors);
    EXPECT_FALSE(creditors->property("blnDebitor").toBool());
    EXPECT_TRUE(debtors->property("blnDebitor").toBool());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}
