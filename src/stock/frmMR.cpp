#include "stock/frmMR.h"

#include "core/books/BillBounds.h"

#include "stock/StockItemColumns.h"
#include "printing/BarcodeLabels.h"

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
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/PurchaseLineEngine.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace StockItemColumns;
constexpr int kCF = 7, kQty = 8, kRate = 9, kAmount = 10, kSpare = 11;
const QString kCaption = QStringLiteral("Material Receipt");
constexpr int kLayoutSlot = 7;

const QString kFormat = QStringLiteral(
    "^   |>Sl No:|<Code          |<Product                                           |<Manufacturer                  "
    "|<Batch              |<Expiry Date                |>CF       |>Qty         |>Rate        |>Amount             |");

const auto kWidthKeys = stockWidthKeys({{kCF, "Packing"}, {kQty, "Quantity"}, {kRate, "Rate"}, {kAmount, "Amount"}});

using namespace EntryTexts;
QDate monthOf(const QString& text) { return QLocale::c().toDate(text.trimmed(), QStringLiteral("MMM/yyyy")); }


// A product's name by its code: the look-up list's, or the table's while the
// list is not loaded.
QString productName(const QString& code) {
    if (code.trimmed().isEmpty()) return QString();
    if (ProductLookup* list = gProductCache()) return list->GetName(code).toString();
    const QVariant v = gConn.scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = ?"), {code.trimmed()});
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

frmMR::frmMR(QWidget* parent) : StockEntryWindow(parent, QStringLiteral("frmMR"), kCaption, gConn) {
    frame_.widthSection = kCaption;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kCaption;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("InFlow");
    frame_.barcodeKey = QStringLiteral("BCInFlow");
    frame_.chooseLayout = [this] { chooseLayout(); };
    frame_.numberEnter = NumberEnter::MoveThenRecall;
    frame_.stepFloor = StepFloor::AboveOne;
    frame_.focusAfterKey = true;  // repeated arrows keep stepping
    frame_.unsavedRowsText = QStringLiteral(" can't be saved.\n Do you want to continue?");
    frame_.savedAsStyle = MsgBox::OkOnly;
    frame_.deleteTitle = kProductName;
    buildControls();
    wireFrame();
}

void frmMR::buildControls() {
    makeNumberAndDate();
    txtBillNo->setToolTip(QStringLiteral("Enter Voucher No."));
    udVoucherUp->setFocusPolicy(Qt::NoFocus);
    udVoucherDown->setFocusPolicy(Qt::NoFocus);
    lblFromDepot = namedLabel(this, "lblFromDepot", QStringLiteral("Depot"));
    bcDepot = new BCombo(this);
    bcDepot->setObjectName(QStringLiteral("bcDepot"));
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("*Cash/Supplier A/c"));
    bcPartyAcc = new BCombo(this);
    bcPartyAcc->setObjectName(QStringLiteral("bcPartyAcc"));
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    LblBalance = namedLabel(this, "LblBalance", QString());
    LblBalance->hide();
    ncRefNo = namedLineEdit(this, "ncRefNo", 15, QStringLiteral("Enter Ref. No"));
    txtRmk = namedLineEdit(this, "txtRmk", 49, QStringLiteral("Enter remarks"));
    stSales = new QTabWidget(this);
    stSales->setObjectName(QStringLiteral("stSales"));
    auto* productTab = new QWidget(stSales);
    stSales->addTab(productTab, QStringLiteral("Prod&uct"));
    stSales->addTab(new QWidget(stSales), QStringLiteral("&Adjustment"));
    flxProduct = new FlexGrid(productTab);
    flxProduct->setObjectName(QStringLiteral("flxProduct"));
    TxtCode = new QLineEdit(productTab);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    bcBatch = new BCombo(productTab);
    bcBatch->setObjectName(QStringLiteral("cboBatch"));
    dpExpiry = namedDatePicker(productTab, "dpExpiry", QStringLiteral("Select expiry date"), QStringLiteral("MMM/yyyy"));
    TxtQty = makeQuantityEditor(productTab);
    // The editor takes a new batch's rate too: its decimal point, which the
    // box places itself, is no refused key (a rate of 379.97 is a rate).
    if (auto* entry = TxtQty->findChild<GridNumberEntry*>(QString(), Qt::FindDirectChildrenOnly))
        entry->passOver(QStringLiteral("."));
    lblNetAmt = namedLabel(productTab, "lblNetAmt", QStringLiteral("0.000"));
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* tabLayout = new QVBoxLayout(productTab);
    tabLayout->addWidget(flxProduct, 1);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(namedLabel(productTab, "lblNet", QStringLiteral("Total Amount")));
    netRow->addWidget(lblNetAmt);
    tabLayout->addLayout(netRow);

    currencyCvtr = new CurrencyCvtr(this);
    currencyCvtr->setObjectName(QStringLiteral("CurrencyCvtr"));
    currencyCvtr->setToolTip(QStringLiteral("Select currency"));
    txtCashDisc = new NumericText(this);
    txtCashDisc->setObjectName(QStringLiteral("txtCashDisc"));
    txtCashDisc->setToolTip(QStringLiteral("Enter discount"));
    lblGrandTotAmt = namedLabel(this, "lblGrandTotAmt", QStringLiteral("0.000"));
    lblGrandTotAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkPrint = namedCheck(this, "chkPrint", QStringLiteral("Print While Sa&ving"),
                          QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    chkBarCode = namedCheck(this, "chkBarCode", QStringLiteral("Print Barcode &While Saving"),
                            QStringLiteral("Tick if you are using barcode"));
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Save data (Alt+S)"));
    cmdedit = namedButton(this, "cmdedit", QStringLiteral("&Edit"), QStringLiteral("Edit data (Alt + E)"));
    CmdDelete = namedButton(this, "CmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete data (Alt+ D)"));
    CmdPrint = namedButton(this, "CmdPrint", QStringLiteral("&Print"), QStringLiteral("Print Voucher (Alt+P)"));
    cmdBarCode = namedButton(this, "cmdBarCode", QStringLiteral("Print Ba&rcode"),
                             QStringLiteral("Print barcode labels (Alt+R)"));
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("&Clear"), QStringLiteral("Clear data ( Alt+C)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Close the form(Alt+L)"));

    QGridLayout* header = numberHeader("lblVNo");
    header->addWidget(lblFromDepot, 1, 0);
    header->addWidget(bcDepot, 1, 1);
    header->addWidget(Label1, 2, 0);
    header->addWidget(bcPartyAcc, 2, 1);
    header->addWidget(LblBalance, 2, 2, 1, 2);
    header->addWidget(namedLabel(this, "Label2", QStringLiteral("Ref No")), 3, 0);
    header->addWidget(ncRefNo, 3, 1);
    header->addWidget(namedLabel(this, "Label5", QStringLiteral("Remarks")), 3, 2);
    header->addWidget(txtRmk, 3, 3);
    // Each activation stacks the depot and party rows, so the hidden depot
    // leaves no gap.
    auto* stacker = new HeaderStacker(this, 360);
    stacker->addGridGroup(header, 0, 1, {lblFromDepot, Label1});
    stacker->addGridGroup(header, 1, 1, {bcDepot, bcPartyAcc});
    auto* footer = new QHBoxLayout;
    footer->addWidget(currencyCvtr);
    footer->addStretch(1);
    footer->addWidget(namedLabel(this, "Label3", QStringLiteral("Cash Discount")));
    footer->addWidget(txtCashDisc);
    footer->addWidget(namedLabel(this, "Label4", QStringLiteral("Grand Total")));
    footer->addWidget(lblGrandTotAmt);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkPrint);
    checks->addWidget(chkBarCode);
    checks->addStretch(1);
    layOutVoucher(this, header, stSales, {footer, checks},
                  {CmdSave, cmdedit, CmdDelete, CmdPrint, cmdBarCode, CmdClear, cmdclose}, 12000, 7500);

    QWidget* order[] = {txtBillNo, dtpDate,   bcDepot,  bcPartyAcc, ncRefNo,    txtRmk,   stSales,   flxProduct,
                        currencyCvtr, txtCashDisc, chkPrint, chkBarCode, CmdSave, cmdedit, CmdDelete, CmdPrint,
                        cmdBarCode, CmdClear,  cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    tabFromEditorsLeavesGrid();

    flxProduct->setCols(12);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kFormat);
    flxProduct->setColWidth(kSpare, 0);
    hideAll({TxtCode, TxtQty, bcBatch, dpExpiry});

    ControlEvents* code = ControlEvents::of(TxtCode);
    connect(code, &ControlEvents::KeyDown, this, &frmMR::codeKeyDown);
    connect(code, &ControlEvents::KeyUp, this, &frmMR::codeKeyUp);
    connect(code, &ControlEvents::KeyPress, this, [](int& a) {
        if (a == '\\' || a == '\'') a = 0;
    });
    connect(code, &ControlEvents::Validate, this, [this](bool&) {
        if (TxtCode->isVisible() && !hidingEditor_ && !blnGridLocked) codeValidate();
    });
    wireBatchList(
        bcBatch, [this](int& k, int& s) { batchKeyDown(k, s); },
        [this] {
            if (bcBatch->ListIndex() >= 0) FillBatchDetails(cell(kCode), bcBatch->Text());
        },
        [this] { batchValidate(); }, true);
    connect(dpExpiry, &DatePicker::KeyDown, this, &frmMR::expiryKeyDown);
    connect(dpExpiry, &DatePicker::Validate, this, [this](bool&) {
        if (!dpExpiry->isVisible() || hidingEditor_ || blnGridLocked) return;
        setCell(kExpiry, monthText(dpExpiry->Value()));
        hideEditor(dpExpiry);
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmMR::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        const int col = flxProduct->Col();
        if (col == kQty || col == kRate) setCell(col, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        ProdShowCross();
        Calc_Amt();
    });

    auto tabOnEnter = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    dateEnterMovesOn();
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
    });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepot = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(bcDepot, &BCombo::KeyDown, this, tabOnEnter);
    connect(bcDepot, &BCombo::GotFocus, this, [this] { showBalance(bcDepot->Text()); });
    connect(bcDepot, &BCombo::KeyUp, this, [this](int&, int&) { showBalance(bcDepot->Text()); });
    connect(bcDepot, &BCombo::Validate, this, [this](bool&) {
        const int item = bcDepot->ListTextIndex(bcDepot->Text());
        if (item != bcDepot->ListIndex()) bcDepot->setListIndex(item);
        if (item < 0) bcDepot->setText(QString());
        LblBalance->hide();
    });
    connect(bcPartyAcc, &BCombo::KeyDown, this, tabOnEnter);
    connect(bcPartyAcc, &BCombo::GotFocus, this, [this] { showBalance(bcPartyAcc->Text()); });
    connect(bcPartyAcc, &BCombo::KeyUp, this, [this](int&, int&) { showBalance(bcPartyAcc->Text()); });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) { LblBalance->hide(); });
    for (QLineEdit* box : {ncRefNo, txtRmk}) {
        ControlEvents* events = ControlEvents::of(box);
        const bool remarks = box == txtRmk;
        connect(events, &ControlEvents::KeyPress, this, [remarks](int& a) {
            if (remarks && a == '\'') {
                a = 0;
            } else if (a == KeyCodes::vbKeyReturn) {
                a = 0;
                sbSendTab();
            }
        });
    }
    for (QCheckBox* box : {chkPrint, chkBarCode}) connect(ControlEvents::of(box), &ControlEvents::KeyDown, this, tabOnEnter);
    connect(txtCashDisc, &NumericText::KeyDown, this, tabOnEnter);
    connect(txtCashDisc, &NumericText::Change, this, [this] { Calc_GrandTot(); });
    // Left with a discount past the items' total, the box keeps the focus.
    connect(txtCashDisc, &NumericText::Validate, this, [this](bool& cancel) {
        cancel = BillBounds::refuseLeaving(txtCashDisc,
                                           BillBounds::discount(QStringLiteral("Cash Disc"),
                                                                Money::fromLeadingNumber(txtCashDisc->Text()),
                                                                Money::fromLeadingNumber(lblNetAmt->text())),
                                           windowTitle());
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        txtCashDisc->setText(formatted(Money::fromLeadingNumber(txtCashDisc->Text())));
        Calc_GrandTot();
    });
    connect(currencyCvtr, &CurrencyCvtr::ComboClick, this, [this] {
        currencyCvtr->setLocalCurrencyCode(gLocalCurrency);
        currencyCvtr->setLocalCurrencyAmt(Money::fromLeadingNumber(lblGrandTotAmt->text()));
    });
}

