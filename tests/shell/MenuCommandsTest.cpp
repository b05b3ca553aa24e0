#include "ShellFixtures.h"

#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/Screen.h"
#include "shell/MenuCommands.h"

#include <QChartView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QValueAxis>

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

// ---- every command that opens a window beside the menus ------------------------------------------

namespace {

enum class Takes { Shared, Owned, Fresh };

// `show`: kByName when the rights go to subfnPrev (buttons found by name),
// kNoRights when the command has no rights step, else the button handed to
// subBtnCtrl in its Show place; `clear` the one in its Clearbtn place.
constexpr const char* kByName = "";
constexpr const char* kNoRights = "-";

struct MenuRow {
    const char* item;
    const char* window;
    Takes takes;
    int menuId;
    const char* show;
    const char* clear = kNoRights;
    const char* member = nullptr;  // a mode member the command sets, and its value
    const char* value = nullptr;
};

// The modeless commands of the menus, as their windows, instances, rights and
// modes are laid down; menu ids as the rights tables key them.
const MenuRow kMenuRows[] = {
    // Initialise
    {"mnuManufacturer", "frmManfacturer", Takes::Shared, 4, kByName},
    {"mnuDistributor", "frmDistributor", Takes::Shared, 4, kByName},
    {"mnuInsuranceCompanies", "frmInsurance", Takes::Shared, 0, kByName},
    {"mnuSalesDosage", "frmDosage", Takes::Shared, 499, kNoRights},
    {"mnuDoctor", "frmDoctors", Takes::Shared, 6, kByName},
    {"mnuShelf", "frmShelf", Takes::Shared, 7, kByName},
    {"mnuGenericNames", "frmGeneric", Takes::Shared, 131, kByName},
    {"mnuslabs", "frmslabs", Takes::Shared, 201, kByName},
    {"mnuProductBatch", "frmProductBatch", Takes::Shared, 75, kByName},
    // Transactions
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", Takes::Shared, 19, kByName, kNoRights, "strType", "PI"},
    {"mnuPurchaseReturns", "frmNewPurchaseInvoice", Takes::Fresh, 20, kByName, kNoRights, "strType", "PR"},
    {"mnuEstimation", "frmNewPurchaseInvoice", Takes::Fresh, 136, kByName, kNoRights, "strType", "PP"},
    {"mnuSalesInvoice", "frmnewsales", Takes::Shared, 22, kByName, kNoRights, "strType", "SI"},
    {"mnuSalesReturns", "frmnewsales", Takes::Fresh, 23, kByName, kNoRights, "strType", "SR"},
    {"mnuSalesEstimation", "frmnewsales", Takes::Fresh, 134, kByName, kNoRights, "strType", "PS"},
    {"mnuJournalEntry", "frmJourEntry", Takes::Shared, 28, kByName},
    {"mnuJournalProper", "frmJournalPro", Takes::Shared, 31, kByName},
    {"mnuMaterialRcpt", "frmMR", Takes::Shared, 106, kByName},
    {"mnuOpStk", "frmOS", Takes::Shared, 33, kByName},
    {"mnuExcess", "frmExcess", Takes::Shared, 35, kByName},
    {"mnuShortage", "frmShortage", Takes::Shared, 34, kByName},
    {"mnuStockTrans", "frmStockTransfer", Takes::Shared, 121, kByName},
    {"mnuStkRcpts", "frmInwardFlow", Takes::Shared, 25, kByName},
    {"mnuStkIssues", "frmOutwardFlow", Takes::Shared, 26, kByName},
    // Data Review
    {"mnuLedger", "frmGL", Takes::Shared, 39, kByName},
    {"mnuSalesregister", "frmRptGenSales", Takes::Shared, 54, kByName, kNoRights, "blnGenSalesRep", "true"},
    {"mnuPurchaseRegister", "frmRptGenSales", Takes::Owned, 55, kByName, kNoRights, "blnGenSalesRep", "false"},
    {"mnuRptISTrasnfer", "frmRptTransferReg", Takes::Shared, 122, kByName},
    {"mnuJournal", "frmRptJournal", Takes::Shared, 46, kByName},
    {"mnuRecCash", "frmRptCash", Takes::Shared, 47, kByName, kNoRights, "typeFrm", "true"},
    {"mnuRecBank", "frmRptCash", Takes::Owned, 48, kByName, kNoRights, "typeFrm", "false"},
    // Reports: accounts, cheques, budget, currency
    {"mnuDrDue", "frmRptDueDays", Takes::Shared, 124, kByName, kNoRights, "blnDebitor", "true"},
    {"mnuDrAgeing", "frmDAgeingCrieteria", Takes::Owned, 125, kByName},
    {"mnuTB", "frmRptTB", Takes::Shared, 82, "cmdShow", "cmdclose"},
    {"mnuPL", "frmRptPL", Takes::Shared, 83, "cmdShow", "cmdTB(1)"},
    {"mnuPDCChqDate", "frmRptPDC", Takes::Owned, 52, "cmdShow", "cmdclose", "bytType", "4"},
    {"mnuRptBouncedCheques", "frmRptBouncedChq", Takes::Shared, 117, "cmdShow", "cmdclose"},
    {"mnuRepBudget", "frmRptBudget", Takes::Shared, 155, "cmdShow", "cmdCancel"},
    {"mnuRptForeignCurTrans", "frmRptForeignCurrency", Takes::Shared, 183, "cmdShow", "cmdclose"},
    // Reports: taxes, each in an instance of its own
    {"mnuSTReport", "frmRptTaxDateEntry", Takes::Owned, 192, "cmdShow", "cmdCancel", "intRptDiscStatus", "3"},
    {"mnuSalesVATReport", "frmRptTaxDateEntry", Takes::Owned, 197, "cmdShow", "cmdCancel", "intRptDiscStatus", "7"},
    {"mnuSalesCESSReport", "frmRptTaxDateEntry", Takes::Owned, 207, "cmdShow", "cmdCancel", "intRptDiscStatus", "9"},
    {"mnuPurchaseSaleTax", "frmRptTaxDateEntry", Takes::Owned, 195, kNoRights, kNoRights, "intRptDiscStatus", "5"},
    {"mnuPurchaseVAT", "frmRptTaxDateEntry", Takes::Owned, 196, kNoRights, kNoRights, "intRptDiscStatus", "6"},
    {"mnuPurchaseCESS", "frmRptTaxDateEntry", Takes::Owned, 208, "cmdShow", "cmdCancel", "intRptDiscStatus", "8"},
    {"mnuVATReport", "frmRptTaxDateEntry", Takes::Owned, 182, "cmdShow", "cmdCancel", "intRptDiscStatus", "4"},
    // Reports: sales and purchases
    {"mnuRptDeliveryNote", "frmRptDN", Takes::Shared, 120, "cmdShow", "cmdclose"},
    {"mnuSalesReport1", "frmRptSales", Takes::Shared, 169, "cmdShow", "cmdclose", "p_rptType", "'SI'"},
    {"mnuSalesManWiseSalesReport", "frmRptSalesManSales", Takes::Shared, 170, "cmdShow", "cmdclose"},
    {"mnuRptCCSales", "frmRptCCSale", Takes::Shared, 184, "cmdShow", "cmdclose"},
    {"mnuRptUserSales", "frmRptUserSales", Takes::Shared, 91, "cmdShow", kNoRights, "blnSalesReport", "true"},
    {"mnuSalesReturn", "frmRptSales", Takes::Owned, 103, "cmdShow", "cmdclose", "p_rptType", "'SR'"},
    {"mnuRptProductProfit", "frmRptProductProfit", Takes::Shared, 178, "cmdShow", "cmdclose"},
    {"mnuPurReport", "frmRptPurchases", Takes::Shared, 57, "cmdShow", "cmdclose", "blnSalesReport", "false"},
    {"mnuuserwisepur", "frmRptUserSales", Takes::Fresh, 92, "cmdShow", "cmdclose", "blnSalesReport", "false"},
    {"mnuPurReturn", "frmRptPurchases", Takes::Owned, 104, "cmdShow", "cmdclose", "p_rptType", "'PR'"},
    {"mnuFreeIssue", "frmRptFreeIssue", Takes::Shared, 165, "cmdShow", "cmdclose"},
    // Reports: masters
    {"mnuRepAccount", "frmRptAccount", Takes::Shared, 38, "cmdOk", "cmdclose"},
    {"mnuRptPM", "frmRptProductM", Takes::Shared, 85, "cmdShow", "cmdCancel"},
    {"mnuRManufacturer", "frmRptGenMaster", Takes::Owned, 156, "cmdOk", "cmdclose", "MasterType", "MAN"},
    {"mnuRDistributor", "frmRptGenMaster", Takes::Owned, 157, "cmdOk", "cmdclose", "MasterType", "DIS"},
    {"mnuRDoctor", "frmRptGenMaster", Takes::Owned, 158, "cmdOk", "cmdclose", "MasterType", "DOC"},
    {"mnuRShelf", "frmRptGenMaster", Takes::Owned, 159, "cmdOk", "cmdclose", "MasterType", "SHE"},
    {"mnuRDepot", "frmRptGenMaster", Takes::Owned, 160, "cmdOk", "cmdclose", "MasterType", "DEP"},
    {"mnuRArea", "frmRptGenMaster", Takes::Owned, 161, "cmdOk", "cmdclose", "MasterType", "ARE"},
    {"mnuRGenericName", "frmRptGenMaster", Takes::Owned, 162, "cmdOk", "cmdclose", "MasterType", "GEN"},
    {"mnuRBatch", "frmRptBatch", Takes::Shared, 163, "cmdOk", "cmdclose"},
    {"mnuEmployee", "frmRptEmployee", Takes::Shared, 174, "cmdShow", "cmdCancel"},
    // Inventory
    {"mnuRptSV", "frmstkval", Takes::Shared, 86, kByName},
    {"mnuStockList", "frmStockList", Takes::Shared, 62, "cmdOk", kNoRights},
    {"mnuStkReorder", "frmStockReOrder", Takes::Shared, 60, "cmdShow", kNoRights},
    {"mnuExpiry", "FrmRptExpiry", Takes::Shared, 64, kByName},
    {"mnuStkAgeing", "frmStockAgeingCrieteria", Takes::Shared, 65, kByName},
    {"mnuPSDet", "frmRptUsage", Takes::Shared, 87, kByName},
    {"mnuPDDet", "frmRptDistributors", Takes::Shared, 88, "cmdShow", kNoRights},
    {"mnuFastMoving", "frmRptMoving", Takes::Shared, 166, kByName, kNoRights, "Tag", "FAST"},
    {"mnuSlowMoving", "frmRptMoving", Takes::Owned, 167, kByName, kNoRights, "Tag", "SLOW"},
    {"mnuTransAnalysis", "frmRptTransmain", Takes::Shared, 66, kByName},
    // Graphs
    {"mnuMonthlySales", "frmRevenue", Takes::Shared, 70, kNoRights, kNoRights, "Tag", "SLS"},
    {"mnuMonSalesAnnalysis", "frmInvForm", Takes::Shared, 139, kNoRights, kNoRights, "Tag", "IM"},
    {"mnuMonthlyProductSales", "frmSalesChart", Takes::Shared, 72, kNoRights, kNoRights, "Tag", "S"},
    // Settings and Tools
    {"mnuStartup", "frmStartup", Takes::Shared, 149, kNoRights},
    {"mnuMultiUser", "frmEmployee", Takes::Shared, 80, kByName},
    {"mnuRoles", "frmRoles", Takes::Shared, 90, kNoRights},
    {"mnuYearEnding", "frmYearEnd", Takes::Shared, 94, kNoRights},
    {"mnuImport", "frmGetExternal", Takes::Shared, 152, kNoRights},
    {"mnuPharmacology", "frmPharmaChology", Takes::Shared, 179, kNoRights},
    {"mnuVoucherPrint", "frmRptMultiVNoPrint", Takes::Shared, 150, kNoRights},
    {"mnuToolsVNO", "frmSetVoucherNo", Takes::Shared, 146, kNoRights},
    {"mnuToolsSetExRate", "frmSetExRates", Takes::Shared, 172, kNoRights},
    {"mnuToolsCurncConvrtr", "frmCvrtTool", Takes::Shared, 173, kNoRights},
    {"mnutoolssearch", "frmsearch", Takes::Shared, 204, kNoRights},
    // Help
    {"mnuShortKeys", "frmShortCutKeys", Takes::Shared, 500, kNoRights},
};

QString buttonName(QWidget* b) {
    if (!b) return QString::fromLatin1(kNoRights);
    const QVariant index = b->property("Index");
    return index.isValid() ? QStringLiteral("%1(%2)").arg(b->objectName()).arg(index.toInt()) : b->objectName();
}

// The controls the commands label, tick off or focus on their way.
void commandControls(FakeForm* f) {
    for (const char* n : {"cmdOk", "cmdCancel"}) (new QPushButton(f))->setObjectName(QString::fromLatin1(n));
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(f);
        b->setObjectName(QStringLiteral("cmdTB"));
        b->setProperty("Index", i);
    }
    for (const char* n : {"lblCashAcc", "optSum", "optDet", "chkExpiredReturn", "lblSummary", "fraPeriod", "cboMonth",
                          "lblChoice", "lblHeading"})
        (new QLabel(f))->setObjectName(QString::fromLatin1(n));
    (new QLineEdit(f))->setObjectName(QStringLiteral("cbotype"));
    for (const auto& [name, count] : {std::pair{"optTrans", 7}, std::pair{"optCash", 2}})
        for (int i = 0; i < count; ++i) {
            auto* o = new QRadioButton(f);
            o->setObjectName(QString::fromLatin1(name));
            o->setProperty("Index", i);
        }
    for (const char* n : {"SSstkval", "sstProduct", "stAgeing", "tabUsage"}) {
        auto* tabs = new QTabWidget(f);
        tabs->setObjectName(QString::fromLatin1(n));
        for (int i = 0; i < 3; ++i) tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(i));
    }
    auto* chart = new QChartView(f);
    chart->setObjectName(QStringLiteral("chartPdt"));
    chart->chart()->addAxis(new QValueAxis, Qt::AlignLeft);
}

}  // namespace

