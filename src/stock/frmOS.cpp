#include "stock/frmOS.h"
#include "printing/BarcodeLabels.h"

#include "core/hooks/OwedListRows.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/clsAccount.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/SinglePack.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Twips.h"
#include "platform/SelStart.h"
#include "printing/LayoutChoice.h"
#include "stock/OpeningStockRules.h"
#include "stock/StockAdjustStore.h"
#include "stock/StockItemColumns.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace StockItemColumns;
constexpr int kPacking = 7, kCf = 8, kQty = 9, kRate = 10, kSRate = 11, kST = 12, kAST = 13, kVAT = 14, kMRP = 15,
              kAmount = 16;
constexpr int kLayoutSlot = 18;
constexpr int kProductMasterMenu = 75;  // "Product and Batch"
const QString kCaption = QStringLiteral("Opening Stock");
const Money kRateLimit = Money::fromText(QStringLiteral("9999999999.99"));
const quint32 kDivideColour = 214 | (192 << 8) | (214u << 16);
const quint32 kWhite = 16777215;

// Column widths kept in the user settings: column, key and the setting that must be on.
const auto kWidthKeys = stockWidthKeys({{kPacking, "Packing"},
                                        {kCf, "CF"},
                                        {kQty, "Quantity", &gSalesFree},
                                        {kRate, "PurRate"},
                                        {kSRate, "SalesRate"},
                                        {kST, "ST", &gTaxApplicable},
                                        {kAST, "AST", &gTaxApplicable},
                                        {kVAT, "VAT", &gTaxApplicable},
                                        {kMRP, "MRP"},
                                        {kAmount, "Amount"}});

// Headings padded to their design lengths, with their alignment marks.
QString designFormat() {
    const struct {
        const char* align;
        const char* text;
        int length;
    } cols[] = {{"^", "", 3},          {">", "Sl No:", 6},   {"<", "Code", 9},      {"<", "Product", 35},
                {"<", "Manufacture", 21}, {"<", "Batch", 24}, {"<", "Expiry Date", 25}, {">", "Packing", 12},
                {">", "CF", 8},        {">", "Qty", 7},      {">", "Rate", 8},      {"", " SalesRate", 10},
                {">", "GST/CST%", 11}, {">", "AST%", 6},     {">", "VAT%", 6},      {">", "MRP", 6},
                {">", "Amount", 15}};
    QStringList parts;
    for (const auto& c : cols)
        parts << QString::fromLatin1(c.align) + QString::fromLatin1(c.text).leftJustified(c.length, QLatin1Char(' '));
    return parts.join(QLatin1Char('|'));
}


using namespace EntryTexts;
QString zeroText() { return fnFormatNumber(QStringLiteral("0.00")); }
// A conversion factor as the grid shows it: a whole number.
QString factorText(const Quantity& q) {
    return q.raw() % Quantity::Scale == 0 ? QString::number(q.raw() / Quantity::Scale) : q.toString();
}

// An expiry cell: "MMM/yyyy", or a whole date "dd/MMM/yyyy".
QDate expiryOf(const QString& text) {
    const QString t = text.trimmed();
    QDate d = QLocale::c().toDate(t, QStringLiteral("dd/MMM/yyyy"));
    if (!d.isValid()) d = QLocale::c().toDate(QStringLiteral("01/") + t, QStringLiteral("dd/MMM/yyyy"));
    return d;
}

int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit() && end < 9) ++end;
    return t.left(end).toInt();
}

QString editorText(QWidget* w) {
    if (auto* n = qobject_cast<TextBoxControl*>(w)) return n->Text();
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* b = qobject_cast<BCombo*>(w)) return b->Text();
    return QString();
}

void setEditorText(QWidget* w, const QString& text) {
    if (auto* n = qobject_cast<TextBoxControl*>(w)) n->setText(text);
    else if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<BCombo*>(w)) b->setText(text);
}

int caretOf(QWidget* w) {
    if (auto* n = qobject_cast<TextBoxControl*>(w)) return n->SelStart();
    if (auto* l = qobject_cast<QLineEdit*>(w)) return SelStart(*l);
    if (auto* b = qobject_cast<BCombo*>(w)) return b->SelStart();
    return 0;
}

}  // namespace

frmOS::frmOS(QWidget* parent) : StoredVoucherWindow(parent, QStringLiteral("frmOS"), kCaption, gConn) {
    frame_.widthSection = kCaption;
    frame_.widthKeys = kWidthKeys;
    frame_.widthsClearedText =
        QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form");
    frame_.colourSection = kCaption;
    frame_.amountColumn = kAmount;
    frame_.printKey = QStringLiteral("OS");
    frame_.barcodeKey = QStringLiteral("OSBC");
    frame_.chooseLayout = [this] { chooseLayout(); };
    frame_.editMustShow = true;
    frame_.focusAfterKey = true;  // repeated arrows keep stepping
    frame_.foundCodeOnNewRow = FoundCodeOnNewRow::Kept;
    frame_.unsavedRowsText = QStringLiteral(" can't be saved.\n Do you want to continue?");
    frame_.deleteQuestion = QStringLiteral("Do you want to delete the current voucher No.?");
    frame_.deleteTitle = kProductName;
    frame_.refusedDelete = RefusedDelete::Stays;
    buildControls();
    wireFrame();
}

