#include "purchase/frmPurchaseReturn.h"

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

using namespace PurchaseReturnRows;

namespace {

const QString kCaption = QStringLiteral("Purchase Return");
const QString kType = QStringLiteral("PR");

// Column widths kept per user under "Purchase Return".
const ColumnWidthKey kWidthKeys[] = {
    {Code, "Code"},           {Product, "PName"}, {Batch, "Batch"},   {Expiry, "Expiry"},       {Packing, "Packing"},
    {Cf, "CF"},               {PurRate, "PurRate"}, {DiscPer, "Bonus"}, {SalesRate, "SalesRate"}, {Mrp, "MRP"},
    {TaxPer, "Tax", &gTaxApplicable}, {AstPer, "AST", &gTaxApplicable}, {VatPer, "VAT", &gTaxApplicable},
    {Qty, "Quantity"},        {Free, "Free", &gPurFree}, {Amount, "NetAmt"}};

// The clipboard columns this window writes and reads back.
using VoucherClipboard::Table;
const VoucherClipboard::FieldMap kClipboardMap = {
    {Table::Header, "Code"},          {Table::Header, "TransType"},   {Table::Header, "VNo"},
    {Table::Header, "TransDate", true, true}, {Table::Header, "DoctCode"}, {Table::Header, "LedCodeDr"},
    {Table::Header, "LedCodeCr"},     {Table::Header, "Amt"},         {Table::Header, "Remarks", true, true},
    {Table::Header, "employeecode"},  {Table::Header, "depot", true, true}, {Table::Header, "DueDays"},
    {Table::Header, "CashDisc", true, true}, {Table::Header, "supplier", true, true},
    {Table::Details, "Code"},         {Table::Details, "SlNo", true, true}, {Table::Details, "PCode", true, true},
    {Table::Details, "pname", true, true}, {Table::Details, "manufacturer"}, {Table::Details, "Qty", true, true},
    {Table::Details, "FreeQty", true, true}, {Table::Details, "BatchCode", true, true},
    {Table::Details, "Rate", true, true}, {Table::Details, "Discper", true, true},
    {Table::Details, "Packing", true, true}, {Table::Details, "CF"}, {Table::Details, "tax", true, true},
    {Table::Details, "ast", true, true}, {Table::Details, "vat", true, true}, {Table::Details, "Salesrate"},
    {Table::Details, "expirydate"},
    {Table::Ledger, "SlNo", true, true}, {Table::Ledger, "VDate"},     {Table::Ledger, "VType"},
    {Table::Ledger, "VNo"},           {Table::Ledger, "LedCode", true, true}, {Table::Ledger, "Particulars"},
    {Table::Ledger, "DbAmt", true, true}, {Table::Ledger, "CrAmt", true, true}, {Table::Ledger, "Narration"},
    {Table::Ledger, "blnAdjust"}};

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString monthText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString(); }
QString fmt(Money m) { return fnFormatNumber(m); }
QString fmtQty(Quantity q) { return fnFormatNumber(q.toString()); }
Money valueOf(const QString& text) { return Money::fromLeadingNumber(text); }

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

const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

