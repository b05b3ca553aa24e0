#include "sales/frmDeliveryNote.h"

#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/books/LedgerBalances.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "sales/SalesLineEngine.h"
#include "stock/StockItemColumns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace StockItemColumns;
constexpr int kCf = 7, kQty = 8, kMulti = 9, kRate = 10, kAmount = 11;
const QString kCaption = QStringLiteral("Delivery Note");
constexpr int kLayoutSlot = 8;

const QString kItemFormat = QStringLiteral(
    "^   |>Sl No:|<Code          |<Product                                          |<Manufacturer                  "
    "|<Batch              |<Expiry Date               |>CF       |>Qty         |<Multi Rate      |>Rate         "
    "|>Amount             ||");

// Column widths kept in the user settings: grid column, key and the setting
// that must be on.
const auto kWidthKeys = stockWidthKeys({{kCf, "Packing"}, {kQty, "Quantity"}, {kMulti, "MultyRate", &gBlnMultiSaleRate},
                                        {kRate, "Rate"}, {kAmount, "Amount"}});


using namespace EntryTexts;
// The list on the item `text` names; no item, and no text, when it names none.
void showListed(BCombo& list, const QString& text) {
    const int item = list.ListTextIndex(text);
    if (item >= 0) list.setListIndex(item);
    else list.setText(QString());
}

int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit()) ++end;
    return t.left(end).toInt();
}

// A file in the layouts folder is stored relative to it, so the company keeps
// working from another installation.
LayoutChoice noteLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Delivery Note &    (*.dnz)|*.dnz"), kCaption);
}

}  // namespace

frmDeliveryNote::frmDeliveryNote(QWidget* parent)
    : StockEntryWindow(parent, QStringLiteral("frmDeliveryNote"), kCaption, gConn) {
    frame_.widthSection = kCaption;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kCaption;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("OutFlow");
    frame_.chooseLayout = [this] { noteLayoutChoice(this).choose(LayoutChoice::standardDialog, &layoutChosen_); };
    frame_.numberEnter = NumberEnter::RecallWhileNew;
    frame_.editMustShow = true;
    frame_.clearMustShow = true;
    frame_.stepFloor = StepFloor::AboveOne;
    frame_.focusAfterKey = true;
    frame_.recallFocusMustShow = true;
    // After the day's closing the note takes the voucher date; the picker shows it only once it is taken.
    frame_.closingDate = ClosingDate::ShownIfTaken;
    frame_.printTakesVoucherDate = false;
    frame_.savedAsStyle = MsgBox::OkOnly;
    frame_.deleteTitle = fnAppTitle();
    frame_.emptiedRowMarked = true;
    buildControls();
    wireFrame();
}

