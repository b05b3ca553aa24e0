// The purchase return window's product grid: the batch look-up and its rates,
// the cells' entry and leaving, and the keys of its editors and code box.

#include "purchase/frmPurchaseReturn.h"

#include "core/books/BillBounds.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/controls/TextBoxControl.h"
#include "core/numbers/Conversions.h"
#include "core/stock/SinglePack.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/Twips.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/HeaderStacker.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/VoucherClipboard.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"
#include "printing/OlderFormPrint.h"
#include "purchase/PurchaseParties.h"
#include "purchase/frmPurchaseReturnParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace PurchaseReturnRows;
using namespace PurchaseReturnParts;

namespace {

// A packing that names no pack: the line is counted in single units.
bool singlePacking(const QString& text) {
    return text.trimmed().isEmpty() || isSinglePack(text);
}

}  // namespace

// ---- the product grid -------------------------------------------------------------------------

void frmPurchaseReturn::fillBatches(const QString& productCode) {
    try {
        sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, false,
                      !(blnNewVoucher && gBlnHideNoStock));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmPurchaseReturn::lookUpTyped() {
    const QString text = TxtCode->text().trimmed();
    try {
        const CodeBoxFind found = findTypedCode(gConn, text);
        if (const std::optional<ProductCodeName>& p = found.product) {
            TxtCode->setText(p->code);
            strLastCode = p->code;
            setCell(Product, p->name);
            TxtCode->setCursorPosition(TxtCode->text().size());
            for (int c : {Batch, Expiry, Packing, Cf, Mrp, TaxPer}) setCell(c, QString());
            setCell(SalesRate, fmt(Money()));
            setCell(AstPer, fmt(Money()));
            blnCodeFound = true;
            strPCode = p->code;
            fillBatches(p->code);
            return;
        }
        if (const std::optional<BarcodeBatch>& b = found.batch) {
            if (b->product) {
                setCell(Code, b->product->code);
                setCell(Product, b->product->name);
                strLastCode = b->product->code;
                strPCode = b->product->code;
            }
            fillBatches(cell(Code));
            setCell(Batch, b->batchCode);
            setCell(Expiry, monthText(b->expiry));
            for (int c : {Cf, Mrp, TaxPer}) setCell(c, QString());
            setCell(SalesRate, fmt(Money()));
            setCell(AstPer, fmt(Money()));
            TxtCode->setCursorPosition(TxtCode->text().size());
            blnCodeFound = true;
            return;
        }
        strLastCode.clear();
        strPCode.clear();
        for (int c : {Product, Batch, Expiry, Packing, Cf, PurRate, DiscPer, Mrp, TaxPer, Qty, Free, Amount})
            setCell(c, QString());
        setCell(SalesRate, fmt(Money()));
        setCell(AstPer, fmt(Money()));
        blnCodeFound = false;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

qint16 frmPurchaseReturn::GetBatchCf(const QString& productCode, const QString& batchCode) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
    return b ? qint16(b->cf) : qint16(0);
}

// The batch's rates per base unit; a cf of 0 is refused, never divided by.
bool frmPurchaseReturn::GetUnitRates(const QString& productCode, const QString& batchCode) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
    if (!b) {
        for (int c : {PurRate, DiscPer, SalesRate}) setCell(c, fmt(Money()));
        setCell(Mrp, QString());
        return false;
    }
    if (b->cf == 0) {
        MsgBox::show(QStringLiteral("The batch %1 has no conversion factor: its rates cannot be worked out per unit.")
                         .arg(batchCode.trimmed()),
                     MsgBox::Information, kCaption, this);
        return false;
    }
    const Quantity cf(b->cf);
    setCell(PurRate, fmt(b->purRate / cf));
    setCell(SalesRate, fmt(b->salesRate / cf));
    setCell(Mrp, fmt(b->mrp / cf));
    if (b->tax) setCell(TaxPer, b->tax->toString());
    if (b->ast) setCell(AstPer, b->ast->toString());
    if (b->vat) setCell(VatPer, b->vat->toString());
    return true;
}

bool frmPurchaseReturn::GetPackRates(const QString& batchCode, const QString& productCode, int units) {
    const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode.trimmed());
    if (b) {
        if (b->cf == 0) {
            MsgBox::show(QStringLiteral("The batch %1 has no conversion factor: its rates cannot be worked out per unit.")
                             .arg(batchCode.trimmed()),
                         MsgBox::Information, kCaption, this);
            return false;
        }
        const Quantity cf(b->cf), n(units);
        setCell(PurRate, fmt(b->purRate / cf * n));
        setCell(SalesRate, fmt(b->salesRate / cf * n));
        setCell(Mrp, fmt(b->mrp / cf * n));
    }
    Calc_Amt();
    return b.has_value();
}

