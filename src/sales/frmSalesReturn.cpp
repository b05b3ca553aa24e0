#include "sales/frmSalesReturn.h"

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
#include "core/ui/HeaderStacker.h"
#include "core/ui/ListFilling.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/OlderReturnRules.h"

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
#include <QCheckBox>

using namespace OlderInvoiceFigures;

namespace {

const QString kCaption = QStringLiteral("Sales Return");
const QString kSection = QStringLiteral("Sales Return");
constexpr int kReturnMenu = 23;  // Transactions > Sales > Return

using C = frmSalesReturn;

const QString kProductFormat = QStringLiteral(
    "^   |>SlNo|<Code  |<Product Name                                 |<Manufacturer       |<Batch           "
    "|<Expiry        |<Packing   |>Qty          |>Free   |<Multi Rate      |>Rate         |>Disc.%|>Disc. Amt|"
    ">GST/CST%|>AST %|>VAT %|>Amount        |||>MRP|>GST/CSTAmt |>AST Amt|>VAT Amt");
const QString kAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");

const ColumnWidthKey kWidthKeys[] = {
    {C::kCode, "Code"},          {C::kName, "PName"},       {C::kMfr, "Manufacturer", &gBlnManufacturer},
    {C::kBatch, "Batch"},        {C::kExpiry, "Expiry"},    {C::kPacking, "Packing"},
    {C::kQty, "Quantity"},       {C::kFree, "Free", &gSalesFree},
    {C::kMulti, "MultiRate", &gBlnMultiSaleRate},           {C::kRate, "Rate"},
    {C::kDiscPer, "Discount%"},  {C::kDiscAmt, "DiscountAmt"}, {C::kTax, "TAX", &gTaxApplicable},
    {C::kAst, "AST", &gTaxApplicable}, {C::kVat, "VAT", &gTaxApplicable}, {C::kAmount, "NetAmt"}};

QString fmt(Money m) { return fnFormatNumber(m.toString()); }
QString fmtQty(Quantity q) { return fnFormatNumber(q.toString()); }
Money moneyOf(const QString& t) { return Money::fromLeadingNumber(t.trimmed()); }
Quantity qtyOf(const QString& t) { return Quantity::fromLeadingNumber(t.trimmed()); }
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
// The expiry cell read back: the last day of its month, none when empty.
QDate expiryOf(const QString& cellText) {
    const QDate first = QLocale::c().toDate(QStringLiteral("01/") + cellText.trimmed(), QStringLiteral("dd/MMM/yyyy"));
    return first.isValid() ? QDate(first.year(), first.month(), first.daysInMonth()) : QDate();
}
const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

using VoucherClipboard::Field;
using VoucherClipboard::Table;
// What the return writes to the clipboard and reads back from it.
const VoucherClipboard::FieldMap kClipboard = {
    {Table::Header, "Code"},         {Table::Header, "TransType"},  {Table::Header, "VNo"},
    {Table::Header, "TransDate", true, true}, {Table::Header, "RegNo", true, true},
    {Table::Header, "RegYear", true, true}, {Table::Header, "DoctCode", true, true},
    {Table::Header, "LedCodeDr"}, {Table::Header, "LedCodeCr"}, {Table::Header, "Amt"},
    {Table::Header, "CashDiscPer", true, true}, {Table::Header, "CashDisc", true, true},
    {Table::Header, "Remarks", true, true},
    {Table::Header, "employeecode", true, true}, {Table::Header, "patient", true, true},
    {Table::Header, "depot", true, true},
    {Table::Details, "Code"},        {Table::Details, "SlNo", true, true}, {Table::Details, "PCode", true, true},
    {Table::Details, "pname", true, true}, {Table::Details, "manufacturer", true, true},
    {Table::Details, "Qty", true, true}, {Table::Details, "FreeQty", true, true},
    {Table::Details, "BatchCode", true, true}, {Table::Details, "Rate", true, true},
    {Table::Details, "Discper", true, true}, {Table::Details, "Discamt", true, true},
    {Table::Details, "Packing", true, true}, {Table::Details, "CF"},
    {Table::Ledger, "SlNo", true, true}, {Table::Ledger, "VDate"}, {Table::Ledger, "VType"},
    {Table::Ledger, "VNo"},          {Table::Ledger, "LedCode", true, true}, {Table::Ledger, "Particulars"},
    {Table::Ledger, "DbAmt", true, true}, {Table::Ledger, "CrAmt", true, true}, {Table::Ledger, "Narration"},
    {Table::Ledger, "blnAdjust"}};

}  // namespace

frmSalesReturn::frmSalesReturn(QWidget* parent)
    : StoredVoucherWindow(parent, QStringLiteral("frmSalesReturn"), kCaption, gConn), lines_(gConn) {
    frame_.widthSection = kSection;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kSection;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("SReturn");
    frame_.numberEnter = NumberEnter::Recall;
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Bill?");
    frame_.deleteTitle = kCaption;
    // No menu command opens it: it acts under the sales return's menu.
    RightsHook::actUnder(this, kReturnMenu);
    buildControls();
    frame_.itemTabs = stSales;
    wireFrame();
}

// ---- controls ---------------------------------------------------------------------------------

