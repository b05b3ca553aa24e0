#include "sales/frmSalesReturn.h"

#include "core/hooks/OwedListRows.h"
#include "core/ui/ComboPick.h"

#include "core/books/BillBounds.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/OlderReturnRules.h"
#include "sales/ReturnSetOff.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <QCheckBox>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

namespace {

const QString kCaption = QStringLiteral("Sales Return");
constexpr int kReturnMenu = 23;  // Transactions > Sales > Return

using C = frmSalesReturn;

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                                 |<Manufacturer       |<Batch           "
    "|<Expiry        |<Packing   |>Qty          |>Free   |<Multi Rate      |>Rate         |>Disc.%|>Disc. Amt|"
    ">GST/CST%|>AST %|>VAT %|>Amount        |||>MRP|>GST/CSTAmt |>AST Amt|>VAT Amt||");
const QString kAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");

const ColumnWidthKey kWidthKeys[] = {
    {C::kCode, "Code"},          {C::kName, "PName"},       {C::kMfr, "Manufacturer", &gBlnManufacturer},
    {C::kBatch, "Batch"},        {C::kExpiry, "Expiry"},    {C::kPacking, "Packing"},
    {C::kQty, "Quantity"},       {C::kFree, "Free", &gSalesFree},
    {C::kMulti, "MultiRate", &gBlnMultiSaleRate},           {C::kRate, "Rate"},
    {C::kDiscPer, "Discount%"},  {C::kDiscAmt, "DiscountAmt"}, {C::kTax, "TAX", &gTaxApplicable},
    {C::kAst, "AST", &gTaxApplicable}, {C::kVat, "VAT", &gTaxApplicable}, {C::kAmount, "NetAmt"}};

// The expiry cell read back: the last day of its month, none when empty.
QDate expiryOf(const QString& cellText) {
    const QDate first = QLocale::c().toDate(QStringLiteral("01/") + cellText.trimmed(), QStringLiteral("dd/MMM/yyyy"));
    return first.isValid() ? QDate(first.year(), first.month(), first.daysInMonth()) : QDate();
}
}  // namespace

frmSalesReturn::frmSalesReturn(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesReturn"), kCaption, gConn), lines_(gConn) {
    frame_.widthKeys = kWidthKeys;
    frame_.widthsClearedText =
        QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form");
    frame_.printKey = QStringLiteral("SReturn");
    // The party's rule runs as the list is left; Left in the add/less kind list goes back.
    older_.partyRuleOnPick = false;
    older_.kindLeftGoesBack = true;
    older_.ownLineMoves = true;
    // A number no voucher has, recalled, chooses the default cash party again.
    older_.freeNumberTakesCash = true;
    // Cancel Bill asks in the return's own words, under the program's name.
    frame_.deleteQuestion = QStringLiteral("Do you want to cancel the current bill?");
    frame_.deleteTitle = kProductName;
    frame_.unsavedRowsText = QStringLiteral(" can't be saved\n Do you want to continue?");
    // Down steps only from a number above 1: from an empty number or 0 to the
    // next new return, from 1 to return 1 again.
    frame_.stepFloor = StepFloor::AboveOne;
    // No menu command opens it: it acts under the sales return's menu.
    RightsHook::actUnder(this, kReturnMenu);
    // The return's 25 columns: the base units, the pack's rate and the MRP
    // hidden at 18 to 20, the tax amounts after them; the recalled line's mark last.
    cols_.mrp = kMrp;
    cols_.taxAmt = kTaxAmt;
    cols_.astAmt = kAstAmt;
    cols_.vatAmt = kVatAmt;
    cols_.salesRate = cols_.ptr = cols_.contrib = cols_.insDisc = -1;
    cols_.kept = kKept;
    cols_.freeBase = kFreeBase;
    cols_.count = kProductCols;
    cols_.hidden = {kCf, kPackRate, kMrp, kKept, kFreeBase};
    // A batch not found empties the expiry, the unit and the rate type and
    // zeroes the rate and the amount; the rest of the row stays.
    cols_.clearedWithoutBatch = {kExpiry, kPacking, kMulti};
    cols_.zeroedWithoutBatch = {kRate, kAmount};
    // A line is complete with every cell filled but the unit, the free
    // quantity and the discounts (and a quantity above nothing).
    cols_.required = {kCode, kName,  kBatch, kExpiry, kMulti,    kRate,  kTax,   kAst,  kVat,
                      kAmount, kCf, kPackRate, kMrp, kTaxAmt, kAstAmt, kVatAmt};
    older_.clipboardAdjustFlag = 1;
    // The working company is only stored with the return; returned goods
    // come back, expired or not, whatever their stock.
    older_.companyPricesLines = false;
    older_.everyBatchListed = true;
    older_.typedBarcodeOnOffer = false;
    older_.codeRefusesBackslash = true;
    older_.licenceFailureCritical = true;
    // On the MRP a line's amount takes off its discount as the cell shows it, an amount typed too.
    older_.mrpDiscount = LineTaxes::MrpDiscount::AsShown;
    // Without taxes a line with tax percents is neither taxable nor non-taxable.
    older_.taxableOnlyWhileTaxed = true;
    // A line's taxes show as it is worked, at the company's decimals.
    older_.taxCellsOnce = true;
    // An empty code zeroes the rate; a line worked to nothing shows its amount, marked.
    older_.nilFiguresShown = true;
    cols_.clearedByUnknownCode = {kName,    kMfr,     kBatch, kExpiry, kPacking, kQty,
                                  kFree,    kDiscPer, kDiscAmt, kTax,  kCf,      kPackRate};
    buildControls();
    frame_.itemTabs = stSales;
    // A number entered goes on to the date (Edit, or Clear on a locked date, first).
    frame_.afterNumberStops = {dtpDate};
    wireFrame();
}

