#include "sales/frmSalesInvoice.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/ComboPick.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/ReturnLimits.h"
#include "sales/ReturnSetOff.h"
#include "sales/SalesLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

namespace {

const QString kCaption = QStringLiteral("Sales Invoice");

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                              |<Manufacturer     |<Batch         |<Expiry       "
    "       |<Packing   |>Qty          |>Free   |<Multi Rate         |>Rate         |>Disc.%|>Disc. Amt |>GST/CST%|"
    ">AST%|>VAT%|>Amount         ||||||>MRP    ||||>GST/CST Amt|>AST Amt|>VAT Amt");
const QString kPayFormat = QStringLiteral(
    "        |SlNo  |Mode Of Payment|CreditCard/Cheque No           |Type                          |Bank/Cash      "
    "                    |Cheque/Exp. Date|Authentication/Comment             |Amount     ");

QString payModeWord(const QString& code) {
    if (code == QLatin1String("CA")) return QStringLiteral("Cash");
    if (code == QLatin1String("CQ")) return QStringLiteral("Cheque");
    if (code == QLatin1String("CC")) return QStringLiteral("Credit Card");
    return {};
}
const char* const kCardTypes[][2] = {
    {"American Express", "AE"}, {"Master Card", "MC"}, {"Visa Card", "VC"}, {"Discover", "DI"}};
QString cardWord(const QString& code) {
    for (const auto& c : kCardTypes)
        if (code == QLatin1String(c[1])) return QString::fromLatin1(c[0]);
    return {};
}

}  // namespace

frmSalesInvoice::frmSalesInvoice(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesInvoice"), kCaption, gConn) {
    // No menu command opens it: it acts under the sales invoice's menu.
    RightsHook::actUnder(this, kMenuId);
    older_.clipboardExpiryAtMonthEnd = true;
    older_.clipboardPartyByCode = true;
    older_.typedDiscountReplacesSelection = true;
    older_.unchosenUnitPicked = true;
    older_.productListDismissedToSave = true;
    older_.upOnFirstRowRestoresCode = true;
    // The budget and the stock are asked about before a future date is refused.
    frame_.futureDateLast = true;
    buildControls();
    wireFrame();
}
// ---- controls ---------------------------------------------------------------------------------