void frmSalesReturn::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    auto* head = new QGridLayout;
    auto label = [this](const char* text, const char* name) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    bcDepot = named(new BCombo(this), "bcDepot");
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcSalesMan = named(new BCombo(this), "bcSalesMan");
    bcArea = named(new BCombo(this), "bcArea");
    bcDoctor = named(new BCombo(this), "bcDoctor");
    bcCompany = named(new BCombo(this), "bcCompany");
    txtRegNo = named(new NumericText(this), "txtRegNo");
    txtRegYear = named(new NumericText(this), "txtRegYear");
    txtRefNo = named(new NumericText(this), "txtRefNo");
    txtRefNo->setToolTip(QStringLiteral("Enter the sales invoice No to return against"));
    txtPatName = named(new QLineEdit(this), "txtPatName");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setMaxLength(49);
    currencyCvtr = named(new CurrencyCvtr(this), "CurrencyCvtr");
    lblCancel = named(new QLabel(QStringLiteral("Canceled Bill"), this), "lblCancel");
    lblCancel->hide();
    QLabel* Label3 = label("Depot", "Label3");
    QLabel* lblPartyAcc = label("* Cash/ Party A/c", "lblPartyAcc");
    QLabel* Label16 = label("Area Name", "Label16");
    QLabel* lbldoctor = label("Doctor Name", "lbldoctor");
    QLabel* lblRegNo = label("Reg No.", "lblRegNo");
    QLabel* lblRefNo = label("Sales Invoice No", "lblRefNo");
    QLabel* Label2 = label("Sales Man", "Label2");
    QLabel* Label1 = label(gCompDistributor ? "Customer" : "Patient", "Label1");
    QLabel* Label5 = label("Remarks", "Label5");
    QLabel* Label19 = label("Company", "Label19");
    addVoucherNumberRow(head, this, "lblBillNo", txtBillNo, udVoucher, dtpDate);
    head->addWidget(currencyCvtr, 0, 4, 1, 2);
    head->addWidget(lblCancel, 0, 6);
    // Three groups of captions and fields, one under another.
    auto* reg = new QHBoxLayout;
    reg->addWidget(txtRegNo);
    reg->addWidget(txtRegYear);
    const std::pair<QWidget*, QWidget*> left[] = {{Label3, bcDepot}, {lblPartyAcc, bcPartyAcc}, {Label16, bcArea},
                                                  {lbldoctor, bcDoctor}};
    const std::pair<QWidget*, QWidget*> right[] = {{Label2, bcSalesMan}, {Label1, txtPatName}, {Label5, txtRmk},
                                                   {Label19, bcCompany}};
    for (int r = 0; r < 4; ++r) {
        head->addWidget(left[r].first, r + 1, 0);
        head->addWidget(left[r].second, r + 1, 1);
        head->addWidget(right[r].first, r + 1, 4);
        head->addWidget(right[r].second, r + 1, 5);
    }
    head->addWidget(lblRegNo, 1, 2);
    head->addLayout(reg, 1, 3);
    head->addWidget(lblRefNo, 2, 2);
    head->addWidget(txtRefNo, 2, 3);
    header_ = new HeaderStacker(this, 375);
    header_->addGroup({Label3, lblPartyAcc, Label16, lbldoctor});
    header_->addGroup({bcDepot, bcPartyAcc, bcArea, bcDoctor});
    header_->addGroup({lblRegNo, lblRefNo});
    header_->addGroup({{txtRegNo, txtRegYear}, txtRefNo});
    header_->addGroup({Label2, Label1, Label5, Label19});
    header_->addGroup({bcSalesMan, txtPatName, txtRmk, bcCompany});

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjust");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Adjustment"));
    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    TxtQty = makeQuantityEditor(prodPage);
    TxtFree = named(new SuperTextbox(prodPage), "TxtFree");
    TxtFree->setAllowAlpha(false);
    TxtFree->setAllowPunctuation(false);
    TxtFree->setAllowSpace(false);
    TxtFree->setMaxLength(13);
    TxtRate = named(new NumericText(prodPage), "TxtRate");
    ncDisc = named(new NumericText(prodPage), "ncDisc");
    lblNetAmt = named(new QLabel(prodPage), "lblNetAmt");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* prodFoot = new QHBoxLayout;
    prodFoot->addStretch(1);
    prodFoot->addWidget(named(new QLabel(QStringLiteral("Net Amount"), prodPage), "lblNet"));
    prodFoot->addWidget(lblNetAmt);
    prodLayout->addLayout(prodFoot);

    flxadjust = named(new FlexGrid(adjPage), "flxadjust");
    cboaddless = named(new QComboBox(adjPage), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    bcAdjAccount = named(new BCombo(adjPage), "bcAdjAccount");
    txtAmt = named(new NumericText(adjPage), "txtAmt");
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);

    auto* taxInfo = named(new QWidget(this), "picTaxInfo");
    lbltaxable = named(new QLabel(taxInfo), "lbltaxable");
    lblNonTaxable = named(new QLabel(taxInfo), "lblNonTaxable");
    lblSt = named(new QLabel(taxInfo), "lblSt");
    lblAst = named(new QLabel(taxInfo), "lblAst");
    lblVat = named(new QLabel(taxInfo), "lblVat");
    auto* taxLayout = new QGridLayout(taxInfo);
    int at = 0;
    for (auto [text, l] : {std::pair{"Taxable", lbltaxable}, {"Non Taxable", lblNonTaxable}, {"GST/CST", lblSt},
                           {"AST", lblAst}, {"VAT", lblVat}}) {
        taxLayout->addWidget(new QLabel(QString::fromLatin1(text), taxInfo), 0, at);
        taxLayout->addWidget(l, 1, at++);
    }
    lblAdjustTot = named(new QLabel(this), "lblAdjustTot");
    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter cash discount amount"));
    txtCDiscPer = named(new NumericText(this), "txtCDiscPer");
    txtCDiscPer->setToolTip(QStringLiteral("Enter cash discount%"));
    lblGrandTotAmt = named(new QLabel(this), "lblGrandTotAmt");
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt}) styleTotalLabel(l);
    auto* foot = new QGridLayout;
    foot->addWidget(taxInfo, 0, 0, 2, 1);
    int c = 1;
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Adjust Amount", lblAdjustTot}, {"Cash Disc %", txtCDiscPer}, {"Cash Disc", txtCashDisc},
             {"Grand Total", lblGrandTotAmt}}) {
        foot->addWidget(new QLabel(QString::fromLatin1(text), this), 0, c);
        foot->addWidget(w, 1, c++);
    }
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
    CmdDelete->setText(QStringLiteral("Cancel &Bill"));
    QHBoxLayout* buttons = layOutVoucher(this, head, stSales, {foot},
                                         {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}, 17400, 9000);
    buttons->insertWidget(0, chkPrint);
    buttons->insertStretch(1, 1);

    flxProduct->setCols(kProductCols);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kProductFormat);
    flxProduct->setTag(QStringLiteral("SALES"));
    flxadjust->setCols(kAdjCols);
    flxadjust->setFixedRows(1);
    flxadjust->setFixedCols(2);
    adjView_.setGrid(flxadjust);
    hideEditors();

    QWidget* order[] = {txtBillNo,  dtpDate,     bcDepot,    bcPartyAcc, bcArea,     bcDoctor, txtRegNo, txtRegYear,
                        txtRefNo,   bcSalesMan,  txtPatName, txtRmk,     bcCompany,  stSales,  flxProduct,
                        txtCDiscPer, txtCashDisc, chkPrint,  CmdSave,    cmdedit,    CmdDelete, CmdPrint, CmdClear,
                        cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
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
    for (BCombo* b : {bcDepot, bcPartyAcc, bcSalesMan, bcDoctor})
        connect(b, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepotCode = bcDepot->ListIndex() < 0 ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    // A doctor is only chosen from the list.
    connect(bcDoctor, &BCombo::LostFocus, this, [this] {
        const int i = bcDoctor->ListTextIndex(bcDoctor->Text());
        bcDoctor->setListIndex(i);
        if (i < 0) bcDoctor->setText(QString());
    });
    connect(currencyCvtr, &CurrencyCvtr::ComboClick, this, [this] {
        currencyCvtr->setLocalCurrencyCode(gLocalCurrency);
        currencyCvtr->setLocalCurrencyAmt(moneyOf(lblGrandTotAmt->text()));
    });
    // The invoice named is copied in on Enter or on leaving the box.
    connect(txtRefNo, &NumericText::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        if (txtRefNo->Text().trimmed().isEmpty()) sbSendTab();
        else loadInvoice();
    });
    connect(txtRefNo, &NumericText::LostFocus, this, [this] {
        if (blnNewVoucher) loadInvoice();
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
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        if (!cashDiscountChecked()) return;
        const Money total = moneyOf(lblNetAmt->text());
        Money d = moneyOf(txtCashDisc->Text());
        if (d > total) d = total;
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
    connect(txtCDiscPer, &NumericText::LostFocus, this, [this] { cashPercentChecked(); });

    // ---- product editors: Enter moves on; leaving the cell commits
    const auto wireKeys = [this](QWidget* editor, auto caret, std::function<void()> enter) {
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
        if (blnProdFound) flxProduct->setCol(kBatch);
    });
    wireKeys(bcBatch, [this] { return bcBatch->SelStart(); }, [this] { flxProduct->setCol(kQty); });
    wireKeys(TxtQty, [this] { return TxtQty->SelStart(); }, [this] {
        if (qtyOutsideLimit()) return;
        if (gSalesFree && !gBlnSkipFree) flxProduct->setCol(kFree);
        else if (gRateEdit) flxProduct->setCol(kRate);
        else if (!gBlnSkipDiscPer) flxProduct->setCol(kDiscPer);
        else nextRowOrNew();
    });
    wireKeys(TxtFree, [this] { return TxtFree->SelStart(); }, [this] {
        if (gRateEdit) flxProduct->setCol(kRate);
        else if (!gBlnSkipDiscPer) flxProduct->setCol(kDiscPer);
        else nextRowOrNew();
    });
    wireKeys(TxtRate, [this] { return TxtRate->SelStart(); }, [this] {
        if (gBlnSkipDiscPer && gBlnSkipDiscAmt) nextRowOrNew();
        else flxProduct->setCol(gBlnSkipDiscPer ? kDiscAmt : kDiscPer);
    });
    wireKeys(ncDisc, [this] { return ncDisc->SelStart(); }, [this] {
        if (flxProduct->Col() == kDiscPer && !gBlnSkipDiscAmt) flxProduct->setCol(kDiscAmt);
        else nextRowOrNew();
    });

    // ---- adjustments
    connect(flxadjust, &FlexGrid::EnterCell, this, [this] { adjEnterCell(); });
    connect(flxadjust, &FlexGrid::LeaveCell, this, [this] { adjLeaveCell(); });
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
}

QList<FlexGrid*> frmSalesReturn::grids() const { return {flxProduct, flxadjust}; }

QList<QWidget*> frmSalesReturn::gridEditors() const { return {TxtCode, bcBatch, TxtQty, TxtFree, TxtRate, ncDisc}; }

void frmSalesReturn::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : gridEditors()) w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, bcAdjAccount, txtAmt}) w->setVisible(false);
}

