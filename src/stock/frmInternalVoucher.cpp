#include "stock/frmInternalVoucher.h"
#include "core/hooks/OwedListRows.h"
#include "core/books/AddLessRows.h"
#include "stock/StoredLineCells.h"
#include "stock/StockItemColumns.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerSql.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/BoxEvents.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "stock/TypeLayoutChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

namespace {

using namespace StockItemColumns;
constexpr int kCf = 7, kQty = 8, kRate = 9, kAmount = 10;
constexpr int aKind = 2, aAccount = 3, aAmount = 4;
const QString kAdd = QStringLiteral("Add");
const QString kLess = QStringLiteral("Less");

// Column widths kept in the user settings: grid column and key.
const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kBatch, "Batch"}, {kExpiry, "Expiry"},
                                     {kCf, "CF"},     {kQty, "Quantity"}, {kRate, "Rate"},   {kAmount, "Amount"}};

using namespace EntryTexts;

}  // namespace

frmInternalVoucher::frmInternalVoucher(const InternalVoucherType& type, QWidget* parent)
    : StockVoucherWindow(parent, type.windowName, type.caption, gConn, type), type_(type) {
    frame_.widthSection = type.widthSection;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = type.colourSection;
    frame_.amountColumn = kAmount;
    frame_.printKey = type.printKey;
    frame_.chooseLayout = [this] {
        layoutChoice().choose(LayoutChoice::standardDialog, &layoutChosen_);
    };
    frame_.stepFloor = StepFloor::AboveOne;
    frame_.focusAfterKey = type.kind == InternalKind::Receipt;
    frame_.deleteTitle = type.caption;
    frame_.refusedDelete = RefusedDelete::Stays;
    buildControls();
    frame_.itemTabs = stSales;
    wireFrame();
    tabFromEditorsLeavesGrid();
}