void frmSalesInvoice::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTip(QStringLiteral("Enter Voucher No"));

    makeHeaderFields();
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    cmdNewParty->setToolTip(QStringLiteral("New Party Creation"));
    cboDoctor = named(new QComboBox(this), "cboDoctor");
    cboDoctor->setEditable(true);
    cboDoctor->setToolTip(QStringLiteral("Select doctor name"));
    ComboPick::of(*cboDoctor);  // follows the picks from here on
    txtRmk->setToolTip(QStringLiteral("Add remarks"));
    txtDCNo = named(new QLineEdit(this), "txtDCNo");
    txtDCNo->setValidator(nullptr);
    txtEstNo = named(new QLineEdit(this), "txtEstNo");
    auto* head = new QGridLayout;
    layOutHeader(head, "lblVNo", 350, cboDoctor, "*Doctor Name",
                 named(new QLabel(QStringLiteral("DC No"), this), "lblDCNo"),
                 headerBox("sourceBox", {txtDCNo, named(new QLabel(QStringLiteral("Estimation No"), this), "lblEstNo"),
                                         txtEstNo}));

    const auto [prodPage, adjPage] = makeItemPages(QStringLiteral("&Add/Less"));
    auto* payPage = named(new QWidget, "tabPayment");
    stSales->addTab(payPage, QStringLiteral("Pa&yment"));

    makeProductEditors(prodPage, "bcPacking");
    ncDisc->setToolTip(QStringLiteral("Enter discount"));
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtRate->setToolTip(QStringLiteral("Enter Rate"));
    QVBoxLayout* prodLayout = layOutProductPage(prodPage, "lblTotQty");
    // The party's balance and licences.
    prodLayout->addLayout(makePartyLabels(prodPage));

    makeAdjustEditors(adjPage);
    lblAdjTotal = named(new QLabel(adjPage), "lblAdjTotal");
    layOutGridPage(adjPage, flxadjust, {}, {namedLabel(adjPage, "lblAdjAmt", QStringLiteral("Adjust Total")), lblAdjTotal});

    flxPay = named(new FlexGrid(payPage), "flxPay");
    bcPayMode = named(new BCombo(payPage), "bcPayMode");
    txtCCNo = named(new QLineEdit(payPage), "txtCCNo");
    bcCCType = named(new BCombo(payPage), "bcCCType");
    bcBank = named(new BCombo(payPage), "bcBank");
    dtpExpDate = named(new QLineEdit(payPage), "dtpExpDate");
    txtVerfn = named(new QLineEdit(payPage), "txtVerfn");
    ncPayAmt = named(new NumericText(payPage), "ncPayAmt");
    for (auto [editor, tip] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {bcPayMode, "Select pay mode"}, {txtCCNo, "Enter credit card No/cheque No"},
             {bcCCType, "Select payment type"}, {bcBank, "Select bank or cash"}, {dtpExpDate, "Enter Exp. date"},
             {txtVerfn, "Enter authentication/comment"}, {ncPayAmt, "Enter amount"}})
        editor->setToolTip(QString::fromLatin1(tip));
    auto* payLayout = new QVBoxLayout(payPage);
    payLayout->addWidget(flxPay, 1);
    for (const char* mode : {"Cash", "Credit Card", "Cheque"}) bcPayMode->AddItem(QString::fromLatin1(mode));
    bcPayMode->setItemText(0, QStringLiteral("CA"));
    bcPayMode->setItemText(1, QStringLiteral("CC"));
    bcPayMode->setItemText(2, QStringLiteral("CQ"));
    for (const auto& c : kCardTypes) {
        bcCCType->AddItem(QString::fromLatin1(c[0]));
        bcCCType->setItemText(bcCCType->NewIndex(), QString::fromLatin1(c[1]));
    }

    // totals
    lblDiscThroughCompany = named(new QLabel(QStringLiteral("0"), this), "lblDiscThroughCompany");
    lblCompanyContribution = named(new QLabel(QStringLiteral("0"), this), "lblCompanyContribution");
    QWidget* taxInfo = makeTaxInfo();
    lblAdjustTot = named(new QLabel(this), "lblAdjustTot");
    txtRtnNo = named(new NumericText(this), "txtRtnNo");
    txtRtnNo->setWholeNumbers(true);
    lblRtnAmt = named(new QLabel(this), "lblRtnAmt");
    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter discount in amount"));
    txtCDiscPer = named(new NumericText(this), "txtCDiscPer");
    txtCDiscPer->setToolTip(QStringLiteral("Enter discount in percentage"));
    lblGrandTotAmt = named(new QLabel(this), "lblGrandTotAmt");
    LblNetTotal = named(new QLabel(this), "LblNetTotal");
    RlblNetTotal = named(new QLabel(this), "RlblNetTotal");
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, LblNetTotal, RlblNetTotal}) styleTotalLabel(l);
    auto* foot = new QGridLayout;
    foot->addWidget(taxInfo, 0, 0, 2, 1);
    int c = 1;
    for (auto [text, name, w] : std::initializer_list<std::tuple<const char*, const char*, QWidget*>>{
             {"Disc Through Comp", "lblCompDisc", lblDiscThroughCompany},
             {"Comp Contribution", "lblCompanyContrib", lblCompanyContribution},
             {"Adjust Amount", "Label6", lblAdjustTot}, {"Sales Ret Bill No", "lblRtnNo", txtRtnNo},
             {"Sales Ret Amt.", "lblRtn", lblRtnAmt}}) {
        foot->addWidget(named(new QLabel(QString::fromLatin1(text), this), name), 0, c);
        foot->addWidget(w, 1, c++);
    }
    for (auto [text, name, w] : std::initializer_list<std::tuple<const char*, const char*, QWidget*>>{
             {"Cash Disc", "lblCashDiscAmt", txtCashDisc}, {"Cash Disc %", "lblCashDisc", txtCDiscPer},
             {"Grand Total", "lblGrandTot", lblGrandTotAmt}, {"Net Amount", "lblNetTot", LblNetTotal},
             {"Rnd Net Amount", "Label17", RlblNetTotal}}) {
        foot->addWidget(named(new QLabel(QString::fromLatin1(text), this), name), 2, c - 5);
        foot->addWidget(w, 3, c++ - 5);
    }
    makeCurrencyView(this, RlblNetTotal);
    currencyCvtr->setToolTip(QStringLiteral("Select currency"));
    foot->addWidget(currencyCvtr, 0, c - 5, 4, 1);
    makeOlderButtons(head, foot);
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(ALT+V)"));

    // grids
    setUpGrids(kProductFormat);
    flxPay->setCols(kPayCols);
    flxPay->setFixedRows(1);
    flxPay->setFixedCols(2);
    payView_.setGrid(flxPay);
    for (QWidget* w : std::initializer_list<QWidget*>{bcPayMode, txtCCNo, bcCCType, bcBank, dtpExpDate, txtVerfn, ncPayAmt})
        w->hide();

    QWidget* order[] = {txtBillNo, dtpDate,   bcDepot,   bcPartyAcc, cmdNewParty, txtRegNo, txtRegYear, bcSalesMan,
                        bcArea,    txtDueDays, txtPatName, cboDoctor, txtDCNo,     txtEstNo, txtRmk,     bcCompany,
                        stSales,   flxProduct, txtRtnNo,  txtCashDisc, txtCDiscPer, chkPrint, CmdSave,   cmdedit,
                        CmdDelete, CmdPrint,   CmdClear,  cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // A new number goes on to the estimation to load, else to the date.
    frame_.afterNumberStops = {txtEstNo, dtpDate};
    tabFromEditorsLeavesGrid();
    TxtCode->setFocusPolicy(Qt::ClickFocus);

    // ---- header events
    for (QWidget* box : std::initializer_list<QWidget*>{txtRegNo, txtRegYear, txtDueDays, txtPatName, txtRmk, txtRtnNo,
                                                        txtCDiscPer, cboDoctor})
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    enterMovesOn({bcDepot, bcPartyAcc, bcArea, bcSalesMan, bcCompany});
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    // A delivery challan or an estimation is copied in once its number is
    // left. The boxes take digits only; Enter moves the focus on and types
    // nothing into the next box.
    const auto sourceNumber = [this](QLineEdit* box, std::function<void()> left) {
        BoxEvents* events = boxFilter(box);
        events->keyPress = [](int& a) {
            if (a > 30 && (a < '0' || a > '9')) a = 0;
        };
        events->keyDown = [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        };
        events->focusOut = [this, left = std::move(left)] {
            if (blnNewVoucher) left();
        };
    };
    sourceNumber(txtDCNo, [this] {
        const QString n = txtDCNo->text().trimmed();
        if (n.toInt() <= 0) txtDCNo->clear();
        else if (n != strRefNo) loadSource(2);
    });
    sourceNumber(txtEstNo, [this] {
        if (txtEstNo->text().trimmed().toInt() > 0) loadSource(1);
        else txtEstNo->clear();
    });
    connect(txtRtnNo, &NumericText::LostFocus, this, [this] { showReturn(); });
    connect(txtCashDisc, &NumericText::KeyPress, this, [this](int& a) {
        if (!dblItemDisc.isZero()) a = 0;
    });
    connect(txtCDiscPer, &NumericText::KeyPress, this, [this](int& a) {
        if (!dblItemDisc.isZero()) a = 0;
    });
    // Enter and the arrows first refuse an amount past what any amount box
    // takes: told, the focus stays in the box; Enter then moves on.
    connect(txtCashDisc, &NumericText::KeyDown, this, [this](int& k, int&) {
        if ((k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) &&
            editorPastLimit(txtCashDisc)) {
            k = 0;
            return;
        }
        if (k == KeyCodes::vbKeyReturn) sbSendTab();
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        // Never more than the total, never below nothing.
        const Money total = moneyOf(lblNetAmt->text());
        Money d = moneyOf(txtCashDisc->Text());
        if (d > total) {
            MsgBox::show(QStringLiteral("Discount can't be bigger than total amount"), MsgBox::Information, kCaption,
                         this);
            d = total;
        }
        if (d.isNegative()) d = Money();
        txtCashDisc->setText(fmt(d));
        const std::optional<Money> p = cashDiscountPercent(d, total, gDecimalPlaces);
        if (p) txtCDiscPer->setText(fmt(*p));
        Calc_GrandTot();
    });
    connect(txtCDiscPer, &NumericText::LostFocus, this, [this] {
        // The percent takes the same cap as the amount: at most the whole total.
        Money p = moneyOf(txtCDiscPer->Text());
        if (p > Money::fromUnits(100)) p = Money::fromUnits(100);
        if (p.isNegative()) p = Money();
        if (!p.isZero()) txtCashDisc->setText(fmt(cashDiscountFor(p)));
        // The percent then shows what the amount (at the company's decimals)
        // is of the total; a percent emptied leaves the amount as it was.
        if (const std::optional<Money> shown =
                cashDiscountPercent(moneyOf(txtCashDisc->Text()), moneyOf(lblNetAmt->text()), gDecimalPlaces))
            txtCDiscPer->setText(fmt(*shown));
        else if (!p.isZero())
            txtCDiscPer->setText(fmt(p));
        Calc_GrandTot();
    });

    // ---- payments
    connect(flxPay, &FlexGrid::EnterCell, this, [this] { payEnterCell(); });
    connect(flxPay, &FlexGrid::LeaveCell, this, [this] { payLeaveCell(); });
    for (BCombo* b : {bcPayMode, bcCCType, bcBank})
        connect(b, &BCombo::KeyDown, this, [this, b](int& k, int& s) { payKeyDown(b, k, s); });
    for (QLineEdit* e : {txtCCNo, dtpExpDate, txtVerfn})
        boxFilter(e)->keyDown = [this, e](int& k, int& s) { payKeyDown(e, k, s); };
    connect(ncPayAmt, &NumericText::KeyDown, this, [this](int& k, int& s) { payKeyDown(ncPayAmt, k, s); });
    // A card row's type starts at "Visa Card".
    connect(bcCCType, &BCombo::GotFocus, this, [this] {
        if (bcCCType->ListIndex() < 0) bcCCType->setListIndex(bcCCType->ListTextIndex(QStringLiteral("Visa Card")));
    });

    wireGrids();
    wireBatchList();
    // Enter in the print tick and in the date moves the focus on.
    enterTabs(chkPrint);
    dateEnterMovesOn();
    wireUnitPick();
    wireRateTypePick();
    wireHeaderLabels();
}

void frmSalesInvoice::hideEditors() {
    OlderSalesWindow::hideEditors();
    hidePayEditors();
}

void frmSalesInvoice::hidePayEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : std::initializer_list<QWidget*>{bcPayMode, txtCCNo, bcCCType, bcBank, dtpExpDate, txtVerfn, ncPayAmt})
        w->setVisible(false);
}

// ---- opening ----------------------------------------------------------------------------------

bool frmSalesInvoice::opensWindow() {
    if (!readSalesAccount(strSalesAcc, strSalesAccName)) return false;
    loadedOk_ = true;
    return true;
}

void frmSalesInvoice::widthsLoaded() {
    OlderSalesWindow::widthsLoaded();
    // The columns from the cf to the insurance discount are kept, not shown
    // (the MRP and PTR among them), whatever widths were kept.
    for (int c = kCf; c <= kInsDisc; ++c) flxProduct->setColWidth(c, 0);
    for (int c = pModeCode; c < kPayCols; ++c) flxPay->setColWidth(c, 0);
}

