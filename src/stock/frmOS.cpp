#include "stock/frmOS.h"
#include "printing/BarcodeLabels.h"

#include "core/books/BudgetCheck.h"
#include "core/books/clsAccount.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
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
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "stock/OpeningStockRules.h"
#include "stock/StockAdjustStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kPName = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kPacking = 7, kCf = 8,
              kQty = 9, kRate = 10, kSRate = 11, kST = 12, kAST = 13, kVAT = 14, kMRP = 15, kAmount = 16;
constexpr int kLayoutSlot = 18;
constexpr int kProductMasterMenu = 75;  // "Product and Batch"
const QString kCaption = QStringLiteral("Opening Stock");
const Money kRateLimit = Money::fromText(QStringLiteral("9999999999.99"));
const quint32 kDivideColour = 214 | (192 << 8) | (214u << 16);
const quint32 kWhite = 16777215;

// Column widths kept in the user settings: column, key and the setting that must be on.
const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"},         {kPName, "PName"},
                                     {kMfr, "Manufacturer", &gBlnManufacturer}, {kBatch, "Batch"},
                                     {kExpiry, "Expiry"},     {kPacking, "Packing"},
                                     {kCf, "CF"},             {kQty, "Quantity", &gSalesFree},
                                     {kRate, "PurRate"},      {kSRate, "SalesRate"},
                                     {kST, "ST", &gTaxApplicable}, {kAST, "AST", &gTaxApplicable},
                                     {kVAT, "VAT", &gTaxApplicable}, {kMRP, "MRP"},
                                     {kAmount, "Amount"}};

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


QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString monthText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString(); }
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
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->cursorPosition();
    if (auto* b = qobject_cast<BCombo*>(w)) return b->SelStart();
    return 0;
}

}  // namespace

frmOS::frmOS(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn) {
    setObjectName(QStringLiteral("frmOS"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return txtRmk->text(); });
}