// Each command through the main window: the window it opens, whether it brings
// back the shared instance, its own or a new one, the mode it sets, and the
// rights routine with its menu id and buttons.
TEST_F(ShellTest, EveryCommandOpensItsWindowWithItsModeAndRights) {
    QStringList windows;
    for (const MenuRow& r : kMenuRows)
        if (!windows.contains(QLatin1String(r.window))) windows << QString::fromLatin1(r.window);
    for (const QString& w : windows) fake(w, true, commandControls);
    Restore<QString> keepMode{ShellHooks::gSalesmanOrArea};
    QStringList rights;
    RightsHook::applyWindowButtons = [&](QWidget* w, int id) {
        rights << QStringLiteral("by name %1 %2").arg(w->objectName()).arg(id);
    };
    RightsHook::applyButtons = [&](int id, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                                   QWidget* clear) {
        const bool onlyTwo = !save && !edit && !del && !print;
        rights << QStringLiteral("buttons %1 %2 %3%4")
                      .arg(id)
                      .arg(buttonName(show), buttonName(clear), onlyTwo ? QString() : QStringLiteral(" and more"));
    };
    loginWithAllRights();
    for (const MenuRow& r : kMenuRows) {
        SCOPED_TRACE(r.item);
        const QString window = QString::fromLatin1(r.window);
        QWidget* opened[2] = {nullptr, nullptr};
        for (int round = 0; round < 2; ++round) {
            rights.clear();
            messages.clear();
            main->runCommand(QString::fromLatin1(r.item));
            EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
            QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
            ASSERT_NE(active, nullptr);
            opened[round] = active->widget();
            EXPECT_EQ(opened[round]->objectName(), window);
            QStringList want;
            if (QLatin1String(r.show) == QLatin1String(kByName))
                want << QStringLiteral("by name %1 %2").arg(window).arg(r.menuId);
            else if (QLatin1String(r.show) != QLatin1String(kNoRights))
                want << QStringLiteral("buttons %1 %2 %3").arg(r.menuId).arg(QLatin1String(r.show), QLatin1String(r.clear));
            EXPECT_EQ(rights, want);
            if (r.member) {
                EXPECT_EQ(opened[round]->property(r.member).toString(), QString::fromLatin1(r.value)) << r.member;
            }
        }
        QWidget* shared = WindowRegistry::existingWindow(window);
        switch (r.takes) {
        case Takes::Shared:
            EXPECT_EQ(opened[0], shared);
            EXPECT_EQ(opened[1], opened[0]);
            break;
        case Takes::Owned:
            EXPECT_NE(opened[0], shared);
            EXPECT_EQ(opened[1], opened[0]);
            break;
        case Takes::Fresh:
            EXPECT_NE(opened[0], shared);
            EXPECT_NE(opened[1], opened[0]);
            break;
        }
    }
}