void frmOS::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTipText(QStringLiteral("Enter Voucher No."));
    txtBillNo->setMinimumWidth(Twips::toPixels(1200));
    dtpDate->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    txtBillNo->setFixedHeight(dtpDate->sizeHint().height());
    bcDepot = named(new BCombo(this), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label3 = named(new QLabel(QStringLiteral("Depot"), this), "Label3");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setMaxLength(80);
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    flxProduct = named(new FlexGrid(this), "flxProduct");

    TxtCode = named(new QLineEdit(this), "TxtCode");
    TxtCode->setMaxLength(15);
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    bcBatch = named(new BCombo(this), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    dpExpiry = named(new DatePicker(this), "dpExpiry");
    dpExpiry->setCustomFormat(QStringLiteral("MMM/yyyy"));
    dpExpiry->setToolTip(QStringLiteral("Select expiry date"));
    bcpacking = named(new BCombo(this), "bcpacking");
    bcpacking->setToolTip(QStringLiteral("Select the packing"));
    txtPacking = named(new QLineEdit(this), "txtPacking");
    txtPacking->setToolTip(QStringLiteral("Enter packing"));
    txtCf = named(new NumericText(this), "txtCf");
    txtCf->setNoNumberModifiers(true);
    txtCf->setToolTipText(QStringLiteral("Enter conversion factor"));
    TxtQty = makeQuantityEditor(this);
    auto rateBox = [this](const char* name, const char* tip, int maxLength) {
        auto* b = named(new NumericText(this), name);
        b->setToolTipText(QString::fromLatin1(tip));
        if (maxLength) b->setMaxLength(maxLength);
        return b;
    };
    txtMRP = rateBox("txtMRP", "Enter MRP", 14);
    txtSRate = rateBox("txtSRate", "Enter sales rate", 14);
    txtST = rateBox("txtST", "Enter Tax", 14);
    TxtRate = rateBox("TxtRate", "Enter rate", 14);
    txtAST = rateBox("txtAST", "Enter AST", 0);
    txtVAT = rateBox("txtVAT", "Enter AST", 0);
    // Each number editor hands its value on through the one number path; the
    // quantity editor brings its own. The divide key of the rate boxes is theirs.
    new GridNumberEntry(txtCf, Money::fromRaw(kQuantityLimit.raw()));
    for (NumericText* b : {txtMRP, txtSRate, txtST, TxtRate, txtAST, txtVAT}) {
        auto* entry = new GridNumberEntry(b, kRateLimit);
        if (b == TxtRate || b == txtSRate || b == txtMRP) entry->passOver(QStringLiteral("/"));
    }
    refuseLeavingRefusedFigures();

    chkPrint = named(new QCheckBox(QStringLiteral("Print Invoice while sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    chkBarCode = named(new QCheckBox(QStringLiteral("Print Barcode &while saving"), this), "chkBarCode");
    chkBarCode->setToolTip(QStringLiteral("Tick if you want to print barcode labels while saving"));
    lblNetAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblNetAmt");
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdSave = entryButton(this, "CmdSave", "&Save", "Save data (Alt+S)");
    cmdedit = entryButton(this, "cmdedit", "&Edit", "Edit data (Alt + E)");
    CmdDelete = entryButton(this, "CmdDelete", "&Delete", "Delete data (Alt+ D)");
    CmdPrint = entryButton(this, "CmdPrint", "&Print", "Print Voucher (Alt+P)");
    cmdBarCode = entryButton(this, "cmdBarCode", "Print Ba&rcode", "Print barcode labels (Alt+R)");
    CmdClear = entryButton(this, "CmdClear", "&Clear", "Clear data ( Alt+C)");
    cmdclose = entryButton(this, "cmdclose", "C&lose", "Close the form(Alt+L)");
    cmdNewProd = entryButton(this, "cmdNewProd", "&New Product", "Create New Product (Alt+N)");

    auto* frame = named(new QWidget(this), "Frame1");
    auto* header = new QGridLayout(frame);
    header->setContentsMargins(0, 0, 0, 0);
    addVoucherNumberRow(header, frame, "lblBillNo", txtBillNo, udVoucher, dtpDate);
    addDepotAndRemarks(header, frame, Label3, bcDepot, txtRmk);
    auto* footer = new QHBoxLayout;
    footer->addWidget(chkPrint);
    footer->addWidget(chkBarCode);
    footer->addStretch(1);
    footer->addWidget(named(new QLabel(QStringLiteral("Total Amount"), this), "lblNet"));
    footer->addWidget(lblNetAmt);
    layOutVoucher(this, frame, flxProduct, {footer},
                  {CmdSave, cmdedit, CmdDelete, CmdPrint, cmdBarCode, CmdClear, cmdclose, cmdNewProd}, 14000, 7000);

    // The number's arrows come last in the tab order: Tab and Enter go on
    // from the number box to the date.
    setTabOrder(cmdNewProd, udVoucherUp);
    setTabOrder(udVoucherUp, udVoucherDown);

    flxProduct->setCols(17);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(designFormat());
    hideEditors();

    // An editor that loses the focus to anything but a hiding of its own (a
    // click on a button or on the grid) hands its value to its cell.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A message box or dialog of the window's own steps takes the focus
        // without leaving the cell.
        if (!old || !now || hidingEditor_ || blnGridLocked || leavingCell_ || now->window() != this) return;
        // Save checks the editors and takes the cell itself as it starts: its
        // press leaves them to it, so a refusal is told once.
        if (now == CmdSave) return;
        for (QWidget* e : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(bcBatch),
                           static_cast<QWidget*>(dpExpiry), static_cast<QWidget*>(bcpacking),
                           static_cast<QWidget*>(txtPacking), static_cast<QWidget*>(txtCf),
                           static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(TxtRate),
                           static_cast<QWidget*>(txtSRate), static_cast<QWidget*>(txtST),
                           static_cast<QWidget*>(txtAST), static_cast<QWidget*>(txtVAT),
                           static_cast<QWidget*>(txtMRP)}) {
            const bool wasIn = e == old || e->isAncestorOf(old);
            const bool isIn = e == now || e->isAncestorOf(now);
            if (!wasIn || isIn || !e->isVisible()) continue;
            if (outsideLimit(e)) return;
            if (e == TxtRate || e == txtSRate || e == txtMRP) static_cast<NumericText*>(e)->setBackColor(kWhite);
            gridLeaveCell();
            return;
        }
    });

    BoxEvents* code = boxFilter(TxtCode);
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    code->keyUp = [this](int& k, int& s) { codeKeyUp(k, s); };
    // The quote and the bar keys never reach the plain boxes' texts.
    const auto dropQuotes = [](int& a) {
        if (a == '\\' || a == '|' || a == '\'') a = 0;
    };
    code->keyPress = dropQuotes;
    connect(bcBatch, &BCombo::KeyPress, this, dropQuotes);
    connect(bcBatch, &BCombo::KeyDown, this, &frmOS::batchKeyDown);
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (!bcBatch->isVisible() || blnGridLocked || bcBatch->ListIndex() < 0) return;
        SelectBatch(cell(kCode), bcBatch->Text());
        ProdShowCross();
    });
    connect(dpExpiry, &DatePicker::KeyDown, this, &frmOS::expiryKeyDown);
    BoxEvents* packing = boxFilter(txtPacking);
    packing->keyDown = [this](int& k, int& s) { editorKeyDown(txtPacking, k, s); };
    packing->keyPress = dropQuotes;
    connect(bcpacking, &BCombo::KeyDown, this, [this](int& k, int& s) { editorKeyDown(bcpacking, k, s); });
    connect(bcpacking, &BCombo::Click, this, &frmOS::packingChosen);
    for (NumericText* box : {txtCf, TxtRate, txtSRate, txtST, txtAST, txtVAT, txtMRP})
        connect(box, &NumericText::KeyDown, this, [this, box](int& k, int& s) { editorKeyDown(box, k, s); });
    connect(TxtQty, &SuperTextbox::KeyDown, this, [this](int& k, int& s) { editorKeyDown(TxtQty, k, s); });
    for (NumericText* box : {TxtRate, txtSRate, txtMRP})
        connect(box, &NumericText::GotFocus, this, [this, box] {
            strDivValue = QStringLiteral("0");
            box->setBackColor(kWhite);
        });

    connect(bcDepot, &BCombo::Click, this, [this] {
        intDCode = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
        if (!blnGridLocked && flxProduct->Row() >= 1) ProdShowCross();
    });
    const auto tabOnEnter = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    connect(bcDepot, &BCombo::KeyDown, this, tabOnEnter);
    dateEnterMovesOn();
    connect(dtpDate, &DatePicker::LostFocus, this, [this] { sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value())); });

    BoxEvents* remarks = enterGoesToGrid(txtRmk);
    remarks->keyPress = dropQuotes;
    // Leaving the remarks by any way makes the Code column current; the focus
    // goes where it was going.
    remarks->focusOut = [this] {
        const QPointer<QWidget> to = QApplication::focusWidget();
        // Not when the window itself loses the focus (a message, another window).
        if (!to || to == txtRmk || to->window() != window() || blnGridLocked || flxProduct->Row() < 1) return;
        flxProduct->setCol(kCode);
        if (to && to != flxProduct && !flxProduct->isAncestorOf(to) && QApplication::focusWidget() != to)
            to->setFocus();
    };
    for (QCheckBox* box : {chkPrint, chkBarCode}) enterTabs(box);

    connect(cmdNewProd, &QPushButton::clicked, this, &frmOS::cmdNewProd_Click);
}