// The controls outlive this class's part of the object while QWidget takes
// them down: nothing they raise may reach it then.
frmOS::~frmOS() {
    qDeleteAll(boxEvents_);
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmOS::buildControls() {
    txtBillNo = named(new NumericText(this), "txtBillNo");
    txtBillNo->setNoNumberModifiers(true);
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTipText(QStringLiteral("Enter Voucher No."));
    txtBillNo->setMinimumWidth(Twips::toPixels(1200));
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    dtpDate = named(new DatePicker(this), "dtpDate");
    dtpDate->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    dtpDate->setToolTip(QStringLiteral("Select date"));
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
    header->addWidget(Label3, 0, 4);
    header->addWidget(bcDepot, 0, 5);
    header->addWidget(named(new QLabel(QStringLiteral("Remarks"), frame), "Label5"), 1, 0);
    header->addWidget(txtRmk, 1, 1, 1, 5);
    auto* footer = new QHBoxLayout;
    footer->addWidget(chkPrint);
    footer->addWidget(chkBarCode);
    footer->addStretch(1);
    footer->addWidget(named(new QLabel(QStringLiteral("Total Amount"), this), "lblNet"));
    footer->addWidget(lblNetAmt);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdPrint, cmdBarCode, CmdClear, cmdclose, cmdNewProd})
        buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(flxProduct, 1);
    outer->addLayout(footer);
    outer->addLayout(buttons);
    resize(Twips::toPixels(14000), Twips::toPixels(7000));

    flxProduct->setCols(17);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(designFormat());
    gridView_.setGrid(flxProduct);
    hideEditors();

    connect(flxProduct, &FlexGrid::EnterCell, this, &frmOS::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmOS::gridLeaveCell);
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] { gridEnterCell(); });
    connect(flxProduct, &FlexGrid::Scroll, this, &frmOS::hideEditors);

    // An editor that loses the focus to anything but a hiding of its own (a
    // click on a button or on the grid) hands its value to its cell.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A message box or dialog of the window's own steps takes the focus
        // without leaving the cell.
        if (!old || !now || hidingEditor_ || blnGridLocked || leavingCell_ || now->window() != this) return;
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

    auto* code = new BoxEvents(TxtCode);
    boxEvents_ << code;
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
    auto* packing = new BoxEvents(txtPacking);
    boxEvents_ << packing;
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

    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { ShowRecord(); }});

    connect(bcDepot, &BCombo::Click, this, [this] {
        intDCode = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
        if (!blnGridLocked && flxProduct->Row() >= 1) ProdShowCross();
    });
    const auto enterTabs = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    connect(bcDepot, &BCombo::KeyDown, this, enterTabs);
    connect(dtpDate, &DatePicker::KeyDown, this, enterTabs);
    connect(dtpDate, &DatePicker::LostFocus, this, [this] { sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value())); });

    auto* remarks = new BoxEvents(txtRmk);
    boxEvents_ << remarks;
    remarks->keyPress = dropQuotes;
    remarks->keyDown = [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        flxProduct->setFocus();
        flxProduct->setCol(kCode);
    };
    for (QCheckBox* box : {chkPrint, chkBarCode}) {
        auto* tabs = new BoxEvents(box);
        boxEvents_ << tabs;
        tabs->keyDown = [](int& k, int&) {
            if (k != KeyCodes::vbKeyReturn) return;
            k = 0;
            sbSendTab();
        };
    }

    connect(CmdSave, &QPushButton::clicked, this, &frmOS::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmOS::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmOS::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmOS::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmOS::CmdPrint_Click);
    connect(cmdBarCode, &QPushButton::clicked, this, &frmOS::cmdBarCode_Click);
    connect(cmdNewProd, &QPushButton::clicked, this, &frmOS::cmdNewProd_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- lifecycle --------------------------------------------------------------------------------

void frmOS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmOS::load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbGetChkSetting(chkPrint, QStringLiteral("OS"));
        sbGetChkSetting(chkBarCode, QStringLiteral("OSBC"));
        sbCentreForm(this);
        blnWidthsReset = false;
        applyColumnWidths();
        cmdNewProd->setEnabled(RightsHook::holdsMenu(kProductMasterMenu));
        applyGridColours({flxProduct}, kCaption);
        Clear();
        for (int c : {kST, kAST, kVAT}) flxProduct->setColWidth(c, 0);
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmOS::closeEvent(QCloseEvent* event) {
    try {
        if (!blnWidthsReset) saveColumnWidths();
        sbSaveChkSetting(chkPrint, QStringLiteral("OS"));
        sbSaveChkSetting(chkBarCode, QStringLiteral("OSBC"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    QWidget::closeEvent(event);
}

void frmOS::applyColumnWidths() {
    loadColumnWidths(flxProduct, kCaption, kWidthKeys);
    if (!gTaxApplicable)
        for (int c : {kST, kAST, kVAT}) flxProduct->setColWidth(c, 0);
}

void frmOS::saveColumnWidths() { ::saveColumnWidths(flxProduct, kCaption, kWidthKeys); }

void frmOS::resetColumnWidths() {
    try {
        clearColumnWidths(kCaption, kWidthKeys);
        MsgBox::show(QStringLiteral("Restored column width will be applied to \nthe grid when you reopen the form"),
                     MsgBox::Information, kCaption, this);
        blnWidthsReset = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::DisableGrid() {
    blnGridLocked = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
}

void frmOS::EnableGrid() {
    blnGridLocked = false;
    flxProduct->unsetCursor();
}

void frmOS::setEntryEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                       static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtSRate), static_cast<QWidget*>(txtMRP),
                       static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST), static_cast<QWidget*>(txtVAT),
                       static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(bcpacking),
                       static_cast<QWidget*>(txtCf)})
        w->setEnabled(on);
    bcDepot->setEnabled(on && gBlnDepot);
    bcDepot->setTabStop(on && gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
}

void frmOS::Clear() {
    try {
        DisableGrid();
        intDCode = gDefaultDepot;
        sbFillDepot(bcDepot);
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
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
        CmdDelete->setEnabled(false);
        CmdPrint->setEnabled(false);
        cmdBarCode->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        blnNewVoucher = true;
        recalled_.reset();
        blnProdFound = false;
        strPickedCode.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        flxProduct->setTag(QStringLiteral("OS"));
        sbSetMfrColWidth(flxProduct, kMfr);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    UnsavedEntries::settle(this);
}

void frmOS::GetVNo() {
    try {
        txtBillNo->setText(QString::number(store_.nextNumber()));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    UnsavedEntries::settleNumber(this);
}

void frmOS::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

bool frmOS::allowed(QChar right) { return holdsButtonRight(this, right, kCaption); }

// ---- number box and browsing ------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmOS::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmOS::billNoEnter() {
    if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
    ShowRecord();
    focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, true);
}

void frmOS::voucherStep(int delta) {
    int n = leadingNumber(txtBillNo->Text());
    n = delta < 0 ? (n == 1 ? 1 : n - 1) : n + 1;
    if (n < 1) n = 1;
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        const QString kept = txtBillNo->Text();
        Clear();
        txtBillNo->setText(kept);
        txtBillNo->setFocus();
    }
}

void frmOS::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (bcpacking->isVisible()) hideEditor(bcpacking);
        const int number = leadingNumber(txtBillNo->Text());
        const std::optional<StoredOpeningStock> v = store_.recall(number);
        if (!v) {
            // A saved voucher's lines never stay on screen under a number that
            // has none: they would be saved again as a new voucher.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.nextNumber(); },
                             [this] { Clear(); });
            QApplication::restoreOverrideCursor();
            return;
        }
        rsVoucherLines.clear();
        DisableGrid();
        hideEditors();
        sbSetPeriodPicker(dtpDate, dateText(v->date));
        sbSelectItemData(bcDepot, v->depot);
        intDCode = v->depot;
        txtRmk->setText(v->remarks);
        lblNetAmt->setText(fnFormatNumber(v->amount));
        if (!v->lines.isEmpty()) {
            flxProduct->setRows(2);
            for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
            int r = 0;
            for (const StoredOpeningStockLine& s : v->lines) {
                const OpeningStockLine& l = s.line;
                ++r;
                if (r >= flxProduct->Rows()) flxProduct->setRows(r + 1);
                rsVoucherLines << VoucherLine{l.productCode, l.batchCode, v->depot};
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
                for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c, cells[c]);
            }
            flxProduct->setRow(1);
        }
        Calc_TotAmt();
        setShownState();
        blnNewVoucher = false;
        recalled_ = v;
        focusShownVoucher(cmdedit, CmdDelete, CmdClear, v->date);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmOS::setShownState() {
    hideEditors();
    setEntryEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    CmdPrint->setEnabled(true);
    cmdBarCode->setEnabled(true);
    CmdSave->setEnabled(false);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<OpeningStockLine> frmOS::completeLines(QList<int>* incompleteRows) {
    QList<OpeningStockLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        auto at = [this, r](int c) { return flxProduct->TextMatrix(r, c); };
        if (!at(kMark).isEmpty()) {
            if (incompleteRows) incompleteRows->append(r);
            continue;
        }
        // A row that holds nothing (left by deleting the only row) is never saved.
        if (at(kCode).trimmed().isEmpty()) continue;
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
    return lines;
}

void frmOS::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    for (QWidget* e : {static_cast<QWidget*>(txtCf), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(TxtRate),
                       static_cast<QWidget*>(txtSRate), static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST),
                       static_cast<QWidget*>(txtVAT), static_cast<QWidget*>(txtMRP)})
        if (e->isVisible() && outsideLimit(e)) return;
    gridLeaveCell();  // the cell being edited counts as left
    gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);

    QList<int> reserved;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kCf)) > Quantity::fromUnits(1) &&
            flxProduct->TextMatrix(r, kPacking).trimmed().compare(QStringLiteral("Single"), Qt::CaseInsensitive) == 0)
            reserved << r;
    if (!reserved.isEmpty()) {
        QStringList rows;
        for (int r : reserved) rows << QString::number(r);
        MsgBox::show(QStringLiteral("The row[s] ") + rows.join(QLatin1Char(',')) +
                         QStringLiteral(" can't be saved.'Single' is a reserved keyword.It is meant for conversion "
                                        "factor 1 , try another name"),
                     MsgBox::Information, kCaption, this);
        return;
    }
    QList<int> incomplete;
    const QList<OpeningStockLine> lines = completeLines(&incomplete);
    if (lines.isEmpty()) {
        MsgBox::show(QStringLiteral("This invoice cannot be saved as this batch already exists in the opening stcok."),
                     MsgBox::Information, kCaption, this);
        if (flxProduct->isEnabled()) {
            flxProduct->setFocus();
            flxProduct->setRow(1);
            flxProduct->setCol(kCode);
        }
        return;
    }
    if (!goOnWithoutRows(this, incomplete, QStringLiteral(" can't be saved.\n Do you want to continue?"),
                         MsgBox::YesNo | MsgBox::Information, kCaption))
        return;
    if (!blnNewVoucher && refusedByEditLock(this, dtpDate, kCaption)) return;
    const QDate today = QDate::currentDate();
    QDate latest = today;
    const QTime now = QTime::currentTime();
    if (afterDayClosing(now)) {
        sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
        latest = today.addDays(1);
    }
    if (dtpDate->Value() > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, kCaption, this);
        return;
    }

    OpeningStockVoucher v;
    v.number = leadingNumber(txtBillNo->Text());
    v.date = dtpDate->Value();
    v.depot = intDCode;
    v.remarks = txtRmk->text();
    v.lines = lines;
    const Money total = documentTotal(lines);
    // The opening-stock ledger's budget, on the debit the save posts.
    try {
        clsAccount accounts(gConn);
        const BudgetVerdict verdict =
            budgetVerdict(accounts, OpeningStockStore::kLedger, total, QVariant(v.date), gExceedBudget);
        if (verdict == BudgetVerdict::Refuse) {
            MsgBox::show(QStringLiteral("The Voucher will not be saved due to budget exceeding of ") +
                             OpeningStockStore::kLedger,
                         MsgBox::Information, kCaption, this);
            return;
        }
        if (verdict == BudgetVerdict::Ask &&
            MsgBox::show(QStringLiteral("There are budget exceeding for account[s] ") + OpeningStockStore::kLedger +
                             QStringLiteral(" . Continue?"),
                         MsgBox::YesNo | MsgBox::Question, kCaption, this) != MsgBox::Yes)
            return;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }

    const int shown = v.number;
    int saved = 0;
    QStringList codes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome out = store_.save(v, blnNewVoucher, &saved, &codes, recalled_ ? &*recalled_ : nullptr);
    QApplication::restoreOverrideCursor();
    if (!out.ok()) {
        // The entries stay on screen, to be saved again or cleared by the user.
        out.show(this, kCaption);
        return;
    }
    refreshLookups(codes);
    txtBillNo->setText(QString::number(saved));
    if (chkPrint->isChecked()) {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        printBill();
    }
    if (chkBarCode->isChecked() && RightsHook::windowHoldsButton(this, QLatin1Char('P'))) printBarcodeLabels(this, kCaption);
    if (saved != shown)
        MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::Information, kCaption,
                     this);
    Clear();
    GetVNo();
}