// ---- opening ----------------------------------------------------------------------------------

bool frmMR::prepareWindow() {
    currencyCvtr->setVisible(gBlnMultiCurrency);
    // The converter reads its currencies over the company connection; the
    // connection's password never leaves it.
    if (gBlnMultiCurrency) currencyCvtr->Connect(gConn);
    fillParties();
    if (!SetSalesAcc()) return false;
    stSales->setTabEnabled(1, false);
    return true;
}

void frmMR::refuseOpening() {
    MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kProductName, this);
    QTimer::singleShot(0, this, &QWidget::close);
}

// Supplier ledgers (Sundry Creditors, head 24, and its sub-heads), then cash
// ledgers (Cash in hand, head 11), each block in name order.
void frmMR::fillParties() {
    sbFillLedgerBlocks(gConn, bcPartyAcc, {{{24}, 0}, {{11}, 1, true}});
}

bool frmMR::SetSalesAcc() {
    return !gConn
                .scalar(QStringLiteral(
                    "SELECT ParamValue FROM paramlist WHERE ParamName = 'DepotIssue' AND ParamType = 4"))
                .isNull();
}

void frmMR::widthsLoaded() { flxProduct->setColWidth(kSpare, 0); }

void frmMR::showBalance(const QString& ledgerName) {
    try {
        LblBalance->setText(clsAccount(gConn).AccBalance(ledgerName));
        LblBalance->show();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmMR::clearEntries() {
    intDepot = gDefaultDepot;
    sbFillDepot(bcDepot);
    dtpDate->setEnabled(true);
    dtpDate->setTabStop(true);
    clearDepotAndParty(lblFromDepot, bcDepot, bcPartyAcc, ncRefNo);
    clearItemsAndFoot();
    sbSelectItemData(bcDepot, gDefaultDepot);
    // A shown receipt's exchange rate is not the next receipt's.
    currencyCvtr->clearForNew();
    currencyCvtr->setFocusPolicy(Qt::StrongFocus);
    resetVoucherButtons();
    clearItemGrid();
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 750 : 0);
    flxProduct->setColWidth(kSpare, 0);
    stSales->setCurrentIndex(0);
    blnNewBatch = false;
}

void frmMR::clearedEntries() {
    flxProduct->setTag(QStringLiteral("MR"));
    sbSetDefaultAcc(gConn, this);
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmMR::showVoucher(const StoredMaterialReceipt& s) {
    const MaterialReceipt& r = s.receipt;
    currencyCvtr->showRecalled(r.currencyCode, r.exRate);
    sbSetPeriodPicker(dtpDate, dateText(r.date));
    sbSelectItemData(bcDepot, r.depot);
    intDepot = r.depot;
    showStoredFoot(r.remarks, r.cashDisc, s.amount);
    lblGrandTotAmt->setText(formatted(s.amount - r.cashDisc));
    convertGrandTotal();
    bcPartyAcc->setListIndex(r.supplierLedger.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(r.supplierLedger));
    ncRefNo->setText(r.refNo);
    if (!s.lines.isEmpty()) {
        emptyItemRows();
    }
    int row = 0;
    for (const StoredMaterialReceiptLine& l : s.lines) {
        ++row;
        const QStringList cells = {QString(),
                                   QString::number(row),
                                   l.line.productCode,
                                   productName(l.line.productCode),
                                   l.manufacturer,
                                   l.line.batchCode,
                                   monthText(l.line.expiry),
                                   QString::number(l.line.cf),
                                   formattedQty(l.line.qty),
                                   formatted(l.line.rate),
                                   formatted(l.line.amount())};
        putItemRow(row, cells);
    }
    return r.date;
}

void frmMR::recallFailed(const std::exception& e) {
    MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
}

void frmMR::lockEntry() {
    stSales->setCurrentIndex(0);
    setEnabledAll({TxtCode, TxtQty, bcBatch}, false);
    bcDepot->setTabStop(false);
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    currencyCvtr->setEnabled(false);
    currencyCvtr->setFocusPolicy(Qt::NoFocus);
    setEnabledAll({dtpDate, bcDepot, txtRmk, txtCashDisc, bcPartyAcc, ncRefNo}, false);
}

void frmMR::unlockEntry() {
    setEnabledAll({TxtCode, TxtQty, bcBatch, dtpDate, txtRmk, txtCashDisc, ncRefNo, bcPartyAcc}, true);
    currencyCvtr->setEnabled(true);
    currencyCvtr->setFocusPolicy(Qt::StrongFocus);
    bcDepot->setEnabled(gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    lblFromDepot->setVisible(gBlnDepot);
    bcDepot->setTabStop(true);
    bcPartyAcc->setTabStop(true);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
}

// ---- save, delete, print ----------------------------------------------------------------------

QList<MaterialReceiptLine> frmMR::readyLines(QList<int>* otherRows) const {
    return itemLines<MaterialReceiptLine>(otherRows, EmptyCodeRows::Unsaved, kBatch, [this](MaterialReceiptLine& l, int r) {
        l.expiry = monthOf(flxProduct->TextMatrix(r, kExpiry));
        l.cf = leadingWholeNumber(flxProduct->TextMatrix(r, kCF).trimmed());
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
    });
}

bool frmMR::headerReady() {
    if (bcDepot->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
        bcDepot->setFocus();
        return false;
    }
    if (bcPartyAcc->ListIndex() < 0 || bcPartyAcc->Text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, kCaption, this);
        bcPartyAcc->setFocus();
        return false;
    }
    return true;
}

bool frmMR::readLines(QList<int>& unsaved) {
    return takeLines(voucher_, [&] { return readyLines(&unsaved); });
}

bool frmMR::voucherChecks() {
    if (!Money::fromLeadingNumber(lblGrandTotAmt->text()).isNegative()) return true;
    MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
    stSales->setCurrentIndex(1);
    return false;
}

Outcome frmMR::saveVoucher(bool isNew, int* saved) {
    voucher_.number = typedNumber();
    voucher_.date = dtpDate->Value();
    voucher_.depot = intDepot;
    voucher_.supplierLedger = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
    voucher_.refNo = ncRefNo->text();
    voucher_.remarks = txtRmk->text();
    voucher_.cashDisc = Money::fromLeadingNumber(txtCashDisc->Text());
    voucher_.exRate = currencyCvtr->conversionRate();
    voucher_.currencyCode = currencyCvtr->ItemText(currencyCvtr->ListIndex());
    return store_.save(voucher_, isNew, saved, recalledVoucher());
}

bool frmMR::mayDelete(int number) {
    return deletionAllowed([&] { return store_.exists(number); }, QStringLiteral(" Record Not found"),
                           {[&] { return store_.drawingInvoice(number); },
                            QStringLiteral("Transaction already made against the MR:"), kProductName});
}

void frmMR::PrintData() { printVoucher(); }

// Bar-code labels from the item grid, through the label window.
void frmMR::printLabels() { printBarcodeLabels(this, kCaption); }

namespace {

// A file in the layouts folder is stored relative to it.
LayoutChoice receiptLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Material Receipt &    (*.mrz)|*.mrz"), kCaption);
}

}  // namespace

// The dialog offers the file last chosen in it while the window is open, so a
// cancelled dialog gives that file again.
void frmMR::chooseLayout() { receiptLayoutChoice(this).choose(LayoutChoice::standardDialog, &layoutChosen_); }

void frmMR::setLayoutFile(const QString& fileName) {
    if (!allowed(QLatin1Char('S'))) return;
    receiptLayoutChoice(this).store(fileName);
}

// ---- keys of the window -----------------------------------------------------------------------

bool frmMR::windowKey(int& code, int) {
    if (code != KeyCodes::vbKeyF2 || !stSales->widget(0)->isAncestorOf(focusWidget())) return false;
    code = 0;
    flxProduct->setCol(kProduct);
    return true;
}

// ---- the item grid ----------------------------------------------------------------------------

// The expiry picker goes with the other editors, under its own hiding.
void frmMR::hideEditors() {
    VoucherEntryWindow::hideEditors();
    hideEditor(dpExpiry);
}

QList<QWidget*> frmMR::scrolledEditors() const { return gridEditors() << dpExpiry; }

void frmMR::enterAfterRemoval() {
    QApplication::processEvents();
    gridEnterCell();
}

void frmMR::gridEnterCell() {
    enterItemCell({
        {kCode, kProduct,
         [this] {
             strPCode = cell(kCode);
             gridView_.GridEnterCell(TxtCode, kCode, QString());
         }},
        {kProduct, kEnters,
         [this] {
             if (flxProduct->ColWidth(kProduct) <= 15) {
                 flxProduct->setCol(kBatch);
                 SelectMGFR(cell(kCode));
                 return;
             }
             ProductPick pick;
             if (ProductLookup* list = gProductCache()) {
                 if (list->GetName(cell(kCode)).toString() == cell(kProduct)) {
                     setCell(kProduct, list->GetName(cell(kCode)).toString());
                     showProductList(*list, 1000);
                 }
                 // (the list's pick, also when it was not shown now)
                 pick = {list->GetSelectedCode(), list->GetSelectedName()};
             }
             takeProduct(pick);
             if (pick.code.isNull() && pick.name.isNull()) {
                 CmdSave->setFocus();
             } else {
                 flxProduct->setCol(kBatch);
             }
             SelectMGFR(cell(kCode));
         }},
        // The list opens on the row's batch (a new batch's typed code when the list
        // lacks it), so an Enter passing through the cell keeps the batch.
        {kBatch, kStays,
         [this] {
             batchOnEntry_ = cell(kBatch);
             enterBatchCell(bcBatch, kBatch, [this] { fillBatches(cell(kCode), false); });
         }},
        {kExpiry, kEnters,
         [this] {
             if (!blnNewBatch) return;
             const QDate shown = monthOf(cell(kExpiry));
             dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
             gridView_.GridEnterCell(dpExpiry, kExpiry, QString());
             dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
             dpExpiry->setFocus();
         }},
        quantityEnters(kQty,
                       [this] {
                           FillBatchDetails(cell(kCode), cell(kBatch));
                           // A line whose batch is not on file brings that batch:
                           // its rate takes typing, whichever line was visited last.
                           if (!cell(kBatch).trimmed().isEmpty() &&
                               !batchFigures(gConn, cell(kCode).trimmed(), cell(kBatch)))
                               blnNewBatch = true;
                       }),
        {kRate, kEnters,
         [this] {
             if (blnNewBatch) gridView_.GridEnterCell(TxtQty, kRate, QString());
         }},
    });
}

void frmMR::gridLeaveCell() {
    // The quantity, and a new batch's rate, through the one figure editor.
    const auto figureLeft = [this] {
        if (flxProduct->Col() == kRate && !blnNewBatch) return true;
        setCell(flxProduct->Col(), formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        hideEditor(TxtQty);
        TxtQty->setText(QStringLiteral("0"));
        Calc_Amt();
        return true;
    };
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        const QString typed = TxtCode->text();
                        strPCode = typed;
                        const QString name = productName(typed);
                        if (typed.isEmpty() || name.isEmpty()) {
                            TxtCode->clear();
                            hideEditor(TxtCode);
                            return false;
                        }
                        setCell(kCode, typed);
                        setCell(kProduct, name);
                        TxtCode->clear();
                        hideEditor(TxtCode);
                        if (!cell(kCode).trimmed().isEmpty()) {
                            SelectMGFR(cell(kCode));
                            fillBatches(cell(kCode), false);
                        }
                        return true;
                    }},
                   productLeaves(),
                   {kBatch, bcBatch,
                    [this] {
                        setCell(kBatch, bcBatch->Text());
                        if (!blnNewBatch) {
                            FillBatchDetails(cell(kCode), cell(kBatch));
                        } else if (cell(kBatch) != batchOnEntry_) {
                            // Another batch, a new one: its rate is typed afresh.
                            setCell(kRate, formatted(Money()));
                            setCell(kCF, QStringLiteral("1"));
                            Calc_Amt();
                        }
                        hideEditor(bcBatch);
                        return true;
                    }},
                   {kExpiry, dpExpiry,
                    [this] {
                        if (!blnNewBatch || expiryTooEarly(dpExpiry->Value())) return true;
                        setCell(kExpiry, monthText(dpExpiry->Value()));
                        hideEditor(dpExpiry);
                        return true;
                    }},
                   {kQty, TxtQty, figureLeft},
                   {kRate, TxtQty, figureLeft}},
                  Untaken::Marks, Untaken::Marks, [this](const std::exception& e) {
                      MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
                  });
}

