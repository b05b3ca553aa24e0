#include "masters/frmWAC.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/WacStore.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

const QString kCaption = WacStore::kCaption;
const QString kFullHeading = QStringLiteral(
    "^  |>Sl No|<Code |<Product Name|<Batch |>Quantity |>CF |>Rate |>Total Disc.|>Total Tax |>MRP  |>Amount |>Exp. "
    "Amt |>Total|>PM %|>PM Amt |>Sales Rate |>Current SR|>SalesRate1|>SalesRate2;|x");
const QString kShortHeading = QStringLiteral(
    "^  |>Sl No|<Code |<Product Name|<Batch |>Quantity |>Rate |>Total Disc.|>Total Tax |>MRP  |>Amount |>Exp. Amt "
    "|>Total|>PM %|>PM Amt |>Sales Rate |>Current SR|>SalesRate1|>SalesRate2;|x");
const QString kAdjustHeading = QStringLiteral(
    "^   |>Sl No |<Add/ Less     |<Account                                             |>Amount                     "
    "|<Party                                             |>Due Days           ;|x");
const QString kHistoryHeading = QStringLiteral(
    "^  |>Sl No|<Code |<Product Name|<Batch |>Landed Cost |>Curr Stk Qty|>Curr Cost|>Curr Stk Val|>New Stk Qty|>New "
    "Stk Val|>New WAC Cost|>Curr Sales Rate|>Curr Profit Margin%|>Curr Profit Margin Amt|>Sales Rate |>MRP "
    "Current;|x");

// Product grid columns (full heading) and add/less grid columns.
enum { PQty = 5, PAmount = 11, PExp = 12, PTotal = 13, PPmPer = 14, PPmAmt = 15 };
enum { AAddLess = 2, AAccount = 3, AAmount = 4, AParty = 5, ADueDays = 6 };
// The cells saved per product row, in tblwacdetails order.
const int kSavedColumns[11] = {2, 4, 13, 9, 8, 12, 14, 15, 16, 18, 19};

