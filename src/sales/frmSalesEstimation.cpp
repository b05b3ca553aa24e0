#include "sales/frmSalesEstimation.h"

#include "core/books/BillBounds.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/stock/LineRounding.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

namespace {

const QString kCaption = QStringLiteral("Sales Estimation");

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                              |<Manufaturer        |<Batch         |<Expiry    "
    "          |<Packing   |>Qty          |>Free   |<Multi Rate        |>Rate         |>Disc.%|>Disc. Amt|>GST/AST%|"
    ">AST%|>VAT%|>Amount           |>DiscID |>Disc        ||||>MRP    ||||>GST/CST Amt|>AST Amt|>VAT Amt");

const QString kClearedAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                             |>Amount                 ;|x");

}  // namespace

frmSalesEstimation::frmSalesEstimation(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesEstimation"), kCaption, gConn,
                          OlderInvoiceStore::kEstimationType) {
    // Opened from anywhere, the window acts under its own menu.
    RightsHook::actUnder(this, kMenuId);
    older_.shownAmountCounts = true;
    // A number no voucher has, recalled, chooses the default cash party again.
    older_.freeNumberTakesCash = true;
    older_.missingRatesFormatted = true;
    // The code box takes no backslash, as no apostrophe.
    older_.codeRefusesBackslash = true;
    // The unit list left with no unit chosen takes the only unit, else the single unit.
    older_.unchosenUnitPicked = true;
    // A batch not found empties its line's rate type and taxes' amounts too;
    // the tax and AST percents stay as they were.
    cols_.clearedWithoutBatch = {kBatch, kExpiry, kPacking, kMulti, kRate,   kVat,   kAmount,
                                 kKept,  kMrp,    kPtr,     kTaxAmt, kAstAmt, kVatAmt};
    frame_.deleteTitle = kProductName;
    buildControls();
    // A number entered goes on to the date (Edit, or Clear on a locked date, first).
    frame_.afterNumberStops = {dtpDate};
    wireFrame();
}

// ---- controls ---------------------------------------------------------------------------------

