// The counter-sales window's controls and wiring, its opening, column widths
// and keys, the clearing of the two grids, and the lines: a row read and
// written as a line, priced, its code, batch and unit taken. The cell editors
// are frmCounterSalesEditors.cpp's; the commands frmCounterSalesCommands.cpp's.

#include "sales/frmCounterSales.h"

#include "core/hooks/OwedListRows.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/FigureEntry.h"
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
#include "core/stock/StockMovements.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/BoxEvents.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "sales/CounterSalesPricing.h"
#include "sales/frmCounterSalesParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

using namespace CounterSalesParts;

namespace {

const char* const kHeaders[frmCounterSales::kColumnCount] = {
    "",      "SlNo",     "Code",     "Product Name", "Manufacturer", "Batch",    "Expiry",   "Packing", "Qty",     "Free",
    "Multi Rate", "Rate", "Tax1%",   "Tax2%",        "Tax3%",        "VAT%",     "Amount",   " CF",     "Disc ",   "Taxable ",
    "MRP",   "Tax1 Amt", "Tax2 Amt", "Tax3 Amt",     "VAT Amt",      "DiscAmt",  "Cess",     "CessAmt", ""};
const int kWidths[frmCounterSales::kColumnCount] = {300, 500, 900, 2400, 1500, 1200, 900, 900, 800, 700,
                                                    1200, 900, 0, 0, 0, 0, 1100, 0, 700, 0,
                                                    900, 900, 900, 900, 900, 900, 0, 900, 0};

QString twoPlaces(Money m) { return m.toString(2); }

}  // namespace