QLabel* valueLabel(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #e0e0e0"));
    l->setMinimumWidth(90);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

NumericText* numeric(QWidget* parent, const char* name) {
    auto* b = new NumericText(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
}

QString plain(Money m) { return m.toString(); }

}  // namespace

frmWAC::frmWAC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmWAC"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    RightsHook::actUnder(this, kMenuId);

    // Document strip.
    auto* fraWACDet = new QGroupBox(this);
    fraWACDet->setObjectName(QStringLiteral("fraWACDet"));
    auto* strip = new QHBoxLayout(fraWACDet);
    txtWACNo = new QLineEdit(fraWACDet);
    txtWACNo->setObjectName(QStringLiteral("txtWACNo"));
    txtWACNo->setReadOnly(true);
    txtWACNo->setAlignment(Qt::AlignRight);
    auto* udWACNo = new QWidget(fraWACDet);
    udWACNo->setObjectName(QStringLiteral("udWACNo"));
    auto* ud = new QVBoxLayout(udWACNo);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    udUp = new QToolButton(udWACNo);
    udUp->setObjectName(QStringLiteral("udWACNoUp"));
    udUp->setArrowType(Qt::UpArrow);
    udDown = new QToolButton(udWACNo);
    udDown->setObjectName(QStringLiteral("udWACNoDown"));
    udDown->setArrowType(Qt::DownArrow);
    ud->addWidget(udUp);
    ud->addWidget(udDown);
    dtpDate = new DatePicker(fraWACDet);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    optVType[0] = new QRadioButton(QStringLiteral("Purchase Invoice"), fraWACDet);
    optVType[1] = new QRadioButton(QStringLiteral("Material Receipt"), fraWACDet);
    for (int i = 0; i < 2; ++i) optVType[i]->setObjectName(QStringLiteral("optVType_%1").arg(i));
    optVType[0]->setChecked(true);
    TxtVNo = new QLineEdit(fraWACDet);
    TxtVNo->setObjectName(QStringLiteral("TxtVNo"));
    strip->addWidget(new QLabel(QStringLiteral("WAC Voucher No."), fraWACDet));
    strip->addWidget(txtWACNo);
    strip->addWidget(udWACNo);
    strip->addWidget(new QLabel(QStringLiteral("WAC Date"), fraWACDet));
    strip->addWidget(dtpDate);
    strip->addWidget(new QLabel(QStringLiteral("Voucher Type"), fraWACDet));
    strip->addWidget(optVType[0]);
    strip->addWidget(optVType[1]);
    strip->addWidget(new QLabel(QStringLiteral("Voucher No."), fraWACDet));
    strip->addWidget(TxtVNo);

    // Receipt panel.
    auto* frmInvDetails = new QGroupBox(this);
    frmInvDetails->setObjectName(QStringLiteral("frmInvDetails"));
    auto* panel = new QGridLayout(frmInvDetails);
    lblRefVDate = valueLabel(frmInvDetails, "lblRefVDate", Qt::AlignCenter);
    lblRefDepot = valueLabel(frmInvDetails, "lblRefDepot", Qt::AlignLeft | Qt::AlignVCenter);
    lblRefPartyAC = valueLabel(frmInvDetails, "lblRefPartyAC", Qt::AlignLeft | Qt::AlignVCenter);
    lblRefPurchaseAC = valueLabel(frmInvDetails, "lblRefPurchaseAC", Qt::AlignLeft | Qt::AlignVCenter);
    lblRefRemark = valueLabel(frmInvDetails, "lblRefRemark", Qt::AlignLeft | Qt::AlignVCenter);
    lblRefCurrency = valueLabel(frmInvDetails, "lblRefCurrency", Qt::AlignLeft | Qt::AlignVCenter);
    lblrefExAmt = valueLabel(frmInvDetails, "lblrefExAmt");
    lblrefpartyvno = valueLabel(frmInvDetails, "lblrefpartyvno");
    lblRefTotQty = valueLabel(frmInvDetails, "lblRefTotQty");
    lblRefGrossAmt = valueLabel(frmInvDetails, "lblRefGrossAmt");
    lblreftotdisc = valueLabel(frmInvDetails, "lblreftotdisc");
    lblrefTotTax = valueLabel(frmInvDetails, "lblrefTotTax");
    lblrefnettot = valueLabel(frmInvDetails, "lblrefnettot");
    lblrefAdjustments = valueLabel(frmInvDetails, "lblrefAdjustments");
    lblrefgrandtot = valueLabel(frmInvDetails, "lblrefgrandtot");
    lblrefContainer = valueLabel(frmInvDetails, "lblrefContainer");
    txtProfitMargin = new QLineEdit(frmInvDetails);
    txtProfitMargin->setObjectName(QStringLiteral("txtProfitMargin"));
    txtProfitMargin->setAlignment(Qt::AlignRight);
    txtTotalExpances = new QLineEdit(frmInvDetails);
    txtTotalExpances->setObjectName(QStringLiteral("txtTotalExpances"));
    txtTotalExpances->setAlignment(Qt::AlignRight);
    txtTotalExpances->setReadOnly(true);
    lblRefWACadjustment = valueLabel(frmInvDetails, "lblRefWACadjustment");
    lblTotalPMValue = valueLabel(frmInvDetails, "lblTotalPMValue");
    lbltottax = new QLabel(QStringLiteral("Total Tax "), frmInvDetails);
    lbltottax->setObjectName(QStringLiteral("lbltottax"));
    const auto caption = [frmInvDetails](const char* text) { return new QLabel(QString::fromLatin1(text), frmInvDetails); };
    const QList<std::pair<QLabel*, QWidget*>> leftPairs{
        {caption("Voucher Date"), lblRefVDate},     {caption("Depot/Location"), lblRefDepot},
        {caption("Cash/Party A/C"), lblRefPartyAC},  {caption("Purchase A/C"), lblRefPurchaseAC},
        {caption("Remark"), lblRefRemark},           {caption("Currency & Ex.Rate"), lblRefCurrency},
        {caption("Party`s VNo"), lblrefpartyvno}};
    const QList<std::pair<QLabel*, QWidget*>> middlePairs{
        {caption("Total Quantity"), lblRefTotQty},    {caption("Gross Amount"), lblRefGrossAmt},
        {caption("Total Discount"), lblreftotdisc},   {lbltottax, lblrefTotTax},
        {caption("Net Total "), lblrefnettot},        {caption("Total Adjustments"), lblrefAdjustments},
        {caption("Grand Total"), lblrefgrandtot}};
    auto* percent = new QHBoxLayout;
    percent->addWidget(txtProfitMargin);
    percent->addWidget(new QLabel(QStringLiteral("%"), frmInvDetails));
    const QList<std::pair<QLabel*, QWidget*>> rightPairs{{caption("Container Cost"), lblrefContainer},
                                                         {caption("Total Expenses"), txtTotalExpances},
                                                         {caption("Adjustments"), lblRefWACadjustment},
                                                         {caption("Total Profit Margin"), lblTotalPMValue}};
    for (int i = 0; i < leftPairs.size(); ++i) {
        panel->addWidget(leftPairs[i].first, i, 0);
        panel->addWidget(leftPairs[i].second, i, 1);
        panel->addWidget(middlePairs[i].first, i, 2);
        panel->addWidget(middlePairs[i].second, i, 3);
    }
    panel->addWidget(lblrefExAmt, 5, 4);
    for (int i = 0; i < rightPairs.size(); ++i) {
        panel->addWidget(rightPairs[i].first, i, 5);
        panel->addWidget(rightPairs[i].second, i, 6);
    }
    panel->addWidget(caption("Profit Margin"), 4, 5);
    panel->addLayout(percent, 4, 6);

    // The three tabs.
    stPurchase = new QTabWidget(this);
    stPurchase->setObjectName(QStringLiteral("stPurchase"));
    flxProduct = new FlexGrid;
    flxProduct->setObjectName(QStringLiteral("flxProduct"));
    TxtAmount = numeric(flxProduct, "TxtAmount");
    txtPMPercent = numeric(flxProduct, "txtPMPercent");
    txtPMAmount = numeric(flxProduct, "txtPMAmount");
    stPurchase->addTab(flxProduct, QStringLiteral("De&tails"));
    flxAdjust = new FlexGrid;
    flxAdjust->setObjectName(QStringLiteral("flxAdjust"));
    cboAddLess = new QComboBox(flxAdjust);
    cboAddLess->setObjectName(QStringLiteral("cboAddLess"));
    cboAddLess->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    cboAddLess->setToolTip(QStringLiteral("Seelct Add or Less"));
    cboAcc = new QComboBox(flxAdjust);
    cboAcc->setObjectName(QStringLiteral("cboAcc"));
    cboAcc->setEditable(true);
    txtAmt = numeric(flxAdjust, "txtAmt");
    txtAmt->setToolTipText(QStringLiteral("Enter Amount"));
    bcParty = new BCombo(flxAdjust);
    bcParty->setObjectName(QStringLiteral("bcParty"));
    txtDueDys = numeric(flxAdjust, "txtDueDys");
    for (QWidget* w : {static_cast<QWidget*>(cboAddLess), static_cast<QWidget*>(cboAcc), static_cast<QWidget*>(bcParty)})
        w->hide();
    stPurchase->addTab(flxAdjust, QStringLiteral("WAC &Adjustments"));
    flxHistory = new FlexGrid;
    flxHistory->setObjectName(QStringLiteral("flxHistory"));
    stPurchase->addTab(flxHistory, QStringLiteral("Historical Details"));

    auto* fraWACMethod = new QGroupBox(QStringLiteral("WAC on"), this);
    fraWACMethod->setObjectName(QStringLiteral("fraWACMethod"));
    auto* method = new QHBoxLayout(fraWACMethod);
    optQty = new QRadioButton(QStringLiteral("&Quantity"), fraWACMethod);
    optQty->setObjectName(QStringLiteral("optQty"));
    optQty->setChecked(true);
    optAmt = new QRadioButton(QStringLiteral("&Amount"), fraWACMethod);
    optAmt->setObjectName(QStringLiteral("optAmt"));
    method->addWidget(optQty);
    method->addWidget(optAmt);

    auto* fraButtons = new QGroupBox(this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    auto* bar = new QHBoxLayout(fraButtons);
    chkUpdateSaleRate = new QCheckBox(QStringLiteral("&Update Sale Rate"), fraButtons);
    chkUpdateSaleRate->setObjectName(QStringLiteral("chkUpdateSaleRate"));
    chkUpdateSaleRate->setChecked(true);
    chkPrintwhilesave = new QCheckBox(QStringLiteral("Print While Sa&ving"), fraButtons);
    chkPrintwhilesave->setObjectName(QStringLiteral("chkPrintwhilesave"));
    CmdSave = button(fraButtons, "CmdSave", "&Save");
    CmdDelete = button(fraButtons, "CmdDelete", "&Delete");
    CmdClear = button(fraButtons, "CmdClear", "&Clear");
    CmdPrint = button(fraButtons, "CmdPrint", "&Print");
    cmdclose = button(fraButtons, "cmdclose", "C&lose");
    bar->addWidget(chkUpdateSaleRate);
    bar->addWidget(chkPrintwhilesave);
    bar->addStretch();
    for (QPushButton* b : {CmdSave, CmdDelete, CmdClear, CmdPrint, cmdclose}) bar->addWidget(b);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraWACMethod);
    bottom->addWidget(fraButtons, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraWACDet);
    outer->addWidget(frmInvDetails);
    outer->addWidget(stPurchase, 1);
    outer->addLayout(bottom);

    connect(CmdSave, &QPushButton::clicked, this, &frmWAC::CmdSave_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmWAC::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmWAC::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(udDown, &QToolButton::clicked, this, &frmWAC::udWACNo_DownClick);
    connect(udUp, &QToolButton::clicked, this, &frmWAC::udWACNo_UpClick);
    connect(ControlEvents::of(TxtVNo), &ControlEvents::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        TxtVNo_Enter();
    });
    connect(ControlEvents::of(txtProfitMargin), &ControlEvents::KeyPress, this, [this](int& a) {
        if (a != 13) return;
        a = 0;
        applyMargin();
    });
    connect(flxProduct, &FlexGrid::EnterCell, this, [this] {
        if (!moving_) productEnterCell();
    });
    connect(flxProduct, &FlexGrid::Click, this, [this] { productEnterCell(); });
    connect(flxProduct, &FlexGrid::LeaveCell, this, [this] {
        if (!moving_) productLeaveCell();
    });
    connect(flxAdjust, &FlexGrid::EnterCell, this, [this] {
        if (!hiding_) adjustEnterCell();
    });
    connect(flxAdjust, &FlexGrid::Click, this, [this] { adjustEnterCell(); });
    connect(flxAdjust, &FlexGrid::LeaveCell, this, [this] {
        if (!hiding_) adjustLeaveCell();
    });
    // An editor left for a control outside the grid hands its value to its cell.
    for (NumericText* e : {txtAmt, txtDueDys})
        connect(e, &NumericText::Validate, this, [this, e](bool&) {
            if (e->isVisible() && !hiding_) adjustLeaveCell();
        });
    connect(bcParty, &BCombo::Validate, this, [this](bool&) {
        if (bcParty->isVisible() && !hiding_) adjustLeaveCell();
    });
    connect(ControlEvents::of(cboAddLess), &ControlEvents::Validate, this, [this](bool&) {
        if (cboAddLess->isVisible() && !hiding_) adjustLeaveCell();
    });
    connect(ControlEvents::of(cboAcc), &ControlEvents::GotFocus, this, [this] {
        const QString keep = cboAcc->currentText();
        cboAcc->clear();
        cboAcc->addItems(WacStore::expenseHeads());
        cboAcc->setCurrentText(keep);  // the cell's head survives the refill
    });
    for (NumericText* e : {txtAmt, txtDueDys})
        connect(e, &NumericText::KeyDown, this, [this, e](int& code, int& shift) { adjustKey(e, code, shift); });
    connect(bcParty, &BCombo::KeyDown, this, [this](int& code, int& shift) { adjustKey(bcParty, code, shift); });
    for (QComboBox* c : {cboAddLess, cboAcc})
        connect(ControlEvents::of(c), &ControlEvents::KeyDown, this,
                [this, c](int& code, int& shift) { adjustKey(c, code, shift); });
    KeyPreview::install(this, [this](int& code, int shift) { sbKeyNavigate(code, this, shift); });

    resize(1200, 660);
    CmdClear_Click();
    sbCentreForm(this);
    try {
        setNumber(WacStore::nextNumber(gConn));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        setNumber(0);
    }
    flxProduct->setFormatString(kFullHeading);
    flxAdjust->setTextMatrix(1, 1, QStringLiteral("1"));
    flxAdjust->setTextMatrix(1, 0, QStringLiteral("x"));
}