bool frmPurchaseReturn::sbFillBatchDetails(const QString& batchCode, const QString& productCode, bool clear) {
    try {
        const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode);
        if (!b) {
            if (clear)
                for (int c : {Expiry, Packing, Cf, PurRate, SalesRate, Mrp, TaxPer, AstPer, VatPer})
                    setCell(c, QString());
            Calc_Amt();
            return false;
        }
        // A stored batch's own figures, its cf among them.
        setCell(Expiry, monthText(b->expiry));
        setCell(Packing, b->packing);
        setCell(Cf, QString::number(b->cf));
        const auto percent = [](const std::optional<Money>& p) {
            return fmt(gTaxApplicable ? p.value_or(Money()) : Money());
        };
        setCell(TaxPer, percent(b->tax));
        setCell(AstPer, percent(b->ast));
        setCell(VatPer, percent(b->vat));
        // The rates for the batch's own cf; a cf of 0 is refused, its rates left as they were.
        if (b->cf == 0) {
            GetPackRates(batchCode, productCode, 0);
        } else {
            setCell(PurRate, fmt(b->purRate));
            setCell(SalesRate, fmt(b->salesRate));
            setCell(Mrp, fmt(b->mrp));
        }
        Calc_Amt();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
}

void frmPurchaseReturn::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    // A return against an invoice takes only its quantities: its other cells open nothing.
    if (leadingWholeNumber(txtRefNo->Text()) != 0 && col >= Code && col < Qty) {
        keepGridFocus();
        return;
    }
    const bool visible = flxProduct->ColWidth(col) > 15;
    if (col == Code) {
        enterCodeCell(Product);
        return;
    }
    if (col == Product) {
        if (blnCodeFound) {
            flxProduct->setCol(Batch);
            return;
        }
        if (ProductLookup* list = gProductCache()) {
            const ProductPick pick = showProductList(*list, flxProduct->ColWidth(Product));
            takeProduct(pick);
            if (!pick.code.isNull()) {
                strLastCode = cell(Code);
                fillBatches(cell(Code));
                flxProduct->setCol(Batch);
                return;
            }
        }
        CmdSave->setFocus();
        return;
    }
    if (!visible && col < Amount) {
        flxProduct->setCol(col + 1);
        return;
    }
    // A stored batch's percents are the batch's own: their cells open no editor
    // and the row takes the batch's figures again. A new batch's are typed
    // (what was typed for it stays).
    if ((col == TaxPer || col == AstPer || col == VatPer) && sbFillBatchDetails(cell(Batch), cell(Code), false)) {
        ProdShowCross();
        keepGridFocus();
        return;
    }
    if (col == Batch) {
        enterBatchCell(bcBatch, Batch, [this] { fillBatches(cell(Code)); });
        return;
    }
    if (col == Expiry) {
        const QDate shown = expiryOf(cell(Expiry));
        gridView_.GridEnterCell(dpExpiry, Expiry, QString());
        dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
        dpExpiry->setFocus();
        return;
    }
    if (QWidget* editor = editorOf(col)) gridView_.GridEnterCell(editor, col, QString());
}

