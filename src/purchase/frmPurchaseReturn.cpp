#include "purchase/frmPurchaseReturn.h"

#include "core/books/BillBounds.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/controls/TextBoxControl.h"
#include "core/numbers/Conversions.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/Twips.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "printing/OlderFormPrint.h"
#include "purchase/PurchaseParties.h"
#include "purchase/frmPurchaseReturnParts.h"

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
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

using namespace PurchaseReturnRows;
using namespace PurchaseReturnParts;

namespace {

// Column widths kept per user under "Purchase Return".
const ColumnWidthKey kWidthKeys[] = {
    {Code, "Code"},           {Product, "PName"}, {Batch, "Batch"},   {Expiry, "Expiry"},       {Packing, "Packing"},
    {Cf, "CF"},               {PurRate, "PurRate"}, {DiscPer, "Bonus"}, {SalesRate, "SalesRate"}, {Mrp, "MRP"},
    {TaxPer, "Tax", &gTaxApplicable}, {AstPer, "AST", &gTaxApplicable}, {VatPer, "VAT", &gTaxApplicable},
    {Qty, "Quantity"},        {Free, "Free", &gPurFree}, {Amount, "NetAmt"}};

// The editors of columns 5 to 16 and their tips, in column order.
struct EditorSpec {
    int col;
    const char* name;
    const char* tip;
};
const EditorSpec kNumberEditors[] = {
    {Cf, "txtCf", "Enter conversion factor"},  {PurRate, "txtPurrate", "Enter purchase rate"},
    {DiscPer, "txtBonus", "Enter bonus%"},     {SalesRate, "txtSalesRate", "Enter sales rate"},
    {Mrp, "ncMRP", "Enter MRP"},               {TaxPer, "ncTax", "Enter tax"},
    {AstPer, "NcAst", "Enter AST"},            {VatPer, "NcVat", "Enter VAT"},
    {Free, "TxtFree", ""}};

// The adjustments' SlNo column, wide enough for its heading.
constexpr int kAdjustSlNoWidth = 540;

}  // namespace

// ---- the vouchers -----------------------------------------------------------------------------

// As every purchase document is offered its number: past the counter and past the numbers taken.
int PurchaseReturnVouchers::nextNumber(OwedRows owed) const {
    return int(PurchaseVoucherNumbers::nextVoucherNumber(conn_, kType, owed));
}

std::optional<StoredPurchase> PurchaseReturnVouchers::recall(int number) const {
    return PurchaseStore(conn_).recall(kType, number);
}

Outcome PurchaseReturnVouchers::remove(int number, QStringList* productCodes, const StoredPurchase* recalled) {
    return PurchaseStore(conn_).cancel(kType, number, productCodes, recalled);
}

// ---- the window -------------------------------------------------------------------------------

frmPurchaseReturn::frmPurchaseReturn(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmPurchaseReturn"), kCaption, gConn) {
    frame_.caption = kCaption;
    frame_.widthSection = kCaption;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kCaption;
    frame_.amountColumn = Amount;
    frame_.printKey = QStringLiteral("PReturn");
    frame_.numberEnter = NumberEnter::Recall;
    frame_.stepFloor = StepFloor::One;
    frame_.stepQuestion = kLoseEntriesQuestion;
    frame_.unsavedRowsText = QStringLiteral(" can't be saved.\r\n Do you want to continue?");
    frame_.widthsClearedText =
        QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form.");
    frame_.savedAsStyle = MsgBox::OkOnly;  // a plain box, without an icon
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Invoice?");
    frame_.deleteTitle = kProductName;
    frame_.refusedDelete = RefusedDelete::Clears;
    // Up and Down in the number box step to the next or the previous return
    // and leave the focus in the box, so the user steps on.
    frame_.focusAfterKey = true;
    buildControls();
    // A number entered that shows no return goes on to the date (Edit, or
    // Clear on a locked date, first).
    frame_.afterNumberStops = {dtpDate};
    wireEditors();
    refuseLeavingRefusedFigures();
    wireFrame();
    // Opened only by other windows and by name: it acts under Transactions >
    // Purchase > Return, whose rights its buttons check, unless its opener says otherwise.
    RightsHook::actUnder(this, 20);
}

frmPurchaseReturn::~frmPurchaseReturn() = default;