void frmWAC::error(const std::exception& e) {
    MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
}

void frmWAC::setNumber(int n) { txtWACNo->setText(QString::number(n)); }
int frmWAC::number() const { return txtWACNo->text().trimmed().toInt(); }

void frmWAC::CmdClear_Click() {
    QScopedValueRollback<bool> quiet(moving_, true);
    QScopedValueRollback<bool> still(hiding_, true);
    TxtVNo->clear();
    dtpDate->setValue(GivePeriodDate(QDate::currentDate()));
    for (QLabel* l : {lblRefDepot, lblRefPartyAC, lblRefPurchaseAC, lblRefRemark, lblrefpartyvno}) l->clear();
    lblRefVDate->setText(QStringLiteral("--/--/--"));
    for (QLabel* l : {lblRefCurrency, lblrefExAmt, lblRefTotQty, lblRefGrossAmt, lblreftotdisc, lblrefTotTax,
                      lblrefnettot, lblrefAdjustments, lblrefgrandtot, lblrefContainer})
        l->setText(QStringLiteral("0.00"));
    flxProduct->Clear();
    flxProduct->setRows(2);
    flxProduct->setFormatString(kShortHeading);
    for (QWidget* e : {TxtAmount, txtPMPercent, txtPMAmount}) e->hide();
    for (QWidget* e : {static_cast<QWidget*>(cboAddLess), static_cast<QWidget*>(cboAcc), static_cast<QWidget*>(txtAmt),
                       static_cast<QWidget*>(bcParty), static_cast<QWidget*>(txtDueDys)})
        e->hide();
    flxAdjust->Clear();
    flxAdjust->setRows(2);
    flxAdjust->setFormatString(kAdjustHeading);
    txtProfitMargin->setText(QStringLiteral("0.00"));
    txtTotalExpances->setText(QStringLiteral("0.00"));
    lblTotalPMValue->setText(QStringLiteral("0.00"));
    lblRefWACadjustment->setText(QStringLiteral("0.00"));
}

