#include "ShellFixtures.h"

#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/Screen.h"
#include "shell/MenuCommands.h"

#include <QTabWidget>

#include <stdexcept>

namespace {

QStringList captions(const QList<QMdiSubWindow*>& windows) {
    QStringList out;
    for (QMdiSubWindow* w : windows) out << w->widget()->windowTitle();
    out.sort();
    return out;
}

}  // namespace

// ---- the gate ---------------------------------------------------------------------------

TEST_F(ShellTest, CommandsNeedAnOpenCompanyAndTheRight) {
    fake(QStringLiteral("frmGL"));
    main->runCommand(QStringLiteral("mnuLedger"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please open a company first.");
    EXPECT_TRUE(children().isEmpty());

    gConn.open(TestServer::connectionString());
    QList<int> asked;
    RightsHook::menuRight = [&](int id) {
        asked << id;
        return false;
    };
    messages.clear();
    main->runCommand(QStringLiteral("mnuLedger"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, RightsHook::kNoRightMessage);
    EXPECT_EQ(asked, QList<int>{39});
    EXPECT_TRUE(children().isEmpty());

    // Without the users area only the built-in administrator gets in.
    RightsHook::menuRight = {};
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E4");
    messages.clear();
    main->runCommand(QStringLiteral("mnuLedger"));
    EXPECT_EQ(messages.size(), 1u);
    gEmpId = QStringLiteral("E0");
    messages.clear();
    main->runCommand(QStringLiteral("mnuLedger"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(children().size(), 1);
}

// ---- windows whose class is not there yet ------------------------------------------------------------

TEST_F(ShellTest, CommandsWithoutTheirWindowStayDisabled) {
    QAction* ledger = action("mnuLedger");
    QAction* counter = button("a101");
    EXPECT_FALSE(MenuCommands::available(*MenuCommands::find(QStringLiteral("mnuLedger"))));
    // A grant enables the item; it is disabled again once the grant is done.
    ledger->setVisible(true);
    ledger->setEnabled(true);
    counter->setVisible(true);
    counter->setEnabled(true);
    EXPECT_TRUE(ledger->isEnabled());
    QTest::qWait(10);
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_FALSE(ledger->isEnabled());
    EXPECT_FALSE(counter->isEnabled());
    // Once the window is registered, a grant enables it for good.
    fake(QStringLiteral("frmGL"));
    ledger->setEnabled(true);
    QTest::qWait(10);
    EXPECT_TRUE(ledger->isEnabled());
    // Commands that keep an instance of their own need a class registered for many instances.
    fake(QStringLiteral("frmCashRcpt"));
    EXPECT_TRUE(MenuCommands::available(*MenuCommands::find(QStringLiteral("mnuCashReceipt"))));
    EXPECT_FALSE(MenuCommands::available(*MenuCommands::find(QStringLiteral("mnuBankReceipt"))));
    // The commands of the main window itself are always there.
    for (const char* item : {"mnuExit", "mnuTileHorizontally", "mnuCascade", "mnuAboutUs", "mnuContents", "mnuToggleToolbar"})
        EXPECT_TRUE(MenuCommands::available(*MenuCommands::find(QString::fromLatin1(item)))) << item;
}

// ---- instances and presets -----------------------------------------------------------------------------

TEST_F(ShellTest, CashAndBankReceiptAreTwoWindowsOfOneClass) {
    fake(QStringLiteral("frmCashRcpt"), true, [](FakeForm* f) {
        auto* label = new QLabel(QStringLiteral("Cash Account"), f);
        label->setObjectName(QStringLiteral("lblCashAcc"));
    });
    loginWithAllRights();
    action("mnuTransaction")->setVisible(true);
    action("mnuTransaction")->setEnabled(true);
    for (const char* name : {"mnuCash", "mnuCashReceipt", "mnuBank", "mnuBankReceipt"}) {
        action(name)->setVisible(true);
        action(name)->setEnabled(true);
    }
    choose(QStringLiteral("mnuCashReceipt"));
    choose(QStringLiteral("mnuBankReceipt"));
    ASSERT_EQ(children().size(), 2);
    EXPECT_EQ(captions(children()), QStringList({"Bank Receipt", "Cash Receipt"}));
    FakeForm* cash = form(WindowRegistry::existingWindow(QStringLiteral("frmCashRcpt")));
    ASSERT_NE(cash, nullptr);
    FakeForm* bank = nullptr;
    for (QMdiSubWindow* w : children())
        if (w->widget() != cash) bank = form(w->widget());
    ASSERT_NE(bank, nullptr);
    // Each loaded in its own kind; only the bank window's label changed.
    EXPECT_EQ(cash->seenAtLoad.value("strTransType").toString(), "CR");
    EXPECT_EQ(bank->seenAtLoad.value("strTransType").toString(), "BR");
    EXPECT_EQ(cash->findChild<QLabel*>("lblCashAcc")->text(), "Cash Account");
    EXPECT_EQ(bank->findChild<QLabel*>("lblCashAcc")->text(), "Bank Account");
    // Bank Receipt again brings back the same window, loaded once.
    choose(QStringLiteral("mnuBankReceipt"));
    EXPECT_EQ(children().size(), 2);
    EXPECT_EQ(bank->loads, 1);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), bank);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// Two commands on one window class, one of them with the main window's own
// instance: both windows stand open together, each with its caption, and a
// command used again brings back its own window.
TEST_F(ShellTest, TwoCommandsOfOneClassStandOpenTogether) {
    const struct {
        const char* window;
        const char* first;
        const char* second;
        QStringList captions;
    } cases[] = {
        {"frmCashBook", "mnuCashBook", "mnuBankBook", {"Bank Book", "Cash Book"}},
        {"frmRptSalesManSales", "mnuSalesManWiseSalesReport", "mnuAreaWiseSalesReport",
         {"Area wise Sales Report", "Sales man wise Sales Report"}},
        {"frmRptPendingDue", "mnuDbPending", "mnuCrPending", {"Creditor's Pending", "frmRptPendingDue design"}},
        {"frmRptTaxDateEntry", "mnuDiscAllowed", "mnuDiscreceived", {"Discount Given", "Discount Received"}},
    };
    for (const auto& c : cases) fake(QString::fromLatin1(c.window), true, [](FakeForm* f) {
        (new QLabel(f))->setObjectName(QStringLiteral("cmdCancel"));
    });
    loginWithAllRights();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        main->runCommand(QString::fromLatin1(c.first));
        main->runCommand(QString::fromLatin1(c.second));
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
        ASSERT_EQ(children().size(), 2);
        EXPECT_EQ(captions(children()), c.captions);
        QWidget* second = main->mdiArea()->activeSubWindow()->widget();
        main->runCommand(QString::fromLatin1(c.first));
        main->runCommand(QString::fromLatin1(c.second));
        EXPECT_EQ(children().size(), 2);
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), second);
        for (QMdiSubWindow* w : children()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(children().isEmpty());
    }
}

TEST_F(ShellTest, FreshInstanceCommandsOpenANewWindowEveryTime) {
    QList<int> rightsBeforeShow;
    RightsHook::applyWindowButtons = [&](QWidget* w, int id) { rightsBeforeShow << (w->isVisible() ? -id : id); };
    fake(QStringLiteral("frmnewsales"), true);
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuSalesReturns"));
    main->runCommand(QStringLiteral("mnuSalesReturns"));
    main->runCommand(QStringLiteral("mnuSalesInvoice"));
    main->runCommand(QStringLiteral("mnuSalesInvoice"));
    ASSERT_EQ(children().size(), 3);
    EXPECT_EQ(captions(children()), QStringList({"Sales Return", "Sales Return", "frmnewsales design"}));
    int returns = 0;
    for (QMdiSubWindow* w : children()) {
        FakeForm* f = form(w->widget());
        if (f->windowTitle() == QLatin1String("Sales Return")) {
            ++returns;
            EXPECT_EQ(f->seenAtLoad.value("strType").toString(), "SR");
        } else {
            EXPECT_EQ(f->seenAtLoad.value("strType").toString(), "SI");
        }
    }
    EXPECT_EQ(returns, 2);
    // A fresh window gets its rights before it is shown; a shared one after.
    EXPECT_EQ(rightsBeforeShow, QList<int>({23, 23, -22, -22}));
}

// A command's own instance keeps the mode members it was given: reopened after
// closing, its loading finds them.
TEST_F(ShellTest, PurchaseReturnKeepsItsModeAcrossOpenings) {
    fake(QStringLiteral("frmRptPurchases"), true);
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuPurReturn"));
    ASSERT_EQ(children().size(), 1);
    FakeForm* first = form(children().first()->widget());
    EXPECT_FALSE(first->seenAtLoad.value("p_rptType").isValid());  // loaded before the late presets
    EXPECT_EQ(first->property("p_rptType").toString(), "'PR'");
    EXPECT_EQ(first->windowTitle(), "Purchase Return");
    children().first()->close();
    QTest::qWait(20);
    ASSERT_TRUE(children().isEmpty());
    main->runCommand(QStringLiteral("mnuPurReturn"));
    ASSERT_EQ(children().size(), 1);
    FakeForm* second = form(children().first()->widget());
    EXPECT_EQ(second->seenAtLoad.value("p_rptType").toString(), "'PR'");
    EXPECT_EQ(second->seenAtLoad.value("blnSalesReport").toBool(), false);
}

TEST_F(ShellTest, MasterListsAreOneWindowPerCommand) {
    fake(QStringLiteral("frmRptGenMaster"), true);
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuRArea"));
    main->runCommand(QStringLiteral("mnuRDepot"));
    main->runCommand(QStringLiteral("mnuRArea"));
    ASSERT_EQ(children().size(), 2);
    EXPECT_EQ(captions(children()), QStringList({"Area", "Depot"}));
    for (QMdiSubWindow* w : children())
        EXPECT_EQ(w->widget()->property("MasterType").toString(), w->widget()->windowTitle() == "Area" ? "ARE" : "DEP");
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->windowTitle(), "Area");
}

TEST_F(ShellTest, PurchaseRegisterRelabelsItsOwnInstance) {
    const auto options = [](FakeForm* f) {
        const char* design[] = {"Sales", "Sales Return", "Sales Estimation", "Issues", "Delivery Note", "Shortage", "Damage"};
        for (int i = 0; i < 7; ++i) {
            auto* o = new QPushButton(QString::fromLatin1(design[i]), f);
            o->setObjectName(QStringLiteral("optTrans"));
            o->setProperty("Index", i);
        }
    };
    fake(QStringLiteral("frmRptGenSales"), true, options);
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuSalesregister"));
    main->runCommand(QStringLiteral("mnuPurchaseRegister"));
    ASSERT_EQ(children().size(), 2);
    for (QMdiSubWindow* w : children()) {
        QWidget* f = w->widget();
        QPushButton* opt6 = nullptr;
        for (auto* b : f->findChildren<QPushButton*>("optTrans"))
            if (b->property("Index").toInt() == 6) opt6 = b;
        ASSERT_NE(opt6, nullptr);
        if (f->windowTitle() == QLatin1String("Purchase Register")) {
            EXPECT_FALSE(f->property("blnGenSalesRep").toBool());
            EXPECT_EQ(opt6->text(), "Opening Stock");
            EXPECT_EQ(opt6->toolTip(), "Select to view opening stock report");
        } else {
            EXPECT_TRUE(f->property("blnGenSalesRep").toBool());
            EXPECT_EQ(opt6->text(), "Damage");
        }
    }
}

// The mode members each command hands its window, by the names the windows read.
TEST_F(ShellTest, CommandsSetTheModeMembersTheirWindowsRead) {
    struct Case {
        const char* item;
        const char* window;
        const char* member;
        QVariant value;
    };
    const Case cases[] = {
        {"mnuCashReceipt", "frmCashRcpt", "strTransType", "CR"},
        {"mnuCashPayment", "frmCashPay", "strTransType", "CP"},
        {"mnuBankReceipt", "frmCashRcpt", "strTransType", "BR"},
        {"mnuBankPayment", "frmCashPay", "strTransType", "BP"},
        {"mnuChequeReceipt", "frmCheques", "strType", "CR"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "strType", "PI"},
        {"mnuEstimation", "frmNewPurchaseInvoice", "strType", "PP"},
        {"mnuSalesEstimation", "frmnewsales", "strType", "PS"},
        {"mnuCashBook", "frmCashBook", "CashBook", true},
        {"mnuBankBook", "frmCashBook", "CashBook", false},
        {"mnuRecCash", "frmRptCash", "typeFrm", true},
        {"mnuRecBank", "frmRptCash", "typeFrm", false},
        {"mnuDrDue", "frmRptDueDays", "blnDebitor", true},
        {"mnuCrDue", "frmRptDueDays", "blnDebitor", false},
        {"mnuCrPending", "frmRptPendingDue", "blnDebitor", false},
        {"mnuPDCChqDate", "frmRptPDC", "bytType", 4},
        {"mnuSTReport", "frmRptTaxDateEntry", "intRptDiscStatus", 3},
        {"mnuPurchaseCESS", "frmRptTaxDateEntry", "intRptDiscStatus", 8},
        {"mnuDiscreceived", "frmRptTaxDateEntry", "intRptDiscStatus", 2},
        {"mnuCESSReport", "frmRptCESS", "intRptDiscStatus", 10},
        {"mnuSalesReport1", "frmRptSales", "p_rptType", "'SI'"},
        {"mnuSalesReturn", "frmRptSales", "p_rptType", "'SR'"},
        {"mnuuserwisepur", "frmRptUserSales", "blnSalesReport", false},
        {"mnuRShelf", "frmRptGenMaster", "MasterType", "SHE"},
        {"mnuSlowMoving", "frmRptMoving", "Tag", "SLOW"},
        {"mnuMonthlyProductSales", "frmSalesChart", "Tag", "S"},
        {"mnuMonSalesAnnalysis", "frmInvForm", "blnAnnual", false},
    };
    // The controls that the commands label on their way.
    const auto controls = [](FakeForm* f) {
        for (const char* n : {"lblCashAcc", "optSum", "optDet", "chkExpiredReturn", "lblSummary", "fraPeriod", "cboMonth",
                              "lblChoice", "cmdCancel"})
            (new QLabel(f))->setObjectName(QString::fromLatin1(n));
        for (int i = 0; i < 2; ++i) {
            auto* o = new QLabel(f);
            o->setObjectName(QStringLiteral("optCash"));
            o->setProperty("Index", i);
        }
    };
    QStringList windows;
    for (const Case& c : cases)
        if (!windows.contains(QLatin1String(c.window))) windows << QString::fromLatin1(c.window);
    for (const QString& w : windows) fake(w, true, controls);
    loginWithAllRights();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        main->runCommand(QString::fromLatin1(c.item));
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
        messages.clear();
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->widget()->objectName(), QString::fromLatin1(c.window));
        EXPECT_EQ(active->widget()->property(c.member).toString(), c.value.toString()) << c.member;
    }
}