// ---- opening ----------------------------------------------------------------------------------

bool frmOS::prepareWindow() {
    cmdNewProd->setEnabled(RightsHook::holdsMenu(kProductMasterMenu));
    for (int c : {kST, kAST, kVAT}) flxProduct->setColWidth(c, 0);
    return true;
}

void frmOS::widthsLoaded() {
    if (!gTaxApplicable)
        for (int c : {kST, kAST, kVAT}) flxProduct->setColWidth(c, 0);
}

void frmOS::setEntryEnabled(bool on) {
    setEnabledAll({dtpDate, TxtCode, TxtQty, TxtRate, txtSRate, txtMRP, txtST, txtAST, txtVAT, bcBatch, txtRmk, bcpacking, txtCf}, on);
    bcDepot->setEnabled(on && gBlnDepot);
    bcDepot->setTabStop(on && gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
}

QString frmOS::unsavedHeader() const { return txtRmk->text(); }

void frmOS::clearEntries() {
    intDCode = gDefaultDepot;
    sbFillDepot(bcDepot);
    setEntryEnabled(true);
    bcBatch->Clear();
    txtBillNo->setFocusPolicy(Qt::StrongFocus);
    flxProduct->setTabStop(true);
    sbSetPeriodPicker(dtpDate, QString());
    lblNetAmt->setText(fnFormatNumber(Money()));
    TxtQty->setText(QStringLiteral("0"));
    TxtRate->setText(fnFormatNumber(Money()));
    txtRmk->clear();
    TxtCode->clear();
    hideEditors();
    bcBatch->setListIndex(-1);
    sbSelectItemData(bcDepot, gDefaultDepot);
    intDCode = gDefaultDepot;
    resetVoucherButtons();
    clearItemGrid();
}

void frmOS::clearedEntries() {
    flxProduct->setTag(QStringLiteral("OS"));
    sbSetMfrColWidth(flxProduct, kMfr);
}

// ---- recall -----------------------------------------------------------------------------------

int frmOS::typedNumber() const { return leadingNumber(txtBillNo->Text()); }

void frmOS::beforeRecall() {
    if (bcpacking->isVisible()) hideEditor(bcpacking);
}

QDate frmOS::showVoucher(const StoredOpeningStock& v) {
    rsVoucherLines.clear();
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    sbSelectItemData(bcDepot, v.depot);
    intDCode = v.depot;
    txtRmk->setText(v.remarks);
    lblNetAmt->setText(fnFormatNumber(v.amount));
    if (!v.lines.isEmpty()) {
        emptyItemRows();
        int r = 0;
        for (const StoredOpeningStockLine& s : v.lines) {
            const OpeningStockLine& l = s.line;
            ++r;
            rsVoucherLines << VoucherLine{l.productCode, l.batchCode, v.depot};
            const QString name = gProductCache() ? gProductCache()->GetName(l.productCode).toString() : s.productName;
            const QStringList cells = {QString(),
                                       QString::number(r),
                                       l.productCode,
                                       name,
                                       s.manufacturer,
                                       l.batchCode,
                                       s.batchFound ? monthText(l.expiry) : QString(),
                                       l.packing,
                                       factorText(l.cf),
                                       l.qty.toString(),
                                       fnFormatNumber(l.purRate),
                                       fnFormatNumber(l.salesRate),
                                       fnFormatNumber(l.tax),
                                       fnFormatNumber(l.ast),
                                       fnFormatNumber(l.vat),
                                       fnFormatNumber(l.mrp),
                                       fnFormatNumber(l.amount())};
            putItemRow(r, cells);
        }
        flxProduct->setRow(1);
    }
    Calc_TotAmt();
    return v.date;
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<OpeningStockLine> frmOS::completeLines(QList<int>* incompleteRows) {
    QList<OpeningStockLine> lines;
    for (int r : rowsToSave(incompleteRows, EmptyCodeRows::Skipped)) {
        auto at = [this, r](int c) { return flxProduct->TextMatrix(r, c); };
        const QDate expiry = expiryOf(at(kExpiry));
        if (!expiry.isValid()) {
            flxProduct->setTextMatrix(r, kMark, QStringLiteral("x"));
            if (incompleteRows) incompleteRows->append(r);
            continue;
        }
        OpeningStockLine l;
        l.productCode = at(kCode).trimmed();
        l.batchCode = at(kBatch).trimmed();
        l.expiry = expiry;
        l.packing = at(kPacking).trimmed();
        l.cf = Quantity::fromLeadingNumber(at(kCf));
        l.qty = Quantity::fromLeadingNumber(at(kQty));
        l.purRate = Money::fromLeadingNumber(at(kRate));
        l.salesRate = Money::fromLeadingNumber(at(kSRate));
        l.tax = Money::fromLeadingNumber(at(kST));
        l.ast = Money::fromLeadingNumber(at(kAST));
        l.vat = Money::fromLeadingNumber(at(kVAT));
        l.mrp = Money::fromLeadingNumber(at(kMRP));
        lines << l;
    }
    if (incompleteRows) std::sort(incompleteRows->begin(), incompleteRows->end());
    return lines;
}

bool frmOS::editorRefuses() {
    for (QWidget* e : {static_cast<QWidget*>(txtCf), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(TxtRate),
                       static_cast<QWidget*>(txtSRate), static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST),
                       static_cast<QWidget*>(txtVAT), static_cast<QWidget*>(txtMRP)})
        if (e->isVisible() && outsideLimit(e)) return true;
    return false;
}

// "Single" names the packing of conversion factor 1 only.
bool frmOS::headerReady() {
    QList<int> reserved;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kCf)) > Quantity::fromUnits(1) &&
            isSinglePack(flxProduct->TextMatrix(r, kPacking)))
            reserved << r;
    if (reserved.isEmpty()) return true;
    QStringList rows;
    for (int r : reserved) rows << QString::number(r);
    MsgBox::show(QStringLiteral("The row[s] ") + rows.join(QLatin1Char(',')) +
                     QStringLiteral(" can't be saved.'Single' is a reserved keyword.It is meant for conversion "
                                    "factor 1 , try another name"),
                 MsgBox::Information, kCaption, this);
    return false;
}