void frmSalesReturn::fail(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, kCaption, this); }

// ---- opening and clearing -----------------------------------------------------------------------

bool frmSalesReturn::opensWindow() {
    std::optional<QString> account;
    try {
        account = store_.salesReturnAccount();
        if (account) strSalesReturnName = lines_.ledgerName(*account);
    } catch (const std::exception& e) {
        fail(e);
    }
    if (!account || account->isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kCaption, this);
        QMetaObject::invokeMethod(this, [this] { deleteLater(); }, Qt::QueuedConnection);
        hide();
        return false;
    }
    strSalesReturnAcc = *account;
    currencyCvtr->setVisible(gBlnMultiCurrency);
    // The converter reads its currencies over the company connection.
    if (gBlnMultiCurrency) currencyCvtr->Connect(gConn);
    return true;
}

void frmSalesReturn::widthsLoaded() {
    for (int c : {int(kCf), int(kPackRate), int(kMrp)}) flxProduct->setColWidth(c, 0);
    if (!gSalesFree) flxProduct->setColWidth(kFree, 0);
    else flxProduct->setColWidth(kFree, 780);
    if (!gBlnMultiSaleRate) flxProduct->setColWidth(kMulti, 0);
    if (!gTaxApplicable)
        for (int c : {int(kTax), int(kAst), int(kVat), int(kTaxAmt), int(kAstAmt), int(kVatAmt)})
            flxProduct->setColWidth(c, 0);
    flxProduct->setColWidth(kMfr, gBlnManufacturer ? 1500 : 0);
}

void frmSalesReturn::fillHeaderLists() {
    bcPartyAcc->Clear();
    for (const OlderInvoiceStore::Party& p : lines_.parties()) {
        bcPartyAcc->AddItem(p.name);
        bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
        bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), p.cash ? 1 : 0);
    }
    bcSalesMan->Clear();
    for (Recordset rs = gConn.openRecordset(
             QStringLiteral("SELECT EmpID, EmpName FROM Employee WHERE SalesMan = 1 ORDER BY EmpName"));
         !rs.eof(); rs.moveNext()) {
        bcSalesMan->AddItem(rs.text(QStringLiteral("EmpName")));
        bcSalesMan->setItemText(bcSalesMan->NewIndex(), rs.text(QStringLiteral("EmpID")).trimmed());
    }
    sbFillDepot(gConn, bcDepot);
    bcDoctor->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM Doctors ORDER BY DoctName"));
         !rs.eof(); rs.moveNext()) {
        bcDoctor->AddItem(rs.text(QStringLiteral("DoctName")));
        bcDoctor->setItemText(bcDoctor->NewIndex(), rs.text(QStringLiteral("DoctCode")).trimmed());
    }
    sbFillCodeName(gConn, QStringLiteral("area"), QStringLiteral("areacode"), QStringLiteral("areaname"), bcArea,
                   true, QString(), 0);
    bcCompany->Clear();
    for (const auto& [code, name] : lines_.companies()) {
        bcCompany->AddItem(name);
        bcCompany->setItemText(bcCompany->NewIndex(), code);
    }
    bcAdjAccount->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger ORDER BY LedName"));
         !rs.eof(); rs.moveNext()) {
        bcAdjAccount->AddItem(rs.text(QStringLiteral("LedName")));
        bcAdjAccount->setItemText(bcAdjAccount->NewIndex(), rs.text(QStringLiteral("LedCode")).trimmed());
    }
}