void frmSalesInvoice::fillLists() {
    fillHeaderLists();
    cboDoctor->clear();
    doctorCodes_.clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM Doctors "
                                                           "ORDER BY DoctName, DoctCode"));
         !rs.eof(); rs.moveNext()) {
        cboDoctor->addItem(rs.text(QStringLiteral("DoctName")));
        doctorCodes_ << rs.text(QStringLiteral("DoctCode")).trimmed();
    }
}

// ---- clearing ---------------------------------------------------------------------------------

void frmSalesInvoice::clearEntries() {
    // Each new invoice posts to the sales account the settings name now;
    // without one the window says so and goes.
    if (loadedOk_ && !readSalesAccount(strSalesAcc, strSalesAccName)) return;
    fillLists();
    intDepotCode = gDefaultDepot;
    blnSkipCellEvent = false;
    blnAllocating = false;
    strRefNo = QStringLiteral("0");
    dblSavedAmount = Money();
    strOldParty.clear();
    dblItemDisc = Money();
    billDiscountKept_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcArea, bcSalesMan, bcCompany, txtRegNo,
                                                      txtRegYear, txtPatName, cboDoctor, txtEstNo, txtDCNo, TxtCode,
                                                      TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, txtRmk,
                                                      txtCashDisc, txtCDiscPer, txtRtnNo, cmdNewParty, txtDueDays,
                                                      chkPrint})
        w->setEnabled(true);
    // The fields the company's switches show, with their captions; hidden ones leave no gaps.
    applyHeaderSwitches(cboDoctor, regBox_,
                        {{RlblNetTotal, gRoundOff}, {findChild<QWidget*>(QStringLiteral("Label17")), gRoundOff}});
    if (QWidget* caption = findChild<QWidget*>(QStringLiteral("lblDCNo"))) caption->setEnabled(true);
    for (QLineEdit* e : {txtEstNo, txtDCNo, txtPatName, txtRmk, txtCCNo, txtVerfn}) e->clear();
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc, ncPayAmt}) n->setText(QString());
    cboDoctor->setCurrentIndex(-1);
    cboDoctor->setEditText(QString());
    txtRtnNo->setText(QStringLiteral("0"));
    txtDueDays->setText(QStringLiteral("0"));
    clearSharedEntries({bcPartyAcc, bcSalesMan, bcArea, bcCompany, bcPayMode, bcBank, bcCCType});
    flxProduct->setTextMatrix(0, kContrib, QStringLiteral("DescID"));
    flxProduct->setTextMatrix(0, kInsDisc, QStringLiteral("InsurDesc"));
    flxPay->setRows(1);
    flxPay->setFormatString(kPayFormat);
    flxPay->setCols(kPayCols);
    flxPay->setRows(2);
    flxPay->setTextMatrix(1, pMark, QStringLiteral("x"));
    flxPay->setTextMatrix(1, pSlNo, QStringLiteral("1"));
    for (int c = pModeCode; c < kPayCols; ++c) flxPay->setColWidth(c, 0);
    // The totals are zeroed once the grids are empty: blanking the lists above
    // (the company among them) reprices and totals the lines still in the grid.
    const QString zero = fmt(Money());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, LblNetTotal, lblAdjustTot, RlblNetTotal, lbltaxable, lblNonTaxable,
                      lblSt, lblAst, lblAdjTotal, lblRtnAmt, lblVat})
        l->setText(zero);
    lblDiscThroughCompany->setText(QStringLiteral("0"));
    lblCompanyContribution->setText(QStringLiteral("0"));
    LblTotalQty->setText(QStringLiteral("0"));
    lblStockQty->setText(QStringLiteral("0.00"));
    txtCashDisc->setText(zero);
    txtCDiscPer->setText(zero);
    stSales->setCurrentIndex(0);
    sizeFreeAndMakerColumns();
    blnCodeFound = false;
    blnGotoLastQty = false;
    chooseDefaults();
}

// ---- the product grid -------------------------------------------------------------------------

void frmSalesInvoice::gridEnterCell() {
    if (!txtDCNo->text().trimmed().isEmpty()) DisableGrid();
    // After a quantity spread over batches, the last line's quantity.
    if (blnGotoLastQty && !blnGridLocked && !blnSkipCellEvent && flxProduct->Row() >= 1) {
        blnGotoLastQty = false;
        {
            const QScopedValueRollback<bool> locked(blnGridLocked, true);
            flxProduct->setRow(flxProduct->Rows() - 1);
        }
        if (flxProduct->Col() != kQty && flxProduct->Col() != kFree) {
            flxProduct->setCol(kQty);
            return;
        }
    }
    OlderSalesWindow::gridEnterCell();
}

void frmSalesInvoice::leaveEditedCell() {
    OlderSalesWindow::leaveEditedCell();
    payLeaveCell();
}

void frmSalesInvoice::lineDiscountsTotalled(Money total) {
    // The line discounts shut the cash discount out (but for a bill discount
    // the sales window saved beside them).
    dblItemDisc = total;
    if (!dblItemDisc.isZero() && !billDiscountKept_) {
        txtCashDisc->setText(QString());
        txtCDiscPer->setText(QString());
    }
}

void frmSalesInvoice::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        fmt(grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()))));
    LblNetTotal->setText(fmt(moneyOf(lblGrandTotAmt->text()) - moneyOf(lblRtnAmt->text())));
    RlblNetTotal->setText(fmt(roundedNet(moneyOf(LblNetTotal->text()))));
    // The converted amount follows the rounded net amount.
    followNetInCurrency();
}

void frmSalesInvoice::takeQuantity(Quantity q) {
    blnGotoLastQty = false;
    if (blnNewVoucher && bcDepot->ListIndex() >= 0 && store_.stockedBatchCount(cell(kCode), dtpDate->Value()) > 1)
        CheckBatchStock(cell(kCode), cell(kBatch), qint16(bcDepot->ItemData(bcDepot->ListIndex())), q);
    else setCell(kQty, fmtQty(q));
}