bool frmOS::readLines(QList<int>& unsaved) {
    return takeLines(voucher_, [&] { return completeLines(&unsaved); });
}

void frmOS::tellNoLines() {
    MsgBox::show(QStringLiteral("This invoice cannot be saved as this batch already exists in the opening stcok."),
                 MsgBox::Information, kCaption, this);
    if (flxProduct->isEnabled()) {
        flxProduct->setFocus();
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
    }
}

// The opening-stock ledger's budget, on the debit the save posts.
bool frmOS::budgetAllows() {
    voucher_.date = dtpDate->Value();
    try {
        clsAccount accounts(gConn);
        if (!budgetAllowsSave(accounts, OpeningStockStore::kLedger, documentTotal(voucher_.lines),
                              QVariant(voucher_.date), gExceedBudget, BudgetWording::journal(),
                              OpeningStockStore::kLedger, kCaption, this))
            return false;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
    return true;
}

Outcome frmOS::saveVoucher(bool isNew, int* saved) {
    voucher_.number = typedNumber();
    voucher_.date = dtpDate->Value();
    voucher_.depot = intDCode;
    voucher_.remarks = txtRmk->text();
    savedCodes_.clear();
    return store_.save(voucher_, isNew, saved, &savedCodes_, recalledVoucher());
}

// The look-up lists' rows of the saved products and of the opening-stock
// ledger are owed after the commit only, read with the next number.
void frmOS::refreshLookups(const QStringList& codes) { OwedListRows::owe({OpeningStockStore::kLedger}, codes); }

bool frmOS::mayDelete(int number) {
    return deletionAllowed([&] { return store_.exists(number); }, QStringLiteral(" Record Not found"));
}

Outcome frmOS::removeStored(int number) {
    QStringList codes;
    const Outcome out = store_.remove(number, &codes, recalledVoucher());
    if (out.ok()) refreshLookups(codes);
    return out;
}

void frmOS::printBill() { printVoucher(); }

void frmOS::printLabels() { printBarcodeLabels(this, kCaption); }

void frmOS::cmdNewProd_Click() {
    if (!RightsHook::holdsMenu(kProductMasterMenu)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kCaption, this);
        return;
    }
    QWidget* w = WindowRegistry::window(QStringLiteral("frmProductBatch"));
    if (!w) {
        MsgBox::show(QStringLiteral("This window is not available."), MsgBox::Information, kCaption, this);
        return;
    }
    // It acts under its own menu; its buttons stay as they stand (only its
    // menu command hides those the user's rights do not grant).
    RightsHook::actUnder(w, kProductMasterMenu);
    WindowRegistry::loadOnce(w);
    // A child window of the main window, as the menu opens it.
    MainWindowParts::showChildWindow(w);
}

namespace {

// A file in the layouts folder is stored relative to it.
LayoutChoice openingLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Opening Stock &    (*.oz)|*.oz"), kCaption);
}

}  // namespace

void frmOS::chooseLayout() {
    openingLayoutChoice(this).choose(
        [](QWidget* window, const QString& folder, const QString& filter, const QString& previous) {
            return chooseLayoutFile ? chooseLayoutFile(window)
                                    : LayoutChoice::standardDialog(window, folder, filter, previous);
        });
}

void frmOS::setLayoutFile(const QString& fileName) {
    if (!allowed(QLatin1Char('S'))) return;
    openingLayoutChoice(this).store(fileName);
}

// ---- keys of the window -----------------------------------------------------------------------

bool frmOS::windowKey(int& code, int) {
    if (code != KeyCodes::vbKeyF2) return false;
    QWidget* f = focusWidget();
    for (QWidget* e : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(txtPacking),
                       static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtSRate),
                       static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST),
                       static_cast<QWidget*>(txtMRP)})
        if (f && (f == e || e->isAncestorOf(f))) {
            code = 0;
            flxProduct->setCol(kProduct);
            return true;
        }
    return false;
}

// ---- the item grid ----------------------------------------------------------------------------

Money frmOS::cellMoney(int col) const { return Money::fromLeadingNumber(cell(col)); }

QList<QWidget*> frmOS::gridEditors() const {
    return {TxtCode, TxtQty, bcpacking, txtCf, txtSRate, txtMRP, txtST, txtAST, txtVAT, bcBatch, dpExpiry, TxtRate,
            txtPacking};
}