// ---- rights -----------------------------------------------------------------------------------------------

TEST_F(ShellTest, RightsGoToTheWindowWithTheItemsMenuId) {
    QList<QPair<QString, int>> byName;
    QList<QStringList> handed;
    RightsHook::applyWindowButtons = [&](QWidget* w, int id) { byName.append({w->objectName(), id}); };
    RightsHook::applyButtons = [&](int id, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                                   QWidget* clear) {
        QStringList names{QString::number(id)};
        for (QWidget* b : {save, edit, del, show, print, clear}) names << (b ? b->objectName() : QStringLiteral("-"));
        handed << names;
    };
    fake(QStringLiteral("frmRptTB"));
    fake(QStringLiteral("frmNewPurchaseInvoice"), true);
    fake(QStringLiteral("frmRptTaxDateEntry"), true, [](FakeForm* f) {
        for (const char* n : {"optSum", "optDet", "cmdCancel"}) (new QPushButton(f))->setObjectName(QString::fromLatin1(n));
    });
    loginWithAllRights();
    main->runCommand(QStringLiteral("mnuTB"));
    main->runCommand(QStringLiteral("mnuPurchaseVAT"));   // no rights step
    main->runCommand(QStringLiteral("mnuSalesVATReport"));
    // The toolbar's Purchase Invoice button runs the menu item's command: menu id 19, not 18.
    button("a18")->setVisible(true);
    button("a18")->setEnabled(true);
    QTest::qWait(10);
    main->toolbarClick(button("a18"));
    EXPECT_EQ(handed, QList<QStringList>({{"82", "-", "-", "-", "cmdShow", "-", "cmdclose"},
                                          {"197", "-", "-", "-", "cmdShow", "-", "cmdCancel"}}));
    EXPECT_EQ(byName, (QList<QPair<QString, int>>{{"frmNewPurchaseInvoice", 19}}));
    // The tax windows: own instance, mode before loading, caption and tool tips.
    QWidget* vat = nullptr;
    for (QMdiSubWindow* w : children())
        if (w->widget()->windowTitle() == QLatin1String("Sales VAT Report")) vat = w->widget();
    ASSERT_NE(vat, nullptr);
    EXPECT_EQ(form(vat)->seenAtLoad.value("intRptDiscStatus").toInt(), 7);
    EXPECT_EQ(vat->findChild<QWidget*>("optSum")->toolTip(), "Select to view a summary report of VAT");
    // A command without a rights step still has its window act under its menu id:
    // the window's handlers check their button rights against it.
    QWidget* purchaseVat = nullptr;
    for (QMdiSubWindow* w : children())
        if (w->widget()->windowTitle() == QLatin1String("Purchase VAT Report")) purchaseVat = w->widget();
    ASSERT_NE(purchaseVat, nullptr);
    EXPECT_EQ(RightsHook::menuIdOfWindow(purchaseVat), MainWindowParts::menuIdOf(action("mnuPurchaseVAT")));
    EXPECT_GT(RightsHook::menuIdOfWindow(purchaseVat), 0);
}

