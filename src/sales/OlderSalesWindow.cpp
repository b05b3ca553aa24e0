#include "sales/OlderSalesWindow.h"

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
#include "core/ui/ComboPick.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "sales/OlderSalesClipboard.h"
#include "sales/SalesMrp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

namespace {
constexpr int kAccountsMenu = 3;  // Initialise > Accounts: the right to add a party

// The mark of a recalled line stored without its tax percents (before its
// entries in the hidden cell): it shows its batch's, and stores none again.
const QString kNoPercents = QStringLiteral("~");
// Between a recalled line's entries and the batch rates it was saved beside, in the hidden cell.
const QString kKeptRates = QStringLiteral("\x1e");

QString keptRateText(const std::optional<Money>& rate) { return rate ? rate->toString() : QString(); }
std::optional<Money> keptRateOf(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<Money>(Money::fromText(text));
}

const QString kAdjustFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");

using W = OlderSalesWindow;
const ColumnWidthKey kProductWidthKeys[] = {
    {W::kCode, "Code"},          {W::kName, "PName"},       {W::kMfr, "Manufacturer", &gBlnManufacturer},
    {W::kBatch, "Batch"},        {W::kExpiry, "Expiry"},    {W::kPacking, "Packing"},
    {W::kQty, "Quantity"},       {W::kFree, "Free", &gSalesFree},
    {W::kMulti, "MultiRate", &gBlnMultiSaleRate},           {W::kRate, "Rate"},
    {W::kDiscPer, "Discount%"},  {W::kDiscAmt, "DiscountAmt"}, {W::kTax, "TAX", &gTaxApplicable},
    {W::kAst, "AST", &gTaxApplicable}, {W::kVat, "VAT", &gTaxApplicable}, {W::kAmount, "NetAmt"},
    {W::kMrp, "MRP"},            {W::kPtr, "PTR"}};
}  // namespace

// ---- figures ----------------------------------------------------------------------------------

QList<RateType> OlderSales::rateTypes() {
    return {{QStringLiteral("SalesRate 1"), QStringLiteral("SalesRate")},
            {QStringLiteral("SalesRate 2"), QStringLiteral("DisplayRate")},
            {QStringLiteral("MRP"), QStringLiteral("MRP")},
            {gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"), QStringLiteral("PTR")}};
}

int OlderSales::rateIdOf(const QString& text) {
    const QList<RateType> types = rateTypes();
    int id = -1;
    for (int i = 0; i < types.size(); ++i)
        if (types.at(i).text == text) id = i;
    return id;
}

QString OlderSales::rateTextOf(int rateId) {
    const QList<RateType> types = rateTypes();
    return rateId >= 0 && rateId < types.size() ? types.at(rateId).text : QString();
}

RateType OlderSales::rateTypeOfKey(const QString& key) {
    const QList<RateType> types = rateTypes();
    for (const RateType& t : types)
        if (t.key.compare(key, Qt::CaseInsensitive) == 0) return t;
    return types.first();
}

QString OlderSales::defaultRateKey() { return gDefSalesRate.isEmpty() ? QStringLiteral("SalesRate") : gDefSalesRate; }

QString OlderSales::fmt(Money m) { return fnFormatNumber(m); }
QString OlderSales::fmtQty(Quantity q) { return fnFormatNumber(q.toString()); }
QString OlderSales::fmtKept(Money m) {
    const QString shown = fmt(m);
    return moneyOf(shown) == m ? shown : m.toString();
}
QString OlderSales::fmtQtyKept(Quantity q) {
    const QString shown = fmtQty(q);
    return qtyOf(shown) == q ? shown : q.toString();
}
Money OlderSales::moneyOf(const QString& t) { return Money::fromLeadingNumber(t.trimmed()); }
Quantity OlderSales::qtyOf(const QString& t) { return Quantity::fromLeadingNumber(t.trimmed()); }
QString OlderSales::dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString OlderSales::expiryText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
Money OlderSales::amountLimit() {
    static const Money limit = Money::fromText(QStringLiteral("9999999999.99"));
    return limit;
}

// ---- the frame --------------------------------------------------------------------------------

OlderSalesWindow::OlderSalesWindow(QWidget* parent, const QString& name, const QString& caption)
    : VoucherEntryWindow(parent, name, caption) {
    // The grids' widths and colours are kept under the caption; Enter in the
    // number box recalls; Cancel Bill asks first.
    frame_.widthSection = caption;
    frame_.colourSection = caption;
    frame_.amountColumn = kAmount;
    frame_.numberEnter = NumberEnter::Recall;
    frame_.deleteQuestion = QStringLiteral("Do you want to Cancel the current Bill?");
    frame_.deleteTitle = caption;
    // The code cell left for a new row looks its text up again: a bar code
    // sells one of its batch there.
    frame_.foundCodeOnNewRow = FoundCodeOnNewRow::ClearedFirst;
    // The invoice's and the estimation's product grid and print-on-save tick;
    // stepping away from a new voucher's lines asks first.
    frame_.widthKeys = productWidthKeys();
    frame_.printKey = QStringLiteral("SInvoice");
    frame_.widthsClearedText =
        QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form.");
    frame_.stepQuestion = kLoseEntriesQuestion;
    // Up and Down in the number box step to the next or the previous voucher
    // and leave the focus in the box, so the user steps on.
    frame_.focusAfterKey = true;
    // Each activation maximises the window (its header stacker stacks the header again).
    whenActivated(this, [this] { sbMaximise(this); });
}

QString OlderSalesWindow::at(int col) const { return col < 0 ? QString() : cell(col); }

void OlderSalesWindow::put(int col, const QString& text) {
    if (col >= 0) setCell(col, text);
}

QString OlderSalesWindow::listCode(BCombo* list) const {
    return list && list->ListIndex() >= 0 ? list->ItemText(list->ListIndex()) : QString();
}

QString OlderSalesWindow::partyCode() const { return listCode(bcPartyAcc); }

bool OlderSalesWindow::companyChosen() const {
    return older_.companyPricesLines && bcCompany && bcCompany->ListIndex() >= 0;
}

QList<QWidget*> OlderSalesWindow::gridEditors() const {
    QList<QWidget*> editors;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, bcBatch, bcpacking, TxtQty, TxtFree, bcSalesRate,
                                                      TxtRate, ncDisc})
        if (w) editors << w;
    return editors;
}

void OlderSalesWindow::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    // Put away for good (but by a scroll): what an editor a scroll put away holds is let go.
    if (!puttingAwayScrolled_) flxProduct->dropScrolledEditors();
    for (QWidget* w : gridEditors()) w->setVisible(false);
    hideAdjustEditors();
}

QWidget* OlderSalesWindow::editorOf(int col) const {
    if (col < 0) return nullptr;
    if (col == kCodeColumn) return TxtCode;
    if (col == cols_.batch) return bcBatch;
    if (col == cols_.packing) return bcpacking;
    if (col == cols_.qty) return TxtQty;
    if (col == cols_.free) return TxtFree;
    if (col == cols_.multi) return bcSalesRate;
    if (col == cols_.rate) return TxtRate;
    if (col == cols_.discPer || col == cols_.discAmt) return ncDisc;
    return nullptr;
}

bool OlderSalesWindow::readSalesAccount(QString& code, QString& name) {
    try {
        code = accountSetting();
        name = code.isEmpty() ? QString() : lookups().ledgerName(code);
    } catch (const std::exception& e) {
        code.clear();
        tell(e);
    }
    if (code.isEmpty()) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, frame_.caption, this);
        QMetaObject::invokeMethod(this, [this] { deleteLater(); }, Qt::QueuedConnection);
        hide();
        return false;
    }
    return true;
}

