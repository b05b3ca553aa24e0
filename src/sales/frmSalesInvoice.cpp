#include "sales/frmSalesInvoice.h"

#include "core/books/BudgetQuestion.h"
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
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/ListFilling.h"
#include "core/db/StrictStatements.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OlderInvoiceFigures;

namespace {

const QString kCaption = QStringLiteral("Sales Invoice");
const QString kSection = QStringLiteral("Sales Invoice");
constexpr int kAccountsMenu = 3;  // Initialise > Accounts: the right to add a party

using C = frmSalesInvoice;

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                              |<Manufacturer     |<Batch         |<Expiry       "
    "       |<Packing   |>Qty          |>Free   |<Multi Rate         |>Rate         |>Disc.%|>Disc. Amt |>GST/CST%|"
    ">AST%|>VAT%|>Amount         ||||||>MRP    ||||>GST/CST Amt|>AST Amt|>VAT Amt");
const QString kAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");
const QString kPayFormat = QStringLiteral(
    "        |SlNo  |Mode Of Payment|CreditCard/Cheque No           |Type                          |Bank/Cash      "
    "                    |Cheque/Exp. Date|Authentication/Comment             |Amount     ");

const ColumnWidthKey kWidthKeys[] = {
    {C::kCode, "Code"},          {C::kName, "PName"},       {C::kMfr, "Manufacturer", &gBlnManufacturer},
    {C::kBatch, "Batch"},        {C::kExpiry, "Expiry"},    {C::kPacking, "Packing"},
    {C::kQty, "Quantity"},       {C::kFree, "Free", &gSalesFree},
    {C::kMulti, "MultiRate", &gBlnMultiSaleRate},           {C::kRate, "Rate"},
    {C::kDiscPer, "Discount%"},  {C::kDiscAmt, "DiscountAmt"}, {C::kTax, "TAX", &gTaxApplicable},
    {C::kAst, "AST", &gTaxApplicable}, {C::kVat, "VAT", &gTaxApplicable}, {C::kAmount, "NetAmt"},
    {C::kMrp, "MRP"},            {C::kPtr, "PTR"}};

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

// What the invoice writes to the voucher clipboard and reads back from it.
const VoucherClipboard::FieldMap& clipboardMap() {
    using VoucherClipboard::Table;
    static const VoucherClipboard::FieldMap map = [] {
        VoucherClipboard::FieldMap m;
        for (const char* c : {"Code", "TransType", "VNo", "LedCodeDr", "LedCodeCr"}) m << VoucherClipboard::Field{Table::Header, c};
        for (const char* c : {"TransDate", "RegNo", "RegYear", "DoctCode", "Amt", "CashDiscPer", "CashDisc", "Remarks",
                              "employeecode", "patient", "depot", "DueDays", "AreaCode", "RetVno", "RetAmt"})
            m << VoucherClipboard::Field{Table::Header, c, true, true};
        for (const char* c : {"Code", "CF", "tax", "ast", "Salesrate", "expirydate"})
            m << VoucherClipboard::Field{Table::Details, c};
        for (const char* c : {"SlNo", "PCode", "pname", "manufacturer", "Qty", "FreeQty", "BatchCode", "RateID", "Rate",
                              "Discper", "Discamt", "Packing"})
            m << VoucherClipboard::Field{Table::Details, c, true, true};
        for (const char* c : {"SlNo", "VDate", "VType", "VNo", "Particulars", "Narration"})
            m << VoucherClipboard::Field{Table::Ledger, c};
        for (const char* c : {"LedCode", "DbAmt", "CrAmt", "blnAdjust"})
            m << VoucherClipboard::Field{Table::Ledger, c, true, true};
        return m;
    }();
    return map;
}

}  // namespace

frmSalesInvoice::frmSalesInvoice(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesInvoice"), kCaption, gConn) {
    frame_.widthSection = kSection;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kSection;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("SalesInvoicePrint");
    frame_.numberEnter = NumberEnter::Recall;
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Bill?");
    frame_.deleteTitle = kCaption;
    buildControls();
    wireFrame();
}

// ---- controls ---------------------------------------------------------------------------------