// ---- receipt -----------------------------------------------------------------------

void frmWAC::TxtVNo_Enter() {
    if (TxtVNo->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("Enter a valid Voucher Number"), MsgBox::OkOnly, QString(), this);
        TxtVNo->setFocus();
        return;
    }
    const auto typed = strictNumber(TxtVNo->text().trimmed());
    if (!typed || std::abs(*typed) > 2147483647.0) {
        MsgBox::show(QStringLiteral("Type mismatch"), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
        return;
    }
    const qint32 n = toInt32(*typed);
    CmdClear_Click();
    TxtVNo->setText(QString::number(n));
    if (optVType[0]->isChecked()) {
        strRcptNo = TxtVNo->text();
        sbLoadReceipt();
    } else if (optVType[1]->isChecked()) {
        MsgBox::show(QStringLiteral("Material Receipt "), MsgBox::OkOnly, QString(), this);
    }
    txtProfitMargin->setFocus();
}

void frmWAC::sbLoadReceipt() {
    try {
        QScopedValueRollback<bool> quiet(moving_, true);
        flxHistory->setFormatString(kHistoryHeading);
        for (int r = 1; r < flxHistory->Rows(); ++r)
            for (int c = 1; c <= 16; ++c) flxHistory->setTextMatrix(r, c, QString());
        flxProduct->setFormatString(kFullHeading);
        const auto receipt = WacStore::loadReceipt(gConn, TxtVNo->text().trimmed().toInt());
        if (!receipt) {
            TxtVNo->clear();
            TxtVNo->setFocus();
            return;
        }
        strRcptCode = receipt->code;
        lblRefVDate->setText(receipt->date);
        lblRefDepot->setText(receipt->depot);
        lblRefPartyAC->setText(receipt->party);
        lblRefPurchaseAC->setText(receipt->purchase);
        lblRefRemark->setText(receipt->remarks);
        lblRefCurrency->setText(receipt->currency);
        lblrefExAmt->setText(receipt->exRate);
        lblRefTotQty->setText(fnFormatNumber(Money::fromRaw(receipt->totalQty.raw())));
        lblrefpartyvno->setText(receipt->partyVNo);
        lblRefGrossAmt->setText(plain(receipt->gross));
        lblreftotdisc->setText(plain(receipt->discount));
        lbltottax->setVisible(gTaxApplicable);
        lblrefTotTax->setVisible(gTaxApplicable);
        if (gTaxApplicable) lblrefTotTax->setText(plain(receipt->tax));
        lblrefnettot->setText(plain(receipt->net));
        if (receipt->grandTotal) lblrefgrandtot->setText(plain(*receipt->grandTotal));
        if (receipt->lines.isEmpty()) return;
        flxProduct->setRows(1);
        for (const WacReceiptLine& l : receipt->lines) {
            flxProduct->setRows(flxProduct->Rows() + 1);
            const int r = flxProduct->Rows() - 1;
            const QStringList cells{l.code, l.name, l.batch, l.qty, l.cf, l.rate, l.discount, l.tax, l.mrp, l.amount,
                                    QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                    QStringLiteral("0.00"), QStringLiteral("0.00"), l.salesRate, l.salesRate1,
                                    l.salesRate2};
            for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c + 2, cells[c]);
        }
    } catch (const std::exception& e) {
        error(e);
    }
}