bool OlderSalesWindow::takeShownAccount(const QString& own, bool hasLines, QString& code, QString& name) {
    code = own;
    name = lookups().ledgerName(code);
    return !hasLines || readSalesAccount(code, name);
}

bool OlderSalesWindow::prepareWindow() {
    // The converter reads its currencies over the company connection.
    if (currencyCvtr && gBlnMultiCurrency) currencyCvtr->Connect(gConn);
    if (!bcSalesRate) return true;
    bcSalesRate->Clear();
    for (const RateType& t : rateTypes()) {
        bcSalesRate->AddItem(t.text);
        bcSalesRate->setItemText(bcSalesRate->NewIndex(), t.key);
    }
    return true;
}

std::span<const ColumnWidthKey> OlderSalesWindow::productWidthKeys() { return kProductWidthKeys; }

void OlderSalesWindow::widthsLoaded() {
    for (int c : cols_.hidden) flxProduct->setColWidth(c, 0);
    if (!gBlnMultiSaleRate && cols_.multi >= 0) flxProduct->setColWidth(cols_.multi, 0);
    if (!gTaxApplicable)
        for (int c : {cols_.tax, cols_.ast, cols_.vat, cols_.taxAmt, cols_.astAmt, cols_.vatAmt})
            if (c >= 0) flxProduct->setColWidth(c, 0);
    sizeFreeAndMakerColumns();
}

void OlderSalesWindow::sizeFreeAndMakerColumns() {
    if (cols_.free >= 0) flxProduct->setColWidth(cols_.free, gSalesFree ? 780 : 0);
    flxProduct->setColWidth(kManufacturerColumn, gBlnManufacturer ? 1500 : 0);
}

void OlderSalesWindow::widthsCleared() {
    for (const char* key : {"MultiRate", "TAX", "AST", "VAT"})
        sbSaveColWidths(frame_.widthSection, QString::fromLatin1(key), 0);
}

void OlderSalesWindow::fillDoctorList(BCombo& list) {
    list.Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM Doctors "
                                                           "ORDER BY DoctName, DoctCode"));
         !rs.eof(); rs.moveNext()) {
        list.AddItem(rs.text(QStringLiteral("DoctName")));
        list.setItemText(list.NewIndex(), rs.text(QStringLiteral("DoctCode")).trimmed());
    }
}

void OlderSalesWindow::fillHeaderLists() {
    parties_ = lookups().parties();
    bcPartyAcc->Clear();
    for (const OlderInvoiceStore::Party& p : parties_) {
        bcPartyAcc->AddItem(p.name);
        bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
        bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), p.cash ? 1 : 0);
    }
    if (bcArea)
        sbFillCodeName(gConn, QStringLiteral("area"), QStringLiteral("areacode"), QStringLiteral("areaname"), bcArea,
                       true, QString(), 0);
    if (bcSalesMan) {
        bcSalesMan->Clear();
        for (Recordset rs = gConn.openRecordset(
                 QStringLiteral("SELECT empid, empname FROM employee WHERE SalesMan = 1 ORDER BY empname, empid"));
             !rs.eof(); rs.moveNext()) {
            bcSalesMan->AddItem(rs.text(QStringLiteral("empname")));
            bcSalesMan->setItemText(bcSalesMan->NewIndex(), rs.text(QStringLiteral("empid")).trimmed());
        }
    }
    if (bcCompany) {
        bcCompany->Clear();
        for (const OlderInvoiceStore::WorkingCompany& c : lookups().companies()) {
            bcCompany->AddItem(c.name);
            bcCompany->setItemText(bcCompany->NewIndex(), c.code);
            bcCompany->setItemData(bcCompany->NewIndex(), c.id);
        }
    }
    sbFillDepot(gConn, bcDepot);
    readAdjustLedgers();
}

void OlderSalesWindow::readAdjustLedgers() const {
    adjLedgers_.clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger ORDER BY LedName"));
         !rs.eof(); rs.moveNext())
        adjLedgers_ << std::pair{rs.text(QStringLiteral("LedCode")).trimmed(), rs.text(QStringLiteral("LedName"))};
}

void OlderSalesWindow::clearGrids() {
    batchListKey_.reset();
    keepsFreeGoods_ = false;
    clearItemGrid();
    flxProduct->setTextMatrix(1, kMarkColumn, QStringLiteral("x"));
    flxProduct->setTextMatrix(1, kSlNoColumn, QStringLiteral("1"));
    if (cols_.mrp >= 0) flxProduct->setTextMatrix(0, cols_.mrp, QStringLiteral("MRP"));
    if (cols_.ptr >= 0)
        flxProduct->setTextMatrix(0, cols_.ptr, gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"));
    emptyAdjustGrid();
}

void OlderSalesWindow::emptyAdjustGrid() {
    flxadjust->setRows(1);
    flxadjust->setFormatString(kAdjustFormat);
    flxadjust->setRows(2);
    flxadjust->setTextMatrix(1, aMark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, aSlNo, QStringLiteral("1"));
    flxadjust->setRow(1);
    flxadjust->setCol(aKind);
}

void OlderSalesWindow::clearSharedEntries(std::initializer_list<BCombo*> lists) {
    lblCancel->hide();
    hideEditors();
    TxtCode->clear();
    bcBatch->Clear();
    for (BCombo* b : lists) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    sbSelectItemData(bcDepot, gDefaultDepot);
    // A new voucher is dated today, kept inside the financial period.
    sbSetPeriodPicker(dtpDate, QString());
    clearCurrency();
    resetVoucherButtons();
    if (cmdNewParty) cmdNewParty->setEnabled(true);
    clearGrids();
}

std::pair<QWidget*, QWidget*> OlderSalesWindow::makeItemPages(const QString& adjustCaption) {
    stSales = named(new QTabWidget(this), "stSales");
    auto* product = named(new QWidget, "tabProduct");
    auto* adjust = named(new QWidget, "tabAdjust");
    stSales->addTab(product, QStringLiteral("Prod&uct"));
    stSales->addTab(adjust, adjustCaption);
    return {product, adjust};
}

QVBoxLayout* OlderSalesWindow::layOutGridPage(QWidget* page, QWidget* grid, std::initializer_list<QWidget*> left,
                                              std::initializer_list<QWidget*> right) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    auto* foot = new QHBoxLayout;
    for (QWidget* w : left) foot->addWidget(w);
    foot->addStretch(1);
    for (QWidget* w : right) foot->addWidget(w);
    layout->addLayout(foot);
    return layout;
}

QVBoxLayout* OlderSalesWindow::layOutProductPage(QWidget* page, const char* totalQtyCaption) {
    return layOutGridPage(page, flxProduct, {namedLabel(page, "lblStock", QStringLiteral("Stock  :")), lblStockQty},
                          {namedLabel(page, totalQtyCaption, QStringLiteral("Total Qty")), LblTotalQty,
                           namedLabel(page, "lblNet", QStringLiteral("Total Amount")), lblNetAmt});
}

void OlderSalesWindow::makeProductEditors(QWidget* page, const char* packingName) {
    flxProduct = named(new FlexGrid(page), "flxProduct");
    // The sales rules of the entry columns (IsEntryCol): Left goes back past
    // the expiry and the columns the settings close.
    flxProduct->setTag(QStringLiteral("SALES"));
    TxtCode = named(new QLineEdit(page), "TxtCode");
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(page), "bcBatch");
    bcpacking = named(new BCombo(page), packingName);
    bcSalesRate = named(new BCombo(page), "bcSalesRate");
    TxtQty = makeQuantityEditor(page);
    TxtFree = named(new SuperTextbox(page), "TxtFree");
    setQuantityEditorDesign(TxtFree);  // no sign: a free quantity is never below nothing
    TxtRate = named(new NumericText(page), "TxtRate");
    ncDisc = named(new NumericText(page), "ncDisc");
    lblStockQty = named(new QLabel(QStringLiteral("0.00"), page), "lblStockQty");
    lblNetAmt = named(new QLabel(page), "lblNetAmt");
    LblTotalQty = named(new QLabel(QStringLiteral("0"), page), "LblTotalQty");
}