void frmDeliveryNote::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTip(QStringLiteral("Enter Voucher No."));
    for (QWidget* w : {udVoucher, static_cast<QWidget*>(udVoucherUp), static_cast<QWidget*>(udVoucherDown)})
        w->setFocusPolicy(Qt::NoFocus);

    auto* frame = named(new QWidget(this), "Frame1");
    bcDepot = named(new BCombo(frame), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    lblFromDepot = named(new QLabel(QStringLiteral("Depot"), frame), "lblFromDepot");
    bcPartyAcc = named(new BCombo(frame), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    Label1 = named(new QLabel(QStringLiteral("*Cash/Supplier A/c"), frame), "Label1");
    LblBalance = named(new QLabel(QStringLiteral("0.00"), frame), "LblBalance");
    LblBalance->setAutoFillBackground(true);
    {
        QPalette p = LblBalance->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 206));
        LblBalance->setPalette(p);
        LblBalance->setFont(QFont(QStringLiteral("Arial")));
    }
    LblBalance->hide();
    ncRefNo = named(new QLineEdit(frame), "ncRefNo");
    ncRefNo->setMaxLength(15);
    ncRefNo->setToolTip(QStringLiteral("Enter Ref. No."));
    txtRmk = named(new QLineEdit(frame), "txtRmk");
    txtRmk->setMaxLength(49);
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(lblFromDepot, 0, 0);
    frameLayout->addWidget(bcDepot, 0, 1);
    frameLayout->addWidget(Label1, 1, 0);
    frameLayout->addWidget(bcPartyAcc, 1, 1);
    frameLayout->addWidget(LblBalance, 1, 2);
    frameLayout->addWidget(named(new QLabel(QStringLiteral("Ref No"), frame), "Label2"), 0, 3);
    frameLayout->addWidget(ncRefNo, 0, 4);
    frameLayout->addWidget(named(new QLabel(QStringLiteral("Remarks"), frame), "Label5"), 1, 3);
    frameLayout->addWidget(txtRmk, 1, 4);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(named(new QWidget, "tabAdjustment"), QStringLiteral("&Adjustment"));

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    TxtQty = makeQuantityEditor(prodPage);
    bcSalesRate = named(new BCombo(prodPage), "bcSalesRate");
    auto* txtQty1 = named(new NumericText(prodPage), "txtQty1");
    txtQty1->setMaxLength(10);
    txtQty1->setToolTip(QStringLiteral("Enter quantity"));
    txtQty1->hide();
    layOutItemPage(prodPage);

    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter discount"));
    txtCashDisc->setMaxLength(14);
    lblGrandTotAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblGrandTotAmt");
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt}) styleTotalLabel(l);
    currency = named(new CurrencyCvtr(this), "CurrencyCvtr");
    currency->setToolTip(QStringLiteral("Select currency"));
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);

    QGridLayout* header = numberHeader("lblVNo");
    header->addWidget(frame, 1, 0, 1, 4);
    auto* foot = new QGridLayout;
    foot->addWidget(currency, 0, 0, 2, 1);
    foot->setColumnStretch(1, 1);
    foot->addWidget(named(new QLabel(QStringLiteral("Cash Discount"), this), "Label3"), 0, 2);
    foot->addWidget(txtCashDisc, 0, 3);
    foot->addWidget(named(new QLabel(QStringLiteral("Grand Total"), this), "Label4"), 1, 2);
    foot->addWidget(lblGrandTotAmt, 1, 3);
    QHBoxLayout* buttons = layOutVoucher(this, header, stSales, {foot},
                                         {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}, 12000, 7500);
    buttons->insertWidget(0, chkPrint);
    buttons->insertStretch(1, 1);

    flxProduct->setCols(14);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kItemFormat);
    flxProduct->setColWidth(12, 0);
    flxProduct->setColWidth(13, 0);
    hideAll({TxtCode, TxtQty, bcBatch, bcSalesRate});

    QWidget* order[] = {txtBillNo, dtpDate,     bcDepot, bcPartyAcc, ncRefNo, txtRmk,  stSales,   flxProduct,
                        txtCashDisc, currency, chkPrint, CmdSave,    cmdedit, CmdDelete, CmdPrint, CmdClear,
                        cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    tabFromEditorsLeavesGrid();
    TxtCode->setFocusPolicy(Qt::ClickFocus);
    bcSalesRate->setTabStop(false);

    // ---- item grid
    wireItemEditors(QStringLiteral("\\'|"), true, kQty, QuantityLeft::Stays);
    connect(bcSalesRate, &BCombo::KeyDown, this, &frmDeliveryNote::rateKeyDown);
    connect(bcSalesRate, &BCombo::Click, this, [this] {
        if (bcSalesRate->isVisible() && !blnGridLocked) FillBatchDetails(cell(kCode), cell(kBatch));
    });
    connect(bcSalesRate, &BCombo::Validate, this, [this](bool&) {
        if (!bcSalesRate->isVisible() || hidingEditor_ || blnGridLocked) return;
        setCell(kMulti, bcSalesRate->Text());
        if (bcSalesRate->ListIndex() < 0) bcSalesRate->setText(QString());
        ProdShowCross();
        hideEditor(bcSalesRate);
    });

    // ---- header and foot
    dateEnterMovesOn();
    // The picker's range (sbSetPeriodPicker: the period, widened to the date it
    // holds) refuses a date typed outside it; a date taken stays as typed and,
    // left, the range is the period again, widened only to that date.
    connect(dtpDate, &DatePicker::Validate, this,
            [this](bool&) { sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value())); });

    connect(bcDepot, &BCombo::Click, this, [this] {
        intDCode = bcDepot->Text().trimmed().isEmpty() || bcDepot->ListIndex() < 0
                       ? gDefaultDepot
                       : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    for (BCombo* picker : {bcDepot, bcPartyAcc}) {
        connect(picker, &BCombo::GotFocus, this, [this, picker] { showBalance(picker); });
        connect(picker, &BCombo::KeyUp, this, [this, picker](int&, int&) { showBalance(picker); });
        connect(picker, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) sbSendTab();
        });
        connect(picker, &BCombo::Validate, this, [this, picker](bool&) { pickerValidate(picker); });
    }

    // The reference and the remarks take no quote, backslash or bar; Enter moves on.
    for (QLineEdit* box : {ncRefNo, txtRmk}) {
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'' || a == '\\' || a == '|') a = 0;
        };
    }
    enterTabs(chkPrint);
    // The tab strip passes the focus on to the grid.
    BoxEvents* tabs = boxFilter(stSales->tabBar());
    tabs->focusIn = [this] { flxProduct->setFocus(); };

    wireCashDiscount(txtCashDisc, [this] { Calc_GrandTot(); }, [this] { return moneyOf(lblNetAmt->text()); });
    connect(currency, &CurrencyCvtr::ComboClick, this, [this] {
        currency->setLocalCurrencyCode(gLocalCurrency);
        currency->setLocalCurrencyAmt(moneyOf(lblGrandTotAmt->text()));
    });
}

