#include "sales/frmSalesEstimation.h"

#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/LineRounding.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/db/StrictStatements.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/OlderSalesClipboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OlderInvoiceFigures;

namespace {

const QString kCaption = QStringLiteral("Sales Estimation");
const QString kSection = QStringLiteral("Sales Estimation");
constexpr int kAccountsMenu = 3;  // Initialise > Accounts: the right to add a party

using C = frmSalesEstimation;

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                              |<Manufaturer        |<Batch         |<Expiry    "
    "          |<Packing   |>Qty          |>Free   |<Multi Rate        |>Rate         |>Disc.%|>Disc. Amt|>GST/AST%|"
    ">AST%|>VAT%|>Amount           |>DiscID |>Disc        ||||>MRP    ||||>GST/CST Amt|>AST Amt|>VAT Amt");
const QString kAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");

const ColumnWidthKey kWidthKeys[] = {
    {C::kCode, "Code"},          {C::kName, "PName"},
    {C::kBatch, "Batch"},        {C::kExpiry, "Expiry"},    {C::kPacking, "Packing"},
    {C::kQty, "Quantity"},       {C::kFree, "Free", &gSalesFree},
    {C::kMulti, "MultiRate", &gBlnMultiSaleRate},           {C::kRate, "Rate"},
    {C::kDiscPer, "Discount%"},  {C::kDiscAmt, "DiscountAmt"}, {C::kTax, "TAX", &gTaxApplicable},
    {C::kAst, "AST", &gTaxApplicable}, {C::kVat, "VAT", &gTaxApplicable}, {C::kAmount, "NetAmt"},
};

// The four rate types: the text shown and the batch column it names.
struct RateType {
    QString text, key;
};
QList<RateType> rateTypes() {
    return {{QStringLiteral("SalesRate 1"), QStringLiteral("SalesRate")},
            {QStringLiteral("SalesRate 2"), QStringLiteral("DisplayRate")},
            {QStringLiteral("MRP"), QStringLiteral("MRP")},
            {gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"), QStringLiteral("PTR")}};
}

QString fmt(Money m) { return fnFormatNumber(m); }
QString fmtQty(Quantity q) { return fnFormatNumber(q.toString()); }
Money moneyOf(const QString& t) { return Money::fromLeadingNumber(t.trimmed()); }
Quantity qtyOf(const QString& t) { return Quantity::fromLeadingNumber(t.trimmed()); }
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString(); }
const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

}  // namespace

frmSalesEstimation::frmSalesEstimation(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesEstimation"), kCaption, gConn) {
    // Opened from anywhere, the window acts under its own menu.
    RightsHook::actUnder(this, kMenuId);
    frame_.widthSection = kSection;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kSection;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("SInvoice");
    frame_.numberEnter = NumberEnter::Recall;
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Bill?");
    frame_.deleteTitle = kCaption;
    buildControls();
    wireFrame();
}

// ---- controls ---------------------------------------------------------------------------------