void frmInternalVoucher::buildControls() {
    const bool receipt = type_.kind == InternalKind::Receipt;
    makeNumberAndDate();
    udVoucher->setFocusPolicy(Qt::NoFocus);
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select depot"));
    lblFromDepot = named(new QLabel(type_.depotLabel, this), "lblFromDepot");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(QStringLiteral("Add remarks"));
    txtRmk->setMaxLength(type_.remarksLength);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjustment");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Adjustment"));

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtCode->setMaxLength(15);
    TxtQty = makeQuantityEditor(prodPage);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    layOutItemPage(prodPage);

    flxadjust = named(new FlexGrid(adjPage), "flxadjust");
    cboaddless = named(new QComboBox(adjPage), "cboaddless");
    cboaddless->addItems({kAdd, kLess});
    cboaddless->setCurrentIndex(-1);
    txtAmt = named(new NumericText(adjPage), "txtAmt");
    txtAmt->setMaxLength(type_.amountLength);
    if (receipt) {
        cboaddless->setToolTip(QStringLiteral("Select add or less"));
        txtAmt->setToolTip(QStringLiteral("Enter amount"));
    }
    lblAdjustTot = named(new QLabel(QStringLiteral("0.000"), adjPage), "lblAdjustTot");
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);
    auto* adjRow = new QHBoxLayout;
    if (type_.showsAccountBalance) {
        lblABalance = named(new QLabel(adjPage), "lblABalance");
        adjRow->addWidget(lblABalance);
    }
    adjRow->addStretch(1);
    adjRow->addWidget(named(new QLabel(QStringLiteral("Adjust Amount"), adjPage), "Label6"));
    adjRow->addWidget(lblAdjustTot);
    adjLayout->addLayout(adjRow);

    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter discount amount"));
    lblGrandTotAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblGrandTotAmt");
    for (QLabel* l : {lblNetAmt, lblAdjustTot, lblGrandTotAmt}) styleTotalLabel(l);
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);

    QGridLayout* header = numberHeader("lblVNo");
    addDepotAndRemarks(header, this, lblFromDepot, bcPartyAcc, txtRmk);
    auto* foot = new QHBoxLayout;
    foot->addWidget(chkPrint);
    foot->addStretch(1);
    foot->addWidget(named(new QLabel(QStringLiteral("Cash Discount"), this), "Label3"));
    foot->addWidget(txtCashDisc);
    foot->addWidget(named(new QLabel(QStringLiteral("Grand Total"), this), "Label4"));
    foot->addWidget(lblGrandTotAmt);
    layOutVoucher(this, header, stSales, {foot}, {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}, 11500,
                  7000);

    flxProduct->setCols(11);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(type_.itemFormat);
    flxadjust->setCols(5);
    flxadjust->setFixedRows(1);
    flxadjust->setFixedCols(2);
    flxadjust->setFormatString(type_.adjustFormat);
    adjView_.setGrid(flxadjust);
    hideAll({TxtCode, TxtQty, bcBatch, cboaddless, txtAmt});

    setTabOrder(txtBillNo, dtpDate);
    setTabOrder(dtpDate, bcPartyAcc);
    setTabOrder(bcPartyAcc, txtRmk);
    setTabOrder(txtRmk, stSales);
    setTabOrder(stSales, flxProduct);
    // The issue takes the adjustments grid after the item grid; the receipt
    // after its buttons.
    const bool issue = type_.kind == InternalKind::Issue;
    if (issue) {
        setTabOrder(flxProduct, flxadjust);
        setTabOrder(flxadjust, txtCashDisc);
    } else {
        setTabOrder(flxProduct, txtCashDisc);
    }
    setTabOrder(txtCashDisc, chkPrint);
    setTabOrder(chkPrint, CmdSave);
    QWidget* prev = CmdSave;
    for (QWidget* b : {static_cast<QWidget*>(cmdedit), static_cast<QWidget*>(CmdDelete),
                       static_cast<QWidget*>(CmdPrint), static_cast<QWidget*>(CmdClear),
                       static_cast<QWidget*>(cmdclose)}) {
        setTabOrder(prev, b);
        prev = b;
    }
    if (!issue) setTabOrder(cmdclose, flxadjust);
    flxadjust->setTabStop(false);

    // ---- item grid
    wireItemEditors(QStringLiteral("\\'|"), false, kQty, QuantityLeft::Hides);

    // ---- adjustments grid
    connect(flxadjust, &FlexGrid::EnterCell, this, &frmInternalVoucher::adjEnterCell);
    connect(flxadjust, &FlexGrid::LeaveCell, this, &frmInternalVoucher::adjLeaveCell);
    connect(flxadjust, &FlexGrid::GotFocus, this, [this] {
        // The editor a scroll put away keeps what was typed.
        if (!puttingAwayAdjScrolled_ && !flxadjust->holdsScrolledEditors()) adjEnterCell();
    });
    connect(flxadjust, &FlexGrid::Scroll, this, &frmInternalVoucher::adjScrolled);
    BoxEvents* addLess = boxFilter(cboaddless);
    addLess->keyDown = [this](int& k, int& s) { addLessKeyDown(k, s); };
    addLess->focusOut = [this] {
        if (!cboaddless->isVisible() || hidingEditor_ || blnGridLocked) return;
        setAdjCell(aKind, cboaddless->currentText());
        adjshowcross();
        Calc_AdjustAmt();
    };
    connect(txtAmt, &NumericText::KeyDown, this, &frmInternalVoucher::amountKeyDown);
    connect(txtAmt, &NumericText::Validate, this, [this](bool&) {
        if (!txtAmt->isVisible() || hidingEditor_ || blnGridLocked) return;
        setAdjCell(aAmount, formatted(moneyOf(txtAmt->Text())));
        adjshowcross();
        Calc_AdjustAmt();
    });

    // ---- header and foot
    connect(bcPartyAcc, &BCombo::Click, this, [this] { intDepot = selectedDepot(); });
    connect(bcPartyAcc, &BCombo::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) sbSendTab();
    });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) {
        const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
        bcPartyAcc->setListIndex(i);
        if (i < 0) bcPartyAcc->setText(QString());
        intDepot = selectedDepot();
        adjshowcross();
        Calc_AdjustAmt();
    });
    dateEnterMovesOn();
    connect(dtpDate, &DatePicker::LostFocus, this, [this] {
        if (type_.kind == InternalKind::Receipt) sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
    });

    BoxEvents* remarks = enterTabs(txtRmk);
    remarks->keyPress = [](int& a) {
        if (a == '\'') a = 0;
    };
    remarks->focusOut = [this] {
        if (type_.kind == InternalKind::Receipt) txtRmk->setText(txtRmk->text().trimmed());
    };
    enterTabs(chkPrint);
    wireCashDiscount(txtCashDisc, [this] { Calc_GrandTot(); },
                     [this] { return moneyOf(lblNetAmt->text()) + grandTotalAdds(); });
    // The tab strip passes the focus on to the grid of the tab shown.
    BoxEvents* tabs = boxFilter(stSales->tabBar());
    tabs->focusIn = [this] {
        if (stSales->currentIndex() == 1) flxadjust->setFocus();
        else flxProduct->setFocus();
    };
    connect(stSales, &QTabWidget::currentChanged, this, [this](int index) {
        flxadjust->setTabStop(index == 1);
        flxProduct->setTabStop(index == 0);
    });
}