// A packing that names no pack: the line is counted in single units.
bool singlePacking(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("SINGLE"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- the vouchers -----------------------------------------------------------------------------

// As every purchase document is offered its number: past the counter and past the numbers taken.
int PurchaseReturnVouchers::nextNumber() const {
    return int(PurchaseVoucherNumbers::nextVoucherNumber(conn_, kType));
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
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Invoice?");
    frame_.deleteTitle = kProductName;
    frame_.refusedDelete = RefusedDelete::Clears;
    buildControls();
    wireEditors();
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
    code->keyUp = [this](int& k, int&) {
        if (typesNothing(k) || !TxtCode->isVisible()) return;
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
    connect(txtDis, &NumericText::Validate, this, [this](bool&) {
        NetAmt();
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
    // A date outside the financial period is pulled to its nearer end.
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        try {
            sbSetPeriodPicker(dtpDate, dateText(GivePeriodDate(dtpDate->Value())));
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
    if (gBlnMultiCurrency) {
        currencyCvtr->setListIndex(currencyCvtr->ItemTextIndex(s.currencyCode));
        currencyCvtr->keepRecalledRate(s.exRate);
    }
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

void frmPurchaseReturn::adjshowcross() {
    for (int r = 1; r < flxadjust->Rows(); ++r)
        flxadjust->setTextMatrix(r, AdjMark,
                                 adjustIncomplete(*flxadjust, r, bcPartyAcc->Text()) ? QStringLiteral("x") : QString());
}

void frmPurchaseReturn::Calc_AdjustAmt() {
    const QString total = fmt(adjustTotal(*flxadjust));
    lblAdjustTot->setText(total);
    lblAdjTotal->setText(total);
    Calc_GrandTot();
}

void frmPurchaseReturn::AdjNewRow() {
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, AdjMark, QStringLiteral("x"));
    flxadjust->setRow(r);
    flxadjust->setCol(AddLess);
}

void frmPurchaseReturn::AdjDeleteRow() {
    const QScopedValueRollback<bool> locked(blnGridLocked, true);
    cboaddless->hide();
    txtAmt->hide();
    const int r = flxadjust->Row();
    if (flxadjust->Rows() > 2) {
        flxadjust->RemoveItem(r);
    } else {
        for (int c = AdjMark; c < AdjustCols; ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, AdjMark, QStringLiteral("x"));
    }
    for (int i = 1; i < flxadjust->Rows(); ++i) flxadjust->setTextMatrix(i, AdjSlNo, QString::number(i));
    flxadjust->setRow(std::min(r, flxadjust->Rows() - 1));
    Calc_AdjustAmt();
}

// ---- the product grid -------------------------------------------------------------------------

void frmPurchaseReturn::fillBatches(const QString& productCode) {
    try {
        sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, false,
                      !(blnNewVoucher && gBlnHideNoStock));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmPurchaseReturn::lookUpTyped() {
    const QString text = TxtCode->text().trimmed();
    try {
        if (const std::optional<ProductCodeName> p = productOfCode(gConn, text)) {
            TxtCode->setText(p->code);
            strLastCode = p->code;
            setCell(Product, p->name);
            TxtCode->setCursorPosition(TxtCode->text().size());
            for (int c : {Batch, Expiry, Packing, Cf, Mrp, TaxPer}) setCell(c, QString());
            setCell(SalesRate, fmt(Money()));
            setCell(AstPer, fmt(Money()));
            blnCodeFound = true;
            strPCode = p->code;
            fillBatches(p->code);
            return;
        }
        if (const std::optional<BarcodeBatch> b = batchOfBarcode(gConn, barcodeNumber(text))) {
            if (b->product) {
                setCell(Code, b->product->code);
                setCell(Product, b->product->name);
                strLastCode = b->product->code;
                strPCode = b->product->code;
            }
            fillBatches(cell(Code));
            setCell(Batch, b->batchCode);
            setCell(Expiry, monthText(b->expiry));
            for (int c : {Cf, Mrp, TaxPer}) setCell(c, QString());
            setCell(SalesRate, fmt(Money()));
            setCell(AstPer, fmt(Money()));
            TxtCode->setCursorPosition(TxtCode->text().size());
            blnCodeFound = true;
            return;
        }
        strLastCode.clear();
        strPCode.clear();
        for (int c : {Product, Batch, Expiry, Packing, Cf, PurRate, DiscPer, Mrp, TaxPer, Qty, Free, Amount})
            setCell(c, QString());
        setCell(SalesRate, fmt(Money()));
        setCell(AstPer, fmt(Money()));
        blnCodeFound = false;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

qint16 frmPurchaseReturn::GetBatchCf(const QString& productCode, const QString& batchCode) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
    return b ? qint16(b->cf) : qint16(0);
}

// The batch's rates per base unit; a cf of 0 is refused, never divided by.
bool frmPurchaseReturn::GetUnitRates(const QString& productCode, const QString& batchCode) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
    if (!b) {
        for (int c : {PurRate, DiscPer, SalesRate}) setCell(c, fmt(Money()));
        setCell(Mrp, QString());
        return false;
    }
    if (b->cf == 0) {
        MsgBox::show(QStringLiteral("The batch %1 has no conversion factor: its rates cannot be worked out per unit.")
                         .arg(batchCode.trimmed()),
                     MsgBox::Information, kCaption, this);
        return false;
    }
    const Quantity cf(b->cf);
    setCell(PurRate, fmt(b->purRate / cf));
    setCell(SalesRate, fmt(b->salesRate / cf));
    setCell(Mrp, fmt(b->mrp / cf));
    if (b->tax) setCell(TaxPer, b->tax->toString());
    if (b->ast) setCell(AstPer, b->ast->toString());
    if (b->vat) setCell(VatPer, b->vat->toString());
    return true;
}

bool frmPurchaseReturn::GetPackRates(const QString& batchCode, const QString& productCode, int units) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode.trimmed());
    if (b) {
        if (b->cf == 0) {
            MsgBox::show(QStringLiteral("The batch %1 has no conversion factor: its rates cannot be worked out per unit.")
                             .arg(batchCode.trimmed()),
                         MsgBox::Information, kCaption, this);
            return false;
        }
        const Quantity cf(b->cf), n(units);
        setCell(PurRate, fmt(b->purRate / cf * n));
        setCell(SalesRate, fmt(b->salesRate / cf * n));
        setCell(Mrp, fmt(b->mrp / cf * n));
    }
    Calc_Amt();
    return b.has_value();
}

bool frmPurchaseReturn::sbFillBatchDetails(const QString& batchCode, const QString& productCode, bool clear) {
    try {
        const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
        if (!b) {
            if (clear)
                for (int c : {Expiry, Packing, Cf, PurRate, SalesRate, Mrp, TaxPer, AstPer, VatPer})
                    setCell(c, QString());
            Calc_Amt();
            return false;
        }
        // A stored batch's own figures, its cf among them.
        setCell(Expiry, monthText(b->expiry));
        setCell(Packing, b->packing);
        setCell(Cf, QString::number(b->cf));
        const auto percent = [](const std::optional<Money>& p) {
            return fmt(gTaxApplicable ? p.value_or(Money()) : Money());
        };
        setCell(TaxPer, percent(b->tax));
        setCell(AstPer, percent(b->ast));
        setCell(VatPer, percent(b->vat));
        // The rates for the batch's own cf; a cf of 0 is refused, its rates left as they were.
        if (b->cf == 0) {
            GetPackRates(batchCode, productCode, 0);
        } else {
            setCell(PurRate, fmt(b->purRate));
            setCell(SalesRate, fmt(b->salesRate));
            setCell(Mrp, fmt(b->mrp));
        }
        Calc_Amt();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
}

void frmPurchaseReturn::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    // A return against an invoice takes only its quantities: its other cells open nothing.
    if (leadingWholeNumber(txtRefNo->Text()) != 0 && col >= Code && col < Qty) {
        keepGridFocus();
        return;
    }
    const bool visible = flxProduct->ColWidth(col) > 15;
    if (col == Code) {
        enterCodeCell(Product);
        return;
    }
    if (col == Product) {
        if (blnCodeFound) {
            flxProduct->setCol(Batch);
            return;
        }
        if (ProductLookup* list = gProductCache()) {
            const ProductPick pick = showProductList(*list, flxProduct->ColWidth(Product));
            takeProduct(pick);
            if (!pick.code.isNull()) {
                strLastCode = cell(Code);
                fillBatches(cell(Code));
                flxProduct->setCol(Batch);
                return;
            }
        }
        CmdSave->setFocus();
        return;
    }
    if (!visible && col < Amount) {
        flxProduct->setCol(col + 1);
        return;
    }
    // A stored batch's percents are the batch's own: their cells open no editor
    // and the row takes the batch's figures again. A new batch's are typed
    // (what was typed for it stays).
    if ((col == TaxPer || col == AstPer || col == VatPer) && sbFillBatchDetails(cell(Batch), cell(Code), false)) {
        ProdShowCross();
        keepGridFocus();
        return;
    }
    if (col == Batch) {
        enterBatchCell(bcBatch, Batch, [this] { fillBatches(cell(Code)); });
        return;
    }
    if (col == Expiry) {
        const QDate shown = expiryOf(cell(Expiry));
        gridView_.GridEnterCell(dpExpiry, Expiry, QString());
        dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
        dpExpiry->setFocus();
        return;
    }
    if (QWidget* editor = editorOf(col)) gridView_.GridEnterCell(editor, col, QString());
}

bool frmPurchaseReturn::batchOnFile() {
    try {
        return batchFigures(gConn, cell(Code).trimmed(), cell(Batch)).has_value();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
}

// The batch list's text into the row's batch cell and the batch looked up: one
// on file brings its figures; another code than the row held empties the
// figures of the batch it held, while the same new code keeps those typed for
// it. An emptied batch empties the expiry, cf, rate and discount too. True
// when the batch is on file.
bool frmPurchaseReturn::takeBatch() {
    const QString before = cell(Batch);
    setCell(Batch, bcBatch->Text());
    const bool found =
        sbFillBatchDetails(cell(Batch), cell(Code), before != cell(Batch) && !cell(Batch).trimmed().isEmpty());
    if (cell(Batch).trimmed().isEmpty()) {
        for (int c : {Expiry, Cf, PurRate, DiscPer}) setCell(c, QString());
        bcBatch->setListIndex(-1);
        Calc_Amt();
    }
    ProdShowCross();
    return found;
}

// A cell that opens no editor: the grid keeps the keys (the editor left lost the focus).
void frmPurchaseReturn::keepGridFocus() {
    if (flxProduct->isVisible() && !flxProduct->hasFocus()) flxProduct->setFocus();
}

void frmPurchaseReturn::commitEditor(int col) {
    QWidget* editor = editorOf(col);
    if (!editor || !editor->isVisible()) return;
    switch (col) {
    case Batch:
        takeBatch();
        hideEditor(bcBatch);
        break;
    case Expiry:
        setCell(Expiry, monthText(dpExpiry->Value()));
        hideEditor(dpExpiry);
        break;
    case Packing:
        // A single packing leaves the cell as it was; any other goes in as typed.
        if (!singlePacking(txtPacking->text())) setCell(Packing, txtPacking->text());
        hideEditor(txtPacking);
        break;
    case Cf: {
        const QString typed = txtCf->Text().trimmed();
        setCell(Cf, typed.isEmpty() ? QStringLiteral("1") : typed);
        const int units = qRound(valueOf(cell(Cf)).toDouble());
        hideEditor(txtCf);
        const qint16 batchCf = GetBatchCf(cell(Code), cell(Batch));
        if (units == 1) GetUnitRates(cell(Code), cell(Batch));
        else if (batchCf > 0 && !GetPackRates(cell(Batch), cell(Code), units)) setCell(Cf, QString::number(batchCf));
        break;
    }
    case Qty:
        setCell(Qty, fnFormatNumber(Quantity::fromLeadingNumber(TxtQty->Text()).toString()));
        hideEditor(TxtQty);
        break;
    default: {
        auto* box = static_cast<NumericText*>(editor);
        const Money v = valueOf(box->Text());
        setCell(col, col == PurRate || col == SalesRate || col == DiscPer ? box->Text().trimmed() : fmt(v));
        if (col == Free) setCell(Free, fmtQty(Quantity::fromLeadingNumber(box->Text())));
        hideEditor(box);
        break;
    }
    }
    Calc_Amt();
}

void frmPurchaseReturn::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnArrowMove) {
        blnArrowMove = false;
        return;
    }
    const int col = flxProduct->Col();
    if (col == Code) {
        if (!TxtCode->isVisible()) return;
        const QString code = strPCode.isEmpty() ? TxtCode->text().trimmed() : strPCode;
        if (!code.isEmpty() && code != cell(Code)) {
            if (const std::optional<ProductCodeName> p = productOfCode(gConn, code)) {
                setCell(Code, p->code);
                setCell(Product, p->name);
                strLastCode = p->code;
                blnCodeFound = true;
                fillBatches(p->code);
            } else {
                // A code no product has empties the code and the name: the
                // row holds no product, and its batch list none's batches.
                setCell(Code, QString());
                setCell(Product, QString());
                strLastCode.clear();
                blnCodeFound = false;
                bcBatch->Clear();
            }
        } else if (!code.isEmpty()) {
            setCell(Code, code);
        }
        strPCode.clear();
        TxtCode->clear();
        hideEditor(TxtCode);
        return;
    }
    // A value beyond the editor's limit stays in the editor.
    if (editorValuePastLimit(col)) return;
    commitEditor(col);
}

bool frmPurchaseReturn::editorValuePastLimit(int col) {
    if (col == Qty) return TxtQty->isVisible() && qtyOutsideLimit();
    auto* box = qobject_cast<NumericText*>(editorOf(col));
    if (!box || !box->isVisible() || col == Cf) return false;
    const bool past = col == Free ? Quantity::fromLeadingNumber(box->Text()) > kQuantityLimit
                                  : valueOf(box->Text()) > kAmountLimit;
    if (!past) return false;
    MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
    box->setFocus();
    return true;
}

// The keys of the editors from Packing to Free. Enter and the arrows move the
// grid's cell on or back, most after a fresh look-up of the row's batch: a
// batch on file brings its figures and the cursor jumps over them (to Disc.%
// or Qty), a new one goes on cell by cell. The look-up never empties what was
// typed for a batch that is not on file yet: those are the new batch's
// figures, and the save creates it from them. Shift+Enter adds a row at the
// end, Shift+Del takes the current one out; Ctrl and Alt keys move nothing.
void frmPurchaseReturn::cellEditorKeyDown(int col, int& keyCode, int& shift) {
    using namespace KeyCodes;
    if (leavesCell(keyCode) && editorValuePastLimit(col)) {
        keyCode = 0;
        return;
    }
    int caret = 0, length = 0;
    QString text;
    if (auto* box = qobject_cast<TextBoxControl*>(editorOf(col))) {
        caret = box->SelStart();
        text = box->Text();
    } else {
        caret = txtPacking->cursorPosition();
        text = txtPacking->text();
    }
    length = int(text.size());
    // The cf editor keeps Right to itself only at the end of its text.
    if (col == Cf && keyCode == vbKeyRight && shift == 0 && caret < length) {
        keyCode = 0;
        return;
    }
    auto refresh = [this] { return sbFillBatchDetails(cell(Batch), cell(Code), false); };
    auto to = [this](int c) { flxProduct->setCol(c); };
    auto next = [to, col] { to(col + 1); };
    auto back = [this] { previousEntryColumn(); };
    auto refreshBack = [refresh, back] {
        refresh();
        back();
    };
    const int discCol = gBlnSkipDiscPerR ? Qty : DiscPer;
    auto toQty = [refresh, to, col] { to(refresh() ? int(Qty) : col + 1); };
    auto toDisc = [refresh, to, col, discCol] { to(refresh() ? discCol : col + 1); };
    auto fromRate = [refresh, to, col, discCol] { to(refresh() ? discCol : col + (gBlnSkipDiscPerR ? 2 : 1)); };
    // The row's end: the next row's code, or a new row from the last.
    auto lineEnd = [this, col] {
        commitEditor(col);
        nextRowOrNew(true);
    };
    // The free cell is next while free goods are taken and shown (a recalled
    // return keeps its free goods in a hidden column once the company's switch is off).
    const bool freeNext = blnShowFree && !gBlnSkipFreeR && flxProduct->ColWidth(Free) > 15;
    EditorKeys keys{.caret = caret,
                    .length = length,
                    .shiftEnter = [this] { ProdNewRow(); },
                    .upDown = [this](int delta) { enterRow(delta); },
                    .shiftDelete =
                        [this, col] {
                            if (auto* box = qobject_cast<TextBoxControl*>(editorOf(col))) box->setText(QString());
                            ProdDeleteRow();
                        }};
    switch (col) {
    case TaxPer:
    case AstPer:
    case VatPer:
        keys.enter = next;
        keys.left = refreshBack;
        keys.right = next;
        break;
    case Mrp:
    case SalesRate:
        keys.enter = toQty;
        keys.left = back;
        keys.shiftLeft = refreshBack;
        keys.right = toQty;
        break;
    case DiscPer:
        keys.enter = toQty;
        keys.left = refreshBack;
        keys.right = toQty;
        break;
    case PurRate:
        keys.enter = fromRate;
        keys.left = back;
        keys.shiftLeft = refreshBack;
        keys.right = fromRate;
        break;
    case Cf:
        keys.enter = toDisc;
        keys.left = refreshBack;
        keys.right = toDisc;
        keys.shiftRight = next;
        break;
    case Packing: {
        const bool single = singlePacking(text);
        keys.enter = [single, toDisc, next] { single ? toDisc() : next(); };
        keys.left = [refresh, to, col] {
            refresh();
            to(col - 2);
        };
        keys.shiftLeft = refreshBack;
        keys.right = [single, refresh, to, col, discCol] {
            const bool found = refresh();
            if (single) to(found ? discCol : col + 2);
            else to(found ? int(Qty) : col + 1);
        };
        keys.shiftRight = [text, to, col] { to(text.isEmpty() || singlePacking(text) ? col + 2 : col + 1); };
        keys.shiftDelete = [this] { ProdDeleteRow(); };  // the packing typed stays in the editor
        break;
    }
    case Qty:
        keys.enter = [freeNext, next, lineEnd] { freeNext ? next() : lineEnd(); };
        // A return against an invoice keeps the cursor in its quantities.
        keys.left = [this, to] {
            if (leadingWholeNumber(txtRefNo->Text()) == 0) to(Mrp);
        };
        keys.shiftLeft = refreshBack;
        keys.right = [freeNext, next] {
            if (freeNext) next();
        };
        break;
    case Free:
        keys.enter = lineEnd;
        keys.left = back;
        keys.right = [] {};
        break;
    default:
        return;
    }
    editorKey(keyCode, shift, keys);
}

// The cf cell's keys as the cf editor once had them: no limit, the look-up
// before each move, Left and Shift+Left back to the batch when it is on file.
void frmPurchaseReturn::sbCfKeyNavigate(int& keyCode, int& shift) {
    const int col = flxProduct->Col();
    auto refresh = [this] { return sbFillBatchDetails(cell(Batch), cell(Code), false); };
    auto toQty = [this, refresh, col] { flxProduct->setCol(refresh() ? int(Qty) : col + 1); };
    editorKey(keyCode, shift,
              {.caret = txtCf->SelStart(),
               .length = int(txtCf->Text().size()),
               .enter = toQty,
               .shiftEnter = [this] { ProdNewRow(); },
               .left =
                   [this, refresh] {
                       refresh();
                       previousEntryColumn();
                   },
               .shiftLeft = [this, refresh, col] { flxProduct->setCol(refresh() ? int(Batch) : col - 1); },
               .right = toQty,
               .upDown = [this](int delta) { enterRow(delta); },
               .shiftDelete =
                   [this] {
                       txtCf->setText(QString());
                       ProdDeleteRow();
                   }});
}

// The batch list's and the expiry picker's keys. Enter (and Right at the end
// of the batch, Shift+Right) looks the row's batch up: one on file brought its
// figures and the cursor jumps past them to Disc.% (Qty with
// gBlnSkipDiscPerR), a new one goes on to the next cell for its figures. The
// expiry picker keeps its plain arrows; the batch list its plain Up and Down.
void frmPurchaseReturn::editorKeyDown(int col, int& keyCode, int& shift) {
    if (col >= Packing) {
        cellEditorKeyDown(col, keyCode, shift);
        return;
    }
    const int discCol = gBlnSkipDiscPerR ? Qty : DiscPer;
    auto onFrom = [this, col, discCol](bool found) {
        if (found) {
            if (flxProduct->Col() == col) flxProduct->setCol(discCol);
        } else if (flxProduct->Col() < Amount) {
            flxProduct->setCol(flxProduct->Col() + 1);
        }
    };
    EditorKeys keys{.anyModifiers = false,
                    .shiftEnter = [this] { ProdNewRow(); },
                    .shiftUpDown = [this](int delta) { enterRow(delta); },
                    .shiftDelete = [this] { ProdDeleteRow(); }};
    if (col == Batch) {
        // Right looks up the batch the row held; the cell takes the list's text as it is left.
        auto right = [this, onFrom] { onFrom(sbFillBatchDetails(cell(Batch), cell(Code), false)); };
        keys.caret = bcBatch->SelStart();
        keys.length = int(bcBatch->Text().size());
        keys.enter = [this, onFrom] {
            // The list takes a typed entry as picked before its keys, and the pick took the batch already.
            const bool picked = cell(Batch) == bcBatch->Text();
            const bool found = picked ? batchOnFile() : takeBatch();
            if (found) hideEditor(bcBatch);
            onFrom(found);
        };
        keys.left = [this] { backToEntryColumn(flxProduct, Code); };
        keys.shiftLeft = keys.left;
        keys.right = right;
        keys.shiftRight = right;
        keys.shiftDelete = [this] {
            bcBatch->setText(QString());
            ProdDeleteRow();
        };
    } else {
        // A stored batch's expiry is its own: the picker is put away before the cursor moves on.
        auto enter = [this, onFrom] {
            const bool found = sbFillBatchDetails(cell(Batch), cell(Code), false);
            if (found) hideEditor(dpExpiry);
            onFrom(found);
        };
        keys.enter = enter;
        keys.shiftRight = enter;
        keys.shiftLeft = [this] { flxProduct->setCol(flxProduct->Col() - 1); };
    }
    editorKey(keyCode, shift, keys);
}

void frmPurchaseReturn::codeKeyDown(int& keyCode, int& shift) {
    const QString text = TxtCode->text();
    if (keyCode == KeyCodes::vbKeyUp || keyCode == KeyCodes::vbKeyDown) blnArrowMove = true;
    editorKey(keyCode, shift,
              {.anyModifiers = false,
               .caret = TxtCode->cursorPosition(),
               .length = int(text.size()),
               .enter =
                   [this, text] {
                       if (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0'))) {
                           if (flxProduct->Row() == flxProduct->Rows() - 1) ProdNewRow();
                           else moveToRow(1);
                       } else if (text.trimmed().isEmpty() && !blnCodeFound) {
                           flxProduct->setCol(Product);
                       } else {
                           flxProduct->setCol(Batch);
                       }
                   },
               .shiftEnter = [this] { ProdNewRow(); },
               .right = [this] { flxProduct->setCol(Batch); },
               .shiftRight = [this] { flxProduct->setCol(Batch); },
               .upDown =
                   [this](int delta) {
                       if (rowWithin(delta)) {
                           hideEditor(TxtCode);
                           flxProduct->setRow(flxProduct->Row() + delta);
                           blnArrowMove = false;
                           gridEnterCell();
                       }
                   },
               .shiftDelete = [this] { ProdDeleteRow(); }});
}

// ---- the adjustments grid ---------------------------------------------------------------------

void frmPurchaseReturn::adjustEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case AddLess: {
        const int at = cboaddless->findText(flxadjust->TextMatrix(flxadjust->Row(), AddLess));
        if (at >= 0) cboaddless->setCurrentIndex(at);
        cboaddless->setGeometry(flxadjust->geometry().left() + Twips::toPixels(flxadjust->CellLeft()),
                                flxadjust->geometry().top() + Twips::toPixels(flxadjust->CellTop()),
                                Twips::toPixels(flxadjust->CellWidth()), cboaddless->sizeHint().height());
        cboaddless->show();
        cboaddless->raise();
        cboaddless->setFocus();
        return;
    }
    case Account: {
        AccountLookup* list = gLedgerCache();
        if (!list) return;
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), int(flxadjust->CellWidth()));
        list->Show();
        const QVariant name = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (!name.isNull()) flxadjust->setTextMatrix(flxadjust->Row(), Account, name.toString());
        if (!name.isNull() || !code.isNull()) flxadjust->setCol(AdjAmount);
        else CmdSave->setFocus();
        return;
    }
    case AdjAmount:
        gridView_.GridEnterCell(txtAmt, AdjAmount, QString());
        return;
    default:
        return;
    }
}