// ---- controls ---------------------------------------------------------------------------------

void frmSalesReturn::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    // No new-party button and no due days here; the invoice returned against
    // takes their place.
    makeHeaderFields(false);
    makeDoctorList();
    txtRefNo = named(new NumericText(this), "txtRefNo");
    txtRefNo->setWholeNumbers(true);  // a document's number: digits only, shown whole
    txtRefNo->setToolTip(QStringLiteral("Enter the sales invoice No to return against"));
    // The converter shows the grand total.
    lblGrandTotAmt = named(new QLabel(this), "lblGrandTotAmt");
    makeCurrencyView(this, lblGrandTotAmt);
    auto* head = new QGridLayout;
    layOutHeader(head, "lblBillNo", 375, bcDoctor, "Doctor Name",
                 named(new QLabel(QStringLiteral("Sales Invoice No"), this), "lblRefNo"), txtRefNo);
    head->addWidget(currencyCvtr, 0, 5, 1, 2);
    findChild<QLabel*>(QStringLiteral("lblBillNo"))->setText(QStringLiteral("Voucher No."));
    doctorCaption_->setObjectName(QStringLiteral("lblDoctor"));

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjust");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Adjustment"));
    makeProductEditors(prodPage, "bcpacking");
    lblStock = named(new QLabel(QStringLiteral("Stock :"), prodPage), "lblStock");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* prodFoot = new QHBoxLayout;
    prodFoot->addWidget(lblStock);
    prodFoot->addWidget(lblStockQty);
    prodFoot->addStretch(1);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Net Amount"), prodPage), "lblNet"));
    prodFoot->addWidget(lblNetAmt);
    prodLayout->addLayout(prodFoot);
    prodLayout->addLayout(makePartyLabels(prodPage));
    LblTotalQty->hide();

    makeAdjustEditors(adjPage);
    cboaddless->setToolTip(QStringLiteral("Select add or remove"));
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);
    // The adjustment total on its page; the totals below show it as well.
    lblAdjustTot = named(new QLabel(adjPage), "lblAdjustTot");
    auto* adjFoot = new QHBoxLayout;
    adjFoot->addStretch(1);
    adjFoot->addWidget(new QLabel(QStringLiteral("Adjust Amount"), adjPage));
    adjFoot->addWidget(lblAdjustTot);
    adjLayout->addLayout(adjFoot);

    QWidget* taxInfo = makeTaxInfo();
    // The line discounts' total.
    auto* picPDisc = named(new QWidget(this), "picPDisc");
    lblProdDisc = named(new QLabel(picPDisc), "lblProdDisc");
    auto* prodDisc = new QVBoxLayout(picPDisc);
    prodDisc->setContentsMargins(0, 0, 0, 0);
    prodDisc->addWidget(named(new QLabel(QStringLiteral("Prod. Disc"), picPDisc), "Label12"));
    prodDisc->addWidget(lblProdDisc);
    lblAdjTotal = named(new QLabel(this), "lblAdjTotal");
    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter cash discount amount"));
    txtCDiscPer = named(new NumericText(this), "txtCDiscPer");
    txtCDiscPer->setToolTip(QStringLiteral("Enter cash discount%"));
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt}) styleTotalLabel(l);
    auto* foot = new QGridLayout;
    foot->addWidget(taxInfo, 0, 0, 2, 1);
    foot->addWidget(picPDisc, 0, 1, 2, 1);
    int c = 2;
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Adjust Total", lblAdjTotal}, {"Cash Disc %", txtCDiscPer}, {"Cash Disc", txtCashDisc},
             {"Grand Total", lblGrandTotAmt}}) {
        foot->addWidget(new QLabel(QString::fromLatin1(text), this), 0, c);
        foot->addWidget(w, 1, c++);
    }
    makeOlderButtons(head, foot);

    setUpGrids(kProductFormat);

    QWidget* order[] = {txtBillNo,  dtpDate,     bcDepot,    bcPartyAcc, bcArea,     bcDoctor, txtRegNo, txtRegYear,
                        txtRefNo,   bcSalesMan,  txtPatName, txtRmk,     bcCompany,  stSales,  flxProduct,
                        txtCDiscPer, txtCashDisc, chkPrint,  CmdSave,    cmdedit,    CmdDelete, CmdPrint, CmdClear,
                        cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    tabFromEditorsLeavesGrid();
    TxtCode->setFocusPolicy(Qt::ClickFocus);

    // ---- header
    // The apostrophe is never typed into these boxes.
    for (QWidget* box : std::initializer_list<QWidget*>{txtPatName, txtRmk, txtRegNo, txtRegYear})
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    for (NumericText* box : {txtRegNo, txtRegYear})
        connect(box, &NumericText::KeyPress, this, [](int& a) {
            if (a == '\'') a = 0;
        });
    enterMovesOn({bcDepot, bcPartyAcc, bcSalesMan, bcDoctor});
    enterTabs(chkPrint);
    // The date picker takes a Tab as a move to its next part: Enter moves on itself.
    connect(ControlEvents::of(dtpDate), &ControlEvents::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        focusNextChild();
    });
    // Left, the date's range is the financial period again, widened only to the date itself.
    connect(ControlEvents::of(dtpDate), &ControlEvents::Validate, this, [this](bool&) {
        try {
            sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
        } catch (const std::exception& e) {
            fail(e);
        }
    });
    // The party's balance and licences, the converter's amount.
    wireHeaderLabels();
    // The invoice named is copied in on Enter, afresh each time, and on
    // leaving the box unless that number was copied and not typed again since.
    connect(txtRefNo, &NumericText::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        if (txtRefNo->Text().trimmed().isEmpty()) sbSendTab();
        else loadInvoice(true);
    });
    connect(txtRefNo->Text1, &QLineEdit::textEdited, this, [this] { txtRefNo->setProperty("loaded", QString()); });
    connect(txtRefNo, &NumericText::LostFocus, this, [this] {
        if (blnNewVoucher) loadInvoice(false);
    });
    // A line discount shuts the cash discount out.
    for (NumericText* box : {txtCashDisc, txtCDiscPer})
        connect(box, &NumericText::KeyPress, this, [this](int& a) {
            if (!dblProdDisc.isZero()) a = 0;
        });
    connect(txtCashDisc, &NumericText::KeyDown, this, [this](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn || k == KeyCodes::vbKeyUp || k == KeyCodes::vbKeyRight ||
            k == KeyCodes::vbKeyDown) {
            if (!cashDiscountChecked()) {
                k = 0;
                return;
            }
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        } else if (k == KeyCodes::vbKeyLeft && txtCashDisc->SelStart() == 0 && txtCDiscPer->isEnabled()) {
            k = 0;
            txtCDiscPer->setFocus();
        }
    });
    // Left, the amount is written to the company's decimals; one past the net
    // total is refused (the focus kept in the box), none is below nothing.
    connect(txtCashDisc, &NumericText::Validate, this, [this](bool& cancel) {
        cancel = BillBounds::refuseLeaving(txtCashDisc,
                                           BillBounds::discount(QStringLiteral("Cash Disc"), moneyOf(txtCashDisc->Text()),
                                                                moneyOf(lblNetAmt->text())),
                                           kCaption);
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        if (!cashDiscountChecked()) return;
        Money d = moneyOf(txtCashDisc->Text());
        if (d.isNegative()) d = Money();
        txtCashDisc->setText(fmt(d));
        Calc_GrandTot();
    });
    connect(txtCDiscPer, &NumericText::KeyDown, this, [this](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            if (CmdSave->isEnabled() && cashPercentChecked()) sbSendTab();
        } else if (k == KeyCodes::vbKeyRight && txtCDiscPer->SelStart() >= txtCDiscPer->Text().size() &&
                   txtCashDisc->isEnabled()) {
            k = 0;
            txtCashDisc->setFocus();
        }
    });
    connect(txtCDiscPer->Text1, &QLineEdit::textEdited, this, [this] { percentTyped_ = true; });
    connect(txtCDiscPer, &NumericText::LostFocus, this, [this] { cashPercentChecked(); });

    // The rate-type list hands every key to the shared key handler first
    // (F2, the quote keys, the product card).
    connect(bcSalesRate, &BCombo::KeyDown, this, [this](int& k, int& s) { sbKeyNavigate(k, this, s); });
    wireGrids();
    wireLineMoves();
    // Every key typed into the discount (capped by the frame as it is typed)
    // puts the cash discount aside.
    connect(ncDisc, &NumericText::KeyPress, this, [this](int&) {
        txtCDiscPer->setText(QString());
        txtCashDisc->setText(QString());
    });
    // A batch chosen fills its row at once, with its stock and taxes; so
    // does the batch list taking the focus.
    const auto batchChosen = [this] {
        if (blnGridLocked || !bcBatch->isVisible() || flxProduct->Col() != kBatch) return;
        try {
            FillBatchDetails(cell(kCode), bcBatch->Text());
            showBatchStock();
            calc_taxes();
        } catch (const std::exception& e) {
            fail(e);
        }
    };
    connect(bcBatch, &BCombo::Click, this, batchChosen);
    connect(bcBatch, &BCombo::GotFocus, this, batchChosen);
}