void OlderSalesWindow::makeAdjustEditors(QWidget* page) {
    flxadjust = named(new FlexGrid(page), "flxadjust");
    cboaddless = named(new QComboBox(page), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    // Nothing chosen until a row's kind is: an empty cell opens it blank.
    cboaddless->setCurrentIndex(-1);
    txtAmt = named(new NumericText(page), "txtAmt");
    txtAmt->setToolTip(QStringLiteral("Enter amount"));
}

void OlderSalesWindow::makeOlderButtons(QGridLayout* head, QGridLayout* foot) {
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
    CmdDelete->setText(QStringLiteral("Cancel &Bill"));
    QHBoxLayout* buttons = layOutVoucher(this, head, stSales, {foot},
                                         {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}, 17400, 9000);
    buttons->insertWidget(0, chkPrint);
    buttons->insertStretch(1, 1);
}

QWidget* OlderSalesWindow::makeTaxInfo() {
    auto* taxInfo = named(new QWidget(this), "picTaxInfo");
    lbltaxable = named(new QLabel(taxInfo), "lbltaxable");
    lblNonTaxable = named(new QLabel(taxInfo), "lblNonTaxable");
    lblSt = named(new QLabel(taxInfo), "lblSt");
    lblAst = named(new QLabel(taxInfo), "lblAst");
    lblVat = named(new QLabel(taxInfo), "lblVat");
    auto* taxLayout = new QGridLayout(taxInfo);
    int col = 0;
    for (auto [text, l] : {std::pair{"Taxable ", lbltaxable}, {"Non Taxable", lblNonTaxable}, {"GST/CST", lblSt},
                           {"AST", lblAst}, {"VAT", lblVat}}) {
        taxLayout->addWidget(new QLabel(QString::fromLatin1(text), taxInfo), 0, col);
        taxLayout->addWidget(l, 1, col++);
    }
    return taxInfo;
}

QHBoxLayout* OlderSalesWindow::makePartyLabels(QWidget* parent) {
    LblBalance = namedLabel(parent, "LblBalance", QStringLiteral("0.00"));
    LblBalance->hide();
    QLabel* caption1 = namedLabel(parent, "lblLicense", QStringLiteral("Drug License No1:"));
    lblNLicense = namedLabel(parent, "lblNLicense", QString());
    QLabel* caption2 = namedLabel(parent, "Label18", QStringLiteral("Drug License No2:"));
    lblNLicense1 = namedLabel(parent, "lblNLicense1", QString());
    auto* row = new QHBoxLayout;
    for (QLabel* l : {LblBalance, caption1, lblNLicense, caption2, lblNLicense1}) row->addWidget(l);
    row->addStretch(1);
    return row;
}

void OlderSalesWindow::makeTaxNumberLabels(QWidget* parent) {
    lblKgst = namedLabel(parent, "lblKgst", QStringLiteral("KGST  :"));
    lblCst = namedLabel(parent, "lblCst", QStringLiteral("CST    :"));
    lblVatNo = namedLabel(parent, "lblVatNo", QStringLiteral("VAT No:"));
}

void OlderSalesWindow::makeShelfLabels(QWidget* parent) {
    lblShelf = namedLabel(parent, "lblShelf", QStringLiteral("Shelf :"));
    lblShelfName = namedLabel(parent, "lblShelfName", QString());
    lblShelf->hide();
    lblShelfName->hide();
}

void OlderSalesWindow::makeCurrencyView(QWidget* parent, QLabel* net) {
    currencyCvtr = named(new CurrencyCvtr(parent), "CurrencyCvtr");
    currencyNet_ = net;
}

void OlderSalesWindow::makeHeaderFields(bool partyButtonAndDueDays) {
    bcDepot = named(new BCombo(this), "bcDepot");
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    if (partyButtonAndDueDays) cmdNewParty = named(new QPushButton(QStringLiteral("..."), this), "cmdNewParty");
    bcArea = named(new BCombo(this), "bcArea");
    txtRegNo = named(new NumericText(this), "txtRegNo");
    txtRegYear = named(new NumericText(this), "txtRegYear");
    if (partyButtonAndDueDays) txtDueDays = named(new NumericText(this), "txtDueDays");
    // Counts and numbers: shown and stored whole.
    for (NumericText* box : {txtRegNo, txtRegYear, txtDueDays})
        if (box) box->setWholeNumbers(true);
    bcSalesMan = named(new BCombo(this), "bcSalesMan");
    txtPatName = named(new QLineEdit(this), "txtPatName");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setMaxLength(49);
    bcCompany = named(new BCombo(this), "bcCompany");
    lblCancel = named(new QLabel(QStringLiteral("Canceled Bill"), this), "lblCancel");
    lblCancel->hide();
}

void OlderSalesWindow::makeDoctorList() {
    bcDoctor = named(new BCombo(this), "bcDoctor");
    connect(bcDoctor, &BCombo::LostFocus, this, [this] {
        // A name two doctors have, typed, stays for the save to refuse.
        if (bcDoctor->NamesSeveral()) return;
        const int i = bcDoctor->PickedIndex();
        bcDoctor->setListIndex(i);
        if (i < 0) bcDoctor->setText(QString());
    });
}

void OlderSalesWindow::layOutHeader(QGridLayout* head, const char* numberLabel, float stepTwips, QWidget* doctor,
                                    const char* doctorCaption, QWidget* extraCaption, QWidget* extraField) {
    const auto label = [this](const char* text, const char* name) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    head->setObjectName(QStringLiteral("header"));
    addVoucherNumberRow(head, this, numberLabel, txtBillNo, udVoucher, dtpDate);
    head->addWidget(lblCancel, 0, 4);
    QWidget* partyBox = cmdNewParty ? headerBox("partyBox", {bcPartyAcc, cmdNewParty}, 1) : bcPartyAcc;
    regBox_ = headerBox("regBox", {txtRegNo, txtRegYear});
    QList<HeaderStacker::Place> captions{label("Reg No.", "lblRegNo")};
    QList<HeaderStacker::Place> fields{regBox_};
    if (txtDueDays) {
        captions << label("Due Days", "Label11");
        fields << txtDueDays;
    }
    if (extraCaption) captions << extraCaption;
    if (extraField) fields << extraField;
    makeTaxNumberLabels(this);
    auto* taxNumbers = new QHBoxLayout;
    for (QLabel* l : {lblKgst, lblCst, lblVatNo}) taxNumbers->addWidget(l);
    taxNumbers->addStretch(1);
    head->addLayout(taxNumbers, 5, 0, 1, 6);
    stackHeader(stepTwips, {{head, 0, 1,
                             {label("Depot", "Label3"), label("* Cash/ Party A/c", "lblPartyAcc"),
                              label("Area Name", "Label16"), doctorCaption_ = label(doctorCaption, "lbldoctor")}},
                            {head, 1, 1, {bcDepot, partyBox, bcArea, doctor}},
                            {head, 2, 1, captions},
                            {head, 3, 1, fields},
                            {head, 4, 1,
                             {label("Sales Man", "Label2"), label(gCompDistributor ? "Customer" : "Patient", "Label1"),
                              label("Remarks", "Label5"), label("Company", "Label19")}},
                            {head, 5, 1, {bcSalesMan, txtPatName, txtRmk, bcCompany}}});
}

QWidget* OlderSalesWindow::headerBox(const char* name, std::initializer_list<QWidget*> controls, int stretchFirst) {
    auto* box = named(new QWidget(this), name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : controls) row->addWidget(w, w == *controls.begin() ? stretchFirst : 0);
    return box;
}

void OlderSalesWindow::stackHeader(float stepTwips, const QList<HeaderColumn>& columns) {
    header_ = new HeaderStacker(this, stepTwips);
    for (const HeaderColumn& c : columns) header_->addGridGroup(c.grid, c.column, c.firstRow, c.places);
    header_->arrange();
}

void OlderSalesWindow::wireHeaderLabels() {
    const auto depotFollows = [this] {
        intDepotCode = bcDepot->ListIndex() < 0 ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    };
    connect(bcDepot, &BCombo::Click, this, depotFollows);
    // Typing leaves no entry chosen: an emptied box is the default depot;
    // a text that names no depot keeps the depot last chosen.
    connect(bcDepot, &BCombo::Change, this, [this, depotFollows] {
        if (bcDepot->ListIndex() < 0 && bcDepot->Text().trimmed().isEmpty()) depotFollows();
    });
    if (LblBalance) {
        for (BCombo* list : {bcPartyAcc, bcDepot}) {
            connect(list, &BCombo::GotFocus, this, [this, list] { showBalance(list); });
            connect(list, &BCombo::KeyUp, this, [this, list](int&, int&) { showBalance(list); });
            connect(list, &BCombo::Validate, this, [this](bool&) { LblBalance->hide(); });
        }
    }
    if (lblNLicense) connect(bcPartyAcc, &BCombo::Click, this, [this] { showLicences(); });
    // The party rule when the list is left, and as a party is picked.
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) { partyLeft(); });
    if (older_.partyRuleOnPick) connect(bcPartyAcc, &BCombo::Click, this, [this] { partyLeft(); });
    if (currencyCvtr)
        connect(currencyCvtr, &CurrencyCvtr::ComboClick, this, [this] {
            currencyCvtr->setLocalCurrencyCode(gLocalCurrency);
            currencyCvtr->setLocalCurrencyAmt(moneyOf(currencyNet_->text()));
        });
}

