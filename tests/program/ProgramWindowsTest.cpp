#include "ProgramFixture.h"

#include "platform/FlexGrid.h"
#include "printing/frmBarcodeDesigner.h"
#include "sales/frmnewsales.h"
#include "shell/MenuCommands.h"
#include "support/Restore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The main window as a user meets it, with every area's windows registered by
// the routine the program itself calls, after the administrator's login: each
// command whose window is there can be chosen and opens it.
namespace {

// The visible windows of that class name, wherever they stand.
QList<QWidget*> shown(const QString& name) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) out << w;
    return out;
}

}  // namespace

// Every command whose window class is registered is available, and its item
// enabled once the administrator has logged in. (Commands that open no window but call an operation of another
// area or of the machine are enabled when it is there; the next test clicks them.)
TEST_F(ProgramWindows, EveryCommandWhoseWindowIsThereIsAvailable) {
    // The items that run nothing are available all the same: their grants decide.
    const QStringList runNothing{QStringLiteral("mnuproducts"), QStringLiteral("mnubatch"),
                                 QStringLiteral("mnuuserwisepur999")};
    QStringList unavailable, disabled;
    int windows = 0;
    for (const ShellCommand::Command& c : MenuCommands::all()) {
        if (runNothing.contains(c.item)) {
            EXPECT_TRUE(MenuCommands::available(c)) << c.item.toStdString();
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
    MainWindowSession::ModalCloser closer;
    const QStringList& modals = closer.names;

    // Exit ends the program: its own tests cover it; the items that run nothing
    // are chosen in the shell's tests.
    const QStringList ends{QStringLiteral("mnuExit"), QStringLiteral("mnuproducts"), QStringLiteral("mnubatch"),
                           QStringLiteral("mnuuserwisepur999")};
    // Arranging child windows shows nothing while there are none.
    const QStringList arrangements{QStringLiteral("mnuCascade"), QStringLiteral("mnuArrangeIcons")};
    const auto checks = [this] { return MainWindowSession::checkedItems(main); };
    const auto ownWindows = [this] { return MainWindowSession::ownWindows(main); };
    QStringList idle, windowless;
    int clicked = 0;
    for (const MenuTree::Item& it : MenuTree::items()) {
        const QString name = QString::fromLatin1(it.name);
        const ShellCommand::Command* command = MenuCommands::find(name);
        if (!command || !reachableItem(it) || ends.contains(name)) continue;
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

// The toolbar of the logged-in administrator, left to right, and each of its
// command buttons, clicked, opens the window its menu item opens (the same
// window, caption and kind); a separator's click does nothing.
TEST_F(ProgramWindows, ToolbarButtonsOpenTheWindowsOfTheirMenuItems) {
    QStringList bar;
    for (QAction* a : main->toolbar()->actions())
        if (a->isVisible()) bar << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char(' ') + a->toolTip());
    EXPECT_EQ(bar.join(QStringLiteral(", ")),
              "a1000 Open Company, -, a75 Products, a18 Purchase Invoice, -, a116 Bank Reconciliation, a101 Counter Sales, "
              "a22 Sales Invoice, a107 Delivery Note, -, a41 Bank Book, -, a82 Trial Balance, a191 Account Balances, "
              "a52 PDC wrt Cheque Date, a184 Credit Card Sales, a183 Foreign Currency Transaction Report, -, "
              "a86 Stock Valuation, a65 Stock Ageing, -, a97 Backup, a98 Restore, a147 Calculator, a2000 Log Off, a3000 Exit");

    const auto open = [this] {
        QStringList s;
        for (QMdiSubWindow* f : children())
            if (f->widget())
                s << f->widget()->objectName() + QLatin1Char(':') + f->widget()->windowTitle() + QLatin1Char(':') +
                         f->widget()->property("strTransType").toString();
        return s;
    };
    const auto click = [this](QAction* a) {
        QTest::mouseClick(main->toolbar()->widgetForAction(a), Qt::LeftButton);
        QTest::qWait(30);
    };
    const struct {
        const char* key;
        const char* item;
    } buttons[] = {{"a75", "mnuProductBatch"},  {"a18", "mnuPurchaseInvoice"},  {"a116", "mnuBankRecollect"},
                   {"a101", "MnuCounterSales"}, {"a22", "mnuSalesInvoice"},     {"a107", "mnuDeliveryNote"},
                   {"a41", "mnuBankBook"},      {"a82", "mnuTB"},               {"a191", "mnuAccountBalances"},
                   {"a52", "mnuPDCChqDate"},    {"a184", "mnuRptCCSales"},      {"a183", "mnuRptForeignCurTrans"},
                   {"a86", "mnuRptSV"},         {"a65", "mnuStkAgeing"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        QAction* button = main->toolbar()->findChild<QAction*>(QString::fromLatin1(b.key));
        ASSERT_NE(button, nullptr);
        click(button);
        const QStringList byButton = open();
        closeEveryWindow();
        choose(QString::fromLatin1(b.item));
        QTest::qWait(30);
        EXPECT_EQ(byButton, open());
        EXPECT_EQ(byButton.size(), 1);
        closeEveryWindow();
    }
    for (QAction* a : main->toolbar()->actions())
        if (a->isSeparator() && a->isVisible()) click(a);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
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

// Data Review > Sales Register and Purchase Register stand open side by side,
// each in its mode, the purchase one with its own kinds; choosing it again
// brings back the same window.
TEST_F(ProgramWindows, SalesAndPurchaseRegistersSideBySide) {
    choose(QStringLiteral("mnuSalesregister"));
    choose(QStringLiteral("mnuPurchaseRegister"));
    QWidget* sales = child(QStringLiteral("Sales Register"));
    QWidget* purchase = child(QStringLiteral("Purchase Register"));
    ASSERT_TRUE(sales && purchase);
    EXPECT_NE(sales, purchase);
    EXPECT_TRUE(sales->property("blnGenSalesRep").toBool());
    EXPECT_FALSE(purchase->property("blnGenSalesRep").toBool());
    for (QAbstractButton* b : purchase->findChildren<QAbstractButton*>(QStringLiteral("optTrans")))
        if (b->property("Index").toInt() == 4) {
            EXPECT_EQ(b->text(), "Material Receipt");
        }
    choose(QStringLiteral("mnuPurchaseRegister"));
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Purchase Register")), 1);
    EXPECT_EQ(child(QStringLiteral("Purchase Register")), purchase);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Reports > Purchase Report and Purchase Return open windows of their own side
// by side, each in its kind and under its own menu, also on the return
// window's first opening and after it was closed.
TEST_F(ProgramWindows, PurchaseReportAndPurchaseReturnOpenSideBySide) {
    for (int round = 0; round < 2; ++round) {
        choose(QStringLiteral("mnuPurReport"));
        choose(QStringLiteral("mnuPurReturn"));
        choose(QStringLiteral("mnuPurReport"));
        QWidget* purchases = child(QStringLiteral("Purchase Report"));
        QWidget* returns = child(QStringLiteral("Purchase Return"));
        ASSERT_TRUE(purchases && returns) << round;
        EXPECT_EQ(childrenCaptioned(QStringLiteral("Purchase Report")), 1);
        EXPECT_EQ(purchases->property("p_rptType").toString(), "'PI'");
        EXPECT_EQ(returns->property("p_rptType").toString(), "'PR'");
        EXPECT_EQ(returns->findChild<QRadioButton*>(QStringLiteral("Option3"))->text(), "Cash Purchase to") << round;
        EXPECT_FALSE(returns->findChild<QWidget*>(QStringLiteral("chkReplacePurchase"))->isVisible()) << round;
        EXPECT_EQ(RightsHook::menuIdOfWindow(purchases), 57);
        EXPECT_EQ(RightsHook::menuIdOfWindow(returns), 104);
        main->sbCloseChildWindows();
    }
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

// Tools > Barcode Designer opens the one label designer, acting under its own
// menu: a role without the menu is refused; a role with it but without the
// Save letter may design but not set a format.
TEST_F(ProgramWindows, BarcodeDesignerUnderTheUsersRights) {
    const FrmDesigner::FileChooser before =
        frmBarcodeDesigner::setFileChooser([](QWidget*, const QString&, const QString&, bool) { return QString(); });
    OnExit restoreChooser([before] { frmBarcodeDesigner::setFileChooser(before); });
    gConn.execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid = 'RLBL'"));
    OnExit dropRole([] { gConn.execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid = 'RLBL'")); });
    gEmpId = QStringLiteral("E9");
    gRoleId = QStringLiteral("RLBL");
    const QString caption = QStringLiteral("Barcode Designer - Untitled");

    choose(QStringLiteral("mnubarcodeDesign"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, RightsHook::kNoRightMessage);
    EXPECT_EQ(child(caption), nullptr);

    gConn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) "
                                 "VALUES (1, 'RLBL', 176, 'XP')"));
    messages.clear();
    choose(QStringLiteral("mnubarcodeDesign"));
    QWidget* designer = child(caption);
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(RightsHook::menuIdOfWindow(designer), 176);
    QTest::mouseClick(designer->findChild<QPushButton*>(QStringLiteral("CmdSetFormat")), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, RightsHook::kNoRightMessage);

    gConn.execute(QStringLiteral("UPDATE RolePrivileage SET SubFunPrv = 'XSP' WHERE Roleid = 'RLBL'"));
    messages.clear();
    QTest::mouseClick(designer->findChild<QPushButton*>(QStringLiteral("CmdSetFormat")), Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    choose(QStringLiteral("mnubarcodeDesign"));
    EXPECT_EQ(childrenCaptioned(caption), 1) << "the one designer comes to the front";
    EXPECT_EQ(child(caption), designer);
}

// Reports > Sales Report and Sales Return open windows of their own side by
// side, each in its mode.
TEST_F(ProgramWindows, SalesReportAndSalesReturnOpenSideBySide) {
    choose(QStringLiteral("mnuSalesReport1"));
    choose(QStringLiteral("mnuSalesReturn"));
    choose(QStringLiteral("mnuSalesReport1"));
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Sales Report")), 1);
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Sales Return Report")), 1);
    QWidget* sales = child(QStringLiteral("Sales Report"));
    QWidget* returns = child(QStringLiteral("Sales Return Report"));
    ASSERT_TRUE(sales && returns);
    EXPECT_NE(sales, returns);
    EXPECT_EQ(sales->property("p_rptType").toString(), "'SI','CS'");
    EXPECT_EQ(returns->property("p_rptType").toString(), "'SR'");
    EXPECT_TRUE(returns->findChild<QWidget*>(QStringLiteral("chkExpiredReturn"))->isVisible());
    EXPECT_FALSE(sales->findChild<QWidget*>(QStringLiteral("chkExpiredReturn"))->isVisible());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Reports > Userwise Sales Report brings its one window to the front; each
// Userwise Purchase Report opens a window of its own in the purchase mode;
// each keeps its own criteria.
TEST_F(ProgramWindows, UserwiseSalesAndPurchaseWindowsSideBySide) {
    choose(QStringLiteral("mnuRptUserSales"));
    choose(QStringLiteral("mnuuserwisepur"));
    choose(QStringLiteral("mnuRptUserSales"));
    choose(QStringLiteral("mnuuserwisepur"));
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Userwise Sales Report")), 1);
    EXPECT_EQ(childrenCaptioned(QStringLiteral("Userwise Purchase Report")), 2);
    QWidget* sales = child(QStringLiteral("Userwise Sales Report"));
    QWidget* purchases = child(QStringLiteral("Userwise Purchase Report"));
    ASSERT_TRUE(sales && purchases);
    EXPECT_TRUE(sales->property("blnSalesReport").toBool());
    EXPECT_FALSE(purchases->property("blnSalesReport").toBool());
    EXPECT_EQ(purchases->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
              "Displays the Summary of the Purchase during the specified period");
    EXPECT_EQ(sales->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
              "Displays the Summary of the Sales during the specified period");
    auto* tabs = purchases->findChild<QTabWidget*>(QStringLiteral("stOption"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(sales->findChild<QTabWidget*>(QStringLiteral("stOption"))->currentIndex(), 0);
    // Its keys inside the main window's area: Enter moves on from "Single" to the number.
    auto* single = purchases->findChild<QRadioButton*>(QStringLiteral("optVNoSingle"));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    single->click();
    single->setFocus();
    QTest::qWait(20);
    QTest::keyClick(single, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), purchases->findChild<QWidget*>(QStringLiteral("TxtVNo")));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// The tax and discount reports: every item opens a window of its own in its
// mode (three items named "VAT" among them), with its caption and the tips of
// Summary and Detail; CESS opens the one CESS window. Choosing an item again
// brings its own window back.
TEST_F(ProgramWindows, TaxReportsOpenEachInItsMode) {
    struct Item {
        const char* name;
        int mode;
        const char* caption;
        const char* sumTip;
    };
    const Item items[] = {
        {"mnuDiscAllowed", 1, "Discount Given", "Summary report"},
        {"mnuDiscreceived", 2, "Discount Received", "Summary report"},
        {"mnuSTReport", 3, "Sales Tax (Sales)", "Select to View a summary report of sales tax"},
        {"mnuVATReport", 4, "VAT Report", "Select to view a summary report of VAT"},
        {"mnuPurchaseSaleTax", 5, "Sales Tax (Purchase)", "Select to view a summary report of sales tax"},
        {"mnuPurchaseVAT", 6, "Purchase VAT Report", "Select to view a summary report of VAT"},
        {"mnuSalesVATReport", 7, "Sales VAT Report", "Select to view a summary report of VAT"},
        {"mnuPurchaseCESS", 8, "Cess (Purchase)", "Select to View a summary report of purchase cess"},
        {"mnuSalesCESSReport", 9, "Cess (Sales)", "Select to View a summary report of sales cess"},
        {"mnuCESSReport", 10, "CESS Report", "Select to view a summary report of CESS"},
    };
    for (const Item& it : items) {
        SCOPED_TRACE(it.name);
        choose(QString::fromLatin1(it.name));
        QWidget* w = child(QString::fromLatin1(it.caption));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->property("intRptDiscStatus").toInt(), it.mode);
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("optSum"))->toolTip(), it.sumTip);
    }
    choose(QStringLiteral("mnuSTReport"));
    for (const Item& it : items) EXPECT_EQ(childrenCaptioned(QString::fromLatin1(it.caption)), 1) << it.name;
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Inventory > Stock List (Ctrl+K) opens with the two tabs its command turns
// off, Stock Level under its caption; the sales window's blinking expiry
// warning opens the expiry alert, acting under the sales window's menu.
TEST_F(ProgramWindows, StockListsAndTheExpiryAlert) {
    main->activateWindow();
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_K, Qt::ControlModifier);
    QTest::qWait(20);
    QWidget* list = child(QStringLiteral("Stock List"));
    ASSERT_NE(list, nullptr);
    auto* tabs = list->findChild<QTabWidget*>(QStringLiteral("sstProduct"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isTabEnabled(1) || tabs->isTabEnabled(2));
    for (int tab : {0, 3, 4, 5, 6}) EXPECT_TRUE(tabs->isTabVisible(tab) && tabs->isTabEnabled(tab)) << tab;
    choose(QStringLiteral("mnuStkReorder"));
    EXPECT_NE(child(QStringLiteral("Stock Level")), nullptr);

    gConn.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, Stock) VALUES ('XEXP', 'Expiring Drops', 'G1', 5)"));
    gConn.execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, Stock) VALUES "
                                 "('XEXP', 'OLD', ?, 1), ('XEXP', 'SOON', ?, 4)"),
                  {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(3)});
    OnExit remove([] {
        gConn.execute(QStringLiteral("DELETE FROM ProductBatch WHERE pcode = 'XEXP'"));
        gConn.execute(QStringLiteral("DELETE FROM Product WHERE pCode = 'XEXP'"));
    });
    choose(QStringLiteral("mnuSalesInvoice"));
    frmnewsales* sales = nullptr;
    for (QMdiSubWindow* f : children())
        if (auto* w = qobject_cast<frmnewsales*>(f->widget())) sales = w;
    ASSERT_NE(sales, nullptr);
    sales->Form_Activate();
    auto* warning = sales->findChild<QLabel*>(QStringLiteral("lblProductExpiry"));
    ASSERT_TRUE(warning && warning->isVisible());
    warning->setText(QStringLiteral("Warning! Click to view Products Expire"));
    QTest::mouseClick(warning, Qt::LeftButton);
    QTest::qWait(20);
    const QList<QWidget*> alerts = shown(QStringLiteral("frmExpiry"));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(RightsHook::menuIdOfWindow(alerts.first()), RightsHook::menuIdOfWindow(sales));
    auto* grid = alerts.first()->findChild<FlexGrid*>(QStringLiteral("flxExp"));
    ASSERT_NE(grid, nullptr);
    QStringList batches;
    for (int r = 1; r < grid->Rows(); ++r) batches << grid->TextMatrix(r, 2) + QLatin1Char(' ') + grid->TextMatrix(r, 3);
    EXPECT_EQ(batches, QStringList{"SOON 5"});  // beside the batch, its product's whole stock
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}