void frmSalesReturn::clearEntries() {
    try {
        fillHeaderLists();
    } catch (const std::exception& e) {
        fail(e);
    }
    intDepotCode = gDefaultDepot;
    blnAskExpiryFine = true;
    // A new return replaces nothing stored.
    dblLoadedTotal = Money();
    strLoadedParty.clear();
    blnProdFound = false;
    dblProdDisc = Money();
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate, bcPartyAcc, bcSalesMan, bcDoctor, txtRegNo, txtRegYear,
                                                      txtPatName, txtRmk, txtRefNo, TxtCode, TxtQty, TxtFree, ncDisc,
                                                      bcBatch, txtCashDisc, txtCDiscPer, chkPrint, currencyCvtr})
        w->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    findChild<QLabel*>(QStringLiteral("Label3"))->setVisible(gBlnDepot);
    bcSalesMan->setVisible(gBlnSalesman);
    findChild<QLabel*>(QStringLiteral("Label2"))->setVisible(gBlnSalesman);
    txtPatName->setVisible(gBlnPatient);
    findChild<QLabel*>(QStringLiteral("Label1"))->setVisible(gBlnPatient);
    for (auto [w, shown] : std::initializer_list<std::pair<QWidget*, bool>>{
             {bcArea, gBlnArea}, {findChild<QLabel*>(QStringLiteral("Label16")), gBlnArea},
             {txtRegNo, gBlnRegNo}, {txtRegYear, gBlnRegNo}, {findChild<QLabel*>(QStringLiteral("lblRegNo")), gBlnRegNo},
             {bcDoctor, gBlnDoctor}, {findChild<QLabel*>(QStringLiteral("lbldoctor")), gBlnDoctor},
             {bcCompany, gBlnInsurance}, {findChild<QLabel*>(QStringLiteral("Label19")), gBlnInsurance}})
        w->setVisible(shown);
    findChild<QWidget*>(QStringLiteral("picTaxInfo"))->setVisible(gTaxApplicable && gShowTaxInfo);
    for (QLineEdit* e : {txtPatName, txtRmk}) e->clear();
    txtRefNo->setText(QString());
    txtRefNo->setProperty("loaded", QString());
    for (NumericText* n : {txtRegNo, txtRegYear, ncDisc}) n->setText(QString());
    const QString zero = fmt(Money());
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt, lblAdjustTot, lbltaxable, lblNonTaxable, lblSt, lblAst, lblVat})
        l->setText(zero);
    txtCashDisc->setText(zero);
    txtCDiscPer->setText(zero);
    lblCancel->hide();
    hideEditors();
    TxtCode->clear();
    bcBatch->Clear();
    for (BCombo* b : {bcPartyAcc, bcSalesMan, bcDoctor, bcArea, bcCompany}) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    currencyCvtr->setListIndex(-1);
    currencyCvtr->setConvertionRate(Money());
    sbSelectItemData(bcDepot, gDefaultDepot);
    resetVoucherButtons();
    clearItemGrid();
    flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
    flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
    flxadjust->setRows(1);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setRows(2);
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    stSales->setCurrentIndex(0);
    // The default cash party, when the settings name one.
    try {
        const QString cash = lines_.defaultCash();
        const int i = cash.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(cash);
        if (i >= 0) bcPartyAcc->setListIndex(i);
    } catch (const std::exception& e) {
        fail(e);
    }
    sbArrangeHeader();
}

void frmSalesReturn::sbArrangeHeader() { header_->arrange(); }

QString frmSalesReturn::unsavedHeader() const { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); }

// ---- the product grid -------------------------------------------------------------------------

Money frmSalesReturn::value(int row, int col) const { return moneyOf(flxProduct->TextMatrix(row, col)); }

OlderInvoiceFigures::Line frmSalesReturn::lineAt(int r) const {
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
    return l;
}

void frmSalesReturn::Calc_Amt() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    if (cell(kCode).trimmed().isEmpty()) {
        Calc_TotAmt();
        return;
    }
    const Line l = lineAt(r);
    const LineTaxes::PercentTaxes t = lineAmount(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces);
    if (l.discPercent.isPositive()) setCell(kDiscAmt, fmt(t.discount));
    setCell(kTaxAmt, fmt(t.tax));
    setCell(kAstAmt, fmt(t.ast));
    setCell(kVatAmt, fmt(t.vat));
    setCell(kAmount, t.amount.isPositive() ? fmt(t.amount) : QString());
    ProdShowCross();
    Calc_TotAmt();
}

void frmSalesReturn::ProdShowCross() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    bool complete = qtyOf(cell(kQty)).isPositive() && qtyOf(cell(kCf)).isPositive() &&
                    !(gBlnManufacturer && cell(kMfr).trimmed().isEmpty());
    for (int c : {int(kCode), int(kName), int(kBatch), int(kRate), int(kAmount)})
        complete = complete && !cell(c).trimmed().isEmpty();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmSalesReturn::totalsChanged() {
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, false, gTaxApplicable);
    lbltaxable->setText(fmt(t.taxable));
    lblNonTaxable->setText(fmt(t.nonTaxable));
    lblSt->setText(fmt(t.st));
    lblAst->setText(fmt(t.ast));
    lblVat->setText(fmt(t.vat));
    // A line discount shuts the cash discount out.
    dblProdDisc = t.lineDiscount;
    if (!dblProdDisc.isZero()) txtCashDisc->setText(fmt(Money()));
    Calc_GrandTot();
}

void frmSalesReturn::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        fmt(grandTotal(moneyOf(lblNetAmt->text()), moneyOf(lblAdjustTot->text()), moneyOf(txtCashDisc->Text()))));
    grandTotalShown();
}

// The converter follows the grand total while it shows a currency.
void frmSalesReturn::grandTotalShown() {
    if (currencyCvtr->ListIndex() >= 0) currencyCvtr->calculate();
}

bool frmSalesReturn::cashDiscountChecked() {
    const Money d = moneyOf(txtCashDisc->Text());
    if (d > kAmountLimit) {
        MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
        txtCashDisc->setFocus();
        return false;
    }
    // The percent follows the amount; with no net total it keeps its text.
    const Money total = moneyOf(lblNetAmt->text());
    if (!total.isZero()) txtCDiscPer->setText((d * 100).dividedHalfAway(total, 4).toString());
    Calc_GrandTot();
    return true;
}

bool frmSalesReturn::cashPercentChecked() {
    const Money p = moneyOf(txtCDiscPer->Text());
    if (p > Money::fromUnits(100)) {
        MsgBox::show(QStringLiteral("Should not go more than 100."), MsgBox::Information, kCaption, this);
        txtCDiscPer->setFocus();
        return false;
    }
    const Money total = moneyOf(lblNetAmt->text());
    if (total.isZero()) return true;
    txtCashDisc->setText((total * p / 100).toString());
    cashDiscountChecked();
    return true;
}

void frmSalesReturn::selectProduct(const QString& typed) {
    const QString code = typed.trimmed();
    blnProdFound = false;
    std::optional<ProductCodeName> p;
    if (!code.isEmpty()) p = productOfCode(gConn, code);
    for (int c : {int(kName), int(kMfr), int(kBatch), int(kExpiry), int(kRate), int(kAmount)}) setCell(c, QString());
    if (!p) {
        Calc_TotAmt();
        return;
    }
    TxtCode->setText(p->code);
    setCell(kCode, p->code);
    setCell(kName, p->name);
    sbFillBatches(gConn, p->code, dtpDate->Value(), *bcBatch, true, true);
    if (qtyOf(cell(kQty)).isZero()) setCell(kQty, QStringLiteral("1"));
    blnProdFound = true;
    SelectMGFR(p->code);
    Calc_Amt();
}