bool frmPurchaseReturn::batchOnFile() {
    try {
        return batchFigures(gConn, cell(Code).trimmed(), cell(Batch)).has_value();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return false;
    }
}

// The batch list's text into the row's batch cell and the batch looked up: one
// on file brings its figures; another code than the row held empties the
// figures of the batch it held, while the same new code keeps those typed for
// it. An emptied batch empties the expiry, cf, rate and discount too. True
// when the batch is on file.
bool frmPurchaseReturn::takeBatch() {
    const QString before = cell(Batch);
    setCell(Batch, bcBatch->Text());
    const bool found =
        sbFillBatchDetails(cell(Batch), cell(Code), before != cell(Batch) && !cell(Batch).trimmed().isEmpty());
    if (cell(Batch).trimmed().isEmpty()) {
        for (int c : {Expiry, Cf, PurRate, DiscPer}) setCell(c, QString());
        bcBatch->setListIndex(-1);
        Calc_Amt();
    }
    ProdShowCross();
    return found;
}

// A cell that opens no editor: the grid keeps the keys (the editor left lost the focus).
void frmPurchaseReturn::keepGridFocus() {
    if (flxProduct->isVisible() && !flxProduct->hasFocus()) flxProduct->setFocus();
}

void frmPurchaseReturn::commitEditor(int col) {
    QWidget* editor = editorOf(col);
    if (!editor || !editor->isVisible()) return;
    switch (col) {
    case Batch:
        takeBatch();
        hideEditor(bcBatch);
        break;
    case Expiry:
        setCell(Expiry, monthText(dpExpiry->Value()));
        hideEditor(dpExpiry);
        break;
    case Packing:
        // A single packing leaves the cell as it was; any other goes in as typed.
        if (!singlePacking(txtPacking->text())) setCell(Packing, txtPacking->text());
        hideEditor(txtPacking);
        break;
    case Cf: {
        const QString typed = txtCf->Text().trimmed();
        setCell(Cf, typed.isEmpty() ? QStringLiteral("1") : typed);
        const int units = qRound(valueOf(cell(Cf)).toDouble());
        hideEditor(txtCf);
        const qint16 batchCf = GetBatchCf(cell(Code), cell(Batch));
        if (units == 1) GetUnitRates(cell(Code), cell(Batch));
        else if (batchCf > 0 && !GetPackRates(cell(Batch), cell(Code), units)) setCell(Cf, QString::number(batchCf));
        break;
    }
    case Qty:
        setCell(Qty, qtyText(Quantity::fromLeadingNumber(TxtQty->Text())));
        hideEditor(TxtQty);
        break;
    default: {
        auto* box = static_cast<NumericText*>(editor);
        const Money v = valueOf(box->Text());
        setCell(col, col == PurRate || col == SalesRate || col == DiscPer ? box->Text().trimmed() : fmt(v));
        if (col == Free) setCell(Free, fmtQty(Quantity::fromLeadingNumber(box->Text())));
        hideEditor(box);
        break;
    }
    }
    Calc_Amt();
}

void frmPurchaseReturn::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnArrowMove) {
        blnArrowMove = false;
        return;
    }
    takeScrolledEditor();
    const int col = flxProduct->Col();
    if (col == Code) {
        if (!TxtCode->isVisible()) return;
        const QString code = strPCode.isEmpty() ? TxtCode->text().trimmed() : strPCode;
        if (!code.isEmpty() && code != cell(Code)) {
            if (const std::optional<ProductCodeName> p = productOfCode(gConn, code)) {
                setCell(Code, p->code);
                setCell(Product, p->name);
                strLastCode = p->code;
                blnCodeFound = true;
                fillBatches(p->code);
            } else {
                // A code no product has empties the code and the name: the
                // row holds no product, and its batch list none's batches.
                setCell(Code, QString());
                setCell(Product, QString());
                strLastCode.clear();
                blnCodeFound = false;
                bcBatch->Clear();
            }
        } else if (!code.isEmpty()) {
            setCell(Code, code);
        }
        strPCode.clear();
        TxtCode->clear();
        hideEditor(TxtCode);
        return;
    }
    // A value the editor's keys refuse never reaches the cell. Its own ways
    // out refuse it where it stands; here the grid moves on (a cell left after
    // a scroll put the editor away): told, the cell keeps what it held and the
    // editor goes with the cell it stood on.
    if (editorValuePastLimit(col)) {
        if (QWidget* editor = editorOf(col)) hideEditor(editor);
        return;
    }
    commitEditor(col);
}