void frmSalesEstimation::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);

    auto* head = new QGridLayout;
    auto label = [this](const char* text, const char* name) { return named(new QLabel(QString::fromLatin1(text), this), name); };
    bcDepot = named(new BCombo(this), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    cmdNewParty = named(new QPushButton(QStringLiteral("..."), this), "cmdNewParty");
    cmdNewParty->setToolTip(QStringLiteral("Click to create a new party"));
    bcArea = named(new BCombo(this), "bcArea");
    bcArea->setToolTip(QStringLiteral("Select area name"));
    bcDoctor = named(new BCombo(this), "bcDoctor");
    bcDoctor->setToolTip(QStringLiteral("Select doctor name"));
    txtRegNo = named(new NumericText(this), "txtRegNo");
    txtRegNo->setToolTip(QStringLiteral("Enter registration number"));
    txtRegYear = named(new NumericText(this), "txtRegYear");
    txtRegYear->setToolTip(QStringLiteral("Enter registration year"));
    txtDueDays = named(new NumericText(this), "txtDueDays");
    txtDueDays->setToolTip(QStringLiteral("Enter due days for the party to pay the bill"));
    bcSalesMan = named(new BCombo(this), "bcSalesMan");
    bcSalesMan->setToolTip(QStringLiteral("Select sales man"));
    txtPatName = named(new QLineEdit(this), "txtPatName");
    txtPatName->setToolTip(QStringLiteral("Enter patient name"));
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    txtRmk->setMaxLength(49);
    bcCompany = named(new BCombo(this), "bcCompany");
    bcCompany->setToolTip(QStringLiteral("Select company name"));
    lblCancel = named(new QLabel(QStringLiteral("Canceled Bill"), this), "lblCancel");
    lblCancel->hide();
    addVoucherNumberRow(head, this, "lblBillNo", txtBillNo, udVoucher, dtpDate);
    head->addWidget(label("Depot", "Label3"), 0, 4);
    head->addWidget(bcDepot, 0, 5);
    head->addWidget(lblCancel, 0, 6);
    head->addWidget(label("* Cash/ Party A/c", "lblPartyAcc"), 1, 0);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(bcPartyAcc, 1);
    partyRow->addWidget(cmdNewParty);
    head->addLayout(partyRow, 1, 1);
    head->addWidget(label("Reg No.", "lblRegNo"), 1, 2);
    auto* regRow = new QHBoxLayout;
    regRow->addWidget(txtRegNo);
    regRow->addWidget(txtRegYear);
    head->addLayout(regRow, 1, 3);
    head->addWidget(label("Sales Man", "Label2"), 1, 4);
    head->addWidget(bcSalesMan, 1, 5);
    head->addWidget(label("Area Name", "Label16"), 2, 0);
    head->addWidget(bcArea, 2, 1);
    head->addWidget(label("Due Days", "Label11"), 2, 2);
    head->addWidget(txtDueDays, 2, 3);
    head->addWidget(label(gCompDistributor ? "Customer" : "Patient", "Label1"), 2, 4);
    head->addWidget(txtPatName, 2, 5);
    head->addWidget(label("Doctor Name", "lbldoctor"), 3, 0);
    head->addWidget(bcDoctor, 3, 1);
    head->addWidget(label("Remarks", "Label5"), 3, 4);
    head->addWidget(txtRmk, 3, 5);
    head->addWidget(label("Company", "Label19"), 3, 2);
    head->addWidget(bcCompany, 3, 3);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjust");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Adjustment"));
    frame_.itemTabs = stSales;

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    bcpacking = named(new BCombo(prodPage), "bcpacking");
    bcpacking->setToolTip(QStringLiteral("Select packing"));
    bcSalesRate = named(new BCombo(prodPage), "bcSalesRate");
    TxtQty = makeQuantityEditor(prodPage);
    TxtFree = named(new SuperTextbox(prodPage), "TxtFree");
    TxtFree->setAllowAlpha(false);
    TxtFree->setAllowPunctuation(false);
    TxtFree->setAllowSpace(false);
    TxtFree->setMaxLength(13);
    TxtRate = named(new NumericText(prodPage), "TxtRate");
    TxtRate->setToolTip(QStringLiteral("Enter rate"));
    ncDisc = named(new NumericText(prodPage), "ncDisc");
    ncDisc->setToolTip(QStringLiteral("Enter discount%"));
    lblStockQty = named(new QLabel(QStringLiteral("0.00"), prodPage), "lblStockQty");
    lblNetAmt = named(new QLabel(prodPage), "lblNetAmt");
    LblTotalQty = named(new QLabel(QStringLiteral("0"), prodPage), "LblTotalQty");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* prodFoot = new QHBoxLayout;
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Stock  :"), prodPage), "lblStock"));
    prodFoot->addWidget(lblStockQty);
    prodFoot->addStretch(1);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Total Qty"), prodPage), "Label10"));
    prodFoot->addWidget(LblTotalQty);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Total Amount"), prodPage), "lblNet"));
    prodFoot->addWidget(lblNetAmt);
    prodLayout->addLayout(prodFoot);

    flxadjust = named(new FlexGrid(adjPage), "flxadjust");
    cboaddless = named(new QComboBox(adjPage), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    cboaddless->setToolTip(QStringLiteral("Select add or less"));
    bcAdjAccount = named(new BCombo(adjPage), "bcAdjAccount");
    txtAmt = named(new NumericText(adjPage), "txtAmt");
    txtAmt->setToolTip(QStringLiteral("Enter amount"));
    lblAdjustTot = named(new QLabel(adjPage), "lblAdjustTot");
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);
    auto* adjFoot = new QHBoxLayout;
    adjFoot->addStretch(1);
    adjFoot->addWidget(named(new QLabel(QStringLiteral("Adjust Amount"), adjPage), "Label6"));
    adjFoot->addWidget(lblAdjustTot);
    adjLayout->addLayout(adjFoot);

    // totals
    lblDiscThroughCompany = named(new QLabel(QStringLiteral("0"), this), "lblDiscThroughCompany");
    lblCompanyContribution = named(new QLabel(QStringLiteral("0"), this), "lblCompanyContribution");
    auto* taxInfo = named(new QWidget(this), "picTaxInfo");
    lbltaxable = named(new QLabel(taxInfo), "lbltaxable");
    lblNonTaxable = named(new QLabel(taxInfo), "lblNonTaxable");
    lblSt = named(new QLabel(taxInfo), "lblSt");
    lblAst = named(new QLabel(taxInfo), "lblAst");
    lblVat = named(new QLabel(taxInfo), "lblVat");
    auto* taxLayout = new QGridLayout(taxInfo);
    int at = 0;
    for (auto [text, l] : {std::pair{"Taxable ", lbltaxable}, {"Non Taxable", lblNonTaxable}, {"GST/CST", lblSt},
                           {"AST", lblAst}, {"VAT", lblVat}}) {
        taxLayout->addWidget(new QLabel(QString::fromLatin1(text), taxInfo), 0, at);
        taxLayout->addWidget(l, 1, at++);
    }
    lblAdjTotal = named(new QLabel(this), "lblAdjTotal");
    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter cash discount amount"));
    txtCDiscPer = named(new NumericText(this), "txtCDiscPer");
    txtCDiscPer->setToolTip(QStringLiteral("Enter cash discount%"));
    lblGrandTotAmt = named(new QLabel(this), "lblGrandTotAmt");
    LblNetTotal = named(new QLabel(this), "LblNetTotal");
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, LblNetTotal}) styleTotalLabel(l);
    auto* foot = new QGridLayout;
    foot->addWidget(taxInfo, 0, 0, 4, 1);
    int c = 1;
    for (auto [text, name, w] : std::initializer_list<std::tuple<const char*, const char*, QWidget*>>{
             {"Disc Through Comp", "lblCompDisc", lblDiscThroughCompany},
             {"Comp Contribution", "lblCompanyContrib", lblCompanyContribution},
             {"Adjust Total", "lblAdjAmt", lblAdjTotal}}) {
        foot->addWidget(named(new QLabel(QString::fromLatin1(text), this), name), 0, c);
        foot->addWidget(w, 1, c++);
    }
    c = 1;
    auto* cashRow = new QHBoxLayout;
    cashRow->addWidget(txtCDiscPer);
    cashRow->addWidget(txtCashDisc);
    foot->addWidget(named(new QLabel(QStringLiteral("Cash Disc %"), this), "lblCashDisc"), 2, c);
    foot->addLayout(cashRow, 3, c++);
    foot->addWidget(named(new QLabel(QStringLiteral("Grand Total"), this), "lblGrandTot"), 2, c);
    foot->addWidget(lblGrandTotAmt, 3, c++);
    foot->addWidget(named(new QLabel(QStringLiteral("Rnd Net Amount"), this), "Label15"), 2, c);
    foot->addWidget(LblNetTotal, 3, c++);
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Check if you want to Print Voucher while saving(Alt+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
    CmdDelete->setText(QStringLiteral("Cancel &Bill"));
    CmdDelete->setToolTip(QStringLiteral("Cancel Voucher (Alt+B)"));
    QHBoxLayout* buttons = layOutVoucher(this, head, stSales, {foot},
                                         {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}, 17400, 9000);
    buttons->insertWidget(0, chkPrint);
    buttons->insertStretch(1, 1);

    // grids
    flxProduct->setCols(kProductCols);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kProductFormat);
    flxadjust->setCols(kAdjCols);
    flxadjust->setFixedRows(1);
    flxadjust->setFixedCols(2);
    adjView_.setGrid(flxadjust);
    for (QWidget* w : gridEditors()) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, bcAdjAccount, txtAmt}) w->hide();

    QWidget* order[] = {txtBillNo, dtpDate,  bcDepot,   bcPartyAcc, bcArea,   bcDoctor,    txtRegNo,    txtRegYear,
                        txtDueDays, bcSalesMan, txtPatName, txtRmk,  bcCompany, stSales,   flxProduct, txtCDiscPer,
                        txtCashDisc, chkPrint, CmdSave,   cmdedit,    CmdDelete, CmdPrint,   CmdClear,   cmdclose,
                        cmdNewParty};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    TxtCode->setFocusPolicy(Qt::ClickFocus);

    // ---- header events
    for (QWidget* box : std::initializer_list<QWidget*>{txtRegNo, txtRegYear, txtDueDays, txtPatName, txtRmk})
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    for (BCombo* b : {bcDepot, bcPartyAcc, bcArea, bcSalesMan, bcCompany, bcDoctor})
        connect(b, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepotCode = bcDepot->Text().trimmed().isEmpty() || bcDepot->ListIndex() < 0
                           ? gDefaultDepot
                           : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(bcPartyAcc, &BCombo::Click, this, [this] { partyChosen(); });
    connect(bcPartyAcc, &BCombo::LostFocus, this, [this] { partyChosen(); });
    // A doctor is only chosen from the list.
    connect(bcDoctor, &BCombo::LostFocus, this, [this] {
        const int i = bcDoctor->ListTextIndex(bcDoctor->Text());
        bcDoctor->setListIndex(i);
        if (i < 0) bcDoctor->setText(QString());
    });
    connect(bcCompany, &BCombo::Click, this, [this] {
        store_.forgetDiscounts();
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        const int keep = flxProduct->Row();
        for (int r = 1; r < flxProduct->Rows(); ++r) {
            flxProduct->setRow(r);
            ApplyCompanyDiscount();
            Calc_Amt();
        }
        flxProduct->setRow(keep);
        Calc_TotAmt();
    });
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    // The cash discount: the amount enters the grand total, the percent follows it.
    const auto amountChecked = [this]() -> bool {
        const Money d = moneyOf(txtCashDisc->Text());
        if (d > kAmountLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
            txtCashDisc->setFocus();
            return false;
        }
        const Money total = moneyOf(lblNetAmt->text());
        if (!d.isZero() && !total.isZero()) txtCDiscPer->setText(fmt((d * 100).dividedHalfAway(total, 4)));
        else if (d.isZero()) txtCDiscPer->setText(QStringLiteral("0.00"));
        Calc_GrandTot();
        return true;
    };
    connect(txtCashDisc, &NumericText::Change, this, [amountChecked] { amountChecked(); });
    connect(txtCashDisc, &NumericText::KeyDown, this, [this, amountChecked](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) {
            if (!amountChecked()) {
                k = 0;
                return;
            }
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        }
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] { txtCashDisc->setText(fmt(moneyOf(txtCashDisc->Text()))); });
    const auto percentChecked = [this, amountChecked]() -> bool {
        const Money p = moneyOf(txtCDiscPer->Text());
        if (p > Money::fromUnits(100)) {
            MsgBox::show(QStringLiteral("Should not go more than 100."), MsgBox::Information, kCaption, this);
            txtCDiscPer->setFocus();
            return false;
        }
        const Money total = moneyOf(lblNetAmt->text());
        if (!total.isZero() && !p.isZero()) {
            txtCashDisc->setText((total * p / 100).toString());
            amountChecked();
        }
        return true;
    };
    connect(txtCDiscPer, &NumericText::KeyDown, this, [this, percentChecked](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            if (percentChecked() && txtCashDisc->isEnabled()) sbSendTab();
        }
    });
    connect(txtCDiscPer, &NumericText::LostFocus, this, [percentChecked] { percentChecked(); });

    // ---- product editors: Enter moves on; leaving the cell commits
    const auto wireKeys = [this](QWidget* editor, auto caret, std::function<void()> enter) {
        // Up and Down move a pick list's entry; with Shift, and in the boxes, the row.
        const bool list = qobject_cast<BCombo*>(editor) != nullptr;
        auto onKey = [this, caret, enter, list](int& k, int& s) {
            if (s & ~KeyCodes::ShiftMask) return;
            const auto step = [this](int delta) {
                if (moveToRow(delta)) gridEnterCell();
            };
            editorKey(k, s,
                      {.caret = caret(), .length = 1 << 20, .enter = enter,
                       .upDown = list ? std::function<void(int)>() : std::function<void(int)>(step),
                       .shiftUpDown = step});
        };
        if (auto* b = qobject_cast<BCombo*>(editor)) connect(b, &BCombo::KeyDown, this, onKey);
        else if (auto* t = qobject_cast<TextBoxControl*>(editor)) connect(t, &TextBoxControl::KeyDown, this, onKey);
        else boxFilter(editor)->keyDown = onKey;
    };
    wireKeys(TxtCode, [this] { return TxtCode->cursorPosition(); }, [this] {
        commitProductEditor(kCode);
        if (blnCodeFound) flxProduct->setCol(kBatch);
    });
    wireKeys(bcBatch, [this] { return bcBatch->SelStart(); },
             [this] { flxProduct->setCol(flxProduct->ColWidth(kPacking) > 15 ? kPacking : kQty); });
    wireKeys(bcpacking, [this] { return bcpacking->SelStart(); }, [this] { flxProduct->setCol(kQty); });
    wireKeys(TxtQty, [this] { return TxtQty->SelStart(); }, [this] {
        if (qtyOutsideLimit()) return;
        nextAfterQuantity(false);
    });
    wireKeys(TxtFree, [this] { return TxtFree->SelStart(); }, [this] { nextAfterQuantity(true); });
    wireKeys(bcSalesRate, [this] { return bcSalesRate->SelStart(); }, [this] {
        if (gRateEdit) flxProduct->setCol(kRate);
        else if (!gBlnSkipDiscPer) flxProduct->setCol(kDiscPer);
        else if (!gBlnSkipDiscAmt) flxProduct->setCol(kDiscAmt);
        else nextRowOrNew();
    });
    wireKeys(TxtRate, [this] { return TxtRate->SelStart(); }, [this] {
        if (bcCompany->ListIndex() >= 0 || (gBlnSkipDiscPer && gBlnSkipDiscAmt)) nextRowOrNew();
        else flxProduct->setCol(gBlnSkipDiscPer ? kDiscAmt : kDiscPer);
    });
    wireKeys(ncDisc, [this] { return ncDisc->SelStart(); }, [this] {
        if (flxProduct->Col() == kDiscPer && !gBlnSkipDiscAmt) flxProduct->setCol(kDiscAmt);
        else nextRowOrNew();
    });

    // ---- adjustments and payments
    connect(flxadjust, &FlexGrid::EnterCell, this, [this] { adjEnterCell(); });
    connect(flxadjust, &FlexGrid::LeaveCell, this, [this] { adjLeaveCell(); });
    const auto adjKeys = [this](int& k, int& s) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        if (s & KeyCodes::ShiftMask) adjNewRow();
        else if (flxadjust->Col() < aAmount) flxadjust->setCol(flxadjust->Col() + 1);
        else if (flxadjust->Row() == flxadjust->Rows() - 1) adjNewRow();
        else {
            flxadjust->setRow(flxadjust->Row() + 1);
            flxadjust->setCol(aKind);
        }
    };
    boxFilter(cboaddless)->keyDown = adjKeys;
    connect(bcAdjAccount, &BCombo::KeyDown, this, adjKeys);
    connect(txtAmt, &NumericText::KeyDown, this, adjKeys);
}