// ---- opening ----------------------------------------------------------------------------------

bool frmInternalVoucher::opensWindow() {
    try {
        if (!SetSalesAcc()) {
            MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information,
                         type_.kind == InternalKind::Issue ? fnAppTitle() : type_.caption, this);
            return goesAtOnce();
        }
    } catch (const std::exception& e) {
        tell(e);
        return goesAtOnce();
    }
    loadedOk_ = true;
    return true;
}

bool frmInternalVoucher::SetSalesAcc() {
    const std::optional<InternalVoucherStore::SettingsLedger> s = store_.settingsLedger();
    if (!s) return false;
    strSalesAcc = s->code;
    strSalesName = s->name;
    return true;
}

void frmInternalVoucher::GetSalesName(const QString& ledCode) { strSalesName = store_.ledgerName(ledCode); }

qint16 frmInternalVoucher::selectedDepot() const {
    if (bcPartyAcc->Text().trimmed().isEmpty() || bcPartyAcc->ListIndex() < 0) return gDefaultDepot;
    return qint16(bcPartyAcc->ItemData(bcPartyAcc->ListIndex()));
}

QString frmInternalVoucher::unsavedHeader() const { return txtRmk->text() + UnsavedEntries::gridEntries(flxadjust); }

void frmInternalVoucher::clearEntries() {
    sbFillDepot(bcPartyAcc);
    intDepot = gDefaultDepot;
    setEnabledAll({dtpDate, bcPartyAcc}, true);
    // The adjustments' total first: the grand total adds it.
    lblAdjustTot->setText(formatted(Money()));
    if (lblABalance) lblABalance->clear();
    clearItemsAndFoot(type_.kind == InternalKind::Issue ? QString() : dateText(QDate::currentDate()),
                      type_.kind == InternalKind::Receipt ? QStringLiteral("0") : QString());
    hideAdjEditors();
    bcBatch->setListIndex(-1);
    sbSelectItemData(bcPartyAcc, gDefaultDepot);
    bcPartyAcc->setVisible(gBlnDepot);
    lblFromDepot->setVisible(gBlnDepot);
    cboaddless->setCurrentIndex(-1);
    txtAmt->setText(QString());
    resetVoucherButtons();
    chkPrint->setEnabled(true);
    clearItemGrid();
    flxProduct->setColWidth(kMfr, 0);
    flxadjust->setRows(1);
    flxadjust->setFormatString(type_.adjustFormat);
    flxadjust->setRows(2);
    for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
    flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    flxadjust->setRow(1);
    flxadjust->setCol(aKind);
    stSales->setCurrentIndex(0);
}

void frmInternalVoucher::clearedEntries() {
    sbSetMfrColWidth(flxProduct, kMfr);
    flxProduct->setTag(QStringLiteral("STOCK TRANSFER"));
}

void frmInternalVoucher::clearForFreeNumber() {
    Clear();
    SetSalesAcc();
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmInternalVoucher::showVoucher(const StoredInternalVoucher& v) {
    hideAdjEditors();
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    sbSelectItemData(bcPartyAcc, v.depot);
    intDepot = selectedDepot();
    showStoredFoot(v.remarks, v.cashDisc, v.amount);
    strSalesAcc = v.salesAcc;
    GetSalesName(strSalesAcc);

    flxadjust->setRows(1);
    flxadjust->setFormatString(type_.adjustFormat);
    flxadjust->setRows(2);
    for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
    flxadjust->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    int r = 0;
    for (const StoredAdjustment& a : v.adjustments) {
        ++r;
        if (r >= flxadjust->Rows()) flxadjust->setRows(r + 1);
        flxadjust->setTextMatrix(r, kMark, QString());
        flxadjust->setTextMatrix(r, kSlNo, QString::number(r));
        flxadjust->setTextMatrix(r, aKind, a.add ? kAdd : kLess);
        if (!a.ledName.isEmpty()) flxadjust->setTextMatrix(r, aAccount, a.ledName);
        flxadjust->setTextMatrix(r, aAmount, formatted(a.amount));
    }
    if (r == 0) flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));

    emptyItemRows();
    r = 0;
    for (const StoredInternalLine& l : v.lines) {
        ++r;
        putItemRow(r, leadingCells(r, l) + QStringList{l.line.cf.toString(0), formattedQty(l.line.qty),
                                                       formatted(l.line.rate), formatted(l.line.amount())});
    }
    stSales->setCurrentIndex(0);
    Calc_AdjustAmt();
    return v.date;
}