frmCounterSales::frmCounterSales(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn) {
    setObjectName(QStringLiteral("frmCounterSales"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The counter takes the whole screen each time it is brought forward.
    whenActivated(this, [this] { sbMaximise(this); });
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    // A bill's lines, or a posted voucher's being edited, not saved are asked about before the
    // window closes, clears or shows another voucher.
    UnsavedEntries::watch(this, {[this] {
                                     return UnsavedEntries::gridEntries(flxProduct, kCode) +
                                            UnsavedEntries::gridEntries(flxPostProduct, kCode);
                                 },
                                 [this] { objCurGrid == flxPostProduct ? cmdpost_Click() : CmdSave_Click(); },
                                 [this] { return TxtVNo->Text(); }, [this](const QString& n) { TxtVNo->setText(n); }});
}

frmCounterSales::~frmCounterSales() {
    qDeleteAll(boxEvents_);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmCounterSales::buildControls() {
    TxtVNo = named(new NumericText(this), "TxtVNo", QStringLiteral("Enter voucher No"));
    TxtVNo->setNoNumberModifiers(true);
    dtpDate = named(new DatePicker(this), "dtpDate", QStringLiteral("Select date"));
    flxProduct = named(new FlexGrid(this), "flxProduct");
    flxPostProduct = named(new FlexGrid(this), "flxPostProduct");
    TxtCode = named(new QLineEdit(this), "TxtCode");
    TxtQty = named(new QLineEdit(this), "TxtQty");
    TxtFree = named(new QLineEdit(this), "TxtFree");
    TxtRate = named(new QLineEdit(this), "TxtRate");
    txtDisc = named(new QLineEdit(this), "txtDisc");
    bcBatch = named(new BCombo(this), "bcBatch");
    bcUnit = named(new BCombo(this), "bcUnit");
    bcSalesRate = named(new BCombo(this), "bcSalesRate");
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Posti&ng"), this), "chkPrint",
                     QStringLiteral("Tick to print voucher while posting(ALT+N)"));
    lblCancel = named(new QLabel(QStringLiteral("Cancelled"), this), "lblCancel");
    lblNetAmt = named(new QLabel(this), "lblNetAmt");
    lblPTotalAmt = named(new QLabel(this), "lblPTotalAmt");
    lblStock = named(new QLabel(QStringLiteral("Stock :"), this), "lblStock");
    lblStockQty = named(new QLabel(this), "lblStockQty");
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = named(new QPushButton(QString::fromLatin1(caption), this), name, QString::fromLatin1(tip));
        return b;
    };
    CmdSave = button("CmdSave", "&Save", "Save Voucher (Alt+S)");
    cmdpost = button("cmdpost", "&Post", "Post the Voucher (Alt+P)");
    cmdedit = button("cmdedit", "&Edit", "Edit the Voucher (Alt + E)");
    CmdDelete = button("CmdDelete", "&Delete", "");
    CmdClear = button("CmdClear", "&Clear", "Clear Voucher (Alt+C)");
    cmdclose = button("cmdclose", "C&lose", "Close the form(Alt+L)");

    auto* header = new QHBoxLayout;
    header->addWidget(named(new QLabel(QStringLiteral("Voucher No"), this), "lblVNo"));
    header->addWidget(TxtVNo);
    header->addWidget(named(new QLabel(QStringLiteral("Date"), this), "lblDate"));
    header->addWidget(dtpDate);
    header->addWidget(lblCancel);
    header->addStretch(1);
    header->addWidget(lblStock);
    header->addWidget(lblStockQty);
    auto* billTotal = new QHBoxLayout;
    billTotal->addStretch(1);
    billTotal->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    billTotal->addWidget(lblNetAmt);
    auto* postTotal = new QHBoxLayout;
    postTotal->addWidget(chkPrint);
    postTotal->addStretch(1);
    postTotal->addWidget(named(new QLabel(QStringLiteral("Total Amount"), this), "lblPTotal"));
    postTotal->addWidget(lblPTotalAmt);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdpost, cmdedit, CmdDelete, CmdClear, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(flxProduct, 1);
    outer->addLayout(billTotal);
    outer->addWidget(flxPostProduct, 1);
    outer->addLayout(postTotal);
    outer->addLayout(buttons);
    resize(Twips::toPixels(12000), Twips::toPixels(8000));

    for (FlexGrid* g : {flxProduct, flxPostProduct}) {
        g->setCols(kColumnCount);
        g->setRows(2);
        g->setFixedRows(1);
        g->setFixedCols(2);
        for (int c = 0; c < kColumnCount; ++c) {
            g->setTextMatrix(0, c, QString::fromLatin1(kHeaders[c]));
            g->setColWidth(c, kWidths[c]);
        }
        connect(g, &FlexGrid::EnterCell, this, [this, g] { guarded([&] { ProdEnterCell(g); }); });
        connect(g, &FlexGrid::LeaveCell, this, [this, g] { guarded([&] { ProdLeaveCell(g); }); });
        connect(g, &FlexGrid::GotFocus, this, [this, g] { guarded([&] { ProdEnterCell(g); }); });
        connect(g, &FlexGrid::Scroll, this, [this] {
            hideEditors();
            guarded([&] {
                if (objCurGrid && objCurGrid->Row() >= 1) sbShowRowExpiry();
            });
        });
    }
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(TxtFree),
                       static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtDisc), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(bcUnit), static_cast<QWidget*>(bcSalesRate)})
        w->hide();
    // The quantity boxes take digits and one decimal point; the rate and discount boxes a number as it is typed.
    TxtQty->setMaxLength(13);
    TxtFree->setMaxLength(13);
    TxtRate->setMaxLength(14);
    TxtRate->setToolTip(QStringLiteral("Enter rate"));
    txtDisc->setMaxLength(8);
    txtDisc->setToolTip(QStringLiteral("Enter Discount"));
    for (QLineEdit* box : {TxtCode, TxtQty, TxtFree, TxtRate, txtDisc}) {
        auto* ev = new BoxEvents(box);
        boxEvents_ << ev;
        // A key whose work failed goes nowhere: the box keeps what was typed.
        ev->keyDown = [this, box](int& k, int& s) {
            if (!guarded([&] { editorKeyDown(box, k, s); })) k = 0;
        };
        // The apostrophe and the backslash are never typed into a cell.
        ev->keyPress = [this, box](int& ascii) {
            static const SuperTextbox::Allowed quantityKeys{true, false, false, false, false, true, 0};
            if (ascii == '\'' || ascii == '\\')
                ascii = 0;
            else if (ascii >= 32 && (box == TxtQty || box == TxtFree))
                ascii = SuperTextbox::allowedKey(quantityKeys, *box, ascii);
            else if (ascii >= 32 && (box == TxtRate || box == txtDisc))
                ascii = NumericText::numberKey(*box, ascii);
        };
        ev->focusOut = [this, box] { guarded([&] { editorFocusOut(box); }); };
        // Every other way out of a figure box (a click on another cell or
        // control, Tab) refuses a figure no document holds as its keys do:
        // told, the focus stays in the box over its cell with what was typed,
        // and the click goes nowhere.
        if (box != TxtCode)
            connect(ControlEvents::of(box), &ControlEvents::Validate, this, [this, box](bool& cancel) {
                if (hidingEditor_ || !box->isVisible() || !objCurGrid || gridDisabled(objCurGrid)) return;
                if (editorOf(objCurGrid->Col()) != box) return;
                guarded([&] { cancel = figureRefused(objCurGrid->Col()); });
            });
        if (box != TxtCode) FigureEntry::install(box);  // a figure cell entered by a click takes its figure whole
    }
    for (BCombo* list : {bcBatch, bcUnit, bcSalesRate})
        connect(list, &BCombo::KeyDown, this, [this, list](int& k, int& s) {
            if (!guarded([&] { editorKeyDown(list, k, s); })) k = 0;
        });
    connect(bcUnit, &BCombo::Click, this, [this] {
        if (bcUnit->isVisible()) guarded([this] { unitChanged(); });
    });
    // A rate type picked prices the line again at once, with that type's rate.
    connect(bcSalesRate, &BCombo::Click, this, [this] {
        if (!bcSalesRate->isVisible() || bcSalesRate->ListIndex() < 0) return;
        setCell(kMultiRate, bcSalesRate->Text());
        guarded([this] { SelectBatch(cell(kCode), cell(kBatch)); });
    });
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (!bcBatch->isVisible()) return;
        guarded([this] {
            SelectBatch(cell(kCode), bcBatch->Text());
            sbShowBatchStock(cell(kCode), bcBatch->Text());
        });
    });

    connect(TxtCode, &QLineEdit::textEdited, this, &frmCounterSales::codeTyped);
    connect(TxtVNo, &NumericText::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
    connect(TxtVNo, &NumericText::LostFocus, this, [this] {
        if (!loaded_ || !TxtVNo->isEnabled()) return;
        if (!UnsavedEntries::mayRecall(this)) return;
        ShowRecord();
        if (cmdedit->isEnabled()) cmdedit->setFocus();
    });

    connect(CmdSave, &QPushButton::clicked, this, &frmCounterSales::CmdSave_Click);
    connect(cmdpost, &QPushButton::clicked, this, &frmCounterSales::cmdpost_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmCounterSales::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmCounterSales::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmCounterSales::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- opening ----------------------------------------------------------------------------------

void frmCounterSales::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}


void frmCounterSales::load() {
    try {
        sbCentreForm(this);
        applyGridColours({flxProduct, flxPostProduct}, kCaption);
        objCurGrid = flxProduct;
        if (!SetSalesAcc()) {
            MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kCaption, this);
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        if (!SetCashAcc()) {
            MsgBox::show(QStringLiteral("Select a Cash Account from Settings"), MsgBox::Information, kCaption, this);
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        bcSalesRate->Clear();
        for (const char* t : {"SalesRate 1", "SalesRate 2", "MRP"}) bcSalesRate->AddItem(QString::fromLatin1(t));
        bcSalesRate->AddItem(gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"));
        sbGetChkSetting(chkPrint, QStringLiteral("CS"));
        sbSetPeriodPicker(dtpDate, QString());
        blnNewBill = true;
        for (FlexGrid* g : {flxProduct, flxPostProduct}) {
            sbLoadGridLayout(g);
            setHeaders(g);
        }
        PostClear();
        Clear();
        sbLoadPendingBills();
        CmdDelete->setEnabled(false);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
}

bool frmCounterSales::SetSalesAcc() {
    const QVariant v = gConn.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'Sales' AND "
                                                   "ParamType = 4"));
    if (v.isNull()) return false;
    strSalesAcc = CounterSalesStore::kSalesLedger;
    strSalesAccName = GetAccName(strSalesAcc);
    return true;
}

bool frmCounterSales::SetCashAcc() {
    const QVariant v = gConn.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'Cash' AND "
                                                   "ParamType = 4"));
    if (v.isNull()) return false;
    strCashAcc = CounterSalesStore::kCashLedger;
    strCashAccName = GetAccName(strCashAcc);
    return true;
}