QList<FlexGrid*> frmSalesEstimation::grids() const { return {flxProduct, flxadjust}; }

QList<QWidget*> frmSalesEstimation::gridEditors() const {
    return {TxtCode, bcBatch, bcpacking, TxtQty, TxtFree, bcSalesRate, TxtRate, ncDisc};
}

void frmSalesEstimation::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : gridEditors()) w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, bcAdjAccount, txtAmt}) w->setVisible(false);
}

void frmSalesEstimation::fail(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, kCaption, this); }

// ---- opening ----------------------------------------------------------------------------------

bool frmSalesEstimation::opensWindow() {
    try {
        strSalesAccCode = store_.salesAccount();
        strSalesAccName = strSalesAccCode.isEmpty() ? QString() : store_.ledgerName(strSalesAccCode);
    } catch (const std::exception& e) {
        fail(e);
    }
    if (strSalesAccCode.isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kCaption, this);
        QMetaObject::invokeMethod(this, [this] { deleteLater(); }, Qt::QueuedConnection);
        hide();
        return false;
    }
    return true;
}

bool frmSalesEstimation::prepareWindow() {
    bcSalesRate->Clear();
    for (const RateType& t : rateTypes()) {
        bcSalesRate->AddItem(t.text);
        bcSalesRate->setItemText(bcSalesRate->NewIndex(), t.key);
    }
    return true;
}

void frmSalesEstimation::widthsLoaded() {
    for (int c : {int(kCf), int(kPackRate), int(k20), int(k21), int(kSalesRate), int(kContrib), int(kInsDisc)})
        flxProduct->setColWidth(c, 0);
    if (!gSalesFree) flxProduct->setColWidth(kFree, 0);
    if (!gBlnMultiSaleRate) flxProduct->setColWidth(kMulti, 0);
    if (!gTaxApplicable)
        for (int c : {int(kTax), int(kAst), int(kVat), int(kTaxAmt), int(kAstAmt), int(kVatAmt)})
            flxProduct->setColWidth(c, 0);
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 1500 : 0);
    for (int c = kCf; c <= kInsDisc; ++c) flxProduct->setColWidth(c, 0);
}

void frmSalesEstimation::fillHeaderLists() {
    parties_ = store_.parties();
    bcPartyAcc->Clear();
    for (const OlderInvoiceStore::Party& p : parties_) {
        bcPartyAcc->AddItem(p.name);
        bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
        bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), p.cash ? 1 : 0);
    }
    sbFillCodeName(gConn, QStringLiteral("area"), QStringLiteral("areacode"), QStringLiteral("areaname"), bcArea,
                   true, QString(), 0);
    bcSalesMan->Clear();
    for (Recordset rs = gConn.openRecordset(
             QStringLiteral("SELECT empid, empname FROM employee WHERE SalesMan = 1 ORDER BY empname"));
         !rs.eof(); rs.moveNext()) {
        bcSalesMan->AddItem(rs.text(QStringLiteral("empname")));
        bcSalesMan->setItemText(bcSalesMan->NewIndex(), rs.text(QStringLiteral("empid")).trimmed());
    }
    bcCompany->Clear();
    for (const auto& [code, name] : store_.companies()) {
        bcCompany->AddItem(name);
        bcCompany->setItemText(bcCompany->NewIndex(), code);
    }
    bcDoctor->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM Doctors ORDER BY DoctName"));
         !rs.eof(); rs.moveNext()) {
        bcDoctor->AddItem(rs.text(QStringLiteral("DoctName")));
        bcDoctor->setItemText(bcDoctor->NewIndex(), rs.text(QStringLiteral("DoctCode")).trimmed());
    }
    sbFillDepot(gConn, bcDepot);
    bcAdjAccount->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger ORDER BY LedName"));
         !rs.eof(); rs.moveNext()) {
        bcAdjAccount->AddItem(rs.text(QStringLiteral("LedName")));
        bcAdjAccount->setItemText(bcAdjAccount->NewIndex(), rs.text(QStringLiteral("LedCode")).trimmed());
    }
}

// ---- clearing ---------------------------------------------------------------------------------

void frmSalesEstimation::clearEntries() {
    fillHeaderLists();
    intDepotCode = gDefaultDepot;
    blnSkipCellEvent = false;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcArea, bcSalesMan, bcCompany, txtRegNo,
                                                      txtRegYear, txtPatName, bcDoctor, TxtCode, TxtQty, TxtFree,
                                                      ncDisc, bcBatch, bcpacking, txtRmk, txtCashDisc, txtCDiscPer,
                                                      cmdNewParty, txtDueDays, chkPrint})
        w->setEnabled(true);
    bcDepot->setEnabled(gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    findChild<QLabel*>(QStringLiteral("Label3"))->setVisible(gBlnDepot);
    for (auto [w, on] : std::initializer_list<std::pair<QWidget*, bool>>{
             {bcSalesMan, gBlnSalesman}, {bcArea, gBlnArea}, {txtRegNo, gBlnRegNo}, {txtRegYear, gBlnRegNo},
             {bcDoctor, gBlnDoctor}, {txtDueDays, gBlnSalesDue}, {txtPatName, gBlnPatient}, {bcCompany, gBlnInsurance},
             {lblDiscThroughCompany, gBlnInsurance}, {lblCompanyContribution, gBlnInsurance}})
        w->setVisible(on);
    findChild<QWidget*>(QStringLiteral("picTaxInfo"))->setVisible(gTaxApplicable && gShowTaxInfo);
    for (QLineEdit* e : {txtPatName, txtRmk}) e->clear();
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc}) n->setText(QString());
    txtDueDays->setText(QStringLiteral("0"));
    const QString zero = fmt(Money());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, LblNetTotal, lblAdjustTot, lbltaxable, lblNonTaxable, lblSt, lblAst,
                      lblAdjTotal, lblVat, lblDiscThroughCompany, lblCompanyContribution})
        l->setText(zero);
    LblTotalQty->setText(QStringLiteral("0"));
    lblStockQty->setText(QStringLiteral("0.00"));
    {
        const QSignalBlocker quiet(txtCashDisc);
        txtCashDisc->setText(zero);
    }
    txtCDiscPer->setText(zero);
    lblCancel->hide();
    hideEditors();
    TxtCode->clear();
    bcBatch->Clear();
    for (BCombo* b : {bcPartyAcc, bcSalesMan, bcArea, bcCompany, bcDoctor}) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    sbSelectItemData(bcDepot, gDefaultDepot);
    resetVoucherButtons();
    cmdNewParty->setEnabled(true);
    clearItemGrid();
    flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
    flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    flxProduct->setTextMatrix(0, kMrp, QStringLiteral("MRP"));
    flxProduct->setTextMatrix(0, kPtr, gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"));
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 1500 : 0);
    flxProduct->setColWidth(kFree, gSalesFree ? 780 : 0);
    flxadjust->setRows(1);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setRows(2);
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    stSales->setCurrentIndex(0);
    blnCodeFound = false;
    try {
        strSalesAccCode = store_.salesAccount();
        strSalesAccName = strSalesAccCode.isEmpty() ? QString() : store_.ledgerName(strSalesAccCode);
        // The default cash party, when the settings name one.
        const QString cash = store_.defaultCash();
        const int i = cash.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(cash);
        if (i >= 0) bcPartyAcc->setListIndex(i);
    } catch (const std::exception& e) {
        fail(e);
    }
    if (!bcPartyAcc->Text().isEmpty()) partyChosen();
}