// Floats the editor over the current cell, loaded with `text`, and focuses it.
void frmOS::place(QWidget* editor, const QString& text) {
    gridView_.GridEnterCell(editor, flxProduct->Col(), QString());
    setEditorText(editor, text);
    editor->setFocus();
}

bool frmOS::CheckBatchExists(const QString& batchCode, const QString& productCode) const {
    try {
        return !gConn
                    .scalar(QStringLiteral("SELECT 1 FROM ProductBatch WHERE BatchCode = ? AND PCode = ? LIMIT 1"),
                            {batchCode.trimmed(), productCode})
                    .isNull();
    } catch (const std::exception&) {
        return false;  // taken as a new batch
    }
}

bool frmOS::existingBatch() const { return CheckBatchExists(cell(kBatch), cell(kCode)); }

bool frmOS::IsBatchInOS(const QString& productCode, const QString& batchCode, qint16 depot) const {
    bool found = false;
    try {
        found = !gConn
                     .scalar(QStringLiteral("SELECT 1 FROM Inventory WHERE BatchCode = ? AND PCode = ? AND dcode = ? "
                                            "AND OS > 0 LIMIT 1"),
                             {batchCode, productCode, depot})
                     .isNull();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, const_cast<frmOS*>(this));
        return false;
    }
    // The opening stock of a shown voucher's own lines does not count.
    if (found && !blnNewVoucher)
        for (const VoucherLine& l : rsVoucherLines)
            if (l.pcode == productCode && l.bcode == batchCode && l.dcode == depot) return false;
    return found;
}

void frmOS::gridEnterCell() {
    // A batch on file brings its own figures: the cell shows them, no editor opens.
    const auto figure = [this](int col, NumericText* box) {
        return [this, col, box] {
            if (existingBatch()) {
                box->setText(cell(col));
                return;
            }
            place(box, cell(col));
        };
    };
    enterItemCell({
        {kCode, kProduct, [this] { place(TxtCode, cell(kCode)); }},
        productEnters(kBatch, [this] {
            // The pick applies only when the list was shown now: an earlier
            // row's pick never lands on this row.
            ProductPick pick;
            ProductLookup* list = gProductCache();
            if (list && list->GetName(cell(kCode).trimmed()).toString() == cell(kProduct))
                pick = showProductList(*list, 1000);
            const QString c = pick.code.isNull() || !pick.code.isValid() ? cell(kCode) : pick.code.toString();
            setCell(kCode, c);
            TxtCode->setText(c);
            if (!pick.name.isNull() && pick.name.isValid()) setCell(kProduct, pick.name.toString());
            SelectMGFR(cell(kCode));
            flxProduct->setCol(kBatch);
        }),
        {kBatch, kExpiry,
         [this] {
             gridView_.GridEnterCell(bcBatch, kBatch, QString());
             fillBatchList(*bcBatch, cell(kCode), false);
             bcBatch->setText(cell(kBatch));
             bcBatch->setFocus();
         }},
        {kExpiry, kPacking,
         [this] {
             if (existingBatch()) {
                 dpExpiry->setValue(expiryOf(cell(kExpiry)));
                 return;
             }
             gridView_.GridEnterCell(dpExpiry, kExpiry, QString());
             const QDate d = expiryOf(cell(kExpiry));
             dpExpiry->setValue(d.isValid() ? d : QDate::currentDate());
             dpExpiry->setEnabled(true);
             dpExpiry->setFocus();
         }},
        {kPacking, kCf,
         [this] {
             if (existingBatch()) {
                 gridView_.GridEnterCell(bcpacking, kPacking, QString());
                 bcpacking->setEnabled(true);
                 SelectUnit(cell(kCode), cell(kBatch));
                 bcpacking->setFocus();
             } else {
                 bcpacking->setEnabled(true);
                 if (cell(kPacking).isEmpty()) setCell(kPacking, QStringLiteral("Single"));
                 place(txtPacking, cell(kPacking));
             }
         }},
        {kCf, kQty,
         [this] {
             if (existingBatch()) {
                 txtCf->setText(cell(kCf));
                 return;
             }
             place(txtCf, cell(kCf));
         }},
        {kQty, kRate, [this] { place(TxtQty, cell(kQty)); }},
        {kRate, kRate + 1, figure(kRate, TxtRate)},
        {kSRate, kSRate + 1, figure(kSRate, txtSRate)},
        {kST, kAST,
         [this] {
             if (!existingBatch()) place(txtST, fnFormatNumber(cell(kST)));
         }},
        {kAST, kEnters,
         [this] {
             if (existingBatch()) return;
             if (flxProduct->ColWidth(kAST) <= 15) {
                 flxProduct->setCol(kVAT);
                 return;
             }
             if (cellMoney(kST) > Money() && cellMoney(kVAT).isZero()) place(txtAST, fnFormatNumber(cell(kAST)));
         }},
        {kVAT, kEnters,
         [this] {
             if (existingBatch()) return;
             if (flxProduct->ColWidth(kVAT) <= 15) {
                 flxProduct->setCol(kMRP);
                 return;
             }
             if (cellMoney(kAST).isZero()) place(txtVAT, fnFormatNumber(cell(kVAT)));
         }},
        {kMRP, kStays, figure(kMRP, txtMRP)},
    });
}