void frmInternalVoucher::recallFailed(const std::exception& e) {
    if (type_.kind == InternalKind::Receipt)
        MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::NoIcon, QString(), this);
    else
        tell(e);
}

void frmInternalVoucher::lockEntry() {
    setEnabledAll({TxtCode, TxtQty, bcBatch}, false);
    hideAdjEditors();
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    chkPrint->setEnabled(false);
    setEnabledAll({dtpDate, bcPartyAcc, txtRmk, txtCashDisc}, false);
}

void frmInternalVoucher::unlockEntry() {
    setEnabledAll({TxtCode, TxtQty, bcBatch}, true);
    chkPrint->setEnabled(true);
    setEnabledAll({dtpDate, bcPartyAcc, txtRmk, txtCashDisc}, true);
    bcPartyAcc->setEnabled(gBlnDepot);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
}

// ---- save, delete, print ----------------------------------------------------------------------

QList<InternalLine> frmInternalVoucher::savableLines(QList<int>* markedRows) const {
    return itemLines<InternalLine>(markedRows, EmptyCodeRows::Skipped, kBatch, [this](InternalLine& l, int r) {
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        l.cf = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kCf));
    });
}

QList<InternalAdjustment> frmInternalVoucher::savableAdjustments() const {
    QList<InternalAdjustment> list;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, kMark).isEmpty()) continue;
        const QString kind = flxadjust->TextMatrix(r, aKind);
        if (kind != kAdd && kind != kLess) continue;
        InternalAdjustment a;
        a.add = kind == kAdd;
        a.ledCode = LedgerSql::ledgerCodeOfName(gConn, flxadjust->TextMatrix(r, aAccount));
        a.amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        list << a;
    }
    return list;
}

void frmInternalVoucher::leaveEditedCell() {
    gridLeaveCell();
    if (cboaddless->isVisible() || txtAmt->isVisible()) adjLeaveCell();
    // The discount box counts as left too (Alt+S keeps the focus in it).
    txtCashDisc->setText(formatted(moneyOf(txtCashDisc->Text())));
    Calc_GrandTot();
}

bool frmInternalVoucher::headerReady() {
    if (bcPartyAcc->ListIndex() >= 0) return true;
    MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
    if (bcPartyAcc->isEnabled() && bcPartyAcc->isVisible()) bcPartyAcc->setFocus();
    return false;
}

bool frmInternalVoucher::readLines(QList<int>& unsaved) {
    if (!takeLines(voucher_, [&] { return savableLines(&unsaved); })) return false;
    voucher_.number = typedNumber();
    voucher_.date = dtpDate->Value();
    voucher_.depot = selectedDepot();
    voucher_.depotName = bcPartyAcc->Text();
    voucher_.depotLedger = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
    voucher_.salesAcc = strSalesAcc;
    voucher_.salesName = strSalesName;
    voucher_.remarks = txtRmk->text();
    voucher_.cashDisc = moneyOf(txtCashDisc->Text());
    return true;
}

bool frmInternalVoucher::voucherChecks() {
    voucher_.adjustments = savableAdjustments();
    // An adjustment whose account names no ledger stays marked and stops the save.
    for (const InternalAdjustment& a : voucher_.adjustments)
        if (a.ledCode.isEmpty()) {
            adjshowcross();
            Calc_AdjustAmt();
            stSales->setCurrentIndex(1);
            MsgBox::show(QStringLiteral("An adjustment account is not a ledger of the company."), MsgBox::Information,
                         type_.caption, this);
            return false;
        }
    if (voucher_.grandTotal().isNegative()) {
        MsgBox::show(QStringLiteral("Grand total can not be less than zero"), MsgBox::Information, type_.caption,
                     this);
        stSales->setCurrentIndex(type_.negativeTotalTab);
        return false;
    }
    if (type_.checksStock && gNStock != 0) {
        const QStringList shortList = store_.shortProducts(voucher_);
        if (!shortList.isEmpty()) {
            const QString list = shortList.join(QLatin1Char(','));
            if (gNStock == 1) {
                if (MsgBox::show(QStringLiteral("There are Negative Stock for products ") + list +
                                     QStringLiteral(" . Continue?"),
                                 MsgBox::YesNo | MsgBox::NoIcon, type_.caption, this) != MsgBox::Yes)
                    return false;
            } else if (gNStock == 2) {
                MsgBox::show(QStringLiteral("The Invoice will not be saved due to Negative stocks of ") + list,
                             MsgBox::Information, type_.caption, this);
                return false;
            }
        }
    }
    return true;
}