void frmSalesReturn::fillBatchDetails(const QString& productCode, const QString& batchCode) {
    const std::optional<OlderInvoiceStore::Batch> b = lines_.batch(productCode, batchCode);
    if (!b || b->cf <= 0) {
        for (int c : {int(kExpiry), int(kPacking), int(kRate), int(kTax), int(kAst), int(kVat), int(kAmount),
                      int(kMrp), int(kCf)})
            setCell(c, QString());
        Calc_Amt();
        return;
    }
    const QString key = gDefSalesRate.isEmpty() ? QStringLiteral("SalesRate") : gDefSalesRate;
    const Money rate = b->rateOf(key);
    setCell(kExpiry, expiryText(b->expiry));
    setCell(kMrp, fmt(b->mrp));
    setCell(kTax, fmt(gTaxApplicable ? b->tax : Money()));
    setCell(kAst, fmt(gTaxApplicable ? b->ast : Money()));
    setCell(kVat, fmt(gTaxApplicable ? b->vat : Money()));
    setCell(kPacking, b->packing);
    setCell(kRate, fmt(rate));
    setCell(kCf, QString::number(b->cf));
    setCell(kPackRate, fmt(rate));
    Calc_Amt();
}

void frmSalesReturn::placeProductEditor(int col) {
    switch (col) {
    case kCode:
        enterCodeCell(kBatch);
        return;
    case kBatch: {
        gridView_.GridEnterCell(bcBatch, kBatch, QString());
        sbFillBatches(gConn, cell(kCode), dtpDate->Value(), *bcBatch, true, true);
        const int i = bcBatch->ListTextIndex(cell(kBatch));
        if (i >= 0) bcBatch->setListIndex(i);
        return;
    }
    case kQty:
        gridView_.GridEnterCell(TxtQty, kQty, QString());
        return;
    case kFree:
        gridView_.GridEnterCell(TxtFree, kFree, QString());
        return;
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

void frmSalesReturn::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    try {
        const int col = flxProduct->Col();
        if (flxProduct->ColWidth(col) <= 15 && col != kCode) return;
        placeProductEditor(col);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesReturn::commitProductEditor(int col) {
    switch (col) {
    case kCode:
        if (!TxtCode->isVisible()) return;
        if (TxtCode->text().trimmed() != cell(kCode)) selectProduct(TxtCode->text());
        else blnProdFound = !cell(kName).isEmpty();
        hideEditor(TxtCode);
        break;
    case kBatch: {
        if (!bcBatch->isVisible()) return;
        const QString b = bcBatch->Text();
        hideEditor(bcBatch);
        if (b != cell(kBatch)) {
            setCell(kBatch, b);
            fillBatchDetails(cell(kCode), b);
        }
        break;
    }
    case kQty: {
        if (!TxtQty->isVisible()) return;
        const Quantity q = qtyOf(TxtQty->Text());
        hideEditor(TxtQty);
        setCell(kQty, fmtQty(q));
        Calc_Amt();
        break;
    }
    case kFree:
        if (!TxtFree->isVisible()) return;
        if (!gBlnSkipFree) setCell(kFree, fmtQty(qtyOf(TxtFree->Text())));
        hideEditor(TxtFree);
        Calc_Amt();
        break;
    case kRate: {
        if (!TxtRate->isVisible()) return;
        const Money r = moneyOf(TxtRate->Text());
        hideEditor(TxtRate);
        if (r > kAmountLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
            break;
        }
        setCell(kRate, fmt(r));
        Calc_Amt();
        break;
    }
    case kDiscPer:
    case kDiscAmt: {
        if (!ncDisc->isVisible()) return;
        const int r = flxProduct->Row();
        Money typed = moneyOf(ncDisc->Text());
        hideEditor(ncDisc);
        if (col == kDiscPer) {
            if (typed > Money::fromUnits(99)) typed = Money::fromUnits(99);
            setCell(kDiscPer, fmt(typed));
            if (!typed.isPositive()) setCell(kDiscAmt, QString());
        } else if (!value(r, kDiscPer).isPositive()) {
            const Money cap = moneyOf(cell(kQty)) * value(r, kRate);
            if (typed > cap) typed = cap;
            if (typed.isNegative()) typed = Money();
            setCell(kDiscAmt, fmt(typed));
        }
        Calc_Amt();
        break;
    }
    default:
        break;
    }
}

void frmSalesReturn::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    try {
        commitProductEditor(flxProduct->Col());
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmSalesReturn::nextRowOrNew() {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
    } else {
        flxProduct->setRow(row + 1);
        flxProduct->setCol(kCode);
        gridEnterCell();
    }
    blnProdFound = false;
}

// ---- adjustments ------------------------------------------------------------------------------

void frmSalesReturn::adjEnterCell() {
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

void frmSalesReturn::adjLeaveCell() {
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
    const bool complete = !flxadjust->TextMatrix(r, aKind).trimmed().isEmpty() &&
                          !flxadjust->TextMatrix(r, aAccount).trimmed().isEmpty() &&
                          !moneyOf(flxadjust->TextMatrix(r, aAmount)).isZero();
    flxadjust->setTextMatrix(r, aMark, complete ? QString() : QStringLiteral("x"));
    Calc_AdjustAmt();
}

void frmSalesReturn::adjNewRow() {
    adjLeaveCell();
    flxadjust->setRows(flxadjust->Rows() + 1);
    const int r = flxadjust->Rows() - 1;
    flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
    flxadjust->setTextMatrix(r, aMark, QStringLiteral("x"));
    flxadjust->setCol(aKind);
    flxadjust->setRow(r);
}

void frmSalesReturn::Calc_AdjustAmt() {
    Money total;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        const Money a = moneyOf(flxadjust->TextMatrix(r, aAmount));
        total += flxadjust->TextMatrix(r, aKind) == QLatin1String("Add") ? a : -a;
    }
    lblAdjustTot->setText(fmt(total));
    Calc_GrandTot();
}

// ---- recall and the invoice copy --------------------------------------------------------------

void frmSalesReturn::fillAdjustments(const QList<SalesSave::StoredAdjustment>& adjustments) {
    flxadjust->setRows(2);
    for (int c = 0; c < kAdjCols; ++c) flxadjust->setTextMatrix(1, c, QString());
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    int r = 0;
    for (const SalesSave::StoredAdjustment& a : adjustments) {
        flxadjust->setRows(++r + 1);
        flxadjust->setTextMatrix(r, aMark, QString());
        flxadjust->setTextMatrix(r, aSlNo, QString::number(r));
        flxadjust->setTextMatrix(r, aKind, a.add ? QStringLiteral("Add") : QStringLiteral("Less"));
        flxadjust->setTextMatrix(r, aAccount, a.ledgerName);
        flxadjust->setTextMatrix(r, aAmount, fmt(a.amount));
    }
    Calc_AdjustAmt();
}

void frmSalesReturn::fillLines(const QList<SalesSave::StoredLine>& lines) {
    if (lines.isEmpty()) return;
    const QScopedValueRollback<bool> locked(blnGridLocked, true);
    emptyItemRows();
    ProductLookup* names = gProductCache();
    int r = 0;
    for (const SalesSave::StoredLine& l : lines) {
        flxProduct->setRows(++r + 1);
        flxProduct->setRow(r);
        setCell(kSlNo, QString::number(r));
        setCell(kCode, l.productCode.trimmed());
        const QString listed = names ? names->GetName(l.productCode.trimmed()).toString() : QString();
        setCell(kName, listed.isEmpty() ? l.productName : listed);
        SelectMGFR(l.productCode.trimmed());
        setCell(kBatch, l.batchCode.trimmed());
        const std::optional<OlderInvoiceStore::Batch> b = lines_.batch(l.productCode, l.batchCode);
        if (b) setCell(kExpiry, expiryText(b->expiry));
        setCell(kPacking, l.packing.trimmed());
        setCell(kQty, fmtQty(l.qty));
        // The free units are stored in base units.
        setCell(kFree, fmtQty(l.cf > 0 ? l.freeQty / l.cf : l.freeQty));
        setCell(kRate, fmt(l.rate));
        setCell(kPackRate, fmt(l.rate));
        setCell(kCf, QString::number(l.cf));
        setCell(kMrp, fmt(l.mrp));
        // The line keeps the tax amounts: the percents are the batch's.
        setCell(kTax, fmt(b ? b->tax : Money()));
        setCell(kAst, fmt(b ? b->ast : Money()));
        setCell(kVat, fmt(l.vatPercent));
        setCell(kDiscPer, fmt(l.discPer));
        setCell(kDiscAmt, fmt(l.discount));
        Calc_Amt();
    }
    flxProduct->setRow(1);
}

void frmSalesReturn::fillDocument(const SalesSave::Stored& v) {
    // A stored document keeps the rate it was saved with until a currency is picked.
    currencyCvtr->keepRecalledRate(v.exRate);
    currencyCvtr->setListIndex(v.currencyCode.isEmpty() ? -1 : currencyCvtr->ItemTextIndex(v.currencyCode));
    const auto selectCode = [](BCombo* list, const QString& code) {
        list->setListIndex(code.trimmed().isEmpty() ? -1 : list->ItemTextIndex(code.trimmed()));
    };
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
    fillAdjustments(v.adjustments);
    fillLines(v.lines);
    Calc_TotAmt();
    txtCashDisc->setText(fmt(v.totalDiscount));
    const std::optional<Money> percent =
        cashDiscountPercent(v.totalDiscount, moneyOf(lblNetAmt->text()), gDecimalPlaces);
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
    lblCancel->setVisible(v.cancelled);
    sbArrangeHeader();
    return dtpDate->Value();
}

void frmSalesReturn::afterShown() {
    // A cancelled return is neither edited nor cancelled again.
    if (!lblCancel->isHidden()) {
        cmdedit->setEnabled(false);
        CmdDelete->setEnabled(false);
        CmdClear->setFocus();
    }
}

void frmSalesReturn::loadInvoice() {
    const QString typed = txtRefNo->Text().trimmed();
    if (typed.isEmpty() || !txtRefNo->isEnabled()) return;
    // Enter and the leaving that follows it (which formats the box) copy the invoice once.
    const int number = leadingWholeNumber(typed);
    if (txtRefNo->property("loaded").toString() == QString::number(number)) return;
    txtRefNo->setProperty("loaded", QString::number(number));
    try {
        // A warning only: the invoice is copied all the same.
        if (store_.invoiceReturned(number))
            MsgBox::show(QStringLiteral("This Sales Invoice No already used"), MsgBox::Information, kProductName, this);
        const std::optional<SalesSave::Stored> v = store_.invoice(number);
        if (!v) {
            txtRefNo->setText(QString());
            txtRefNo->setProperty("loaded", QString());
            clearItemGrid();
            flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
            flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
            fillAdjustments({});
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
                                                      bcPartyAcc, bcDepot,  bcSalesMan, bcDoctor,   txtRegNo,
                                                      txtRegYear, dtpDate,  txtPatName, txtRmk,     txtRefNo,
                                                      txtCashDisc, txtCDiscPer, chkPrint, currencyCvtr})
        w->setEnabled(false);
}

void frmSalesReturn::unlockEntry() {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode,    TxtQty,   TxtFree,    ncDisc,     bcBatch,
                                                      bcPartyAcc, bcSalesMan, bcDoctor, txtRegNo,   txtRegYear,
                                                      dtpDate,    txtPatName, txtRmk,   txtCashDisc, txtCDiscPer,
                                                      chkPrint,   currencyCvtr})
        w->setEnabled(true);
    bcDepot->setEnabled(gBlnDepot);
}

// ---- save -------------------------------------------------------------------------------------

QString frmSalesReturn::partyCode() const {
    const int i = bcPartyAcc->ListIndex();
    return i >= 0 ? bcPartyAcc->ItemText(i) : QString();
}

bool frmSalesReturn::headerReady() {
    if (partyCode().isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, QStringLiteral("Invalid"), this);
        if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
        return false;
    }
    return true;
}