void frmPurchaseReturn::buildControls() {
    makeNumberAndDate();
    txtBillNo->setObjectName(QStringLiteral("TxtVNo"));  // the name callers and the print know it by
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    lblPartyAcc = namedLabel(this, "lblPartyAcc", QStringLiteral("* Cash/ Supplier A/c"));
    bcDepot = named(new BCombo(this), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("Depot"));
    txtRefNo = named(new NumericText(this), "txtRefNo");
    txtRefNo->setWholeNumbers(true);  // a document's number: digits only, shown whole
    txtRefNo->setToolTip(QStringLiteral("Enter purchase invoice number"));
    lblRefNo = namedLabel(this, "lblRefNo", QStringLiteral("Invoice No"));
    txtInvNo = named(new QLineEdit(this), "txtInvNo");
    txtInvNo->setToolTip(QStringLiteral("Enter party invoice number"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("Party's Voucher No"));
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    lblRmk = namedLabel(this, "lblRmk", QStringLiteral("Remarks"));
    txtSupplier = named(new QLineEdit(this), "txtSupplier");
    txtSupplier->setToolTip(QStringLiteral("Enter supplier name"));
    lblSup = namedLabel(this, "lblSup", QStringLiteral("Supplier"));
    lblCurBal = namedLabel(this, "lblCurBal", QStringLiteral("0.00"));
    lblNLicense = namedLabel(this, "lblNLicense", QString());
    lblNLicense1 = namedLabel(this, "lblNLicense1", QString());
    lblKgst = namedLabel(this, "lblKgst", QStringLiteral("KGST :"));
    lblCst = namedLabel(this, "lblCst", QStringLiteral("CST  :"));
    lblVatNo = namedLabel(this, "lblVatNo", QStringLiteral("VAT No:"));
    lblCancel = namedLabel(this, "lblCancel", QStringLiteral("Canceled Bill"));
    lblCancel->hide();
    currencyCvtr = named(new CurrencyCvtr(this), "CurrencyCvtr");

    stPurchase = named(new QTabWidget(this), "stPurchase");
    auto* productTab = new QWidget(stPurchase);
    auto* adjustTab = new QWidget(stPurchase);
    stPurchase->addTab(productTab, QStringLiteral("Prod&uct"));
    stPurchase->addTab(adjustTab, QStringLiteral("&Adjustment"));
    frame_.itemTabs = stPurchase;
    flxProduct = named(new FlexGrid(productTab), "flxProduct");
    TxtCode = named(new QLineEdit(productTab), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    bcBatch = named(new BCombo(productTab), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    dpExpiry = namedDatePicker(productTab, "dpExpiry", QStringLiteral("Select expiry date"), QStringLiteral("MMM/yyyy"));
    txtPacking = named(new QLineEdit(productTab), "txtPacking");
    txtPacking->setToolTip(QStringLiteral("Enter packing"));
    NumericText** numberBoxes[] = {&txtCf, &txtPurrate, &txtBonus, &txtSalesRate, &ncMRP, &ncTax, &NcAst, &NcVat, &TxtFree};
    for (int i = 0; i < 9; ++i) {
        auto* box = named(new NumericText(productTab), kNumberEditors[i].name);
        if (*kNumberEditors[i].tip) box->setToolTip(QString::fromLatin1(kNumberEditors[i].tip));
        *numberBoxes[i] = box;
    }
    txtCf->setMaxLength(5);
    txtPurrate->setMaxLength(14);
    txtSalesRate->setMaxLength(14);
    TxtFree->setMaxLength(13);
    TxtQty = makeQuantityEditor(productTab);
    auto* productLayout = new QVBoxLayout(productTab);
    productLayout->addWidget(flxProduct);
    flxadjust = named(new FlexGrid(adjustTab), "flxadjust");
    cboaddless = named(new QComboBox(adjustTab), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    cboaddless->setToolTip(QStringLiteral("Select add or less"));
    txtAmt = named(new NumericText(adjustTab), "txtAmt");
    txtAmt->setToolTip(QStringLiteral("Enter amount"));
    txtAmt->setMaxLength(14);
    lblAdjustTot = namedLabel(adjustTab, "lblAdjustTot", QStringLiteral("0.000"));
    auto* adjustLayout = new QVBoxLayout(adjustTab);
    adjustLayout->addWidget(flxadjust);
    auto* adjustTotal = new QHBoxLayout;
    adjustTotal->addStretch(1);
    adjustTotal->addWidget(namedLabel(adjustTab, "Label6", QStringLiteral("Adjust Amount")));
    adjustTotal->addWidget(lblAdjustTot);
    adjustLayout->addLayout(adjustTotal);

    txtDis = named(new NumericText(this), "txtDis");
    txtDis->setToolTip(QStringLiteral("Enter bill discount"));
    txtDis->setMinimumWidth(90);
    lblNetAmt = namedLabel(this, "lblNetAmt", QStringLiteral("0.000"));
    lblAdjTotal = namedLabel(this, "lblAdjTotal", QStringLiteral("0.000"));
    lblGrandTotAmt = namedLabel(this, "lblGrandTotAmt", QStringLiteral("0.000"));
    picTaxInfo = named(new QWidget(this), "picTaxInfo");
    auto* taxInfo = new QHBoxLayout(picTaxInfo);
    taxInfo->setContentsMargins(0, 0, 0, 0);
    auto summary = [&](QWidget* parent, QHBoxLayout* row, const char* captionName, const char* caption,
                       const char* name) {
        row->addWidget(namedLabel(parent, captionName, QString::fromLatin1(caption)));
        QLabel* l = namedLabel(parent, name, QStringLiteral("0"));
        row->addWidget(l);
        return l;
    };
    lbltaxable = summary(picTaxInfo, taxInfo, "Label7", "Taxable ", "lbltaxable");
    lblNonTaxable = summary(picTaxInfo, taxInfo, "Label8", "Non Taxable", "lblNonTaxable");
    lblVat = summary(picTaxInfo, taxInfo, "Label21", "VAT", "lblVat");
    lblAst = summary(picTaxInfo, taxInfo, "Label9", "AST", "lblAst");
    lblSt = summary(picTaxInfo, taxInfo, "Label10", "GST/CST", "lblSt");
    auto* picPDisc = named(new QWidget(this), "picPDisc");
    auto* pdisc = new QHBoxLayout(picPDisc);
    pdisc->setContentsMargins(0, 0, 0, 0);
    lblProdDisc = summary(picPDisc, pdisc, "Label12", "Prod. Disc", "lblProdDisc");

    chkPrint = named(new QCheckBox(QStringLiteral("Print while sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick to print voucher while saving(ALT+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
    CmdSave->setToolTip(QStringLiteral("Save data (Alt+S)"));
    cmdedit->setToolTip(QStringLiteral("Edit data (Alt + E)"));
    CmdDelete->setObjectName(QStringLiteral("cmdBillCancel"));
    CmdDelete->setText(QStringLiteral("Cancel &Bill"));
    CmdDelete->setToolTip(QStringLiteral("Cancel Voucher (Alt+B)"));

    auto* header = new QGridLayout;
    lblVNo = namedLabel(this, "lblVNo", QStringLiteral("Voucher No"));
    header->addWidget(lblVNo, 0, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(txtBillNo);
    number->addWidget(udVoucher);
    header->addLayout(number, 0, 1);
    header->addWidget(namedLabel(this, "lblDate", QStringLiteral("Date")), 0, 2);
    header->addWidget(dtpDate, 0, 3);
    header->addWidget(currencyCvtr, 0, 4);
    header->addWidget(Label3, 1, 0);
    header->addWidget(bcDepot, 1, 1);
    header->addWidget(lblRefNo, 1, 2);
    header->addWidget(txtRefNo, 1, 3);
    header->addWidget(lblCancel, 1, 4);
    header->addWidget(lblPartyAcc, 2, 0);
    header->addWidget(bcPartyAcc, 2, 1);
    header->addWidget(Label2, 2, 2);
    header->addWidget(txtInvNo, 2, 3);
    header->addWidget(lblCurBal, 2, 4);
    header->addWidget(lblRmk, 3, 0);
    header->addWidget(txtRmk, 3, 1);
    header->addWidget(lblSup, 3, 2);
    header->addWidget(txtSupplier, 3, 3);
    auto* licences = new QHBoxLayout;
    for (QLabel* w : {namedLabel(this, "lblLicense", QStringLiteral("Drug License No1:")), lblNLicense,
                      namedLabel(this, "Label5", QStringLiteral("Drug License No2:")), lblNLicense1, lblKgst, lblCst,
                      lblVatNo})
        licences->addWidget(w);
    header->addLayout(licences, 4, 0, 1, 5);

    auto* totals = new QHBoxLayout;
    totals->addWidget(chkPrint);
    totals->addWidget(picTaxInfo);
    totals->addWidget(picPDisc);
    totals->addStretch(1);
    totals->addWidget(namedLabel(this, "lblDis", QStringLiteral("Bill Discount")));
    totals->addWidget(txtDis);
    totals->addWidget(namedLabel(this, "lblNet", QStringLiteral("Total Amount")));
    totals->addWidget(lblNetAmt);
    totals->addWidget(namedLabel(this, "Label1", QStringLiteral("Adjust Total")));
    totals->addWidget(lblAdjTotal);
    totals->addWidget(namedLabel(this, "lblgrandtot", QStringLiteral("Grand Total")));
    totals->addWidget(lblGrandTotAmt);
    for (QLabel* l : {lblNetAmt, lblAdjTotal, lblGrandTotAmt}) styleTotalLabel(l);
    layOutVoucher(this, header, stPurchase, {totals}, {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose},
                  13500, 8000);

    flxProduct->setCols(Cols);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kProductFormat);
    flxadjust->setCols(AdjustCols);
    flxadjust->setFixedRows(1);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setColWidth(AdjSlNo, kAdjustSlNoWidth);
    flxadjust->setColWidth(Account, 2625);
    for (QWidget* w : gridEditors()) w->hide();
    cboaddless->hide();
    txtAmt->hide();

    // The header stacks its shown captions and fields in their columns on
    // every activation, each shown one a row from the depot's row on.
    header_ = new HeaderStacker(this, 360);
    header_->addGridGroup(header, 0, 1, {Label3, lblPartyAcc, lblRmk});
    header_->addGridGroup(header, 1, 1, {bcDepot, bcPartyAcc, txtRmk});
    header_->addGridGroup(header, 2, 1, {{lblRefNo, Label2}, lblSup});
    header_->addGridGroup(header, 3, 1, {{txtRefNo, txtInvNo}, txtSupplier});
}

QList<QWidget*> frmPurchaseReturn::gridEditors() const {
    return {TxtCode, bcBatch, dpExpiry, txtPacking, txtCf, txtPurrate, txtBonus, txtSalesRate,
            ncMRP,   ncTax,   NcAst,    NcVat,      TxtQty, TxtFree};
}

QList<FlexGrid*> frmPurchaseReturn::grids() const { return {flxProduct, flxadjust}; }

QWidget* frmPurchaseReturn::editorOf(int col) const {
    switch (col) {
    case Code: return TxtCode;
    case Batch: return bcBatch;
    case Expiry: return dpExpiry;
    case Packing: return txtPacking;
    case Cf: return txtCf;
    case PurRate: return txtPurrate;
    case DiscPer: return txtBonus;
    case SalesRate: return txtSalesRate;
    case Mrp: return ncMRP;
    case TaxPer: return ncTax;
    case AstPer: return NcAst;
    case VatPer: return NcVat;
    case Qty: return TxtQty;
    case Free: return TxtFree;
    default: return nullptr;
    }
}

void frmPurchaseReturn::wireEditors() {
    BoxEvents* code = boxFilter(TxtCode);
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    code->keyUp = [this](int&, int&) {
        if (!keyTyped(TxtCode) || !TxtCode->isVisible()) return;
        lookUpTyped();
    };
    code->keyPress = [](int& a) {
        if (a == '\\' || a == '\'') a = 0;
    };
    code->focusOut = [this] {
        if (!TxtCode->isVisible() || hidingEditor_) return;
        // An emptied box keeps the row's code (a new row takes none from the row before).
        if (TxtCode->text().isEmpty()) TxtCode->setText(cell(Code));
    };
    connect(bcBatch, &BCombo::KeyDown, this, [this](int& k, int& s) { editorKeyDown(Batch, k, s); });
    // A batch picked from the list is on file: the row takes it and its figures.
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (!bcBatch->isVisible() || blnGridLocked || bcBatch->Text().trimmed().isEmpty() ||
            bcBatch->Text() == cell(Batch))
            return;
        try {
            takeBatch();
            calc_taxes();
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        }
    });
    // The batch shown is looked up again as the list takes the focus (a new
    // batch keeps what was typed for it).
    connect(bcBatch, &BCombo::GotFocus, this, [this] {
        if (bcBatch->isVisible() && !blnGridLocked) sbFillBatchDetails(bcBatch->Text(), cell(Code), false);
    });
    // No apostrophe; a code of 25 characters takes only Backspace and the full stop.
    connect(bcBatch, &BCombo::KeyPress, this, [this](int& a) {
        if (a == '\'' || (bcBatch->Text().size() == 25 && a != 8 && a != '.')) a = 0;
    });
    connect(dpExpiry, &DatePicker::KeyDown, this, [this](int& k, int& s) { editorKeyDown(Expiry, k, s); });
    BoxEvents* packing = boxFilter(txtPacking);
    packing->keyDown = [this](int& k, int& s) { editorKeyDown(Packing, k, s); };
    for (NumericText* box : {txtCf, txtPurrate, txtBonus, txtSalesRate, ncMRP, ncTax, NcAst, NcVat, TxtFree}) {
        const int col = [&]() -> int {
            for (int c = Cf; c <= Free; ++c)
                if (editorOf(c) == box) return c;
            return Free;
        }();
        connect(box, &NumericText::KeyDown, this, [this, col](int& k, int& s) { editorKeyDown(col, k, s); });
        connect(box, &NumericText::KeyPress, this, [](int& a) {
            if (a == '\'') a = 0;
        });
    }
    connect(TxtQty, &SuperTextbox::KeyDown, this, [this](int& k, int& s) { editorKeyDown(Qty, k, s); });

    // the adjustments grid and its editors
    connect(flxadjust, &FlexGrid::EnterCell, this, [this] { adjustEnterCell(); });
    connect(flxadjust, &FlexGrid::LeaveCell, this, [this] { adjustLeaveCell(); });
    auto* kind = new BoxEvents(cboaddless);
    kind->keyDown = [this](int& k, int& s) {
        const int row = flxadjust->Row();
        if (s == 1 && k == KeyCodes::vbKeyReturn) {
            k = 0;
            AdjNewRow();
        } else if (s == 1 && k == KeyCodes::vbKeyDelete) {
            k = 0;
            AdjDeleteRow();
        } else if (k == KeyCodes::vbKeyReturn || k == KeyCodes::vbKeyRight) {
            k = 0;
            flxadjust->setCol(Account);
        } else if (k == KeyCodes::vbKeyLeft && (s == 0 || s == 1)) {
            k = 0;
            flxadjust->setCol(GiveLastEntryCol(flxadjust, false));
        } else if (s == 1 && (k == KeyCodes::vbKeyUp || k == KeyCodes::vbKeyDown)) {
            const int to = row + (k == KeyCodes::vbKeyUp ? -1 : 1);
            k = 0;
            if (to >= 1 && to < flxadjust->Rows()) flxadjust->setRow(to);
        }
    };
    connect(txtAmt, &NumericText::KeyDown, this, [this](int& k, int& s) { amountKeyDown(k, s); });

    // header boxes
    connect(txtRefNo, &NumericText::KeyPress, this, [](int& a) {
        if (a == '\'') a = 0;
    });
    connect(txtRefNo, &NumericText::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        if (leadingWholeNumber(txtRefNo->Text()) != 0) refRefNo();
        else sbSendTab();
    });
    connect(txtRefNo, &NumericText::Validate, this, [this](bool&) {
        if (txtRefNo->isEnabled() && leadingWholeNumber(txtRefNo->Text()) != 0 && blnNewVoucher) refRefNo();
    });
    for (QLineEdit* box : {txtInvNo, txtRmk}) {
        BoxEvents* e = enterTabs(box);
        e->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    }
    enterTabs(txtSupplier);
    connect(bcPartyAcc, &BCombo::Click, this, [this] { showParty(); });
    connect(bcPartyAcc, &BCombo::GotFocus, this, [this] { showBalance(); });
    connect(bcPartyAcc, &BCombo::KeyUp, this, [this](int&, int&) { showBalance(); });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) {
        adjshowcross();
        Calc_AdjustAmt();
        lblCurBal->hide();
    });
    // The depot picked; a depot box emptied books into the company's default depot.
    const auto depotChosen = [this] {
        if (bcDepot->Text().trimmed().isEmpty()) intDepotCode = gDefaultDepot;
        else if (bcDepot->ListIndex() >= 0) intDepotCode = qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    };
    connect(bcDepot, &BCombo::Click, this, depotChosen);
    connect(bcDepot, &BCombo::Change, this, depotChosen);
    connect(txtDis, &NumericText::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
    connect(txtDis, &NumericText::LostFocus, this, [this] { txtDis->setText(fmt(valueOf(txtDis->Text()))); });
    connect(txtDis, &NumericText::Validate, this, [this](bool& cancel) {
        NetAmt();
        // A bill discount past the total it is taken off is refused: the focus stays.
        if (BillBounds::refuseLeaving(txtDis,
                                      BillBounds::discount(QStringLiteral("Bill Discount"), valueOf(txtDis->Text()),
                                                           valueOf(lblNetAmt->text())),
                                      windowTitle())) {
            cancel = true;
            return;
        }
        Calc_GrandTot();
    });
    // The tabs pass the focus on to the grid they show, and only that grid takes the tab stop.
    BoxEvents* tabs = enterTabs(stPurchase->tabBar());
    tabs->focusIn = [this] {
        QTimer::singleShot(0, this, [this] {
            (stPurchase->currentIndex() == 1 ? static_cast<QWidget*>(flxadjust) : flxProduct)->setFocus();
        });
    };
    connect(stPurchase, &QTabWidget::currentChanged, this, [this](int index) {
        flxadjust->setFocusPolicy(index == 1 ? Qt::StrongFocus : Qt::ClickFocus);
        flxProduct->setFocusPolicy(index == 1 ? Qt::ClickFocus : Qt::StrongFocus);
    });
    // Enter moves on from the date, the depot, the party and the print tick.
    auto tabOnEnter = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    connect(dtpDate, &DatePicker::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        // From its last part: the picker's Tab steps between its day, month and year before it moves on.
        dtpDate->setCurrentSectionIndex(dtpDate->sectionCount() - 1);
        sbSendTab();
    });
    connect(bcDepot, &BCombo::KeyDown, this, tabOnEnter);
    connect(bcPartyAcc, &BCombo::KeyDown, this, tabOnEnter);
    enterTabs(chkPrint);
    // The picker's range (sbSetPeriodPicker: the period, widened to the date it
    // holds) refuses a date typed outside it; a date taken stays as typed and,
    // left, the range is the period again, widened only to that date.
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        try {
            sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        }
    });
    // A currency picked converts the grand total in the company's own currency.
    connect(currencyCvtr, &CurrencyCvtr::ComboClick, this, [this] {
        currencyCvtr->setLocalCurrencyCode(gLocalCurrency);
        currencyCvtr->setLocalCurrencyAmt(valueOf(lblGrandTotAmt->text()));
    });
}