void frmSalesReturn::fail(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, kCaption, this); }

// ---- opening and clearing -----------------------------------------------------------------------

bool frmSalesReturn::opensWindow() { return readSalesAccount(strSalesReturnAcc, strSalesReturnName); }

QString frmSalesReturn::accountSetting() { return store_.salesReturnAccount().value_or(QString()); }

void frmSalesReturn::fillLists() {
    fillHeaderLists();
    fillDoctorList(*bcDoctor);
}

void frmSalesReturn::clearEntries() {
    // Each new return posts to the sales-return account the settings name
    // now; without one the window says so and goes.
    if (!readSalesAccount(strSalesReturnAcc, strSalesReturnName)) return;
    try {
        fillLists();
    } catch (const std::exception& e) {
        fail(e);
    }
    intDepotCode = gDefaultDepot;
    blnAskExpiryFine = true;
    // A new return replaces nothing stored.
    dblLoadedTotal = Money();
    strLoadedParty.clear();
    blnCodeFound = false;
    blnSkipCellEvent = false;
    blnSkipProdSelect = false;
    percentTyped_ = false;
    dblProdDisc = Money();
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcSalesMan, bcDoctor, txtRegNo, txtRegYear,
                                                      txtPatName, txtRmk, txtRefNo, TxtCode, TxtQty, TxtFree, ncDisc,
                                                      bcBatch, bcpacking, txtCashDisc, txtCDiscPer, chkPrint,
                                                      currencyCvtr})
        w->setEnabled(true);
    applyHeaderSwitches(bcDoctor, regBox_);
    for (QLineEdit* e : {txtPatName, txtRmk}) e->clear();
    txtRefNo->setText(QString());
    txtRefNo->setProperty("loaded", QString());
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc}) n->setText(QString());
    const QString zero = fmt(Money());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, lblAdjustTot, lblAdjTotal, lbltaxable, lblNonTaxable, lblSt, lblAst,
                      lblVat, lblProdDisc})
        l->setText(zero);
    txtCashDisc->setText(zero);
    txtCDiscPer->setText(zero);
    lblCancel->hide();
    hideEditors();
    TxtCode->clear();
    bcBatch->Clear();
    bcpacking->Clear();
    lblStockQty->clear();
    lblStock->hide();
    for (BCombo* b : {bcPartyAcc, bcSalesMan, bcDoctor, bcArea, bcCompany}) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    clearCurrency();
    sbSelectItemData(bcDepot, gDefaultDepot);
    // A new return is dated today, kept inside the financial period.
    sbSetPeriodPicker(dtpDate, QString());
    resetVoucherButtons();
    clearGrids();
    stSales->setCurrentIndex(0);
    // The default cash party and salesman.
    chooseDefaults();
    sbArrangeHeader();
}