bool frmSalesReturn::readLines(QList<int>& unsaved) {
    return !rowsToSave(&unsaved, EmptyCodeRows::Skipped).isEmpty();
}

QList<int> frmSalesReturn::expiredRows() const {
    QList<int> rows;
    for (int r : rowsToSave(nullptr, EmptyCodeRows::Skipped))
        if (OlderReturnRules::expiredOn(expiryOf(flxProduct->TextMatrix(r, kExpiry)), dtpDate->Value())) rows << r;
    return rows;
}

SalesDocument frmSalesReturn::document() const {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderReturn;
    d.type = OlderReturnStore::kTransType;
    d.voucherNo = typedNumber();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.partyName = bcPartyAcc->Text();
    d.salesAccount = strSalesReturnAcc;
    d.patientName = txtPatName->text();
    d.depotCode = bcDepot->ListIndex() >= 0 ? qint16(bcDepot->ItemData(bcDepot->ListIndex())) : intDepotCode;
    const auto codeOf = [](const BCombo* list) {
        return list->ListIndex() >= 0 ? list->ItemText(list->ListIndex()).trimmed() : QString();
    };
    d.salesmanCode = codeOf(bcSalesMan);
    d.doctorCode = codeOf(bcDoctor);
    d.areaCode = codeOf(bcArea);
    d.companyLedger = codeOf(bcCompany);
    d.regNo = QString::number(leadingWholeNumber(txtRegNo->Text()));
    d.regYear = leadingWholeNumber(txtRegYear->Text());
    if (currencyCvtr->ListIndex() >= 0) {
        d.exRate = currencyCvtr->conversionRate();
        d.currencyCode = currencyCvtr->ItemText(currencyCvtr->ListIndex());
    }
    d.remarks = txtRmk->text();
    d.invoiceNo = leadingWholeNumber(txtRefNo->Text().trimmed());
    d.grossTotal = moneyOf(lblNetAmt->text());
    d.netTotal = d.grossTotal;
    d.totalDiscount = moneyOf(txtCashDisc->Text());
    d.grandTotal = moneyOf(lblGrandTotAmt->text());
    const QList<int> expired = expiredRows();
    int slNo = 0;
    for (int r : rowsToSave(nullptr, EmptyCodeRows::Skipped)) {
        const Line l = lineAt(r);
        SalesDocument::Line s;
        s.slNo = ++slNo;
        s.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        s.batchCode = flxProduct->TextMatrix(r, kBatch).trimmed();
        s.packing = flxProduct->TextMatrix(r, kPacking).trimmed();
        const int cf = qMax(1, qtyOf(flxProduct->TextMatrix(r, kCf)).toString().toInt());
        s.qty = l.qty;
        // Free units come back as base units and are stored so, whatever the
        // free-quantity setting: the save stores and moves the same figure.
        s.freeQty = l.free * cf;
        s.rate = l.rate;
        s.discPer = l.discPercent;
        s.discount = l.discAmount;
        s.mrp = l.mrp;
        // GST/CST, AST and VAT amounts; the line's whole tax beside them.
        s.tax1 = l.taxAmount;
        s.tax3 = l.astAmount;
        s.tax = l.taxAmount + l.astAmount + l.vatAmount;
        s.astAmount = l.astAmount;
        s.vatRate = l.vatPercent;
        s.vatAmount = l.vatAmount;
        s.amount = l.amount;
        s.damaged = gBlnRaiseDm4Sr && expired.contains(r);
        d.lines << s;
    }
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        d.adjustments << SalesDocument::Adjustment{flxadjust->TextMatrix(r, aKind) == QLatin1String("Add"),
                                                   flxadjust->TextMatrix(r, aAccount),
                                                   moneyOf(flxadjust->TextMatrix(r, aAmount))};
    }
    return d;
}