// ---- opening, settings ------------------------------------------------------------------------

bool frmPurchaseReturn::prepareWindow() {
    flxadjust->setColWidth(AdjSlNo, kAdjustSlNoWidth);
    flxadjust->setColWidth(Account, 2625);
    currencyCvtr->setVisible(gBlnMultiCurrency);
    // The converter reads its currencies over the company connection; its password never leaves it.
    if (gBlnMultiCurrency) currencyCvtr->Connect(gConn);
    lblKgst->setText(gTaxLabel1 + QStringLiteral(": ") + gCompKgstNo);
    lblCst->setText(gTaxLabel2 + QStringLiteral(": ") + gCompCstNo);
    lblVatNo->setText(QStringLiteral("VAT No: ") + gCompVatNo);
    txtSupplier->setVisible(gBlnAnySupplier);
    lblSup->setVisible(gBlnAnySupplier);
    return SetPurchaseAcc();
}

void frmPurchaseReturn::refuseOpening() {
    MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kProductName, this);
    QTimer::singleShot(0, this, &QWidget::close);
}

bool frmPurchaseReturn::SetPurchaseAcc() {
    try {
        const QVariant code = gConn.scalar(
            QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'PurchaseReturn' AND ParamType = 4"));
        if (code.isNull() || code.toString().trimmed().isEmpty()) return false;
        strReturnAccCode = code.toString().trimmed();
        const QVariant name =
            gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"), {strReturnAccCode});
        strReturnAccName = name.isNull() ? QString() : name.toString();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
}

// Debtors (head 9) and creditors (head 24), then cash ledgers (head 11), each block by name.
void frmPurchaseReturn::fillParties() {
    sbFillLedgerBlocks(gConn, bcPartyAcc, {{{9, 24}, 0}, {{11}, 1}});
}

void frmPurchaseReturn::LocalSetting() {
    flxProduct->setTag(QStringLiteral("PURCHASE"));
    blnShowFree = gPurFree;
    flxProduct->setColWidth(Free, blnShowFree ? 500 : 0);
    Label2->setVisible(gBlnPurInvoiceNo);
    txtInvNo->setVisible(gBlnPurInvoiceNo);
    picTaxInfo->setVisible(gTaxApplicable);
    if (gTaxApplicable) {
        flxProduct->setColWidth(TaxPer, 615);
        flxProduct->setColWidth(AstPer, 540);
        flxProduct->setColWidth(VatPer, 540);
        for (QLabel* l : {lblKgst, lblCst, lblVatNo}) l->setVisible(gKgstCst);
    } else {
        for (int c : {TaxPer, AstPer, VatPer, TaxAmt, AstAmt, VatAmt, DiscAmt}) flxProduct->setColWidth(c, 0);
        for (QLabel* l : {lblKgst, lblCst, lblVatNo}) l->hide();
    }
    // No narrower than their headings in this font.
    sbWidenToHeadings(flxProduct);
    header_->arrange();
}

// A party picked: its drug licences (with the KGST-CST switch; a ledger gone
// empties the first), the supplier's name taken for a cash account only.
void frmPurchaseReturn::showParty() {
    const int i = bcPartyAcc->ListIndex();
    if (i < 0) return;
    try {
        if (gKgstCst) {
            const std::optional<PurchaseParties::LedgerDetails> d =
                PurchaseParties::ledgerDetails(gConn, bcPartyAcc->ItemText(i));
            lblNLicense->setText(d ? d->dlNo1.trimmed() : QString());
            if (d) lblNLicense1->setText(d->dlNo2.trimmed());
        }
        const bool cash = bcPartyAcc->ItemData(i) == 1;
        txtSupplier->setEnabled(cash);
        lblSup->setEnabled(cash);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
}

// The balance of the party the list's text names, while the list has the focus.
void frmPurchaseReturn::showBalance() {
    try {
        lblCurBal->setText(clsAccount(gConn).AccBalance(bcPartyAcc->Text()));
        lblCurBal->show();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// ---- clear, lock ------------------------------------------------------------------------------

QString frmPurchaseReturn::unsavedHeader() const {
    return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text() + QLatin1Char('\n') +
           UnsavedEntries::gridEntries(flxadjust, AddLess);
}

void frmPurchaseReturn::clearEntries() {
    fillParties();
    intDepotCode = gDefaultDepot;
    sbFillDepot(bcDepot);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcPartyAcc),
                       static_cast<QWidget*>(txtRefNo), static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(txtInvNo),
                       static_cast<QWidget*>(txtDis), static_cast<QWidget*>(txtSupplier),
                       static_cast<QWidget*>(currencyCvtr)})
        w->setEnabled(true);
    for (QWidget* w : gridEditors()) w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    txtBillNo->setFocusPolicy(Qt::StrongFocus);
    flxProduct->setTabStop(true);
    lblAdjustTot->clear();
    lblAdjTotal->clear();
    sbSetPeriodPicker(dtpDate, QString());
    for (QLineEdit* e : {txtSupplier, txtRmk, txtInvNo}) e->clear();
    txtDis->setText(QString());
    txtRefNo->setText(QString());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, lbltaxable, lblNonTaxable, lblSt, lblAst, lblVat, lblProdDisc})
        l->setText(fmt(Money()));
    lblCancel->hide();
    cancelledShown_ = false;
    hideEditors();
    cboaddless->hide();
    txtAmt->hide();
    TxtCode->clear();
    sbSelectItemData(bcDepot, gDefaultDepot);
    bcPartyAcc->setListIndex(-1);
    bcPartyAcc->setText(QString());
    bcBatch->Clear();
    currencyCvtr->setListIndex(-1);
    currencyCvtr->setConvertionRate(Money());
    resetVoucherButtons();
    dblOldAmount = Money();
    strOldPartyCode.clear();
    clearItemGrid(Code);
    flxadjust->Clear();
    flxadjust->setRows(2);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setTextMatrix(1, AdjSlNo, QStringLiteral("1"));
    flxadjust->setCol(AddLess);
    flxadjust->setColWidth(AdjSlNo, kAdjustSlNoWidth);
    flxadjust->setColWidth(Account, 3100);
    stPurchase->setCurrentIndex(0);
}