// The commands whose window is modal: the command waits in it, under the
// pointer it set, with the window owned by the main window or by none, and
// with no rights step; once it has closed the pointer is the default again.
TEST_F(ShellTest, ModalCommandsWaitInTheirWindowUnderTheirPointer) {
    struct Case {
        const char* item;
        const char* window;
        int pointerWhileOpen;
        bool ownedByMain;
    };
    const Case cases[] = {
        {"mnuNew", "frmNewCompany", Screen::vbHourglass, false},
        {"mnuGSetting", "frmSetting", Screen::vbHourglass, false},
        {"mnuPeriod", "frmPeriod", Screen::vbHourglass, false},
        {"mnuExport", "frmExport", Screen::vbDefault, false},
        {"MnuLockwindow", "frmLockScreen", Screen::vbHourglass, true},
    };
    struct Seen {
        bool modal = false;
        int pointer = -1;
        QWidget* parent = nullptr;
        QString frameCaption;
    };
    QHash<QString, Seen> seen;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.window);
        fake(name, false, [&seen, name](FakeForm* f) {
            (new QLabel(f))->setObjectName(QStringLiteral("fraBackup"));
            f->onLoad = [&seen, name](FakeForm* form) {
                QTimer::singleShot(0, form, [&seen, name, form] {
                    Seen& s = seen[name];
                    s.modal = form->isVisible() && form->windowModality() != Qt::NonModal;
                    s.pointer = Screen::mousePointer();
                    s.parent = form->parentWidget();
                    s.frameCaption = form->findChild<QLabel*>(QStringLiteral("fraBackup"))->text();
                    form->close();
                });
            };
        });
    }
    int rightsSteps = 0;
    RightsHook::applyWindowButtons = [&](QWidget*, int) { ++rightsSteps; };
    RightsHook::applyButtons = [&](int, QWidget*, QWidget*, QWidget*, QWidget*, QWidget*, QWidget*) { ++rightsSteps; };
    loginWithAllRights();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        messages.clear();
        main->runCommand(QString::fromLatin1(c.item));
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
        const Seen s = seen.value(QString::fromLatin1(c.window));
        EXPECT_TRUE(s.modal);
        EXPECT_EQ(s.pointer, c.pointerWhileOpen);
        EXPECT_EQ(s.parent, c.ownedByMain ? static_cast<QWidget*>(main) : nullptr);
        EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
        EXPECT_TRUE(children().isEmpty());
    }
    EXPECT_EQ(seen.value("frmExport").frameCaption, "Exporting Records");
    EXPECT_EQ(rightsSteps, 0);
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