// A cash party pays at once and names its patient; a ledger party may take
// due days (as the company allows) and has no patient name.
void frmSalesEstimation::partyChosen() {
    const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
    if (i < 0) {
        if (bcPartyAcc->ListIndex() >= 0) bcPartyAcc->setListIndex(-1);
        bcPartyAcc->setText(QString());
        return;
    }
    // Choosing the entry raises Click, which comes back here with it chosen.
    if (i != bcPartyAcc->ListIndex()) {
        bcPartyAcc->setListIndex(i);
        return;
    }
    QLabel* dueLabel = findChild<QLabel*>(QStringLiteral("Label11"));
    QLabel* patientLabel = findChild<QLabel*>(QStringLiteral("Label1"));
    if (bcPartyAcc->ItemData(i) == 1) {
        txtDueDays->setText(QStringLiteral("0"));
        txtDueDays->setEnabled(false);
        txtDueDays->setFocusPolicy(Qt::NoFocus);
        dueLabel->setEnabled(false);
        patientLabel->setEnabled(true);
        txtPatName->setEnabled(true);
    } else {
        dueLabel->setEnabled(gBlnSalesDue);
        txtDueDays->setEnabled(gBlnSalesDue);
        txtDueDays->setFocusPolicy(gBlnSalesDue ? Qt::StrongFocus : Qt::NoFocus);
        txtPatName->clear();
        txtPatName->setEnabled(false);
        patientLabel->setEnabled(false);
    }
}

QString frmSalesEstimation::unsavedHeader() const { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); }

// ---- the product grid -------------------------------------------------------------------------

Money frmSalesEstimation::value(int row, int col) const { return moneyOf(flxProduct->TextMatrix(row, col)); }

OlderInvoiceFigures::Line frmSalesEstimation::lineAt(int r) const {
    Line l;
    l.complete = flxProduct->TextMatrix(r, kMark).trimmed().isEmpty();
    l.qty = qtyOf(flxProduct->TextMatrix(r, kQty));
    l.free = qtyOf(flxProduct->TextMatrix(r, kFree));
    l.rate = value(r, kRate);
    l.mrp = value(r, kMrp);
    l.discPercent = value(r, kDiscPer);
    l.discAmount = value(r, kDiscAmt);
    l.taxPercent = value(r, kTax);
    l.astPercent = value(r, kAst);
    l.vatPercent = value(r, kVat);
    l.amount = value(r, kAmount);
    l.taxAmount = value(r, kTaxAmt);
    l.astAmount = value(r, kAstAmt);
    l.vatAmount = value(r, kVatAmt);
    l.contributionPercent = value(r, kContrib);
    l.insuranceDiscPercent = value(r, kInsDisc);
    return l;
}

void frmSalesEstimation::writeLineFigures(int r, const LineTaxes::PercentTaxes& t, bool plainTaxes) {
    const auto put = [&](int c, Money m) { flxProduct->setTextMatrix(r, c, plainTaxes ? m.toString() : fmt(m)); };
    put(kTaxAmt, t.tax);
    put(kAstAmt, t.ast);
    put(kVatAmt, t.vat);
}

void frmSalesEstimation::Calc_Amt() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    if (bcCompany->ListIndex() >= 0) ApplyCompanyDiscount();
    if (cell(kCode).trimmed().isEmpty()) {
        setCell(kRate, QString());
        Calc_TotAmt();
        return;
    }
    const Line l = lineAt(r);
    const LineTaxes::PercentTaxes t = lineAmount(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces);
    if (l.discPercent.isPositive()) {
        setCell(kDiscAmt, fmt(t.discount));
    } else if (gBlnVatOnMrp) {
        setCell(kDiscPer, fmt(l.discPercent));
        setCell(kDiscAmt, fmt(l.discAmount));
    }
    writeLineFigures(r, t, false);
    // The amount as its cell shows it decides whether the line counts.
    if (moneyOf(fmt(t.amount)).isPositive()) {
        setCell(kAmount, fmt(t.amount));
        setCell(kMark, QString());
    } else {
        setCell(kAmount, QString());
        setCell(kMark, QStringLiteral("x"));
    }
    Calc_TotAmt();
    calc_taxes();
}

void frmSalesEstimation::ProdShowCross() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    bool complete = qtyOf(cell(kQty)).isPositive() && !(gBlnManufacturer && cell(kMfr).trimmed().isEmpty());
    for (int c : {int(kCode), int(kName), int(kBatch), int(kExpiry), int(kMulti), int(kRate), int(kTax), int(kAst),
                  int(kVat), int(kAmount), int(kCf), int(kPackRate), int(kSalesRate), int(kMrp), int(kPtr)})
        complete = complete && !cell(c).trimmed().isEmpty();
    // A line whose batch has no conversion factor cannot be saved.
    complete = complete && qtyOf(cell(kCf)).isPositive();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmSalesEstimation::totalsChanged() {
    const bool company = bcCompany->ListIndex() >= 0;
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, company, gTaxApplicable);
    lblDiscThroughCompany->setText(fmt(t.companyDiscount));
    lblCompanyContribution->setText(fmt(t.companyContribution));
    calc_Rowwise_Tax();
    Calc_GrandTot();
}

void frmSalesEstimation::Calc_TotQty() {
    Quantity q;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMark).trimmed().isEmpty()) q += qtyOf(flxProduct->TextMatrix(r, kQty));
    LblTotalQty->setText(q.toString());
}

void frmSalesEstimation::calc_Rowwise_Tax() {
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).trimmed().isEmpty()) continue;
        const Line l = lineAt(r);
        const LineTaxes::PercentTaxes t = rowTaxes(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces);
        if (gBlnVatOnMrp) {
            if (l.discPercent.isPositive()) flxProduct->setTextMatrix(r, kDiscAmt, fmt(t.discount));
            flxProduct->setTextMatrix(r, kAmount, fmt(t.amount));
        }
        writeLineFigures(r, t, !gBlnVatOnMrp);
    }
    calc_taxes();
}

void frmSalesEstimation::calc_taxes() {
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, false, gTaxApplicable);
    lbltaxable->setText(fmt(t.taxable));
    lblNonTaxable->setText(fmt(t.nonTaxable));
    lblSt->setText(fmt(t.st));
    lblAst->setText(fmt(t.ast));
    lblVat->setText(fmt(t.vat));
}

void frmSalesEstimation::Calc_GrandTot() {
    const Money grand =
        grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()));
    lblGrandTotAmt->setText(fmt(grand));
    // The net total in whole units, halves to the even one.
    LblNetTotal->setText(fmt(gRoundOff ? roundedFigure(grand, 0, RoundingMode::HalfToEven) : grand));
}