void frmOS::gridLeaveCell() {
    if (blnGridLocked || leavingCell_ || flxProduct->Row() < 1) return;
    const QScopedValueRollback<bool> leaving(leavingCell_, true);
    // A figure's box back at zero, its colour cleared.
    const auto boxLeft = [this](NumericText* box) {
        hideEditor(box);
        box->setText(zeroText());
        box->setBackColor(kWhite);
    };
    // The grid moving on (a cell left after a scroll put the editor away) from
    // a figure the editor's keys refuse (past its limit, or a rate whose line or
    // bill no document holds): told, and the cell keeps the figure it held.
    const auto amountLeft = [&](int col, NumericText* box) {
        return LeaveStep{col, box, [this, col, box, boxLeft] {
                             if (!outsideLimit(box)) setCell(col, fnFormatNumber(Money::fromLeadingNumber(box->Text())));
                             boxLeft(box);
                             Calc_Amt();
                             return true;
                         }};
    };
    const auto rateLeft = [&](int col, NumericText* box) {
        return LeaveStep{col, box, [this, col, box, boxLeft] {
                             if (!outsideLimit(box)) {
                                 setCell(col, fnFormatNumber(Money::fromLeadingNumber(box->Text())));
                                 if (col == kST && Money::fromLeadingNumber(box->Text()).isZero())
                                     setCell(kAST, fnFormatNumber(Money()));
                             }
                             boxLeft(box);
                             return true;
                         }};
    };
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        codeValidate();
                        const QString code = strPCode.isEmpty() ? TxtCode->text() : strPCode;
                        const QString name = gProductCache() ? gProductCache()->GetName(code).toString()
                                                             : (code.trimmed().isEmpty() ? QString() : cell(kProduct));
                        if (!code.trimmed().isEmpty() && !name.isEmpty()) {
                            setCell(kCode, code);
                            setCell(kProduct, name);
                            hideEditor(TxtCode);
                            SelectMGFR(cell(kCode));
                        } else {
                            hideEditor(TxtCode);
                        }
                        TxtCode->clear();
                        strPCode.clear();
                        return false;
                    }},
                   productLeaves(),
                   {kBatch, bcBatch,
                    [this] {
                        const QString text = bcBatch->Text();
                        // A new batch keeps what was typed for it; only another batch code
                        // fills (or resets) the row.
                        if (text != cell(kBatch)) SelectBatch(cell(kCode), text);
                        setCell(kBatch, text);
                        hideEditor(bcBatch);
                        return true;
                    }},
                   {kExpiry, dpExpiry,
                    [this] {
                        setCell(kExpiry, monthText(dpExpiry->Value()));
                        hideEditor(dpExpiry);
                        return true;
                    }},
                   {kPacking, nullptr,
                    [this] {
                        if (bcpacking->isVisible()) setCell(kPacking, bcpacking->Text());
                        else if (txtPacking->isVisible()) setCell(kPacking, txtPacking->text());
                        else return false;
                        hideEditor(bcpacking);
                        hideEditor(txtPacking);
                        return true;
                    }},
                   {kCf, txtCf,
                    [this] {
                        if (!outsideLimit(txtCf)) {
                            setCell(kCf, txtCf->Text());
                            if (Quantity::fromLeadingNumber(cell(kCf)) == Quantity::fromUnits(1))
                                setCell(kPacking, QStringLiteral("Single"));
                        }
                        hideEditor(txtCf);
                        return true;
                    }},
                   quantityLeaves(kQty), amountLeft(kRate, TxtRate), amountLeft(kMRP, txtMRP),
                   rateLeft(kSRate, txtSRate), rateLeft(kAST, txtAST), rateLeft(kVAT, txtVAT), rateLeft(kST, txtST)},
                  Untaken::Stays, Untaken::Marks);
}