void frmPurchaseReturn::clearedEntries() {
    LocalSetting();
    sbSetDefaultAcc(gConn, this);
    if (txtBillNo->isVisible()) txtBillNo->setFocus();
}

void frmPurchaseReturn::lockEntry() {
    for (QWidget* w : {static_cast<QWidget*>(bcPartyAcc), static_cast<QWidget*>(bcDepot), static_cast<QWidget*>(txtDis),
                       static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(txtRefNo),
                       static_cast<QWidget*>(txtInvNo), static_cast<QWidget*>(txtSupplier),
                       static_cast<QWidget*>(currencyCvtr)})
        w->setEnabled(false);
    for (QWidget* w : gridEditors()) w->setEnabled(false);
    cboaddless->hide();
    txtAmt->hide();
    flxProduct->setTabStop(false);
    stPurchase->setCurrentIndex(0);
}

void frmPurchaseReturn::unlockEntry() {
    for (QWidget* w : gridEditors()) w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(currencyCvtr), static_cast<QWidget*>(dtpDate),
                       static_cast<QWidget*>(bcPartyAcc), static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(txtRefNo),
                       static_cast<QWidget*>(txtInvNo), static_cast<QWidget*>(txtDis)})
        w->setEnabled(true);
    const int party = bcPartyAcc->ListIndex();
    txtSupplier->setEnabled(party >= 0 && bcPartyAcc->ItemData(party) == 1);
    lblSup->setEnabled(txtSupplier->isEnabled());
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    flxProduct->setTabStop(true);
    blnNewVoucher = false;
}