void frmSalesEstimation::ApplyCompanyDiscount() {
    try {
        const OlderInvoiceStore::Insurance i = store_.companyDiscount(cell(kCode), bcCompany->Text());
        if (i.found) {
            setCell(kContrib, i.contribution.toString());
            setCell(kInsDisc, i.discount.toString());
            setCell(kDiscPer, fmt(i.discount));
        } else {
            setCell(kContrib, QStringLiteral("0"));
            setCell(kInsDisc, QStringLiteral("0"));
            setCell(kDiscPer, fmt(Money()));
            setCell(kDiscAmt, fmt(Money()));
        }
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesEstimation::selectProduct(const QString& typed) {
    const QString code = typed.trimmed();
    blnCodeFound = false;
    std::optional<ProductCodeName> p;
    std::optional<OlderInvoiceStore::Scanned> scanned;
    if (!code.isEmpty()) p = productOfCode(gConn, code);
    // A code no product has may be a scanned bar code of a batch on offer.
    if (!p && !code.isEmpty() && code.at(0).isDigit()) {
        scanned = store_.scannedBatch(code, dtpDate->Value());
        if (scanned) p = ProductCodeName{scanned->productCode, scanned->productName};
    }
    for (int c : {int(kName), int(kMfr), int(kBatch), int(kExpiry), int(kRate), int(kAmount)}) setCell(c, QString());
    if (!p) {
        Calc_TotAmt();
        return;
    }
    TxtCode->setText(p->code);
    setCell(kCode, p->code);
    setCell(kName, p->name);
    fillBatchList(p->code);
    if (qtyOf(cell(kQty)).isZero()) setCell(kQty, QStringLiteral("1"));
    blnCodeFound = true;
    SelectMGFR(p->code);
    if (scanned) {
        setCell(kBatch, scanned->batchCode);
        FillBatchDetails(p->code, scanned->batchCode);
    }
    Calc_Amt();
    Calc_TotQty();
}

void frmSalesEstimation::fillBatchList(const QString& productCode) {
    sbFillBatches(gConn, productCode, dtpDate->Value(), *bcBatch, false, !gBlnHideNoStock);
}

void frmSalesEstimation::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        const std::optional<OlderInvoiceStore::Batch> b = store_.batch(productCode, batchCode);
        if (bcBatch->isVisible() && bcBatch->Text() == cell(kBatch) && !bcSalesRate->isVisible()) return;
        if (bcBatch->isVisible()) setCell(kBatch, bcBatch->Text());
        const QList<RateType> types = rateTypes();
        QString key;
        if (bcSalesRate->isVisible() && bcSalesRate->ListIndex() >= 0) key = types.value(bcSalesRate->ListIndex()).key;
        for (const RateType& t : types)
            if (key.isEmpty() && t.text == cell(kMulti)) key = t.key;
        if (key.isEmpty()) key = gDefSalesRate.isEmpty() ? QStringLiteral("SalesRate") : gDefSalesRate;
        QString keyText = types.first().text;
        for (const RateType& t : types)
            if (t.key.compare(key, Qt::CaseInsensitive) == 0) keyText = t.text;
        if (!b) {
            for (int c : {int(kBatch), int(kExpiry), int(kPacking), int(kRate), int(kTax), int(kAst), int(kVat),
                          int(kAmount), int(k20), int(kMrp), int(kPtr), int(kTaxAmt)})
                setCell(c, QString());
            Calc_Amt();
            return;
        }
        if (b->cf <= 0) {
            MsgBox::show(QStringLiteral("The batch ") + batchCode.trimmed() +
                             QStringLiteral(" has no conversion factor. Set its packing in the product master."),
                         MsgBox::Information, kCaption, this);
            setCell(kCf, QStringLiteral("0"));
            setCell(kMark, QStringLiteral("x"));
            return;
        }
        const Money rate = b->rateOf(key);
        setCell(kExpiry, expiryText(b->expiry));
        setCell(kMulti, keyText);
        setCell(kMrp, b->mrpStored ? fmt(b->mrp) : QStringLiteral("0"));
        setCell(kPtr, b->ptrStored ? fmt(b->ptr) : QStringLiteral("0"));
        setCell(kTax, fmt(gTaxApplicable ? b->tax : Money()));
        setCell(kAst, fmt(gTaxApplicable ? b->ast : Money()));
        setCell(kVat, fmt(gTaxApplicable ? b->vat : Money()));
        // A line of a pack batch stays in single units unless its unit is the pack.
        if (b->cf != 1 && cell(kPacking).trimmed() != b->packing) {
            setCell(kPacking, QStringLiteral("Single"));
            setCell(kRate, fmt(rate / b->cf));
            setCell(kCf, QStringLiteral("1"));
        } else {
            setCell(kPacking, b->packing);
            setCell(kRate, fmt(rate));
            setCell(kCf, QString::number(b->cf));
        }
        setCell(kPackRate, fmt(rate));
        setCell(kSalesRate, fmt(rate));
        Calc_Amt();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesEstimation::selectUnit() {
    bcpacking->Clear();
    const std::optional<OlderInvoiceStore::Batch> b = store_.batch(cell(kCode), cell(kBatch));
    if (!b) return;
    bcpacking->AddItem(b->packing);
    bcpacking->setItemData(bcpacking->NewIndex(), b->cf);
    if (b->cf != 1) {
        bcpacking->AddItem(QStringLiteral("Single"));
        bcpacking->setItemData(bcpacking->NewIndex(), 1);
    }
    bcpacking->setTag(QString::number(b->cf));
    int at = bcpacking->ListTextIndex(cell(kPacking));
    for (int i = 0; at < 0 && i < bcpacking->ListCount(); ++i)
        if (bcpacking->ItemData(i) == 1) at = i;
    bcpacking->setListIndex(at);
}

void frmSalesEstimation::placeProductEditor(int col) {
    switch (col) {
    case kCode:
        enterCodeCell(kBatch);
        return;
    case kBatch:
        gridView_.GridEnterCell(bcBatch, kBatch, QString());
        fillBatchList(cell(kCode));
        {
            const int i = bcBatch->ListTextIndex(cell(kBatch));
            if (i >= 0) bcBatch->setListIndex(i);
        }
        return;
    case kPacking:
        selectUnit();
        gridView_.GridEnterCell(bcpacking, kPacking, QString());
        return;
    case kQty:
        gridView_.GridEnterCell(TxtQty, kQty, QString());
        return;
    case kFree:
        gridView_.GridEnterCell(TxtFree, kFree, QString());
        return;
    case kMulti: {
        gridView_.GridEnterCell(bcSalesRate, kMulti, QString());
        const int i = bcSalesRate->ListTextIndex(cell(kMulti));
        bcSalesRate->setListIndex(i);
        return;
    }
    case kRate:
        gridView_.GridEnterCell(TxtRate, kRate, QString());
        return;
    case kDiscPer:
    case kDiscAmt:
        gridView_.GridEnterCell(ncDisc, col, QString());
        return;
    default:
        return;
    }
}

void frmSalesEstimation::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnSkipCellEvent) {
        blnSkipCellEvent = false;
        return;
    }
    try {
        const int col = flxProduct->Col();
        if (flxProduct->ColWidth(col) <= 15 && col != kCode) return;
        if (col == kCode || col == kBatch || col == kQty || col == kFree) {
            const std::optional<Quantity> s = store_.batchStock(cell(kCode), cell(kBatch));
            const int cf = qtyOf(cell(kCf)).toString().toInt();
            Quantity shown = s ? *s : Quantity();
            if (cf > 1) shown = shown / cf;
            lblStockQty->setText(shown.toString(2));
        }
        placeProductEditor(col);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesEstimation::commitProductEditor(int col) {
    switch (col) {
    case kCode:
        if (!TxtCode->isVisible()) return;
        if (TxtCode->text().trimmed() != cell(kCode)) selectProduct(TxtCode->text());
        else blnCodeFound = !cell(kName).isEmpty();
        hideEditor(TxtCode);
        break;
    case kBatch:
        if (!bcBatch->isVisible()) return;
        if (bcBatch->Text() != cell(kBatch)) {
            const QString b = bcBatch->Text();
            hideEditor(bcBatch);
            setCell(kBatch, b);
            FillBatchDetails(cell(kCode), b);
        } else {
            hideEditor(bcBatch);
        }
        break;
    case kPacking: {
        if (!bcpacking->isVisible()) return;
        const int i = bcpacking->ListIndex();
        hideEditor(bcpacking);
        if (i < 0 || bcpacking->List(i) == cell(kPacking)) break;
        const int unit = bcpacking->ItemData(i);
        const int packCf = bcpacking->Tag().toInt();
        if (unit == 1) {
            if (packCf <= 0) {
                MsgBox::show(QStringLiteral("The batch has no conversion factor; its single units have no rate."),
                             MsgBox::Information, kCaption, this);
                break;
            }
            setCell(kRate, fmt(value(flxProduct->Row(), kPackRate) / packCf));
        } else {
            setCell(kRate, fmt(value(flxProduct->Row(), kPackRate)));
        }
        setCell(kCf, QString::number(unit));
        setCell(kPacking, bcpacking->List(i));
        Calc_Amt();
        break;
    }
    case kQty: {
        if (!TxtQty->isVisible()) return;
        const Quantity q = qtyOf(TxtQty->Text());
        hideEditor(TxtQty);
        setCell(kQty, fmtQty(q));
        ProdShowCross();
        Calc_Amt();
        Calc_TotQty();
        break;
    }
    case kFree:
        if (!TxtFree->isVisible()) return;
        if (!gBlnSkipFree) setCell(kFree, fmtQty(qtyOf(TxtFree->Text())));
        hideEditor(TxtFree);
        ProdShowCross();
        if (gBlnVatOnMrp) {
            Calc_Amt();
            Calc_TotQty();
        }
        break;
    case kMulti:
        if (!bcSalesRate->isVisible()) return;
        FillBatchDetails(cell(kCode), cell(kBatch));
        hideEditor(bcSalesRate);
        break;
    case kRate: {
        if (!TxtRate->isVisible()) return;
        const Money r = moneyOf(TxtRate->Text());
        hideEditor(TxtRate);
        if (r > kAmountLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
            break;
        }
        setCell(kRate, TxtRate->Text());
        ProdShowCross();
        Calc_Amt();
        break;
    }
    case kDiscPer:
    case kDiscAmt: {
        if (!ncDisc->isVisible()) return;
        const int r = flxProduct->Row();
        Money typed = moneyOf(ncDisc->Text());
        hideEditor(ncDisc);
        if (col == kDiscPer && !gBlnSkipDiscPer) {
            if (typed > Money::fromUnits(99)) typed = Money::fromUnits(99);
            setCell(kDiscPer, fmt(typed));
            if (!typed.isPositive()) setCell(kDiscAmt, QString());
        } else if (col == kDiscAmt && !gBlnSkipDiscAmt && !value(r, kDiscPer).isPositive()) {
            // Never more than the line's amount less 1, never below nothing.
            const Money cap = value(r, kAmount) - Money::fromUnits(1);
            if (typed > cap) typed = cap;
            if (typed.isNegative()) typed = Money();
            setCell(kDiscAmt, fmt(typed));
        }
        Calc_Amt();
        ProdShowCross();
        break;
    }
    default:
        break;
    }
}

void frmSalesEstimation::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnSkipCellEvent) {
        blnSkipCellEvent = false;
        return;
    }
    try {
        commitProductEditor(flxProduct->Col());
        DenyDuplicate();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesEstimation::DenyDuplicate() {
    const auto key = [this](int r, int c) { return flxProduct->TextMatrix(r, c).trimmed(); };
    for (int i = 1; i < flxProduct->Rows(); ++i)
        for (int j = i + 1; j < flxProduct->Rows(); ++j)
            if (!key(i, kCode).isEmpty() && key(i, kCode) == key(j, kCode) && !key(i, kBatch).isEmpty() &&
                key(i, kBatch) == key(j, kBatch) && !qtyOf(key(i, kQty)).isZero() && !qtyOf(key(j, kQty)).isZero())
                mergeRows(i, j);
}

void frmSalesEstimation::mergeRows(int first, int second) {
    const QScopedValueRollback<bool> locked(blnGridLocked, true);
    const int keep = flxProduct->Row();
    // The quantities and the free quantities add up; the second line is left blank.
    for (int c : {int(kQty), int(kFree)})
        flxProduct->setTextMatrix(first, c, (qtyOf(flxProduct->TextMatrix(first, c)) +
                                             qtyOf(flxProduct->TextMatrix(second, c)))
                                                .toString());
    for (int c = kCode; c < kProductCols; ++c) flxProduct->setTextMatrix(second, c, QString());
    flxProduct->setRow(second);
    ProdShowCross();
    flxProduct->setRow(first);
    ProdShowCross();
    Calc_Amt();
    flxProduct->setRow(keep);
    Calc_TotQty();
}

void frmSalesEstimation::nextAfterQuantity(bool fromFree) {
    if (!fromFree && gSalesFree && !gBlnSkipFree) flxProduct->setCol(kFree);
    else if (flxProduct->ColWidth(kMulti) > 15 && gBlnMultiSaleRate) flxProduct->setCol(kMulti);
    else if (gRateEdit) flxProduct->setCol(kRate);
    else if (!gBlnSkipDiscPer) flxProduct->setCol(kDiscPer);
    else if (!gBlnSkipDiscAmt) flxProduct->setCol(kDiscAmt);
    else nextRowOrNew();
}

void frmSalesEstimation::nextRowOrNew() {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
    } else {
        flxProduct->setRow(row + 1);
        flxProduct->setCol(kCode);
        gridEnterCell();
    }
    blnCodeFound = false;
}

// ---- adjustments --------------------------------------------------------------------------------

void frmSalesEstimation::adjEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case aKind:
        adjView_.GridEnterCell(cboaddless, aKind, QStringLiteral("Add"));
        cboaddless->setCurrentIndex(flxadjust->TextMatrix(flxadjust->Row(), aKind) == QLatin1String("Less") ? 1 : 0);
        break;
    case aAccount:
        adjView_.GridEnterCell(bcAdjAccount, aAccount, QString());
        break;
    case aAmount:
        adjView_.GridEnterCell(txtAmt, aAmount, QString());
        break;
    default:
        break;
    }
}