void frmPurchaseReturn::adjustLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    const int r = flxadjust->Row();
    switch (flxadjust->Col()) {
    case AddLess:
        if (!cboaddless->isVisible()) return;
        flxadjust->setTextMatrix(r, AddLess, cboaddless->currentText());
        cboaddless->hide();
        break;
    case Account: {
        // An adjustment is never booked to the party's own ledger: picking it empties the account.
        AccountLookup* list = gLedgerCache();
        const QString picked = list ? list->GetSelectedCode().toString() : QString();
        const int party = bcPartyAcc->ListIndex();
        if (!picked.isEmpty() && party >= 0 && bcPartyAcc->ItemText(party) == picked)
            flxadjust->setTextMatrix(r, Account, QString());
        break;
    }
    case AdjAmount:
        if (!txtAmt->isVisible()) return;
        flxadjust->setTextMatrix(r, AdjAmount, fmt(valueOf(txtAmt->Text())));
        hideEditorQuietly(txtAmt, hidingEditor_);
        txtAmt->setText(fmt(Money()));
        break;
    default:
        return;
    }
    adjshowcross();
    Calc_AdjustAmt();
}

// The add/less amount's keys: Enter on to the next row's Add/Less (a new row
// from the last), Left back, Up and Down between the rows.
void frmPurchaseReturn::amountKeyDown(int& keyCode, int& shift) {
    if (leavesCell(keyCode) && valueOf(txtAmt->Text()) > kAmountLimit) {
        keyCode = 0;
        MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
        txtAmt->setFocus();
        return;
    }
    const int col = flxadjust->Col();
    editorKey(keyCode, shift,
              {.caret = txtAmt->SelStart(),
               .length = int(txtAmt->Text().size()),
               .enter =
                   [this] {
                       const int r = flxadjust->Row();
                       if (r == flxadjust->Rows() - 1) {
                           AdjNewRow();
                       } else {
                           flxadjust->setRow(r + 1);
                           flxadjust->setCol(AddLess);
                       }
                   },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = [this] { backToEntryColumn(flxadjust, AddLess); },
               .right =
                   [this, col] {
                       if (col + 1 < flxadjust->Cols()) flxadjust->setCol(col + 1);
                   },
               .upDown =
                   [this](int delta) {
                       const int to = flxadjust->Row() + delta;
                       if (to >= 1 && to < flxadjust->Rows()) flxadjust->setRow(to);
                   },
               .shiftDelete = [this] { AdjDeleteRow(); }});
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

// ---- the voucher clipboard --------------------------------------------------------------------

void frmPurchaseReturn::sbCopyVoucher() {
    using VoucherClipboard::Row;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Outcome out = Outcome::done();
    try {
        VoucherClipboard::Voucher v;
        v.header.set("TransType", kType);
        v.header.set("VNo", leadingWholeNumber(txtBillNo->Text()));
        v.header.set("TransDate", dtpDate->Value());
        v.header.set("DoctCode", QString());
        const int party = bcPartyAcc->ListIndex();
        v.header.set("LedCodeDr", party >= 0 ? bcPartyAcc->ItemText(party) : QString());
        v.header.set("LedCodeCr", strReturnAccCode);
        v.header.set("Amt", valueOf(lblNetAmt->text()));
        v.header.set("Remarks", txtRmk->text());
        v.header.set("employeecode", QString());
        v.header.set("depot", bcDepot->Text());
        v.header.set("DueDays", 0);
        v.header.set("CashDisc", valueOf(txtDis->Text()));
        v.header.set("supplier", txtSupplier->text());
        int line = 0;
        for (int r = 1; r < flxProduct->Rows(); ++r) {
            const auto at = [&](int c) { return flxProduct->TextMatrix(r, c); };
            if (!at(Mark).isEmpty()) continue;
            Row d;
            d.set("SlNo", ++line);
            d.set("PCode", at(Code).trimmed());
            d.set("pname", at(Product));
            QString maker;
            const QVariant m = gConn.scalar(QStringLiteral("SELECT m.ManfName FROM product p JOIN manufacturer m ON "
                                                           "m.ManfCode = p.ManfCode WHERE p.pCode = ?"),
                                            {at(Code).trimmed()});
            if (!m.isNull()) maker = m.toString();
            d.set("manufacturer", maker);
            d.set("Qty", Quantity::fromLeadingNumber(at(Qty)));
            d.set("FreeQty", blnShowFree ? Quantity::fromLeadingNumber(at(Free)) : Quantity());
            d.set("BatchCode", at(Batch));
            d.set("Rate", valueOf(at(PurRate)));
            d.set("Discper", valueOf(at(DiscPer)));
            d.set("Packing", at(Packing).trimmed());
            d.set("CF", Quantity::fromLeadingNumber(at(Cf)));
            d.set("tax", valueOf(at(TaxPer)));
            d.set("ast", valueOf(at(AstPer)));
            d.set("vat", valueOf(at(VatPer)));
            d.set("Salesrate", valueOf(at(SalesRate)));
            const QDate expiry = expiryOf(at(Expiry));
            if (expiry.isValid()) d.set("expirydate", QDate(expiry.year(), expiry.month(), 1));
            else d.setNull("expirydate");
            v.details << d;
        }
        int adjust = 0;
        for (int r = 1; r < flxadjust->Rows(); ++r) {
            if (!flxadjust->TextMatrix(r, AdjMark).isEmpty()) continue;
            ++adjust;
            const QString kind = flxadjust->TextMatrix(r, AddLess);
            if (kind != QLatin1String("Add") && kind != QLatin1String("Less")) continue;
            Row a;
            a.set("SlNo", adjust);
            a.set("VDate", dtpDate->Value());
            a.set("VType", kType);
            a.set("VNo", txtBillNo->Text().trimmed());
            const QString account = flxadjust->TextMatrix(r, Account);
            AccountLookup* list = gLedgerCache();
            a.set("LedCode", list ? list->GetCode(account).toString() : QString());
            a.set("Particulars", bcPartyAcc->Text());
            const Money amount = valueOf(flxadjust->TextMatrix(r, AdjAmount));
            if (kind == QLatin1String("Less")) {
                a.set("DbAmt", amount);
                a.setNull("CrAmt");
            } else {
                a.setNull("DbAmt");
                a.set("CrAmt", amount);
            }
            a.set("Narration", txtRmk->text());
            a.set("blnAdjust", -1);
            v.ledger << a;
        }
        out = VoucherClipboard::copy(gConn, kClipboardMap, v);
    } catch (const std::exception& e) {
        out = Outcome::failure(e);
    }
    QApplication::restoreOverrideCursor();
    out.show(this, kCaption);
}

void frmPurchaseReturn::sbPasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, kCaption, this) != MsgBox::Yes) {
        blnPasting = false;
        return;
    }
    // A saved voucher being edited stays the one its save replaces.
    const bool wasNew = blnNewVoucher;
    const std::optional<StoredPurchase> recalled = recalled_;
    Clear();
    blnNewVoucher = wasNew;
    if (!wasNew) recalled_ = recalled;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisableGrid();
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, kClipboardMap);
        if (v.hasHeader()) {
            sbSetPeriodPicker(dtpDate, dateText(v.header.date("TransDate")));
            txtRmk->setText(v.header.text("Remarks"));
            txtSupplier->setText(v.header.text("supplier"));
            bcDepot->setText(v.header.text("depot"));
            const int depot = bcDepot->ListTextIndex(v.header.text("depot"));
            if (depot >= 0) {
                bcDepot->setListIndex(depot);
                intDepotCode = qint16(bcDepot->ItemData(depot));
            }
            txtDis->setText(v.header.isNull("CashDisc") ? QString() : fmt(v.header.money("CashDisc")));
        }
        flxadjust->Clear();
        flxadjust->setRows(2);
        flxadjust->setFormatString(kAdjustWideFormat);
        int r = 0;
        for (const VoucherClipboard::Row& a : v.ledger) {
            ++r;
            if (r >= flxadjust->Rows()) flxadjust->setRows(r + 1);
            flxadjust->setTextMatrix(r, AdjMark, QString());
            flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
            const QVariant name = gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"),
                                               {a.text("LedCode")});
            flxadjust->setTextMatrix(r, Account, name.isNull() ? QString() : name.toString());
            const bool add = a.isNull("DbAmt");
            flxadjust->setTextMatrix(r, AddLess, add ? QStringLiteral("Add") : QStringLiteral("Less"));
            cboaddless->setCurrentIndex(add ? 0 : 1);
            flxadjust->setTextMatrix(r, AdjAmount, fmt(add ? a.money("CrAmt") : a.money("DbAmt")));
            txtAmt->setText(flxadjust->TextMatrix(r, AdjAmount));
        }
        if (!v.details.isEmpty()) {
            emptyItemRows();
            r = 0;
            for (const VoucherClipboard::Row& d : v.details) {
                ++r;
                putItemRow(r, {QString(), QString::number(r), d.text("PCode")});
                flxProduct->setRow(r);
                setCell(Qty, fmtQty(d.quantity("Qty")));
                if (!d.isNull("FreeQty")) setCell(Free, fmtQty(d.quantity("FreeQty")));
                setCell(PurRate, fmt(d.money("Rate")));
                setCell(DiscPer, fmt(d.money("Discper")));
                setCell(Product, d.text("pname"));
                setCell(Batch, d.text("BatchCode"));
                sbFillBatchDetails(d.text("BatchCode"), d.text("PCode"), false);
                if (!d.isNull("Packing")) setCell(Packing, d.text("Packing"));
                setCell(TaxPer, d.isNull("tax") ? QStringLiteral("0.00") : fmt(d.money("tax")));
                setCell(AstPer, d.isNull("ast") ? QStringLiteral("0.00") : fmt(d.money("ast")));
                setCell(VatPer, d.isNull("vat") ? QStringLiteral("0.00") : fmt(d.money("vat")));
                // Every pasted line's figures from what it now holds.
                writeFigures(*flxProduct, r, rowFigures(*flxProduct, r, Rules::current()));
                setCell(Mark, rowIncomplete(*flxProduct, r) ? QStringLiteral("x") : QString());
            }
            flxProduct->setRow(1);
            flxProduct->setCol(Code);
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    EnableGrid();
    adjshowcross();
    Calc_AdjustAmt();
    calc_taxes();
    Calc_TotAmt();
    hideEditors();
    cboaddless->hide();
    txtAmt->hide();
    if (dtpDate->isEnabled()) dtpDate->setFocus();
    blnPasting = false;
    QApplication::restoreOverrideCursor();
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
    savedProducts_ = productCodes(doc_.lines);
    PurchaseSaveSettings settings = PurchaseSaveSettings::current();
    settings.freeGoods = blnShowFree;
    return PurchaseStore(gConn, settings).save(doc_, isNew, kCaption, saved, recalledVoucher());
}

void frmPurchaseReturn::afterCommit() {
    try {
        sbRefreshProductList(gConn, savedProducts_, false);
        sbRefreshLedgerList(gConn, QStringList{doc_.partyCode, strReturnAccCode}.join(QStringLiteral("','")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

Outcome frmPurchaseReturn::removeStored(int number) {
    const Outcome out = removeRecalled(store_, number, recalled_);
    if (out.ok()) {
        try {
            sbRefreshLedgerList(gConn, QStringList{strOldPartyCode, strReturnAccCode}.join(QStringLiteral("','")));
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        }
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