// The ledger the voucher debits with its grand total, against its budget.
bool frmInternalVoucher::budgetAllows() {
    voucher_.date = dtpDate->Value();
    clsAccount accounts(gConn);
    const QString debited = type_.depotDebited() ? voucher_.depotLedger : voucher_.salesAcc;
    return budgetAllowsSave(accounts, debited, voucher_.grandTotal(), voucher_.date, gExceedBudget,
                            BudgetWording::stockVoucher(), QString(), type_.caption, this);
}

Outcome frmInternalVoucher::saveVoucher(bool isNew, int* saved) {
    voucher_.date = dtpDate->Value();
    savedLedgers_.clear();
    return store_.save(voucher_, isNew, saved, &savedLedgers_, recalledVoucher());
}

void frmInternalVoucher::afterSaved() {
    if (type_.kind == InternalKind::Receipt) sbSetPeriodPicker(dtpDate, dateText(QDate::currentDate()));
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

// The look-up lists' rows of the saved or deleted voucher's products and
// ledgers are owed, read with the next number.
void frmInternalVoucher::refreshLists(const QStringList& products, const QStringList& ledgers) {
    OwedListRows::owe(ledgers, products);
}

Outcome frmInternalVoucher::removeStored(int number) {
    QStringList codes, ledgers;
    const Outcome out = store_.remove(number, &codes, &ledgers, recalledVoucher());
    if (out.ok()) refreshLists(codes, ledgers);
    return out;
}

void frmInternalVoucher::setLayoutFile(const QString& fileName) { layoutChoice().store(fileName); }

// The kind's layout slot, filter and caption; a file in the Layouts folder is
// stored relative to it, so every desk of the company finds it in its own.
LayoutChoice frmInternalVoucher::layoutChoice() { return typeLayoutChoice(this, type_); }

// ---- keys of the window -----------------------------------------------------------------------

bool frmInternalVoucher::windowKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyF2 && stSales->isAncestorOf(focusWidget())) {
        code = 0;
        if (stSales->currentIndex() == 0) flxProduct->setCol(kProduct);
        else flxadjust->setCol(aAccount);
    } else if (code == 'U' && shift == KeyCodes::AltMask) {
        code = 0;
        stSales->setCurrentIndex(0);
    } else if (code == 'A' && shift == KeyCodes::AltMask) {
        code = 0;
        stSales->setCurrentIndex(1);
    } else {
        return false;
    }
    return true;
}

// ---- the item grid ----------------------------------------------------------------------------

void frmInternalVoucher::gridEnterCell() {
    enterItemCell({
        codeEnters(),
        productEnters(kBatch, [this] {
            const ProductPick pick = pickFromList(1000);
            if (takePickedProduct(pick)) flxProduct->setCol(kBatch);
        }),
        {kBatch, kQty, [this] { enterBatchCell(bcBatch, kBatch, [this] { fillBatches(cell(kCode), false); }); }},
        quantityEnters(kQty, [this] { FillBatchDetails(cell(kCode), cell(kBatch)); }),
    });
}

void frmInternalVoucher::gridLeaveCell() {
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        // The row keeps the product its code box resolved; a pick made
                        // earlier in the shared product list never replaces it.
                        const QString code = strPCode.isEmpty() ? TxtCode->text().trimmed() : strPCode;
                        if (code != cell(kCode)) {
                            TxtCode->setText(code);
                            lookUpTyped(false);
                            setCell(kCode, TxtCode->text());
                        }
                        strPCode.clear();
                        TxtCode->clear();
                        hideEditor(TxtCode);
                        if (!cell(kCode).trimmed().isEmpty()) fillBatches(cell(kCode), false);
                        return true;
                    }},
                   productLeaves(),
                   {kBatch, bcBatch,
                    [this] {
                        selectListedText(*bcBatch);
                        FillBatchDetails(cell(kCode), bcBatch->Text());
                        setCell(kBatch, bcBatch->Text());
                        hideEditor(bcBatch);
                        return true;
                    }},
                   quantityLeaves(kQty)},
                  Untaken::Marks, Untaken::Marks);
}