void frmOS::ProdShowCross() {
    if (IsBatchInOS(cell(kCode).trimmed(), cell(kBatch).trimmed(), intDCode)) {
        setCell(kMark, QStringLiteral("x"));
        return;
    }
    const bool complete = !cell(kCode).isEmpty() && !cell(kProduct).isEmpty() &&
                          (!gBlnManufacturer || !cell(kMfr).isEmpty()) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && !cell(kPacking).isEmpty() &&
                          Quantity::fromLeadingNumber(cell(kCf)) > Quantity() &&
                          Quantity::fromLeadingNumber(cell(kQty)) > Quantity() && cellMoney(kRate) > Money();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmOS::Calc_Amt() {
    showLineAmount(
        !cell(kCode).isEmpty(), [this] { return lineAmount(cellMoney(kRate), Quantity::fromLeadingNumber(cell(kQty))); },
        false, zeroText());
}

bool frmOS::IsCodeInOtherRow(const QString& code, int row) const {
    if (flxProduct->Rows() < 3) return false;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (r != row && flxProduct->TextMatrix(r, kCode).toUpper() == code.toUpper()) return true;
    return false;
}

// ---- product and batch ------------------------------------------------------------------------

void frmOS::SelectProdName() {
    const auto rates = [this] {
        setCell(kRate, zeroText());
        setCell(kSRate, QString());
        setCell(kAmount, zeroText());
    };
    try {
        lookUpTypedCode({.product =
                             [&](const ProductCodeName& p) {
                                 takeTypedProduct(p, false, {kMfr, kBatch, kExpiry});
                                 rates();
                             },
                         .none =
                             [&] {
                                 for (int c = kProduct; c <= kQty; ++c) setCell(c, QString());
                                 rates();
                             }});
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmOS::codeValidate() {
    const QString was = cell(kCode);
    takeTypedCode([this] { SelectProdName(); });
    // The repeat is told of a code just typed or picked. A code box left as it
    // came (the cursor passing through a finished row) leaves the row as it was:
    // a mark set here would make the save leave a whole row out.
    const bool typed = cell(kCode) != was;
    if (typed && !cell(kCode).isEmpty() && IsCodeInOtherRow(cell(kCode), flxProduct->Row())) {
        setCell(kMark, QStringLiteral("x"));
        MsgBox::show(QStringLiteral("Duplicate batchcode ") + cell(kCode) + QStringLiteral(" found"),
                     MsgBox::Information, fnAppTitle(), this);
    } else {
        // The row check decides the mark: a row left without a product stays
        // marked, so it is neither saved nor labelled.
        ProdShowCross();
    }
}

// What is typed, looked up at every key: a product code (in any letter case),
// else a batch's bar code (all digits) not expired at the voucher date.
void frmOS::codeKeyUp(int&, int&) {
    if (!keyTyped(TxtCode) || !TxtCode->isVisible()) return;
    const QString typed = TxtCode->text();
    try {
        const CodeBoxFind found = findTypedCode(gConn, typed, dtpDate->Value());
        if (const std::optional<ProductCodeName>& p = found.product) {
            const QString code = p->code;
            if (code == typed || typed.isEmpty()) return;
            takeTypedProduct(*p, true, {kMfr, kBatch, kExpiry, kPacking});
            setCell(kRate, zeroText());
            sbFillBatches(gConn, code, dtpDate->Value(), *bcBatch, false, true);
            Calc_TotAmt();
            return;
        }
        const std::optional<BarcodeBatch>& b = found.batch;
        if (!b) {
            strPCode.clear();
            for (int c = kProduct; c <= kQty; ++c) setCell(c, QString());
            setCell(kRate, zeroText());
            Calc_TotAmt();
            blnProdFound = false;
            return;
        }
        sbFillBatches(gConn, b->productCode, dtpDate->Value(), *bcBatch, false, true);
        takeBarcodeBatch(*b, {kMfr, kPacking}, kBatch, kExpiry);
        setCell(kRate, zeroText());
        Calc_TotAmt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmOS::nextRow() {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
        return;
    }
    flxProduct->setRow(row + 1);
    flxProduct->setCol(kCode);
}

void frmOS::previousEntryColumn(bool allowExpiry) {
    const qint16 col = GiveLastEntryCol(flxProduct, allowExpiry);
    if (col >= kCode) flxProduct->setCol(col);
}

void frmOS::codeKeyDown(int& keyCode, int& shift) {
    if (keyCode == KeyCodes::vbKeyUp || keyCode == KeyCodes::vbKeyDown) blnArrowMove = true;
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.anyModifiers = true;
    keys.upDown = [this](int delta) {
        // The box is left without a write-back: the row keeps its code.
        hideEditor(TxtCode);
        blnArrowMove = false;
        if (!moveToRow(delta)) gridEnterCell();
    };
    editorKey(keyCode, shift, keys);
}

void frmOS::batchKeyDown(int& keyCode, int& shift) {
    const bool exists = CheckBatchExists(bcBatch->Text(), cell(kCode));
    const auto onward = [this, exists] { flxProduct->setCol(exists ? kPacking : kExpiry); };
    const auto back = [this] { previousEntryColumn(false); };
    editorKey(keyCode, shift,
              {.anyModifiers = true,
               .caret = bcBatch->SelStart(),
               .length = int(bcBatch->Text().size()),
               .enter = onward,
               .left = back,
               .right = onward,
               .shiftRight = [this, exists] { flxProduct->setCol(exists ? kQty : kExpiry); },
               .shiftUpDown = [this](int delta) { moveToRow(delta); }});
}

void frmOS::expiryKeyDown(int& keyCode, int& shift) {
    const auto toPacking = [this] { flxProduct->setCol(kPacking); };
    // Enter with or without Shift; the other keys with Shift only.
    editorKey(keyCode, shift,
              {.anyModifiers = true,
               .enter = toPacking,
               .shiftLeft = [this] { previousEntryColumn(false); },
               .shiftRight = toPacking,
               .shiftUpDown =
                   [this](int delta) {
                       const int row = flxProduct->Row();
                       if (delta > 0 ||
                           (row > 1 && !CheckBatchExists(flxProduct->TextMatrix(row - 1, kBatch), cell(kCode))))
                           moveToRow(delta);
                   }});
}

// A number editor's value that its number path refuses (past the limit, not a
// whole number, or typed with a character the box dropped): told, and the
// editor keeps the focus. Other editors hold no number.
bool frmOS::outsideLimit(QWidget* editor) {
    auto* entry = editor->findChild<GridNumberEntry*>(QString(), Qt::FindDirectChildrenOnly);
    if (!entry) return false;
    if (entry->refuses(this, kCaption)) return true;
    // A quantity or rate within its limit may still make a line or a bill past what a document holds.
    if (editor == TxtQty) return qtyOutsideLimit();
    if (editor != TxtRate || !TxtRate->isVisible() || !figurePastDocument(kRate, TxtRate->Text())) return false;
    TxtRate->setFocus();
    return true;
}

// The keys of the packing, factor, quantity, rate, tax and MRP editors.
void frmOS::editorKeyDown(QWidget* editor, int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const bool arrow = keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp || keyCode == vbKeyDown;
    if ((keyCode == vbKeyReturn || arrow) && outsideLimit(editor)) {
        keyCode = 0;
        return;
    }
    // The divide key of the rate boxes: "120", "/", "12", Enter gives 10.
    if (editor == TxtRate || editor == txtSRate || editor == txtMRP) {
        auto* box = static_cast<NumericText*>(editor);
        if (keyCode == vbKeySlash || keyCode == vbKeyDivide) {
            strDivValue = box->Text();
            const QLineEdit* inner = box->findChild<QLineEdit*>();
            divSelected_ = inner && inner->hasSelectedText() && inner->selectedText() == box->Text();
            box->setBackColor(kDivideColour);
        } else if (keyCode == vbKeyReturn) {
            if (const auto q = OpeningStockRules::divideRate(strDivValue, box->Text(), !divSelected_)) {
                box->setText(*q);
                box->setBackColor(kWhite);
            }
        }
    }
    const int col = flxProduct->Col();
    const QString text = editorText(editor);
    const bool atEnd = caretOf(editor) >= (editor == txtPacking || editor == bcpacking ? text : text.trimmed()).size();
    const bool atStart = caretOf(editor) == 0;
    auto emptyAndDelete = [&] {
        setEditorText(editor, QString());
        ProdDeleteRow();
    };
    const bool exists = existingBatch();
    const Money value = Money::fromLeadingNumber(text);

    // Up and Down: the row above or below (the packing list keeps them without Shift).
    if ((keyCode == vbKeyUp || keyCode == vbKeyDown) && (editor != bcpacking || shifted)) {
        const int delta = keyCode == vbKeyUp ? -1 : 1;
        keyCode = 0;
        moveToRow(delta);
        return;
    }
    std::function<void()> enter, rightAtEnd, leftAtStart, shiftEnter, shiftLeft, shiftRight, shiftDelete;
    auto toCol = [this](int c) { return [this, c] { flxProduct->setCol(c); }; };
    auto prev = [this](bool expiry) { return [this, expiry] { previousEntryColumn(expiry); }; };
    auto newRow = [this] { ProdNewRow(); };
    auto next = [this] { nextRow(); };
    auto del = [this] { ProdDeleteRow(); };
    if (editor == txtPacking) {
        enter = rightAtEnd = shiftRight = toCol(col + 1);
        leftAtStart = prev(true);
        shiftEnter = newRow;
        shiftLeft = prev(false);
        shiftDelete = emptyAndDelete;
    } else if (editor == bcpacking) {
        enter = rightAtEnd = toCol(col + 2);
        leftAtStart = shiftLeft = prev(false);
        shiftEnter = newRow;
        shiftRight = toCol(col + 1);
        shiftDelete = del;
    } else if (editor == txtCf || editor == txtSRate) {
        enter = rightAtEnd = shiftRight = toCol(col + 1);
        leftAtStart = prev(false);
        shiftEnter = newRow;
        shiftLeft = toCol(col - 1);
        shiftDelete = del;
    } else if (editor == TxtQty) {
        enter = rightAtEnd = shiftRight = exists ? std::function<void()>(next) : toCol(col + 1);
        leftAtStart = prev(exists);
        shiftEnter = next;
        shiftLeft = prev(false);
        shiftDelete = emptyAndDelete;
    } else if (editor == TxtRate) {
        enter = exists ? std::function<void()>(next) : toCol(col + 1);
        rightAtEnd = shiftRight = toCol(col + 1);
        leftAtStart = shiftLeft = prev(false);
        shiftEnter = newRow;
        shiftDelete = emptyAndDelete;
    } else if (editor == txtST) {
        enter = rightAtEnd = exists ? toCol(kMRP)
                                    : (!value.isZero() && cellMoney(kVAT).isZero() ? toCol(col + 1) : toCol(col + 2));
        leftAtStart = shiftLeft = prev(false);
        shiftEnter = next;
        shiftRight = exists ? std::function<void()>(next) : toCol(col + 1);
        shiftDelete = emptyAndDelete;
    } else if (editor == txtAST) {
        enter = rightAtEnd = value > Money() ? toCol(col + 2) : toCol(col + 1);
        leftAtStart = shiftLeft = prev(false);
        shiftEnter = next;
        shiftRight = exists ? std::function<void()>(next) : toCol(col + 1);
        shiftDelete = emptyAndDelete;
    } else if (editor == txtVAT) {
        enter = rightAtEnd = shiftRight = exists ? std::function<void()>(next) : toCol(col + 1);
        leftAtStart = !value.isZero() || cellMoney(kST).isZero() ? toCol(col - 2) : toCol(col - 1);
        shiftEnter = next;
        shiftLeft = prev(false);
        shiftDelete = emptyAndDelete;
    } else if (editor == txtMRP) {
        enter = rightAtEnd = next;
        leftAtStart = prev(false);
        shiftEnter = newRow;
        shiftLeft = toCol(col - 1);
        shiftRight = toCol(col + 1);
        shiftDelete = del;
    } else {
        return;
    }
    std::function<void()> act;
    if (!shifted) {
        if (keyCode == vbKeyReturn) act = enter;
        else if (keyCode == vbKeyRight && (atEnd || editor == TxtRate)) act = rightAtEnd;
        else if (keyCode == vbKeyLeft && atStart) act = leftAtStart;
    } else {
        if (keyCode == vbKeyReturn) act = shiftEnter;
        else if (keyCode == vbKeyLeft) act = shiftLeft;
        else if (keyCode == vbKeyRight) act = shiftRight;
        else if (keyCode == vbKeyDelete) act = shiftDelete;
    }
    if (!act) return;
    keyCode = 0;
    act();
}

// ---- packing ----------------------------------------------------------------------------------

void frmOS::SelectUnit(const QString& productCode, const QString& batchCode) {
    const QScopedValueRollback<bool> filling(fillingUnits_, true);
    try {
        bcpacking->Clear();
        const std::optional<BatchFigures> b = batchFigures(gConn, productCode, batchCode);
        if (!b) {
            bcpacking->Clear();
            return;
        }
        QString packing = b->packing.trimmed();
        if (packing.isEmpty()) packing = QStringLiteral("Single");
        const int whole = b->cf;
        bcpacking->AddItem(packing);
        bcpacking->setItemData(bcpacking->NewIndex(), whole);
        if (whole != 1) {
            bcpacking->AddItem(QStringLiteral("Single"));
            bcpacking->setItemData(bcpacking->NewIndex(), 1);
        }
        int pick = -1;
        if (!cell(kPacking).isEmpty()) {
            pick = bcpacking->ListTextIndex(cell(kPacking));
        } else {
            for (int i = 0; i < bcpacking->ListCount() && pick < 0; ++i)
                if (bcpacking->ItemData(i) == 1) pick = i;
        }
        bcpacking->setListIndex(pick);
    } catch (const std::exception& e) {
        tell(e);
    }
}

// A packing picked for an existing batch: its pack, or "Single"; the rates,
// MRP and amount follow the unit, the quantity stays as typed.
void frmOS::packingChosen() {
    if (fillingUnits_ || !bcpacking->isVisible() || bcpacking->ListIndex() < 0) return;
    if (bcpacking->Text() == cell(kPacking)) return;
    const int f = bcpacking->ItemData(bcpacking->ListIndex());
    const OpeningStockRules::RowRates now{cell(kRate), cell(kSRate), cell(kMRP), cell(kAmount), cell(kCf)};
    const OpeningStockRules::RowRates after = OpeningStockRules::switchPacking(now, f);
    setCell(kRate, after.purRate);
    setCell(kSRate, after.salesRate);
    setCell(kMRP, after.mrp);
    setCell(kAmount, after.amount);
    setCell(kCf, after.cf);
    setCell(kPacking, bcpacking->Text());
    Calc_Amt();
}

void frmOS::SelectBatch(const QString& productCode, const QString& batchCode) {
    try {
        const std::optional<BatchFigures> b = batchFigures(gConn, productCode, batchCode);
        if (!b) {
            if (cell(kExpiry).trimmed().isEmpty()) setCell(kExpiry, dateText(QDate::currentDate()));
            setCell(kPacking, QString());
            setCell(kQty, QString());
            setCell(kCf, zeroText());
            for (int c = kRate; c <= kMRP; ++c) setCell(c, zeroText());
        } else {
            setCell(kBatch, batchCode);
            setCell(kExpiry, monthText(b->expiry));
            const Quantity cf(b->cf);
            if (cf == Quantity::fromUnits(1)) {
                setCell(kPacking, QStringLiteral("Single"));
                if (blnNewVoucher) {
                    setCell(kRate, fnFormatNumber(b->purRate / cf));
                    setCell(kSRate, fnFormatNumber(b->salesRate / cf));
                    setCell(kMRP, fnFormatNumber(b->mrp / cf));
                }
                setCell(kCf, QStringLiteral("1"));
            } else {
                setCell(kPacking, b->packing);
                setCell(kRate, fnFormatNumber(b->purRate));
                setCell(kSRate, fnFormatNumber(b->salesRate));
                setCell(kMRP, fnFormatNumber(b->mrp));
                setCell(kCf, factorText(cf));
            }
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        tell(e);
    }
}