void OlderSalesWindow::applyHeaderSwitches(QWidget* doctor, QWidget* registration,
                                           std::initializer_list<std::pair<QWidget*, bool>> more) {
    const auto caption = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    bcDepot->setEnabled(gBlnDepot);
    QList<std::pair<QWidget*, bool>> shown{
        {bcDepot, gBlnDepot}, {caption("Label3"), gBlnDepot},
        {bcSalesMan, gBlnSalesman}, {caption("Label2"), gBlnSalesman}, {bcArea, gBlnArea},
        {caption("Label16"), gBlnArea}, {txtRegNo, gBlnRegNo}, {txtRegYear, gBlnRegNo}, {registration, gBlnRegNo},
        {caption("lblRegNo"), gBlnRegNo}, {doctor, gBlnDoctor}, {doctorCaption_, gBlnDoctor},
        {txtDueDays, gBlnSalesDue}, {caption("Label11"), gBlnSalesDue}, {txtPatName, gBlnPatient},
        {caption("Label1"), gBlnPatient}, {bcCompany, gBlnInsurance}, {caption("Label19"), gBlnInsurance},
        {lblDiscThroughCompany, gBlnInsurance}, {caption("lblCompDisc"), gBlnInsurance},
        {lblCompanyContribution, gBlnInsurance}, {caption("lblCompanyContrib"), gBlnInsurance},
        {caption("picTaxInfo"), gTaxApplicable && gShowTaxInfo}};
    for (const auto& m : more) shown << m;
    for (auto [w, on] : shown)
        if (w) w->setVisible(on);
    if (lblKgst) {
        lblKgst->setText(gTaxName1 + QStringLiteral(": ") + gCompKgstNo);
        lblCst->setText(gTaxName2 + QStringLiteral(": ") + gCompCstNo);
        lblVatNo->setText(QStringLiteral("VAT No: ") + gCompVatNo);
        for (QLabel* l : {lblKgst, lblCst, lblVatNo}) l->setVisible(gTaxApplicable && gKgstCst);
    }
    if (currencyCvtr) currencyCvtr->setVisible(gBlnMultiCurrency);
    if (header_) header_->arrange();
}