// ---- opening ----------------------------------------------------------------------------------

bool frmDeliveryNote::opensWindow() {
    bool ok = false;
    try {
        ok = SetSalesAcc();
    } catch (const std::exception& e) {
        tell(e);
    }
    if (!ok) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, fnAppTitle(), this);
        return goesAtOnce();
    }
    loadedOk_ = true;
    return true;
}

bool frmDeliveryNote::prepareWindow() {
    currency->setVisible(gBlnMultiCurrency);
    // The control reads the currencies over the company connection itself.
    if (gBlnMultiCurrency) currency->Connect(gConn, gLocalCurrency);
    bcPartyAcc->Clear();
    for (const DeliveryNoteStore::Party& p : store_.parties()) {
        bcPartyAcc->AddItem(p.name);
        bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
        bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), 0);
    }
    bcSalesRate->Clear();
    const QStringList rates = deliveryRateTypes(gCompDistributor);
    for (int i = 0; i < rates.size(); ++i) {
        bcSalesRate->AddItem(rates[i]);
        bcSalesRate->setItemText(bcSalesRate->NewIndex(), deliveryRateColumn(i));
    }
    stSales->setTabEnabled(1, false);
    return true;
}

void frmDeliveryNote::widthsLoaded() {
    if (!gBlnMultiSaleRate) flxProduct->setColWidth(kMulti, 0);
    flxProduct->setColWidth(12, 0);
    flxProduct->setColWidth(13, 0);
}

// The multi-rate width is cleared with the others even while that column is off.
void frmDeliveryNote::widthsCleared() {
    if (!gBlnMultiSaleRate) sbSaveColWidths(kCaption, QStringLiteral("MultyRate"), 0);
}

bool frmDeliveryNote::SetSalesAcc() { return store_.hasDepotIssueAccount(); }

