// The counter-sales grids' cell editors: a cell entered opens the box or list
// over it, a cell left writes what was typed and prices the line again, the
// keys move between cells and rows, and rows are added and removed.

#include "sales/frmCounterSales.h"

#include "core/books/BillBounds.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "core/stock/BatchLists.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"
#include "platform/Twips.h"
#include "sales/CounterSalesPricing.h"
#include "sales/frmCounterSalesParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace CounterSalesParts;

// ---- editors ----------------------------------------------------------------------------------

bool frmCounterSales::freeEntry() const { return gSalesFree && !gBlnSkipFree; }

void frmCounterSales::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmCounterSales::hideEditors() {
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(TxtFree),
                       static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtDisc), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(bcUnit), static_cast<QWidget*>(bcSalesRate)})
        hideEditor(w);
}

void frmCounterSales::placeEditor(QWidget* editor) {
    FlexGrid* g = objCurGrid;
    const QPoint at = g->mapTo(this, QPoint(Twips::toPixels(g->CellLeft()), Twips::toPixels(g->CellTop())));
    editor->setGeometry(QRect(at, QSize(Twips::toPixels(g->CellWidth()), Twips::toPixels(g->CellHeight()))));
    editor->show();
    editor->raise();
    editor->setFocus();
    // A figure cell opens with its figure selected: what is typed replaces it.
    for (QLineEdit* figure : {TxtQty, TxtFree, TxtRate, txtDisc})
        if (editor == figure) figure->selectAll();
}

// A discount typed into the current line (an amount) that would take off more
// than the line's value, named as the box holds it.
std::optional<QString> frmCounterSales::discountRefusal(const QString& typed) const {
    CounterSalesLine l = lineOfRow(objCurGrid, objCurGrid->Row());
    const auto taken = [&](Money figure, bool) -> std::optional<Money> {
        if (l.productCode.isEmpty() || l.batchCode.isEmpty()) return std::nullopt;
        l.disc = figure;
        CounterSalesPricing pricing(gConn, CounterPricingSettings::current(), billDate());
        l.category = pricing.category(l.productCode, l.batchCode);
        pricing.price(l);
        return l.discAmt;
    };
    return BillBounds::lineDiscount(QStringLiteral("Disc"), typed, false,
                                    BillBounds::lineValue(l.rate, l.qty), taken);
}

std::optional<QString> frmCounterSales::figureRefusal(int col, const QString& typed) const {
    if (col != kQty && col != kFree && col != kRate && col != kDisc) return std::nullopt;
    FlexGrid* const g = objCurGrid;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return std::nullopt;
    return BillBounds::lineFigure(g->TextMatrix(0, col).trimmed(), typed, [&] {
        // The line as leaving the cell writes and prices it.
        CounterSalesLine l = lineOfRow(g, row);
        switch (col) {
        case kQty: l.qty = qtyOf(typed); break;
        case kFree: l.freeQty = qtyOf(typed); break;
        case kRate: l.rate = moneyOf(typed); break;
        default: l.disc = moneyOf(typed); break;
        }
        const Money value = l.rate * l.qty, freeValue = l.rate * l.freeQty;
        QList<Money> figures{value, freeValue, l.disc};
        Money amount = value + freeValue;
        // A line's taxes come nowhere near a hundred times its goods: a line
        // well within the columns is not priced here again.
        if (!(value.abs() + freeValue.abs()).fitsColumn() || !((value.abs() + freeValue.abs()) * 100).fitsColumn()) {
            if (!l.productCode.isEmpty() && !l.batchCode.isEmpty()) {
                try {
                    CounterSalesPricing pricing(gConn, CounterPricingSettings::current(), billDate());
                    l.category = pricing.category(l.productCode, l.batchCode);
                    pricing.price(l);
                    amount = l.amount;
                    figures << l.rate * l.qty << l.amount << l.vatAmt << l.cessAmt << l.tax1Amt << l.tax2Amt
                            << l.tax3Amt;
                } catch (const ConversionError&) {
                    throw;  // past what the program works out
                } catch (const std::exception&) {
                    // The slabs not read: the goods' own figures decide (the leave prices the line and tells why).
                }
            }
        }
        // ... and the bill with its other lines.
        Money bill = amount;
        for (int r = 1; r < g->Rows(); ++r)
            if (r != row) bill += moneyOf(g->TextMatrix(r, kAmount));
        figures << bill;
        return figures;
    });
}