void frmSalesEstimation::adjLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    const int r = flxadjust->Row();
    switch (flxadjust->Col()) {
    case aKind:
        if (!cboaddless->isVisible()) return;
        flxadjust->setTextMatrix(r, aKind, cboaddless->currentText());
        hideEditor(cboaddless);
        break;
    case aAccount: {
        if (!bcAdjAccount->isVisible()) return;
        const int i = bcAdjAccount->ListTextIndex(bcAdjAccount->Text());
        flxadjust->setTextMatrix(r, aAccount, i >= 0 ? bcAdjAccount->List(i) : QString());
        hideEditor(bcAdjAccount);
        break;
    }
    case aAmount: {
        if (!txtAmt->isVisible()) return;
        Money a = moneyOf(txtAmt->Text());
        if (a > kAmountLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
            a = Money();
        }
        flxadjust->setTextMatrix(r, aAmount, fmt(a));
        hideEditor(txtAmt);
        break;
    }
    default:
        return;
    }
    adjShowCross();
    Calc_AdjustAmt();
}

void frmSalesEstimation::adjShowCross() {
    const int r = flxadjust->Row();
    const bool complete = !flxadjust->TextMatrix(r, aKind).trimmed().isEmpty() &&
                          !flxadjust->TextMatrix(r, aAccount).trimmed().isEmpty() &&
                          !moneyOf(flxadjust->TextMatrix(r, aAmount)).isZero();
    flxadjust->setTextMatrix(r, aMark, complete ? QString() : QStringLiteral("x"));
}

void frmSalesEstimation::adjNewRow() {
    adjLeaveCell();
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, aMark, QStringLiteral("x"));
    flxadjust->setCol(aKind);
    flxadjust->setRow(r);
}

void frmSalesEstimation::Calc_AdjustAmt() {
    Money total;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        const Money a = moneyOf(flxadjust->TextMatrix(r, aAmount));
        total += flxadjust->TextMatrix(r, aKind) == QLatin1String("Add") ? a : -a;
    }
    lblAdjustTot->setText(fmt(total));
    lblAdjTotal->setText(fmt(total));
    Calc_GrandTot();
}

// ---- recall -----------------------------------------------------------------------------------

void frmSalesEstimation::ShowRecord(bool) { VoucherEntryWindow::ShowRecord(); }

QDate frmSalesEstimation::showVoucher(const SalesSave::Stored& v) {
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    bcCompany->setListIndex(v.companyLedger.isEmpty() ? -1 : bcCompany->ItemTextIndex(v.companyLedger));
    bcArea->setListIndex(v.areaCode.isEmpty() ? -1 : bcArea->ItemTextIndex(v.areaCode));
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(v.partyCode));
    txtRegNo->setText(v.regNo);
    txtRegYear->setText(QString::number(v.regYear));
    txtPatName->setText(v.patientName);
    sbSelectItemData(bcDepot, qint16(v.depot.toInt()));
    intDepotCode = v.depot.isNull() ? gDefaultDepot : qint16(v.depot.toInt());
    bcDoctor->setListIndex(v.doctorCode.isEmpty() ? -1 : bcDoctor->ItemTextIndex(v.doctorCode));
    bcSalesMan->setListIndex(v.salesmanCode.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(v.salesmanCode));
    txtRmk->setText(v.remarks);
    {
        const QSignalBlocker quiet(txtCashDisc);
        txtCashDisc->setText(fmt(v.totalDiscount));
    }
    lblNetAmt->setText(fmt(v.netTotal));
    strSalesAccCode = v.salesAccount;
    strSalesAccName = store_.ledgerName(v.salesAccount);
    txtDueDays->setText(v.dueDays.isNull() ? QStringLiteral("0") : v.dueDays.toString());

    flxadjust->setRows(2);
    for (int c = 0; c < kAdjCols; ++c) flxadjust->setTextMatrix(1, c, QString());
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    int r = 0;
    for (const SalesSave::StoredAdjustment& a : v.adjustments) {
        flxadjust->setRows(++r + 1);
        flxadjust->setTextMatrix(r, aMark, QString());
        flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
        flxadjust->setTextMatrix(r, aKind, a.add ? QStringLiteral("Add") : QStringLiteral("Less"));
        flxadjust->setTextMatrix(r, aAccount, a.ledgerName);
        flxadjust->setTextMatrix(r, aAmount, fmt(a.amount));
    }

    Quantity totalQty;
    if (!v.lines.isEmpty()) {
        emptyItemRows();
        const QList<RateType> types = rateTypes();
        ProductLookup* names = gProductCache();
        r = 0;
        for (const SalesSave::StoredLine& l : v.lines) {
            flxProduct->setRows(++r + 1);
            flxProduct->setRow(r);
            setCell(kSlNo, QString::number(r));
            setCell(kCode, l.productCode.trimmed());
            setCell(kName, names ? names->GetName(l.productCode.trimmed()).toString() : l.productName);
            SelectMGFR(l.productCode.trimmed());
            setCell(kBatch, l.batchCode.trimmed());
            const std::optional<OlderInvoiceStore::Batch> b = store_.batch(l.productCode, l.batchCode);
            if (b) {
                setCell(kExpiry, expiryText(b->expiry));
                setCell(kMrp, fmt(b->mrp));
                setCell(kPtr, fmt(b->ptr));
            }
            setCell(kPacking, l.packing.trimmed());
            setCell(kQty, fmtQty(l.qty));
            setCell(kFree, fmtQty(l.freeQty));
            setCell(kMulti, l.rateId >= 0 && l.rateId < types.size() ? types.at(l.rateId).text : QString());
            setCell(kRate, fmt(l.rate));
            // The line keeps the tax amounts: the percents are the batch's.
            setCell(kTax, fmt(b ? b->tax : Money()));
            setCell(kAst, fmt(b ? b->ast : Money()));
            setCell(kVat, fmt(l.vatPercent));
            setCell(kCf, QString::number(l.cf));
            setCell(kPackRate, fmt(l.rate));
            setCell(kSalesRate, fmt(l.salesRate));
            setCell(kTaxAmt, fmt(l.vatAmount));
            if (bcCompany->ListIndex() >= 0) ApplyCompanyDiscount();
            setCell(kDiscPer, fmt(l.discPer));
            setCell(kDiscAmt, fmt(l.discount));
            Calc_Amt();
            // The running total in whole units, halves to even, as it always showed.
            totalQty = (totalQty + l.qty).roundedHalfEven(0);
        }
    }
    stSales->setCurrentIndex(0);
    calc_Rowwise_Tax();
    Calc_AdjustAmt();
    LblTotalQty->setText(totalQty.toString());
    flxProduct->setRow(1);
    Calc_TotAmt();
    lblCancel->setVisible(v.cancelled);
    return dtpDate->Value();
}