void frmSalesReturn::sbArrangeHeader() { header_->arrange(); }

bool frmSalesReturn::IsVoucherFilled() const {
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMark) != QLatin1String("x")) return true;
    return false;
}

// Stepping the number away from a new return holding a line asks first; a new
// return without one lets its entries go unasked. A stored return's edits are
// asked about as in every window.
bool frmSalesReturn::mayStep() {
    if (!blnNewVoucher) return true;
    if (IsVoucherFilled() &&
        MsgBox::show(kLoseEntriesQuestion, MsgBox::YesNo | MsgBox::Information, kCaption, this) != MsgBox::Yes)
        return false;
    UnsavedEntries::settle(this);
    return true;
}

// While a line carries a discount the cash-discount boxes take no typing; a
// cash discount the document came with stays.
void frmSalesReturn::lineDiscountsTotalled(Money total) {
    dblProdDisc = total;
    lblProdDisc->setText(fmt(total));
}

void frmSalesReturn::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        fmt(grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()))));
    // The converter follows the grand total while it shows a currency.
    if (currencyCvtr->ListIndex() >= 0) currencyCvtr->calculate();
}

bool frmSalesReturn::cashDiscountChecked() {
    const Money d = moneyOf(txtCashDisc->Text());
    if (d > amountLimit()) {
        MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
        txtCashDisc->setFocus();
        return false;
    }
    // Never more than the net total it is taken off (told; the caller keeps the focus in the box).
    const Money total = moneyOf(lblNetAmt->text());
    if (BillBounds::refuseLeaving(txtCashDisc, BillBounds::discount(QStringLiteral("Cash Disc"), d, total), kCaption))
        return false;
    // The percent follows the amount; with no net total it keeps its text.
    if (!total.isZero()) txtCDiscPer->setText((d * 100).dividedHalfAway(total, 4).toString());
    Calc_GrandTot();
    return true;
}

bool frmSalesReturn::cashPercentChecked() {
    // A percent only shown (worked from the amount, rounded) works nothing
    // back: passing through the box leaves the amount as it is.
    if (!percentTyped_) return true;
    const Money p = moneyOf(txtCDiscPer->Text());
    if (p > Money::fromUnits(100)) {
        MsgBox::show(QStringLiteral("Should not go more than 100."), MsgBox::Information, kCaption, this);
        txtCDiscPer->setFocus();
        return false;
    }
    percentTyped_ = false;
    const Money total = moneyOf(lblNetAmt->text());
    if (total.isZero()) return true;
    txtCashDisc->setText(fmt(cashDiscountFor(p)));
    cashDiscountChecked();
    return true;
}

// While an invoice is named only the quantities take entries; the rest
// stands as the invoice had it.
bool frmSalesReturn::fromInvoice() const { return leadingWholeNumber(txtRefNo->Text().trimmed()) != 0; }

void frmSalesReturn::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    if (fromInvoice() && col != kQty && col != kFree) return;
    if (col == kCode) blnSkipProdSelect = false;
    OlderSalesWindow::gridEnterCell();
}

// The stock in the line's unit to the company's decimals; a line without a
// unit (its batch has no conversion factor) shows the base units as they stand.
QString frmSalesReturn::stockText(Quantity stock, int unitBase) const {
    if (unitBase < 1) return stock.toString();
    return fnFormatNumber((stock / unitBase).toString());
}

// Without movements the batch shows no stock.
void frmSalesReturn::stockShown(bool hasMovements) {
    lblStock->setVisible(hasMovements);
    lblStockQty->setVisible(hasMovements);
}

void frmSalesReturn::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1 || blnPasting) return;
    // An arrow key moved the code editor to another row: nothing is taken.
    if (blnArrowMove) {
        blnArrowMove = false;
        return;
    }
    const int col = flxProduct->Col();
    if (fromInvoice() && col != kQty && col != kFree) return;
    takeScrolledEditor();
    if (col == kPacking && bcpacking->isVisible()) {
        // A unit typed that the list lacks: "Single" among several, else the only one.
        int i = bcpacking->ListTextIndex(bcpacking->Text());
        if (i < 0 && bcpacking->ListCount() > 1) i = bcpacking->ListTextIndex(QStringLiteral("Single"));
        else if (i < 0 && bcpacking->ListCount() == 1) i = 0;
        bcpacking->setListIndex(i);
    }
    if (col != kCode) {
        try {
            if (col == kBatch && bcBatch->isVisible() && !blnSkipCellEvent) leaveUnlistedBatch();
            if ((col == kDiscPer || col == kDiscAmt) && ncDisc->isVisible() && !blnSkipCellEvent) takeDiscount(col);
            // A rate typed is written back to the company's decimals.
            if (col == kRate && TxtRate->isVisible() && gRateEdit && moneyOf(TxtRate->Text()) <= amountLimit())
                TxtRate->setText(fmt(moneyOf(TxtRate->Text())));
        } catch (const std::exception& e) {
            fail(e);
        }
        const bool batchLeft = col == kBatch && bcBatch->isVisible();
        OlderSalesWindow::gridLeaveCell();
        // The stock of the batch the row now holds.
        if (batchLeft) {
            try {
                showBatchStock();
            } catch (const std::exception& e) {
                fail(e);
            }
        }
        return;
    }
    try {
        if (!leaveCodeCell()) return;
        ProdShowCross();
        DenyDuplicate();
        calc_taxes();
    } catch (const std::exception& e) {
        fail(e);
    }
}