void frmSalesInvoice::CheckBatchStock(const QString& productCode, const QString& batchCode, qint16 depot,
                                      Quantity qty) {
    if (blnAllocating) return;
    // Every way out clears the flag.
    const QScopedValueRollback<bool> allocating(blnAllocating, true);
    const int r = flxProduct->Row();
    const std::optional<Quantity> stock = store_.batchStock(productCode, batchCode);
    if (!stock || gNStock == 0) {
        setCell(kQty, qty.toString());
        return;
    }
    const int cf = qtyOf(cell(kCf)).toString().toInt();
    if (cf <= 0) {
        setCell(kQty, qty.toString());
        return;
    }
    const Quantity need = qty * cf;
    Quantity onGrid = need;
    for (int i = 1; i < flxProduct->Rows(); ++i)
        if (i != r && flxProduct->TextMatrix(i, kCode).trimmed() == productCode.trimmed() &&
            flxProduct->TextMatrix(i, kBatch).trimmed() == batchCode.trimmed())
            onGrid += qtyOf(flxProduct->TextMatrix(i, kQty)) * qtyOf(flxProduct->TextMatrix(i, kCf)).toString().toInt();
    if (need <= *stock && onGrid <= *stock) {
        setCell(kQty, qty.toString());
        return;
    }
    if (MsgBox::show(QStringLiteral("Insufficient Quantity in this Batch,Allocate to Other batches (y/n)?"),
                     MsgBox::YesNo | MsgBox::Information, kCaption, this) != MsgBox::Yes) {
        setCell(kQty, qty.toString());
        return;
    }
    // The line keeps what its batch holds; the rest goes to the other batches, earliest expiry first.
    const Quantity available = stock->isPositive() ? *stock / cf : Quantity();
    setCell(kQty, available.toString());
    Quantity remaining = onGrid - available * cf;
    QStringList excluded{batchCode.trimmed()};
    for (int i = 1; i < flxProduct->Rows(); ++i)
        if (i != r && flxProduct->TextMatrix(i, kCode).trimmed() == productCode.trimmed()) {
            const QString b = flxProduct->TextMatrix(i, kBatch).trimmed();
            if (b == batchCode.trimmed()) flxProduct->setTextMatrix(i, kQty, QStringLiteral("0"));
            else excluded << b;
        }
    const Spread spread = spreadOverBatches(remaining, store_.otherBatches(productCode, excluded, dtpDate->Value(), depot));
    const QString name = cell(kName), mfr = cell(kMfr);
    {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        Calc_Amt();
        for (const auto& [batch, units] : spread.lines) {
            int row = flxProduct->Rows() - 1;
            if (!flxProduct->TextMatrix(row, kCode).trimmed().isEmpty() &&
                flxProduct->TextMatrix(row, kMark).trimmed().isEmpty()) {
                flxProduct->setRows(row + 2);
                ++row;
            }
            flxProduct->setRow(row);
            setCell(kSlNo, QString::number(row));
            setCell(kCode, productCode.trimmed());
            setCell(kName, name);
            setCell(kMfr, mfr);
            setCell(kBatch, batch);
            setCell(kPacking, QString());
            setCell(kQty, units.toString());
            FillBatchDetails(productCode, batch);
        }
        // Lines left with nothing go.
        for (int i = flxProduct->Rows() - 1; i >= 1 && flxProduct->Rows() > 2; --i) {
            flxProduct->setRow(i);
            if (qtyOf(cell(kQty)).isZero() && !cell(kCode).trimmed().isEmpty()) flxProduct->RemoveItem(i);
        }
        ProdSlNoRow();
        flxProduct->setRow(flxProduct->Rows() - 1);
    }
    blnGotoLastQty = true;
    Calc_TotAmt();
    Calc_TotQty();
    if (spread.shortfall.isPositive())
        MsgBox::show(QStringLiteral("The batches of ") + name.trimmed() + QStringLiteral(" lack ") +
                         spread.shortfall.toString() + QStringLiteral(" units of the quantity asked."),
                     MsgBox::Information, kCaption, this);
}

// ---- payments -----------------------------------------------------------------------------------

OlderInvoiceFigures::PayRow frmSalesInvoice::payRowAt(int r) const {
    PayRow p;
    p.marked = flxPay->TextMatrix(r, pMark).trimmed() == QLatin1String("x");
    p.mode = flxPay->TextMatrix(r, pModeCode);
    p.number = flxPay->TextMatrix(r, pNumber);
    p.cardType = flxPay->TextMatrix(r, pType);
    p.account = flxPay->TextMatrix(r, pBank);
    p.accountCode = flxPay->TextMatrix(r, pBankCode);
    p.date = flxPay->TextMatrix(r, pDate);
    p.amount = moneyOf(flxPay->TextMatrix(r, pAmount));
    for (int c = pMode; c <= pAmount; ++c) p.hasEntries = p.hasEntries || !flxPay->TextMatrix(r, c).trimmed().isEmpty();
    return p;
}

void frmSalesInvoice::PayShowCross() {
    const int r = flxPay->Row();
    if (r < 1) return;
    const std::optional<bool> complete = payRowComplete(payRowAt(r));
    if (complete) flxPay->setTextMatrix(r, pMark, *complete ? QString() : QStringLiteral("x"));
}

void frmSalesInvoice::FillPayLedgers(const QString& mode) {
    if (mode.trimmed().isEmpty()) return;
    bcBank->Clear();
    for (const auto& [code, name] : store_.payLedgers(mode)) {
        bcBank->AddItem(name);
        bcBank->setItemText(bcBank->NewIndex(), code);
    }
}

void frmSalesInvoice::SelectDefaultCash() {
    try {
        FillPayLedgers(QStringLiteral("CA"));
        const QString cash = store_.defaultCash();
        bcBank->setListIndex(cash.isEmpty() ? -1 : bcBank->ItemTextIndex(cash));
    } catch (const std::exception& e) {
        tell(e);
    }
}

Money frmSalesInvoice::GetPaidTotal() const {
    Money paid;
    for (int r = 1; r < flxPay->Rows(); ++r)
        if (flxPay->TextMatrix(r, pMark).trimmed() != QLatin1String("x")) paid += moneyOf(flxPay->TextMatrix(r, pAmount));
    return paid;
}

void frmSalesInvoice::payEnterCell() {
    if (blnGridLocked || flxPay->Row() < 1) return;
    const int r = flxPay->Row();
    const QString mode = flxPay->TextMatrix(r, pModeCode);
    // The cells a row's mode does not take (a cash row's number, type, date
    // and comment; the type of any row but a card's; the date of a row
    // neither a card's nor a cheque's) are emptied and passed over.
    const int col = flxPay->Col();
    const bool cash = mode == QLatin1String("CA"), card = mode == QLatin1String("CC"),
               cheque = mode == QLatin1String("CQ");
    if ((cash && (col == pNumber || col == pVerify)) || (!card && col == pType) || (!card && !cheque && col == pDate)) {
        flxPay->setTextMatrix(r, col, QString());
        if (col == pType) flxPay->setTextMatrix(r, pTypeCode, QString());
        flxPay->setCol(col + 1);
        return;
    }
    switch (col) {
    case pMode:
        payView_.GridEnterCell(bcPayMode, pMode, QString());
        bcPayMode->setListIndex(bcPayMode->ListTextIndex(flxPay->TextMatrix(r, pMode)));
        break;
    case pNumber:
        if (mode != QLatin1String("CA")) payView_.GridEnterCell(txtCCNo, pNumber, QString());
        break;
    case pType:
        if (mode == QLatin1String("CC")) payView_.GridEnterCell(bcCCType, pType, QString());
        break;
    case pBank:
        // The mode's accounts, on the row's; an empty cell offers the first.
        FillPayLedgers(mode);
        payView_.GridEnterCell(bcBank, pBank, QString());
        if (!flxPay->TextMatrix(r, pBank).trimmed().isEmpty())
            bcBank->setListIndex(bcBank->ListTextIndex(flxPay->TextMatrix(r, pBank)));
        else if (bcBank->ListCount() > 0)
            bcBank->setListIndex(0);
        break;
    case pDate: {
        // The row's date, today's while it holds none.
        const QString today = dateText(QDate::currentDate());
        payView_.GridEnterCell(dtpExpDate, pDate, today);
        if (!isPaymentDate(dtpExpDate->text())) {
            dtpExpDate->setText(today);
            dtpExpDate->selectAll();
        }
        break;
    }
    case pVerify:
        if (mode == QLatin1String("CA")) flxPay->setTextMatrix(r, pVerify, QString());
        else payView_.GridEnterCell(txtVerfn, pVerify, QString());
        break;
    case pAmount:
        payView_.GridEnterCell(ncPayAmt, pAmount, QString());
        break;
    default:
        break;
    }
}