void frmSalesEstimation::afterShown() {
    // A cancelled estimation is neither edited nor cancelled again.
    if (!lblCancel->isHidden()) {
        cmdedit->setEnabled(false);
        CmdDelete->setEnabled(false);
        CmdClear->setFocus();
    }
}

void frmSalesEstimation::lockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcPartyAcc, bcDepot, bcCompany, bcSalesMan, txtDueDays,
                                                      cmdNewParty, dtpDate, txtRegNo, txtRegYear, bcDoctor,
                                                      txtPatName, txtRmk, txtCashDisc, txtCDiscPer, chkPrint})
        w->setEnabled(false);
}

void frmSalesEstimation::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcCompany, bcPartyAcc, bcSalesMan, dtpDate, txtRegNo, txtRegYear,
                                                      bcDoctor, txtPatName, txtRmk, txtCashDisc, txtCDiscPer,
                                                      cmdNewParty, chkPrint})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    findChild<QLabel*>(QStringLiteral("Label3"))->setVisible(gBlnDepot);
    // The due days stay as the shown estimation had them.
}

// ---- save -------------------------------------------------------------------------------------

QString frmSalesEstimation::partyCode() const {
    const int i = bcPartyAcc->ListIndex();
    return i >= 0 ? bcPartyAcc->ItemText(i) : QString();
}

bool frmSalesEstimation::headerReady() {
    if (partyCode().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, QStringLiteral("Invalid"), this);
        if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
        return false;
    }
    return true;
}

bool frmSalesEstimation::readLines(QList<int>& unsaved) {
    const QList<int> rows = rowsToSave(&unsaved, EmptyCodeRows::Skipped);
    return !rows.isEmpty();
}

SalesDocument frmSalesEstimation::document() const {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderEstimation;
    d.type = EstimationStore::kTransType;
    d.voucherNo = typedNumber();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.partyName = bcPartyAcc->Text();
    d.salesAccount = strSalesAccCode;
    d.doctorCode = bcDoctor->ListIndex() >= 0 ? bcDoctor->ItemText(bcDoctor->ListIndex()) : QString();
    d.patientName = txtPatName->text();
    d.regNo = txtRegNo->Text().trimmed();
    d.regYear = txtRegYear->Text().trimmed().toInt();
    // A disabled box (a cash party) stores no due days.
    d.dueDays = txtDueDays->isEnabled() ? qMax(0, txtDueDays->Text().trimmed().toInt()) : -1;
    d.depotCode = intDepotCode;
    d.salesmanCode = bcSalesMan->ListIndex() >= 0 ? bcSalesMan->ItemText(bcSalesMan->ListIndex()) : QString();
    d.areaCode = bcArea->ListIndex() >= 0 ? bcArea->ItemText(bcArea->ListIndex()) : QString();
    d.companyLedger = bcCompany->ListIndex() >= 0 ? bcCompany->ItemText(bcCompany->ListIndex()) : QString();
    d.remarks = txtRmk->text();
    d.companyDiscount = moneyOf(lblDiscThroughCompany->text());
    d.companyContribution = moneyOf(lblCompanyContribution->text());
    d.grossTotal = moneyOf(lblNetAmt->text());
    d.totalDiscount = moneyOf(txtCashDisc->Text());
    d.grandTotal = moneyOf(lblGrandTotAmt->text());
    d.netTotal = moneyOf((LblNetTotal->isVisible() ? LblNetTotal : lblGrandTotAmt)->text());
    const QList<RateType> types = rateTypes();
    int slNo = 0;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).trimmed().isEmpty() || flxProduct->TextMatrix(r, kCode).trimmed().isEmpty())
            continue;
        const Line l = lineAt(r);
        SalesDocument::Line s;
        s.slNo = ++slNo;
        s.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        s.batchCode = flxProduct->TextMatrix(r, kBatch).trimmed();
        s.packing = flxProduct->TextMatrix(r, kPacking).trimmed();
        s.qty = l.qty;
        s.freeQty = l.free;
        s.rate = l.rate;
        s.discPer = l.discPercent;
        s.discount = l.discAmount;
        s.mrp = l.mrp;
        // GST/CST, AST and VAT amounts; the line's whole tax beside them.
        s.tax1 = l.taxAmount;
        s.tax3 = l.astAmount;
        s.tax = l.taxAmount + l.astAmount + l.vatAmount;
        s.astAmount = l.astAmount;
        s.vatRate = l.vatPercent;
        s.vatAmount = l.vatAmount;
        s.amount = l.amount;
        s.salesRate = value(r, kSalesRate);
        s.rateId = -1;
        for (int i = 0; i < types.size(); ++i)
            if (types.at(i).text == flxProduct->TextMatrix(r, kMulti)) s.rateId = i;
        d.lines << s;
    }
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        d.adjustments << SalesDocument::Adjustment{flxadjust->TextMatrix(r, aKind) == QLatin1String("Add"),
                                                   flxadjust->TextMatrix(r, aAccount),
                                                   moneyOf(flxadjust->TextMatrix(r, aAmount))};
    }
    return d;
}

bool frmSalesEstimation::voucherChecks() {
    doc_ = document();
    if (doc_.netTotal.isNegative()) {
        MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
        stSales->setCurrentIndex(1);
        return false;
    }
    return true;
}

Outcome frmSalesEstimation::saveVoucher(bool isNew, int* saved) {
    doc_.date = dtpDate->Value();
    SalesSave::Result result;
    const Outcome out = store_.save(doc_, isNew, &result, recalledVoucher());
    if (out.ok() && saved) *saved = int(result.voucherNo);
    return out;
}

// ---- a new party --------------------------------------------------------------------------------

void frmSalesEstimation::cmdNewParty_Click() {
    // The right to add a ledger, asked when pressed.
    if (!RightsHook::holdsMenu(kAccountsMenu)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kCaption, this);
        return;
    }
    QWidget* accounts = NewLedgerHandBack::open(this, false);
    if (!accounts) return;
    accounts->show();
    accounts->raise();
}

void frmSalesEstimation::newLedgerStored(const QString& code, const QString& name) {
    int at = bcPartyAcc->ItemTextIndex(code);
    if (at < 0) {
        bcPartyAcc->AddItem(name);
        at = bcPartyAcc->NewIndex();
        bcPartyAcc->setItemText(at, code);
        bcPartyAcc->setItemData(at, 0);
    }
    bcPartyAcc->setListIndex(at);
}

void frmSalesEstimation::afterNewLedger() {
    activateWindow();
    raise();
    bcPartyAcc->setFocus();
}

// ---- the voucher clipboard ------------------------------------------------------------------------

bool frmSalesEstimation::windowKey(int& code, int shift) {
    if (shift != (KeyCodes::CtrlMask | KeyCodes::AltMask)) return false;
    if (code == 'C') {
        code = 0;
        CopyVoucher();
        return true;
    }
    if (code == 'V') {
        code = 0;
        if (blnNewVoucher || (bcPartyAcc->isEnabled() && CmdSave->isEnabled() && !cmdedit->isEnabled()))
            PasteVoucher();
        return true;
    }
    return false;
}