bool frmPurchaseReturn::editorRefuses() {
    return editorValuePastLimit(flxProduct->Col()) || VoucherEntryWindow::editorRefuses();
}

bool frmPurchaseReturn::editorValuePastLimit(int col) {
    if (col == Qty) return TxtQty->isVisible() && qtyOutsideLimit();
    auto* box = qobject_cast<NumericText*>(editorOf(col));
    if (!box || !box->isVisible() || col == Cf) return false;
    const bool past = col == Free ? Quantity::fromLeadingNumber(box->Text()) > kQuantityLimit
                                  : valueOf(box->Text()) > kAmountLimit;
    if (past) MsgBox::show(kLimitText, MsgBox::Information, kCaption, this);
    // A discount per cent past 100 would take more off the line than it is worth.
    const bool pastWhole =
        !past && col == DiscPer &&
        BillBounds::refuseLeaving(box, BillBounds::discountPercent(flxProduct->TextMatrix(0, DiscPer).trimmed(),
                                                                   valueOf(box->Text())),
                                  windowTitle());
    // Within its own limit, a figure may still make a line or a bill past what a document holds.
    if (!past && !pastWhole && !figurePastDocument(col, box->Text())) return false;
    box->setFocus();
    return true;
}

// The keys of the editors from Packing to Free. Enter and the arrows move the
// grid's cell on or back, most after a fresh look-up of the row's batch: a
// batch on file brings its figures and the cursor jumps over them (to Disc.%
// or Qty), a new one goes on cell by cell. The look-up never empties what was
// typed for a batch that is not on file yet: those are the new batch's
// figures, and the save creates it from them. Shift+Enter adds a row at the
// end, Shift+Del takes the current one out; Ctrl and Alt keys move nothing.
void frmPurchaseReturn::cellEditorKeyDown(int col, int& keyCode, int& shift) {
    using namespace KeyCodes;
    if (leavesCell(keyCode) && editorValuePastLimit(col)) {
        keyCode = 0;
        return;
    }
    int caret = 0, length = 0;
    QString text;
    if (auto* box = qobject_cast<TextBoxControl*>(editorOf(col))) {
        caret = box->SelStart();
        text = box->Text();
    } else {
        caret = SelStart(*txtPacking);
        text = txtPacking->text();
    }
    length = int(text.size());
    // The cf editor keeps Right to itself only at the end of its text.
    if (col == Cf && keyCode == vbKeyRight && shift == 0 && caret < length) {
        keyCode = 0;
        return;
    }
    auto refresh = [this] { return sbFillBatchDetails(cell(Batch), cell(Code), false); };
    auto to = [this](int c) { flxProduct->setCol(c); };
    auto next = [to, col] { to(col + 1); };
    auto back = [this] { previousEntryColumn(); };
    auto refreshBack = [refresh, back] {
        refresh();
        back();
    };
    const int discCol = gBlnSkipDiscPerR ? Qty : DiscPer;
    auto toQty = [refresh, to, col] { to(refresh() ? int(Qty) : col + 1); };
    auto toDisc = [refresh, to, col, discCol] { to(refresh() ? discCol : col + 1); };
    auto fromRate = [refresh, to, col, discCol] { to(refresh() ? discCol : col + (gBlnSkipDiscPerR ? 2 : 1)); };
    // The row's end: the next row's code, or a new row from the last.
    auto lineEnd = [this, col] {
        commitEditor(col);
        nextRowOrNew(true);
    };
    // The free cell is next while free goods are taken and shown (a recalled
    // return keeps its free goods in a hidden column once the company's switch is off).
    const bool freeNext = blnShowFree && !gBlnSkipFreeR && flxProduct->ColWidth(Free) > 15;
    EditorKeys keys{.caret = caret,
                    .length = length,
                    .shiftEnter = [this] { ProdNewRow(); },
                    .upDown = [this](int delta) { enterRow(delta); },
                    .shiftDelete =
                        [this, col] {
                            if (auto* box = qobject_cast<TextBoxControl*>(editorOf(col))) box->setText(QString());
                            ProdDeleteRow();
                        }};
    // A cell's Enter, Left (at the start) and Right (at the end), and its Shift+Left when it has one.
    const auto moves = [&keys](std::function<void()> enter, std::function<void()> left, std::function<void()> right,
                               std::function<void()> shiftLeft = {}) {
        keys.enter = std::move(enter);
        keys.left = std::move(left);
        keys.right = std::move(right);
        keys.shiftLeft = std::move(shiftLeft);
    };
    switch (col) {
    case TaxPer:
    case AstPer:
    case VatPer: moves(next, refreshBack, next); break;
    case Mrp:
    case SalesRate: moves(toQty, back, toQty, refreshBack); break;
    case DiscPer: moves(toQty, refreshBack, toQty); break;
    case PurRate: moves(fromRate, back, fromRate, refreshBack); break;
    case Cf:
        moves(toDisc, refreshBack, toDisc);
        keys.shiftRight = next;
        break;
    case Packing: {
        const bool single = singlePacking(text);
        keys.enter = [single, toDisc, next] { single ? toDisc() : next(); };
        keys.left = [refresh, to, col] {
            refresh();
            to(col - 2);
        };
        keys.shiftLeft = refreshBack;
        keys.right = [single, refresh, to, col, discCol] {
            const bool found = refresh();
            if (single) to(found ? discCol : col + 2);
            else to(found ? int(Qty) : col + 1);
        };
        // Shift+Right takes only an empty text, not blanks, for no pack.
        keys.shiftRight = [text, to, col] { to(text.isEmpty() || isSinglePack(text) ? col + 2 : col + 1); };
        keys.shiftDelete = [this] { ProdDeleteRow(); };  // the packing typed stays in the editor
        break;
    }
    case Qty:
        keys.enter = [freeNext, next, lineEnd] { freeNext ? next() : lineEnd(); };
        // A return against an invoice keeps the cursor in its quantities.
        keys.left = [this, to] {
            if (leadingWholeNumber(txtRefNo->Text()) == 0) to(Mrp);
        };
        keys.shiftLeft = refreshBack;
        keys.right = [freeNext, next] {
            if (freeNext) next();
        };
        break;
    case Free: moves(lineEnd, back, [] {}); break;
    default:
        return;
    }
    editorKey(keyCode, shift, keys);
}