// The typed text as a product code, else (as it is typed) as the bar code of a
// batch not expired at the voucher date (a text of digits).
void frmInternalVoucher::lookUpTyped(bool fromKeyUp) {
    try {
        if (fromKeyUp) {
            lookUpTypedCode({.product =
                                 [this](const ProductCodeName& p) {
                                     takeTypedProduct(p, true, {kMfr, kBatch, kExpiry, kCf});
                                     fillBatches(p.code, false);
                                 },
                             .batch =
                                 [this](const BarcodeBatch& b) {
                                     fillBatches(b.productCode, false);
                                     takeBarcodeBatch(b, {kCf}, kBatch, kExpiry);
                                 },
                             .notExpiredOn = dtpDate->Value(),
                             .none =
                                 [this] {
                                     strPCode.clear();
                                     for (int c = kProduct; c <= kRate; ++c) setCell(c, QString());
                                 }});
            return;
        }
        lookUpLeftCode({kMfr, kBatch, kExpiry}, kRate);
    } catch (const std::exception& e) {
        tell(e);
    }
}

// A key that changed nothing (a row deleted and the box laid over the next
// complete row) must not blank that row's batch.
bool frmInternalVoucher::typedUnchanged() const { return TxtCode->text() == cell(kCode) && !cell(kProduct).isEmpty(); }

void frmInternalVoucher::codeValidate() {
    takeTypedCode([this] { lookUpTyped(false); });
    ProdShowCross();
}

void frmInternalVoucher::codeLeft() {
    codeValidate();
    TxtCode->setText(strPCode);
    hideEditor(TxtCode);
}

void frmInternalVoucher::codeKeyDown(int& keyCode, int& shift) {
    if (keyCode == KeyCodes::vbKeyUp || keyCode == KeyCodes::vbKeyDown) blnArrowMove = true;
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.upDown = [this](int delta) {
        const int target = flxProduct->Row() + delta;
        if (rowWithin(delta)) {
            codeValidate();
            hideEditor(TxtCode);
            flxProduct->setRow(target);
            blnArrowMove = false;
            gridEnterCell();
        } else {
            blnArrowMove = false;
        }
    };
    editorKey(keyCode, shift, keys);
}

void frmInternalVoucher::batchKeyDown(int& keyCode, int& shift) {
    editorKey(keyCode, shift, batchEditorKeys(bcBatch, kBatch, kQty));
}

void frmInternalVoucher::batchValidate() {
    if (bcBatch->Text() != cell(kBatch)) FillBatchDetails(cell(kCode), bcBatch->Text());
    selectListedText(*bcBatch);
    setCell(kBatch, bcBatch->Text());
    ProdShowCross();
    hideEditor(bcBatch);
}

void frmInternalVoucher::qtyKeyDown(int& keyCode, int& shift) {
    if (shift & ~KeyCodes::ShiftMask) return;
    if (quantityKeyRefused(keyCode)) return;
    editorKey(keyCode, shift,
              {.caret = TxtQty->SelStart(),
               .enter = [this] { nextRowOrNew(type_.qtyEnterToCode); },
               .left = [this] { previousEntryColumn(); },
               .upDown = [this](int delta) { enterRow(delta); }});
}

void frmInternalVoucher::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        if (const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode)) {
            setCell(kExpiry, monthText(b->expiry));
            setCell(kCf, fnFormatNumber(QString::number(b->cf)));
            setCell(kRate, formatted(type_.purchaseRate ? b->purRate : b->salesRate));
        } else {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kCf, QStringLiteral("0"));
            setCell(kAmount, formatted(Money()));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmInternalVoucher::Calc_Amt() {
    showLineAmount(!cell(kCode).trimmed().isEmpty(), [this] {
        return lineAmount(Money::fromLeadingNumber(cell(kRate)), Quantity::fromLeadingNumber(cell(kQty)));
    });
}