void frmMR::codeKeyDown(int& keyCode, int& shift) {
    if (keyCode == KeyCodes::vbKeyUp || keyCode == KeyCodes::vbKeyDown) {
        const int delta = keyCode == KeyCodes::vbKeyUp ? -1 : 1;
        if (rowWithin(delta)) {
            blnArrowMove = true;
            hideEditor(TxtCode);
            moveToRow(delta);
        }
        keyCode = 0;
        return;
    }
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.shiftDelete = [this] {
        QApplication::processEvents();
        ProdDeleteRow();
    };
    editorKey(keyCode, shift, keys);
}

// Typing: the text as a product code, else as the bar code of an unexpired batch.
void frmMR::codeKeyUp(int&, int&) {
    if (!keyTyped(TxtCode) || !TxtCode->isVisible()) return;
    try {
        const QString text = TxtCode->text().trimmed();
        const CodeBoxFind found = findTypedCode(gConn, text, dtpDate->Value());
        if (const std::optional<ProductCodeName>& p = found.product) {
            const QString code = p->code;
            if (TxtCode->text().isEmpty() || TxtCode->text() == code) return;
            takeTypedProduct(*p, true, {kMfr, kBatch, kExpiry, kCF});
            setCell(kAmount, formatted(Money()));
            fillBatches(code, false);
            Calc_TotAmt();
            return;
        }
        const std::optional<BarcodeBatch>& b = found.batch;
        if (!b) {
            strPCode.clear();
            for (int c = kProduct; c <= kRate; ++c) setCell(c, QString());
            setCell(kAmount, formatted(Money()));
            Calc_TotAmt();
            blnProdFound = false;
            return;
        }
        fillBatches(b->productCode, false);
        takeBarcodeBatch(*b, {kMfr, kCF}, kBatch, kExpiry);
        setCell(kAmount, formatted(Money()));
        Calc_TotAmt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmMR::codeValidate() {
    try {
        takeTypedCode([this] { SelectProdName(); });
        fillBatches(cell(kCode), false);
        if (flxProduct->Col() != kCode) ProdShowCross();
        hideEditor(TxtCode);
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmMR::SelectProdName() { lookUpLeftCode({kMfr, kBatch, kExpiry}, kRate); }

void frmMR::batchKeyDown(int& keyCode, int& shift) {
    const int col = flxProduct->Col();
    const auto back = [this] { backToEntryColumn(flxProduct, kCode); };
    const auto toQty = [this, col] { flxProduct->setCol(col + 3); };
    editorKey(keyCode, shift,
              {.caret = bcBatch->SelStart(),
               .length = int(bcBatch->Text().size()),
               .enter =
                   [this, col] {
                       const QString text = bcBatch->Text();
                       setCell(kBatch, text);
                       // A code the product's list holds is that batch, typed or picked.
                       const int listed = bcBatch->ListTextIndex(text);
                       if (listed >= 0 && bcBatch->ListIndex() != listed) bcBatch->setListIndex(listed);
                       blnNewBatch = listed < 0;
                       flxProduct->setCol(blnNewBatch ? col + 1 : col + 3);
                   },
               .left = back,
               .right = toQty,
               .shiftUpDown = [this](int delta) { moveToRow(delta); }});
}

void frmMR::batchValidate() {
    try {
        const QString text = bcBatch->Text();
        if (text != cell(kBatch) && !text.isEmpty()) {
            setCell(kBatch, text);
            FillBatchDetails(cell(kCode), cell(kBatch));
        }
        const int listed = bcBatch->ListTextIndex(text);
        blnNewBatch = !text.isEmpty() && listed < 0;
        ProdShowCross();
    } catch (const std::exception& e) {
        tell(e);
    }
}

// An expiry month must lie after the current month.
bool frmMR::expiryTooEarly(const QDate& month) const {
    const QDate today = QDate::currentDate();
    return month.year() * 12 + month.month() <= today.year() * 12 + today.month();
}

void frmMR::expiryKeyDown(int& keyCode, int& shift) {
    const int col = flxProduct->Col();
    if (keyCode == KeyCodes::vbKeyReturn && !(shift & KeyCodes::ShiftMask)) {
        keyCode = 0;
        if (expiryTooEarly(dpExpiry->Value())) {
            MsgBox::show(QStringLiteral("Expiry date should not be less than current date"), MsgBox::Information,
                         kCaption, this);
            return;
        }
        flxProduct->setCol(col + 2);
        return;
    }
    // With Shift only; Right stops at the quantity.
    editorKey(keyCode, shift,
              {.shiftLeft = [this, col] { flxProduct->setCol(col - 1); },
               .shiftRight = col == kQty ? std::function<void()>() : [this, col] { flxProduct->setCol(col + 1); },
               .shiftUpDown = [this](int delta) { moveToRow(delta); }});
}

void frmMR::qtyKeyDown(int& keyCode, int& shift) {
    if (quantityKeyRefused(keyCode)) return;
    const int row = flxProduct->Row();
    const int col = flxProduct->Col();
    const auto back = [this] { backToEntryColumn(flxProduct, kCode); };
    const auto step = [this](int delta) { moveToRow(delta); };
    editorKey(keyCode, shift,
              {.caret = TxtQty->SelStart(),
               .enter =
                   [this, row, col] {
                       if (row != flxProduct->Rows() - 1) flxProduct->setRow(row + 1);
                       else if (!blnNewBatch || (col == kRate && !cell(kRate).isEmpty())) ProdNewRow();
                       else flxProduct->setCol(col + 1);
                   },
               .left = back,
               .upDown = step});
}

void frmMR::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT expirydate, purrate, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode});
        if (rs.eof()) {
            // A batch code not on file is the new batch this receipt brings: the
            // expiry month and the rate given to it stay with its line (the
            // rate is cleared where the line takes another batch). Without a
            // batch code the line has no expiry, and no rate.
            const bool brought = !batchCode.trimmed().isEmpty();
            if (!brought && !blnNewBatch) setCell(kExpiry, QString());
            if (!brought) setCell(kRate, formatted(Money()));
            setCell(kCF, QStringLiteral("1"));
            if (!brought) setCell(kAmount, formatted(Money()));
        } else {
            setCell(kExpiry, monthText(rs.value(QStringLiteral("expirydate")).toDate()));
            setCell(kCF, fnFormatNumber(QString::number(rs.value(QStringLiteral("cf")).toInt())));
            setCell(kRate, formatted(rs.money(QStringLiteral("purrate"))));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
    }
}

void frmMR::Calc_Amt() {
    // A positive amount alone does not make a row complete.
    showLineAmount(
        !cell(kCode).trimmed().isEmpty(),
        [this] {
            return PurchaseLineEngine::untaxedAmount(Money::fromLeadingNumber(cell(kRate)),
                                                     Quantity::fromLeadingNumber(cell(kQty)));
        },
        true);
}

void frmMR::ProdShowCross() {
    const bool complete = !cell(kCode).trimmed().isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).trimmed().isEmpty() &&
                          !cell(kExpiry).isEmpty() && leadingWholeNumber(cell(kCF).trimmed()) > 0 &&
                          Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                          Money::fromLeadingNumber(cell(kAmount)).isPositive();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

// The grand total in the chosen currency: a new receipt looks the rate up at
// every change; a recalled one keeps the rate it was saved with (the control
// holds it until a currency is picked).
void frmMR::convertGrandTotal() {
    if (!currencyCvtr->isVisible() || currencyCvtr->ListIndex() < 0) return;
    currencyCvtr->setLocalCurrencyAmt(Money::fromLeadingNumber(lblGrandTotAmt->text()));
    currencyCvtr->calculate();
}