// ---- product lines -------------------------------------------------------------------

// The expenses of the complete add/less rows spread over the product lines
// afresh: each row counts once, whichever cell was left and how often.
void frmWAC::spreadExpenses(bool tellZero) {
    QList<WacExpenseRow> rows;
    for (int r = 1; r < flxAdjust->Rows(); ++r)
        rows << WacExpenseRow{flxAdjust->TextMatrix(r, AAddLess), flxAdjust->TextMatrix(r, AAccount),
                              flxAdjust->TextMatrix(r, AAmount), flxAdjust->TextMatrix(r, AParty),
                              flxAdjust->TextMatrix(r, ADueDays)};
    const Money total = WacStore::expensesTotal(rows);
    txtTotalExpances->setText(fnFormatNumber(total));
    lblRefWACadjustment->setText(fnFormatNumber(total));
    if (!optQty->isChecked() && !optAmt->isChecked()) return;
    if (flxProduct->Cols() <= PTotal) return;
    QList<WacStore::SpreadLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        lines << WacStore::SpreadLine{Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, PQty)),
                                      Money::fromLeadingNumber(flxProduct->TextMatrix(r, PAmount))};
    try {
        const auto shares = WacStore::spread(lines, total, optQty->isChecked());
        for (int i = 0; i < shares.size(); ++i) {
            flxProduct->setTextMatrix(i + 1, PExp, shares[i].expense);
            flxProduct->setTextMatrix(i + 1, PTotal, shares[i].total);
        }
    } catch (const std::exception& e) {
        if (tellZero) error(e);
    }
}