// The column the line moves on to from the quantity, the free quantity or
// the rate, as the settings skip columns; -1: none (Enter then goes on to the
// next line).
int frmSalesReturn::nextLineColumn(int from) const {
    if (from == kQty && gSalesFree && !gBlnSkipFree) return kFree;
    if (from != kRate && flxProduct->ColWidth(kMulti) > 15 && gBlnMultiSaleRate) return kMulti;
    if (from != kRate && gRateEdit) return kRate;
    if (!gBlnSkipDiscPer) return kDiscPer;
    if (!gBlnSkipDiscAmt) return kDiscAmt;
    return -1;
}

// Left and Right in the cell editors (Enter, Up, Down, Shift+Enter and
// Shift+Delete are the frame's): Left with the caret at the start goes back
// to the previous entry column, Right with it at the end on along the line;
// with Shift wherever the caret stands. While a sales invoice is named the
// quantity and free quantity refuse the moves to the cells the invoice fixes.
void frmSalesReturn::wireLineMoves() {
    const auto back = [this] { backToEntryColumn(flxProduct, kCode); };
    const auto onTo = [this](int col) {
        if (col >= 0) flxProduct->setCol(col);
    };
    // `move(key, shifted, caretAtStart, caretAtEnd)`: true when it took the key.
    const auto wire = [this](auto* editor, std::function<bool(int, bool, bool, bool)> move) {
        connect(editor, &std::remove_pointer_t<decltype(editor)>::KeyDown, this, [=, this](int& k, int& s) {
            if ((k != KeyCodes::vbKeyLeft && k != KeyCodes::vbKeyRight) || (s & ~KeyCodes::ShiftMask)) return;
            if (blnGridLocked || !editor->isVisible()) return;
            const int caret = editor->SelStart();
            try {
                if (move(k, s & KeyCodes::ShiftMask, caret == 0, caret >= editor->Text().size())) k = 0;
            } catch (const std::exception& e) {
                fail(e);
            }
        });
    };
    const auto left = [](int k) { return k == KeyCodes::vbKeyLeft; };
    wire(TxtQty, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (left(k)) {
            if (!shifted && !atStart) return false;
            if (!fromInvoice()) back();
            return true;
        }
        if ((!gSalesFree || gBlnSkipFree) && fromInvoice()) return true;
        if (!shifted && !atEnd) return false;
        onTo(nextLineColumn(kQty));
        return true;
    });
    wire(TxtFree, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (left(k)) {
            if (!shifted && !atStart) return false;
            back();
            return true;
        }
        if (fromInvoice()) return true;
        if (!shifted && !atEnd) return false;
        onTo(nextLineColumn(kFree));
        return true;
    });
    wire(TxtRate, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (!shifted && !(left(k) ? atStart : atEnd)) return false;
        if (left(k)) back();
        else onTo(nextLineColumn(kRate));
        return true;
    });
    wire(ncDisc, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        const bool onPercent = flxProduct->Col() == kDiscPer;
        if (shifted) {
            // Shift+Left from the percent goes to the rate type; Shift+Right on to the amount.
            if (left(k)) onPercent ? onTo(kMulti) : back();
            else if (onPercent) onTo(kDiscAmt);
            return true;
        }
        if (left(k) && atStart) {
            back();
            return true;
        }
        if (!left(k) && atEnd && onPercent && !gBlnSkipDiscAmt) {
            onTo(kDiscAmt);
            return true;
        }
        return false;
    });
    // The lists: the batch moves two columns on (past the expiry), the unit
    // one, the rate type along the line as Enter does.
    wire(bcBatch, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (!shifted && !(left(k) ? atStart : atEnd)) return false;
        if (left(k)) back();
        else onTo(kPacking);
        return true;
    });
    wire(bcpacking, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (!shifted && !(left(k) ? atStart : atEnd)) return false;
        if (left(k)) back();
        else onTo(kQty);
        return true;
    });
    wire(bcSalesRate, [=, this](int k, bool shifted, bool atStart, bool atEnd) {
        if (!shifted && !(left(k) ? atStart : atEnd)) return false;
        if (left(k)) back();
        else if (shifted) onTo(kRate);
        else onTo(gRateEdit ? kRate : !gBlnSkipDiscPer ? kDiscPer : !gBlnSkipDiscAmt ? kDiscAmt : -1);
        return true;
    });
}

// A batch typed that the list lacks: the row is worked out once more from
// the batch it held, and the batch itself is emptied (the row stays incomplete).
void frmSalesReturn::leaveUnlistedBatch() {
    if (bcBatch->ListTextIndex(bcBatch->Text()) >= 0) return;
    FillBatchDetails(cell(kCode), cell(kBatch));
    // Put away first: emptying the list's choice is no batch chosen.
    hideEditor(bcBatch);
    selectListedText(*bcBatch);
    setCell(kBatch, QString());
    showBatchStock();
    ProdShowCross();
}