void frmSalesEstimation::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);

    makeHeaderFields();
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    cmdNewParty->setToolTip(QStringLiteral("Click to create a new party"));
    bcArea->setToolTip(QStringLiteral("Select area name"));
    makeDoctorList();
    bcDoctor->setToolTip(QStringLiteral("Select doctor name"));
    txtRegNo->setToolTip(QStringLiteral("Enter registration number"));
    txtRegYear->setToolTip(QStringLiteral("Enter registration year"));
    txtDueDays->setToolTip(QStringLiteral("Enter due days for the party to pay the bill"));
    bcSalesMan->setToolTip(QStringLiteral("Select sales man"));
    txtPatName->setToolTip(QStringLiteral("Enter patient name"));
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    bcCompany->setToolTip(QStringLiteral("Select company name"));
    auto* head = new QGridLayout;
    layOutHeader(head, "lblBillNo", 345, bcDoctor, "Doctor Name");

    const auto [prodPage, adjPage] = makeItemPages(QStringLiteral("&Adjustment"));
    frame_.itemTabs = stSales;

    makeProductEditors(prodPage, "bcpacking");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    bcpacking->setToolTip(QStringLiteral("Select packing"));
    TxtRate->setToolTip(QStringLiteral("Enter rate"));
    ncDisc->setToolTip(QStringLiteral("Enter discount%"));
    QVBoxLayout* prodLayout = layOutProductPage(prodPage, "Label10");
    // The party's balance and licences, the product's shelf.
    QHBoxLayout* prodInfo = makePartyLabels(prodPage);
    makeShelfLabels(prodPage);
    prodInfo->insertWidget(0, lblShelf);
    prodInfo->insertWidget(1, lblShelfName);
    prodLayout->addLayout(prodInfo);

    makeAdjustEditors(adjPage);
    cboaddless->setToolTip(QStringLiteral("Select add or less"));
    lblAdjustTot = named(new QLabel(adjPage), "lblAdjustTot");
    // The balance of the account last chosen.
    lblCurBal1 = named(new QLabel(adjPage), "lblCurBal1");
    lblABalance = named(new QLabel(adjPage), "lblABalance");
    layOutGridPage(adjPage, flxadjust, {lblCurBal1, lblABalance},
                   {namedLabel(adjPage, "Label6", QStringLiteral("Adjust Amount")), lblAdjustTot});

    // totals
    lblDiscThroughCompany = named(new QLabel(QStringLiteral("0"), this), "lblDiscThroughCompany");
    lblCompanyContribution = named(new QLabel(QStringLiteral("0"), this), "lblCompanyContribution");
    QWidget* taxInfo = makeTaxInfo();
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
    makeCurrencyView(this, LblNetTotal);
    currencyCvtr->setToolTip(QStringLiteral("Select currency"));
    foot->addWidget(currencyCvtr, 0, c, 4, 1);
    makeOlderButtons(head, foot);
    chkPrint->setToolTip(QStringLiteral("Check if you want to Print Voucher while saving(Alt+V)"));
    CmdDelete->setToolTip(QStringLiteral("Cancel Voucher (Alt+B)"));

    // grids
    setUpGrids(kProductFormat);

    QWidget* order[] = {txtBillNo, dtpDate,  bcDepot,   bcPartyAcc, bcArea,   bcDoctor,    txtRegNo,    txtRegYear,
                        txtDueDays, bcSalesMan, txtPatName, txtRmk,  bcCompany, stSales,   flxProduct, txtCDiscPer,
                        txtCashDisc, chkPrint, CmdSave,   cmdedit,    CmdDelete, CmdPrint,   CmdClear,   cmdclose,
                        cmdNewParty};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    tabFromEditorsLeavesGrid();
    TxtCode->setFocusPolicy(Qt::ClickFocus);
    // ---- header events
    for (QWidget* box : std::initializer_list<QWidget*>{txtRegNo, txtRegYear, txtDueDays, txtPatName, txtRmk})
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    enterMovesOn({bcDepot, bcPartyAcc, bcArea, bcSalesMan, bcCompany, bcDoctor});
    // A company picked (again) reads its discounts afresh; the grids then work every line out again.
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    // The cash discount: the amount enters the grand total, the percent follows it.
    const auto amountChecked = [this]() -> bool {
        if (editorPastLimit(txtCashDisc)) return false;
        const Money d = moneyOf(txtCashDisc->Text());
        const Money total = moneyOf(lblNetAmt->text());
        if (!d.isZero() && !total.isZero()) txtCDiscPer->setText(fmt((d * 100).dividedHalfAway(total, 4)));
        else if (d.isZero()) txtCDiscPer->setText(QStringLiteral("0.00"));
        Calc_GrandTot();
        return true;
    };
    connect(txtCashDisc, &NumericText::Change, this, [amountChecked] { amountChecked(); });
    // Leaving the box, an amount past the lines' total is refused: told, the focus kept.
    const auto discountPast = [this] {
        return BillBounds::refuseLeaving(txtCashDisc,
                                         BillBounds::discount(QStringLiteral("Cash Disc"), moneyOf(txtCashDisc->Text()),
                                                              moneyOf(lblNetAmt->text())),
                                         kCaption);
    };
    connect(txtCashDisc, &NumericText::KeyDown, this, [this, amountChecked, discountPast](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) {
            if (!amountChecked() || discountPast()) {
                k = 0;
                return;
            }
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        }
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this, discountPast] {
        txtCashDisc->setText(fmt(moneyOf(txtCashDisc->Text())));
        if (discountPast()) txtCashDisc->setFocus();
    });
    const auto percentChecked = [this, amountChecked]() -> bool {
        const Money p = moneyOf(txtCDiscPer->Text());
        if (p > Money::fromUnits(100)) {
            MsgBox::show(QStringLiteral("Should not go more than 100."), MsgBox::Information, kCaption, this);
            txtCDiscPer->setFocus();
            return false;
        }
        const Money total = moneyOf(lblNetAmt->text());
        if (!total.isZero() && !p.isZero()) {
            // The amount as a plain number ("20"), to the company's places.
            txtCashDisc->setText(cashDiscountFor(p).toString());
            amountChecked();
        }
        return true;
    };
    connect(txtCDiscPer, &NumericText::KeyDown, this, [this, percentChecked](int& k, int&) {
        // Enter and the arrows first refuse a percent past what any amount box takes.
        if ((k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) &&
            editorPastLimit(txtCDiscPer)) {
            k = 0;
            return;
        }
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            if (percentChecked() && txtCashDisc->isEnabled()) sbSendTab();
        }
    });
    connect(txtCDiscPer, &NumericText::LostFocus, this, [percentChecked] { percentChecked(); });

    // A click on the net total converts it again.
    boxFilter(LblNetTotal)->click = [this] { followNetInCurrency(); };
    wireGrids();
    wireBatchList();
    // Enter in the print tick and in the date moves the focus on.
    enterTabs(chkPrint);
    dateEnterMovesOn();
    wireUnitPick();
    wireRateTypePick();
    wireHeaderLabels();
}