// The look-up lists hear of the saved products and of the opening-stock
// ledger's balance, after the commit only.
void frmOS::refreshLookups(const QStringList& codes) {
    try {
        if (!codes.isEmpty()) sbLoadProductInfo(gConn, StockAdjustStore::codeList(codes), false);
        sbRefreshLedgerList(gConn, OpeningStockStore::kLedger);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
bool frmOS::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, kCaption);
}

void frmOS::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    setEntryEnabled(true);
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdBarCode->setEnabled(false);
    cmdedit->setEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    EnableGrid();
    dtpDate->setFocus();
}

void frmOS::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    const int number = leadingNumber(txtBillNo->Text());
    if (!stillThere(this, [&] { return store_.exists(number); }, QStringLiteral(" Record Not found"), kCaption)) return;
    // Asked before the deletion's transaction begins: nothing waits on the
    // user while rows are locked.
    if (!deletionConfirmed(this, QStringLiteral("Do you want to delete the current voucher No.?"), kProductName))
        return;
    QStringList codes;
    const Outcome out = store_.remove(number, &codes, recalled_ ? &*recalled_ : nullptr);
    if (!out.ok()) {
        out.show(this, kCaption);
        return;
    }
    refreshLookups(codes);
    Clear();
    GetVNo();
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

void frmOS::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printBill();
}