// ---- recall -----------------------------------------------------------------------------------

int frmPurchaseReturn::typedNumber() const {
    const double n = roundHalfEven(Val(txtBillNo->Text().trimmed()));
    return n > 0 && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

void frmPurchaseReturn::ShowRecord(bool fromInvoice) {
    if (!fromInvoice) {
        VoucherEntryWindow::ShowRecord();
        return;
    }
    showInvoice(leadingWholeNumber(txtRefNo->Text()));
}

// Every cell of a line as it was saved: its rates, MRP, percents, quantities
// and amounts. A line saved before its percents were kept takes the batch's
// percents, still with its stored amounts; free goods in the line's unit.
void frmPurchaseReturn::fillLines(const QList<StoredPurchaseLine>& lines) {
    emptyItemRows();
    LocalSetting();
    ProductLookup* products = gProductCache();
    int r = 0;
    for (const StoredPurchaseLine& l : lines) {
        ++r;
        const auto percent = [](const std::optional<Money>& stored, const std::optional<Money>& batch) {
            if (stored) return fmt(*stored);
            return batch ? fmt(*batch) : QString();
        };
        const QString name = products ? products->GetName(l.productCode).toString() : l.productName;
        const Quantity free = l.cf.isPositive() ? l.freeQty / l.cf : l.freeQty;
        const QStringList cells = {QString(),
                                   QString::number(r),
                                   l.productCode,
                                   name.isEmpty() ? l.productName : name,
                                   l.batchCode,
                                   monthText(l.expiry),
                                   l.packing,
                                   l.cf.toString(),
                                   fmt(l.rate),
                                   l.discPercentNull ? QString() : fmt(l.discPercent),
                                   fmt(l.salesRate),
                                   l.mrpNull ? QString() : fmt(l.mrp),
                                   percent(l.charged.taxPercent[0], l.batchTaxPercent),
                                   percent(l.charged.taxPercent[2], l.batchAstPercent),
                                   l.vatNull ? QString() : fmt(l.vat),
                                   l.qty.toString(),
                                   l.freeQtyNull ? QStringLiteral("0") : free.toString(),
                                   fmt(l.amount),
                                   fmt(l.tax1),
                                   fmt(l.tax3),
                                   fmt(l.vatAmt),
                                   fmt(l.discount)};
        putItemRow(r, cells);
    }
    flxProduct->setRow(1);
    calc_taxes();
}

void frmPurchaseReturn::fillAdjustments(const QList<StoredPurchaseAdjustment>& rows, bool invoice) {
    flxadjust->Clear();
    flxadjust->setRows(2);
    flxadjust->setFormatString(kAdjustWideFormat);
    int r = 0;
    for (const StoredPurchaseAdjustment& a : rows) {
        ++r;
        if (r >= flxadjust->Rows()) flxadjust->setRows(r + 1);
        // The store tells an adjustment's side by the voucher kind; an invoice's debit is this return's "Add".
        QString kind = a.kind;
        if (invoice) kind = a.kind == QLatin1String("Add") ? QStringLiteral("Add") : QStringLiteral("Less");
        flxadjust->setTextMatrix(r, AdjMark, QString());
        flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
        flxadjust->setTextMatrix(r, AddLess, kind);
        flxadjust->setTextMatrix(r, Account, a.ledName);
        flxadjust->setTextMatrix(r, AdjAmount, fmt(a.amount));
    }
}

QDate frmPurchaseReturn::showVoucher(const StoredPurchase& s) {
    if (gBlnMultiCurrency) currencyCvtr->showRecalled(s.currencyCode, s.exRate);
    sbSetPeriodPicker(dtpDate, dateText(s.date));
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s.partyCode));
    sbSelectItemData(bcDepot, s.depot);
    intDepotCode = s.depot;
    txtSupplier->setText(s.supplierCode);
    txtRmk->setText(s.remarks);
    txtRefNo->setText(QString::number(s.sourceNo));
    txtInvNo->setText(s.invoiceNo);
    txtDis->setText(fmt(s.discountTotal));
    fillAdjustments(s.adjustments, false);
    fillLines(s.lines);
    // A return saved with free goods keeps taking them, whatever the
    // company's switch says now: an unchanged re-save stores and moves them again.
    if (!s.lines.isEmpty() && !s.lines.first().freeQtyNull) blnShowFree = true;
    // The total as stored; the grand total from it, the bill discount and the adjustments.
    lblNetAmt->setText(fmt(s.net));
    Calc_AdjustAmt();
    dblOldAmount = valueOf(lblGrandTotAmt->text());
    strOldPartyCode = s.partyCode;
    cancelledShown_ = s.cancelled;
    lblCancel->setVisible(s.cancelled);
    return s.date;
}