// ---- failures -------------------------------------------------------------------------------------------

struct FailureCase {
    const char* item;
    const char* window;
    const char* title;  // "" for the main window's caption
    bool multi;
};

class CommandFailure : public ShellTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommandFailure, ShowsTheDescriptionUnderTheCommandsTitle) {
    const FailureCase& c = GetParam();
    fake(QString::fromLatin1(c.window), c.multi, [](FakeForm* f) {
        f->onLoad = [](FakeForm*) { throw DbException(DbError{1146, QStringLiteral("Table 'x.ledger' doesn't exist"), {}}); };
    });
    loginWithAllRights();
    main->showLoginCaption();
    const QString caption = main->windowTitle();
    main->runCommand(QString::fromLatin1(c.item));
    ASSERT_EQ(messages.size(), 1u);
    // A missing table is told as a damaged company database, naming the table.
    EXPECT_EQ(messages[0].text, damagedCompanyText("ledger"));
    EXPECT_EQ(messages[0].icon, MsgBox::Information);
    EXPECT_EQ(messages[0].title, *c.title ? QString::fromLatin1(c.title) : caption);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

INSTANTIATE_TEST_SUITE_P(Titles, CommandFailure,
                         ::testing::Values(FailureCase{"mnuLedger", "frmGL", "Corvena", false},
                                           FailureCase{"MnuCounterSales", "frmCounterSales", "Corvena 2.3", false},
                                           FailureCase{"mnuBankBook", "frmCashBook", "", true},
                                           FailureCase{"mnuRptForeignCurTrans", "frmRptForeignCurrency", "Corvena", false}),
                         [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.item); });