// The discount as its column takes it: a percent below 100 (99 once it
// reaches 100), an amount within the current line's (its amount less 1 once
// past it); any other column's figure as it stands.
// The discount editor left. A percent works the amount out (on the MRP: of
// the value of every unit, free ones too, with the VAT on the MRP and the tax
// on the rate; else of the charged value at the company's decimals); an
// amount is taken as typed only on a line without a percent. What could not
// be typed is not taken either: a percent of 100 or more is 99, an amount
// past the line's is the line's less 1, and none is below nothing.
void frmSalesReturn::takeDiscount(int col) {
    const int r = flxProduct->Row();
    const QString zero = fmt(Money());
    const auto derived = [this, r, zero] {
        const LineTaxes::PercentTaxes t = lineAmount(lineAt(r), gBlnVatOnMrp, true, gDecimalPlaces);
        return !value(r, kDiscPer).isPositive() ? zero : gBlnVatOnMrp ? t.discount.toString() : fmt(t.discount);
    };
    Money typed = moneyOf(ncDisc->Text());
    hideEditor(ncDisc);
    // A recalled line's discount left as it stood changes nothing.
    if (standsAsStored(r) && typed == value(r, col)) {
        ncDisc->setText(QStringLiteral("0"));
        return;
    }
    if (col == kDiscPer && !gBlnSkipDiscPer) {
        typed = cappedDiscount(kDiscPer, typed);
        setCell(kDiscPer, fmt(typed));
        setCell(kDiscAmt, derived());
    } else if (col == kDiscAmt && !gBlnSkipDiscAmt) {
        if (value(r, kDiscPer).isPositive()) {
            setCell(kDiscAmt, derived());
        } else {
            typed = cappedDiscount(kDiscAmt, typed);
            if (typed.isNegative()) typed = Money();
            setCell(kDiscPer, zero);
            setCell(kDiscAmt, fmt(typed));
        }
    }
    ncDisc->setText(QStringLiteral("0"));
    Calc_Amt();
    calc_taxes();
    ProdShowCross();
}

// ---- the product code editor ---------------------------------------------------------------------

bool frmSalesReturn::leaveCodeCell() {
    // A return only viewed takes nothing (its editor stays locked).
    if (!TxtCode->isEnabled()) {
        TxtCode->hide();
        return false;
    }
    // Nothing was placed or typed here since the cell was last left.
    if (!TxtCode->isVisible() && TxtCode->text().isEmpty() && strPCode.isEmpty()) return false;
    // A scanned bar code is settled from the bar code itself, so that its
    // line takes the batch's unit, rate and a quantity, whichever row comes
    // next: a text starting with "0", or digits that named a batch (not a
    // product's code) as they were typed.
    const QString typed = TxtCode->text().trimmed();
    if (typed.startsWith(QLatin1Char('0')) ||
        (barcodeOfDigits(typed) && !strPCode.isEmpty() && strPCode.compare(typed, Qt::CaseInsensitive) != 0))
        strPCode.clear();
    takeTypedCode([this] { SelectProdName(); });
    ProdShowCross();
    QString code = TxtCode->text().trimmed();
    if (code.isEmpty()) code = cell(kCode);
    QString name;
    if (!code.isEmpty()) {
        if (ProductLookup* list = gProductCache()) {
            name = list->GetName(code).toString();
        } else if (const std::optional<ProductCodeName> p = productOfCode(gConn, code)) {
            name = p->name;
        }
    }
    hideEditor(TxtCode);
    TxtCode->clear();
    if (name.isEmpty()) {
        setCell(kCode, QString());
        setCell(kName, QString());
        return false;
    }
    setCell(kCode, code);
    setCell(kName, name);
    SelectMGFR(code);
    showBatchStock();
    return true;
}