void frmPurchaseReturn::afterShown() {
    if (!cancelledShown_) return;
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    CmdClear->setFocus();
}

void frmPurchaseReturn::recallFailed(const std::exception& e) {
    MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
}

void frmPurchaseReturn::showInvoice(int number) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const std::optional<PurchaseSource> inv = PurchaseStore(gConn).source(QStringLiteral("PI"), number);
        if (!inv) {
            QApplication::restoreOverrideCursor();
            MsgBox::show(QStringLiteral("Invoice No. ") + txtRefNo->Text() + QStringLiteral(" does not exists"),
                         MsgBox::Information, kCaption, this);
            txtRefNo->setText(QString());
            clearItemGrid(Code);
            flxadjust->Clear();
            flxadjust->setRows(2);
            flxadjust->setFormatString(kAdjustWideFormat);
            flxadjust->setTextMatrix(1, AdjSlNo, QStringLiteral("1"));
            return;
        }
        DisableGrid();
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(inv->partyCode));
        sbSelectItemData(bcDepot, inv->depot);
        intDepotCode = inv->depot;
        txtSupplier->setText(inv->supplierCode);
        txtRmk->setText(inv->remarks);
        txtInvNo->setText(inv->invoiceNo);
        txtDis->setText(fmt(inv->cashDisc));
        fillAdjustments(inv->adjustments, true);
        fillLines(inv->lines);
        NetAmt();
        Calc_AdjustAmt();
        dblOldAmount = valueOf(lblGrandTotAmt->text());
        strOldPartyCode = inv->partyCode;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    QApplication::restoreOverrideCursor();
}