void frmInternalVoucher::ProdShowCross() {
    bool complete = false;
    if (!(gBlnManufacturer && cell(kMfr).isEmpty()))
        complete = Quantity::fromLeadingNumber(cell(kCf)).isPositive() &&
                   Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                   Money::fromLeadingNumber(cell(kAmount)).isPositive() && !cell(kExpiry).isEmpty() &&
                   !cell(kBatch).isEmpty() && !cell(kProduct).isEmpty() && !cell(kCode).isEmpty();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

// ---- the adjustments grid ---------------------------------------------------------------------

QString frmInternalVoucher::adjCell(int col) const { return flxadjust->TextMatrix(flxadjust->Row(), col); }

void frmInternalVoucher::setAdjCell(int col, const QString& text) {
    flxadjust->setTextMatrix(flxadjust->Row(), col, text);
}

void frmInternalVoucher::placeOver(QWidget* editor, FlexGrid* grid, bool keepHeight) {
    const double left = Twips::Left(grid) + grid->CellLeft();
    const double top = Twips::Top(grid) + grid->CellTop();
    Twips::Move(editor, left, top, grid->CellWidth(), keepHeight ? Twips::Height(editor) : grid->CellHeight());
    editor->setVisible(true);
    editor->raise();
}

void frmInternalVoucher::hideAdjEditors() {
    // Put away for good (but by a scroll): what an editor a scroll put away holds is let go.
    if (!puttingAwayAdjScrolled_) flxadjust->dropScrolledEditors();
    hideEditor(cboaddless);
    hideEditor(txtAmt);
}

// Scrolling puts the open editor away; the grid keeps it with its cell,
// holding what was typed (FlexGrid::bringBackScrolledEditors).
void frmInternalVoucher::adjScrolled() {
    const QWidget* focus = focusWidget();
    bool editing = false;
    for (const QWidget* e : {static_cast<QWidget*>(cboaddless), static_cast<QWidget*>(txtAmt)})
        if (e->isVisible() && (e == focus || e->isAncestorOf(focus))) editing = true;
    const QScopedValueRollback<bool> away(puttingAwayAdjScrolled_, true);
    hideAdjEditors();
    // The focus the editor gave up stays with its grid.
    if (editing && !flxadjust->hasFocus()) flxadjust->setFocus();
}

void frmInternalVoucher::adjEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case aKind: {
        placeOver(cboaddless, flxadjust, true);
        const int i = cboaddless->findText(adjCell(aKind));
        if (i >= 0) cboaddless->setCurrentIndex(i);
        cboaddless->setFocus();
        return;
    }
    case aAccount: {
        AccountLookup* list = gLedgerCache();
        if (!list) return;
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), flxadjust->CellWidth());
        list->Show();
        const QVariant name = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (!name.isNull()) setAdjCell(aAccount, name.toString());
        if (!name.isNull() || !code.isNull()) flxadjust->setCol(aAmount);
        else CmdSave->setFocus();
        return;
    }
    case aAmount:
        placeOver(txtAmt, flxadjust, false);
        txtAmt->setText(adjCell(aAmount));
        txtAmt->setFocus();
        return;
    default:
        return;
    }
}

void frmInternalVoucher::adjLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) {
        flxadjust->dropScrolledEditors();
        return;
    }
    {
        // The editor a scroll put away on this cell is shown again, for the
        // leaving to take what it holds and put it away.
        const QScopedValueRollback<bool> quiet(hidingEditor_, true);
        flxadjust->bringBackScrolledEditors();
    }
    switch (flxadjust->Col()) {
    case aKind:
        if (cboaddless->isVisible()) setAdjCell(aKind, cboaddless->currentText());
        hideEditor(cboaddless);
        cboaddless->setCurrentIndex(-1);
        break;
    case aAccount: {
        AccountLookup* list = gLedgerCache();
        const QVariant name = list ? list->GetSelectedName() : QVariant();
        const QVariant code = list ? list->GetSelectedCode() : QVariant();
        if (!adjCell(aKind).isEmpty() && !name.isNull()) setAdjCell(aAccount, name.toString());
        // The depot's own ledger is no adjustment account.
        if (!code.isNull() && !code.toString().isEmpty() && bcPartyAcc->ListIndex() >= 0 &&
            bcPartyAcc->ItemText(bcPartyAcc->ListIndex()) == code.toString())
            setAdjCell(aAccount, QString());
        if (lblABalance) sbShowAccBalance(code.isNull() ? QString() : code.toString());
        break;
    }
    case aAmount:
        if (txtAmt->isVisible()) setAdjCell(aAmount, formatted(moneyOf(txtAmt->Text())));
        hideEditor(txtAmt);
        txtAmt->setText(formatted(Money()));
        break;
    default:
        return;
    }
    adjshowcross();
    Calc_AdjustAmt();
}