QString frmCounterSales::GetAccName(const QString& ledCode) const {
    return gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"), {ledCode}).toString();
}

void frmCounterSales::setHeaders(FlexGrid* grid) {
    // The names of the taxes in use; a tax not in use has none, and its columns stay hidden.
    const QString names[3] = {gTaxLabel1.trimmed(), gTaxLabel2.trimmed(), gTaxInfo.Tax3Label.trimmed()};
    for (int i = 0; i < 3; ++i) {
        grid->setTextMatrix(0, kTax1Per + i, names[i] + QLatin1Char('%'));
        grid->setTextMatrix(0, kTax1Amt + i, names[i] + QStringLiteral(" Amt"));
        if (names[i].isEmpty()) grid->setColWidth(kTax1Amt + i, 0);
    }
}

void frmCounterSales::hideColumns(FlexGrid* grid) {
    for (int c : {int(kTax1Per), int(kTax2Per), int(kTax3Per), int(kVatPer), int(kCess), int(kCf), int(kTaxable),
                  int(kFreeVat)})
        grid->setColWidth(c, 0);
    if (!gTaxApplicable)
        for (int c : {int(kTax1Amt), int(kTax3Amt), int(kVatAmt), int(kCessAmt)}) grid->setColWidth(c, 0);
    if (!gBlnManufacturer) grid->setColWidth(kMfr, 0);
    if (!gSalesFree) grid->setColWidth(kFree, 0);
    if (!gBlnMultiSaleRate) grid->setColWidth(kMultiRate, 0);
}

bool frmCounterSales::allowed(QChar right) {
    return holdsButtonRight(this, right, kCaption);
}

// ---- column widths and keys -------------------------------------------------------------------