// ---- opening ----------------------------------------------------------------------------------

bool frmSalesEstimation::opensWindow() { return readSalesAccount(strSalesAccCode, strSalesAccName); }

void frmSalesEstimation::widthsLoaded() {
    OlderSalesWindow::widthsLoaded();
    for (int c = kCf; c <= kInsDisc; ++c) flxProduct->setColWidth(c, 0);
}

void frmSalesEstimation::fillLists() {
    fillHeaderLists();
    fillDoctorList(*bcDoctor);
}

// ---- clearing ---------------------------------------------------------------------------------

void frmSalesEstimation::clearEntries() {
    // Each new estimation takes the sales account the settings name now;
    // without one the window says so and goes.
    if (!readSalesAccount(strSalesAccCode, strSalesAccName)) return;
    fillLists();
    intDepotCode = gDefaultDepot;
    blnSkipCellEvent = false;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcArea, bcSalesMan, bcCompany, txtRegNo,
                                                      txtRegYear, txtPatName, bcDoctor, TxtCode, TxtQty, TxtFree,
                                                      ncDisc, bcBatch, bcpacking, txtRmk, txtCashDisc, txtCDiscPer,
                                                      cmdNewParty, txtDueDays, chkPrint})
        w->setEnabled(true);
    // The fields the company's switches show, with their captions; hidden ones leave no gaps.
    applyHeaderSwitches(bcDoctor, regBox_);
    for (QLineEdit* e : {txtPatName, txtRmk}) e->clear();
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc}) n->setText(QString());
    txtDueDays->setText(QStringLiteral("0"));
    const QString zero = fmt(Money());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, LblNetTotal, lblAdjustTot, lbltaxable, lblNonTaxable, lblSt, lblAst,
                      lblAdjTotal, lblVat, lblDiscThroughCompany, lblCompanyContribution})
        l->setText(zero);
    LblTotalQty->setText(QStringLiteral("0"));
    // The stock shows again once a line's batch is shown.
    lblStockQty->clear();
    findChild<QLabel*>(QStringLiteral("lblStock"))->hide();
    {
        const QSignalBlocker quiet(txtCashDisc);
        txtCashDisc->setText(zero);
    }
    txtCDiscPer->setText(zero);
    clearSharedEntries({bcPartyAcc, bcSalesMan, bcArea, bcCompany, bcDoctor});
    // A new estimation's add/less grid: the account column wider, the amount narrower.
    flxadjust->setFormatString(kClearedAdjustFormat);
    flxadjust->setRow(1);
    flxadjust->setCol(aKind);
    sizeFreeAndMakerColumns();
    stSales->setCurrentIndex(0);
    blnCodeFound = false;
    // The sales account read afresh: with none set any more the window says so and closes.
    if (!readSalesAccount(strSalesAccCode, strSalesAccName)) return;
    chooseDefaults();
}

// ---- the product grid -------------------------------------------------------------------------


void frmSalesEstimation::Calc_GrandTot() {
    const Money grand =
        grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()));
    lblGrandTotAmt->setText(fmt(grand));
    // The net total in whole units, halves to the even one.
    LblNetTotal->setText(fmt(gRoundOff ? roundedFigure(grand, 0, RoundingMode::HalfToEven) : grand));
}

void frmSalesEstimation::stockShown(bool) {
    findChild<QLabel*>(QStringLiteral("lblStock"))->show();
    lblStockQty->show();
}

// ---- recall -----------------------------------------------------------------------------------