bool frmSalesReturn::voucherChecks() {
    if (moneyOf(lblGrandTotAmt->text()).isNegative()) {
        MsgBox::show(QStringLiteral("Grand total can not be less than zero"), MsgBox::Information, kCaption, this);
        stSales->setCurrentIndex(1);
        return false;
    }
    // Expired lines: a fine is charged as the row's discount, before anything is written.
    const QList<int> expired = expiredRows();
    if (!expired.isEmpty() && blnAskExpiryFine) {
        QStringList names;
        for (int r : expired) names << flxProduct->TextMatrix(r, kName);
        if (MsgBox::show(OlderReturnRules::fineQuestion(names), MsgBox::YesNo | MsgBox::Question, kProductName,
                         this) == MsgBox::Yes) {
            blnAskExpiryFine = false;
            flxProduct->setRow(expired.first());
            EnableGrid();
            flxProduct->setCol(kDiscPer);
            return false;
        }
    }
    doc_ = document();
    return true;
}

Outcome frmSalesReturn::saveVoucher(bool isNew, int* saved) {
    doc_.date = dtpDate->Value();
    SalesSave::Result result;
    const Outcome out = store_.save(doc_, isNew, &result, recalledVoucher());
    if (out.ok() && saved) *saved = int(result.voucherNo);
    return out;
}

// The party's credit limit, on what the return changes of what it owes
// (a re-save of the same party only on its difference).
bool frmSalesReturn::budgetAllows() {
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

QStringList frmSalesReturn::ledgerCodes() const {
    QStringList codes{partyCode(), strSalesReturnAcc};
    if (!strLoadedParty.isEmpty()) codes << strLoadedParty;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        const int i = bcAdjAccount->ListTextIndex(flxadjust->TextMatrix(r, aAccount));
        if (i >= 0) codes << bcAdjAccount->ItemText(i);
    }
    codes.removeAll(QString());
    codes.removeDuplicates();
    return codes;
}

void frmSalesReturn::afterCommit() {
    sbRefreshProducts(productCodes(doc_.lines));
    sbRefreshLedgers(ledgerCodes());
}

Outcome frmSalesReturn::removeStored(int number) {
    const QStringList ledgers = ledgerCodes();
    const Outcome out = removeRecalled(store_, number, recalled_);
    if (out.ok()) sbRefreshLedgers(ledgers);
    return out;
}

void frmSalesReturn::sbRefreshProducts(const QStringList& codes) { refreshProducts(codes); }

void frmSalesReturn::sbRefreshLedgers(const QStringList& codes) {
    if (codes.isEmpty()) return;
    try {
        sbRefreshLedgerList(gConn, codes.join(QStringLiteral("','")));
    } catch (const std::exception& e) {
        fail(e);
    }
}

// ---- the voucher clipboard ---------------------------------------------------------------------

bool frmSalesReturn::windowKey(int& keyCode, int shift) {
    if (shift != (KeyCodes::CtrlMask | KeyCodes::AltMask)) return false;
    blnPasting = false;
    if (keyCode == 'C') {
        sbCopyVoucher();
        return true;
    }
    if (keyCode == 'V' && blnNewVoucher) {
        blnPasting = true;
        sbPasteVoucher();
        return true;
    }
    return false;
}