void frmSalesInvoice::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTip(QStringLiteral("Enter Bill No."));

    auto* head = new QGridLayout;
    auto label = [this](const char* text, const char* name) { return named(new QLabel(QString::fromLatin1(text), this), name); };
    bcDepot = named(new BCombo(this), "bcDepot");
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    cmdNewParty = named(new QPushButton(QStringLiteral("..."), this), "cmdNewParty");
    cmdNewParty->setToolTip(QStringLiteral("New Party Creation"));
    bcArea = named(new BCombo(this), "bcArea");
    cboDoctor = named(new QComboBox(this), "cboDoctor");
    cboDoctor->setEditable(true);
    txtRegNo = named(new NumericText(this), "txtRegNo");
    txtRegYear = named(new NumericText(this), "txtRegYear");
    txtDueDays = named(new NumericText(this), "txtDueDays");
    txtDCNo = named(new QLineEdit(this), "txtDCNo");
    txtDCNo->setValidator(nullptr);
    txtEstNo = named(new QLineEdit(this), "txtEstNo");
    bcSalesMan = named(new BCombo(this), "bcSalesMan");
    txtPatName = named(new QLineEdit(this), "txtPatName");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setMaxLength(49);
    bcCompany = named(new BCombo(this), "bcCompany");
    lblCancel = named(new QLabel(QStringLiteral("Canceled Bill"), this), "lblCancel");
    lblCancel->hide();
    addVoucherNumberRow(head, this, "lblVNo", txtBillNo, udVoucher, dtpDate);
    head->addWidget(label("Depot", "Label3"), 0, 4);
    head->addWidget(bcDepot, 0, 5);
    head->addWidget(lblCancel, 0, 6);
    head->addWidget(label("Party", "Label2"), 1, 0);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(bcPartyAcc, 1);
    partyRow->addWidget(cmdNewParty);
    head->addLayout(partyRow, 1, 1);
    head->addWidget(label("Reg No", "lblRegNo"), 1, 2);
    auto* regRow = new QHBoxLayout;
    regRow->addWidget(txtRegNo);
    regRow->addWidget(txtRegYear);
    head->addLayout(regRow, 1, 3);
    head->addWidget(label("Salesman", "lblSalesMan"), 1, 4);
    head->addWidget(bcSalesMan, 1, 5);
    head->addWidget(label("Area", "lblArea"), 2, 0);
    head->addWidget(bcArea, 2, 1);
    head->addWidget(label("Due Days", "Label11"), 2, 2);
    head->addWidget(txtDueDays, 2, 3);
    head->addWidget(label("Patient", "Label1"), 2, 4);
    head->addWidget(txtPatName, 2, 5);
    head->addWidget(label("Doctor", "lblDoctor"), 3, 0);
    head->addWidget(cboDoctor, 3, 1);
    head->addWidget(label("DC No", "lblDCNo"), 3, 2);
    auto* srcRow = new QHBoxLayout;
    srcRow->addWidget(txtDCNo);
    srcRow->addWidget(label("Est No", "lblEstNo"));
    srcRow->addWidget(txtEstNo);
    head->addLayout(srcRow, 3, 3);
    head->addWidget(label("Remarks", "Label5"), 3, 4);
    head->addWidget(txtRmk, 3, 5);
    head->addWidget(label("Company", "lblCompany"), 4, 4);
    head->addWidget(bcCompany, 4, 5);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjust");
    auto* payPage = named(new QWidget, "tabPayment");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Add/Less"));
    stSales->addTab(payPage, QStringLiteral("Pa&yment"));

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcpacking = named(new BCombo(prodPage), "bcPacking");
    bcSalesRate = named(new BCombo(prodPage), "bcSalesRate");
    TxtQty = makeQuantityEditor(prodPage);
    TxtFree = named(new SuperTextbox(prodPage), "TxtFree");
    TxtFree->setAllowAlpha(false);
    TxtFree->setAllowPunctuation(false);
    TxtFree->setAllowSpace(false);
    TxtFree->setMaxLength(13);
    TxtRate = named(new NumericText(prodPage), "TxtRate");
    ncDisc = named(new NumericText(prodPage), "ncDisc");
    ncDisc->setToolTip(QStringLiteral("Enter discount"));
    lblStockQty = named(new QLabel(QStringLiteral("0.00"), prodPage), "lblStockQty");
    lblNetAmt = named(new QLabel(prodPage), "lblNetAmt");
    LblTotalQty = named(new QLabel(QStringLiteral("0"), prodPage), "LblTotalQty");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* prodFoot = new QHBoxLayout;
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Stock"), prodPage), "lblStock"));
    prodFoot->addWidget(lblStockQty);
    prodFoot->addStretch(1);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Total Qty"), prodPage), "lblTotQty"));
    prodFoot->addWidget(LblTotalQty);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Total Amount"), prodPage), "lblNet"));
    prodFoot->addWidget(lblNetAmt);
    prodLayout->addLayout(prodFoot);

    flxadjust = named(new FlexGrid(adjPage), "flxadjust");
    cboaddless = named(new QComboBox(adjPage), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    bcAdjAccount = named(new BCombo(adjPage), "bcAdjAccount");
    txtAmt = named(new NumericText(adjPage), "txtAmt");
    txtAmt->setToolTip(QStringLiteral("Enter amount"));
    lblAdjTotal = named(new QLabel(adjPage), "lblAdjTotal");
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);
    adjLayout->addWidget(lblAdjTotal, 0, Qt::AlignRight);

    flxPay = named(new FlexGrid(payPage), "flxPay");
    bcPayMode = named(new BCombo(payPage), "bcPayMode");
    txtCCNo = named(new QLineEdit(payPage), "txtCCNo");
    bcCCType = named(new BCombo(payPage), "bcCCType");
    bcBank = named(new BCombo(payPage), "bcBank");
    dtpExpDate = named(new QLineEdit(payPage), "dtpExpDate");
    txtVerfn = named(new QLineEdit(payPage), "txtVerfn");
    ncPayAmt = named(new NumericText(payPage), "ncPayAmt");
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
    lblAdjustTot = named(new QLabel(this), "lblAdjustTot");
    txtRtnNo = named(new NumericText(this), "txtRtnNo");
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
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Disc Through Comp", lblDiscThroughCompany}, {"Comp Contribution", lblCompanyContribution},
             {"Adjust Amount", lblAdjustTot}, {"Sales Ret No", txtRtnNo}, {"Sales Ret Amt.", lblRtnAmt}}) {
        foot->addWidget(new QLabel(QString::fromLatin1(text), this), 0, c);
        foot->addWidget(w, 1, c++);
    }
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Cash Disc", txtCashDisc}, {"Cash Disc %", txtCDiscPer}, {"Grand Total", lblGrandTotAmt},
             {"Net Amount", LblNetTotal}, {"Rnd Net Amount", RlblNetTotal}}) {
        foot->addWidget(new QLabel(QString::fromLatin1(text), this), 2, c - 5);
        foot->addWidget(w, 3, c++ - 5);
    }
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
    CmdDelete->setText(QStringLiteral("Cancel &Bill"));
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
    flxPay->setCols(kPayCols);
    flxPay->setFixedRows(1);
    flxPay->setFixedCols(2);
    adjView_.setGrid(flxadjust);
    payView_.setGrid(flxPay);
    for (QWidget* w : gridEditors()) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, bcAdjAccount, txtAmt, bcPayMode, txtCCNo, bcCCType,
                                                      bcBank, dtpExpDate, txtVerfn, ncPayAmt})
        w->hide();

    QWidget* order[] = {txtBillNo, dtpDate,   bcDepot,   bcPartyAcc, cmdNewParty, txtRegNo, txtRegYear, bcSalesMan,
                        bcArea,    txtDueDays, txtPatName, cboDoctor, txtDCNo,     txtEstNo, txtRmk,     bcCompany,
                        stSales,   flxProduct, txtRtnNo,  txtCashDisc, txtCDiscPer, chkPrint, CmdSave,   cmdedit,
                        CmdDelete, CmdPrint,   CmdClear,  cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    TxtCode->setFocusPolicy(Qt::ClickFocus);

    // ---- header events
    for (QWidget* box : std::initializer_list<QWidget*>{txtRegNo, txtRegYear, txtDueDays, txtPatName, txtRmk, txtRtnNo,
                                                        txtCDiscPer, cboDoctor})
        enterTabs(box)->keyPress = [](int& a) {
            if (a == '\'') a = 0;
        };
    for (BCombo* b : {bcDepot, bcPartyAcc, bcArea, bcSalesMan, bcCompany})
        connect(b, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepotCode = bcDepot->ListIndex() < 0 ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(bcPartyAcc, &BCombo::Click, this, [this] {
        const int i = bcPartyAcc->ListIndex();
        const bool cash = i >= 0 && bcPartyAcc->ItemData(i) == 1;
        if (cash) txtDueDays->setText(QStringLiteral("0"));
        txtDueDays->setEnabled(!cash);
    });
    connect(bcCompany, &BCombo::Click, this, [this] {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        const int keep = flxProduct->Row();
        for (int r = 1; r < flxProduct->Rows(); ++r) {
            flxProduct->setRow(r);
            ApplyInsuranceDiscount();
            Calc_Amt();
        }
        flxProduct->setRow(keep);
        Calc_TotAmt();
    });
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    // A delivery challan or an estimation is copied in once its number is left.
    BoxEvents* dc = boxFilter(txtDCNo);
    dc->keyPress = [](int& a) {
        if (a > 30 && (a < '0' || a > '9')) a = 0;
    };
    dc->keyDown = [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            sbSendTab();
        }
    };
    dc->focusOut = [this] {
        if (!blnNewVoucher) return;
        const QString n = txtDCNo->text().trimmed();
        if (n.toInt() <= 0) txtDCNo->clear();
        else if (n != strRefNo) loadSource(2);
    };
    BoxEvents* est = boxFilter(txtEstNo);
    est->keyPress = [](int& a) {
        if (a > 30 && (a < '0' || a > '9')) a = 0;
    };
    // Enter moves the focus on and types nothing into the next box.
    est->keyDown = [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            sbSendTab();
        }
    };
    est->focusOut = [this] {
        if (!blnNewVoucher) return;
        if (txtEstNo->text().trimmed().toInt() > 0) loadSource(1);
        else txtEstNo->clear();
    };
    connect(txtRtnNo, &NumericText::LostFocus, this, [this] { showReturn(); });
    connect(txtCashDisc, &NumericText::KeyPress, this, [this](int& a) {
        if (!dblItemDisc.isZero()) a = 0;
    });
    connect(txtCDiscPer, &NumericText::KeyPress, this, [this](int& a) {
        if (!dblItemDisc.isZero()) a = 0;
    });
    connect(txtCashDisc, &NumericText::KeyDown, this, [](int& k, int&) {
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
        if (!p.isZero()) {
            txtCashDisc->setText(fmt(moneyOf(lblNetAmt->text()) * p / 100));
            txtCDiscPer->setText(fmt(p));
        }
        Calc_GrandTot();
    });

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
    connect(flxPay, &FlexGrid::EnterCell, this, [this] { payEnterCell(); });
    connect(flxPay, &FlexGrid::LeaveCell, this, [this] { payLeaveCell(); });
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
    const auto payKeys = [this](int& k, int& s) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        if (s & KeyCodes::ShiftMask) payNewRow();
        else if (flxPay->Col() < pAmount) flxPay->setCol(flxPay->Col() + 1);
        else if (flxPay->Row() == flxPay->Rows() - 1) payNewRow();
        else {
            flxPay->setRow(flxPay->Row() + 1);
            flxPay->setCol(pMode);
        }
    };
    for (BCombo* b : {bcPayMode, bcCCType, bcBank}) connect(b, &BCombo::KeyDown, this, payKeys);
    for (QLineEdit* e : {txtCCNo, dtpExpDate, txtVerfn}) boxFilter(e)->keyDown = payKeys;
    connect(ncPayAmt, &NumericText::KeyDown, this, payKeys);
}