namespace {

// Column widths kept in the user settings: grid column and key.
const struct {
    int col;
    const char* key;
} kWidthKeys[] = {{frmCounterSales::kCode, "Code"},       {frmCounterSales::kProduct, "PName"},
                  {frmCounterSales::kMfr, "Manufacturer"}, {frmCounterSales::kBatch, "Batch"},
                  {frmCounterSales::kExpiry, "Expiry"},    {frmCounterSales::kPacking, "Packing"},
                  {frmCounterSales::kQty, "Quantity"},     {frmCounterSales::kFree, "Free"},
                  {frmCounterSales::kMultiRate, "MultyRate"}, {frmCounterSales::kRate, "Rate"},
                  {frmCounterSales::kTax1Per, "TAX"},      {frmCounterSales::kTax2Per, "AST"},
                  {frmCounterSales::kTax3Per, "VAT"},      {frmCounterSales::kCess, "Cess"},
                  {frmCounterSales::kVatPer, "Amount"}};

bool widthKept(int col) {
    if (col == frmCounterSales::kMfr) return gBlnManufacturer;
    if (col == frmCounterSales::kFree) return gSalesFree;
    if (col == frmCounterSales::kMultiRate) return gBlnMultiSaleRate;
    if (col == frmCounterSales::kTax1Per || col == frmCounterSales::kTax2Per || col == frmCounterSales::kTax3Per ||
        col == frmCounterSales::kCess)
        return gTaxApplicable;
    return true;
}

QString widthSection(const FlexGrid* grid) { return kCaption + QLatin1Char('\\') + grid->objectName(); }

}  // namespace

void frmCounterSales::sbLoadGridLayout(FlexGrid* grid) {
    for (const auto& w : kWidthKeys) {
        if (!widthKept(w.col)) {
            if (w.col != kMfr) grid->setColWidth(w.col, 0);
            continue;
        }
        const double width = GiveColWidth(widthSection(grid), QString::fromLatin1(w.key));
        if (width != 0) grid->setColWidth(w.col, Twips::whole(width));
    }
}

void frmCounterSales::sbSaveGridLayout(FlexGrid* grid) {
    for (const auto& w : kWidthKeys)
        if (widthKept(w.col)) sbSaveColWidths(widthSection(grid), QString::fromLatin1(w.key), grid->ColWidthSet(w.col));
}

void frmCounterSales::sbResetGridLayout(FlexGrid* grid) {
    for (const auto& w : kWidthKeys)
        if (w.col != kCess && (widthKept(w.col) || w.col == kMultiRate || w.col == kTax1Per || w.col == kTax2Per ||
                               w.col == kTax3Per))
            sbSaveColWidths(widthSection(grid), QString::fromLatin1(w.key), 0);
}

void frmCounterSales::formKeyDown(int& keyCode, int shift) {
    try {
        if (keyCode == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
            for (FlexGrid* g : {flxProduct, flxPostProduct}) sbResetGridLayout(g);
            MsgBox::show(QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form"),
                         MsgBox::Information, kCaption, this);
            blnColWidthsReset = true;
        }
        sbKeyNavigate(keyCode, this, shift);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
}

bool frmCounterSales::guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
        return false;
    }
}