void frmSalesInvoice::payLeaveCell() {
    if (blnGridLocked || flxPay->Row() < 1) return;
    flxPay->bringBackScrolledEditors();  // what a scroll put away is written now
    const int r = flxPay->Row();
    switch (flxPay->Col()) {
    case pMode: {
        if (!bcPayMode->isVisible()) return;
        // The list emptied keeps the row's mode.
        const QString text =
            bcPayMode->Text().trimmed().isEmpty() ? flxPay->TextMatrix(r, pMode) : bcPayMode->Text();
        const int i = bcPayMode->ListTextIndex(text);
        const QString code = i >= 0 ? bcPayMode->ItemText(i) : QString();
        // A row changing its mode starts its details afresh.
        if (code != flxPay->TextMatrix(r, pModeCode))
            for (int c = pNumber; c < kPayCols; ++c)
                if (c != pAmount) flxPay->setTextMatrix(r, c, QString());
        flxPay->setTextMatrix(r, pMode, i >= 0 ? bcPayMode->List(i) : QString());
        flxPay->setTextMatrix(r, pModeCode, code);
        // A row of no mode pays nothing: it is marked, whatever it held.
        if (code.isEmpty()) flxPay->setTextMatrix(r, pMark, QStringLiteral("x"));
        hideEditor(bcPayMode);
        break;
    }
    case pNumber:
        if (!txtCCNo->isVisible()) return;
        // A card is kept by its last four digits only.
        flxPay->setTextMatrix(r, pNumber, flxPay->TextMatrix(r, pModeCode) == QLatin1String("CC")
                                              ? lastFourDigits(txtCCNo->text())
                                              : txtCCNo->text().trimmed());
        txtCCNo->clear();
        hideEditor(txtCCNo);
        break;
    case pType: {
        if (!bcCCType->isVisible()) return;
        const int i = bcCCType->ListTextIndex(bcCCType->Text());
        flxPay->setTextMatrix(r, pType, i >= 0 ? bcCCType->List(i) : QString());
        flxPay->setTextMatrix(r, pTypeCode, i >= 0 ? bcCCType->ItemText(i) : QString());
        hideEditor(bcCCType);
        break;
    }
    case pBank: {
        if (!bcBank->isVisible()) return;
        const int i = bcBank->ListIndex() >= 0 && bcBank->List(bcBank->ListIndex()) == bcBank->Text()
                          ? bcBank->ListIndex()
                          : bcBank->ListTextIndex(bcBank->Text());
        flxPay->setTextMatrix(r, pBank, i >= 0 ? bcBank->List(i) : bcBank->Text());
        // An account the list does not hold has no ledger: code "0", the row stays incomplete.
        flxPay->setTextMatrix(r, pBankCode, i >= 0 ? bcBank->ItemText(i) : QStringLiteral("0"));
        hideEditor(bcBank);
        break;
    }
    case pDate:
        if (!dtpExpDate->isVisible()) return;
        // A day is written as the grid shows dates; a text naming none as typed (the row stays incomplete).
        if (const QDate d = paymentDate(dtpExpDate->text()); d.isValid()) flxPay->setTextMatrix(r, pDate, dateText(d));
        else flxPay->setTextMatrix(r, pDate, dtpExpDate->text().trimmed());
        hideEditor(dtpExpDate);
        break;
    case pVerify:
        if (!txtVerfn->isVisible()) return;
        flxPay->setTextMatrix(r, pVerify, txtVerfn->text());
        txtVerfn->clear();
        hideEditor(txtVerfn);
        break;
    case pAmount: {
        if (!ncPayAmt->isVisible()) return;
        // An amount emptied reads 0: the row has nothing to pay.
        // An amount past the limit (refused by the box's keys and its leaving) leaves the cell as it was.
        const Money a = moneyOf(ncPayAmt->Text());
        if (a > amountLimit()) {
            hideEditor(ncPayAmt);
            ncPayAmt->setText(fmt(Money()));
            break;
        }
        // An amount changed is written with three decimals.
        if (a != moneyOf(flxPay->TextMatrix(r, pAmount))) flxPay->setTextMatrix(r, pAmount, a.toString(3));
        hideEditor(ncPayAmt);
        ncPayAmt->setText(fmt(Money()));
        break;
    }
    default:
        return;
    }
    PayShowCross();
}

void frmSalesInvoice::PayClearRow() {
    const int r = flxPay->Row();
    for (int c = pNumber; c < kPayCols; ++c)
        if (c != pAmount) flxPay->setTextMatrix(r, c, QString());
}

void frmSalesInvoice::takeOnlyAccount() {
    const int r = flxPay->Row();
    const bool one = bcBank->ListCount() == 1;
    bcBank->setListIndex(one ? 0 : -1);
    flxPay->setTextMatrix(r, pBank, one ? bcBank->List(0) : QString());
    flxPay->setTextMatrix(r, pBankCode, one ? bcBank->ItemText(0) : QString());
}