void frmSalesEstimation::CopyVoucher() {
    using VoucherClipboard::Row;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherClipboard::Voucher v;
    Row& h = v.header;
    h.set(QStringLiteral("TransType"), EstimationStore::kTransType);
    h.set(QStringLiteral("VNo"), typedNumber());
    h.set(QStringLiteral("TransDate"), dtpDate->Value());
    h.set(QStringLiteral("RegNo"), QString::number(leadingWholeNumber(txtRegNo->Text())));
    h.set(QStringLiteral("RegYear"), leadingWholeNumber(txtRegYear->Text()));
    h.set(QStringLiteral("DoctCode"), bcDoctor->ListIndex() >= 0 ? bcDoctor->ItemText(bcDoctor->ListIndex()) : QString());
    h.set(QStringLiteral("LedCodeDr"), partyCode());
    h.set(QStringLiteral("LedCodeCr"), strSalesAccCode);
    h.set(QStringLiteral("Amt"), moneyOf(lblNetAmt->text()));
    h.set(QStringLiteral("CashDiscPer"), moneyOf(txtCDiscPer->Text()));
    h.set(QStringLiteral("CashDisc"), moneyOf(txtCashDisc->Text()));
    h.set(QStringLiteral("Remarks"), txtRmk->text());
    h.set(QStringLiteral("employeecode"),
          bcSalesMan->ListIndex() >= 0 ? bcSalesMan->ItemText(bcSalesMan->ListIndex()).trimmed() : QString());
    h.set(QStringLiteral("patient"), txtPatName->text().trimmed());
    // The depot by its name; a paste finds it by name or by code.
    h.set(QStringLiteral("depot"), bcDepot->Text());
    h.set(QStringLiteral("DueDays"),
          txtDueDays->isEnabled() ? int(moneyOf(txtDueDays->Text()).roundedHalfEven(0).toString().toInt()) : 0);
    h.set(QStringLiteral("AreaCode"), bcArea->ListIndex() >= 0 ? bcArea->ItemText(bcArea->ListIndex()) : QString());
    h.set(QStringLiteral("RetVno"), 0);
    h.set(QStringLiteral("RetAmt"), Money());
    const QList<RateType> types = rateTypes();
    int slNo = 0;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).trimmed().isEmpty()) continue;
        Row d;
        d.set(QStringLiteral("SlNo"), ++slNo);
        d.set(QStringLiteral("PCode"), flxProduct->TextMatrix(r, kCode).trimmed());
        d.set(QStringLiteral("pname"), flxProduct->TextMatrix(r, kName));
        d.set(QStringLiteral("manufacturer"), flxProduct->TextMatrix(r, kMfr));
        d.set(QStringLiteral("Qty"), qtyOf(flxProduct->TextMatrix(r, kQty)));
        d.set(QStringLiteral("FreeQty"), gSalesFree ? qtyOf(flxProduct->TextMatrix(r, kFree)) : Quantity());
        d.set(QStringLiteral("BatchCode"), flxProduct->TextMatrix(r, kBatch));
        int rateId = -1;
        for (int i = 0; i < types.size(); ++i)
            if (types.at(i).text == flxProduct->TextMatrix(r, kMulti)) rateId = i;
        d.set(QStringLiteral("RateID"), rateId);
        d.set(QStringLiteral("Rate"), value(r, kRate));
        d.set(QStringLiteral("Discper"), value(r, kDiscPer));
        d.set(QStringLiteral("Discamt"), value(r, kDiscAmt));
        d.set(QStringLiteral("Packing"), flxProduct->TextMatrix(r, kPacking).trimmed());
        d.set(QStringLiteral("CF"), qtyOf(flxProduct->TextMatrix(r, kCf)));
        d.set(QStringLiteral("tax"), value(r, kTax));
        d.set(QStringLiteral("ast"), value(r, kAst));
        d.set(QStringLiteral("Salesrate"), value(r, kSalesRate));
        // The expiry month's first day.
        const QDate month = QLocale::c().toDate(flxProduct->TextMatrix(r, kExpiry), QStringLiteral("MMM/yyyy"));
        if (month.isValid()) d.set(QStringLiteral("expirydate"), month);
        else d.setNull(QStringLiteral("expirydate"));
        v.details << d;
    }
    int adj = 0;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        ++adj;
        const QString kind = flxadjust->TextMatrix(r, aKind);
        if (kind != QLatin1String("Add") && kind != QLatin1String("Less")) continue;
        const int at = bcAdjAccount->ListTextIndex(flxadjust->TextMatrix(r, aAccount));
        Row l;
        l.set(QStringLiteral("SlNo"), adj);
        l.set(QStringLiteral("VDate"), dtpDate->Value());
        l.set(QStringLiteral("VType"), EstimationStore::kTransType);
        l.set(QStringLiteral("VNo"), txtBillNo->Text().trimmed());
        l.set(QStringLiteral("LedCode"), at >= 0 ? bcAdjAccount->ItemText(at) : QString());
        l.set(QStringLiteral("Particulars"), bcPartyAcc->Text());
        const Money amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        if (kind == QLatin1String("Add")) {
            l.setNull(QStringLiteral("DbAmt"));
            l.set(QStringLiteral("CrAmt"), amount);
        } else {
            l.set(QStringLiteral("DbAmt"), amount);
            l.setNull(QStringLiteral("CrAmt"));
        }
        l.set(QStringLiteral("Narration"), txtRmk->text());
        l.set(QStringLiteral("blnAdjust"), -1);
        v.ledger << l;
    }
    const Outcome out = VoucherClipboard::copy(gConn, olderSalesClipboardMap(), v);
    QApplication::restoreOverrideCursor();
    if (!out.ok()) out.show(this, kCaption);
}

void frmSalesEstimation::PasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, kCaption, this) != MsgBox::Yes) return;
    const QString number = txtBillNo->Text();
    Clear();
    txtBillNo->setText(number);
    DisableGrid();
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, olderSalesClipboardMap());
        if (v.hasHeader()) {
            const VoucherClipboard::Row& h = v.header;
            if (h.date(QStringLiteral("TransDate")).isValid())
                sbSetPeriodPicker(dtpDate, dateText(h.date(QStringLiteral("TransDate"))));
            txtRegNo->setText(h.isNull(QStringLiteral("RegNo")) ? QStringLiteral("0") : h.text(QStringLiteral("RegNo")));
            txtRegYear->setText(h.text(QStringLiteral("RegYear")));
            txtPatName->setText(h.text(QStringLiteral("patient")));
            const QString doctor = h.text(QStringLiteral("DoctCode")).trimmed();
            bcDoctor->setListIndex(doctor.isEmpty() ? -1 : bcDoctor->ItemTextIndex(doctor));
            txtCDiscPer->setText(h.isNull(QStringLiteral("CashDiscPer")) ? QStringLiteral("0")
                                                                         : fmt(h.money(QStringLiteral("CashDiscPer"))));
            {
                const QSignalBlocker quiet(txtCashDisc);
                txtCashDisc->setText(fmt(h.money(QStringLiteral("CashDisc"))));
            }
            txtRmk->setText(h.text(QStringLiteral("Remarks")));
            bcSalesMan->setListIndex(bcSalesMan->ItemTextIndex(h.text(QStringLiteral("employeecode")).trimmed()));
            // The depot by its name, or by its code as the older invoice writes it.
            const QString depot = h.text(QStringLiteral("depot")).trimmed();
            bool isCode = false;
            const int depotCode = depot.toInt(&isCode);
            if (isCode) sbSelectItemData(bcDepot, qint16(depotCode));
            else if (bcDepot->ListTextIndex(depot) >= 0) bcDepot->setListIndex(bcDepot->ListTextIndex(depot));
            if (bcDepot->ListIndex() >= 0) intDepotCode = qint16(bcDepot->ItemData(bcDepot->ListIndex()));
            txtDueDays->setText(QString::number(h.value(QStringLiteral("DueDays")).toInt()));
            if (gBlnArea) bcArea->setListIndex(bcArea->ItemTextIndex(h.text(QStringLiteral("AreaCode")).trimmed()));
        }
        int r = 0;
        for (const VoucherClipboard::Row& l : v.ledger) {
            flxadjust->setRows(++r + 1);
            flxadjust->setTextMatrix(r, aMark, QString());
            flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
            const int at = bcAdjAccount->ItemTextIndex(l.text(QStringLiteral("LedCode")).trimmed());
            if (at >= 0) flxadjust->setTextMatrix(r, aAccount, bcAdjAccount->List(at));
            const bool add = l.isNull(QStringLiteral("DbAmt"));
            flxadjust->setTextMatrix(r, aKind, add ? QStringLiteral("Add") : QStringLiteral("Less"));
            flxadjust->setTextMatrix(r, aAmount, fmt(l.money(add ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"))));
        }
        const QList<RateType> types = rateTypes();
        if (!v.details.isEmpty()) flxProduct->setRows(1);
        r = 0;
        for (const VoucherClipboard::Row& d : v.details) {
            flxProduct->setRows(++r + 1);
            flxProduct->setRow(r);
            setCell(kSlNo, QString::number(r));
            setCell(kCode, d.text(QStringLiteral("PCode")).trimmed());
            setCell(kName, d.text(QStringLiteral("pname")));
            setCell(kQty, fmtQty(d.quantity(QStringLiteral("Qty"))));
            const QString batch = d.text(QStringLiteral("BatchCode")).trimmed();
            if (!d.isNull(QStringLiteral("Packing"))) setCell(kPacking, d.text(QStringLiteral("Packing")));
            const int rateId = d.value(QStringLiteral("RateID")).toInt();
            setCell(kMulti, types.value(rateId < 0 ? 0 : rateId).text);
            FillBatchDetails(cell(kCode), batch);
            if (!d.isNull(QStringLiteral("FreeQty"))) setCell(kFree, fmtQty(d.quantity(QStringLiteral("FreeQty"))));
            if (!d.isNull(QStringLiteral("Packing"))) setCell(kPacking, d.text(QStringLiteral("Packing")));
            setCell(kRate, fmt(d.money(QStringLiteral("Rate"))));
            setCell(kDiscPer, fmt(d.money(QStringLiteral("Discper"))));
            setCell(kDiscAmt, fmt(d.money(QStringLiteral("Discamt"))));
            setCell(kMfr, d.text(QStringLiteral("manufacturer")));
            setCell(kBatch, batch);
            // Every pasted line is worked out again from what it now holds.
            Calc_Amt();
        }
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        Calc_AdjustAmt();
        Calc_TotAmt();
        Calc_TotQty();
        hideEditors();
        if (dtpDate->isEnabled()) dtpDate->setFocus();
    } catch (const std::exception& e) {
        // A failed paste leaves the grids free.
        EnableGrid();
        fail(e);
    }
}