void frmDeliveryNote::showBalance(BCombo* picker) {
    try {
        LblBalance->setVisible(true);
        LblBalance->setText(clsAccount(gConn).AccBalance(picker->Text()));
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmDeliveryNote::pickerValidate(BCombo* picker) {
    showListed(*picker, picker->Text());
    LblBalance->setVisible(false);
}

void frmDeliveryNote::clearEntries() {
    blnEditMode = false;
    intDCode = gDefaultDepot;
    sbFillDepot(bcDepot);
    dtpDate->setEnabled(true);
    clearDepotAndParty(lblFromDepot, bcDepot, bcPartyAcc, ncRefNo);
    ncRefNo->setFocusPolicy(Qt::StrongFocus);
    clearItemsAndFoot();
    bcBatch->setListIndex(-1);
    sbSelectItemData(bcDepot, gDefaultDepot);
    intDCode = gDefaultDepot;
    bcDepot->setEnabled(gBlnDepot);
    bcDepot->setTabStop(gBlnDepot);
    // A shown note's exchange rate is not the next note's.
    currency->clearForNew();
    resetVoucherButtons();
    clearItemGrid();
    flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
    flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 750 : 0);
    stSales->setCurrentIndex(0);
    blnArrowMove = false;
}

void frmDeliveryNote::InitGrid() {
    try {
        flxProduct->setTag(DeliveryNoteStore::kTransType);
        sbSetDefaultAcc(gConn, this);
    } catch (const std::exception& e) {
        tell(e);
    }
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmDeliveryNote::showVoucher(const StoredDeliveryNote& v) {
    // The note keeps its own rate while shown, until a currency is picked.
    currency->showRecalled(v.currencyCode, v.exRate);
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    sbSelectItemData(bcDepot, v.depot);
    intDCode = v.depot;
    showStoredFoot(v.remarks, v.cashDisc, v.amount);
    Calc_GrandTot();  // the grand total, converted at the note's own rate
    const int party = v.partyCode.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(v.partyCode);
    bcPartyAcc->setListIndex(party);
    if (party < 0) bcPartyAcc->setText(QString());
    ncRefNo->setText(v.refNo);

    // A note stored without lines shows none: one empty row, marked, as a
    // cleared grid (never the lines shown before it).
    emptyItemRows();
    if (v.lines.isEmpty()) {
        flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    } else {
        const QStringList rates = deliveryRateTypes(gCompDistributor);
        ProductLookup* names = gProductCache();
        int r = 0;
        for (const StoredDeliveryNoteLine& l : v.lines) {
            ++r;
            const QVariant name = names ? names->GetName(l.line.productCode) : QVariant();
            const QStringList cells = {QString(),
                                       QString::number(r),
                                       l.line.productCode,
                                       name.toString(),
                                       l.manufacturer,
                                       l.line.batchCode,
                                       monthText(l.expiry),
                                       fnFormatNumber(QString::number(l.line.cf)),
                                       formattedQty(l.line.qty),
                                       rates.value(l.line.rateId),
                                       formatted(l.line.rate),
                                       formatted(l.line.amount())};
            putItemRow(r, cells);
            flxProduct->setRow(r);
        }
    }
    stSales->setCurrentIndex(0);
    return dtpDate->Value();
}

void frmDeliveryNote::lockEntry() {
    setEnabledAll({TxtCode, TxtQty, bcBatch}, false);
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    currency->setEnabled(false);
    dtpDate->setEnabled(false);
    bcDepot->setEnabled(false);
    bcDepot->setTabStop(false);
    setEnabledAll({txtRmk, txtCashDisc, bcPartyAcc, ncRefNo}, false);
}

void frmDeliveryNote::unlockEntry() {
    setEnabledAll({TxtCode, TxtQty, bcBatch}, true);
    blnEditMode = true;
    currency->setEnabled(true);
    dtpDate->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    lblFromDepot->setVisible(gBlnDepot);
    txtRmk->setEnabled(true);
    txtCashDisc->setEnabled(true);
    for (BCombo* b : {bcDepot, bcPartyAcc}) {
        b->setEnabled(true);
        b->setTabStop(true);
    }
    ncRefNo->setEnabled(true);
    ncRefNo->setFocusPolicy(Qt::StrongFocus);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<DeliveryNoteLine> frmDeliveryNote::savableLines(QList<int>* markedRows) const {
    return itemLines<DeliveryNoteLine>(markedRows, EmptyCodeRows::Taken, kBatch, [this](DeliveryNoteLine& l, int r) {
        l.productName = flxProduct->TextMatrix(r, kProduct);
        l.qty = qtyOf(flxProduct->TextMatrix(r, kQty));
        l.cf = leadingNumber(flxProduct->TextMatrix(r, kCf));
        l.rate = moneyOf(flxProduct->TextMatrix(r, kRate));
        l.rateId = deliveryRateId(flxProduct->TextMatrix(r, kMulti), gCompDistributor);
    });
}

bool frmDeliveryNote::headerReady() {
    if (bcDepot->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
        if (bcDepot->isEnabled() && bcDepot->isVisible()) bcDepot->setFocus();
        return false;
    }
    if (bcPartyAcc->ListIndex() < 0 || bcPartyAcc->Text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, kCaption, this);
        if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
        return false;
    }
    return true;
}

bool frmDeliveryNote::readLines(QList<int>& unsaved) {
    return takeLines(voucher_, [&] { return savableLines(&unsaved); });
}

bool frmDeliveryNote::voucherChecks() {
    voucher_.number = typedNumber();
    voucher_.date = dtpDate->Value();
    voucher_.depot = intDCode;
    voucher_.partyCode = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
    voucher_.remarks = txtRmk->text();
    voucher_.refNo = ncRefNo->text();
    voucher_.cashDisc = moneyOf(txtCashDisc->Text());
    voucher_.exRate = currency->conversionRate();
    voucher_.currencyCode = currency->ListIndex() >= 0 ? currency->ItemText(currency->ListIndex()) : QString();
    // The grand total of what is saved: the complete rows less the discount.
    if ((voucher_.total() - voucher_.cashDisc).isNegative()) {
        MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
        stSales->setCurrentIndex(1);
        return false;
    }
    if (gNStock != 0) {
        const StockVerdict verdict = negativeStockVerdict(gNStock, store_.shortOfStock(voucher_, blnNewVoucher));
        if (verdict.kind == StockVerdict::Ask &&
            MsgBox::show(verdict.message, MsgBox::YesNo | MsgBox::Information, kCaption, this) != MsgBox::Yes)
            return false;
        if (verdict.kind == StockVerdict::Refuse) {
            MsgBox::show(verdict.message, MsgBox::Information, kCaption, this);
            return false;
        }
    }
    return true;
}

Outcome frmDeliveryNote::saveVoucher(bool isNew, int* saved) {
    voucher_.date = dtpDate->Value();
    return store_.save(voucher_, isNew, saved, recalledVoucher());
}

bool frmDeliveryNote::mayDelete(int number) {
    // Asked before the deletion's transaction; the deletion checks the
    // reference again inside it.
    const auto invoice = [&] {
        const std::optional<int> ref = store_.referredBy(number);
        return ref ? QString::number(*ref) : QString();
    };
    return deletionAllowed([&] { return store_.recall(number).has_value(); }, QStringLiteral(" Record Not found"),
                           {invoice, QStringLiteral("Transaction already made against the DN:"), fnAppTitle()});
}

void frmDeliveryNote::PrintData() { printVoucher(); }

DeliveryNotePrintData frmDeliveryNote::textPrintData() const {
    DeliveryNotePrintData d;
    d.companyName = gCompName;
    d.companyAddress = gCompAddress;
    d.billNo = txtBillNo->Text();
    d.date = dtpDate->Value();
    d.netAmount = lblNetAmt->text();
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        DeliveryNotePrintRow row;
        row.cross = flxProduct->TextMatrix(r, kMark);
        row.name = flxProduct->TextMatrix(r, kProduct);
        row.batch = flxProduct->TextMatrix(r, kBatch);
        row.expiry = QLocale::c().toDate(flxProduct->TextMatrix(r, kExpiry), QStringLiteral("MMM/yyyy"));
        row.rate = flxProduct->TextMatrix(r, kRate);
        row.qty = flxProduct->TextMatrix(r, kQty);
        row.amount = flxProduct->TextMatrix(r, kAmount);
        d.rows << row;
    }
    return d;
}

void frmDeliveryNote::PrintHeader(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintHeader(textPrintData());
    if (!o.ok()) o.show(this);
}

void frmDeliveryNote::PrintBody(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintBody(textPrintData());
    if (!o.ok()) o.show(this);
}

void frmDeliveryNote::PrintFooter(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintFooter(textPrintData());
    if (!o.ok()) o.show(this);
}

void frmDeliveryNote::setLayoutFile(const QString& fileName) { noteLayoutChoice(this).store(fileName); }

// ---- keys of the window -----------------------------------------------------------------------

bool frmDeliveryNote::windowKey(int& code, int) {
    if (code == KeyCodes::vbKeyF2 && stSales->isAncestorOf(focusWidget())) {
        code = 0;
        flxProduct->setCol(kProduct);
        return true;
    }
    if (code == KeyCodes::vbKeyF1 + 6) {  // F7 acts on its release (onRelease)
        code = 0;
        return true;
    }
    return false;
}

// ---- the item grid ----------------------------------------------------------------------------

QList<QWidget*> frmDeliveryNote::gridEditors() const { return {TxtCode, TxtQty, bcBatch, bcSalesRate}; }

void frmDeliveryNote::hideEditors() {
    for (QWidget* w : gridEditors())
        if (!w->isHidden()) hideEditor(w);  // shown, though perhaps on a tab not in front
}

bool frmDeliveryNote::shown(int col) const { return flxProduct->ColWidth(col) > 15; }

void frmDeliveryNote::gridEnterCell() {
    enterItemCell({
        codeEnters(),
        {kProduct, kBatch,
         [this] {
             ProductLookup* list = gProductCache();
             if (!list) return;
             // The list opens while the row's name is the list's own for its code.
             const QString listed = list->GetName(cell(kCode)).toString();
             if (cell(kProduct) != listed) {
                 flxProduct->setCol(kBatch);
                 return;
             }
             const ProductPick pick = showProductList(*list, 1000);
             if (takePickedProduct(pick)) {
                 flxProduct->setCol(kBatch);
                 bcBatch->setFocus();
             }
         }},
        {kBatch, kQty,
         [this] {
             gridView_.GridEnterCell(bcBatch, kBatch, QString());
             fillBatches(cell(kCode), false, !(gBlnHideNoStock && !blnEditMode));
             showListed(*bcBatch, cell(kBatch));
             bcBatch->setFocus();
         }},
        quantityEnters(kQty, [this] { FillBatchDetails(cell(kCode), cell(kBatch)); }),
        {kMulti, kAmount,
         [this] {
             gridView_.GridEnterCell(bcSalesRate, kMulti, QString());
             showListed(*bcSalesRate, cell(kMulti));
             bcSalesRate->setFocus();
         }},
    });
}

void frmDeliveryNote::gridLeaveCell() {
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        const QString typed = TxtCode->text().trimmed();
                        ProductLookup* list = gProductCache();
                        const QString name = list ? list->GetName(typed).toString() : QString();
                        if (typed.isEmpty() || name.isEmpty()) return false;
                        // The line keeps the master's code, in its letter case, whatever case was typed.
                        setCell(kCode, masterProductCode(gConn, typed));
                        setCell(kProduct, name);
                        hideEditor(TxtCode);
                        TxtCode->clear();
                        fillBatches(cell(kCode), false, !gBlnHideNoStock);
                        SelectMGFR(cell(kCode));
                        flxProduct->setCol(kBatch);
                        bcBatch->setFocus();
                        return true;
                    }},
                   {kProduct, nullptr,
                    [this] {
                        hideEditor(TxtCode);
                        return true;
                    }},
                   {kBatch, bcBatch,
                    [this] {
                        if (bcBatch->Text() != cell(kBatch)) FillBatchDetails(cell(kCode), bcBatch->Text());
                        const QString text = bcBatch->Text();
                        setCell(kBatch, text);
                        showListed(*bcBatch, text);
                        hideEditor(bcBatch);
                        return true;
                    }},
                   quantityLeaves(kQty),
                   {kMulti, bcSalesRate,
                    [this] {
                        showListed(*bcSalesRate, bcSalesRate->Text());
                        setCell(kMulti, bcSalesRate->Text());
                        hideEditor(bcSalesRate);
                        return true;
                    }}},
                  Untaken::Stays, Untaken::Stays);
}