QList<FlexGrid*> frmSalesInvoice::grids() const { return {flxProduct, flxadjust, flxPay}; }

QList<QWidget*> frmSalesInvoice::gridEditors() const {
    return {TxtCode, bcBatch, bcpacking, TxtQty, TxtFree, bcSalesRate, TxtRate, ncDisc};
}

void frmSalesInvoice::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : gridEditors()) w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, bcAdjAccount, txtAmt, bcPayMode, txtCCNo, bcCCType,
                                                      bcBank, dtpExpDate, txtVerfn, ncPayAmt})
        w->setVisible(false);
}

void frmSalesInvoice::fail(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, kCaption, this); }

// ---- opening ----------------------------------------------------------------------------------

bool frmSalesInvoice::opensWindow() {
    try {
        strSalesAcc = store_.salesAccount();
        strSalesAccName = strSalesAcc.isEmpty() ? QString() : store_.ledgerName(strSalesAcc);
    } catch (const std::exception& e) {
        fail(e);
    }
    if (strSalesAcc.isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kCaption, this);
        QMetaObject::invokeMethod(this, [this] { deleteLater(); }, Qt::QueuedConnection);
        hide();
        return false;
    }
    loadedOk_ = true;
    return true;
}

bool frmSalesInvoice::prepareWindow() {
    bcSalesRate->Clear();
    for (const RateType& t : rateTypes()) {
        bcSalesRate->AddItem(t.text);
        bcSalesRate->setItemText(bcSalesRate->NewIndex(), t.key);
    }
    return true;
}

void frmSalesInvoice::widthsLoaded() {
    for (int c : {int(kCf), int(kPackRate), int(k20), int(k21), int(kSalesRate), int(kContrib), int(kInsDisc)})
        flxProduct->setColWidth(c, 0);
    if (!gSalesFree) flxProduct->setColWidth(kFree, 0);
    if (!gBlnMultiSaleRate) flxProduct->setColWidth(kMulti, 0);
    if (!gTaxApplicable)
        for (int c : {int(kTax), int(kAst), int(kVat), int(kTaxAmt), int(kAstAmt), int(kVatAmt)})
            flxProduct->setColWidth(c, 0);
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 1500 : 0);
    if (flxProduct->ColWidth(kPtr) < 700) flxProduct->setColWidth(kPtr, 700);  // room for its heading
    for (int c = pModeCode; c < kPayCols; ++c) flxPay->setColWidth(c, 0);
}