// The invoice being returned: a warning when a return against it stands, then its lines.
void frmPurchaseReturn::refRefNo() {
    const int number = leadingWholeNumber(txtRefNo->Text());
    if (number == 0) return;
    try {
        const bool used = !gConn
                               .scalar(QStringLiteral("SELECT 1 FROM transactionmaster WHERE TransType = 'PR' AND "
                                                      "Cancelled = 0 AND RefNo = ? AND RefNo <> 0 LIMIT 1"),
                                       {number})
                               .isNull();
        if (used)
            MsgBox::show(QStringLiteral("This Purchase Invoice No already used"), MsgBox::Information, kCaption, this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    ShowRecord(true);
    EnableGrid();
    if (leadingWholeNumber(txtRefNo->Text()) != 0 && flxProduct->isEnabled()) {
        flxProduct->setFocus();
        flxProduct->setRow(1);
        flxProduct->setCol(Qty);
    }
}

// ---- the arithmetic ---------------------------------------------------------------------------

void frmPurchaseReturn::Calc_Amt() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    writeFigures(*flxProduct, r, rowFigures(*flxProduct, r, Rules::current()));
    ProdShowCross();
    Calc_TotAmt();
}

void frmPurchaseReturn::ProdShowCross() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    setCell(Mark, rowIncomplete(*flxProduct, r) ? QStringLiteral("x") : QString());
}

void frmPurchaseReturn::calc_taxes() {
    const TaxSummary s = taxSummary(*flxProduct);
    lblProdDisc->setText(fmt(s.discount));
    lbltaxable->setText(fmt(s.taxable));
    lblNonTaxable->setText(fmt(s.nonTaxable));
    lblSt->setText(fmt(s.tax));
    lblAst->setText(fmt(s.ast));
    lblVat->setText(fmt(s.vat));
}

// The total of the complete rows, as the tax summary counts them; the grand total after it.
void frmPurchaseReturn::NetAmt() {
    lblNetAmt->setText(fmt(netAmount(*flxProduct)));
    Calc_GrandTot();
}

void frmPurchaseReturn::totalsChanged() {
    // A row taken out or changed: the tax summary and the grand total follow the complete rows.
    calc_taxes();
    Calc_GrandTot();
}

void frmPurchaseReturn::Calc_GrandTot() {
    lblGrandTotAmt->setText(fmt(valueOf(lblNetAmt->text()) - valueOf(txtDis->Text()) + valueOf(lblAdjustTot->text())));
    convertGrandTotal();
}

// The grand total in the chosen currency, at every change of it: a new return
// at the rate stored for the currency, a recalled one at the rate it was saved
// with (the control keeps it until a currency is picked).
void frmPurchaseReturn::convertGrandTotal() {
    if (!gBlnMultiCurrency || currencyCvtr->ListIndex() < 0) return;
    currencyCvtr->setLocalCurrencyAmt(valueOf(lblGrandTotAmt->text()));
    currencyCvtr->calculate();
}

// ---- keys -------------------------------------------------------------------------------------

bool frmPurchaseReturn::windowKey(int& keyCode, int shift) {
    if (shift != 6) return false;  // Ctrl+Alt
    if (keyCode == 'C') {
        keyCode = 0;
        sbCopyVoucher();
        return true;
    }
    if (keyCode == 'V') {
        keyCode = 0;
        const bool editing = bcPartyAcc->isEnabled() && CmdSave->isEnabled() && !cmdedit->isEnabled();
        if (blnNewVoucher || editing) {
            blnPasting = true;
            sbPasteVoucher();
        }
        return true;
    }
    return false;
}

// ---- save -------------------------------------------------------------------------------------

bool frmPurchaseReturn::headerReady() {
    if (bcPartyAcc->Text().isEmpty() || bcPartyAcc->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a Cash/ Supplier Account"), MsgBox::Information, QStringLiteral("Error"),
                     this);
        bcPartyAcc->setFocus();
        return false;
    }
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, Mark).isEmpty()) continue;
        if (!expiryOf(flxProduct->TextMatrix(r, Expiry)).isValid()) {
            MsgBox::show(QStringLiteral("Enter valid date."), MsgBox::Information, kCaption, this);
            flxProduct->setFocus();
            flxProduct->setRow(r);
            flxProduct->setCol(Expiry);
            return false;
        }
    }
    return true;
}