void frmDeliveryNote::SelectProdName() { lookUpLeftCode({kMfr, kBatch, kExpiry}, kRate); }

void frmDeliveryNote::codeValidate() {
    try {
        if (TxtCode->text() != cell(kCode)) SelectProdName();
        setCell(kCode, TxtCode->text());
        fillBatches(TxtCode->text(), false);
        ProdShowCross();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmDeliveryNote::codeLeft() {
    if (blnGridLocked) return;
    codeValidate();
    hideEditor(TxtCode);
}

void frmDeliveryNote::codeKeyDown(int& keyCode, int& shift) {
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.upDown = [this](int delta) {
        // The row change does not commit the typed code (only the box's validation does).
        blnArrowMove = true;
        codeValidate();
        hideEditor(TxtCode);
        enterRow(delta);
    };
    editorKey(keyCode, shift, keys);
}

void frmDeliveryNote::batchKeyDown(int& keyCode, int& shift) {
    const auto toQty = [this] { flxProduct->setCol(kQty); };
    editorKey(keyCode, shift,
              {.caret = bcBatch->SelStart(),
               .length = int(bcBatch->Text().size()),
               .enter =
                   [this] {
                       setCell(kBatch, bcBatch->Text());
                       flxProduct->setCol(kQty);
                   },
               .left = [this] { flxProduct->setCol(kProduct); },
               .shiftLeft = [this] { previousEntryColumn(); },
               .right = toQty,
               .shiftUpDown = [this](int delta) { enterRow(delta); }});
}

void frmDeliveryNote::batchValidate() {
    try {
        if (bcBatch->Text() != cell(kBatch)) FillBatchDetails(cell(kCode), bcBatch->Text());
        const QString text = bcBatch->Text();
        setCell(kBatch, text);
        showListed(*bcBatch, text);
        hideEditor(bcBatch);
        ProdShowCross();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmDeliveryNote::rateKeyDown(int& keyCode, int& shift) {
    const auto back = [this] { previousEntryColumn(); };
    editorKey(keyCode, shift,
              {.caret = bcSalesRate->SelStart(),
               .enter =
                   [this] {
                       setCell(kMulti, bcSalesRate->Text());
                       nextRowOrNew();
                   },
               .left = back,
               .shiftRight = [] {},  // no entry column lies to its right
               .shiftUpDown = [this](int delta) { enterRow(delta); }});
}

void frmDeliveryNote::qtyKeyDown(int& keyCode, int& shift) {
    if (shift & ~KeyCodes::ShiftMask) return;
    if (quantityKeyRefused(keyCode)) return;
    const bool toRateType = shown(kMulti) && gBlnMultiSaleRate;
    if (keyCode == KeyCodes::vbKeyRight && shift == 0 && toRateType) {
        keyCode = 0;
        flxProduct->setCol(kMulti);
        return;
    }
    const auto back = [this] { previousEntryColumn(); };
    const auto step = [this](int delta) { enterRow(delta); };
    editorKey(keyCode, shift,
              {.caret = TxtQty->SelStart(),
               .enter =
                   [this, toRateType] {
                       if (toRateType) flxProduct->setCol(kMulti);
                       else nextRowOrNew();
                   },
               .left = back,
               .upDown = step});
}

void frmDeliveryNote::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT ExpiryDate, cf, SalesRate, SalesRate2, MRP, PTR FROM ProductBatch "
                           "WHERE PCode = ? AND BatchCode = ?"),
            {productCode.trimmed(), batchCode});
        if (!bcSalesRate->isVisible() && cell(kBatch) == bcBatch->Text()) return;
        // The rate column: the picked rate type, else the row's, else the company default.
        int rateId = -1;
        if (bcSalesRate->isVisible()) rateId = bcSalesRate->ListIndex();
        else rateId = bcSalesRate->ListTextIndex(cell(kMulti));
        QString column = rateId >= 0 ? deliveryRateColumn(rateId) : gDefSalesRate;
        if (column.isEmpty()) column = QStringLiteral("SalesRate");
        if (rs.eof()) {
            setCell(kExpiry, QString());
            setCell(kMulti, QString());
            setCell(kRate, formatted(Money()));
            setCell(kCf, QStringLiteral("1"));
            setCell(kAmount, formatted(Money()));
        } else {
            if (bcBatch->isVisible()) setCell(kBatch, bcBatch->Text());
            setCell(kExpiry, monthText(rs.value(QStringLiteral("ExpiryDate")).toDate()));
            setCell(kCf, fnFormatNumber(rs.quantity(QStringLiteral("cf")).toString()));
            const int entry = bcSalesRate->ItemTextIndex(column);
            setCell(kMulti, entry >= 0 ? bcSalesRate->List(entry) : QString());
            // Only the four rate columns are read, whatever the settings name.
            const int known = deliveryRateTypes(false).size();
            bool valid = false;
            for (int i = 0; i < known; ++i) valid = valid || deliveryRateColumn(i).compare(column, Qt::CaseInsensitive) == 0;
            setCell(kRate, formatted(valid ? rs.money(column) : Money()));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmDeliveryNote::Calc_Amt() {
    showLineAmount(
        !cell(kCode).isEmpty(), [this] { return SalesLineEngine::untaxedAmount(moneyOf(cell(kRate)), qtyOf(cell(kQty))); },
        false, fnFormatNumber(QStringLiteral("0.000")));
}

void frmDeliveryNote::ProdShowCross() {
    const bool complete = !cell(kCode).isEmpty() && !cell(kProduct).isEmpty() &&
                          !(gBlnManufacturer && cell(kMfr).isEmpty()) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && qtyOf(cell(kCf)).isPositive() &&
                          qtyOf(cell(kQty)).isPositive() && moneyOf(cell(kAmount)).isPositive();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

// The grand total in the chosen currency.
void frmDeliveryNote::grandTotalShown() {
    if (currency->ListIndex() >= 0) {
        currency->setLocalCurrencyAmt(moneyOf(lblGrandTotAmt->text()));
        currency->calculate();
    }
}