void frmCounterSales::closeEvent(QCloseEvent* event) {
    try {
        if (loaded_ && !blnColWidthsReset)
            for (FlexGrid* g : {flxProduct, flxPostProduct}) sbSaveGridLayout(g);
        if (loaded_) sbSaveChkSetting(chkPrint, QStringLiteral("CS"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    QWidget::closeEvent(event);
}

// The ledgers a post or a cancel moved, refreshed in the ledger look-up list:
// their rows are owed, read with the next number (GetVNo); added ones are read
// at once.
void frmCounterSales::sbRefreshLedgerList(const QStringList& ledgerCodes, bool add) {
    if (ledgerCodes.isEmpty()) return;
    if (!add) {
        OwedListRows::owe(ledgerCodes, {});
        return;
    }
    try {
        ::sbRefreshLedgerList(gConn, ledgerCodes.join(QStringLiteral("','")), add);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// ---- state ------------------------------------------------------------------------------------

void frmCounterSales::DisableGrid() {
    if (objCurGrid == flxPostProduct)
        blnPostGridDisabled = true;
    else
        blnProductGridDisabled = true;
    objCurGrid->setCursor(Qt::ForbiddenCursor);
}

void frmCounterSales::EnableGrid() {
    if (objCurGrid == flxPostProduct)
        blnPostGridDisabled = false;
    else
        blnProductGridDisabled = false;
    objCurGrid->unsetCursor();
}

bool frmCounterSales::gridDisabled(FlexGrid* grid) const {
    return grid == flxPostProduct ? blnPostGridDisabled : blnProductGridDisabled;
}

void frmCounterSales::Clear() {
    try {
        blnCodeFound = false;
        lblCancel->hide();
        CmdDelete->setEnabled(false);
        bcBatch->Clear();
        for (QWidget* w : {static_cast<QWidget*>(TxtVNo), static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(TxtCode),
                           static_cast<QWidget*>(bcUnit), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(txtDisc),
                           static_cast<QWidget*>(TxtFree), static_cast<QWidget*>(bcBatch)})
            w->setEnabled(true);
        lblNetAmt->setText(fnFormatNumber(Money()));
        lblStock->hide();
        lblStockQty->hide();
        lblStockQty->clear();
        hideEditors();
        CmdSave->setEnabled(true);
        cmdedit->setEnabled(false);
        DisableGrid();
        flxProduct->setEnabled(true);
        flxProduct->setRows(1);
        flxProduct->setRows(2);
        flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
        for (FlexGrid* g : {flxProduct, flxPostProduct}) hideColumns(g);
        objCurGrid = flxProduct;
        if (!blnNewBill) {
            PostClear();
            GetVNo();
        }
        EnableGrid();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmCounterSales::PostClear() {
    posted_.clear();
    dtpDate->setEnabled(true);
    lblPTotalAmt->setText(fnFormatNumber(Money()));
    lblNetAmt->setText(fnFormatNumber(Money()));
    flxPostProduct->setRows(1);
    flxPostProduct->setRows(2);
    flxPostProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
    flxPostProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
}

void frmCounterSales::GetVNo() { TxtVNo->setText(QString::number(store_.nextNumber(OwedRows::Take))); }

int frmCounterSales::voucherNumber() const { return leadingWholeNumber(TxtVNo->Text().trimmed()); }

QDate frmCounterSales::billDate() const { return dtpDate->Value(); }

Money frmCounterSales::GivePostTotal() const {
    Money total;
    for (int r = 1; r < flxPostProduct->Rows(); ++r) {
        const Money m = moneyOf(flxPostProduct->TextMatrix(r, kAmount));
        if (m.isPositive()) total += m;
    }
    return total;
}

void frmCounterSales::ProdNetAmt() {
    Money total;
    for (int r = 1; r < objCurGrid->Rows(); ++r) total += moneyOf(objCurGrid->TextMatrix(r, kAmount));
    if (objCurGrid == flxPostProduct) {
        lblNetAmt->setText(fnFormatNumber(Money()));
        lblPTotalAmt->setText(fnFormatNumber(total));
    } else {
        lblNetAmt->setText(fnFormatNumber(total));
    }
}

// ---- lines ------------------------------------------------------------------------------------

QString frmCounterSales::cell(int col) const { return objCurGrid->TextMatrix(objCurGrid->Row(), col); }
void frmCounterSales::setCell(int col, const QString& text) { objCurGrid->setTextMatrix(objCurGrid->Row(), col, text); }

int frmCounterSales::rateIdOf(const QString& text) const {
    const int i = bcSalesRate->ListTextIndex(text);
    return i < 0 ? 0 : i;
}

CounterSalesLine frmCounterSales::lineOfRow(FlexGrid* g, int row) const {
    auto t = [g, row](int c) { return g->TextMatrix(row, c); };
    CounterSalesLine l;
    l.productCode = t(kCode).trimmed();
    l.productName = t(kProduct);
    l.manufacturer = t(kMfr);
    l.batchCode = t(kBatch).trimmed();
    l.packing = t(kPacking).trimmed();
    l.qty = qtyOf(t(kQty));
    l.freeQty = qtyOf(t(kFree));
    l.cf = t(kCf).trimmed().isEmpty() ? Quantity(1) : qtyOf(t(kCf));
    l.rateId = qint16(rateIdOf(t(kMultiRate)));
    l.rate = moneyOf(t(kRate));
    l.tax1Per = moneyOf(t(kTax1Per));
    l.tax2Per = moneyOf(t(kTax2Per));
    l.tax3Per = moneyOf(t(kTax3Per));
    l.vatPer = moneyOf(t(kVatPer));
    l.amount = moneyOf(t(kAmount));
    l.disc = moneyOf(t(kDisc));
    l.mrp = moneyOf(t(kMrp));
    l.tax1Amt = moneyOf(t(kTax1Amt));
    l.tax2Amt = moneyOf(t(kTax2Amt));
    l.tax3Amt = moneyOf(t(kTax3Amt));
    l.vatAmt = moneyOf(t(kVatAmt));
    l.discAmt = moneyOf(t(kDiscAmt));
    l.cessPer = moneyOf(t(kCess));
    l.cessAmt = moneyOf(t(kCessAmt));
    l.freeVatAmt = moneyOf(t(kFreeVat));
    l.slNo = g == flxPostProduct && blnNewBill ? t(kSlNo).toInt() : 0;
    return l;
}

QString frmCounterSales::rateText(const FlexGrid* g, Money rate) const {
    return g == flxPostProduct ? fnFormatNumber(rate) : plain(rate);
}

void frmCounterSales::writeLine(FlexGrid* g, int row, const CounterSalesLine& l) {
    auto set = [g, row](int c, const QString& v) { g->setTextMatrix(row, c, v); };
    set(kCode, l.productCode);
    set(kProduct, l.productName);
    set(kMfr, l.manufacturer);
    set(kBatch, l.batchCode);
    set(kExpiry, monthText(l.expiry));
    set(kPacking, l.packing);
    set(kQty, plainQty(l.qty));
    set(kFree, plainQty(l.freeQty));
    set(kMultiRate, bcSalesRate->List(l.rateId));
    set(kRate, rateText(g, l.rate));
    set(kTax1Per, fnFormatNumber(l.tax1Per));
    set(kTax2Per, fnFormatNumber(l.tax2Per));
    set(kTax3Per, fnFormatNumber(l.tax3Per));
    set(kVatPer, fnFormatNumber(l.vatPer));
    set(kCf, plainQty(l.cf));
    set(kDisc, plain(l.disc));
    set(kTaxable, l.taxable() ? QStringLiteral("Y") : QStringLiteral("N"));
    set(kMrp, fnFormatNumber(l.mrp));
    set(kCess, fnFormatNumber(l.cessPer));
    set(kAmount, twoPlaces(l.amount));
    for (auto [c, m] : {std::pair{int(kTax1Amt), l.tax1Amt}, std::pair{int(kTax2Amt), l.tax2Amt},
                        std::pair{int(kTax3Amt), l.tax3Amt}, std::pair{int(kVatAmt), l.vatAmt},
                        std::pair{int(kDiscAmt), l.discAmt}, std::pair{int(kCessAmt), l.cessAmt},
                        std::pair{int(kFreeVat), l.freeVatAmt}})
        set(c, twoPlaces(m));
}

// Prices a row of a grid from its product's slabs valid on the bill date, by the
// product's category (the waiting lines as well, so the post total is the saved bills').
// `read`, when given, holds what the rows' products and batches need, read at once.
void frmCounterSales::priceRow(FlexGrid* g, int row, CounterSalesPricing* read) {
    if (g == flxPostProduct && postedUnchanged(row)) return;
    CounterSalesLine l = lineOfRow(g, row);
    if (l.productCode.isEmpty() || l.batchCode.isEmpty()) return;
    try {
        std::optional<CounterSalesPricing> own;
        CounterSalesPricing& pricing =
            read ? *read : own.emplace(gConn, CounterPricingSettings::current(), billDate());
        l.category = pricing.category(l.productCode, l.batchCode);
        pricing.price(l);
        g->setTextMatrix(row, kRate, rateText(g, l.rate));
        g->setTextMatrix(row, kMrp, fnFormatNumber(l.mrp));
        g->setTextMatrix(row, kAmount, twoPlaces(l.amount));
        for (auto [c, m] : {std::pair{int(kTax1Amt), l.tax1Amt}, std::pair{int(kTax2Amt), l.tax2Amt},
                            std::pair{int(kTax3Amt), l.tax3Amt}, std::pair{int(kVatAmt), l.vatAmt},
                            std::pair{int(kDiscAmt), l.discAmt}, std::pair{int(kCessAmt), l.cessAmt},
                            std::pair{int(kFreeVat), l.freeVatAmt}})
            g->setTextMatrix(row, c, twoPlaces(m));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly);
    }
}

bool frmCounterSales::postedUnchanged(int row) const {
    return posted_.charged(*flxPostProduct, row, kPostedCells).has_value();
}

// 1 for a non-medicine product that has the batch; 0 otherwise.
qint16 frmCounterSales::CategoryCheck(const QString& productCode, const QString& batchCode) const {
    return CounterSalesPricing(gConn, CounterPricingSettings::current(), billDate()).category(productCode, batchCode);
}

QList<CounterSalesLine> frmCounterSales::gridLines(FlexGrid* g, QList<int>* markedRows) const {
    QList<CounterSalesLine> lines;
    for (int r = 1; r < g->Rows(); ++r) {
        if (!g->TextMatrix(r, kMark).isEmpty()) {
            if (markedRows) markedRows->append(r);
            continue;
        }
        lines << lineOfRow(g, r);
    }
    return lines;
}

void frmCounterSales::ProdShowCross() {
    bool complete = true;
    for (int c : {int(kCode), int(kProduct), int(kBatch), int(kExpiry), int(kVatPer), int(kAmount), int(kCf),
                  int(kTaxable), int(kMrp), int(kCess), int(kCessAmt)})
        if (cell(c).isEmpty()) complete = false;
    if (!qtyOf(cell(kQty)).isPositive() || !moneyOf(cell(kRate)).isPositive()) complete = false;
    if (gBlnManufacturer && cell(kMfr).isEmpty()) complete = false;
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

// A batch taken into the current line: expiry, rate type, slab percentages
// valid on the bill date, unit, rate and cf, MRP. A line keeps the unit it
// shows: "Single" gives the rate of one base unit, the pack the pack's rate.
// `read`, when given, holds the batch and the product's slabs, read with other lines.
void frmCounterSales::SelectBatch(const QString& productCode, const QString& batchCode, CounterSalesPricing* read) {
    try {
        if (bcBatch->isVisible() && !bcSalesRate->isVisible() && cell(kBatch) == bcBatch->Text()) return;
        if (bcBatch->isVisible()) setCell(kBatch, bcBatch->Text());
        static const char* const rateColumns[] = {"SalesRate", "salesrate2", "MRP", "PTR"};
        int rateType = bcSalesRate->isVisible() ? bcSalesRate->ListIndex() : bcSalesRate->ListTextIndex(cell(kMultiRate));
        if (rateType < 0) {
            rateType = 0;
            for (int i = 0; i < 4; ++i)
                if (gDefSalesRate.trimmed().compare(QLatin1String(rateColumns[i]), Qt::CaseInsensitive) == 0) rateType = i;
        }
        std::optional<CounterSalesPricing> own;
        CounterSalesPricing& pricing = read ? *read : own.emplace(gConn, CounterPricingSettings::current(), billDate());
        const CounterSalesPricing::Batch batch = pricing.batch(productCode, batchCode);
        if (!batch.found) {
            for (int c : {int(kExpiry), int(kPacking), int(kMultiRate)}) setCell(c, QString());
            for (int c : {int(kRate), int(kTax1Per), int(kTax3Per), int(kVatPer), int(kAmount), int(kCess)})
                setCell(c, fnFormatNumber(Money()));
            return;
        }
        setCell(kExpiry, monthText(batch.expiry));
        setCell(kMultiRate, bcSalesRate->List(rateType));
        CounterSalesLine l = lineOfRow(objCurGrid, objCurGrid->Row());
        const Money discount = pricing.fillSlabPercents(l);
        if (gTaxApplicable) {
            setCell(kDisc, fnFormatNumber(discount));
            setCell(kTax1Per, fnFormatNumber(l.tax1Per));
            setCell(kTax2Per, fnFormatNumber(l.tax2Per));
            setCell(kTax3Per, fnFormatNumber(l.tax3Per));
            setCell(kVatPer, fnFormatNumber(l.vatPer));
            setCell(kCess, fnFormatNumber(l.cessPer));
            const bool taxed = l.tax1Per.isPositive() || l.tax2Per.isPositive() || l.tax3Per.isPositive() ||
                               l.vatPer.isPositive();
            setCell(kTaxable, taxed ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            for (int c : {int(kTax1Per), int(kTax3Per), int(kVatPer), int(kCess)}) setCell(c, QStringLiteral("0"));
            setCell(kTaxable, QStringLiteral("N"));
        }
        const int cf = batch.cf;
        const QString packing = batch.packing.trimmed();
        const Money rate = batch.rateOfType(rateType);
        if (cf != 1 && !packing.isEmpty() && packing != cell(kPacking).trimmed()) {
            setCell(kPacking, kSingle);
            if (cf == 0) throw std::runtime_error("Division by zero");
            setCell(kRate, fnFormatNumber(rate / cf));
            setCell(kCf, QStringLiteral("1"));
        } else {
            if (packing.isEmpty())
                MsgBox::show(QStringLiteral("Batch information seems to be incomplete,\r\nKindly verify !"),
                             MsgBox::Information, fnAppTitle(), this);
            else
                setCell(kPacking, packing);
            setCell(kRate, fnFormatNumber(rate));
            setCell(kCf, QString::number(cf));
        }
        setCell(kMrp, fnFormatNumber(batch.mrp));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// The units of the current line's batch: its packing (item data cf) and, for a
// pack of more than one, "Single" (1).
void frmCounterSales::SelectUnit() {
    bcUnit->Clear();
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT Packing, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {cell(kCode).trimmed(), cell(kBatch).trimmed()});
        if (rs.eof()) return;
        const QString packing = rs.text(QStringLiteral("Packing")).trimmed();
        const int cf = rs.value(QStringLiteral("cf")).toInt();
        if (packing.isEmpty()) {
            MsgBox::show(QStringLiteral("Batch information seems to be incomplete,\r\nKindly verify !"),
                         MsgBox::Information, fnAppTitle(), this);
            return;
        }
        bcUnit->AddItem(packing);
        bcUnit->setItemData(bcUnit->NewIndex(), cf);
        if (cf != 1) {
            bcUnit->AddItem(kSingle);
            bcUnit->setItemData(bcUnit->NewIndex(), 1);
        }
        if (!cell(kPacking).isEmpty()) {
            bcUnit->setListIndex(bcUnit->ListTextIndex(cell(kPacking)));
        } else {
            for (int i = 0; i < bcUnit->ListCount(); ++i)
                if (bcUnit->ItemData(i) == 1) {
                    bcUnit->setListIndex(i);
                    break;
                }
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// Another unit picked: the rate follows it; the quantity is read in the new unit.
// A rate still the batch's for the old unit becomes the batch's for the new one
// (so a pack keeps its paise, which a rounded single rate times the factor
// would lose, and its pricing still loads the VAT onto it); another rate is
// converted by the factor.
void frmCounterSales::unitChanged() {
    const int i = bcUnit->ListIndex();
    if (i < 0 || bcUnit->List(i) == cell(kPacking)) return;
    const int f = bcUnit->ItemData(i);
    const Money r = moneyOf(cell(kRate));
    const Quantity c = qtyOf(cell(kCf));
    std::optional<Money> offered;
    if (const int rateType = bcSalesRate->ListTextIndex(cell(kMultiRate)); rateType >= 0) {
        try {
            const CounterSalesPricing::Batch b =
                CounterSalesPricing(gConn, CounterPricingSettings::current(), billDate()).batch(cell(kCode), cell(kBatch));
            const Money packRate = b.rateOfType(rateType);
            if (b.found && moneyOf(fnFormatNumber(BatchPricing::perUnit(packRate, b.cf, cell(kPacking)))) == r)
                offered = BatchPricing::perUnit(packRate, b.cf, bcUnit->List(i));
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        }
    }
    if (offered)
        setCell(kRate, fnFormatNumber(*offered));
    else if (f == 1)
        setCell(kRate, c.isZero() ? fnFormatNumber(Money()) : fnFormatNumber(Money::fromRaw(r.raw()) / c));
    else
        setCell(kRate, fnFormatNumber(r * f));
    setCell(kCf, QString::number(f));
    setCell(kPacking, bcUnit->List(i));
}

void frmCounterSales::sbShowBatchStock(const QString& productCode, const QString& batchCode) {
    const QVariant stock = gConn.scalar(
        QStringLiteral("SELECT SUM(OS + Purchase + SR + EX + IReceipt) - SUM(Sales + PR + SH + DMG + IIssue) "
                       "FROM inventory WHERE PCode = ? AND BatchCode = ?"),
        {productCode.trimmed(), batchCode.trimmed()});
    const bool shown = !stock.isNull();
    lblStock->setVisible(shown);
    lblStockQty->setVisible(shown);
    if (!shown) {
        lblStockQty->clear();
        return;
    }
    const Quantity q = Quantity::fromVariant(stock);
    const Quantity cf = qtyOf(cell(kCf));
    lblStockQty->setText(cf < Quantity(1) ? q.toString() : fnFormatNumber((q / cf).toString()));
}

// While a code is typed: a product whose code is the text is taken into the
// line at once; any other text empties the line's product cells.
void frmCounterSales::codeTyped(const QString& typed) {
    if (!TxtCode->isVisible() || gridDisabled(objCurGrid) || typed == cell(kCode)) return;
    try {
        Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"),
                                          {typed.trimmed()});
        if (p.eof()) {
            for (int c = kProduct; c <= kFree; ++c) setCell(c, QString());
            setCell(kRate, fnFormatNumber(Money()));
            for (int c : {int(kAmount), int(kCf), int(kTaxable)}) setCell(c, QString());
            blnCodeFound = false;
            return;
        }
        const QString code = p.text(QStringLiteral("pCode"));
        TxtCode->setText(code);
        TxtCode->setCursorPosition(int(code.size()));
        setCell(kCode, code);
        setCell(kProduct, p.text(QStringLiteral("pName")));
        for (int c = kMfr; c <= kPacking; ++c) setCell(c, QString());
        setCell(kRate, fnFormatNumber(Money()));
        setCell(kAmount, QString());
        setCell(kCf, QString());
        blnCodeFound = true;
        SelectMGFR(code);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmCounterSales::SelectMGFR(const QString& productCode) {
    setCell(kMfr, gConn.scalar(QStringLiteral("SELECT m.ManfName FROM product p JOIN manufacturer m ON "
                                              "m.ManfCode = p.manfcode WHERE p.pCode = ?"),
                               {productCode.trimmed()})
                      .toString());
}

// The typed text as a batch's bar code when it starts with "0", else as a
// product code and, when no product has it and it is all digits (a maker's
// code as a scanner types it), as a batch's bar code.
void frmCounterSales::lookUpCode(const QString& typed) {
    const QString text = typed.trimmed();
    try {
        const CodeBoxFind found = findTypedCode(gConn, text, std::nullopt, CodeBoxRule::ZeroIsBarcode);
        std::optional<ProductCodeName> p = found.product;
        QString barcodeBatch;
        if (!p && found.batch && found.batch->product) {
            p = found.batch->product;
            barcodeBatch = found.batch->batchCode.trimmed();
        }
        if (!p) {
            for (int c : {int(kProduct), int(kMfr), int(kBatch), int(kExpiry)}) setCell(c, QString());
            setCell(kRate, fnFormatNumber(Money()));
            blnCodeFound = false;
            return;
        }
        const QString code = p->code;
        TxtCode->setText(code);
        setCell(kCode, code);
        setCell(kProduct, p->name);
        SelectMGFR(code);
        setCell(kExpiry, QString());
        if (!barcodeBatch.isEmpty()) {
            setCell(kBatch, barcodeBatch);
            SelectBatch(code, barcodeBatch);
        } else {
            // Taken by its code: the line carries no slab's percentages until
            // its batch brings them (tax 2 keeps what it holds).
            for (int c : {int(kTax1Per), int(kTax3Per), int(kVatPer)}) setCell(c, fnFormatNumber(Money()));
        }
        if (!qtyOf(cell(kQty)).isPositive()) setCell(kQty, QStringLiteral("1"));
        blnCodeFound = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
    }
}