void frmSalesReturn::SelectProdName() {
    if (blnSkipProdSelect) {
        blnSkipProdSelect = false;
        return;
    }
    try {
        const QString text = TxtCode->text().trimmed();
        const QString zero = fmt(Money());
        const CodeBoxFind found = findTypedCode(gConn, text, std::nullopt, CodeBoxRule::ZeroIsBarcode);
        std::optional<ProductCodeName> p = found.product;
        QString batch;
        const bool scanned = !p && found.batch && found.batch->product;
        if (scanned) {
            p = found.batch->product;
            batch = found.batch->batchCode.trimmed();
        }
        if (!p) {
            for (int c : {kName, kMfr, kBatch, kExpiry}) setCell(c, QString());
            setCell(kRate, zero);
            setCell(kAmount, zero);
            Calc_TotAmt();
            setProductFound(false);
            return;
        }
        blnSkipProdSelect = true;
        TxtCode->setText(p->code);
        setCell(kCode, p->code);
        setCell(kName, p->name);
        TxtCode->setCursorPosition(TxtCode->text().size());
        fillBatchList(p->code);
        setCell(kMfr, QString());
        setCell(kExpiry, QString());
        if (scanned) {
            barcodeSettled_ = true;
            setCell(kBatch, batch);
            bcBatch->setText(batch);
            FillBatchDetails(p->code, bcBatch->Text());
        } else {
            setCell(kRate, zero);
            setCell(kAmount, zero);
        }
        if (qtyOf(cell(kQty)).isZero()) setCell(kQty, QStringLiteral("1"));
        setProductFound(true);
        SelectMGFR(p->code);
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
}

// The entry of a stored code among the list's codes, as a recall finds it
// (codeIndex); -1 for none.
int frmSalesReturn::storedCodeIndex(const BCombo* list, const QString& code) {
    QStringList codes;
    for (int i = 0; i < list->ListCount(); ++i) codes << list->ItemText(i);
    return codeIndex(codes, code);
}

void frmSalesReturn::fillDocument(const SalesSave::Stored& v) {
    // A stored document keeps the rate it was saved with until a currency is picked.
    showStoredCurrency(v.currencyCode, v.exRate);
    const auto selectCode = [](BCombo* list, const QString& code) { list->setListIndex(storedCodeIndex(list, code)); };
    selectCode(bcSalesMan, v.salesmanCode);
    selectCode(bcCompany, v.companyLedger == QLatin1String("0") ? QString() : v.companyLedger);
    selectCode(bcArea, v.areaCode);
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(v.partyCode));
    txtRegNo->setText(v.regNo.trimmed());
    txtRegYear->setText(v.regYear ? QString::number(v.regYear) : QString());
    txtPatName->setText(v.patientName);
    sbSelectItemData(bcDepot, qint16(v.depot.toInt()));
    intDepotCode = v.depot.isNull() ? gDefaultDepot : qint16(v.depot.toInt());
    selectCode(bcDoctor, v.doctorCode);
    txtRmk->setText(v.remarks);
    // A recalled return's own account, an invoice's sales account, until
    // lines are shown.
    if (!takeShownAccount(v, strSalesReturnAcc, strSalesReturnName)) return;
    {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        showStoredAdjustments(v.adjustments);
        showStoredLines(v.lines);
        flxProduct->setRow(1);
    }
    Calc_TotQty();
    Calc_AdjustAmt();
    Calc_TotAmt();
    // The bill's own discount: an older form's cash discount, the sales
    // window's additional discount (its lines' discounts stay on the lines).
    txtCashDisc->setText(fmt(v.billDiscount()));
    const std::optional<Money> percent =
        cashDiscountPercent(v.billDiscount(), moneyOf(lblNetAmt->text()), gDecimalPlaces);
    txtCDiscPer->setText(percent ? fmt(*percent) : QString());
    Calc_GrandTot();
}

QDate frmSalesReturn::showVoucher(const SalesSave::Stored& v) {
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    const int invoice = leadingWholeNumber(v.deliveryNoteNo);
    txtRefNo->setText(invoice > 0 ? QString::number(invoice) : QString());
    txtRefNo->setProperty("loaded", QString::number(invoice));
    fillDocument(v);
    // What a re-save replaces, for the credit limit.
    dblLoadedTotal = moneyOf(lblGrandTotAmt->text());
    strLoadedParty = partyCode();
    stSales->setCurrentIndex(0);
    lblCancel->setVisible(v.cancelledEitherSign());
    sbArrangeHeader();
    return dtpDate->Value();
}

void frmSalesReturn::loadInvoice(bool afresh) {
    const QString typed = txtRefNo->Text().trimmed();
    if (typed.isEmpty() || !txtRefNo->isEnabled()) return;
    const int number = leadingWholeNumber(typed);
    // The box left empty shows 0: no invoice is named, so nothing is looked for.
    if (number == 0) return;
    // The leaving that follows Enter (and formats the box) copies nothing again.
    if (!afresh && txtRefNo->property("loaded").toString() == QString::number(number)) return;
    txtRefNo->setProperty("loaded", QString::number(number));
    try {
        // A warning only: the invoice is copied all the same.
        if (store_.invoiceReturned(number))
            MsgBox::show(QStringLiteral("This Sales Invoice No already used"), MsgBox::Information, kProductName, this);
        const std::optional<SalesSave::Stored> v = store_.invoice(number);
        if (!v) {
            txtRefNo->setText(QString());
            txtRefNo->setProperty("loaded", QString());
            clearGrids();
            Calc_AdjustAmt();
            Calc_TotAmt();
            MsgBox::show(QStringLiteral("This Sales Invoice No Does not exist"), MsgBox::Information, kCaption, this);
            txtRefNo->setFocus();
            return;
        }
        fillDocument(*v);
        EnableGrid();
        if (flxProduct->isEnabled()) {
            flxProduct->setFocus();
            flxProduct->setRow(1);
            flxProduct->setCol(kQty);
        }
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesReturn::lockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode,  TxtQty,     TxtFree,    ncDisc,      bcBatch,
                                                      bcpacking, bcPartyAcc, bcDepot,  bcSalesMan, bcDoctor,   txtRegNo,
                                                      txtRegYear, dtpDate,  txtPatName, txtRmk,     txtRefNo,
                                                      txtCashDisc, txtCDiscPer, chkPrint, currencyCvtr})
        w->setEnabled(false);
}

void frmSalesReturn::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode,    TxtQty,   TxtFree,    ncDisc,     bcBatch,
                                                      bcpacking, bcPartyAcc, bcSalesMan, bcDoctor, txtRegNo,   txtRegYear,
                                                      dtpDate,    txtPatName, txtRmk,   txtCashDisc, txtCDiscPer,
                                                      chkPrint,   currencyCvtr})
        w->setEnabled(true);
    bcDepot->setEnabled(gBlnDepot);
}

// ---- save -------------------------------------------------------------------------------------

bool frmSalesReturn::headerReady() {
    if (partyCode().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, QStringLiteral("Invalid"), this);
        if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
        return false;
    }
    return picksReady(QStringLiteral("Invalid"));
}