// What a click on another cell, Tab, a button or closing refuses: a figure no
// document holds, or a discount past the whole line (as the discount's keys
// refuse it). A pricing read that fails refuses nothing here: the line's
// pricing tells it as the figure is written.
std::optional<QString> frmCounterSales::leaveRefusal(int col, const QString& typed) const {
    auto refusal = figureRefusal(col, typed);
    if (!refusal && col == kDisc) {
        try {
            refusal = discountRefusal(typed);
        } catch (const ConversionError&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    return refusal;
}

bool frmCounterSales::figureRefused(int col) {
    auto* box = qobject_cast<QLineEdit*>(editorOf(col));
    if (!box || !box->isVisible() || (col == kFree && gBlnSkipFree) || (col == kRate && !gRateEdit)) return false;
    if (!BillBounds::refuseLeaving(box, leaveRefusal(col, box->text()), windowTitle())) return false;
    objCurGrid->setCol(col);
    box->setFocus();
    return true;
}

void frmCounterSales::ProdEnterCell(FlexGrid* grid) {
    if (grid != objCurGrid || gridDisabled(grid) || grid->Row() < 1 || hidingEditor_) return;
    if (grid->holdsScrolledEditors()) return;  // the editor a scroll put away keeps what was typed
    // A column 15 twips wide or less is passed over.
    const bool shown = grid->ColWidth(grid->Col()) > 15;
    switch (grid->Col()) {
    case kCode:
        if (!shown) {
            grid->setCol(kProduct);
            return;
        }
        TxtCode->setText(cell(kCode));
        placeEditor(TxtCode);
        return;
    case kProduct:
        if (blnCodeFound || !shown) {
            grid->setCol(kBatch);
            return;
        }
        if (ProductLookup* list = gProductCache()) {
            // Under the current cell, a code and a name column of 1000 twips each.
            list->MoveMe(int(std::lround(GiveCellLeft(grid))), int(std::lround(GiveCellTop(grid))), 1000);
            list->Show();
            // A pick writes the code and name as the list gives them (a code is never read as a bar
            // code here); cancelled over an emptied search box, the list names nothing and the line goes on.
            const QVariant code = list->GetSelectedCode();
            const QVariant name = list->GetSelectedName();
            if (!code.isNull()) setCell(kCode, code.toString());
            if (!name.isNull()) setCell(kProduct, name.toString());
            SelectMGFR(cell(kCode));
            if (code.isNull() && name.isNull())
                CmdSave->setFocus();  // cancelled: the line stays as it was, and the bill may be saved
            else
                grid->setCol(kBatch);
        }
        return;
    case kBatch:
        if (!shown) {
            grid->setCol(kPacking);
            return;
        }
        sbFillBatches(gConn, cell(kCode).trimmed(), billDate(), *bcBatch, false, !(blnNewBill && gBlnHideNoStock));
        // The line's own batch is selected; a line without one gets none proposed.
        bcBatch->setListIndex(bcBatch->ListTextIndex(cell(kBatch)));
        placeEditor(bcBatch);
        return;
    case kExpiry:
        sbShowRowExpiry();
        return;
    case kPacking:
        if (!shown) {
            grid->setCol(kQty);
            return;
        }
        SelectBatch(cell(kCode), cell(kBatch));
        SelectUnit();
        placeEditor(bcUnit);
        return;
    case kQty:
        if (!shown) {
            grid->setCol(kFree);
            return;
        }
        // The quantity is checked against this line's batch, whichever batch was picked last.
        sbShowBatchStock(cell(kCode), cell(kBatch));
        TxtQty->setText(cell(kQty));
        placeEditor(TxtQty);
        return;
    case kFree:
        if (!shown) {
            grid->setCol(kRate);
            return;
        }
        if (gBlnSkipFree) return;
        sbShowBatchStock(cell(kCode), cell(kBatch));
        TxtFree->setText(cell(kFree));
        placeEditor(TxtFree);
        return;
    case kMultiRate:
        if (!shown) {
            grid->setCol(kRate);
            return;
        }
        bcSalesRate->setListIndex(bcSalesRate->ListTextIndex(cell(kMultiRate)));
        if (bcSalesRate->ListIndex() < 0) bcSalesRate->setText(QString());
        placeEditor(bcSalesRate);
        return;
    case kRate:
        if (!gRateEdit) return;
        TxtRate->setText(cell(kRate));
        placeEditor(TxtRate);
        return;
    case kDisc:
        txtDisc->setText(cell(kDisc));
        placeEditor(txtDisc);
        return;
    default:
        return;
    }
}

void frmCounterSales::sbShowRowExpiry() {
    const QVariant d =
        gConn.scalar(QStringLiteral("SELECT expirydate FROM productbatch WHERE batchcode = ? AND pcode = ?"),
                     {cell(kBatch).trimmed(), cell(kCode).trimmed()});
    setCell(kExpiry, monthText(d.toDate()));
}

// A button pressed (or its key) while an editor is open: what was typed counts,
// unless it is a figure no document holds (told, the editor kept open on it).
bool frmCounterSales::commitPending() {
    if (objCurGrid) objCurGrid->bringBackScrolledEditors();
    const bool open = objCurGrid && !gridDisabled(objCurGrid) && objCurGrid->Row() >= 1;
    if (open && figureRefused(objCurGrid->Col())) return false;
    if (open && commitEditor(objCurGrid->Col())) refreshLine();
    hideEditors();
    return true;
}

// Writes a visible editor's value into its cell; true when it did.
bool frmCounterSales::commitEditor(int col) {
    switch (col) {
    case kCode:
        if (!TxtCode->isVisible()) return false;
        if (TxtCode->text().trimmed() != cell(kCode).trimmed() || cell(kProduct).isEmpty()) {
            lookUpCode(TxtCode->text());
            if (!blnCodeFound) setCell(kCode, TxtCode->text().trimmed());
        }
        return true;
    case kBatch: {
        if (!bcBatch->isVisible()) return false;
        const QString text = bcBatch->Text();
        const int item = bcBatch->ListTextIndex(text);
        bcBatch->setListIndex(item);
        if (item < 0) bcBatch->setText(QString());
        if (bcBatch->Text() != cell(kBatch)) SelectBatch(cell(kCode), bcBatch->Text());
        setCell(kBatch, bcBatch->Text());
        sbShowBatchStock(cell(kCode), cell(kBatch));
        return true;
    }
    case kPacking:
        if (!bcUnit->isVisible()) return false;
        if (bcUnit->ListTextIndex(bcUnit->Text()) >= 0)
            bcUnit->setListIndex(bcUnit->ListTextIndex(bcUnit->Text()));
        else if (bcUnit->ListCount() > 1)
            bcUnit->setListIndex(bcUnit->ListTextIndex(kSingle));
        else if (bcUnit->ListCount() == 1)
            bcUnit->setListIndex(0);
        unitChanged();
        setCell(kPacking, bcUnit->Text());
        sbShowBatchStock(cell(kCode), cell(kBatch));
        return true;
    case kQty:
        if (!TxtQty->isVisible()) return false;
        if (figureRefusal(kQty, TxtQty->text())) return false;  // never written: no cell shows a wrapped figure
        setCell(kQty, fnFormatNumber(qtyOf(TxtQty->text()).roundedHalfAway(3).toString()));
        return true;
    case kFree:
        if (!TxtFree->isVisible() || gBlnSkipFree) return false;
        if (figureRefusal(kFree, TxtFree->text())) return false;  // never written: no cell shows a wrapped figure
        setCell(kFree, fnFormatNumber(qtyOf(TxtFree->text()).roundedHalfAway(3).toString()));
        return true;
    case kMultiRate: {
        if (!bcSalesRate->isVisible()) return false;
        const int item = bcSalesRate->ListTextIndex(bcSalesRate->Text());
        bcSalesRate->setListIndex(item);
        if (item < 0) bcSalesRate->setText(QString());
        const bool changed = bcSalesRate->Text() != cell(kMultiRate);
        setCell(kMultiRate, bcSalesRate->Text());
        if (changed && item >= 0) SelectBatch(cell(kCode), cell(kBatch));
        return true;
    }
    case kRate:
        if (!TxtRate->isVisible() || !gRateEdit) return false;
        if (figureRefusal(kRate, TxtRate->text())) return false;  // never written: no cell shows a wrapped figure
        setCell(kRate, rateText(objCurGrid, moneyOf(TxtRate->text())));
        return true;
    case kDisc:
        if (!txtDisc->isVisible()) return false;
        if (figureRefusal(kDisc, txtDisc->text())) return false;  // never written: no cell shows a wrapped figure
        // Three decimals: what a posted line's discount column holds.
        setCell(kDisc, plain(moneyOf(txtDisc->text()).roundedHalfAway(3)));
        return true;
    default:
        return false;
    }
}

QWidget* frmCounterSales::editorOf(int col) const {
    switch (col) {
    case kCode: return TxtCode;
    case kBatch: return bcBatch;
    case kPacking: return bcUnit;
    case kQty: return TxtQty;
    case kFree: return TxtFree;
    case kMultiRate: return bcSalesRate;
    case kRate: return TxtRate;
    case kDisc: return txtDisc;
    default: return nullptr;
    }
}

// The line worked out again and the totals summed again.
void frmCounterSales::refreshLine() {
    priceRow(objCurGrid, objCurGrid->Row());
    ProdShowCross();
    ProdNetAmt();
}

void frmCounterSales::ProdLeaveCell(FlexGrid* grid) {
    if (grid != objCurGrid || gridDisabled(grid) || grid->Row() < 1) return;
    grid->bringBackScrolledEditors();  // what a scroll put away is written now
    const int col = grid->Col();
    // A figure no document holds is told and left out: the line keeps its own.
    if (auto* box = qobject_cast<QLineEdit*>(editorOf(col)); box && box->isVisible()) {
        if (BillBounds::refuseLeaving(box, figureRefusal(col, box->text()), windowTitle())) {
            hideEditor(box);
            return;
        }
    }
    if (commitEditor(col))
        if (QWidget* editor = editorOf(col)) hideEditor(editor);
    refreshLine();
}

// An editor losing the focus to something other than the grid's own moves (a
// button, another window) keeps what was typed in its cell.
void frmCounterSales::editorFocusOut(QWidget* editor) {
    if (hidingEditor_ || !editor->isVisible() || gridDisabled(objCurGrid)) return;
    if (editorOf(objCurGrid->Col()) != editor) return;
    // A discount past the line stays in its box, told when its cell is left.
    if (editor == txtDisc && leaveRefusal(kDisc, txtDisc->text())) return;
    if (commitEditor(objCurGrid->Col())) refreshLine();
}

// The stock of the batch last picked against a quantity typed; equal passes.
bool frmCounterSales::quantityRefused(Quantity quantity, QWidget* editor, int col) {
    if (Quantity::fromLeadingNumber(lblStockQty->text()) >= quantity) return false;
    MsgBox::show(QStringLiteral("Entered Quantity is Greater than Delivered Quantity"), MsgBox::OkOnly, kCaption, this);
    objCurGrid->setCol(col);
    editor->setFocus();
    return true;
}

void frmCounterSales::editorKeyDown(QWidget* editor, int& keyCode, int& shift) {
    using namespace KeyCodes;
    if (shift != 0 && shift != ShiftMask) return;  // Ctrl and Alt keys are the window's
    const bool shifted = shift == ShiftMask;
    FlexGrid* g = objCurGrid;
    const int row = g->Row();
    const int last = g->Rows() - 1;
    auto* box = qobject_cast<QLineEdit*>(editor);
    auto* list = qobject_cast<BCombo*>(editor);
    const int caret = box ? SelStart(*box) : list->SelStart();
    const int length = box ? int(box->text().size()) : int(list->Text().size());
    const bool atStart = caret == 0;
    const bool atEnd = caret >= length;
    auto consume = [&keyCode] { keyCode = 0; };
    auto go = [g](int col) { g->setCol(col); };

    // Rows: Up and Down in the text boxes, Shift+Up and Shift+Down everywhere.
    if ((keyCode == vbKeyUp || keyCode == vbKeyDown) && (box || shifted)) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        consume();
        if (figureRefused(g->Col())) return;
        if (target >= 1 && target <= last) {
            g->setRow(target);
            if (editor == TxtCode && !shifted) TxtCode->setText(cell(kCode));
            ProdEnterCell(g);
        }
        return;
    }
    if (shifted && keyCode == vbKeyReturn) {
        consume();
        ProdNewRow(false);
        return;
    }
    if (shifted && keyCode == vbKeyDelete) {
        consume();
        ProdDeleteRow();
        return;
    }
    const bool enter = keyCode == vbKeyReturn;
    const bool left = keyCode == vbKeyLeft && (shifted || atStart);
    const bool right = keyCode == vbKeyRight && (shifted || atEnd);
    // The rate and discount boxes take Right wherever the caret stands.
    const bool anyRight = keyCode == vbKeyRight && (editor == TxtRate || editor == txtDisc);
    if (!enter && !left && !right && !anyRight) return;
    // A figure no document holds keeps the cell, for the clerk to mend.
    if (editor == TxtQty || editor == TxtFree || editor == TxtRate || editor == txtDisc) {
        if (figureRefused(g->Col())) {
            consume();
            return;
        }
    }

    if (editor == TxtCode) {
        if (left) return;
        consume();
        const QString text = TxtCode->text();
        // A maker's code (all digits, no product's code) is taken at once and
        // goes on to the next row, as a code starting with "0" does.
        const auto scanned = [&] {
            if (blnCodeFound || !barcodeOfDigits(text)) return false;
            lookUpCode(text);
            return blnCodeFound;
        };
        if (enter && text.trimmed().isEmpty())
            go(blnCodeFound ? kBatch : kProduct);
        else if (enter && (text.startsWith(QLatin1Char('0')) || scanned()))
            ProdNewRow(true);
        else
            go(kBatch);
    } else if (editor == bcBatch) {
        consume();
        if (enter) setCell(kBatch, bcBatch->Text());
        go(left ? kCode : kPacking);
    } else if (editor == bcUnit) {
        consume();
        go(left ? kBatch : kQty);
    } else if (editor == TxtQty || editor == TxtFree) {
        const bool qty = editor == TxtQty;
        if (left) {
            consume();
            if (qty) go(kPacking);
            else if (!gBlnSkipFree) go(kQty);
            return;
        }
        consume();
        if (shifted) {  // Shift+Right
            if (qty && !gBlnSkipFree)
                go(kFree);
            else if (gRateEdit)
                go(kMultiRate);
            return;
        }
        if (enter) {
            const Quantity tested = qty ? qtyOf(TxtQty->text()) : qtyOf(cell(kQty)) + qtyOf(TxtFree->text());
            if (quantityRefused(tested, editor, qty ? kQty : kFree)) return;
        }
        if (qty && freeEntry())
            go(kFree);
        else if (gBlnMultiSaleRate && g->ColWidth(kMultiRate) > 15)  // the rate type is typed only where it shows
            go(kMultiRate);
        else if (gRateEdit)
            go(kRate);
        else if (enter)
            ProdNewRow(true);
    } else if (editor == bcSalesRate) {
        consume();
        if (enter) {
            // The type taken into the line, which is priced again when it changed.
            commitEditor(kMultiRate);
            if (gRateEdit) {
                go(kRate);
            } else {
                ProdNewRow(true);
                go(kCode);
            }
        } else if (left) {
            go(freeEntry() ? kFree : kQty);
        } else if (gRateEdit || shifted) {
            go(kRate);
        }
    } else if (editor == TxtRate) {
        if (left) {
            consume();
            go(gBlnMultiSaleRate ? kMultiRate : freeEntry() ? kFree : kQty);
        } else if (enter || (keyCode == vbKeyRight && !shifted)) {
            consume();
            go(kDisc);
        }
    } else if (editor == txtDisc) {
        // A discount past the whole line is refused before the cursor moves on.
        if ((enter || left || shifted || atStart) &&
            BillBounds::refuseLeaving(txtDisc, discountRefusal(txtDisc->text()), windowTitle())) {
            consume();
            txtDisc->setFocus();
            return;
        }
        if (enter) {
            consume();
            if (row == last) {
                ProdNewRow(false);
            } else {
                g->setRow(row + 1);
                go(kCode);
                ProdEnterCell(g);
            }
        } else if (left) {
            consume();
            go(shifted ? kCf : kRate);
        } else if (shifted) {
            consume();
            if (!gBlnSkipFree)
                go(kTaxable);
            else if (gRateEdit)
                go(kMrp);
        } else if (atStart) {
            consume();
            go(kTaxable);
        }
    }
}

void frmCounterSales::ProdNewRow(bool toNext) {
    FlexGrid* g = objCurGrid;
    blnCodeFound = false;
    if (toNext && g->Row() < g->Rows() - 1) {
        g->setRow(g->Row() + 1);
        g->setCol(kCode);
        ProdEnterCell(g);
        return;
    }
    g->setRows(g->Rows() + 1);
    const int r = g->Rows() - 1;
    g->setTextMatrix(r, kSlNo, QString::number(r));
    g->setTextMatrix(r, kMark, QStringLiteral("x"));
    g->setRow(r);
    g->setCol(kCode);
    ProdEnterCell(g);
}

void frmCounterSales::ProdDeleteRow() {
    FlexGrid* g = objCurGrid;
    DisableGrid();
    hideEditors();
    const int row = g->Row();
    const int last = g->Rows() - 1;
    int land = row == last && row > 1 ? row - 1 : row;
    if (last <= 1) {
        g->setRows(1);
        g->setRows(2);
        g->setTextMatrix(1, kMark, QStringLiteral("x"));
        land = 1;
    } else {
        g->RemoveItem(row);
    }
    ProdSlNoRow();
    if (g == flxPostProduct)
        for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, kSlNo, QString::number(r));
    g->setRow(land);
    // The line that takes the removed one's place opens on the same column; the
    // blank line left when the only one goes, on its code.
    if (last <= 1) g->setCol(kCode);
    EnableGrid();
    g->setFocus();
    ProdEnterCell(g);
    ProdNetAmt();
}

void frmCounterSales::ProdSlNoRow() {
    for (int r = 1; r < flxProduct->Rows(); ++r) flxProduct->setTextMatrix(r, kSlNo, QString::number(r));
}