void frmSalesReturn::sbCopyVoucher() {
    using VoucherClipboard::Row;
    VoucherClipboard::Voucher v;
    v.header.set(QStringLiteral("TransType"), "SR");
    v.header.set(QStringLiteral("VNo"), typedNumber());
    v.header.set(QStringLiteral("TransDate"), dtpDate->Value());
    v.header.set(QStringLiteral("RegNo"), leadingWholeNumber(txtRegNo->Text()));
    v.header.set(QStringLiteral("RegYear"), leadingWholeNumber(txtRegYear->Text()));
    v.header.set(QStringLiteral("DoctCode"),
                 bcDoctor->ListIndex() >= 0 ? bcDoctor->ItemText(bcDoctor->ListIndex()).trimmed() : QString());
    v.header.set(QStringLiteral("LedCodeDr"), partyCode());
    v.header.set(QStringLiteral("LedCodeCr"), strSalesReturnAcc);
    v.header.set(QStringLiteral("Amt"), moneyOf(lblNetAmt->text()));
    v.header.set(QStringLiteral("CashDiscPer"), moneyOf(txtCDiscPer->Text()));
    v.header.set(QStringLiteral("CashDisc"), moneyOf(txtCashDisc->Text()));
    v.header.set(QStringLiteral("Remarks"), txtRmk->text());
    v.header.set(QStringLiteral("employeecode"),
                 bcSalesMan->ListIndex() >= 0 ? bcSalesMan->ItemText(bcSalesMan->ListIndex()).trimmed() : QString());
    v.header.set(QStringLiteral("patient"), txtPatName->text().trimmed());
    v.header.set(QStringLiteral("depot"), bcDepot->Text());
    int slNo = 0;
    for (int r : rowsToSave(nullptr, EmptyCodeRows::Taken)) {
        Row d;
        d.set(QStringLiteral("SlNo"), ++slNo);
        d.set(QStringLiteral("PCode"), flxProduct->TextMatrix(r, kCode).trimmed());
        d.set(QStringLiteral("pname"), flxProduct->TextMatrix(r, kName).trimmed());
        d.set(QStringLiteral("manufacturer"), flxProduct->TextMatrix(r, kMfr).trimmed());
        d.set(QStringLiteral("Qty"), qtyOf(flxProduct->TextMatrix(r, kQty)));
        d.set(QStringLiteral("FreeQty"), gSalesFree ? qtyOf(flxProduct->TextMatrix(r, kFree)) : Quantity());
        d.set(QStringLiteral("BatchCode"), flxProduct->TextMatrix(r, kBatch));
        d.set(QStringLiteral("Rate"), value(r, kRate));
        d.set(QStringLiteral("Discper"), value(r, kDiscPer));
        d.set(QStringLiteral("Discamt"), value(r, kDiscAmt));
        d.set(QStringLiteral("Packing"), flxProduct->TextMatrix(r, kPacking).trimmed());
        d.set(QStringLiteral("CF"), qtyOf(flxProduct->TextMatrix(r, kCf)));
        v.details << d;
    }
    slNo = 0;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, aMark).trimmed().isEmpty()) continue;
        ++slNo;
        const QString kind = flxadjust->TextMatrix(r, aKind);
        if (kind != QLatin1String("Add") && kind != QLatin1String("Less")) continue;
        const int i = bcAdjAccount->ListTextIndex(flxadjust->TextMatrix(r, aAccount));
        Row l;
        l.set(QStringLiteral("SlNo"), slNo);
        l.set(QStringLiteral("VDate"), dtpDate->Value());
        l.set(QStringLiteral("VType"), "SR");
        l.set(QStringLiteral("VNo"), QString::number(typedNumber()));
        l.set(QStringLiteral("LedCode"), i >= 0 ? bcAdjAccount->ItemText(i) : QString());
        l.set(QStringLiteral("Particulars"), bcPartyAcc->Text());
        const Money amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        if (kind == QLatin1String("Add")) l.set(QStringLiteral("CrAmt"), amount);
        else l.set(QStringLiteral("DbAmt"), amount);
        l.set(QStringLiteral("Narration"), txtRmk->text());
        l.set(QStringLiteral("blnAdjust"), 1);
        v.ledger << l;
    }
    const Outcome out = VoucherClipboard::copy(gConn, kClipboard, v);
    if (!out.ok()) out.show(this, kCaption);
}

void frmSalesReturn::sbPasteVoucher() {
    if (MsgBox::show(VoucherClipboard::pasteQuestion(), MsgBox::YesNo, kCaption, this) != MsgBox::Yes) {
        blnPasting = false;
        return;
    }
    try {
        const VoucherClipboard::Voucher v = VoucherClipboard::paste(gConn, kClipboard);
        Clear();
        DisableGrid();
        if (v.hasHeader()) {
            sbSetPeriodPicker(dtpDate, dateText(v.header.date(QStringLiteral("TransDate"))));
            txtRegNo->setText(v.header.isNull(QStringLiteral("RegNo")) ? QStringLiteral("0")
                                                                       : v.header.text(QStringLiteral("RegNo")));
            txtRegYear->setText(v.header.text(QStringLiteral("RegYear")));
            txtPatName->setText(v.header.text(QStringLiteral("patient")));
            const QString doctor = v.header.text(QStringLiteral("DoctCode")).trimmed();
            bcDoctor->setListIndex(doctor.isEmpty() ? -1 : bcDoctor->ItemTextIndex(doctor));
            txtCashDisc->setText(fmt(v.header.money(QStringLiteral("CashDisc"))));
            txtCDiscPer->setText(v.header.isNull(QStringLiteral("CashDiscPer"))
                                     ? QStringLiteral("0")
                                     : v.header.money(QStringLiteral("CashDiscPer")).toString());
            txtRmk->setText(v.header.text(QStringLiteral("Remarks")));
            const QString salesman = v.header.text(QStringLiteral("employeecode")).trimmed();
            bcSalesMan->setListIndex(salesman.isEmpty() ? -1 : bcSalesMan->ItemTextIndex(salesman));
            const int depot = bcDepot->ListTextIndex(v.header.text(QStringLiteral("depot")));
            if (depot >= 0) bcDepot->setListIndex(depot);
        }
        QList<SalesSave::StoredAdjustment> adjustments;
        for (const VoucherClipboard::Row& l : v.ledger) {
            SalesSave::StoredAdjustment a;
            a.add = l.isNull(QStringLiteral("DbAmt"));
            a.ledgerCode = l.text(QStringLiteral("LedCode")).trimmed();
            const int i = bcAdjAccount->ItemTextIndex(a.ledgerCode);
            a.ledgerName = i >= 0 ? bcAdjAccount->List(i) : QString();
            a.amount = l.money(a.add ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"));
            adjustments << a;
        }
        EnableGrid();
        fillAdjustments(adjustments);
        if (!v.details.isEmpty()) {
            emptyItemRows();
            int r = 0;
            for (const VoucherClipboard::Row& d : v.details) {
                flxProduct->setRows(++r + 1);
                flxProduct->setRow(r);
                const QScopedValueRollback<bool> locked(blnGridLocked, true);
                setCell(kSlNo, QString::number(r));
                setCell(kCode, d.text(QStringLiteral("PCode")).trimmed());
                setCell(kName, d.text(QStringLiteral("pname")));
                setCell(kMfr, d.text(QStringLiteral("manufacturer")));
                setCell(kBatch, d.text(QStringLiteral("BatchCode")).trimmed());
                setCell(kQty, fmtQty(d.quantity(QStringLiteral("Qty"))));
                if (!d.isNull(QStringLiteral("FreeQty"))) setCell(kFree, fmtQty(d.quantity(QStringLiteral("FreeQty"))));
                // The batch completes the line; the copied unit, rate and discounts stand.
                fillBatchDetails(cell(kCode), cell(kBatch));
                setCell(kRate, fmt(d.money(QStringLiteral("Rate"))));
                setCell(kDiscPer, fmt(d.money(QStringLiteral("Discper"))));
                setCell(kDiscAmt, fmt(d.money(QStringLiteral("Discamt"))));
                Calc_Amt();
            }
            flxProduct->setRow(1);
        }
        Calc_AdjustAmt();
        Calc_TotAmt();
        hideEditors();
        if (dtpDate->isEnabled()) dtpDate->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
    // A failed paste leaves the grids unlocked and the paste over.
    EnableGrid();
    blnPasting = false;
}