void OlderSalesWindow::showBalance(BCombo* list) {
    try {
        LblBalance->setText(clsAccount(gConn).AccBalance(list->Text()));
        LblBalance->show();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::showLicences() {
    if (!gKgstCst || !lblNLicense) return;
    try {
        const auto numbers = lookups().licences(partyCode());
        lblNLicense->setText(numbers ? numbers->first : QString());
        lblNLicense1->setText(numbers ? numbers->second : QString());
    } catch (const std::exception& e) {
        if (older_.licenceFailureCritical) MsgBox::show(errorText(e), MsgBox::Critical, frame_.caption, this);
        else tell(e);
    }
}

void OlderSalesWindow::partyLeft() {
    const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
    if (i != bcPartyAcc->ListIndex()) bcPartyAcc->setListIndex(i);
    if (i < 0) {
        bcPartyAcc->setText(QString());
        return;
    }
    dueDaysFollowParty();
    QWidget* patientCaption = findChild<QWidget*>(QStringLiteral("Label1"));
    const bool cash = bcPartyAcc->ItemData(i) == 1;
    if (!cash) txtPatName->clear();
    txtPatName->setEnabled(cash);
    if (patientCaption) patientCaption->setEnabled(cash);
}

void OlderSalesWindow::dueDaysFollowParty() {
    if (!txtDueDays) return;
    const int i = bcPartyAcc->ListIndex();
    if (i < 0) return;
    const bool cash = bcPartyAcc->ItemData(i) == 1;
    if (cash) txtDueDays->setText(QStringLiteral("0"));
    const bool takes = !cash && gBlnSalesDue;
    txtDueDays->setEnabled(takes);
    txtDueDays->setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
    if (QWidget* caption = findChild<QWidget*>(QStringLiteral("Label11"))) caption->setEnabled(takes);
}

void OlderSalesWindow::chooseDefaults() {
    try {
        chooseCashParty();
        if (bcSalesMan) sbFillSalesman(gConn, this);
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::chooseCashParty() {
    const QString cash = lookups().defaultCash();
    const int i = cash.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(cash);
    if (i >= 0) bcPartyAcc->setListIndex(i);
    if (!bcPartyAcc->Text().isEmpty()) partyLeft();
}

void OlderSalesWindow::freeNumberShown() {
    if (!older_.freeNumberTakesCash) return;
    try {
        chooseCashParty();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::ShowLedgerBalance(const QString& ledCode) {
    if (!lblCurBal1 || !lblABalance) return;
    try {
        const Money balance = ledCode.trimmed().isEmpty()
                                  ? Money()
                                  : clsAccount(gConn).GiveBalance(ledCode.trimmed(), gPeriodFrom, dtpDate->Value());
        lblCurBal1->setText(balance.isNegative() ? QStringLiteral("Current Bal. Cr.") : QStringLiteral("Current Bal. Dr."));
        lblABalance->setText(balance.isZero() ? QStringLiteral("0.000") : fmt(balance.isNegative() ? -balance : balance));
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::showShelf(const QString& productCode) {
    if (!lblShelfName || productCode.trimmed().isEmpty()) return;
    try {
        Recordset shelf = gConn.openRecordset(
            QStringLiteral("SELECT d.ShelfDesc FROM product p JOIN ShelfDetails d ON d.shelfcode = p.ShelfCode "
                           "WHERE p.PCode = ?"),
            {productCode.trimmed()});
        lblShelfName->setText(shelf.eof() ? QString() : shelf.text(QStringLiteral("ShelfDesc")));
        lblShelf->show();
        lblShelfName->show();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::followNetInCurrency() {
    if (currencyCvtr && gBlnMultiCurrency) currencyCvtr->calculate();
}

void OlderSalesWindow::setUpGrids(const QString& productFormat) {
    flxProduct->setCols(cols_.count);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(productFormat);
    flxadjust->setCols(kAdjCols);
    flxadjust->setFixedRows(1);
    flxadjust->setFixedCols(2);
    for (QWidget* w : gridEditors()) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cboaddless, txtAmt}) w->hide();
}

void OlderSalesWindow::enterMovesOn(std::initializer_list<BCombo*> lists) {
    for (BCombo* b : lists)
        connect(b, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) {
                k = 0;
                sbSendTab();
            }
        });
}

QString OlderSalesWindow::unsavedHeader() const { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); }

void OlderSalesWindow::afterShown() {
    // Without working companies in the settings a shown voucher has none
    // chosen, whatever it was saved with: no hidden company prices a line
    // edited, and a save under edit stores none. Its lines keep their stored
    // figures; the company's totals are none.
    if (bcCompany && !gBlnInsurance && bcCompany->ListIndex() >= 0) {
        {
            const QSignalBlocker quiet(bcCompany);
            bcCompany->setListIndex(-1);
        }
        totalsChanged();
    }
    // A cancelled voucher is neither edited nor cancelled again.
    if (!lblCancel->isHidden()) {
        cmdedit->setEnabled(false);
        CmdDelete->setEnabled(false);
        CmdClear->setFocus();
    }
}

// ---- the grids' wiring -------------------------------------------------------------------------

void OlderSalesWindow::wireGrids() {
    // The shown page's grid alone takes part in the Tab order (the grids()
    // are the pages' grids, page by page); the tab control never keeps the
    // focus: a page chosen, or the control reached by Tab, hands it to the
    // shown page's grid.
    const auto toPageGrid = [this] { grids().value(stSales->currentIndex(), flxProduct)->setFocus(); };
    const auto tabStops = [this](int page) {
        const QList<FlexGrid*> pages = grids();
        for (int i = 0; i < pages.size(); ++i) pages.at(i)->setTabStop(i == page);
    };
    tabStops(stSales->currentIndex());
    connect(stSales, &QTabWidget::tabBarClicked, this, [this, toPageGrid](int page) {
        if (page == stSales->currentIndex()) toPageGrid();
        else pageChosen_ = true;
    });
    connect(stSales, &QTabWidget::currentChanged, this, [this, toPageGrid, tabStops](int page) {
        tabStops(page);
        if (std::exchange(pageChosen_, false)) toPageGrid();
    });
    boxFilter(stSales->tabBar())->focusIn = toPageGrid;

    // Enter moves on; leaving the cell commits. Left with the caret at the
    // start of the editor's text goes back to the previous entry column, Right
    // with it at the end on to the column `rightTo` gives (-1: it stays);
    // with Shift wherever the caret stands. The free quantity's plain Left
    // goes back only while its column is not skipped.
    const auto wireKeys = [this](QWidget* editor, std::function<void()> enter, std::function<int()> rightTo) {
        if (!editor) return;
        // Up and Down move a pick list's entry; with Shift, and in the boxes, the row.
        auto* list = qobject_cast<BCombo*>(editor);
        auto* box = qobject_cast<TextBoxControl*>(editor);
        auto onKey = [this, editor, list, box, enter, rightTo](int& k, int& s) {
            // Enter and the arrows, whatever the shift state, first refuse a number past the editor's limit.
            if ((k == KeyCodes::vbKeyReturn || (k >= KeyCodes::vbKeyLeft && k <= KeyCodes::vbKeyDown)) &&
                editorPastLimit(editor)) {
                k = 0;
                return;
            }
            if (s & ~KeyCodes::ShiftMask) return;
            const auto step = [this](int delta) {
                if (moveToRow(delta)) gridEnterCell();
            };
            const bool alongTheLine = !older_.ownLineMoves && !blnGridLocked;
            const auto back = [this] { previousEntryColumn(); };
            const auto onTo = [this, rightTo] {
                if (const int col = rightTo(); col >= 0) flxProduct->setCol(col);
            };
            const QString text = list ? list->Text() : box ? box->Text() : QString();
            const int caret = list ? list->SelStart() : box ? box->SelStart() : 0;
            const bool plainLeft = editor != TxtFree || !gBlnSkipFree;
            editorKey(k, s,
                      {.caret = caret, .length = int(text.size()), .enter = enter,
                       .left = alongTheLine && plainLeft ? std::function<void()>(back) : std::function<void()>(),
                       .shiftLeft = alongTheLine ? std::function<void()>(back) : std::function<void()>(),
                       .right = alongTheLine ? std::function<void()>(onTo) : std::function<void()>(),
                       .upDown = list ? std::function<void(int)>() : std::function<void(int)>(step),
                       .shiftUpDown = step});
        };
        if (list) connect(list, &BCombo::KeyDown, this, onKey);
        else if (box) connect(box, &TextBoxControl::KeyDown, this, onKey);
        else boxFilter(editor)->keyDown = onKey;
    };
    BoxEvents* code = boxFilter(TxtCode);
    code->keyPress = [this](int& a) {
        if (a == '\'' || (a == '\\' && older_.codeRefusesBackslash)) a = 0;
    };
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    // A key let go that typed nothing (keyTyped) or left the text as it was
    // looked up changes nothing: a row filled from a batch, a challan or a
    // recalled voucher keeps its batch and rates. A key let go once the focus
    // left the box is no key of the box.
    code->keyUp = [this](int&, int&) {
        if (keyTyped(TxtCode) && TxtCode->hasFocus() && TxtCode->text().trimmed() != lookedUpText_) lookUpTypedCode();
    };
    code->focusOut = [this] {
        if (TxtCode->text().isEmpty()) TxtCode->setText(strPCode);
    };
    const auto afterBatch = [this] {
        return cols_.packing >= 0 && flxProduct->ColWidth(cols_.packing) > 15 ? cols_.packing : cols_.qty;
    };
    wireKeys(bcBatch, [this, afterBatch] { flxProduct->setCol(afterBatch()); }, afterBatch);
    wireKeys(bcpacking, [this] { flxProduct->setCol(cols_.qty); }, [this] { return cols_.qty; });
    wireKeys(TxtQty, [this] {
        if (qtyOutsideLimit()) return;
        nextAfterQuantity(false);
    }, [this] { return columnAfterQuantity(false); });
    wireKeys(TxtFree, [this] { nextAfterQuantity(true); }, [this] { return columnAfterQuantity(true); });
    wireKeys(bcSalesRate, [this] {
        if (gRateEdit) flxProduct->setCol(cols_.rate);
        else toDiscountOrNextRow();
    }, [this] { return gRateEdit ? cols_.rate : discountColumn(); });
    wireKeys(TxtRate, [this] { toDiscountOrNextRow(); }, [this] { return discountColumn(); });
    wireKeys(ncDisc, [this] {
        if (flxProduct->Col() == cols_.discPer && !gBlnSkipDiscAmt) flxProduct->setCol(cols_.discAmt);
        else nextRowOrNew();
    }, [this] { return flxProduct->Col() == cols_.discPer && !gBlnSkipDiscAmt ? cols_.discAmt : -1; });
    // Every other way out of a number editor (a click elsewhere, Tab) refuses
    // a figure past its limit as its keys do: told, the focus stays in the
    // editor. The save asks the editors itself (editorRefuses).
    refuseLeavingRefusedFigures(limitedEditors(), [this](TextBoxControl* editor) { return editorPastLimit(editor); },
                                CmdSave);

    // A company chosen, or its text typed, works every line out again with
    // the company's terms read afresh: a text naming no company leaves
    // none chosen, and every line's company terms 0.
    if (bcCompany && older_.companyPricesLines) {
        // The grid's current row is left on the last row the loop visited.
        const auto reprice = [this] {
            const QScopedValueRollback<bool> locked(blnGridLocked, true);
            for (int r = 1; r < flxProduct->Rows(); ++r) {
                flxProduct->setRow(r);
                ApplyInsuranceDiscount();
                Calc_Amt();
            }
            Calc_TotAmt();
        };
        connect(bcCompany, &BCombo::Click, this, reprice);
        connect(bcCompany, &BCombo::Change, this, reprice);
    }

    // The discount as it is typed.
    connect(ncDisc, &NumericText::KeyPress, this, [this](int& a) { discountKeyPress(a); });

    // The add/less grid: its editors' keys; Enter on through the row, from
    // its last cell the next row or a new one.
    adjView_.setGrid(flxadjust);
    connect(flxadjust, &FlexGrid::EnterCell, this, [this] { adjEnterCell(); });
    connect(flxadjust, &FlexGrid::LeaveCell, this, [this] { adjLeaveCell(); });
    connect(flxadjust, &FlexGrid::GotFocus, this, [this] { adjGotFocus(); });
    // Scrolled, the grid's editors are put away holding what was typed: the cell
    // takes it when it is left (FlexGrid::bringBackScrolledEditors).
    connect(flxadjust, &FlexGrid::Scroll, this, [this] { hideAdjustEditors(); });
    BoxEvents* kinds = boxFilter(cboaddless);
    kinds->keyDown = [this](int& k, int& s) { adjKindKeyDown(k, s); };
    kinds->focusOut = [this] { adjEditorLeft(cboaddless); };
    connect(txtAmt, &NumericText::KeyDown, this, [this](int& k, int& s) { adjAmountKeyDown(k, s); });
    // Its leaving is refused first while it holds a figure past the limit (the Validate above).
    connect(txtAmt, &NumericText::LostFocus, this, [this] { adjEditorLeft(txtAmt); });
}

// ---- recall -----------------------------------------------------------------------------------

void OlderSalesWindow::showStoredAdjustments(const QList<SalesSave::StoredAdjustment>& adjustments) {
    if (adjustments.isEmpty()) {
        emptyAdjustGrid();
        return;
    }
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
        showAdjustKind(a.add);
    }
}

void OlderSalesWindow::showStoredLines(const QList<SalesSave::StoredLine>& lines) {
    batchListKey_.reset();
    keepsFreeGoods_ = SalesSave::keepsFreeGoods(lines);
    emptyItemRows();
    // A document stored without lines shows none: one empty row, marked, as
    // a cleared grid (never the lines shown before it).
    if (lines.isEmpty()) {
        flxProduct->setTextMatrix(1, kMarkColumn, QStringLiteral("x"));
        flxProduct->setTextMatrix(1, kSlNoColumn, QStringLiteral("1"));
        return;
    }
    ProductLookup* names = gProductCache();
    int r = 0;
    for (const SalesSave::StoredLine& l : lines) {
        flxProduct->setRows(++r + 1);
        flxProduct->setRow(r);
        const QString code = l.productCode.trimmed();
        setCell(kSlNoColumn, QString::number(r));
        setCell(kCodeColumn, code);
        setCell(kProductColumn, names ? names->GetName(code).toString() : l.productName);
        SelectMGFR(code);
        setCell(cols_.batch, l.batchCode.trimmed());
        // The batch gives what the line does not keep: its expiry.
        const std::optional<OlderInvoiceStore::Batch> b = lookups().batch(l.productCode, l.batchCode);
        if (b) {
            setCell(cols_.expiry, expiryText(b->expiry));
            put(cols_.packing, b->packing);
        }
        if (!l.packing.trimmed().isEmpty()) put(cols_.packing, l.packing.trimmed());
        // The PTR of the line's unit it was saved beside; a line saved without
        // one shows its batch's PTR.
        if (l.charged.ptr) put(cols_.ptr, fmt(*l.charged.ptr));
        else if (b) put(cols_.ptr, fmt(b->ptr));
        // The percents the line was charged at; a line stored without them takes its batch's.
        setCell(cols_.tax, fmtKept(l.charged.taxPercent[0].value_or(b ? b->tax : Money())));
        setCell(cols_.ast, fmtKept(l.charged.taxPercent[2].value_or(b ? b->ast : Money())));
        setCell(cols_.vat, fmtKept(l.vatPercent));
        put(cols_.mrp, fmtKept(l.mrp));
        setCell(cols_.qty, fmtQtyKept(l.qty));
        // Free units stored in base units show in the line's unit.
        setFreeInBaseUnits(r, l.freeQty, Quantity::fromUnits(l.cf));
        // A line the sales window saved keeps no rate type nor the batch's
        // sales rate: the default rate type and its batch rate.
        const QList<RateType> types = rateTypes();
        const RateType type = l.rateId >= 0 && l.rateId < types.size() ? types.at(l.rateId)
                                                                         : rateTypeOfKey(defaultRateKey());
        put(cols_.multi, type.text);
        setCell(cols_.rate, fmtKept(l.rate));
        put(cols_.cf, QString::number(l.cf));
        // The pack's rate a change of unit works from is the batch's rate the line was saved with.
        put(cols_.packRate, fmtKept(l.salesRate && !l.salesRate->isZero() ? *l.salesRate : l.rate));
        put(cols_.salesRate, fmtKept(l.salesRate ? *l.salesRate : b ? b->rateOf(type.key) : Money()));
        // The insurance company's shares the line was priced at; a line saved
        // without them takes the company's for its product group. Its discount
        // is the line's own.
        if (l.companyContribPercent || l.companyDiscPercent) {
            put(cols_.contrib, l.companyContribPercent.value_or(Money()).toString());
            put(cols_.insDisc, l.companyDiscPercent.value_or(Money()).toString());
        } else if (companyChosen()) {
            ApplyInsuranceDiscount();
        }
        setCell(cols_.discPer, fmtKept(l.discPer));
        setCell(cols_.discAmt, fmtKept(l.discount));
        // The tax amounts written as the window's own pass writes them.
        const bool plainTaxes = !gBlnVatOnMrp && !older_.taxCellsOnce;
        for (const auto& [c, m] : {std::pair{cols_.taxAmt, l.tax1}, {cols_.astAmt, l.tax3}, {cols_.vatAmt, l.vatAmount}})
            put(c, plainTaxes ? m.toString() : fmtKept(m));
        setCell(cols_.amount, fmtKept(l.amount));
        const bool percentsStored = l.charged.taxPercent[0] && l.charged.taxPercent[2];
        // Behind the entries: what the line keeps that the grid has no cell for.
        const ChargedTaxes& c = l.charged;
        const QString cess[2] = {c.cessKept ? c.cessPercent.toString() : QString(),
                                 c.cessKept ? c.cessAmount.toString() : QString()};
        const QStringList keptRates{keptRateText(c.salesRate2), keptRateText(c.ptr), c.tax[1].toString(),
                                    keptRateText(c.taxPercent[1]), cess[0], cess[1], c.total.toString(),
                                    keptRateText(c.salesRate)};
        put(cols_.kept, (percentsStored ? QString() : kNoPercents) + lineEntries(r) + kKeptRates +
                            keptRates.join(QLatin1Char('|')) + kKeptRates + l.dosageCode.trimmed());
        Calc_Amt();
    }
}

void OlderSalesWindow::showStoredCurrency(const QString& code, Money rate) {
    if (currencyCvtr) currencyCvtr->showRecalled(code, rate);
}

void OlderSalesWindow::clearCurrency() {
    if (currencyCvtr) currencyCvtr->clearForNew();
}

QString OlderSalesWindow::lineEntries(int r) const {
    const auto text = [&](int c) { return c >= 0 ? flxProduct->TextMatrix(r, c).trimmed() : QString(); };
    QStringList e{text(kCodeColumn), text(cols_.batch), text(cols_.packing), text(cols_.multi)};
    for (int c : {cols_.qty, cols_.free, cols_.cf}) e << qtyOf(text(c)).toString();
    for (int c : {cols_.rate, cols_.discPer, cols_.discAmt, cols_.tax, cols_.ast, cols_.vat, cols_.mrp})
        e << value(r, c).toString();
    return e.join(QLatin1Char('|'));
}

Quantity OlderSalesWindow::rowCf(int r) const {
    const Quantity cf = cols_.cf >= 0 ? qtyOf(flxProduct->TextMatrix(r, cols_.cf)) : Quantity();
    return cf.isPositive() ? cf : Quantity::fromUnits(1);
}

QString OlderSalesWindow::shownFree(Quantity base, Quantity cf) {
    if (!cf.isPositive()) return fmtQtyKept(base);
    const Quantity inUnit = base / cf;
    return inUnit * cf == base ? fmtQtyKept(inUnit) : fmtQty(inUnit);
}

void OlderSalesWindow::setFreeInBaseUnits(int r, Quantity base, Quantity cf) {
    if (cols_.free < 0) return;
    const QString shown = shownFree(base, cf);
    flxProduct->setTextMatrix(r, cols_.free, shown);
    // Kept behind the cell only where its figure cannot give it back.
    if (cols_.freeBase >= 0)
        flxProduct->setTextMatrix(r, cols_.freeBase,
                                  qtyOf(shown) * (cf.isPositive() ? cf : Quantity::fromUnits(1)) == base
                                      ? QString()
                                      : base.toString());
}

Quantity OlderSalesWindow::freeInBaseUnits(int r) const {
    if (cols_.free < 0) return {};
    const QString shown = flxProduct->TextMatrix(r, cols_.free).trimmed();
    const Quantity cf = rowCf(r);
    if (cols_.freeBase >= 0) {
        const QString kept = flxProduct->TextMatrix(r, cols_.freeBase).trimmed();
        if (!kept.isEmpty() && shown == shownFree(qtyOf(kept), cf)) return qtyOf(kept);
    }
    return qtyOf(shown) * cf;
}

bool OlderSalesWindow::keptAsRecalled(int r) const {
    if (cols_.kept < 0 || r < 1 || r >= flxProduct->Rows()) return false;
    QString kept = flxProduct->TextMatrix(r, cols_.kept);
    if (kept.startsWith(kNoPercents)) kept = kept.mid(kNoPercents.size());
    kept = kept.section(kKeptRates, 0, 0);
    return !kept.isEmpty() && kept == lineEntries(r);
}

std::optional<ChargedTaxes> OlderSalesWindow::keptBatchRates(int r) const {
    if (!keptAsRecalled(r)) return std::nullopt;
    const QString rates = flxProduct->TextMatrix(r, cols_.kept).section(kKeptRates, 1, 1);
    ChargedTaxes kept;
    kept.cf = cols_.cf >= 0 ? qMax(1, qtyOf(flxProduct->TextMatrix(r, cols_.cf)).toString().toInt()) : 1;
    const auto at = [&](int i) { return keptRateOf(rates.section(QLatin1Char('|'), i, i)); };
    kept.salesRate2 = at(0);
    kept.ptr = at(1);
    kept.tax[1] = at(2).value_or(Money());
    kept.taxPercent[1] = at(3);
    kept.cessKept = at(4) || at(5);
    kept.cessPercent = at(4).value_or(Money());
    kept.cessAmount = at(5).value_or(Money());
    kept.total = at(6).value_or(Money());
    kept.salesRate = at(7);
    return kept;
}

QString OlderSalesWindow::keptDosage(int r) const {
    return keptAsRecalled(r) ? flxProduct->TextMatrix(r, cols_.kept).section(kKeptRates, 2, 2) : QString();
}

bool OlderSalesWindow::keptWithoutPercents(int r) const {
    return keptAsRecalled(r) && flxProduct->TextMatrix(r, cols_.kept).startsWith(kNoPercents);
}

bool OlderSalesWindow::standsAsStored(int r) {
    if (keptAsRecalled(r)) return true;
    if (cols_.kept >= 0 && r >= 1 && r < flxProduct->Rows()) flxProduct->setTextMatrix(r, cols_.kept, QString());
    return false;
}

// ---- save -------------------------------------------------------------------------------------

bool OlderSalesWindow::readLines(QList<int>& unsaved) {
    const QList<int> rows = rowsToSave(&unsaved, EmptyCodeRows::Skipped);
    return !rows.isEmpty();
}

bool OlderSalesWindow::partyReady(const QString& title) {
    if (!partyCode().isEmpty()) return picksReady(title);
    MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, title, this);
    if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
    return false;
}

bool OlderSalesWindow::picksReady(const QString& title) {
    const auto refuse = [&](const char* what, const QString& name, QWidget* box) {
        MsgBox::show(namedTwiceMessage(QString::fromLatin1(what), name), MsgBox::Information, title, this);
        if (box->isEnabled() && box->isVisible()) box->setFocus();
        return false;
    };
    for (const auto& [box, what] : {std::pair{bcSalesMan, "salesman"}, std::pair{bcArea, "area"},
                                    std::pair{bcCompany, "company"}, std::pair{bcDoctor, "doctor"}})
        if (box && box->NamesSeveral()) return refuse(what, box->Text(), box);
    auto* doctor = findChild<QComboBox*>(QStringLiteral("cboDoctor"));
    if (doctor && ComboPick::of(*doctor).namesSeveral()) return refuse("doctor", doctor->currentText(), doctor);
    return true;
}

bool OlderSalesWindow::creditAllows(Money amount) {
    try {
        clsAccount accounts(gConn);
        PartyQuestions q;
        q.party = partyCode();
        q.credit = CreditSide::Debit;
        q.creditAmount = amount;
        q.budget = false;
        return partyAllowsSave(gConn, accounts, q, frame_.caption, this);
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

SalesDocument OlderSalesWindow::documentBase(SalesDocument::Form form) const {
    SalesDocument d;
    d.form = form;
    d.type = transType();
    d.voucherNo = typedNumber();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.partyName = bcPartyAcc->Text();
    if (txtPatName) d.patientName = txtPatName->text();
    if (txtRegNo) d.regNo = txtRegNo->Text().trimmed();
    if (txtRegYear) d.regYear = leadingWholeNumber(txtRegYear->Text());
    d.salesmanCode = listCode(bcSalesMan);
    d.areaCode = listCode(bcArea);
    d.companyLedger = listCode(bcCompany);
    d.remarks = txtRmk->text();
    if (lblDiscThroughCompany) d.companyDiscount = moneyOf(lblDiscThroughCompany->text());
    if (lblCompanyContribution) d.companyContribution = moneyOf(lblCompanyContribution->text());
    d.grossTotal = moneyOf(lblNetAmt->text());
    d.grandTotal = moneyOf(lblGrandTotAmt->text());
    if (currencyCvtr && currencyCvtr->ListIndex() >= 0) {
        d.exRate = currencyCvtr->conversionRate();
        d.currencyCode = currencyCvtr->ItemText(currencyCvtr->ListIndex());
    }
    int slNo = 0;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMarkColumn).trimmed().isEmpty() ||
            flxProduct->TextMatrix(r, kCodeColumn).trimmed().isEmpty())
            continue;
        const Line l = lineAt(r);
        SalesDocument::Line s;
        s.slNo = ++slNo;
        s.productCode = flxProduct->TextMatrix(r, kCodeColumn).trimmed();
        s.batchCode = flxProduct->TextMatrix(r, cols_.batch).trimmed();
        if (cols_.packing >= 0) s.packing = flxProduct->TextMatrix(r, cols_.packing).trimmed();
        s.qty = l.qty;
        // Free units typed in the line's unit are stored in base units, as they leave stock.
        s.freeQty = freeInBaseUnits(r);
        // The cf as the row holds it: a recalled line's as saved.
        if (cols_.cf >= 0) s.cf = qMax(1, qtyOf(flxProduct->TextMatrix(r, cols_.cf)).toString().toInt());
        s.rate = l.rate;
        s.discPer = l.discPercent;
        s.discount = l.discAmount;
        s.mrp = l.mrp;
        // GST/CST and AST are taxes 1 and 3: their percents and amounts, the
        // line's whole tax beside them.
        // A recalled line stored without its percents keeps none while it stands as stored.
        if (!keptWithoutPercents(r)) {
            s.taxPercent[0] = l.taxPercent;
            s.taxPercent[1] = Money();
            s.taxPercent[2] = l.astPercent;
        }
        s.tax1 = l.taxAmount;
        s.tax3 = l.astAmount;
        s.astAmount = l.astAmount;
        s.tax = l.taxAmount + l.astAmount + l.vatAmount;
        s.vatRate = l.vatPercent;
        s.vatAmount = l.vatAmount;
        s.amount = l.amount;
        // On the MRP the discount is a share of the value with its taxes, which
        // may pass the value alone at a rate typed far under the MRP.
        s.worthBeforeDiscount = BillBounds::worthBeforeDiscount(gBlnVatOnMrp, l.amount, l.discAmount);
        // The insurance company's shares it was priced at, while a company is chosen.
        if (companyChosen()) {
            s.companyContribPercent = l.contributionPercent;
            s.companyDiscPercent = l.insuranceDiscPercent;
        }
        // The batch's rate of the line's rate type (a grid without its own cell keeps it as the pack's rate).
        s.salesRate = value(r, cols_.salesRate >= 0 ? cols_.salesRate : cols_.packRate);
        s.rateId = cols_.multi >= 0 ? rateIdOf(flxProduct->TextMatrix(r, cols_.multi)) : -1;
        // A line standing as stored keeps the batch rates it was saved beside; any other takes the batch's now.
        s.recalled = keptBatchRates(r);
        // ... and the tax 2 and cess it was charged (the sales window's), which
        // the grid has no cells for, and so its whole tax.
        if (s.recalled) {
            s.tax2 = s.recalled->tax[1];
            if (!keptWithoutPercents(r)) s.taxPercent[1] = s.recalled->taxPercent[1];
            s.cessRate = s.recalled->cessPercent;
            s.cessAmount = s.recalled->cessAmount;
            s.tax = s.recalled->total;
            s.dosageCode = keptDosage(r);
        }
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

// ---- a new party --------------------------------------------------------------------------------

void OlderSalesWindow::cmdNewParty_Click() {
    // The right to add a ledger, asked when pressed.
    if (!RightsHook::holdsMenu(kAccountsMenu)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, frame_.caption, this);
        return;
    }
    QWidget* accounts = NewLedgerHandBack::open(this, false);
    if (!accounts) return;
    accounts->show();
    accounts->raise();
}

void OlderSalesWindow::newLedgerStored(const QString& code, const QString& name) {
    int i = bcPartyAcc->ItemTextIndex(code);
    if (i < 0) {
        bcPartyAcc->AddItem(name);
        i = bcPartyAcc->NewIndex();
        bcPartyAcc->setItemText(i, code);
        bcPartyAcc->setItemData(i, 0);
    }
    bcPartyAcc->setListIndex(i);
}

void OlderSalesWindow::afterNewLedger() {
    activateWindow();
    raise();
    bcPartyAcc->setFocus();
}

// ---- keys -----------------------------------------------------------------------------------------

bool OlderSalesWindow::windowKey(int& code, int shift) {
    if (shift != (KeyCodes::CtrlMask | KeyCodes::AltMask)) return false;
    if (code == 'C') {
        code = 0;
        CopyVoucher();
        return true;
    }
    if (code == 'V') {
        code = 0;
        // A new voucher, or a stored one under edit.
        if (blnNewVoucher || (bcPartyAcc->isEnabled() && CmdSave->isEnabled() && !cmdedit->isEnabled()))
            pasteKeyed();
        return true;
    }
    return false;
}

// ---- print ------------------------------------------------------------------------------------

OlderFormPrintTotals OlderSalesWindow::printTotals() const {
    OlderFormPrintTotals t;
    t.total = lblNetAmt ? lblNetAmt->text() : QString();
    t.cashDiscount = OlderSales::fmt(txtCashDisc ? OlderSales::moneyOf(txtCashDisc->Text()) : Money());
    t.taxable = lbltaxable ? lbltaxable->text() : QString();
    t.nonTaxable = lblNonTaxable ? lblNonTaxable->text() : QString();
    Money taxes;
    for (const QLabel* l : {lblSt, lblAst, lblVat})
        if (l) taxes += OlderSales::moneyOf(l->text());
    t.totalTax = OlderSales::fmt(taxes);
    Money discounts;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMark).isEmpty() && cols_.discAmt >= 0) discounts += value(r, cols_.discAmt);
    t.totalDiscount = OlderSales::fmt(discounts);
    t.grand = lblGrandTotAmt ? lblGrandTotAmt->text() : QString();
    t.net = LblNetTotal ? LblNetTotal->text() : t.grand;
    t.roundOff = OlderSales::fmt(Money());
    return t;
}

void OlderSalesWindow::printVoucher() {
    QList<OlderFormPrintLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        const auto cell = [&](int c) { return c >= 0 ? flxProduct->TextMatrix(r, c) : QString(); };
        OlderFormPrintLine l;
        l.complete = cell(kMark).isEmpty();
        l.code = cell(kCode);
        l.product = cell(kName);
        l.manufacturer = cell(kMfr);
        l.batch = cell(cols_.batch);
        l.expiry = cell(cols_.expiry);
        l.pack = cell(cols_.packing);
        l.cf = cell(cols_.cf);
        l.qty = cell(cols_.qty);
        l.free = cell(cols_.free);
        l.rate = cell(cols_.rate);
        l.salesRate = cell(cols_.rate);
        l.discount = cell(cols_.discAmt);
        l.mrp = cell(cols_.mrp);
        l.pts = cell(cols_.ptr);
        l.amount = cell(cols_.amount);
        l.gross = OlderSales::fmt(OlderSales::moneyOf(cell(cols_.rate)) * OlderSales::qtyOf(cell(cols_.qty)));
        const Money tax = OlderSales::moneyOf(cell(cols_.taxAmt)), ast = OlderSales::moneyOf(cell(cols_.astAmt)),
                    vat = OlderSales::moneyOf(cell(cols_.vatAmt));
        l.totalTax = OlderSales::fmt(tax + ast + vat);
        l.tax[0] = {cell(cols_.tax), cell(cols_.taxAmt)};
        l.tax[2] = {cell(cols_.ast), cell(cols_.astAmt)};
        l.vat = {cell(cols_.vat), cell(cols_.vatAmt)};
        lines << l;
    }
    try {
        OlderFormPrint::printOut(this, lines, printTotals(), transType());
    } catch (const std::exception& e) {
        tell(e);
    }
}