// ---- presets after the window is in front -----------------------------------------------------------------------

TEST_F(ShellTest, StockValuationLeavesOnlyTheProductTab) {
    fake(QStringLiteral("frmstkval"), false, [](FakeForm* f) {
        auto* tabs = new QTabWidget(f);
        tabs->setObjectName(QStringLiteral("SSstkval"));
        for (const char* t : {"&Product", "&Group", "&All"}) tabs->addTab(new QWidget, QString::fromLatin1(t));
    });
    loginWithAllRights();
    for (int round = 0; round < 2; ++round) {
        main->runCommand(QStringLiteral("mnuRptSV"));
        auto* tabs = WindowRegistry::existingWindow(QStringLiteral("frmstkval"))->findChild<QTabWidget*>("SSstkval");
        EXPECT_TRUE(tabs->isTabEnabled(0));
        EXPECT_FALSE(tabs->isTabEnabled(1));
        EXPECT_FALSE(tabs->isTabEnabled(2));
    }
    EXPECT_EQ(children().size(), 1);
}

TEST_F(ShellTest, ChequeCommandsEndWithTheArrowPointer) {
    fake(QStringLiteral("frmCheques"), true);
    loginWithAllRights();
    action("mnuChequePayment")->setText(QStringLiteral("Payment"));
    main->runCommand(QStringLiteral("mnuChequePayment"));
    main->runCommand(QStringLiteral("mnuChequePayment"));
    EXPECT_EQ(captions(children()), QStringList({"Cheque Payment", "Cheque Payment"}));
    EXPECT_EQ(Screen::mousePointer(), Screen::vbArrow);
    Screen::setMousePointer(Screen::vbDefault);
}
