#include "shell/MenuCommands.h"

#include "core/state/ProgramState.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "shell/CompanyLink.h"
#include "shell/FormAccess.h"
#include "shell/MainCommands.h"
#include "shell/MenuTree.h"
#include "shell/ShellFailure.h"
#include "shell/ShellRights.h"

#include <QAbstractAxis>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QWidget>

using namespace ShellCommand;

namespace MenuCommands {

namespace {

// ---- presets -----------------------------------------------------------------------

Preset prop(const char* name, const QVariant& value, Stage stage = Stage::BeforeShow) {
    Preset p;
    p.stage = stage;
    p.property = name;
    const QByteArray key(name);
    p.apply = [key, value](const Context& c) { c.window->setProperty(key.constData(), value); };
    return p;
}

// A mode member whose value is taken when the command runs.
Preset propFrom(const char* name, std::function<QVariant()> value) {
    Preset p;
    p.property = name;
    const QByteArray key(name);
    p.apply = [key, value = std::move(value)](const Context& c) { c.window->setProperty(key.constData(), value()); };
    return p;
}

Preset caption(const QString& text, Stage stage = Stage::BeforeShow) {
    Preset p;
    p.stage = stage;
    p.loads = true;
    p.apply = [text](const Context& c) { c.window->setWindowTitle(text); };
    return p;
}

// The caption prefix followed by the clicked item's caption as the menu shows it.
Preset itemCaption(const QString& prefix, Stage stage) {
    Preset p;
    p.stage = stage;
    p.loads = true;
    p.apply = [prefix](const Context& c) {
        c.window->setWindowTitle(prefix + MenuTree::shownCaption(c.item ? c.item->text() : QString()));
    };
    return p;
}

// A step on one control of the window, found by its name (and index) as the
// step runs; it loads the window first.
Preset onControl(const char* control, int index, Stage stage, std::function<void(QWidget*)> act) {
    Preset p;
    p.stage = stage;
    p.loads = true;
    const QString name = QString::fromLatin1(control);
    p.apply = [name, index, act = std::move(act)](const Context& c) {
        act(FormAccess::requireControl(c.window, name, index));
    };
    return p;
}

Preset controlCaption(const char* control, int index, const QString& text, Stage stage = Stage::BeforeShow) {
    return onControl(control, index, stage, [text](QWidget* w) { FormAccess::setControlCaption(w, text); });
}

Preset toolTip(const char* control, int index, const QString& text, Stage stage = Stage::BeforeShow) {
    return onControl(control, index, stage, [text](QWidget* w) { w->setToolTip(text); });
}

Preset visible(const char* control, Stage stage = Stage::BeforeShow) {
    return onControl(control, -1, stage, [](QWidget* w) { w->setVisible(true); });
}

Preset tabOff(const char* control, int tab) {
    return onControl(control, -1, Stage::AfterFront,
                     [tab](QWidget* w) { FormAccess::setTabEnabled(w, tab, false); });
}

Preset axisTitle(const char* control, const QString& text) {
    const QString name = QString::fromLatin1(control);
    return onControl(control, -1, Stage::BeforeShow, [name, text](QWidget* w) {
        auto* view = qobject_cast<QChartView*>(w);
        if (!view || !view->chart()) throw ShellFailure(QStringLiteral("%1 is no chart.").arg(name));
        const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Vertical);
        if (axes.isEmpty()) throw ShellFailure(QStringLiteral("The chart %1 has no Y axis.").arg(name));
        axes.first()->setTitleText(text);
    });
}

Preset focus(const char* control) {
    Preset p;
    p.stage = Stage::AfterFront;
    const QString name = QString::fromLatin1(control);
    p.apply = [name](const Context& c) { FormAccess::requireControl(c.window, name)->setFocus(Qt::OtherFocusReason); };
    return p;
}

Preset centre() {
    Preset p;
    p.stage = Stage::AfterFront;
    p.apply = [](const Context& c) { sbCentreForm(c.window); };
    return p;
}

// Program state set by the command, before it takes the window.
Preset global(std::function<void()> set) {
    Preset p;
    p.stage = Stage::BeforeObtain;
    p.apply = [set = std::move(set)](const Context&) { set(); };
    return p;
}

// ---- rows --------------------------------------------------------------------------

class Row {
public:
    explicit Row(const char* item) { c_.item = QString::fromLatin1(item); }
    // Opens a window: its shared instance unless owned() or fresh() say otherwise.
    Row& opens(const char* window) {
        c_.window = QString::fromLatin1(window);
        c_.instance = Instance::Shared;
        return *this;
    }
    Row& owned() { c_.instance = Instance::Owned; return *this; }
    Row& fresh() { c_.instance = Instance::Fresh; return *this; }
    Row& modal() { c_.placement = Placement::Modal; c_.front = false; return *this; }
    Row& modalOwned() { c_.placement = Placement::ModalOwned; c_.front = false; return *this; }
    Row& ownWindow() { c_.placement = Placement::OwnWindow; return *this; }
    Row& set(std::initializer_list<Preset> presets) {
        for (const Preset& p : presets) c_.presets.append(p);
        return *this;
    }
    Row& fnPrev() { c_.rights = Rights::FnPrev; return *this; }
    Row& btnCtrl(Button save, Button edit, Button del, Button show, Button print, Button clear) {
        c_.rights = Rights::BtnCtrl;
        c_.save = save;
        c_.edit = edit;
        c_.del = del;
        c_.show = show;
        c_.print = print;
        c_.clear = clear;
        return *this;
    }
    // A report window's Show and Close buttons (Close in the clear place).
    Row& report(Button show, Button close) { return btnCtrl({}, {}, {}, show, {}, close); }
    Row& title(Title t) { c_.title = t; return *this; }
    Row& endArrow() { c_.endPointer = EndPointer::Arrow; return *this; }
    Row& failKeepsPointer() { c_.failKeepsPointer = true; return *this; }
    Row& pointerUntouched() { c_.endPointer = EndPointer::Untouched; c_.hourglass = false; return *this; }
    Row& noHourglass() { c_.hourglass = false; return *this; }
    Row& repaint() { c_.repaint = true; return *this; }
    Row& noFront() { c_.front = false; return *this; }
    Row& pointerBeforeShow() { c_.pointerBeforeShow = true; return *this; }
    Row& showBeforeRights() { c_.showBeforeRights = true; return *this; }
    Row& showOnly() { c_.showOnly = true; c_.hourglass = false; c_.front = false; return *this; }
    Row& runs(std::function<void(const Context&)> run, std::function<bool()> available = {}) {
        c_.run = std::move(run);
        c_.available = std::move(available);
        return *this;
    }
    Row& needs(std::function<bool()> available) { c_.available = std::move(available); return *this; }
    Row& ungated() { c_.gated = false; return *this; }
    Row& ownCaption() { c_.ownCaption = true; return *this; }
    operator Command() const { return c_; }

private:
    Command c_;
};

const Button cmdShow{"cmdShow"};
const Button cmdclose{"cmdclose"};
const Button cmdCancel{"cmdCancel"};
const Button cmdOk{"cmdOk"};
const Button none{};

// The seven master lists share one window design, each in its own instance.
Command masterList(const char* item, const char* type, const char* title) {
    return Row(item).opens("frmRptGenMaster").owned().report(cmdOk, cmdclose).set({
        prop("MasterType", QString::fromLatin1(type), Stage::AfterRights),
        caption(QString::fromLatin1(title), Stage::AfterRights),
    });
}

// One of the tax and discount report windows, each command with its own instance.
Command taxReport(const char* item, int mode, const char* title, const char* sumTip, const char* detTip, bool rights) {
    Row r(item);
    r.opens("frmRptTaxDateEntry").owned().set({
        prop("intRptDiscStatus", mode),
        caption(QString::fromLatin1(title)),
        toolTip("optSum", -1, QString::fromLatin1(sumTip)),
        toolTip("optDet", -1, QString::fromLatin1(detTip)),
    });
    if (rights) r.report(cmdShow, cmdCancel);
    return r;
}

bool registered(const char* name) { return WindowRegistry::isRegistered(QString::fromLatin1(name)); }

QList<Command> makeTable() {
    using namespace MainCommands;
    QList<Command> t;

    // ---- File ---------------------------------------------------------------------------
    t << Row("mnuNew").runs(newCompany, [] { return registered("frmNewCompany"); }).ungated();
    t << Row("mnuopen").runs(openCompany, CompanyLink::canShowOpenCompany).ungated().ownCaption();
    t << Row("mnuLogin").runs(login, [] { return registered("frmLogin"); }).ungated();
    t << Row("mnuLogout").runs(logout, [] { return registered("frmLogin"); }).ungated();
    t << Row("mnuExit").runs(exitProgram).ungated();

    // ---- Initialise -------------------------------------------------------------------------
    t << Row("mnuAccount").opens("frmAccounts").title(Title::MainCaption)
             .btnCtrl({"cmdAc", 0}, {"cmdAc", 1}, {"cmdAc", 2}, none, none, {"cmdAc", 3});
    t << Row("mnuManufacturer").opens("frmManfacturer").fnPrev();
    t << Row("mnuDistributor").opens("frmDistributor").fnPrev();
    t << Row("mnuInsuranceCompanies").opens("frmInsurance").fnPrev();
    t << Row("mnuSalesDosage").opens("frmDosage").showOnly();
    t << Row("mnuDoctor").opens("frmDoctors").fnPrev();
    t << Row("mnuShelf").opens("frmShelf").fnPrev();
    t << Row("mnuDepot").opens("frmDepot").fnPrev();
    t << Row("mnuArea").opens("frmArea").fnPrev().title(Title::MainCaption);
    t << Row("mnuGenericNames").opens("frmGeneric").fnPrev().repaint();
    t << Row("mnuslabs").opens("frmslabs").fnPrev().set({focus("cbotype")});
    t << Row("mnuproducts").runs(nothing).ungated();
    t << Row("mnubatch").runs(nothing).ungated();
    t << Row("mnuProductBatch").opens("frmProductBatch").fnPrev();
    t << Row("mnuBudget").opens("frmBudget").fnPrev();

    // ---- Transactions -------------------------------------------------------------------------
    t << Row("mnuCashReceipt").opens("frmCashRcpt").fnPrev().set({
        prop("strTransType", QStringLiteral("CR")), caption(QStringLiteral("Cash Receipt"), Stage::AfterRights)});
    t << Row("mnuCashPayment").opens("frmCashPay").fnPrev().set({
        prop("strTransType", QStringLiteral("CP")), caption(QStringLiteral("Cash Payment"), Stage::AfterRights)});
    t << Row("mnuBankReceipt").opens("frmCashRcpt").owned().fnPrev().set({
        prop("strTransType", QStringLiteral("BR")), caption(QStringLiteral("Bank Receipt")),
        controlCaption("lblCashAcc", -1, QStringLiteral("Bank Account"))});
    t << Row("mnuBankPayment").opens("frmCashPay").owned().fnPrev().set({
        prop("strTransType", QStringLiteral("BP")), caption(QStringLiteral("Bank Payment")),
        controlCaption("lblCashAcc", -1, QStringLiteral("Bank Account"))});
    t << Row("mnuChequeReceipt").opens("frmCheques").fnPrev().endArrow().set({
        prop("strType", QStringLiteral("CR")), itemCaption(QStringLiteral("Cheque "), Stage::AfterRights)});
    t << Row("mnuChequePayment").opens("frmCheques").fresh().fnPrev().endArrow().set({
        prop("strType", QStringLiteral("CP")), itemCaption(QStringLiteral("Cheque "), Stage::AfterRights)});
    t << Row("mnuBankRecollect").opens("frmBankRecollection").fnPrev();
    t << Row("mnuPurchaseInvoice").opens("frmNewPurchaseInvoice").fnPrev().set({prop("strType", QStringLiteral("PI"))});
    t << Row("mnuPurchaseReturns").opens("frmNewPurchaseInvoice").fresh().fnPrev().set({
        prop("strType", QStringLiteral("PR")), caption(QStringLiteral("Purchase Return"))});
    t << Row("mnuEstimation").opens("frmNewPurchaseInvoice").fresh().fnPrev().set({
        prop("strType", QStringLiteral("PP")), caption(QStringLiteral("Purchase Estimation"))});
    t << Row("mnuPOS").opens("frmPOS").ownWindow().fnPrev();
    t << Row("mnuSalesInvoice").opens("frmnewsales").fnPrev().set({prop("strType", QStringLiteral("SI"))});
    t << Row("mnuSalesReturns").opens("frmnewsales").fresh().fnPrev().set({
        prop("strType", QStringLiteral("SR")), caption(QStringLiteral("Sales Return"))});
    t << Row("mnuSalesEstimation").opens("frmnewsales").fresh().fnPrev().title(Title::Versioned).set({
        prop("strType", QStringLiteral("PS")), caption(QStringLiteral("Sales Estimation"))});
    t << Row("MnuCounterSales").opens("frmCounterSales").fnPrev().pointerBeforeShow().title(Title::Versioned);
    t << Row("mnuJournalEntry").opens("frmJourEntry").fnPrev();
    t << Row("mnuCrNote").opens("frmCrNote").fnPrev();
    t << Row("mnuDebitNote").opens("frmDbNote").fnPrev();
    t << Row("mnuJournalProper").opens("frmJournalPro").fnPrev();
    t << Row("mnuDeliveryNote").opens("frmDeliveryNote").fnPrev();
    t << Row("mnuMaterialRcpt").opens("frmMR").fnPrev();
    t << Row("mnuOpStk").opens("frmOS").fnPrev();
    t << Row("mnuExcess").opens("frmExcess").fnPrev();
    t << Row("mnuShortage").opens("frmShortage").fnPrev();
    t << Row("mnuDamage").opens("frmDamage").fnPrev();
    t << Row("mnuStockTrans").opens("frmStockTransfer").fnPrev();
    t << Row("mnuStkRcpts").opens("frmInwardFlow").fnPrev();
    t << Row("mnuStkIssues").opens("frmOutwardFlow").fnPrev();

    // ---- Data Review ---------------------------------------------------------------------------
    t << Row("mnuLedger").opens("frmGL").fnPrev();
    t << Row("mnuCashBook").opens("frmCashBook").fnPrev().set({prop("CashBook", true), caption(QStringLiteral("Cash Book"))});
    t << Row("mnuBankBook").opens("frmCashBook").owned().fnPrev().title(Title::MainCaption).set({
        prop("CashBook", false), caption(QStringLiteral("Bank Book"))});
    t << Row("mnuChequeinHand").opens("frmRptCheques").fnPrev().endArrow();
    t << Row("mnuDayBook").opens("frmDBook").report(cmdShow, cmdclose);
    t << Row("mnuSalesregister").opens("frmRptGenSales").fnPrev().set({prop("blnGenSalesRep", true)});
    t << Row("mnuPurchaseRegister").opens("frmRptGenSales").owned().fnPrev().set({
        prop("blnGenSalesRep", false),
        caption(QStringLiteral("Purchase Register")),
        controlCaption("optTrans", 0, QStringLiteral("Purchase")),
        controlCaption("optTrans", 1, QStringLiteral("Purchase Return")),
        controlCaption("optTrans", 2, QStringLiteral("Purchase Estimation")),
        controlCaption("optTrans", 3, QStringLiteral("Receipts")),
        controlCaption("optTrans", 4, QStringLiteral("Material Receipt")),
        controlCaption("optTrans", 5, QStringLiteral("Excess")),
        controlCaption("optTrans", 6, QStringLiteral("Opening Stock")),
        toolTip("optTrans", 0, QStringLiteral("Select to view purchase report")),
        toolTip("optTrans", 1, QStringLiteral("Select to view purchase return report")),
        toolTip("optTrans", 2, QStringLiteral("Select to view purchase estimation report")),
        toolTip("optTrans", 3, QStringLiteral("Select to view internal receipt report")),
        toolTip("optTrans", 4, QStringLiteral("Select to view material receipt report")),
        toolTip("optTrans", 5, QStringLiteral("Select to view excess report")),
        toolTip("optTrans", 6, QStringLiteral("Select to view opening stock report")),
    });
    t << Row("mnuRptISTrasnfer").opens("frmRptTransferReg").fnPrev();
    t << Row("mnuJournal").opens("frmRptJournal").fnPrev().repaint();
    t << Row("mnuRecCash").opens("frmRptCash").fnPrev().repaint().set({
        prop("typeFrm", true), caption(QStringLiteral("Cash Report"), Stage::AfterRepaint)});
    t << Row("mnuRecBank").opens("frmRptCash").owned().fnPrev().repaint().set({
        caption(QStringLiteral("Bank Report")),
        toolTip("optCash", 0, QStringLiteral("Select to view bank payment report")),
        toolTip("optCash", 1, QStringLiteral("Select to view bank receipt report")),
        prop("typeFrm", false),
    });

    // ---- Reports -------------------------------------------------------------------------------
    t << Row("mnuDrDue").opens("frmRptDueDays").fnPrev().set({prop("blnDebitor", true)});
    t << Row("mnuDrAgeing").opens("frmDAgeingCrieteria").owned().fnPrev();
    t << Row("mnuDbPending").opens("frmRptPendingDue").fnPrev().set({prop("blnDebitor", true)});
    t << Row("mnuDebtorsReceivables").opens("frmDebtBalance").fnPrev();
    t << Row("mnuCrDue").opens("frmRptDueDays").owned().fnPrev().title(Title::Versioned).set({
        prop("blnDebitor", false), caption(QStringLiteral("Creditor's Due"))});
    t << Row("mnuCrAgeing").opens("frmCrAgeingCrieteria").owned().fnPrev().title(Title::Versioned);
    t << Row("mnuCrPending").opens("frmRptPendingDue").owned().fnPrev().set({
        prop("blnDebitor", false), caption(QStringLiteral("Creditor's Pending"))});
    t << Row("mnuCreditorsPayables").opens("frmCredBalance").fnPrev().title(Title::Versioned);
    t << Row("mnuTB").opens("frmRptTB").report(cmdShow, cmdclose);
    t << Row("mnuPL").opens("frmRptPL").report(cmdShow, {"cmdTB", 1});
    t << Row("mnuBS").opens("frmRptBS").report(cmdShow, {"cmdTB", 1});
    t << Row("mnuCashMovementAnalysis").opens("frmRptCashMovementAnalysis").report(cmdShow, cmdclose);
    t << Row("mnuAccountBalances").opens("frmBalances").fnPrev().title(Title::MainCaption);
    t << Row("mnuPDCChqDate").opens("frmRptPDC").owned().report(cmdShow, cmdclose).repaint().set({
        prop("bytType", 4), caption(QStringLiteral("Post Dated Cheques")), visible("fraPeriod", Stage::AfterFront)});
    t << Row("mnuRptBouncedCheques").opens("frmRptBouncedChq").report(cmdShow, cmdclose);
    t << taxReport("mnuSTReport", 3, "Sales Tax (Sales)", "Select to View a summary report of sales tax",
                   "Select to view a detailed report of sales tax", true);
    t << taxReport("mnuSalesVATReport", 7, "Sales VAT Report", "Select to view a summary report of VAT",
                   "Select to view a detailed report of VAT", true);
    t << taxReport("mnuSalesCESSReport", 9, "Cess (Sales)", "Select to View a summary report of sales cess",
                   "Select to view a detailed report of sales cess", true);
    t << taxReport("mnuPurchaseSaleTax", 5, "Sales Tax (Purchase)", "Select to view a summary report of sales tax",
                   "Select to view a detailed report of sales tax", false);
    t << taxReport("mnuPurchaseVAT", 6, "Purchase VAT Report", "Select to view a summary report of VAT",
                   "Select to view a detailed report of VAT", false);
    t << taxReport("mnuPurchaseCESS", 8, "Cess (Purchase)", "Select to View a summary report of purchase cess",
                   "Select to view a detailed report of purchase cess", true);
    t << taxReport("mnuVATReport", 4, "VAT Report", "Select to view a summary report of VAT",
                   "Select to view a detailed report of VAT", true);
    t << Row("mnuCESSReport").opens("frmRptCESS").report(cmdShow, cmdCancel).set({
        prop("intRptDiscStatus", 10), caption(QStringLiteral("CESS Report")),
        toolTip("optSum", -1, QStringLiteral("Select to view a summary report of CESS")),
        toolTip("optDet", -1, QStringLiteral("Select to view a detailed report of CESS"))});
    t << Row("mnuDiscAllowed").opens("frmRptTaxDateEntry").owned().report(cmdShow, cmdCancel).set({
        prop("intRptDiscStatus", 1), caption(QStringLiteral("Discount Given"))});
    t << Row("mnuDiscreceived").opens("frmRptTaxDateEntry").owned().report(cmdShow, cmdCancel).set({
        prop("intRptDiscStatus", 2), caption(QStringLiteral("Discount Received"))});
    t << Row("mnuRptDeliveryNote").opens("frmRptDN").report(cmdShow, cmdclose);
    t << Row("mnuSalesReport1").opens("frmRptSales").report(cmdShow, cmdclose).set({
        prop("p_rptType", QStringLiteral("'SI'")), prop("blnSalesReport", true)});
    t << Row("mnuSalesManWiseSalesReport").opens("frmRptSalesManSales").report(cmdShow, cmdclose).set({
        global([] { ShellHooks::gSalesmanOrArea = QStringLiteral("SALESMAN"); }),
        caption(QStringLiteral("Sales man wise Sales Report"))});
    t << Row("mnuAreaWiseSalesReport").opens("frmRptSalesManSales").owned().report(cmdShow, cmdclose).set({
        global([] { ShellHooks::gSalesmanOrArea = QStringLiteral("AREA"); }),
        caption(QStringLiteral("Area wise Sales Report"))});
    t << Row("mnuRptCCSales").opens("frmRptCCSale").report(cmdShow, cmdclose).endArrow();
    t << Row("mnuRptUserSales").opens("frmRptUserSales").report(cmdShow, none).set({prop("blnSalesReport", true)});
    t << Row("mnuSalesReturn").opens("frmRptSales").owned().report(cmdShow, cmdclose).set({
        prop("p_rptType", QStringLiteral("'SR'")), prop("blnSalesReport", true), visible("chkExpiredReturn")});
    t << Row("mnuRptProductProfit").opens("frmRptProductProfit").report(cmdShow, cmdclose);
    t << Row("mnuPurReport").opens("frmRptPurchases").report(cmdShow, cmdclose).set({
        caption(QStringLiteral("Purchase Report"), Stage::AfterRights),
        prop("blnSalesReport", false, Stage::AfterRights)});
    t << Row("mnuuserwisepur").opens("frmRptUserSales").fresh().showBeforeRights().report(cmdShow, cmdclose).set({
        prop("blnSalesReport", false), caption(QStringLiteral("Userwise Purchase Report")),
        controlCaption("lblSummary", -1, QStringLiteral("Displays the Summary of the Purchase during the specified period"))});
    t << Row("mnuPurReturn").opens("frmRptPurchases").owned().report(cmdShow, cmdclose).set({
        prop("p_rptType", QStringLiteral("'PR'"), Stage::AfterRights),
        caption(QStringLiteral("Purchase Return"), Stage::AfterRights),
        prop("blnSalesReport", false, Stage::AfterRights)});
    t << Row("mnuuserwisepur999").runs(nothing).ungated();
    t << Row("mnuCustomervsArea").opens("frmRptCustomerVsArea").report(cmdShow, cmdclose);
    t << Row("mnuFreeIssue").opens("frmRptFreeIssue").report(cmdShow, cmdclose);
    t << Row("mnuRepBudget").opens("frmRptBudget").report(cmdShow, cmdCancel);
    t << Row("mnuRptForeignCurTrans").opens("frmRptForeignCurrency").report(cmdShow, cmdclose).pointerUntouched();
    t << Row("mnuCompanyWiseReport").opens("frmRptCompany").report(cmdShow, cmdclose).title(Title::Versioned);
    t << Row("mnuBookAccount").opens("frmRptAccMaster").report(cmdShow, cmdclose);
    t << Row("mnuRepAccount").opens("frmRptAccount").report(cmdOk, cmdclose);
    t << Row("mnuRptPM").opens("frmRptProductM").report(cmdShow, cmdCancel);
    t << masterList("mnuRManufacturer", "MAN", "Manufacturer");
    t << masterList("mnuRDistributor", "DIS", "Distributor");
    t << masterList("mnuRDoctor", "DOC", "Doctor");
    t << masterList("mnuRShelf", "SHE", "Shelf");
    t << masterList("mnuRDepot", "DEP", "Depot");
    t << masterList("mnuRArea", "ARE", "Area");
    t << masterList("mnuRGenericName", "GEN", "Generic Name");
    t << Row("mnuRBatch").opens("frmRptBatch").report(cmdOk, cmdclose);
    t << Row("mnuEmployee").opens("frmRptEmployee").report(cmdShow, cmdCancel);

    // ---- Inventory ------------------------------------------------------------------------------
    t << Row("mnuRptSV").opens("frmstkval").fnPrev().set({tabOff("SSstkval", 1), tabOff("SSstkval", 2)});
    t << Row("mnuStockList").opens("frmStockList").btnCtrl(none, none, none, cmdOk, none, none).set({
        tabOff("sstProduct", 1), tabOff("sstProduct", 2)});
    t << Row("mnuStkReorder").opens("frmStockReOrder").btnCtrl(none, none, none, cmdShow, none, none).set({
        caption(QStringLiteral("Stock Level"), Stage::AfterFront)});
    t << Row("mnuExpiry").opens("FrmRptExpiry").fnPrev().set({centre()});
    t << Row("mnuShortExpiry").runs(shortExpiry, [] { return bool(ShellHooks::sbShortExpiryAlert); }).title(Title::MainCaption);
    t << Row("mnuStkAgeing").opens("frmStockAgeingCrieteria").fnPrev().set({tabOff("stAgeing", 1), tabOff("stAgeing", 2)});
    t << Row("mnuPSDet").opens("frmRptUsage").fnPrev().set({tabOff("tabUsage", 1)});
    t << Row("mnuPDDet").opens("frmRptDistributors").btnCtrl(none, none, none, cmdShow, none, none);
    t << Row("mnuFastMoving").opens("frmRptMoving").fnPrev().set({
        caption(QStringLiteral("Fast Moving Items")), prop("Tag", QStringLiteral("FAST"))});
    t << Row("mnuSlowMoving").opens("frmRptMoving").owned().fnPrev().set({
        caption(QStringLiteral("Slow Moving Items")), prop("Tag", QStringLiteral("SLOW"))});
    t << Row("mnuTransAnalysis").opens("frmRptTransmain").fnPrev();

    // ---- Graphs ----------------------------------------------------------------------------------
    t << Row("mnuMonthlySales").opens("frmRevenue").set({
        caption(QStringLiteral("Monthly Sales Revenue")),
        controlCaption("lblHeading", -1, QStringLiteral("Monthly Sales Revenue")),
        axisTitle("chartPdt", QStringLiteral("Amount in (Rs)")),
        prop("Tag", QStringLiteral("SLS"))});
    t << Row("mnuMonSalesAnnalysis").opens("frmInvForm").set({
        caption(QStringLiteral("Inventory Analysis")), visible("cboMonth"), visible("lblChoice"),
        prop("Tag", QStringLiteral("IM")), prop("blnAnnual", false)});
    t << Row("mnuMonthlyProductSales").opens("frmSalesChart").set({
        caption(QStringLiteral("Product Analysis")), prop("Tag", QStringLiteral("S"))});
    t << Row("mnuComparative").opens("frmMnthwisesales");

    // ---- Settings ---------------------------------------------------------------------------------
    t << Row("mnuGSetting").opens("frmSetting").modal();
    t << Row("mnuPeriod").opens("frmPeriod").modal();
    t << Row("mnuColor").opens("frmColors");
    t << Row("mnuCompanyInfo").opens("frmCompany").modal();
    t << Row("mnuStartup").opens("frmStartup");
    t << Row("mnuToggleToolbar").runs(toggleToolbar);

    // ---- Tools -------------------------------------------------------------------------------------
    t << Row("mnuMultiUser").opens("frmEmployee").fnPrev().set({global(ShellRights::prepareEmployeeWindow)});
    t << Row("mnuChangePass").opens("frmChangePassword").noHourglass().noFront();
    t << Row("mnuRoles").opens("frmRoles");
    t << Row("mnuYearEnding").opens("frmYearEnd");
    t << Row("mnuQuickBakup").runs(quickBackup, [] { return bool(ShellHooks::QuickBackUp); });
    t << Row("mnuBackup").opens("frmDataBackup").modalOwned().title(Title::MainCaption);
    t << Row("mnuRestore").runs(restore, [] { return registered("frmRestore"); });
    t << Row("mnuExport").opens("frmExport").modal().noHourglass().set({
        controlCaption("fraBackup", -1, QStringLiteral("Exporting Records"))});
    t << Row("mnuImport").opens("frmGetExternal");
    t << Row("mnuPharmacology").opens("frmPharmaChology");
    t << Row("mnuDesigner").opens("FrmDesigner");
    t << Row("mnubarcodeDesign").opens("frmBarcodeDesigner");
    t << Row("mnuVoucherPrint").opens("frmRptMultiVNoPrint");
    t << Row("mnuToolsVNO").opens("frmSetVoucherNo");
    t << Row("mnuToolsSetExRate").opens("frmSetExRates").endArrow().failKeepsPointer();
    t << Row("mnuToolsCurncConvrtr").opens("frmCvrtTool").endArrow().failKeepsPointer();
    t << Row("mnuDbMaintenance").opens("frmDbMaintenance").fnPrev();
    t << Row("mnutoolssearch").opens("frmsearch").endArrow().failKeepsPointer();
    t << Row("mnuCalculator").runs(calculator, calculatorAvailable);

    // ---- Window --------------------------------------------------------------------------------------
    t << Row("mnuTileHorizontally").runs(tileHorizontally).ungated().title(Title::Versioned);
    t << Row("mnuTileVertically").runs(tileVertically).ungated();
    t << Row("mnuCascade").runs(cascade).ungated();
    t << Row("mnuArrangeIcons").runs(arrangeIcons).ungated().title(Title::MainCaption);
    t << Row("MnuLockwindow").opens("frmLockScreen").modalOwned().ungated();

    // ---- Help ------------------------------------------------------------------------------------------
    t << Row("mnuAboutUs").opens("frmAbout").modal().ungated().title(Title::MainCaption).set({
        propFrom("lSubcaption", [] { return QVariant(gDbVersion); })});
    t << Row("mnuContents").runs(helpContents).ungated();
    t << Row("mnuShortKeys").opens("frmShortCutKeys").ungated();
    return t;
}

}  // namespace

const QList<Command>& all() {
    static const QList<Command> table = makeTable();
    return table;
}

const Command* find(const QString& item) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<Command>& t = all();
        for (int i = 0; i < t.size(); ++i) h.insert(t[i].item, i);
        return h;
    }();
    const auto it = index.constFind(item);
    return it == index.constEnd() ? nullptr : &all()[*it];
}

bool available(const Command& command) {
    if (command.available && !command.available()) return false;
    switch (command.instance) {
    case Instance::None:
        return true;
    case Instance::Shared:
        return WindowRegistry::isRegistered(command.window);
    case Instance::Owned:
    case Instance::Fresh:
        return ShellHooks::isMultiInstanceWindow(command.window);
    }
    return false;
}

}  // namespace MenuCommands