void frmSalesInvoice::fillHeaderLists() {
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
    cboDoctor->clear();
    doctorCodes_.clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM Doctors ORDER BY DoctName"));
         !rs.eof(); rs.moveNext()) {
        cboDoctor->addItem(rs.text(QStringLiteral("DoctName")));
        doctorCodes_ << rs.text(QStringLiteral("DoctCode")).trimmed();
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

void frmSalesInvoice::clearEntries() {
    fillHeaderLists();
    intDepotCode = gDefaultDepot;
    blnSkipCellEvent = false;
    blnAllocating = false;
    strRefNo = QStringLiteral("0");
    dblSavedAmount = Money();
    strOldParty.clear();
    dblItemDisc = Money();
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcArea, bcSalesMan, bcCompany, txtRegNo,
                                                      txtRegYear, txtPatName, cboDoctor, txtEstNo, txtDCNo, TxtCode,
                                                      TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, txtRmk,
                                                      txtCashDisc, txtCDiscPer, txtRtnNo, cmdNewParty, txtDueDays,
                                                      chkPrint})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    findChild<QLabel*>(QStringLiteral("Label3"))->setVisible(gBlnDepot);
    for (auto [w, on] : std::initializer_list<std::pair<QWidget*, bool>>{
             {bcSalesMan, gBlnSalesman}, {bcArea, gBlnArea}, {txtRegNo, gBlnRegNo}, {txtRegYear, gBlnRegNo},
             {cboDoctor, gBlnDoctor}, {txtDueDays, gBlnSalesDue}, {RlblNetTotal, gRoundOff},
             {txtPatName, gBlnPatient}, {bcCompany, gBlnInsurance}, {lblDiscThroughCompany, gBlnInsurance},
             {lblCompanyContribution, gBlnInsurance}})
        w->setVisible(on);
    findChild<QWidget*>(QStringLiteral("picTaxInfo"))->setVisible(gTaxApplicable && gShowTaxInfo);
    for (QLineEdit* e : {txtEstNo, txtDCNo, txtPatName, txtRmk, txtCCNo, txtVerfn}) e->clear();
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc, ncPayAmt}) n->setText(QString());
    cboDoctor->setCurrentIndex(-1);
    cboDoctor->setEditText(QString());
    txtRtnNo->setText(QStringLiteral("0"));
    txtDueDays->setText(QStringLiteral("0"));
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
    lblCancel->hide();
    hideEditors();
    TxtCode->clear();
    bcBatch->Clear();
    for (BCombo* b : {bcPartyAcc, bcSalesMan, bcArea, bcCompany, bcPayMode, bcBank, bcCCType}) {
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
    flxProduct->setTextMatrix(0, kContrib, QStringLiteral("DescID"));
    flxProduct->setTextMatrix(0, kInsDisc, QStringLiteral("InsurDesc"));
    flxadjust->setRows(1);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setRows(2);
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    flxPay->setRows(1);
    flxPay->setFormatString(kPayFormat);
    flxPay->setCols(kPayCols);
    flxPay->setRows(2);
    flxPay->setTextMatrix(1, pMark, QStringLiteral("x"));
    flxPay->setTextMatrix(1, pSlNo, QStringLiteral("1"));
    for (int c = pModeCode; c < kPayCols; ++c) flxPay->setColWidth(c, 0);
    stSales->setCurrentIndex(0);
    blnCodeFound = false;
    // The default cash party, when the settings name one.
    const QString cash = store_.defaultCash();
    const int i = cash.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(cash);
    if (i >= 0) bcPartyAcc->setListIndex(i);
}

QString frmSalesInvoice::unsavedHeader() const { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); }

// ---- the product grid -------------------------------------------------------------------------

Money frmSalesInvoice::value(int row, int col) const { return moneyOf(flxProduct->TextMatrix(row, col)); }

OlderInvoiceFigures::Line frmSalesInvoice::lineAt(int r) const {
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

void frmSalesInvoice::writeLineFigures(int r, const LineTaxes::PercentTaxes& t, bool plainTaxes) {
    const auto put = [&](int c, Money m) { flxProduct->setTextMatrix(r, c, plainTaxes ? m.toString() : fmt(m)); };
    put(kTaxAmt, t.tax);
    put(kAstAmt, t.ast);
    put(kVatAmt, t.vat);
}

void frmSalesInvoice::Calc_Amt() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    if (bcCompany->ListIndex() >= 0) ApplyInsuranceDiscount();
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
    if (t.amount.isPositive()) {
        setCell(kAmount, fmt(t.amount));
        ProdShowCross();
    } else {
        setCell(kAmount, QString());
        setCell(kMark, QStringLiteral("x"));
    }
    Calc_TotAmt();
    calc_taxes();
}

void frmSalesInvoice::ProdShowCross() {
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

void frmSalesInvoice::totalsChanged() {
    const bool company = bcCompany->ListIndex() >= 0;
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, company, gTaxApplicable);
    lblDiscThroughCompany->setText(fmt(t.companyDiscount));
    lblCompanyContribution->setText(fmt(t.companyContribution));
    // The line discounts shut the cash discount out.
    dblItemDisc = t.lineDiscount;
    if (!dblItemDisc.isZero()) {
        txtCashDisc->setText(QString());
        txtCDiscPer->setText(QString());
    }
    calc_Rowwise_Tax();
    Calc_GrandTot();
}

void frmSalesInvoice::Calc_TotQty() {
    Quantity q;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMark).trimmed().isEmpty()) q += qtyOf(flxProduct->TextMatrix(r, kQty));
    LblTotalQty->setText(q.toString());
}

void frmSalesInvoice::calc_Rowwise_Tax() {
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

void frmSalesInvoice::calc_taxes() {
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, false, gTaxApplicable);
    lbltaxable->setText(fmt(t.taxable));
    lblNonTaxable->setText(fmt(t.nonTaxable));
    lblSt->setText(fmt(t.st));
    lblAst->setText(fmt(t.ast));
    lblVat->setText(fmt(t.vat));
}

void frmSalesInvoice::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        fmt(grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()))));
    LblNetTotal->setText(fmt(moneyOf(lblGrandTotAmt->text()) - moneyOf(lblRtnAmt->text())));
    RlblNetTotal->setText(fmt(roundedNet(moneyOf(LblNetTotal->text()))));
}