void frmOS::printBill() { PrintHook::printOut(this, nullptr, QString()); }

void frmOS::cmdBarCode_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printBarcodeLabels(this, kCaption);
}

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
    RightsHook::subfnPrev(w, kProductMasterMenu);
    w->show();
    w->raise();
    w->activateWindow();
}

namespace {

// A file in the layouts folder is stored relative to it.
LayoutChoice openingLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Opening Stock &    (*.oz)|*.oz"), kCaption,
                        LayoutChoice::PathForm::InLayoutsFolder);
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

void frmOS::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        resetColumnWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, true);
    } else if (code == KeyCodes::vbKeyF2) {
        QWidget* f = focusWidget();
        for (QWidget* e : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(txtPacking),
                           static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtSRate),
                           static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST),
                           static_cast<QWidget*>(txtMRP)})
            if (f && (f == e || e->isAncestorOf(f))) {
                code = 0;
                flxProduct->setCol(kPName);
                return;
            }
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmOS::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmOS::setCell(int col, const QString& text) { flxProduct->setTextMatrix(flxProduct->Row(), col, text); }
Money frmOS::cellMoney(int col) const { return Money::fromLeadingNumber(cell(col)); }

void frmOS::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmOS::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcpacking),
                       static_cast<QWidget*>(txtCf), static_cast<QWidget*>(txtSRate), static_cast<QWidget*>(txtMRP),
                       static_cast<QWidget*>(txtST), static_cast<QWidget*>(txtAST), static_cast<QWidget*>(txtVAT),
                       static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(dpExpiry), static_cast<QWidget*>(TxtRate),
                       static_cast<QWidget*>(txtPacking)})
        w->setVisible(false);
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
    if (blnGridLocked || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    const bool visible = flxProduct->ColWidth(col) > 15;
    try {
        switch (col) {
        case kCode:
            if (!visible) {
                flxProduct->setCol(kPName);
                return;
            }
            place(TxtCode, cell(kCode));
            return;
        case kPName: {
            if (!visible || blnProdFound) {
                flxProduct->setCol(kBatch);
                return;
            }
            // The pick applies only when the list was shown now: an earlier
            // row's pick never lands on this row.
            QVariant code, name;
            ProductLookup* list = gProductCache();
            if (list && list->GetName(cell(kCode).trimmed()).toString() == cell(kPName)) {
                list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), 1000);
                list->Show();
                code = list->GetSelectedCode();
                name = list->GetSelectedName();
            }
            const QString c = code.isNull() || !code.isValid() ? cell(kCode) : code.toString();
            setCell(kCode, c);
            TxtCode->setText(c);
            if (!name.isNull() && name.isValid()) setCell(kPName, name.toString());
            SelectMGFR(cell(kCode));
            flxProduct->setCol(kBatch);
            return;
        }
        case kBatch:
            if (!visible) {
                flxProduct->setCol(kExpiry);
                return;
            }
            gridView_.GridEnterCell(bcBatch, kBatch, QString());
            sbFillBatches(gConn, cell(kCode).trimmed(), dtpDate->Value(), *bcBatch, false, true);
            bcBatch->setText(cell(kBatch));
            bcBatch->setFocus();
            return;
        case kExpiry:
            if (!visible) {
                flxProduct->setCol(kPacking);
                return;
            }
            if (existingBatch()) {
                dpExpiry->setValue(expiryOf(cell(kExpiry)));
                return;
            }
            gridView_.GridEnterCell(dpExpiry, kExpiry, QString());
            {
                const QDate d = expiryOf(cell(kExpiry));
                dpExpiry->setValue(d.isValid() ? d : QDate::currentDate());
            }
            dpExpiry->setEnabled(true);
            dpExpiry->setFocus();
            return;
        case kPacking:
            if (!visible) {
                flxProduct->setCol(kCf);
                return;
            }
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
            return;
        case kCf:
            if (!visible) {
                flxProduct->setCol(kQty);
                return;
            }
            if (existingBatch()) {
                txtCf->setText(cell(kCf));
                return;
            }
            place(txtCf, cell(kCf));
            return;
        case kQty:
            if (!visible) {
                flxProduct->setCol(kRate);
                return;
            }
            place(TxtQty, cell(kQty));
            return;
        case kRate:
        case kSRate: {
            if (!visible) {
                flxProduct->setCol(col + 1);
                return;
            }
            NumericText* box = col == kRate ? TxtRate : txtSRate;
            if (existingBatch()) {
                box->setText(cell(col));
                return;
            }
            place(box, cell(col));
            return;
        }
        case kST:
            if (!visible) {
                flxProduct->setCol(kAST);
                return;
            }
            if (!existingBatch()) place(txtST, fnFormatNumber(cell(kST)));
            return;
        case kAST:
            if (existingBatch()) return;
            if (!visible) {
                flxProduct->setCol(kVAT);
                return;
            }
            if (cellMoney(kST) > Money() && cellMoney(kVAT).isZero()) place(txtAST, fnFormatNumber(cell(kAST)));
            return;
        case kVAT:
            if (existingBatch()) return;
            if (!visible) {
                flxProduct->setCol(kMRP);
                return;
            }
            if (cellMoney(kAST).isZero()) place(txtVAT, fnFormatNumber(cell(kVAT)));
            return;
        case kMRP:
            if (!visible) return;
            if (existingBatch()) {
                txtMRP->setText(cell(kMRP));
                return;
            }
            place(txtMRP, cell(kMRP));
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::gridLeaveCell() {
    if (blnGridLocked || leavingCell_ || flxProduct->Row() < 1) return;
    const QScopedValueRollback<bool> leaving(leavingCell_, true);
    if (blnArrowKey) {
        blnArrowKey = false;
        return;
    }
    try {
        switch (flxProduct->Col()) {
        case kCode: {
            if (!TxtCode->isVisible()) return;
            codeValidate();
            const QString code = strPickedCode.isEmpty() ? TxtCode->text() : strPickedCode;
            const QString name = gProductCache() ? gProductCache()->GetName(code).toString()
                                                 : (code.trimmed().isEmpty() ? QString() : cell(kPName));
            if (!code.trimmed().isEmpty() && !name.isEmpty()) {
                setCell(kCode, code);
                setCell(kPName, name);
                hideEditor(TxtCode);
                SelectMGFR(cell(kCode));
            } else {
                hideEditor(TxtCode);
            }
            TxtCode->clear();
            strPickedCode.clear();
            return;
        }
        case kPName:
            TxtCode->setVisible(false);
            break;
        case kBatch: {
            if (!bcBatch->isVisible()) return;
            const QString text = bcBatch->Text();
            // A new batch keeps what was typed for it; only another batch code
            // fills (or resets) the row.
            if (text != cell(kBatch)) SelectBatch(cell(kCode), text);
            setCell(kBatch, text);
            hideEditor(bcBatch);
            break;
        }
        case kExpiry:
            if (!dpExpiry->isVisible()) return;
            setCell(kExpiry, monthText(dpExpiry->Value()));
            hideEditor(dpExpiry);
            break;
        case kPacking:
            if (bcpacking->isVisible()) setCell(kPacking, bcpacking->Text());
            else if (txtPacking->isVisible()) setCell(kPacking, txtPacking->text());
            else return;
            hideEditor(bcpacking);
            hideEditor(txtPacking);
            break;
        case kCf:
            if (!txtCf->isVisible()) return;
            setCell(kCf, txtCf->Text());
            hideEditor(txtCf);
            if (Quantity::fromLeadingNumber(cell(kCf)) == Quantity::fromUnits(1)) setCell(kPacking, QStringLiteral("Single"));
            break;
        case kQty:
            if (!TxtQty->isVisible()) return;
            setCell(kQty, fnFormatNumber(Quantity::fromLeadingNumber(TxtQty->Text()).toString()));
            hideEditor(TxtQty);
            TxtQty->setText(QStringLiteral("0"));
            Calc_Amt();
            break;
        case kRate:
        case kMRP: {
            NumericText* box = flxProduct->Col() == kRate ? TxtRate : txtMRP;
            if (!box->isVisible()) return;
            setCell(flxProduct->Col(), fnFormatNumber(Money::fromLeadingNumber(box->Text())));
            hideEditor(box);
            box->setText(zeroText());
            box->setBackColor(kWhite);
            Calc_Amt();
            break;
        }
        case kSRate:
        case kAST:
        case kVAT:
        case kST: {
            const int c = flxProduct->Col();
            NumericText* box = c == kSRate ? txtSRate : c == kAST ? txtAST : c == kVAT ? txtVAT : txtST;
            if (!box->isVisible()) return;
            setCell(c, fnFormatNumber(Money::fromLeadingNumber(box->Text())));
            if (c == kST && Money::fromLeadingNumber(box->Text()).isZero()) setCell(kAST, fnFormatNumber(Money()));
            hideEditor(box);
            box->setText(zeroText());
            box->setBackColor(kWhite);
            break;
        }
        default:
            break;
        }
        ProdShowCross();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::ProdShowCross() {
    if (IsBatchInOS(cell(kCode).trimmed(), cell(kBatch).trimmed(), intDCode)) {
        setCell(kMark, QStringLiteral("x"));
        return;
    }
    const bool complete = !cell(kCode).isEmpty() && !cell(kPName).isEmpty() &&
                          (!gBlnManufacturer || !cell(kMfr).isEmpty()) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && !cell(kPacking).isEmpty() &&
                          Quantity::fromLeadingNumber(cell(kCf)) > Quantity() &&
                          Quantity::fromLeadingNumber(cell(kQty)) > Quantity() && cellMoney(kRate) > Money();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmOS::Calc_Amt() {
    if (!cell(kCode).isEmpty()) {
        const Money amount = lineAmount(cellMoney(kRate), Quantity::fromLeadingNumber(cell(kQty)));
        setCell(kAmount, fnFormatNumber(amount));
        setCell(kMark, amount <= Money() ? QStringLiteral("x") : QString());
    } else {
        setCell(kAmount, zeroText());
    }
    Calc_TotAmt();
}

void frmOS::Calc_TotAmt() {
    lblNetAmt->setText(fnFormatNumber(completeRowsTotal(flxProduct, kMark, kAmount)));
}

void frmOS::ProdNewRow() {
    gridView_.ProdNewRow(kCode);
    blnProdFound = false;
}

void frmOS::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmOS::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridLocked = false;
    // The deleted row's amount leaves the total at once.
    Calc_TotAmt();
    gridEnterCell();
}

bool frmOS::IsCodeInOtherRow(const QString& code, int row) const {
    if (flxProduct->Rows() < 3) return false;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (r != row && flxProduct->TextMatrix(r, kCode).toUpper() == code.toUpper()) return true;
    return false;
}

// ---- product and batch ------------------------------------------------------------------------

void frmOS::SelectMGFR(const QString& productCode) {
    try {
        const QVariant name = gConn.scalar(
            QStringLiteral("SELECT m.ManfName FROM Product p JOIN Manufacturer m ON m.ManfCode = p.manfcode "
                           "WHERE p.pCode = ?"),
            {productCode});
        setCell(kMfr, name.isNull() ? QString() : name.toString());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::SelectProdName() {
    try {
        Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"),
                                          {TxtCode->text().trimmed()});
        const bool found = !p.eof();
        if (found) {
            TxtCode->setText(p.text(QStringLiteral("pCode")));
            setCell(kPName, p.text(QStringLiteral("pName")));
            TxtCode->setCursorPosition(TxtCode->text().size());
            for (int c : {kMfr, kBatch, kExpiry}) setCell(c, QString());
        } else {
            for (int c = kPName; c <= kQty; ++c) setCell(c, QString());
        }
        setCell(kRate, zeroText());
        setCell(kSRate, QString());
        setCell(kAmount, zeroText());
        blnProdFound = found;
        if (found) SelectMGFR(TxtCode->text());
        Calc_TotAmt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::codeValidate() {
    if (!strPickedCode.isEmpty()) TxtCode->setText(strPickedCode);
    strPickedCode.clear();
    if (TxtCode->text() != cell(kCode)) SelectProdName();
    setCell(kCode, TxtCode->text());
    if (!cell(kCode).isEmpty() && IsCodeInOtherRow(cell(kCode), flxProduct->Row())) {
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
// else a batch's bar code (its leading number) not expired at the voucher date.
void frmOS::codeKeyUp(int& keyCode, int&) {
    using namespace KeyCodes;
    if (keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
        keyCode == vbKeyDown || keyCode == vbKeyShift || keyCode == vbKeyControl || keyCode == vbKeyMenu ||
        !TxtCode->isVisible())
        return;
    const QString typed = TxtCode->text();
    try {
        Recordset p =
            gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {typed.trimmed()});
        if (!p.eof()) {
            const QString code = p.text(QStringLiteral("pCode"));
            if (code == typed || typed.isEmpty()) return;
            TxtCode->setText(code);
            strPickedCode = code;
            setCell(kPName, p.text(QStringLiteral("pName")));
            TxtCode->setCursorPosition(code.size());
            for (int c : {kMfr, kBatch, kExpiry, kPacking}) setCell(c, QString());
            setCell(kRate, zeroText());
            blnProdFound = true;
            SelectMGFR(code);
            sbFillBatches(gConn, code, dtpDate->Value(), *bcBatch, false, true);
            Calc_TotAmt();
            return;
        }
        const qint64 barcode = Quantity::fromLeadingNumber(typed.trimmed()).raw() / Quantity::Scale;
        Recordset b = gConn.openRecordset(
            QStringLiteral("SELECT pcode, batchcode, expirydate FROM ProductBatch WHERE barcode = ? AND expirydate >= ? "
                           "LIMIT 1"),
            {barcode, dtpDate->Value()});
        if (b.eof()) {
            strPickedCode.clear();
            for (int c = kPName; c <= kQty; ++c) setCell(c, QString());
            setCell(kRate, zeroText());
            Calc_TotAmt();
            blnProdFound = false;
            return;
        }
        const QString code = b.text(QStringLiteral("pcode"));
        Recordset named = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {code});
        if (!named.eof()) {
            setCell(kCode, named.text(QStringLiteral("pCode")));
            setCell(kPName, named.text(QStringLiteral("pName")));
            strPickedCode = named.text(QStringLiteral("pCode"));
        }
        setCell(kMfr, QString());
        sbFillBatches(gConn, code, dtpDate->Value(), *bcBatch, false, true);
        setCell(kBatch, b.text(QStringLiteral("batchcode")));
        setCell(kExpiry, monthText(b.value(QStringLiteral("expirydate")).toDate()));
        setCell(kPacking, QString());
        setCell(kRate, zeroText());
        TxtCode->setCursorPosition(TxtCode->text().size());
        blnProdFound = true;
        SelectMGFR(code);
        Calc_TotAmt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmOS::moveRow(int delta) {
    const int target = flxProduct->Row() + delta;
    if (target >= 1 && target < flxProduct->Rows()) flxProduct->setRow(target);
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
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const QString text = TxtCode->text();
    if (keyCode == vbKeyUp || keyCode == vbKeyDown) blnArrowKey = true;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) ProdNewRow();
        else if (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0'))) ProdNewRow();
        else if (!text.trimmed().isEmpty() || blnProdFound) flxProduct->setCol(kBatch);
        else flxProduct->setCol(kPName);
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int delta = keyCode == vbKeyUp ? -1 : 1;
        keyCode = 0;
        // The box is left without a write-back: the row keeps its code.
        hideEditor(TxtCode);
        blnArrowKey = false;
        const int before = flxProduct->Row();
        moveRow(delta);
        if (flxProduct->Row() == before) gridEnterCell();
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmOS::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const bool exists = CheckBatchExists(bcBatch->Text(), cell(kCode));
    if (keyCode == vbKeyReturn || (keyCode == vbKeyRight && !shifted && bcBatch->SelStart() >= bcBatch->Text().size())) {
        keyCode = 0;
        if (shifted) ProdNewRow();
        else flxProduct->setCol(exists ? kPacking : kExpiry);
    } else if (keyCode == vbKeyLeft && (shifted || bcBatch->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn(false);
    } else if (keyCode == vbKeyRight && shifted) {
        keyCode = 0;
        flxProduct->setCol(exists ? kQty : kExpiry);
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int delta = keyCode == vbKeyUp ? -1 : 1;
        keyCode = 0;
        moveRow(delta);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmOS::expiryKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) ProdNewRow();
        else flxProduct->setCol(kPacking);
    } else if (!shifted) {
        return;
    } else if (keyCode == vbKeyLeft) {
        keyCode = 0;
        previousEntryColumn(false);
    } else if (keyCode == vbKeyRight) {
        keyCode = 0;
        flxProduct->setCol(kPacking);
    } else if (keyCode == vbKeyUp) {
        keyCode = 0;
        const int row = flxProduct->Row();
        if (row > 1 && !CheckBatchExists(flxProduct->TextMatrix(row - 1, kBatch), cell(kCode))) moveRow(-1);
    } else if (keyCode == vbKeyDown) {
        keyCode = 0;
        moveRow(1);
    } else if (keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

// A number editor's value that its number path refuses (past the limit, not a
// whole number, or typed with a character the box dropped): told, and the
// editor keeps the focus. Other editors hold no number.
bool frmOS::outsideLimit(QWidget* editor) {
    auto* entry = editor->findChild<GridNumberEntry*>(QString(), Qt::FindDirectChildrenOnly);
    return entry && entry->refuses(this, kCaption);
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
        moveRow(delta);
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
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT Packing, cf FROM ProductBatch WHERE PCode = ? AND BatchCode = ? LIMIT 1"),
            {productCode, batchCode});
        if (rs.eof()) {
            bcpacking->Clear();
            return;
        }
        QString packing = rs.text(QStringLiteral("Packing")).trimmed();
        if (packing.isEmpty()) packing = QStringLiteral("Single");
        const Quantity cf = rs.quantity(QStringLiteral("cf"));
        const int whole = int((cf.raw() + Quantity::Scale / 2) / Quantity::Scale);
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
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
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
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT ExpiryDate, PurRate, SalesRate, cf, Packing, MRP FROM ProductBatch WHERE PCode = ? "
                           "AND BatchCode = ?"),
            {productCode, batchCode});
        if (rs.eof()) {
            if (cell(kExpiry).trimmed().isEmpty()) setCell(kExpiry, dateText(QDate::currentDate()));
            setCell(kPacking, QString());
            setCell(kQty, QString());
            setCell(kCf, zeroText());
            for (int c = kRate; c <= kMRP; ++c) setCell(c, zeroText());
        } else {
            setCell(kBatch, batchCode);
            setCell(kExpiry, monthText(rs.value(QStringLiteral("ExpiryDate")).toDate()));
            const Quantity cf = rs.quantity(QStringLiteral("cf"));
            if (cf == Quantity::fromUnits(1)) {
                setCell(kPacking, QStringLiteral("Single"));
                if (blnNewVoucher) {
                    setCell(kRate, fnFormatNumber(rs.money(QStringLiteral("PurRate")) / cf));
                    setCell(kSRate, fnFormatNumber(rs.money(QStringLiteral("SalesRate")) / cf));
                    setCell(kMRP, fnFormatNumber(rs.money(QStringLiteral("MRP")) / cf));
                }
                setCell(kCf, QStringLiteral("1"));
            } else {
                setCell(kPacking, rs.text(QStringLiteral("Packing")));
                setCell(kRate, fnFormatNumber(rs.money(QStringLiteral("PurRate"))));
                setCell(kSRate, fnFormatNumber(rs.money(QStringLiteral("SalesRate"))));
                setCell(kMRP, fnFormatNumber(rs.money(QStringLiteral("MRP"))));
                setCell(kCf, factorText(cf));
            }
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}