void frmWAC::applyMargin() {
    if (flxProduct->Cols() <= PPmAmt) return;
    QScopedValueRollback<bool> quiet(moving_, true);
    flxProduct->setRow(1);
    for (int i = 1; i < flxProduct->Rows(); ++i) {
        flxProduct->setTextMatrix(i, PPmPer, txtProfitMargin->text());
        const auto amount = WacStore::marginAmount(flxProduct->TextMatrix(i, PTotal), txtProfitMargin->text());
        if (!amount) {
            MsgBox::show(QStringLiteral("Type mismatch"), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
            return;
        }
        flxProduct->setTextMatrix(i, PPmAmt, *amount);
        if (i < flxProduct->Rows() - 1) flxProduct->setRow(i + 1);
    }
}

void frmWAC::placeOver(FlexGrid* grid, QWidget* editor) {
    editor->setGeometry(grid->CellLeft() / 15, grid->CellTop() / 15, std::max(40, grid->CellWidth() / 15),
                        std::max(20, editor->sizeHint().height()));
    editor->show();
    editor->raise();
}

void frmWAC::productEnterCell() {
    NumericText* editor = nullptr;
    switch (flxProduct->Col()) {
    case PExp: editor = TxtAmount; break;
    case PPmPer: editor = txtPMPercent; break;
    case PPmAmt: editor = txtPMAmount; break;
    default: return;
    }
    if (flxProduct->Row() < 1 || flxProduct->Cols() <= PPmAmt) return;
    placeOver(flxProduct, editor);
    editor->setText(flxProduct->TextMatrix(flxProduct->Row(), flxProduct->Col()));
    editor->setFocus();
}

void frmWAC::productLeaveCell() {
    // An editor a scroll put away holding a figure stands on its cell again first.
    flxProduct->bringBackScrolledEditors();
    const int r = flxProduct->Row();
    const int c = flxProduct->Col();
    NumericText* editor = c == PExp ? TxtAmount : c == PPmPer ? txtPMPercent : c == PPmAmt ? txtPMAmount : nullptr;
    if (!editor || !editor->isVisible() || r < 1) return;
    const Money value = Money::fromLeadingNumber(editor->Text());
    flxProduct->setTextMatrix(r, c, c == PExp ? fnFormatNumber(value) : plain(value));
    editor->setEnabled(false);
    editor->hide();
    editor->setEnabled(true);
}

// ---- add/less expenses -----------------------------------------------------------------

void frmWAC::moveAdjust(int row, int col) {
    if (row != flxAdjust->Row()) flxAdjust->setRow(row);
    if (col != flxAdjust->Col()) flxAdjust->setCol(col);
}

void frmWAC::adjustEnterCell() {
    const int r = flxAdjust->Row();
    if (r < 1) return;
    const QString cell = flxAdjust->TextMatrix(r, flxAdjust->Col());
    switch (flxAdjust->Col()) {
    case AAddLess: {
        placeOver(flxAdjust, cboAddLess);
        const int i = cboAddLess->findText(cell);
        if (i >= 0) cboAddLess->setCurrentIndex(i);
        cboAddLess->setFocus();
        break;
    }
    case AAccount:
        placeOver(flxAdjust, cboAcc);
        cboAcc->setCurrentText(cell);
        cboAcc->setFocus();
        break;
    case AAmount:
        placeOver(flxAdjust, txtAmt);
        txtAmt->setText(cell);
        txtAmt->setFocus();
        break;
    case AParty: {
        bcParty->Clear();
        placeOver(flxAdjust, bcParty);
        bcParty->setText(cell);
        AccountLookup* ledgers = gLedgerCache();
        if (!ledgers) break;
        const QPoint at = flxAdjust->mapToGlobal(QPoint(flxAdjust->CellLeft() / 15, flxAdjust->CellTop() / 15));
        ledgers->MoveMe(at.x() * 15, at.y() * 15, 1500);
        ledgers->Show();
        const QVariant name = ledgers->GetSelectedName();
        if (!name.isNull()) flxAdjust->setTextMatrix(r, AParty, name.toString());
        if (name.isNull() && ledgers->GetSelectedCode().isNull()) {
            CmdSave->setFocus();
        } else {
            flxAdjust->setCol(ADueDays);
        }
        break;
    }
    case ADueDays:
        placeOver(flxAdjust, txtDueDys);
        txtDueDys->setText(cell);
        txtDueDys->setFocus();
        break;
    default: break;
    }
}

void frmWAC::adjustLeaveCell() {
    const int r = flxAdjust->Row();
    if (r < 1) return;
    QScopedValueRollback<bool> quiet(hiding_, true);
    flxAdjust->bringBackScrolledEditors();
    const auto take = [this](QWidget* editor) {
        editor->setEnabled(false);
        editor->hide();
        editor->setEnabled(true);
    };
    switch (flxAdjust->Col()) {
    case AAddLess:
        if (!cboAddLess->isVisible()) return;
        flxAdjust->setTextMatrix(r, AAddLess, cboAddLess->currentText());
        take(cboAddLess);
        sbMarkAdjustRows();
        spreadExpenses(false);
        break;
    case AAccount:
        if (!cboAcc->isVisible()) return;
        flxAdjust->setTextMatrix(r, AAccount, cboAcc->currentText());
        take(cboAcc);
        break;
    case AAmount:
        if (!txtAmt->isVisible()) return;
        flxAdjust->setTextMatrix(r, AAmount, txtAmt->Text());
        take(txtAmt);
        sbMarkAdjustRows();
        spreadExpenses(false);
        break;
    case AParty: {
        if (!bcParty->isVisible()) return;
        AccountLookup* ledgers = gLedgerCache();
        const QVariant picked = ledgers ? ledgers->GetSelectedName() : QVariant();
        if (!picked.isNull()) flxAdjust->setTextMatrix(r, AParty, picked.toString());
        take(bcParty);
        sbMarkAdjustRows();
        spreadExpenses(true);
        break;
    }
    case ADueDays:
        if (!txtDueDys->isVisible()) return;
        flxAdjust->setTextMatrix(r, ADueDays, txtDueDys->Text());
        take(txtDueDys);
        sbMarkAdjustRows();
        spreadExpenses(false);
        break;
    default: break;
    }
}

void frmWAC::sbMarkAdjustRows() {
    for (int r = 1; r < flxAdjust->Rows(); ++r) {
        const WacExpenseRow row{flxAdjust->TextMatrix(r, AAddLess), flxAdjust->TextMatrix(r, AAccount),
                                flxAdjust->TextMatrix(r, AAmount), flxAdjust->TextMatrix(r, AParty),
                                flxAdjust->TextMatrix(r, ADueDays)};
        flxAdjust->setTextMatrix(r, 0, WacStore::rowComplete(row) ? QString() : QStringLiteral("x"));
    }
}

void frmWAC::adjustKey(QWidget* editor, int& code, int shift) {
    if (shift != 0 && shift != 1) return;
    const int r = flxAdjust->Row();
    const int c = flxAdjust->Col();
    const int last = flxAdjust->Rows() - 1;
    const bool shifted = shift == 1;
    const auto used = [&code] { code = 0; };
    if (code == KeyCodes::vbKeyReturn && !shifted) {
        used();
        if (editor == txtDueDys) {
            if (r == last) {
                flxAdjust->setRows(flxAdjust->Rows() + 1);
                flxAdjust->setTextMatrix(r + 1, 1, QString::number(r + 1));
                flxAdjust->setTextMatrix(r + 1, 0, QStringLiteral("x"));
            }
            moveAdjust(r + 1, AAddLess);
        } else if (c < ADueDays) {
            moveAdjust(r, c + 1);
        }
    } else if (code == KeyCodes::vbKeyReturn && shifted) {
        used();
        if (editor == txtDueDys) {
            flxAdjust->setRows(flxAdjust->Rows() + 1);
            flxAdjust->setTextMatrix(flxAdjust->Rows() - 1, 0, QStringLiteral("x"));
            moveAdjust(r + 1, AAddLess);
        } else if (r < last) {
            moveAdjust(r + 1, c);
        }
    } else if (code == KeyCodes::vbKeyLeft) {
        used();
        // The account editor stops at the Add/Less column, the others at Sl No.
        const int first = editor == cboAcc ? AAddLess : 1;
        if (c > first) moveAdjust(r, c - 1);
    } else if (code == KeyCodes::vbKeyRight) {
        used();
        if (c < ADueDays) moveAdjust(r, c + 1);
    } else if (shifted && code == KeyCodes::vbKeyUp) {
        used();
        if (r > 1) moveAdjust(r - 1, c);
    } else if (shifted && code == KeyCodes::vbKeyDown) {
        used();
        if (r < last) moveAdjust(r + 1, c);
    }
}

// ---- the document -------------------------------------------------------------------------

void frmWAC::CmdSave_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kCaption)) return;
    strRcptType = optVType[0]->isChecked() ? QStringLiteral("PI") : QStringLiteral("MR");
    if (TxtVNo->text().isEmpty()) {
        MsgBox::show(QStringLiteral("Can't save without VoucherNumber ..."), MsgBox::OkOnly, kCaption, this);
        return;
    }
    WacDocument doc;
    doc.number = number();
    doc.date = dtpDate->Value();
    doc.receiptType = strRcptType;
    doc.receiptCode = strRcptNo;
    doc.basis = optQty->isChecked() ? QStringLiteral("Qty") : QStringLiteral("Amt");
    doc.marginPercent = Money::fromLeadingNumber(txtProfitMargin->text());
    doc.marginAmount = Money::fromLeadingNumber(lblTotalPMValue->text());
    doc.expenses = Money::fromLeadingNumber(txtTotalExpances->text());
    doc.adjustment = Money::fromLeadingNumber(lblRefWACadjustment->text());
    doc.containerCost = Money::fromLeadingNumber(lblrefContainer->text());
    const bool full = flxProduct->Cols() >= 20;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        QStringList cells;
        for (int c : kSavedColumns) cells << (full ? flxProduct->TextMatrix(r, c) : QString());
        doc.rows << cells;
    }
    if (!WacStore::save(gConn, doc).show(this)) return;
    CmdClear_Click();
    try {
        setNumber(WacStore::nextNumber(gConn));
    } catch (const std::exception& e) {
        error(e);
    }
}

void frmWAC::CmdDelete_Click() {
    if (!holdsButtonRight(this, QLatin1Char('D'), kCaption)) return;
    (void)WacStore::remove(gConn, number()).show(this);
}

void frmWAC::udWACNo_DownClick() {
    try {
        const int n = number() - 1;
        if (n < 1) {
            setNumber(1);
            return;
        }
        setNumber(n);
        CmdSave->setEnabled(false);
        if (const auto receipt = WacStore::receiptOf(gConn, n)) TxtVNo->setText(*receipt);
        sbLoadReceipt();
    } catch (const std::exception& e) {
        error(e);
    }
}

void frmWAC::udWACNo_UpClick() {
    try {
        if (number() >= WacStore::nextNumber(gConn)) return;
        const int n = number() + 1;
        setNumber(n);
        if (n >= WacStore::nextNumber(gConn)) {
            CmdClear_Click();
            CmdSave->setEnabled(true);
            return;
        }
        CmdSave->setEnabled(false);
        if (const auto receipt = WacStore::receiptOf(gConn, n)) TxtVNo->setText(*receipt);
        sbLoadReceipt();
    } catch (const std::exception& e) {
        error(e);
    }
}