void frmSalesInvoice::ApplyInsuranceDiscount() {
    try {
        const OlderInvoiceStore::Insurance i = store_.insuranceDiscount(cell(kCode), bcCompany->Text());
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

void frmSalesInvoice::selectProduct(const QString& typed) {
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

void frmSalesInvoice::fillBatchList(const QString& productCode) {
    sbFillBatches(gConn, productCode, dtpDate->Value(), *bcBatch, false, !gBlnHideNoStock);
}

void frmSalesInvoice::FillBatchDetails(const QString& productCode, const QString& batchCode) {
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

void frmSalesInvoice::selectUnit() {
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

void frmSalesInvoice::placeProductEditor(int col) {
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

void frmSalesInvoice::gridEnterCell() {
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

void frmSalesInvoice::commitProductEditor(int col) {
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
        if (blnNewVoucher && bcDepot->ListIndex() >= 0 && store_.stockedBatchCount(cell(kCode), dtpDate->Value()) > 1)
            CheckBatchStock(cell(kCode), cell(kBatch), qint16(bcDepot->ItemData(bcDepot->ListIndex())), q);
        else setCell(kQty, fmtQty(q));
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

void frmSalesInvoice::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnSkipCellEvent) {
        blnSkipCellEvent = false;
        return;
    }
    try {
        commitProductEditor(flxProduct->Col());
        if (!blnSkipCellEvent) DenyDuplicate();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesInvoice::DenyDuplicate() {
    if (blnMerging) return;
    const QScopedValueRollback<bool> merging(blnMerging, true);
    QList<GridLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        lines << GridLine{flxProduct->TextMatrix(r, kCode), flxProduct->TextMatrix(r, kBatch),
                          flxProduct->TextMatrix(r, kPacking), qtyOf(flxProduct->TextMatrix(r, kQty)),
                          qtyOf(flxProduct->TextMatrix(r, kFree))};
    for (const Merge& m : duplicateMerges(lines)) {
        const int into = m.into + 1, from = m.from + 1;
        flxProduct->setTextMatrix(into, kQty, fmtQty(m.qty));
        if (!qtyOf(flxProduct->TextMatrix(from, kFree)).isZero() || !m.free.isZero())
            flxProduct->setTextMatrix(into, kFree, fmtQty(m.free));
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(from, c, QString());
        flxProduct->setRow(from);
        ProdShowCross();
        flxProduct->setRow(into);
        ProdShowCross();
        Calc_Amt();
        Calc_TotQty();
    }
}

void frmSalesInvoice::nextAfterQuantity(bool fromFree) {
    if (!fromFree && gSalesFree && !gBlnSkipFree) flxProduct->setCol(kFree);
    else if (flxProduct->ColWidth(kMulti) > 15 && gBlnMultiSaleRate) flxProduct->setCol(kMulti);
    else if (gRateEdit) flxProduct->setCol(kRate);
    else if (!gBlnSkipDiscPer) flxProduct->setCol(kDiscPer);
    else if (!gBlnSkipDiscAmt) flxProduct->setCol(kDiscAmt);
    else nextRowOrNew();
}

void frmSalesInvoice::nextRowOrNew() {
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

// ---- adjustments --------------------------------------------------------------------------------

void frmSalesInvoice::adjEnterCell() {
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

void frmSalesInvoice::adjLeaveCell() {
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

void frmSalesInvoice::adjShowCross() {
    const int r = flxadjust->Row();
    const bool complete = !flxadjust->TextMatrix(r, aKind).trimmed().isEmpty() &&
                          !flxadjust->TextMatrix(r, aAccount).trimmed().isEmpty() &&
                          !moneyOf(flxadjust->TextMatrix(r, aAmount)).isZero();
    flxadjust->setTextMatrix(r, aMark, complete ? QString() : QStringLiteral("x"));
}

void frmSalesInvoice::adjNewRow() {
    adjLeaveCell();
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, aMark, QStringLiteral("x"));
    flxadjust->setCol(aKind);
    flxadjust->setRow(r);
}

void frmSalesInvoice::Calc_AdjustAmt() {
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
        fail(e);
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
    // The cells a row's mode does not take are passed over.
    const int col = flxPay->Col();
    const bool cash = mode == QLatin1String("CA");
    if ((cash && (col == pNumber || col == pType || col == pDate || col == pVerify)) ||
        (mode == QLatin1String("CQ") && col == pType)) {
        if (cash && col == pVerify) flxPay->setTextMatrix(r, pVerify, QString());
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
        if (mode == QLatin1String("CA")) SelectDefaultCash();
        else FillPayLedgers(mode);
        payView_.GridEnterCell(bcBank, pBank, QString());
        if (!flxPay->TextMatrix(r, pBank).isEmpty())
            bcBank->setListIndex(bcBank->ListTextIndex(flxPay->TextMatrix(r, pBank)));
        break;
    case pDate:
        if (mode != QLatin1String("CA")) payView_.GridEnterCell(dtpExpDate, pDate, QString());
        break;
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
    const int r = flxPay->Row();
    switch (flxPay->Col()) {
    case pMode: {
        if (!bcPayMode->isVisible()) return;
        const int i = bcPayMode->ListTextIndex(bcPayMode->Text());
        const QString code = i >= 0 ? bcPayMode->ItemText(i) : QString();
        // A row changing its mode starts its details afresh.
        if (code != flxPay->TextMatrix(r, pModeCode))
            for (int c = pNumber; c < kPayCols; ++c)
                if (c != pAmount) flxPay->setTextMatrix(r, c, QString());
        flxPay->setTextMatrix(r, pMode, i >= 0 ? bcPayMode->List(i) : QString());
        flxPay->setTextMatrix(r, pModeCode, code);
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
        flxPay->setTextMatrix(r, pDate, dtpExpDate->text().trimmed());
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
        if (ncPayAmt->Text().trimmed().isEmpty()) {
            hideEditor(ncPayAmt);
            break;
        }
        Money a = moneyOf(ncPayAmt->Text());
        if (a > kAmountLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
            a = Money();
        }
        flxPay->setTextMatrix(r, pAmount, fmt(a));
        hideEditor(ncPayAmt);
        break;
    }
    default:
        return;
    }
    PayShowCross();
}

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
    const int n = txtRtnNo->Text().trimmed().toInt();
    Money amount;
    if (n > 0) {
        try {
            const std::optional<Money> a = store_.returnAmount(n, typedNumber());
            if (a) {
                amount = *a;
            } else {
                // A return cancelled, or set off in another invoice, is not set off again.
                MsgBox::show(QStringLiteral("Sales return ") + QString::number(n) +
                                 QStringLiteral(" cannot be set off: it is cancelled, set off in another invoice "
                                                "or not found."),
                             MsgBox::Information, kCaption, this);
                txtRtnNo->setText(QStringLiteral("0"));
            }
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    lblRtnAmt->setText(fmt(amount));
    Calc_GrandTot();
}

void frmSalesInvoice::loadSource(int kind) {
    QLineEdit* box = kind == 1 ? txtEstNo : txtDCNo;
    const int n = box->text().trimmed().toInt();
    try {
        if (kind == 2 && store_.challanInvoiced(n) &&
            MsgBox::show(QStringLiteral("Invoice already exist for this Delivery chalan\nDo you want to continue?"),
                         MsgBox::YesNo | MsgBox::Question, fnAppTitle(), this) != MsgBox::Yes) {
            txtDCNo->clear();
            return;
        }
        const std::optional<OlderInvoiceStore::Source> s = kind == 1 ? store_.estimation(n) : store_.challan(n);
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
        const int party = bcPartyAcc->ItemTextIndex(s->partyCode);
        if (party >= 0) bcPartyAcc->setListIndex(party);
        if (!s->areaCode.isEmpty()) bcArea->setListIndex(bcArea->ItemTextIndex(s->areaCode));
        bcSalesMan->setListIndex(s->salesmanCode.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(s->salesmanCode));
        cboDoctor->setCurrentIndex(doctorCodes_.indexOf(s->doctorCode));
        sbSelectItemData(bcDepot, s->depot);
        txtRmk->setText(s->remarks);
        txtPatName->setText(s->patientName);
        txtCashDisc->setText(fmt(s->cashDiscount));
        flxProduct->setRows(1);
        flxProduct->setRows(qMax<qsizetype>(2, s->lines.size() + 1));
        const QList<RateType> types = rateTypes();
        int r = 0;
        for (const OlderInvoiceStore::SourceLine& l : s->lines) {
            flxProduct->setRow(++r);
            setCell(kSlNo, QString::number(r));
            setCell(kCode, l.productCode);
            ProductLookup* names = gProductCache();
            setCell(kName, names ? names->GetName(l.productCode).toString() : QString());
            SelectMGFR(l.productCode);
            setCell(kBatch, l.batchCode);
            setCell(kPacking, l.packing);
            setCell(kMulti, l.rateId >= 0 && l.rateId < types.size() ? types.at(l.rateId).text : QString());
            FillBatchDetails(l.productCode, l.batchCode);
            setCell(kQty, fmtQty(l.qty));
            setCell(kFree, fmtQty(l.cf > 0 ? l.free / l.cf : l.free));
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
        } else {
            txtEstNo->clear();
            strRefNo = QString::number(n);
        }
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        Calc_TotQty();
        Calc_TotAmt();
        Calc_AdjustAmt();
    } catch (const std::exception& e) {
        EnableGrid();
        fail(e);
    }
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmSalesInvoice::showVoucher(const SalesSave::Stored& v) {
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    bcCompany->setListIndex(v.companyLedger.isEmpty() ? -1 : bcCompany->ItemTextIndex(v.companyLedger));
    if (!v.areaCode.isEmpty()) bcArea->setListIndex(bcArea->ItemTextIndex(v.areaCode));
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(v.partyCode));
    txtRegNo->setText(v.regNo.isEmpty() ? QStringLiteral("0") : v.regNo);
    txtRegYear->setText(QString::number(v.regYear));
    strRefNo = QString::number(leadingWholeNumber(v.deliveryNoteNo));
    txtDCNo->setText(strRefNo.toInt() > 0 ? strRefNo : QString());
    txtPatName->setText(v.patientName);
    sbSelectItemData(bcDepot, qint16(v.depot.toInt()));
    intDepotCode = v.depot.isNull() ? gDefaultDepot : qint16(v.depot.toInt());
    cboDoctor->setEditText(QString());
    cboDoctor->setCurrentIndex(v.doctorCode.isEmpty() ? -1 : doctorCodes_.indexOf(v.doctorCode));
    bcSalesMan->setListIndex(v.salesmanCode.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(v.salesmanCode));
    txtRmk->setText(v.remarks);
    txtCashDisc->setText(fmt(v.totalDiscount));
    lblNetAmt->setText(fmt(v.netTotal));
    // No percentage of a total of 0.
    const std::optional<Money> pct = cashDiscountPercent(v.totalDiscount, v.netTotal, gDecimalPlaces);
    txtCDiscPer->setText(pct ? fmt(*pct) : QString());
    lblRtnAmt->setText(fmt(v.returnAmount));
    txtRtnNo->setText(QString::number(v.returnNo));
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
                setCell(kPacking, b->packing);
            }
            if (!l.packing.trimmed().isEmpty()) setCell(kPacking, l.packing.trimmed());
            // The line keeps the tax amounts: the percents are the batch's, the VAT rate the line's.
            setCell(kTax, fmt(b ? b->tax : Money()));
            setCell(kAst, fmt(b ? b->ast : Money()));
            setCell(kVat, fmt(l.vatPercent));
            setCell(kQty, fmtQty(l.qty));
            // The free units are stored in base units.
            setCell(kFree, fmtQty(l.cf > 0 ? l.freeQty / l.cf : l.freeQty));
            setCell(kMulti, l.rateId >= 0 && l.rateId < types.size() ? types.at(l.rateId).text : QString());
            setCell(kRate, fmt(l.rate));
            setCell(kCf, QString::number(l.cf));
            setCell(kPackRate, fmt(l.rate));
            setCell(kSalesRate, fmt(l.salesRate));
            if (bcCompany->ListIndex() >= 0) ApplyInsuranceDiscount();
            setCell(kDiscPer, fmt(l.discPer));
            setCell(kDiscAmt, fmt(l.discount));
            Calc_Amt();
        }
    }
    stSales->setCurrentIndex(0);
    calc_Rowwise_Tax();
    Calc_AdjustAmt();
    Calc_TotQty();
    strOldParty = partyCode();

    flxPay->setRows(1);
    r = 0;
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
    lblCancel->setVisible(v.cancelled);
    txtEstNo->clear();
    return dtpDate->Value();
}

void frmSalesInvoice::afterShown() {
    // A cancelled invoice is neither edited nor cancelled again.
    if (!lblCancel->isHidden()) {
        cmdedit->setEnabled(false);
        CmdDelete->setEnabled(false);
        CmdClear->setFocus();
    }
}

void frmSalesInvoice::lockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcPartyAcc, bcDepot, bcCompany, bcSalesMan, txtDueDays,
                                                      cmdNewParty, txtEstNo, txtDCNo, dtpDate, txtRegNo, txtRegYear,
                                                      cboDoctor, txtPatName, txtRmk, txtCashDisc, txtCDiscPer,
                                                      chkPrint, txtRtnNo})
        w->setEnabled(false);
}

void frmSalesInvoice::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtQty, TxtFree, ncDisc, bcBatch, bcpacking, bcArea,
                                                      bcCompany, bcPartyAcc, bcSalesMan, dtpDate, txtEstNo, txtRegNo,
                                                      txtRegYear, cboDoctor, txtPatName, txtRmk, txtCashDisc,
                                                      txtCDiscPer, txtRtnNo, cmdNewParty, chkPrint})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    bcDepot->setEnabled(gBlnDepot);
    txtDueDays->setEnabled(bcPartyAcc->Text().trimmed().toUpper() != QLatin1String("CASH ACCOUNT"));
    txtDCNo->setEnabled(false);
}

// ---- save -------------------------------------------------------------------------------------

QString frmSalesInvoice::partyCode() const {
    const int i = bcPartyAcc->ListIndex();
    return i >= 0 ? bcPartyAcc->ItemText(i) : QString();
}

bool frmSalesInvoice::headerReady() {
    if (partyCode().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, kCaption, this);
        if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
        return false;
    }
    if (partyCode() != strOldParty) dblSavedAmount = Money();
    return true;
}

bool frmSalesInvoice::readLines(QList<int>& unsaved) {
    const QList<int> rows = rowsToSave(&unsaved, EmptyCodeRows::Skipped);
    return !rows.isEmpty();
}

SalesDocument frmSalesInvoice::document() const {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderInvoice;
    d.type = OlderInvoiceStore::kTransType;
    d.voucherNo = typedNumber();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.partyName = bcPartyAcc->Text();
    d.salesAccount = strSalesAcc;
    const int doctor = cboDoctor->currentIndex();
    if (doctor >= 0 && cboDoctor->itemText(doctor) == cboDoctor->currentText()) d.doctorCode = doctorCodes_.value(doctor);
    else d.typedDoctor = cboDoctor->currentText().trimmed();
    d.patientName = txtPatName->text();
    d.regNo = txtRegNo->Text().trimmed();
    d.regYear = txtRegYear->Text().trimmed().toInt();
    d.dueDays = gBlnSalesDue ? txtDueDays->Text().trimmed().toInt() : -1;
    d.depotCode = bcDepot->ListIndex() >= 0 ? qint16(bcDepot->ItemData(bcDepot->ListIndex())) : gDefaultDepot;
    d.salesmanCode = bcSalesMan->ListIndex() >= 0 ? bcSalesMan->ItemText(bcSalesMan->ListIndex()) : QString();
    d.areaCode = bcArea->ListIndex() >= 0 ? bcArea->ItemText(bcArea->ListIndex()) : QString();
    d.companyLedger = bcCompany->ListIndex() >= 0 ? bcCompany->ItemText(bcCompany->ListIndex()) : QString();
    d.remarks = txtRmk->text();
    d.deliveryNoteNo = txtDCNo->text().trimmed();
    d.estimationNo = txtEstNo->text().trimmed();
    d.returnNo = txtRtnNo->Text().trimmed().toInt();
    d.returnAmount = moneyOf(lblRtnAmt->text());
    d.companyDiscount = moneyOf(lblDiscThroughCompany->text());
    d.companyContribution = moneyOf(lblCompanyContribution->text());
    d.grossTotal = moneyOf(lblNetAmt->text());
    d.totalDiscount = dblItemDisc.isZero() ? moneyOf(txtCashDisc->Text()) : Money();
    d.grandTotal = moneyOf(lblGrandTotAmt->text());
    d.netTotal = moneyOf((gRoundOff ? RlblNetTotal : LblNetTotal)->text());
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
        const int cf = qMax(1, qtyOf(flxProduct->TextMatrix(r, kCf)).toString().toInt());
        s.qty = l.qty;
        // Free units leave stock as base units, and are stored so.
        s.freeQty = l.free * cf;
        s.rate = l.rate;
        s.discPer = l.discPercent;
        s.discount = l.discAmount;
        s.mrp = l.mrp;
        // GST/CST, AST and VAT amounts; the line's whole tax beside them.
        s.tax1 = l.taxAmount;
        s.tax3 = l.astAmount;
        s.astAmount = l.astAmount;
        s.tax = l.taxAmount + l.astAmount + l.vatAmount;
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
        q.credit = CreditSide::Debit;
        q.creditAmount = doc_.grandTotal - dblSavedAmount - GetPaidTotal();
        q.budgetAmount = doc_.grandTotal;
        q.date = gVoucherDateTime;
        q.budgetSetting = gExceedBudget;
        return partyAllowsSave(gConn, accounts, q, kCaption, this);
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
}

Outcome frmSalesInvoice::saveVoucher(bool isNew, int* saved) {
    doc_.date = dtpDate->Value();
    SalesSave::Result result;
    const Outcome out = store_.save(doc_, isNew, &result, recalledVoucher());
    if (out.ok() && saved) *saved = int(result.voucherNo);
    return out;
}

void frmSalesInvoice::afterCommit() { refreshProducts(productCodes(doc_.lines)); }

// ---- a new party --------------------------------------------------------------------------------

void frmSalesInvoice::cmdNewParty_Click() {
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

void frmSalesInvoice::newLedgerStored(const QString& code, const QString& name) {
    int at = bcPartyAcc->ItemTextIndex(code);
    if (at < 0) {
        bcPartyAcc->AddItem(name);
        at = bcPartyAcc->NewIndex();
        bcPartyAcc->setItemText(at, code);
        bcPartyAcc->setItemData(at, 0);
    }
    bcPartyAcc->setListIndex(at);
}

void frmSalesInvoice::afterNewLedger() {
    activateWindow();
    raise();
    bcPartyAcc->setFocus();
}

// ---- the voucher clipboard ------------------------------------------------------------------------

bool frmSalesInvoice::windowKey(int& code, int shift) {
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

void frmSalesInvoice::CopyVoucher() {
    using VoucherClipboard::Row;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherClipboard::Voucher v;
    Row& h = v.header;
    h.set(QStringLiteral("TransType"), OlderInvoiceStore::kTransType);
    h.set(QStringLiteral("VNo"), typedNumber());
    h.set(QStringLiteral("TransDate"), dtpDate->Value());
    h.set(QStringLiteral("RegNo"), QString::number(leadingWholeNumber(txtRegNo->Text())));
    h.set(QStringLiteral("RegYear"), leadingWholeNumber(txtRegYear->Text()));
    const int doctor = cboDoctor->currentIndex();
    h.set(QStringLiteral("DoctCode"), doctor >= 0 ? doctorCodes_.value(doctor) : QString());
    h.set(QStringLiteral("LedCodeDr"), partyCode());
    h.set(QStringLiteral("LedCodeCr"), strSalesAcc);
    h.set(QStringLiteral("Amt"), moneyOf(lblNetAmt->text()));
    h.set(QStringLiteral("CashDiscPer"), moneyOf(txtCDiscPer->Text()));
    h.set(QStringLiteral("CashDisc"), moneyOf(txtCashDisc->Text()));
    h.set(QStringLiteral("Remarks"), txtRmk->text());
    h.set(QStringLiteral("employeecode"),
          bcSalesMan->ListIndex() >= 0 ? bcSalesMan->ItemText(bcSalesMan->ListIndex()).trimmed() : QString());
    h.set(QStringLiteral("patient"), txtPatName->text().trimmed());
    // The depot by its code; the other older windows write its name, which a paste also finds.
    h.set(QStringLiteral("depot"), bcDepot->ListIndex() >= 0 ? QString::number(bcDepot->ItemData(bcDepot->ListIndex()))
                                                              : QString());
    h.set(QStringLiteral("DueDays"), txtDueDays->isEnabled() ? leadingWholeNumber(txtDueDays->Text()) : 0);
    h.set(QStringLiteral("AreaCode"), bcArea->ListIndex() >= 0 ? bcArea->ItemText(bcArea->ListIndex()) : QString());
    h.set(QStringLiteral("RetVno"), leadingWholeNumber(txtRtnNo->Text()));
    h.set(QStringLiteral("RetAmt"), moneyOf(lblRtnAmt->text()));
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
        // The expiry month's last day.
        const QDate month = QLocale::c().toDate(flxProduct->TextMatrix(r, kExpiry), QStringLiteral("MMM/yyyy"));
        if (month.isValid()) d.set(QStringLiteral("expirydate"), month.addMonths(1).addDays(-1));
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
        l.set(QStringLiteral("VType"), OlderInvoiceStore::kTransType);
        l.set(QStringLiteral("VNo"), txtBillNo->Text().trimmed());
        l.set(QStringLiteral("LedCode"), at >= 0 ? bcAdjAccount->ItemText(at) : QString());
        l.set(QStringLiteral("Particulars"), partyCode());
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
    const Outcome out = VoucherClipboard::copy(gConn, clipboardMap(), v);
    QApplication::restoreOverrideCursor();
    if (!out.ok()) out.show(this, kCaption);
}

void frmSalesInvoice::PasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, kCaption, this) != MsgBox::Yes) return;
    const QString number = txtBillNo->Text();
    Clear();
    txtBillNo->setText(number);
    DisableGrid();
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, clipboardMap());
        if (v.hasHeader()) {
            const VoucherClipboard::Row& h = v.header;
            if (h.date(QStringLiteral("TransDate")).isValid())
                sbSetPeriodPicker(dtpDate, dateText(h.date(QStringLiteral("TransDate"))));
            txtRegNo->setText(h.isNull(QStringLiteral("RegNo")) ? QStringLiteral("0") : h.text(QStringLiteral("RegNo")));
            txtRegYear->setText(h.text(QStringLiteral("RegYear")));
            txtPatName->setText(h.text(QStringLiteral("patient")));
            const QString doctor = h.text(QStringLiteral("DoctCode")).trimmed();
            if (gBlnDoctor && cboDoctor->count() > 0 && !doctor.isEmpty())
                cboDoctor->setCurrentIndex(doctorCodes_.indexOf(doctor));
            txtCDiscPer->setText(h.isNull(QStringLiteral("CashDiscPer")) ? QStringLiteral("0")
                                                                         : fmt(h.money(QStringLiteral("CashDiscPer"))));
            txtCashDisc->setText(fmt(h.money(QStringLiteral("CashDisc"))));
            txtRmk->setText(h.text(QStringLiteral("Remarks")));
            bcSalesMan->setListIndex(bcSalesMan->ItemTextIndex(h.text(QStringLiteral("employeecode")).trimmed()));
            // The depot by its code, or by its name as other windows write it.
            const QString depot = h.text(QStringLiteral("depot")).trimmed();
            bool isCode = false;
            const int depotCode = depot.toInt(&isCode);
            if (isCode) sbSelectItemData(bcDepot, qint16(depotCode));
            else if (bcDepot->ListTextIndex(depot) >= 0) bcDepot->setListIndex(bcDepot->ListTextIndex(depot));
            txtDueDays->setText(QString::number(h.value(QStringLiteral("DueDays")).toInt()));
            if (gBlnArea) bcArea->setListIndex(bcArea->ItemTextIndex(h.text(QStringLiteral("AreaCode")).trimmed()));
            txtRtnNo->setText(QString::number(h.value(QStringLiteral("RetVno")).toInt()));
            lblRtnAmt->setText(fmt(h.money(QStringLiteral("RetAmt"))));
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