// The cf cell's keys as the cf editor once had them: no limit, the look-up
// before each move, Left and Shift+Left back to the batch when it is on file.
void frmPurchaseReturn::sbCfKeyNavigate(int& keyCode, int& shift) {
    const int col = flxProduct->Col();
    auto refresh = [this] { return sbFillBatchDetails(cell(Batch), cell(Code), false); };
    auto toQty = [this, refresh, col] { flxProduct->setCol(refresh() ? int(Qty) : col + 1); };
    editorKey(keyCode, shift,
              {.caret = txtCf->SelStart(),
               .length = int(txtCf->Text().size()),
               .enter = toQty,
               .shiftEnter = [this] { ProdNewRow(); },
               .left =
                   [this, refresh] {
                       refresh();
                       previousEntryColumn();
                   },
               .shiftLeft = [this, refresh, col] { flxProduct->setCol(refresh() ? int(Batch) : col - 1); },
               .right = toQty,
               .upDown = [this](int delta) { enterRow(delta); },
               .shiftDelete =
                   [this] {
                       txtCf->setText(QString());
                       ProdDeleteRow();
                   }});
}

// The batch list's and the expiry picker's keys. Enter (and Right at the end
// of the batch, Shift+Right) looks the row's batch up: one on file brought its
// figures and the cursor jumps past them to Disc.% (Qty with
// gBlnSkipDiscPerR), a new one goes on to the next cell for its figures. The
// expiry picker keeps its plain arrows; the batch list its plain Up and Down.
void frmPurchaseReturn::editorKeyDown(int col, int& keyCode, int& shift) {
    if (col >= Packing) {
        cellEditorKeyDown(col, keyCode, shift);
        return;
    }
    const int discCol = gBlnSkipDiscPerR ? Qty : DiscPer;
    auto onFrom = [this, col, discCol](bool found) {
        if (found) {
            if (flxProduct->Col() == col) flxProduct->setCol(discCol);
        } else if (flxProduct->Col() < Amount) {
            flxProduct->setCol(flxProduct->Col() + 1);
        }
    };
    EditorKeys keys{.anyModifiers = false,
                    .shiftEnter = [this] { ProdNewRow(); },
                    .shiftUpDown = [this](int delta) { enterRow(delta); },
                    .shiftDelete = [this] { ProdDeleteRow(); }};
    if (col == Batch) {
        // Right looks up the batch the row held; the cell takes the list's text as it is left.
        auto right = [this, onFrom] { onFrom(sbFillBatchDetails(cell(Batch), cell(Code), false)); };
        keys.caret = bcBatch->SelStart();
        keys.length = int(bcBatch->Text().size());
        keys.enter = [this, onFrom] {
            // The list takes a typed entry as picked before its keys, and the pick took the batch already.
            const bool picked = cell(Batch) == bcBatch->Text();
            const bool found = picked ? batchOnFile() : takeBatch();
            if (found) hideEditor(bcBatch);
            onFrom(found);
        };
        keys.left = [this] { backToEntryColumn(flxProduct, Code); };
        keys.shiftLeft = keys.left;
        keys.right = right;
        keys.shiftRight = right;
        keys.shiftDelete = [this] {
            bcBatch->setText(QString());
            ProdDeleteRow();
        };
    } else {
        // A stored batch's expiry is its own: the picker is put away before the cursor moves on.
        auto enter = [this, onFrom] {
            const bool found = sbFillBatchDetails(cell(Batch), cell(Code), false);
            if (found) hideEditor(dpExpiry);
            onFrom(found);
        };
        keys.enter = enter;
        keys.shiftRight = enter;
        keys.shiftLeft = [this] { flxProduct->setCol(flxProduct->Col() - 1); };
    }
    editorKey(keyCode, shift, keys);
}