void frmSalesInvoice::SetBankAcc() {
    try {
        const QString bank = store_.defaultBank();
        bcBank->setListIndex(bank.isEmpty() ? -1 : bcBank->ItemTextIndex(bank));
        if (!bcBank->Text().trimmed().isEmpty()) flxPay->setTextMatrix(flxPay->Row(), pBank, bcBank->Text());
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmSalesInvoice::payModeChosen(bool clearsRow) {
    const int r = flxPay->Row();
    if (bcPayMode->Text() != flxPay->TextMatrix(r, pMode)) {
        // Another mode starts the row's details afresh (the amount stays).
        if (clearsRow) PayClearRow();
        const int i = bcPayMode->ListTextIndex(bcPayMode->Text());
        flxPay->setTextMatrix(r, pModeCode, i >= 0 ? bcPayMode->ItemText(i) : QString());
    }
    const QString mode = flxPay->TextMatrix(r, pModeCode);
    try {
        if (mode != QLatin1String("CA")) {
            FillPayLedgers(mode);
            if (!clearsRow) takeOnlyAccount();
            else if (flxPay->TextMatrix(r, pBank).trimmed().isEmpty()) {
                if (mode == QLatin1String("CQ")) SetBankAcc();
                else takeOnlyAccount();
            }
            flxPay->setCol(pNumber);
        } else if (!clearsRow) {
            flxPay->setCol(pBank);
            SelectDefaultCash();
        } else {
            for (int c : {int(pNumber), int(pType), int(pDate)}) flxPay->setTextMatrix(r, c, QString());
            SelectDefaultCash();
            // A single cash account is the row's: on to the amount.
            if (bcBank->ListCount() < 2) {
                flxPay->setTextMatrix(r, pBank, bcBank->ListCount() > 0 ? bcBank->List(0) : QString());
                flxPay->setTextMatrix(r, pBankCode, bcBank->ListCount() > 0 ? bcBank->ItemText(0) : QString());
                flxPay->setCol(pAmount);
            } else {
                flxPay->setCol(pBank);
            }
        }
    } catch (const std::exception& e) {
        tell(e);
    }
}

QList<TextBoxControl*> frmSalesInvoice::limitedEditors() const {
    return OlderSalesWindow::limitedEditors() << ncPayAmt;
}

void frmSalesInvoice::payKeyDown(QWidget* editor, int& k, int shift) {
    using namespace KeyCodes;
    // Enter and the arrows, whatever the shift state, first refuse an amount past the limit.
    if (editor == ncPayAmt && (k == vbKeyReturn || (k >= vbKeyLeft && k <= vbKeyDown)) &&
        editorPastLimit(ncPayAmt)) {
        k = 0;
        return;
    }
    if (shift & ~ShiftMask) return;
    const bool shifted = shift & ShiftMask;
    const QString mode = flxPay->TextMatrix(flxPay->Row(), pModeCode);
    const bool cash = mode == QLatin1String("CA"), cheque = mode == QLatin1String("CQ"),
               card = mode == QLatin1String("CC");
    const auto to = [this](int c) -> std::function<void()> { return [this, c] { flxPay->setCol(c); }; };
    const auto rows = [this](int delta) {
        const int r = flxPay->Row() + delta;
        if (r >= 1 && r < flxPay->Rows()) flxPay->setRow(r);
    };
    // Where the caret stands in the editor's text.
    int caret = 0, length = 0;
    if (auto* b = qobject_cast<BCombo*>(editor)) {
        caret = b->SelStart();
        length = int(b->Text().size());
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        caret = SelStart(*e);
        length = int(e->text().size());
    } else if (editor == ncPayAmt) {
        caret = ncPayAmt->SelStart();
        length = int(ncPayAmt->Text().size());
    }
    EditorKeys keys{.caret = caret, .length = length, .shiftEnter = [this] { payNewRow(); },
                    .shiftDelete = [this] { PayDeleteRow(); }};
    if (editor == bcPayMode) {
        // Delete takes the row out too; Right takes the mode wherever the caret stands.
        if (k == vbKeyDelete) {
            k = 0;
            PayDeleteRow();
            return;
        }
        if (shifted && k == vbKeyRight && caret < length) return;
        keys.caret = keys.length = 0;
        keys.enter = keys.right = [this] { payModeChosen(true); };
        keys.shiftRight = [this] { payModeChosen(false); };
    } else if (editor == txtCCNo) {
        keys.enter = keys.right = to(cheque ? pBank : pType);
        keys.left = [this] {
            if (flxPay->Col() > pMode) flxPay->setCol(pMode);
        };
        keys.upDown = rows;
    } else if (editor == bcCCType) {
        keys.enter = keys.right = to(pBank);
        keys.left = to(pNumber);
    } else if (editor == bcBank) {
        keys.enter = [this, cash] {
            if (!cash) {
                flxPay->setCol(pDate);
                return;
            }
            flxPay->setTextMatrix(flxPay->Row(), pDate, QString());
            flxPay->setCol(pAmount);
        };
        keys.right = to(card ? pVerify : cash ? pAmount : pDate);
        keys.left = to(card ? pType : cheque ? pNumber : pMode);
    } else if (editor == dtpExpDate) {
        // Home and End move nothing, not even the caret; Right moves the
        // caret through the date as any key the grid does not take.
        if (k == vbKeyHome || k == vbKeyEnd) {
            k = 0;
            return;
        }
        keys.caret = keys.length = 0;
        keys.enter = to(pVerify);
        keys.left = to(pBank);
        keys.shiftRight = to(pVerify);
        keys.shiftUpDown = rows;
        keys.shiftEnter = [] {};
    } else if (editor == txtVerfn) {
        // Shifted Left and Right move only from the start or the end of the text.
        if (shifted && ((k == vbKeyLeft && caret > 0) || (k == vbKeyRight && caret < length))) {
            if (k == vbKeyLeft) k = 0;
            return;
        }
        keys.enter = keys.right = to(pAmount);
        keys.left = to(cheque ? pDate : pBank);
        keys.shiftLeft = to(pDate);
        keys.upDown = rows;
        // Left inside the text moves nothing, not even the caret.
        if (k == vbKeyLeft && !shifted && caret > 0) {
            k = 0;
            return;
        }
    } else if (editor == ncPayAmt) {
        keys.enter = [this] {
            if (flxPay->Row() == flxPay->Rows() - 1) payNewRow();
            else flxPay->setRow(flxPay->Row() + 1);
        };
        keys.left = to(cash ? pBank : pVerify);
        keys.shiftLeft = to(pVerify);
        keys.upDown = rows;
    }
    editorKey(k, shift, keys);
}

void frmSalesInvoice::PayDeleteRow() {
    {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        hidePayEditors();
        // The only row taken out leaves a fresh row, marked "x" as every new payment row is.
        removeItemRow(payView_, flxPay, pSlNo, pMode, pMark);
    }
    payEnterCell();
}

void frmSalesInvoice::PaySlNoRow() { payView_.FillSlNoRow(pSlNo); }

void frmSalesInvoice::payNewRow() {
    payLeaveCell();
    flxPay->setRows(flxPay->Rows() + 1);
    const int r = flxPay->Rows() - 1;
    flxPay->setTextMatrix(r, pSlNo, QString::number(r));
    flxPay->setTextMatrix(r, pMark, QStringLiteral("x"));
    // The column first: the row being left keeps what it holds.
    flxPay->setCol(pMode);
    flxPay->setRow(r);
}

// ---- return set-off, estimation and challan ---------------------------------------------------------

void frmSalesInvoice::showReturn() {
    const int n = leadingWholeNumber(txtRtnNo->Text());
    Money amount;
    if (n > 0) {
        try {
            // Only a return of this party, standing and set off nowhere else;
            // the save checks it again as it writes.
            const ReturnSetOff::Verdict v =
                ReturnSetOff::check(gConn, n, blnNewVoucher ? 0 : typedNumber(), partyCode());
            if (v.amount) {
                amount = *v.amount;
            } else {
                MsgBox::show(v.refusal, MsgBox::Information, kCaption, this);
                txtRtnNo->setText(QStringLiteral("0"));
            }
        } catch (const std::exception& e) {
            tell(e);
        }
    }
    lblRtnAmt->setText(fmt(amount));
    Calc_GrandTot();
}

void frmSalesInvoice::loadSource(int kind) {
    QLineEdit* box = kind == 1 ? txtEstNo : txtDCNo;
    const int n = box->text().trimmed().toInt();
    try {
        const std::optional<OlderInvoiceStore::Source> s = kind == 1 ? store_.estimation(n) : store_.challan(n);
        // A challan found is asked about when an invoice standing was made from it already.
        if (s && kind == 2 && store_.challanInvoiced(n) &&
            MsgBox::show(QStringLiteral("Invoice already exist for this Delivery chalan\nDo you want to continue?"),
                         MsgBox::YesNo | MsgBox::Question, fnAppTitle(), this) != MsgBox::Yes) {
            txtDCNo->clear();
            return;
        }
        if (!s) {
            const QString typed = box->text();
            const QString number = txtBillNo->Text();
            Clear();
            txtBillNo->setText(number);
            MsgBox::show(kind == 1 ? QStringLiteral("Estimation No. not found") : QStringLiteral("Delivery chalan No. not found"),
                         MsgBox::Information, fnAppTitle(), this);
            box->clear();
            Q_UNUSED(typed);
            return;
        }
        DisableGrid();
        // The editors put away unread: the grids take the copied lines and
        // rows, and an editor left standing over a cell would write its stale
        // text over them as that cell is left (Save leaves it too).
        hideEditors();
        // The header as the estimation or challan was saved, its date too.
        showStoredCurrency(s->currencyCode, s->exRate);
        if (s->date.isValid()) sbSetPeriodPicker(dtpDate, dateText(s->date));
        bcCompany->setListIndex(s->companyLedger.isEmpty() ? -1 : bcCompany->ItemTextIndex(s->companyLedger));
        if (!s->areaCode.isEmpty()) bcArea->setListIndex(bcArea->ItemTextIndex(s->areaCode));
        const int party = bcPartyAcc->ItemTextIndex(s->partyCode);
        if (party >= 0) bcPartyAcc->setListIndex(party);
        txtRegNo->setText(s->regNo);
        txtRegYear->setText(QString::number(s->regYear));
        bcSalesMan->setListIndex(s->salesmanCode.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(s->salesmanCode));
        ComboPick::of(*cboDoctor).chooseCode(doctorCodes_, s->doctorCode);
        sbSelectItemData(bcDepot, s->depot);
        txtRmk->setText(s->remarks);
        txtPatName->setText(s->patientName);
        txtCashDisc->setText(fmt(s->cashDiscount));
        // An estimation or a challan sets off no return: the invoice made
        // from it starts without one, whatever was typed before.
        txtRtnNo->setText(QStringLiteral("0"));
        lblRtnAmt->setText(fmt(Money()));
        // Its own sales account until lines come with it.
        if (!takeShownAccount(s->salesAccount, !(kind == 1 ? s->stored.isEmpty() : s->lines.isEmpty()), strSalesAcc,
                              strSalesAccName)) {
            EnableGrid();
            return;
        }
        txtDueDays->setText(s->dueDays.isNull() ? QStringLiteral("0") : QString::number(s->dueDays.toInt()));
        dueDaysFollowParty();
        // An estimation's lines and add/less rows come as it saved them; a
        // challan's lines are priced as the same lines typed, and it has no
        // add/less rows.
        showStoredAdjustments(s->adjustments);
        if (kind == 1) {
            showStoredLines(s->stored);
        } else {
            flxProduct->setRows(1);
            flxProduct->setRows(qMax<qsizetype>(2, s->lines.size() + 1));
        }
        int r = 0;
        for (const OlderInvoiceStore::SourceLine& l : s->lines) {
            flxProduct->setRow(++r);
            setCell(kSlNo, QString::number(r));
            setCell(kCode, l.productCode);
            ProductLookup* names = gProductCache();
            setCell(kName, names ? names->GetName(l.productCode).toString() : QString());
            SelectMGFR(l.productCode);
            setCell(kBatch, l.batchCode);
            // A challan keeps no unit, only its cf: a line it issued in single
            // units of a pack batch comes in as single units, not as that many packs.
            setCell(kPacking, l.cf == 1 ? QStringLiteral("Single") : l.packing);
            setCell(kMulti, rateTextOf(l.rateId));
            FillBatchDetails(l.productCode, l.batchCode);
            setCell(kQty, fmtQty(l.qty));
            setFreeInBaseUnits(r, l.free, Quantity::fromUnits(l.cf));
            setCell(kRate, fmt(l.rate));
            setCell(kTax, fmt(gTaxApplicable ? l.taxPercent : Money()));
            setCell(kAst, fmt(gTaxApplicable ? l.astPercent : Money()));
            setCell(kVat, fmt(gTaxApplicable ? l.vatPercent : Money()));
            setCell(kDiscPer, fmt(l.discPercent));
            setCell(kDiscAmt, fmt(l.discount));
            Calc_Amt();
        }
        if (kind == 1) {
            txtDCNo->clear();
            txtDCNo->setEnabled(false);
            if (QWidget* caption = findChild<QWidget*>(QStringLiteral("lblDCNo"))) caption->setEnabled(false);
        } else {
            txtEstNo->clear();
            strRefNo = QString::number(n);
        }
        stSales->setCurrentIndex(0);
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        Calc_TotQty();
        Calc_TotAmt();
        Calc_AdjustAmt();
        // The cash discount's percent of the net amount, as a shown invoice's.
        const std::optional<Money> pct =
            cashDiscountPercent(moneyOf(txtCashDisc->Text()), moneyOf(lblNetAmt->text()), gDecimalPlaces);
        txtCDiscPer->setText(pct ? fmt(*pct) : QString());
    } catch (const std::exception& e) {
        EnableGrid();
        tell(e);
    }
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmSalesInvoice::showVoucher(const SalesSave::Stored& v) {
    showStoredCurrency(v.currencyCode, v.exRate);
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    bcCompany->setListIndex(v.companyLedger.isEmpty() ? -1 : bcCompany->ItemTextIndex(v.companyLedger));
    if (!v.areaCode.isEmpty()) bcArea->setListIndex(bcArea->ItemTextIndex(v.areaCode));
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(v.partyCode));
    txtRegNo->setText(v.regNo);
    txtRegYear->setText(QString::number(v.regYear));
    strRefNo = QString::number(leadingWholeNumber(v.deliveryNoteNo));
    txtDCNo->setText(strRefNo.toInt() > 0 ? strRefNo : QString());
    txtPatName->setText(v.patientName);
    sbSelectItemData(bcDepot, qint16(v.depot.toInt()));
    intDepotCode = v.depot.isNull() ? gDefaultDepot : qint16(v.depot.toInt());
    cboDoctor->setEditText(QString());
    ComboPick::of(*cboDoctor).chooseCode(doctorCodes_, v.doctorCode);
    bcSalesMan->setListIndex(v.salesmanCode.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(v.salesmanCode));
    txtRmk->setText(v.remarks);
    billDiscountKept_ = !v.olderForm && !v.billDiscount().isZero();
    txtCashDisc->setText(fmt(v.billDiscount()));
    lblNetAmt->setText(fmt(v.netTotal));
    // No percentage of a total of 0.
    const std::optional<Money> pct = cashDiscountPercent(v.billDiscount(), v.netTotal, gDecimalPlaces);
    txtCDiscPer->setText(pct ? fmt(*pct) : QString());
    lblRtnAmt->setText(fmt(v.returnAmount));
    txtRtnNo->setText(QString::number(v.returnNo));
    txtDueDays->setText(v.dueDays.isNull() ? QStringLiteral("0") : v.dueDays.toString());
    // Its own sales account until lines are shown.
    if (!takeShownAccount(v, strSalesAcc, strSalesAccName)) return dtpDate->Value();

    showStoredAdjustments(v.adjustments);
    showStoredLines(v.lines);
    stSales->setCurrentIndex(0);
    calc_Rowwise_Tax();
    Calc_AdjustAmt();
    Calc_TotQty();
    strOldParty = partyCode();

    flxPay->setRows(1);
    int r = 0;
    for (const SalesSave::StoredPayment& p : v.payments) {
        flxPay->setRows(++r + 1);
        const QString code = SalesSave::paymentModeCode(p.mode);
        const QString type = SalesSave::cardTypeCode(p.cardType);
        flxPay->setTextMatrix(r, pSlNo, QString::number(r));
        flxPay->setTextMatrix(r, pMode, payModeWord(code));
        flxPay->setTextMatrix(r, pModeCode, code);
        flxPay->setTextMatrix(r, pNumber, code == QLatin1String("CC") ? lastFourDigits(p.number) : p.number);
        flxPay->setTextMatrix(r, pType, cardWord(type));
        flxPay->setTextMatrix(r, pTypeCode, type);
        flxPay->setTextMatrix(r, pBank, p.bankName);
        flxPay->setTextMatrix(r, pBankCode, p.bankCode);
        flxPay->setTextMatrix(r, pDate, code == QLatin1String("CA") || !p.expiry.isValid() ? QString() : dateText(p.expiry));
        flxPay->setTextMatrix(r, pVerify, p.verification);
        flxPay->setTextMatrix(r, pAmount, fmt(p.amount));
    }
    if (r == 0) {
        flxPay->setRows(2);
        flxPay->setTextMatrix(1, pMark, QStringLiteral("x"));
        flxPay->setTextMatrix(1, pSlNo, QStringLiteral("1"));
    }
    flxProduct->setRow(1);
    Calc_TotAmt();
    dblSavedAmount = moneyOf(lblGrandTotAmt->text()) - GetPaidTotal();
    lblCancel->setVisible(v.cancelledEitherSign());
    txtEstNo->clear();
    return dtpDate->Value();
}

void frmSalesInvoice::lockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcPartyAcc, bcDepot, bcCompany, bcSalesMan, txtDueDays,
                                                      cmdNewParty, txtEstNo, txtDCNo, dtpDate, txtRegNo, txtRegYear,
                                                      cboDoctor, txtPatName, txtRmk, txtCashDisc, txtCDiscPer,
                                                      chkPrint, txtRtnNo, currencyCvtr})
        w->setEnabled(false);
}