PurchaseDocument frmPurchaseReturn::document() const {
    Header h;
    h.number = typedNumber();
    h.date = dtpDate->Value();
    h.depot = intDepotCode;
    const int party = bcPartyAcc->ListIndex();
    h.partyCode = party >= 0 ? bcPartyAcc->ItemText(party) : QString();
    h.partyName = bcPartyAcc->Text();
    h.returnAccount = strReturnAccCode;
    h.returnAccountName = strReturnAccName;
    h.supplier = txtSupplier->text();
    h.invoiceNo = txtInvNo->text();
    h.remarks = txtRmk->text();
    h.invoiceReturned = leadingWholeNumber(txtRefNo->Text());
    h.billDiscount = valueOf(txtDis->Text());
    h.net = valueOf(lblNetAmt->text());
    h.grand = valueOf(lblGrandTotAmt->text());
    if (gBlnMultiCurrency && currencyCvtr->ListIndex() >= 0) {
        h.exRate = currencyCvtr->conversionRate();
        h.currencyCode = currencyCvtr->ItemText(currencyCvtr->ListIndex());
    }
    return PurchaseReturnRows::document(*flxProduct, *flxadjust, h, Rules::current(), blnShowFree,
                                        [](const QString& account) {
                                            AccountLookup* list = gLedgerCache();
                                            if (list) {
                                                const QVariant code = list->GetCode(account);
                                                if (!code.isNull() && !code.toString().isEmpty()) return code.toString();
                                            }
                                            const QVariant code = gConn.scalar(
                                                QStringLiteral("SELECT LedCode FROM accountledger WHERE LedName = ?"),
                                                {account});
                                            return code.isNull() ? QString() : code.toString();
                                        });
}

bool frmPurchaseReturn::readLines(QList<int>& unsaved) {
    const QList<int> rows = rowsToSave(&unsaved, EmptyCodeRows::Skipped);
    return !rows.isEmpty();
}

bool frmPurchaseReturn::voucherChecks() {
    if (valueOf(lblGrandTotAmt->text()).isNegative()) {
        MsgBox::show(QStringLiteral("Grand total can not be less than zero"), MsgBox::Information, kCaption, this);
        stPurchase->setCurrentIndex(1);
        return false;
    }
    return true;
}

// The party's budget and credit limit (a re-save of the same party only for
// its increase), then the stock the return takes out.
bool frmPurchaseReturn::budgetAllows() {
    doc_ = document();
    const Money grand = valueOf(lblGrandTotAmt->text());
    if (doc_.partyCode != strOldPartyCode) dblOldAmount = Money();
    clsAccount accounts(gConn);
    PartyQuestions q;
    q.party = doc_.partyCode;
    q.credit = CreditSide::Debit;
    q.creditAmount = grand - dblOldAmount;
    q.budget = gExceedBudget != 0;
    q.budgetAmount = grand;
    q.date = dateText(gVoucherDateTime);
    q.budgetSetting = gExceedBudget;
    if (!partyAllowsSave(gConn, accounts, q, kCaption, this)) return false;
    if (gNStock == 0) return true;
    QStringList short_;
    clsDays days;
    for (const PurchaseDocLine& l : doc_.lines) {
        const Quantity stock = days.CheckStock(l.productCode, l.batchCode.trimmed(), gVoucherDateTime,
                                               txtBillNo->Text().trimmed(), kType, QString());
        if ((stock - l.baseQty(true)).isNegative() && !short_.contains(l.productCode)) short_ << l.productCode;
    }
    if (short_.isEmpty()) return true;
    const QString list = short_.join(QLatin1Char(','));
    if (gNStock == 1)
        return MsgBox::show(QStringLiteral("There are Negative Stock for products ") + list + QStringLiteral(" . Continue?"),
                            MsgBox::YesNo, kCaption, this) == MsgBox::Yes;
    MsgBox::show(QStringLiteral("The Invoice will not be saved due to Negative stocks of ") + list, MsgBox::Information,
                 kCaption, this);
    return false;
}

Outcome frmPurchaseReturn::saveVoucher(bool isNew, int* saved) {
    doc_ = document();
    doc_.date = dtpDate->Value();
    savedProducts_ = savedProductCodes(doc_.lines);
    PurchaseSaveSettings settings = PurchaseSaveSettings::current();
    settings.freeGoods = blnShowFree;
    return PurchaseStore(gConn, settings).save(doc_, isNew, kCaption, saved, recalledVoucher());
}

// The look-up lists' rows of the party, the return account and the products
// are owed, read with the next number.
void frmPurchaseReturn::afterCommit() { OwedListRows::owe({doc_.partyCode, strReturnAccCode}, savedProducts_); }

Outcome frmPurchaseReturn::removeStored(int number) {
    const Outcome out = removeRecalled(store_, number, recalled_);
    if (out.ok()) {
        OwedListRows::owe({strOldPartyCode, strReturnAccCode}, {});
        return out;
    }
    return out.message().isEmpty() ? out : Outcome::failure(out.message(), kCaption);
}

// ---- print ------------------------------------------------------------------------------------

void frmPurchaseReturn::printVoucher() {
    QList<OlderFormPrintLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        const auto at = [&](int c) { return flxProduct->TextMatrix(r, c); };
        OlderFormPrintLine l;
        l.complete = at(Mark).isEmpty();
        l.code = at(Code);
        l.product = at(Product);
        l.batch = at(Batch);
        l.expiry = at(Expiry);
        l.pack = at(Packing);
        l.cf = at(Cf);
        l.qty = at(Qty);
        l.free = at(Free);
        l.rate = at(PurRate);
        l.purRate = at(PurRate);
        l.salesRate = at(SalesRate);
        l.discount = at(DiscAmt);
        l.mrp = at(Mrp);
        l.amount = at(Amount);
        l.gross = fmt(valueOf(at(PurRate)) * Quantity::fromLeadingNumber(at(Qty)));
        l.totalTax = fmt(valueOf(at(TaxAmt)) + valueOf(at(AstAmt)) + valueOf(at(VatAmt)));
        l.tax[0] = {at(TaxPer), at(TaxAmt)};
        l.tax[2] = {at(AstPer), at(AstAmt)};
        l.vat = {at(VatPer), at(VatAmt)};
        lines << l;
    }
    OlderFormPrintTotals t;
    t.total = lblNetAmt->text();
    t.cashDiscount = txtDis->Text();
    t.taxable = lbltaxable->text();
    t.nonTaxable = lblNonTaxable->text();
    t.totalTax = fmt(valueOf(lblSt->text()) + valueOf(lblAst->text()) + valueOf(lblVat->text()));
    t.totalDiscount = lblProdDisc->text();
    t.net = lblNetAmt->text();
    t.roundOff = fmt(Money());
    t.grand = lblGrandTotAmt->text();
    try {
        OlderFormPrint::printOut(this, lines, t, kType);
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmPurchaseReturn::printBill() { printVoucher(); }