void frmSalesEstimation::ShowRecord(bool) { VoucherEntryWindow::ShowRecord(); }

QDate frmSalesEstimation::showVoucher(const SalesSave::Stored& v) {
    showStoredCurrency(v.currencyCode, v.exRate);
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
        txtCashDisc->setText(fmt(v.billDiscount()));
    }
    lblNetAmt->setText(fmt(v.netTotal));
    // Its own sales account until lines are shown.
    if (!takeShownAccount(v, strSalesAccCode, strSalesAccName)) return dtpDate->Value();
    txtDueDays->setText(v.dueDays.isNull() ? QStringLiteral("0") : v.dueDays.toString());

    showStoredAdjustments(v.adjustments);
    showStoredLines(v.lines);
    // The running total in whole units, halves to even, as it always showed.
    Quantity totalQty;
    for (const SalesSave::StoredLine& l : v.lines) totalQty = (totalQty + l.qty).roundedHalfEven(0);
    stSales->setCurrentIndex(0);
    calc_Rowwise_Tax();
    Calc_AdjustAmt();
    LblTotalQty->setText(totalQty.toString());
    flxProduct->setRow(1);
    Calc_TotAmt();
    // The net in the estimation's currency, at the rate it was saved with.
    followNetInCurrency();
    lblCancel->setVisible(v.cancelledEitherSign());
    return dtpDate->Value();
}

void frmSalesEstimation::lockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcPartyAcc, bcDepot, bcCompany, bcSalesMan, txtDueDays,
                                                      cmdNewParty, dtpDate, txtRegNo, txtRegYear, bcDoctor,
                                                      txtPatName, txtRmk, txtCashDisc, txtCDiscPer, chkPrint,
                                                      currencyCvtr})
        w->setEnabled(false);
}

void frmSalesEstimation::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcCompany, bcPartyAcc, bcSalesMan, dtpDate, txtRegNo, txtRegYear,
                                                      bcDoctor, txtPatName, txtRmk, txtCashDisc, txtCDiscPer,
                                                      cmdNewParty, chkPrint, currencyCvtr})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    findChild<QLabel*>(QStringLiteral("Label3"))->setVisible(gBlnDepot);
    // The due days stay as the shown estimation had them.
}

// ---- save -------------------------------------------------------------------------------------

bool frmSalesEstimation::headerReady() { return partyReady(QStringLiteral("Invalid")); }

SalesDocument frmSalesEstimation::document() const {
    SalesDocument d = documentBase(SalesDocument::Form::OlderEstimation);
    d.salesAccount = strSalesAccCode;
    d.doctorCode = listCode(bcDoctor);
    // A disabled box (a cash party) stores no due days.
    d.dueDays = txtDueDays->isEnabled() ? qMax(0, leadingWholeNumber(txtDueDays->Text())) : -1;
    d.depotCode = intDepotCode;
    d.totalDiscount = moneyOf(txtCashDisc->Text());
    d.netTotal = moneyOf((LblNetTotal->isVisible() ? LblNetTotal : lblGrandTotAmt)->text());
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
    return saveDocument(store_, isNew, saved, recalledVoucher());
}

// ---- the voucher clipboard ------------------------------------------------------------------------

void frmSalesEstimation::copyHeader(VoucherClipboard::Row& h) const {
    h.set(QStringLiteral("DoctCode"), listCode(bcDoctor));
    h.set(QStringLiteral("LedCodeCr"), strSalesAccCode);
    // The depot by its name; a paste finds it by name or by code.
    h.set(QStringLiteral("depot"), bcDepot->Text());
    h.set(QStringLiteral("DueDays"),
          txtDueDays->isEnabled() ? int(moneyOf(txtDueDays->Text()).roundedHalfEven(0).toString().toInt()) : 0);
    h.set(QStringLiteral("RetVno"), 0);
    h.set(QStringLiteral("RetAmt"), Money());
}

void frmSalesEstimation::pasteHeader(const VoucherClipboard::Row& h) {
    const QString doctor = h.text(QStringLiteral("DoctCode")).trimmed();
    bcDoctor->setListIndex(doctor.isEmpty() ? -1 : bcDoctor->ItemTextIndex(doctor));
}