void frmSalesInvoice::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcCompany, bcPartyAcc, bcSalesMan, dtpDate, txtEstNo, txtRegNo,
                                                      txtRegYear, cboDoctor, txtPatName, txtRmk, txtCashDisc,
                                                      txtCDiscPer, txtRtnNo, cmdNewParty, chkPrint, currencyCvtr})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    dueDaysFollowParty();
    txtDCNo->setEnabled(false);
}

// ---- save -------------------------------------------------------------------------------------

bool frmSalesInvoice::headerReady() {
    if (!partyReady(kCaption)) return false;
    if (partyCode() != strOldParty) dblSavedAmount = Money();
    // The credit limit on the grand total less what the shown invoice left
    // outstanding and less the payment rows, before the lines are looked at.
    return creditAllows(moneyOf(lblGrandTotAmt->text()) - dblSavedAmount - GetPaidTotal());
}

SalesDocument frmSalesInvoice::document() const {
    SalesDocument d = documentBase(SalesDocument::Form::OlderInvoice);
    d.salesAccount = strSalesAcc;
    const int doctor = ComboPick::of(*cboDoctor).picked();
    if (doctor >= 0) d.doctorCode = doctorCodes_.value(doctor);
    else d.typedDoctor = cboDoctor->currentText().trimmed();
    d.dueDays = gBlnSalesDue ? leadingWholeNumber(txtDueDays->Text()) : -1;
    d.depotCode = intDepotCode;
    d.deliveryNoteNo = txtDCNo->text().trimmed();
    d.estimationNo = txtEstNo->text().trimmed();
    d.returnNo = leadingWholeNumber(txtRtnNo->Text());
    d.returnAmount = moneyOf(lblRtnAmt->text());
    d.totalDiscount = dblItemDisc.isZero() ? moneyOf(txtCashDisc->Text()) : Money();
    d.netTotal = moneyOf((gRoundOff ? RlblNetTotal : LblNetTotal)->text());

    for (int r = 1; r < flxPay->Rows(); ++r) {
        if (flxPay->TextMatrix(r, pMark).trimmed() == QLatin1String("x")) continue;
        SalesDocument::Payment p;
        p.mode = payModeWord(flxPay->TextMatrix(r, pModeCode));
        p.number = flxPay->TextMatrix(r, pNumber);
        p.cardType = flxPay->TextMatrix(r, pTypeCode) == QLatin1String("VC") ? QStringLiteral("Visa")
                                                                           : flxPay->TextMatrix(r, pType);
        p.bankOrCash = flxPay->TextMatrix(r, pBank);
        p.ledgerCode = flxPay->TextMatrix(r, pBankCode);
        p.date = flxPay->TextMatrix(r, pDate);
        p.comment = flxPay->TextMatrix(r, pVerify);
        p.amount = moneyOf(flxPay->TextMatrix(r, pAmount));
        d.payments << p;
    }
    return d;
}