QList<int> frmSalesReturn::savedRows() const {
    QList<int> rows;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMark).trimmed().isEmpty() && !flxProduct->TextMatrix(r, kCode).trimmed().isEmpty())
            rows << r;
    return rows;
}

QList<int> frmSalesReturn::expiredRows() const {
    QList<int> rows;
    for (int r : savedRows())
        if (OlderReturnRules::expiredOn(expiryOf(flxProduct->TextMatrix(r, kExpiry)), dtpDate->Value())) rows << r;
    return rows;
}

SalesDocument frmSalesReturn::document() const {
    SalesDocument d = documentBase(SalesDocument::Form::OlderReturn);
    d.salesAccount = strSalesReturnAcc;
    d.depotCode = intDepotCode;
    d.doctorCode = listCode(bcDoctor).trimmed();
    d.regNo = QString::number(leadingWholeNumber(txtRegNo->Text()));
    d.regYear = leadingWholeNumber(txtRegYear->Text());
    d.invoiceNo = leadingWholeNumber(txtRefNo->Text().trimmed());
    d.netTotal = d.grossTotal;
    d.totalDiscount = moneyOf(txtCashDisc->Text());
    // The lines stand in the order of their rows: an expired one is written
    // off again while the company raises damage vouchers for returns.
    const QList<int> rows = savedRows();
    const QList<int> expired = expiredRows();
    for (int i = 0; i < d.lines.size() && i < rows.size(); ++i)
        d.lines[i].damaged = gBlnRaiseDm4Sr && expired.contains(rows.at(i));
    return d;
}

// The grand total, then the party's credit limit on what the return changes
// of what it owes (a re-save of the same party only on its difference).
bool frmSalesReturn::voucherChecks() {
    if (moneyOf(lblGrandTotAmt->text()).isNegative()) {
        MsgBox::show(QStringLiteral("Grand total can not be less than zero"), MsgBox::Information, kCaption, this);
        stSales->setCurrentIndex(1);
        return false;
    }
    doc_ = document();
    try {
        if (doc_.partyCode != strLoadedParty) dblLoadedTotal = Money();
        clsAccount accounts(gConn);
        PartyQuestions q;
        q.party = doc_.partyCode;
        q.credit = CreditSide::Debit;
        q.creditAmount = dblLoadedTotal - doc_.grandTotal;
        q.budget = false;
        return partyAllowsSave(gConn, accounts, q, kCaption, this);
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
}

// Expired lines, once the date is allowed: a fine is charged as the row's
// discount, before anything is written.
bool frmSalesReturn::lastQuestions() {
    const QList<int> expired = expiredRows();
    if (expired.isEmpty() || !blnAskExpiryFine) return true;
    QStringList names;
    for (int r : expired) names << flxProduct->TextMatrix(r, kName);
    if (MsgBox::show(OlderReturnRules::fineQuestion(names), MsgBox::YesNo | MsgBox::Question, kProductName, this) !=
        MsgBox::Yes)
        return true;
    blnAskExpiryFine = false;
    flxProduct->setRow(expired.first());
    EnableGrid();
    flxProduct->setCol(kDiscPer);
    return false;
}

Outcome frmSalesReturn::saveVoucher(bool isNew, int* saved) {
    return saveDocument(store_, isNew, saved, recalledVoucher());
}

QStringList frmSalesReturn::ledgerCodes() const {
    QStringList codes{partyCode(), strSalesReturnAcc};
    if (!strLoadedParty.isEmpty()) codes << strLoadedParty;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        codes << adjLedgerCode(flxadjust->TextMatrix(r, aAccount));
    }
    codes.removeAll(QString());
    codes.removeDuplicates();
    return codes;
}

void frmSalesReturn::afterCommit() {
    sbRefreshProducts(savedProductCodes(doc_.lines));
    sbRefreshLedgers(ledgerCodes());
}

bool frmSalesReturn::mayDelete(int number) {
    // Asked before the question; the cancel checks again inside its transaction.
    try {
        if (const qint64 invoice = ReturnSetOff::settingInvoice(gConn, number)) {
            MsgBox::show(ReturnSetOff::cancelRefusalText(number, invoice), MsgBox::Information, kCaption, this);
            return false;
        }
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
    return true;
}

Outcome frmSalesReturn::removeStored(int number) {
    const QStringList ledgers = ledgerCodes();
    const Outcome out = removeRecalled(store_, number, recalled_);
    if (out.ok()) sbRefreshLedgers(ledgers);
    return out;
}

void frmSalesReturn::sbRefreshProducts(const QStringList& codes) { refreshProducts(codes); }

void frmSalesReturn::sbRefreshLedgers(const QStringList& codes) { OwedListRows::owe(codes, {}); }

// ---- the voucher clipboard ---------------------------------------------------------------------

void frmSalesReturn::sbCopyVoucher() { CopyVoucher(); }

void frmSalesReturn::copyHeader(VoucherClipboard::Row& h) const {
    h.set(QStringLiteral("LedCodeCr"), strSalesReturnAcc);
    h.set(QStringLiteral("DoctCode"), listCode(bcDoctor).trimmed());
    h.set(QStringLiteral("depot"), bcDepot->Text());
}

void frmSalesReturn::sbPasteVoucher() {
    blnPasting = true;
    PasteVoucher();
    // Whatever became of the paste, the grids take entries again.
    EnableGrid();
    blnPasting = false;
}

void frmSalesReturn::pasteHeader(const VoucherClipboard::Row& h) {
    bcDoctor->setListIndex(storedCodeIndex(bcDoctor, h.text(QStringLiteral("DoctCode"))));
}