void frmPurchaseReturn::codeKeyDown(int& keyCode, int& shift) {
    const QString text = TxtCode->text();
    if (keyCode == KeyCodes::vbKeyUp || keyCode == KeyCodes::vbKeyDown) blnArrowMove = true;
    editorKey(keyCode, shift,
              {.anyModifiers = false,
               .caret = SelStart(*TxtCode),
               .length = int(text.size()),
               .enter =
                   [this, text] {
                       if (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0'))) {
                           if (flxProduct->Row() == flxProduct->Rows() - 1) ProdNewRow();
                           else moveToRow(1);
                       } else if (text.trimmed().isEmpty() && !blnCodeFound) {
                           flxProduct->setCol(Product);
                       } else {
                           flxProduct->setCol(Batch);
                       }
                   },
               .shiftEnter = [this] { ProdNewRow(); },
               .right = [this] { flxProduct->setCol(Batch); },
               .shiftRight = [this] { flxProduct->setCol(Batch); },
               .upDown =
                   [this](int delta) {
                       if (rowWithin(delta)) {
                           hideEditor(TxtCode);
                           flxProduct->setRow(flxProduct->Row() + delta);
                           blnArrowMove = false;
                           gridEnterCell();
                       }
                   },
               .shiftDelete = [this] { ProdDeleteRow(); }});
}