bool frmSalesInvoice::voucherChecks() {
    doc_ = document();
    QList<PayRow> rows;
    for (int r = 1; r < flxPay->Rows(); ++r) rows << payRowAt(r);
    const PayCheck check = checkPayRows(rows, doc_.netTotal, doc_.companyContribution);
    if (!check.fits) {
        MsgBox::show(QStringLiteral("Total Payment amount does not match with the Bill Amount"), MsgBox::Information,
                     kCaption, this);
        stSales->setCurrentIndex(2);
        flxPay->setFocus();
        return false;
    }
    if (!check.unsavedRows.isEmpty()) {
        QStringList numbers;
        for (int n : check.unsavedRows) numbers << QString::number(n);
        if (MsgBox::show(QStringLiteral("The Payment rows[s]") + numbers.join(QLatin1Char(',')) +
                             QStringLiteral("can not be saved.\r\nDo you want to continue?"),
                         MsgBox::YesNo | MsgBox::Information, kCaption, this) != MsgBox::Yes)
            return false;
    }
    if (doc_.netTotal.isNegative()) {
        MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
        stSales->setCurrentIndex(1);
        return false;
    }
    return true;
}

bool frmSalesInvoice::budgetAllows() {
    try {
        clsAccount accounts(gConn);
        PartyQuestions q;
        q.party = doc_.partyCode;
        q.budgetAmount = doc_.grandTotal;
        q.date = gVoucherDateTime;
        q.budgetSetting = gExceedBudget;
        return partyAllowsSave(gConn, accounts, q, kCaption, this) && stockAllows();
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool frmSalesInvoice::stockAllows() {
    // An invoice made from a delivery challan moves no stock: the challan did.
    if (gNStock == 0 || doc_.deliveryNoteNo.toInt() > 0) return true;
    // The complete lines as the sales save's stock check reads them: quantity
    // in the line's unit, free units in base units.
    QList<SalesLine> lines;
    QList<int> complete;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        SalesLine l;
        l.marker = flxProduct->TextMatrix(r, kMark).trimmed();
        l.code = flxProduct->TextMatrix(r, kCode).trimmed();
        l.product = flxProduct->TextMatrix(r, kName);
        l.batch = flxProduct->TextMatrix(r, kBatch).trimmed();
        l.qty = qtyOf(flxProduct->TextMatrix(r, kQty)).toString();
        l.free = freeInBaseUnits(r).toString();
        l.pack = flxProduct->TextMatrix(r, kPacking).trimmed();
        if (l.marker.isEmpty() && !l.code.isEmpty()) complete << r - 1;
        lines << l;
    }
    // Stock over all depots on the voucher date, a stored invoice's own quantities counted back in.
    const StockVerdict v = negativeStockVerdict(
        gNStock, SalesQuantities::shortProducts(gConn, lines, complete, gVoucherDateTime,
                                                blnNewVoucher ? QString() : QString::number(typedNumber()),
                                                OlderInvoiceStore::kTransType, QString()));
    if (v.kind == StockVerdict::Ask)
        return MsgBox::show(v.message, MsgBox::YesNo | MsgBox::Information, kCaption, this) == MsgBox::Yes;
    if (v.kind == StockVerdict::Refuse) {
        MsgBox::show(v.message, MsgBox::Information, kCaption, this);
        return false;
    }
    return true;
}

Outcome frmSalesInvoice::saveVoucher(bool isNew, int* saved) {
    return saveDocument(store_, isNew, saved, recalledVoucher());
}

void frmSalesInvoice::afterCommit() { refreshProducts(savedProductCodes(doc_.lines)); }

void frmSalesInvoice::afterSaved() {
    if (dtpDate->isEnabled()) dtpDate->setFocus();
}

// ---- the voucher clipboard ------------------------------------------------------------------------

void frmSalesInvoice::copyHeader(VoucherClipboard::Row& h) const {
    const int doctor = ComboPick::of(*cboDoctor).picked();
    h.set(QStringLiteral("DoctCode"), doctor >= 0 ? doctorCodes_.value(doctor) : QString());
    h.set(QStringLiteral("LedCodeCr"), strSalesAcc);
    // The depot by its code; the other older windows write its name, which a paste also finds.
    h.set(QStringLiteral("depot"), bcDepot->ListIndex() >= 0 ? QString::number(bcDepot->ItemData(bcDepot->ListIndex()))
                                                              : QString());
    h.set(QStringLiteral("DueDays"), txtDueDays->isEnabled() ? leadingWholeNumber(txtDueDays->Text()) : 0);
    h.set(QStringLiteral("RetVno"), leadingWholeNumber(txtRtnNo->Text()));
    h.set(QStringLiteral("RetAmt"), moneyOf(lblRtnAmt->text()));
}

QString frmSalesInvoice::challanPasteText(const QString& challan) {
    return QStringLiteral("This invoice is made from Delivery chalan No. ") + challan +
           QStringLiteral(": its lines stay the chalan's, and nothing is pasted.");
}

void frmSalesInvoice::pasteKeyed() {
    const QString challan = txtDCNo->text().trimmed();
    if (challan.toInt() > 0) {
        MsgBox::show(challanPasteText(challan), MsgBox::Information, kCaption, this);
        return;
    }
    PasteVoucher();
}

void frmSalesInvoice::pasteHeader(const VoucherClipboard::Row& h) {
    const QString doctor = h.text(QStringLiteral("DoctCode")).trimmed();
    if (gBlnDoctor && cboDoctor->count() > 0 && !doctor.isEmpty())
        ComboPick::of(*cboDoctor).chooseCode(doctorCodes_, doctor);
    txtRtnNo->setText(QString::number(h.value(QStringLiteral("RetVno")).toInt()));
    lblRtnAmt->setText(fmt(h.money(QStringLiteral("RetAmt"))));
}

OlderFormPrintTotals frmSalesInvoice::printTotals() const {
    OlderFormPrintTotals t = OlderSalesWindow::printTotals();
    t.roundOff = fmt(moneyOf(RlblNetTotal->text()) - moneyOf(LblNetTotal->text()));
    return t;
}