void frmInternalVoucher::sbShowAccBalance(const QString& ledCode) {
    try {
        clsAccount accounts(gConn);
        const Money balance = ledCode.isEmpty() ? Money() : accounts.GiveBalance(ledCode, gPeriodFrom, dtpDate->Value());
        lblABalance->setText(balance.isZero() ? QString()
                                              : formatted(balance.isNegative() ? Money() - balance : balance));
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmInternalVoucher::addLessKeyDown(int& keyCode, int& shift) {
    const auto stay = [] {};
    const auto nextColumn = [this] {
        if (flxadjust->Col() < flxadjust->Cols() - 1) flxadjust->setCol(flxadjust->Col() + 1);
    };
    editorKey(keyCode, shift,
              {.enter = [this] { flxadjust->setCol(aAccount); },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = stay,
               .right = nextColumn,
               .shiftUpDown = [this](int delta) { adjMoveToRow(delta); },
               .shiftDelete = [this] { AdjDeleteRow(); }});
}

void frmInternalVoucher::amountKeyDown(int& keyCode, int& shift) {
    const int row = flxadjust->Row();
    const auto back = [this] {
        const qint16 col = GiveLastEntryCol(flxadjust, false);
        if (col >= aKind) flxadjust->setCol(col);
    };
    const auto nextColumn = [this] {
        if (flxadjust->Col() < flxadjust->Cols() - 1) flxadjust->setCol(flxadjust->Col() + 1);
    };
    const auto step = [this](int delta) { adjMoveToRow(delta); };
    editorKey(keyCode, shift,
              {.caret = txtAmt->SelStart(),
               .length = int(txtAmt->Text().size()),
               .enter =
                   [this, row] {
                       if (row == flxadjust->Rows() - 1) {
                           AdjNewRow();
                       } else {
                           flxadjust->setRow(row + 1);
                           flxadjust->setCol(aKind);
                       }
                   },
               .shiftEnter = [this] { AdjNewRow(); },
               .left = back,
               .right = nextColumn,
               .upDown = step,
               .shiftDelete = [this] { AdjDeleteRow(); }});
}

void frmInternalVoucher::adjMoveToRow(int delta) {
    const int target = flxadjust->Row() + delta;
    if (target >= 1 && target < flxadjust->Rows()) flxadjust->setRow(target);
}

void frmInternalVoucher::AdjNewRow() { adjView_.ProdNewRow(aKind); }

void frmInternalVoucher::AdjSlNoRow() { adjView_.FillSlNoRow(kSlNo); }

void frmInternalVoucher::AdjDeleteRow() {
    blnGridLocked = true;
    hideAdjEditors();
    const int row = flxadjust->Row();
    const int last = flxadjust->Rows() - 1;
    const int land = row == last && row > 1 ? row - 1 : row;
    if (last <= 1) {
        flxadjust->AddItem(QString());
        flxadjust->RemoveItem(1);
        for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxadjust->setCol(aKind);
    } else {
        flxadjust->RemoveItem(row);
    }
    AdjSlNoRow();
    flxadjust->setRow(land);
    blnGridLocked = false;
    adjEnterCell();
    Calc_AdjustAmt();
}

// A row counts when it has a kind, an account that is not the depot and an
// amount other than zero; one whose account names no ledger stays marked, so it
// is never posted to ledger "".
void frmInternalVoucher::adjshowcross() {
    const QString depot = bcPartyAcc->Text().trimmed();
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        bool valid = AddLessRows::posts({flxadjust->TextMatrix(r, aKind), flxadjust->TextMatrix(r, aAccount),
                                         moneyOf(flxadjust->TextMatrix(r, aAmount))},
                                        depot);
        if (valid) valid = !LedgerSql::ledgerCodeOfName(gConn, flxadjust->TextMatrix(r, aAccount)).isEmpty();
        flxadjust->setTextMatrix(r, kMark, valid ? QString() : QStringLiteral("x"));
    }
}

void frmInternalVoucher::Calc_AdjustAmt() {
    Money total;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, kMark).isEmpty()) continue;
        const Money amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        total += flxadjust->TextMatrix(r, aKind) == kAdd ? amount : Money() - amount;
    }
    lblAdjustTot->setText(formatted(total));
    Calc_GrandTot();
}

// The adjustments' total (Add less Less) goes into the grand total.
Money frmInternalVoucher::grandTotalAdds() const { return moneyOf(lblAdjustTot->text()); }
