// The sales window's product grid: its cells' entry and leaving, the code,
// batch, rate and quantity boxes, the line's figures, and the dosage column.

#include "sales/frmnewsales.h"

#include "core/books/BillBounds.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/ui/EntryWindowParts.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/StockMovements.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "sales/BatchPricing.h"
#include "sales/DosagePrint.h"
#include "sales/LineFigures.h"
#include "sales/ReturnLimits.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesLookups.h"
#include "sales/SalesMrp.h"
#include "sales/SalesTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <exception>

using namespace KeyCodes;

namespace {

QString number(Money m) { return fnFormatNumber(m); }

}  // namespace

// ---- product grid ------------------------------------------------------------------------------

QString frmnewsales::cell(int row, int col) const {
    return col < flxProd->Cols() && row < flxProd->Rows() ? flxProd->TextMatrix(row, col) : QString();
}

void frmnewsales::setCell(int row, int col, const QString& text) {
    if (col < flxProd->Cols() && row < flxProd->Rows()) flxProd->setTextMatrix(row, col, text);
}

bool frmnewsales::returnAgainstInvoice() const {
    return mode_.isReturn() && LineFigures::cellValue(txtEstNo->text()).isPositive();
}

bool frmnewsales::fromDeliveryNote() const { return !LineFigures::cellValue(txtDCNo->text()).isZero(); }

void frmnewsales::placeOver(QWidget* editor, bool withHeight) {
    FlexGrid* grid = qobject_cast<FlexGrid*>(editor->parentWidget()->findChild<FlexGrid*>());
    if (!grid) return;
    const QPoint origin = grid->pos();
    const int left = Twips::toPixels(grid->CellLeft());
    const int top = Twips::toPixels(grid->CellTop());
    const int width = Twips::toPixels(grid->CellWidth());
    const int height = withHeight ? Twips::toPixels(grid->CellHeight()) : editor->height();
    editor->setGeometry(origin.x() + left, origin.y() + top, width, height);
    editor->raise();
}

// A list or box is hidden by disabling it, hiding it and enabling it again, so
// the focus does not stay on it.
void frmnewsales::hideEditor(QWidget* editor) {
    editor->setEnabled(false);
    editor->hide();
    editor->setEnabled(true);
}

void frmnewsales::flxProd_EnterCell() {
    if (blnViewOnly) return;
    const int row = flxProd->Row();
    const bool againstInvoice = returnAgainstInvoice();
    switch (flxProd->Col()) {
    case colCode:
        if (againstInvoice) {
            flxProd->setCol(colQty);
            return;
        }
        TxtCode->setText(cell(row, colCode));
        placeOver(TxtCode);
        TxtCode->show();
        codeBoxRow_ = row;
        if (TxtCode->isVisible() && TxtCode->isEnabled()) TxtCode->setFocus();
        break;
    case colProduct: {
        if (againstInvoice) return;
        if (ProductLookup* list = gProductCache()) {
            const QString typed = cell(row, colCode).trimmed();
            const QString known = typed.isEmpty() ? QString() : list->GetName(typed).toString();
            if (known == cell(row, colProduct)) {
                list->MoveMe(int(GiveCellLeft(flxProd)), int(GiveCellTop(flxProd)) - 25, 915);
                // A typed text that is no product's code shows the products it
                // names, or says there are none; only a pick made here is taken.
                const bool unknown = !typed.isEmpty() && known.isEmpty();
                if (!list->ShowMatching(unknown ? typed : QString())) {
                    if (unknown) {
                        tell(QStringLiteral("No product's code or name holds \"%1\".").arg(typed), nullptr);
                        flxProd->setCol(colCode);
                        return;
                    }
                } else if (list->GetSelectedCode().isNull()) {
                    // Esc: a typed text goes back to the code box, no product taken.
                    if (unknown) {
                        flxProd->setCol(colCode);
                        return;
                    }
                } else {
                    setCell(row, colCode, list->GetSelectedCode().toString());
                    const QVariant name = list->GetSelectedName();
                    if (!name.isNull()) setCell(row, colProduct, name.toString());
                }
            }
        }
        flxProd->setCol(colBatch);
        break;
    }
    case colBatch: {
        if (againstInvoice) return;
        batchOnEntry_ = cell(row, colBatch);
        placeOver(bcBatch);
        bcBatch->setEnabled(true);
        bcBatch->show();
        lblstkqty->setText(QString());
        lblstkqty->show();
        lbllstslrate->setText(QStringLiteral("Last Sales Rate : "));
        lbllstslrate->show();
        fillBatchList();
        const int at = bcBatch->ListTextIndex(cell(row, colBatch));
        if (!cell(row, colBatch).isEmpty()) bcBatch->setListIndex(at);
        const Money last = mode_.isInvoice()
                               ? GiveLastRate(gConn, mode_.type, cell(row, colCode), partyCode(), QString())
                               : Money();
        lbllstslrate->setText(QStringLiteral("Last Sales Rate : ") + LineFigures::plainText(last));
        bcBatch->setFocus();
        break;
    }
    case colQty:
        placeOver(Ntxtqr);
        Ntxtqr->setText(cell(row, colQty));
        dblQtyOnEntry = LineFigures::cellValue(Ntxtqr->Text());
        Ntxtqr->setEnabled(true);
        Ntxtqr->show();
        Ntxtqr->setFocus();
        break;
    case colFree:
        if (gSalesFree) {
            Ntxtqr->setText(LineFigures::freeEditorText(cell(row, colFree)));
            dblQtyOnEntry = LineFigures::cellValue(Ntxtqr->Text());
            placeOver(Ntxtqr);
            Ntxtqr->setEnabled(true);
            Ntxtqr->show();
            Ntxtqr->setFocus();
        } else if (bcBatch->isVisible()) {
            bcBatch->hide();
        }
        break;
    case colPack:
        if (againstInvoice) return;
        placeOver(bcBatch);
        bcBatch->setEnabled(true);
        bcBatch->show();
        SelectUnit(cell(row, colCode), cell(row, colBatch));
        // The batch's pack comes first: a cell that holds no number (empty, or
        // "Single", which the totals write into an empty Pack) opens on it.
        if (LineFigures::cellValue(cell(row, colPack)).isZero() && bcBatch->ListCount() > 0)
            bcBatch->setListIndex(0);
        bcBatch->setFocus();
        break;
    case colRate:
        if (againstInvoice) return;
        placeOver(cborate, false);
        // Wide enough for a rate type's whole name (a narrow box shows only its end).
        cborate->resize(std::max(cborate->width(), cborate->minimumSizeHint().width()), cborate->height());
        cborate->show();
        cborate->setEnabled(true);
        // The rate as its cell shows it, in the company's number format.
        cborate->setEditText(cell(row, colRate));
        cborate->setFocus();
        break;
    case colDisc:
        if (againstInvoice) return;
        Ntxtqr->setText(cell(row, colDisc));
        placeOver(Ntxtqr);
        Ntxtqr->show();
        Ntxtqr->setEnabled(true);
        Ntxtqr->setFocus();
        break;
    case colDosage:
        if (againstInvoice) return;
        if (flxProd->ColWidth(colDosage) > 0) {
            placeOver(BCDosage, false);
            BCDosage->show();
        }
        if (flxProd->Col() == colDosage && BCDosage->isVisible() && BCDosage->isEnabled()) BCDosage->setFocus();
        BCDosage->setText(cell(row, colDosage).trimmed());
        break;
    default:
        break;
    }
    if (flxProd->Col() != colCode) {
        ProdShowCross();
        return;
    }
    // The code cell works no foot, unless the cell just left changed its line
    // (a discount, a unit): the foot shown is always its lines'.
    if (footStale_) ProdShowCross();
    if (cell(flxProd->Row(), colCode).isEmpty()) {
        QCoreApplication::processEvents();
        codeBoxRow_ = flxProd->Row();
        TxtCode->show();
        TxtCode->setFocus();
    }
}

void frmnewsales::fillBatchList() {
    const QString product = cell(flxProd->Row(), colCode);
    if (!blnnewrec)
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, false, true);
    else if (mode_.isReturn())
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, true, true);
    else
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, false, !gBlnHideNoStock);
}

bool frmnewsales::takeScrolledEditor(bool refusedStops) {
    if (blnViewOnly || !flxProd->holdsScrolledEditors()) return true;
    flxProd->bringBackScrolledEditors();
    if (refusedStops && shownFigureRefused()) return false;
    flxProd_LeaveCell();
    if (footStale_) ProdShowCross();
    return true;
}

void frmnewsales::flxProd_LeaveCell() {
    if (blnViewOnly) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    // What the leave writes into its line outdates the foot until it is worked again.
    const QStringList before = rowTexts(row);
    const auto markFoot = qScopeGuard([this, row, &before] {
        if (rowTexts(row) != before) footStale_ = true;
    });
    intLastCol = col;
    const bool againstInvoice = returnAgainstInvoice();
    if (fromDeliveryNote() && (col == colCode || col == colProduct || col == colBatch || col == colPack)) return;
    switch (col) {
    case colCode:
        // In a return against an invoice the line's product is the invoice's: the
        // code box never opened, and its old text must not reach the cell.
        if (againstInvoice) break;
        if (!cell(row, colCode).isEmpty() && TxtCode->text().isEmpty()) TxtCode->setText(cell(row, colCode));
        setCell(row, colCode, masterProductCode(gConn, TxtCode->text()));
        TxtCode->hide();
        codeBoxRow_ = -1;
        break;
    case colProduct:
        // The pick went into the line as the cell was entered; the list's last
        // outcome, which may be another line's, is not taken again here.
        if (againstInvoice)
            setCell(row, colProduct,
                    SalesLookups::productName(gConn, cell(row, colCode)).value_or(QString()));
        break;
    case colBatch:
        if (againstInvoice) return;
        hideEditor(bcBatch);
        lblstkqty->hide();
        lbllstslrate->hide();
        // A text naming no batch of the list never reaches the line: it keeps
        // the batch it held.
        takeBatch(row, batchTextUnknown() ? batchOnEntry_ : bcBatch->Text());
        bcBatch->Clear();
        break;
    case colQty:
        if (fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) break;
        if (figureRefused(row, col, Ntxtqr->Text())) {
            Ntxtqr->hide();
            break;
        }
        // A click on another cell takes a returned quantity only within what the invoice left.
        if (returnAgainstInvoice()) holdQuantityToLimits(row, col);
        setCell(row, colQty, LineFigures::quantityCell(Ntxtqr->Text(), cell(row, colQty)));
        Ntxtqr->hide();
        break;
    case colFree:
        if (gSalesFree && returnAgainstInvoice()) holdQuantityToLimits(row, col);
        if (gSalesFree && !(fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) &&
            !figureRefused(row, col, Ntxtqr->Text()))
            if (const std::optional<QString> v = LineFigures::freeCell(Ntxtqr->Text())) setCell(row, colFree, *v);
        Ntxtqr->hide();
        break;
    case colPack:
        hideEditor(bcBatch);
        if (!againstInvoice) {
            setCell(row, colPack, bcBatch->Text());
            FillMRP();
            // The rate follows the unit: a rate that is one of the batch's own is
            // re-expressed per unit or pack; any other rate is the clerk's and
            // stays. The rate box's text belongs to the Rate cell last edited
            // (another line's, or the recall's): it never prices this line here.
            if (const auto batch = BatchPricing::readBatch(gConn, cell(row, colCode), cell(row, colBatch).trimmed())) {
                const QString rate = BatchPricing::unitRateText(cell(row, colRate), cell(row, colPack), *batch);
                if (!rate.isEmpty()) {
                    // The batch's rate for the unit: still the rate type's.
                    const QString type = rateTypeOf(row);
                    setCell(row, colRate, fnFormatNumber(rate));
                    keepRateType(row, type);
                }
            }
        }
        break;
    case colRate:
        if (!againstInvoice && !figureRefused(row, col, cborate->currentText())) rateRule();
        cborate->hide();
        break;
    case colDisc: {
        if (againstInvoice) {
            // The discount of a returned line is the invoice's; the box never opened.
            Ntxtqr->hide();
            break;
        }
        if (figureRefused(row, col, Ntxtqr->Text())) {
            Ntxtqr->hide();
            break;
        }
        const std::optional<Money> disc =
            LineFigures::discount(Ntxtqr->Text(), cell(row, colRate), cell(row, colQty));
        if (!disc) {
            MsgBox::show(QStringLiteral("Type mismatch"), MsgBox::Information, fnAppTitle(), this);
            Ntxtqr->hide();
            return;
        }
        setCell(row, colDisc, number(*disc));
        Ntxtqr->hide();
        break;
    }
    case colDosage:
        if (againstInvoice) break;
        setCell(row, colDosage, BCDosage->Text().trimmed());
        hideEditor(BCDosage);
        break;
    default:
        break;
    }
    if (!cell(row, colCode).isEmpty() && !cell(row, colBatch).isEmpty()) calcRow(row);
}

bool frmnewsales::figureRefused(int row, int col, const QString& typed) {
    if (row < 1 || row >= flxProd->Rows()) return false;
    if (col != colQty && col != colFree && col != colRate && col != colDisc) return false;
    // A rate type chosen in the rate box is no typed figure.
    if (col == colRate && chosenRateType() >= 0) return false;
    auto refusal = BillBounds::lineFigure(flxProd->TextMatrix(0, col).trimmed(), typed, [&] {
        // The line as leaving the cell writes it (a rate of 0 leaves the rate as it is).
        SalesLine line = lineAt(row);
        if (col == colRate && LineFigures::cellValue(typed).isZero()) return QList<Money>();
        if (col == colQty) line.qty = LineFigures::quantityCell(typed, line.qty);
        if (col == colFree) line.free = LineFigures::freeCell(typed).value_or(line.free);
        if (col == colRate) line.rate = number(LineFigures::cellValue(typed));
        if (col == colDisc) line.discount = number(LineFigures::discount(typed, line.rate, line.qty).value_or(Money()));
        const Money rate = LineFigures::cellValue(line.rate);
        const Money gross = LineFigures::cellValue(line.qty) * rate;
        const Money freeGross = LineFigures::cellValue(line.free) * rate;
        QList<Money> figures{gross, freeGross, LineFigures::cellValue(line.discount)};
        Money amount = gross;
        // A line's taxes come nowhere near a hundred times its goods: a line
        // well within the columns is not priced twice.
        if (!(gross.abs() + freeGross.abs()).fitsColumn() ||
            !((gross.abs() + freeGross.abs()) * 100).fitsColumn()) {
            if (!line.code.trimmed().isEmpty() && !line.batch.trimmed().isEmpty()) {
                SalesLineTaxes taxes(gConn, taxSettings(), lineContext());
                (void)taxes.calculate(line, GiveCategory(gConn, line.code.trimmed()));
                amount = LineFigures::cellValue(line.amount);
                figures << amount << LineFigures::cellValue(line.tax);
            }
        }
        // ... and the bill with the other lines.
        Money bill = amount, billGross = gross;
        for (int r = 1; r < flxProd->Rows(); ++r) {
            if (r == row) continue;
            bill += LineFigures::cellValue(cell(r, colAmount));
            billGross += LineFigures::cellValue(cell(r, colQty)) * LineFigures::cellValue(cell(r, colRate));
        }
        figures << bill << billGross;
        return figures;
    });
    if (!refusal && col == colDisc) refusal = lineDiscountRefusal(row, typed);
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, fnAppTitle(), this);
    return true;
}

bool frmnewsales::shownFigureRefused() {
    const int row = flxProd->Row(), col = flxProd->Col();
    QWidget* editor = nullptr;
    if (Ntxtqr->isVisible() && figureRefused(row, col, Ntxtqr->Text())) editor = Ntxtqr;
    else if (cborate->isVisible() && col == colRate && figureRefused(row, colRate, cborate->currentText()))
        editor = cborate;
    if (!editor) return false;
    if (!focusInShown({editor}, QApplication::focusWidget())) editor->setFocus();
    return true;
}

std::optional<QString> frmnewsales::lineDiscountRefusal(int row, const QString& typed) {
    SalesLine line = lineAt(row);
    const Money value =
        BillBounds::lineValue(LineFigures::cellValue(line.rate), Quantity::fromLeadingNumber(line.qty));
    const auto taken = [&](Money, bool) -> std::optional<Money> {
        if (line.code.trimmed().isEmpty() || line.batch.trimmed().isEmpty()) return std::nullopt;
        const std::optional<Money> typedDiscount = LineFigures::discount(typed, line.rate, line.qty);
        if (!typedDiscount) return std::nullopt;           // not a figure: the leave tells it
        if (*typedDiscount <= value) return typedDiscount; // (a slab's per cent takes off no more)
        line.discount = number(*typedDiscount);
        SalesLineTaxes taxes(gConn, taxSettings(), lineContext());
        (void)taxes.calculate(line, GiveCategory(gConn, line.code.trimmed()));
        return LineFigures::cellValue(line.discount);
    };
    return BillBounds::lineDiscount(flxProd->TextMatrix(0, colDisc).trimmed(), typed, true, value, taken);
}

bool frmnewsales::exceedsDelivered(const QString& typed) {
    if (!LineFigures::exceedsDelivered(typed, dblQtyOnEntry)) return false;
    MsgBox::show(QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"), MsgBox::OkOnly, windowTitle(),
                 this);
    return true;
}

int frmnewsales::chosenRateType() const {
    const int i = cborate->findText(cborate->currentText(), Qt::MatchExactly);
    return i;
}

void frmnewsales::rateRule() {
    const int row = flxProd->Row();
    const QString text = cborate->currentText();
    const int type = chosenRateType();
    const Money typed = LineFigures::cellValue(text);
    if (typed.isZero() && type < 0) {
        if (cborate->count() > 0) {
            cborate->setCurrentIndex(0);
            cborate->setEditText(cborate->itemText(0));
        }
        return;
    }
    if (!typed.isZero()) {
        setCell(row, colRate, number(typed));
        keepRateType(row, QString());
        return;
    }
    const Money rate = BatchPricing::GetBatchRate(gConn, cborate->itemData(type).toString(), cell(row, colCode),
                                                  cell(row, colBatch).trimmed(), cell(row, colPack).trimmed());
    setCell(row, colRate, number(rate));
    keepRateType(row, cborate->itemText(type));
}

void frmnewsales::cborate_LostFocus() {
    const QString text = cborate->currentText();
    const int type = chosenRateType();
    const bool numeric = Money::parse(text.trimmed()).has_value();
    if (gRateEdit) {
        if (type < 0 && !numeric) cborate->setEditText(QStringLiteral("0"));
    } else if (numeric || type < 0) {
        cborate->setEditText(QStringLiteral("0"));
    }
    if (type < 0) return;
    const int row = flxProd->Row();
    const Money rate = BatchPricing::GetBatchRate(gConn, cborate->itemData(type).toString(), cell(row, colCode),
                                                  cell(row, colBatch).trimmed(), cell(row, colPack).trimmed());
    setCell(row, colRate, number(rate));
    keepRateType(row, cborate->itemText(type));
    FillMRP();
    hideEditor(cborate);
}

void frmnewsales::sbSetUnitRate() {
    const int row = flxProd->Row();
    const auto batch = BatchPricing::readBatch(gConn, cell(row, colCode), cell(row, colBatch));
    if (!batch) return;
    const QString unit = bcBatch->Text().trimmed();
    if (unit.isEmpty()) return;
    cborate->setEditText(BatchPricing::unitRateText(cborate->currentText(), unit, *batch));
}

void frmnewsales::FillMRP() {
    const int row = flxProd->Row();
    SalesLine line = lineAt(row);
    const Outcome out = SalesMrp::FillRowMRP(gConn, line);
    putLine(row, line);
    out.show(this);
}

void frmnewsales::SelectUnit(const QString& productCode, const QString& batchCode) {
    bcBatch->Clear();
    try {
        const auto batch = BatchPricing::readBatch(gConn, productCode, batchCode);
        if (!batch) return;
        for (const QString& unit : BatchPricing::unitsOf(*batch)) bcBatch->AddItem(unit);
        bcBatch->setListIndex(0);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmnewsales::takeBatch(int row, const QString& batch) {
    const bool priced = cell(row, colBatch) == batch && !LineFigures::cellValue(cell(row, colRate)).isZero();
    setCell(row, colBatch, batch);
    // The batch the line holds, taken again: its rate (typed or not) stays; the
    // rate box's text belongs to the Rate cell last edited, maybe another line's.
    if (priced) {
        FillMRP();
        return;
    }
    // The rate box shows a line's own rate while its Rate cell is edited; a batch
    // newly taken is priced by the window's rate type all the same.
    if (!priced && chosenRateType() < 0 && rateType_ >= 0 && rateType_ < cborate->count()) {
        cborate->setCurrentIndex(rateType_);
        cborate->setEditText(cborate->itemText(rateType_));
    }
    if (!blnnewrec) rateRule();
    cborate_LostFocus();
    FillMRP();
}

bool frmnewsales::batchTextUnknown() const {
    const QString text = bcBatch->Text();
    return !text.trimmed().isEmpty() && text != batchOnEntry_ && bcBatch->ListTextIndex(text) < 0;
}

bool frmnewsales::refusesBatchText() {
    if (flxProd->Col() != colBatch || !bcBatch->isVisible() || !batchTextUnknown()) return false;
    tell(QStringLiteral("No batch of the product is named \"%1\".").arg(bcBatch->Text().trimmed()), bcBatch);
    bcBatch->lineEdit()->selectAll();
    return true;
}

void frmnewsales::batchPicked() {
    if (!bcBatch->isVisible()) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    const QString shown = bcBatch->Text();
    // A line that held no batch when its batch cell opened loses what a pick
    // there gave it once the text is cleared.
    if (shown.isEmpty() && batchOnEntry_.isEmpty() && col == colBatch) {
        setCell(row, colBatch, QString());
        for (int c = colPack; c < flxProd->Cols(); ++c) setCell(row, c, QString());
    }
    lblstkqty->setText(QString());
    if (col != colBatch) return;
    if (!bcDepot->Text().isEmpty()) {
        const Quantity stock = GiveDepotStock(gConn, cell(row, colCode), shown,
                                              qint16(bcDepot->ItemData(bcDepot->ListIndex())));
        lblstkqty->setText(stock.toString());
    }
    const Money last = mode_.isInvoice() ? GiveLastRate(gConn, mode_.type, cell(row, colCode), partyCode(), shown)
                                         : Money();
    lbllstslrate->setText(QStringLiteral("Last Sales Rate : ") + LineFigures::plainText(last));
    // A batch picked from the list (by Enter, the arrows, its typed name or the
    // mouse) prices the line at once; choosing again the batch the line holds
    // changes nothing.
    if (bcBatch->ListIndex() < 0 || shown == cell(row, colBatch) || returnAgainstInvoice() || fromDeliveryNote() ||
        cell(row, colCode).trimmed().isEmpty())
        return;
    takeBatch(row, shown);
    calcRow(row);
    ProdShowCross();
}

SalesLine frmnewsales::lineAt(int row) const {
    SalesLine line;
    for (int c = colMark; c < flxProd->Cols() && c <= colDosage; ++c) line.setCell(c, cell(row, c));
    line.rateType = rateTypeOf(row);
    return line;
}

// A line's rate type is kept with its row, beside the rate it gave: it is the
// line's while its Rate cell still holds that rate (a rate typed over it, or
// written by anything else, is the line's own figure, of no rate type).
void frmnewsales::keepRateType(int row, const QString& type) {
    if (row < 1 || row >= flxProd->Rows()) return;
    flxProd->setRowKey(row, type.isEmpty() ? QString() : type + QLatin1Char('\t') + cell(row, colRate));
}

QString frmnewsales::rateTypeOf(int row) const {
    if (row < 1 || row >= flxProd->Rows()) return {};
    const QString kept = flxProd->rowKey(row);
    const qsizetype tab = kept.indexOf(QLatin1Char('\t'));
    if (tab < 0 || kept.mid(tab + 1) != cell(row, colRate)) return {};
    return kept.left(tab);
}

// The cell of row r the user must fill in before the line can be saved (Code
// when the row holds no product), or -1 for a complete line.
int frmnewsales::lineFault(int row) const { return lineFault(lineAt(row)); }

int frmnewsales::lineFault(const SalesLine& line) const {
    if (line.code.trimmed().isEmpty()) return colCode;
    return SalesTotalsCalc::faultColumn(line, flxProd->Cols() > colDosage);
}

void frmnewsales::putLine(int row, const SalesLine& line) {
    for (int c = colMark; c < flxProd->Cols() && c <= colDosage; ++c)
        if (cell(row, c) != line.cell(c)) setCell(row, c, line.cell(c));
}

QList<AdjustRow> frmnewsales::adjustRows() const {
    QList<AdjustRow> rows;
    for (int r = 1; r < flxadjust->Rows(); ++r)
        rows.append({flxadjust->TextMatrix(r, 0), flxadjust->TextMatrix(r, 1), flxadjust->TextMatrix(r, 2),
                     flxadjust->TextMatrix(r, 3), flxadjust->TextMatrix(r, 4)});
    return rows;
}

void frmnewsales::putAdjustRows(const QList<AdjustRow>& rows) {
    for (int i = 0; i < rows.size() && i + 1 < flxadjust->Rows(); ++i)
        flxadjust->setTextMatrix(i + 1, 0, rows[i].marker);
}

// What a line is priced by: the bill date and the rate type chosen in the rate box.
SalesLineContext frmnewsales::lineContext() const {
    SalesLineContext context;
    context.billDate = dtpDate->Value();
    const int type = chosenRateType();
    if (type >= 0) context.rateTypeCode = cborate->itemData(type).toString();
    return context;
}

bool frmnewsales::freeGoodsOn() const { return gSalesFree || keepsFreeGoods_; }

SalesTaxSettings frmnewsales::taxSettings() const {
    SalesTaxSettings s = SalesTaxSettings::current();
    s.salesFree = freeGoodsOn();
    return s;
}

// Prices a line from its product's tax slabs valid on the bill date: the
// medicine way (VAT within the MRP) unless the product is a non-medicine item.
void frmnewsales::calcRow(int row) {
    if (row < 1 || row >= flxProd->Rows()) return;
    SalesLine line = lineAt(row);
    SalesLineTaxes taxes(gConn, taxSettings(), lineContext());
    const Outcome out = taxes.calculate(line, GiveCategory(gConn, line.code.trimmed()));
    putLine(row, line);
    out.show(this, fnAppTitle());
}

QStringList frmnewsales::rowTexts(int row) const {
    QStringList texts;
    if (row < 1 || row >= flxProd->Rows()) return texts;
    for (int c = 0; c < flxProd->Cols(); ++c) texts << cell(row, c);
    return texts;
}

void frmnewsales::ProdShowCross() {
    footStale_ = false;
    QList<SalesLine> lines;
    for (int r = 1; r < flxProd->Rows(); ++r) lines.append(lineAt(r));
    QList<AdjustRow> adjust = adjustRows();
    SalesTotalsInput in;
    in.billDate = dtpDate->Value();
    in.salesFree = freeGoodsOn();
    in.vatForFree = gBlnVatForFree;
    in.discAfter = gBlnDiscAfter;
    in.roundOff = gRoundOff;
    in.dosageColumn = flxProd->Cols() > colDosage;
    in.adjustments = LineFigures::cellValue(txttotadj->text());
    in.addDiscount = LineFigures::cellValue(txtAddDis->text());
    in.blnNoLineEntered = blnNoLineEntered;
    in.partyName = bcPartyAcc->Text();
    in.memo = &totalsMemo_;
    // A recalled line still as recalled keeps the free quantity's VAT it was
    // saved with: what its Tot. Tax holds beside its other taxes.
    for (int r = 1; r < flxProd->Rows(); ++r)
        if (const std::optional<ChargedTaxes> kept = chargedTaxes(r)) in.keptFreeVat.insert(r - 1, kept->freeVat());
    const QString code = flxProd->Row() >= 1 ? cell(flxProd->Row(), colCode).trimmed() : QString();
    const bool medicine = !code.isEmpty() && GiveCategory(gConn, code) != 1;
    SalesTotals t;
    const Outcome out = medicine ? SalesTotalsCalc::MedicineProdShowCross(gConn, lines, adjust, in, t)
                                 : SalesTotalsCalc::ProdShowCross(gConn, lines, adjust, in, t);
    for (int r = 1; r < flxProd->Rows() && r - 1 < lines.size(); ++r) putLine(r, lines[r - 1]);
    putAdjustRows(adjust);
    txttotamt->setText(t.txttotamt);
    txttotdis->setText(t.txttotdis);
    txttottax->setText(t.txttottax);
    txtnettot->setText(t.txtnettot);
    txtgrndtot->setText(t.txtgrndtot);
    if (t.txtroundamt) {
        txtroundamt->setText(*t.txtroundamt);
        strRoundSign = t.strRoundSign;
    }
    if (t.lblVatTaxforFree) lblVatTaxforFree->setText(*t.lblVatTaxforFree);
    lbltaxableamt->setText(t.lbltaxableamt);
    lblnontaxableamt->setText(t.lblnontaxableamt);
    dbltaxable = t.dbltaxable.toDouble();
    dblnontaxable = t.dblnontaxable.toDouble();
    cmdbalance->setEnabled(t.cmdbalanceEnabled);
    out.show(this, fnAppTitle());
}

// F9 from the header: the code cell of the current line, its editor opened.
void frmnewsales::toProductGrid() {
    if (SSpro->currentIndex() != 0) SSpro->setCurrentIndex(0);
    flxProd->setCol(colCode);
    flxProd_EnterCell();
}

// Moves the product grid's current column; a column outside the grid's entry columns is no move.
void frmnewsales::goCol(int col) {
    if (col >= 2 && col < flxProd->Cols()) flxProd->setCol(col);
}

void frmnewsales::addLineAtEnd(FlexGrid* grid) {
    grid->setRows(grid->Rows() + 1);
    grid->setTextMatrix(grid->Rows() - 1, 1, QString::number(grid->Rows() - 1));
    grid->setTextMatrix(grid->Rows() - 1, 0, QStringLiteral("x"));
}

// Removes the current line; the only line is replaced by an empty one. The
// serial numbers follow the rows again.
void frmnewsales::deleteLine(FlexGrid* grid, int colAfter) {
    if (grid->Rows() == 2) {
        grid->setRows(3);
        grid->RemoveItem(1);
        grid->setTextMatrix(1, 0, QStringLiteral("x"));
        grid->setCol(colAfter);
    } else {
        grid->RemoveItem(grid->Row());
    }
    for (int r = 1; r < grid->Rows(); ++r) grid->setTextMatrix(r, 1, QString::number(r));
}

void frmnewsales::editorKeyDown(int& key, int shift, bool fromBatchList) {
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    // A key that moves on from the batch cell waits for a batch the list offers.
    const bool moves = key == vbKeyReturn || key == vbKeyLeft || key == vbKeyRight ||
                       (shift == ShiftMask && (key == vbKeyUp || key == vbKeyDown));
    if (fromBatchList && moves && (shift == 0 || shift == ShiftMask) && refusesBatchText()) {
        key = 0;
        return;
    }
    if (!fromBatchList && col == colRate && moves && (shift == 0 || shift == ShiftMask) &&
        figureRefused(row, col, cborate->currentText())) {
        key = 0;
        cborate->setFocus();
        return;
    }
    if (shift == 0) {
        if (key == vbKeyReturn) {
            key = 0;
            // A line goes on from its batch only with a batch: the list drops
            // down to choose one (the first to expire highlighted, so Enter
            // takes it), or says the product has none to sell.
            if (fromBatchList && col == colBatch && bcBatch->Text().trimmed().isEmpty() &&
                !cell(row, colCode).trimmed().isEmpty()) {
                if (bcBatch->ListCount() == 0) fillBatchList();
                if (bcBatch->ListCount() > 0)
                    bcBatch->showList(0);
                else
                    tell(QStringLiteral("The product has no batch to sell."), bcBatch);
                return;
            }
            goCol(col + 1);
            if (fromBatchList) FillMRP();
        } else if (key == vbKeyRight) {
            key = 0;
            goCol(col + 1);
        } else if (key == vbKeyLeft) {
            key = 0;
            goCol(col == colPack ? (gSalesFree ? colFree : colQty) : col - 1);
        }
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        key = 0;
        addLineAtEnd(flxProd);
        flxProd->setRow(row + 1);
        goCol(colCode);
        break;
    case vbKeyLeft:
        key = 0;
        goCol(col - 1);
        break;
    case vbKeyUp:
        key = 0;
        if (row > 1) flxProd->setRow(row - 1);
        break;
    case vbKeyRight:
        if (col == colRate) return;
        key = 0;
        goCol(col + 1);
        break;
    case vbKeyDown:
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        break;
    case vbKeyDelete:
        deleteLine(flxProd, colCode);
        flxProd_EnterCell();
        break;
    default:
        break;
    }
}

// The code box: Enter takes the product of the typed code and goes on to its
// batch (an unknown or empty code opens the product list); Shift+Enter adds a
// line; Shift+Delete deletes the line.
void frmnewsales::TxtCode_KeyDown(int& key, int shift) {
    const int row = flxProd->Row();
    if (key == vbKeyReturn && shift == ShiftMask) {
        key = 0;
        setCell(row, colCode, masterProductCode(gConn, TxtCode->text()));
        addLineAtEnd(flxProd);
        flxProd->setRow(flxProd->Rows() - 1);
        flxProd->setCol(colCode);
        return;
    }
    if (key == vbKeyDelete && shift == ShiftMask) {
        key = 0;
        TxtCode->clear();
        deleteLine(flxProd, colCode);
        flxProd_EnterCell();
        return;
    }
    if (shift != 0 && shift != ShiftMask) return;
    switch (key) {
    case vbKeyLeft:
        key = 0;
        goCol(flxProd->Col() - 1);
        return;
    case vbKeyRight:
        key = 0;
        goCol(flxProd->Col() + 1);
        return;
    case vbKeyUp: {
        key = 0;
        if (row <= 1) return;
        const QString typed = TxtCode->text();
        flxProd->setRow(row - 1);
        // Shift+Up keeps the typed code; Up shows the code of the line above.
        TxtCode->setText(shift == ShiftMask ? typed : cell(row - 1, colCode));
        codeBoxRow_ = row - 1;
        TxtCode->show();
        TxtCode->setFocus();
        return;
    }
    case vbKeyDown:
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        codeBoxRow_ = flxProd->Row();
        TxtCode->show();
        TxtCode->setFocus();
        return;
    default:
        break;
    }
    if (key != vbKeyReturn || shift != 0) return;
    key = 0;
    const QString typed = TxtCode->text().trimmed();
    const std::optional<ProductCodeName> product =
        typed.isEmpty() ? std::nullopt : productOfCode(gConn, typed);
    if (!product) {
        flxProd->setCol(colProduct);
        return;
    }
    // The line keeps the master's code, in its letter case.
    TxtCode->setText(product->code);
    setCell(row, colCode, product->code);
    setCell(row, colProduct, product->name);
    flxProd->setCol(colBatch);
}

// The code box losing the focus to another control: while the grid stands on the
// Code column of the row the box was opened for, the typed code goes into that
// cell; the box then shuts. A box left open over another row (its text is that
// row's) writes nothing.
void frmnewsales::TxtCode_LostFocus() {
    if (!TxtCode->isVisible()) return;
    // As on leaving the cell, an emptied box does not wipe the line's code.
    if (flxProd->Col() == colCode && flxProd->Row() == codeBoxRow_ && !TxtCode->text().isEmpty())
        setCell(codeBoxRow_, colCode, masterProductCode(gConn, TxtCode->text()));
    codeBoxRow_ = -1;
    hideEditor(TxtCode);
}

// The quantity box: Enter goes on to the next entry column. In an invoice drawn
// from a delivery note, no more than was delivered.
void frmnewsales::Ntxtqr_KeyDown(int& key, int shift) {
    const int col = flxProd->Col();
    // An invoice drawn from a delivery note: no key is handled while the box is over what was delivered.
    if ((col == colQty || col == colFree) && fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) {
        Ntxtqr->setFocus();
        return;
    }
    if (shift != 0 && shift != ShiftMask) return;
    // A figure whose amount no document holds keeps the box, refused.
    if (leavesCell(key) && figureRefused(flxProd->Row(), col, Ntxtqr->Text())) {
        key = 0;
        Ntxtqr->setFocus();
        return;
    }
    if (key == vbKeyDelete) {
        if (shift == ShiftMask) deleteLine(flxProd, colCode);
        for (int r = 1; r < flxProd->Rows(); ++r) setCell(r, colSlNo, QString::number(r));
        flxProd_EnterCell();
        return;
    }
    if (key == vbKeyLeft || key == vbKeyRight || key == vbKeyUp || key == vbKeyDown) {
        quantityArrow(key, col);
        return;
    }
    if (key != vbKeyReturn) return;
    key = 0;
    const int row = flxProd->Row();
    if ((col == colQty || col == colFree) && returnAgainstInvoice()) {
        // A return takes back no more of a batch than the invoice delivered and
        // earlier returns left.
        GetReturnLimits(cell(row, colBatch));
        const Quantity typed = Quantity::fromLeadingNumber(Ntxtqr->Text());
        const Quantity limit = col == colQty ? dblRetQtyLimit : dblRetFreeLimit;
        if (typed > limit) {
            MsgBox::show(ReturnLimits::overLimitMessage(), MsgBox::OkOnly, windowTitle(), this);
            Ntxtqr->setText(limit.toString());
            if (col == colFree) setCell(row, colFree, limit.toString());
            Ntxtqr->setFocus();
            return;
        }
    }
    if (col == colQty || col == colFree) blnNoLineEntered = false;
    if (col == colQty) {
        flxProd->setCol(gSalesFree ? colFree : returnAgainstInvoice() ? colDisc : colPack);
        if (returnAgainstInvoice() && !gSalesFree) {
            // The returned line's other cells are the invoice's: on to the next line's quantity.
            if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
            flxProd->setCol(colQty);
        }
    } else if (col == colFree) {
        if (returnAgainstInvoice()) {
            if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
            flxProd->setCol(colQty);
        } else {
            flxProd->setCol(colPack);
        }
    } else if (col == colDisc) {
        if (flxProd->Cols() > colDosage && flxProd->ColWidth(colDosage) > 0) {
            flxProd->setCol(colDosage);
        } else {
            if (row == flxProd->Rows() - 1) addLineAtEnd(flxProd);
            flxProd->setRow(row + 1);
            flxProd->setCol(colCode);
        }
    }
}

// The arrows in the quantity box. The key never reaches the box. An empty or
// zero box holds the cursor on the Qty cell (Down also on Free, or any column
// when the box is empty) and writes "0.00" into the cell.
void frmnewsales::quantityArrow(int& key, int col) {
    const int k = key;
    key = 0;
    const int row = flxProd->Row();
    const bool empty = Ntxtqr->Text().isEmpty();
    const bool blank = empty || LineFigures::cellValue(Ntxtqr->Text()).isZero();
    const bool hold = k == vbKeyDown ? (empty || (blank && (col == colQty || col == colFree)))
                                     : (col == colQty && blank);
    if (hold) {
        setCell(row, col, QStringLiteral("0.00"));
        return;
    }
    switch (k) {
    case vbKeyLeft: {
        int to = col - 1;
        if (to == colQty) --to;
        goCol(to);
        break;
    }
    case vbKeyRight:
        goCol(col == colQty ? (gSalesFree ? colFree : colPack) : col + 1);
        break;
    case vbKeyUp:
        if (row > 1) flxProd->setRow(row - 1);
        return;
    case vbKeyDown:
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        return;
    default:
        return;
    }
    if (cell(row, colQty).isEmpty()) setCell(row, colQty, QStringLiteral("0"));
}

// The limits of a batch of the invoice the return refers to (txtEstNo). A
// batch or invoice that cannot be found gives 0; the header, the grid and Save
// are then open again, so the line can be corrected or the return saved without it.
void frmnewsales::GetReturnLimits(const QString& batchCode) {
    const auto invoice = qint64(LineFigures::cellValue(txtEstNo->text()).toDouble());
    const ReturnLimit limit =
        ReturnLimits::GetReturnLimits(gConn, invoice, cell(flxProd->Row(), colCode).trimmed(),
                                      batchCode.trimmed(), blnnewrec ? std::nullopt : recalledCode_);
    dblRetQtyLimit = limit.dblRetQtyLimit;
    dblRetFreeLimit = limit.dblRetFreeLimit;
    if (!limit.soldOnInvoice) {
        for (const char* name : {"Frame1", "Frame2"})
            if (QWidget* f = findChild<QWidget*>(QLatin1String(name))) f->setEnabled(true);
        flxProd->setEnabled(true);
        CmdSave->setEnabled(true);
    }
}

// Holds the quantity box of the Qty or Free cell to its line's limits, whatever
// way the box is left: an invoice drawn from a delivery note takes no more than
// was delivered (the box goes back to what the cell holds), a return against an
// invoice no more than the invoice left to return (the box takes that limit).
// Each refusal is shown. False when the box was over a limit.
bool frmnewsales::holdQuantityToLimits(int row, int col) {
    if (col != colQty && col != colFree) return true;
    if (fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) {
        Ntxtqr->setText(col == colFree ? LineFigures::freeEditorText(cell(row, col)) : cell(row, col));
        return false;
    }
    if (!returnAgainstInvoice()) return true;
    GetReturnLimits(cell(row, colBatch));
    const Quantity limit = col == colQty ? dblRetQtyLimit : dblRetFreeLimit;
    if (Quantity::fromLeadingNumber(Ntxtqr->Text()) <= limit) return true;
    MsgBox::show(ReturnLimits::overLimitMessage(), MsgBox::OkOnly, windowTitle(), this);
    Ntxtqr->setText(limit.toString());
    return false;
}

// The quantity box loses the focus (a click elsewhere, Tab): the Qty it holds,
// within the line's limits, goes into the cell as "0.00"; an empty Qty cell
// reads "0". Free and the discount are taken when the grid leaves their cell.
// Nothing to do when the grid's own cell step closed the box.
void frmnewsales::Ntxtqr_LostFocus() {
    if (Ntxtqr->isHidden()) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    intLastCol = col;
    // Left for a control outside the grid (Save, another box), the grid's own
    // leave of the cell never comes: it is run here, so the figure reaches its
    // line through the cell's checks and the line is priced again, as a key
    // leaving the cell does.
    QWidget* to = QApplication::focusWidget();
    const bool outside = to != flxProd && !flxProd->isAncestorOf(to);
    const QStringList before = rowTexts(row);
    if (row >= 1 && row < flxProd->Rows()) {
        holdQuantityToLimits(row, col);
        if (col == colQty && figureRefused(row, col, Ntxtqr->Text())) {
            // Refused once: the cell keeps its quantity, and the grid's own leave takes that.
            Ntxtqr->setText(cell(row, colQty));
        } else if (col == colQty) {
            const Money typed = LineFigures::cellValue(Ntxtqr->Text());
            if (typed.isPositive()) setCell(row, colQty, typed.toString(2));
        }
        if (cell(row, colQty).isEmpty()) setCell(row, colQty, QStringLiteral("0"));
        // (A figure as its cell holds it changes nothing: nothing is priced again.)
        if (outside && (col == colFree || col == colDisc) && Ntxtqr->Text() != cell(row, col)) flxProd_LeaveCell();
        // The quantity written above, its line priced as the leave prices it.
        if (outside && col == colQty &&
            LineFigures::cellValue(before.value(colQty)) != LineFigures::cellValue(cell(row, colQty))) {
            footStale_ = true;
            if (!cell(row, colCode).isEmpty() && !cell(row, colBatch).isEmpty()) calcRow(row);
        }
    }
    // Left for the grid, the editor stays on its cell until the grid's leave
    // takes it: a click on the grid's blank part gives it the focus back with
    // what it holds.
    if (outside) Ntxtqr->hide();
}

void frmnewsales::BCDosage_KeyDown(int& key, int shift) {
    const int row = flxProd->Row();
    if (key == vbKeyReturn && (shift == 0 || shift == ShiftMask)) {
        key = 0;
        if (row == flxProd->Rows() - 1) addLineAtEnd(flxProd);
        flxProd->setRow(row + 1);
        flxProd->setCol(colCode);
        return;
    }
    if (key == vbKeyLeft && shift == 0) {
        flxProd->setCol(flxProd->Col() - 1);
        return;
    }
    if (shift != ShiftMask) return;
    if (key == vbKeyLeft) {
        flxProd->setCol(flxProd->Col() - 4);
    } else if (key == vbKeyUp) {
        key = 0;
        if (row > 1) flxProd->setRow(row - 1);
        BCDosage->setFocus();
    } else if (key == vbKeyDown) {
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        BCDosage->setFocus();
    } else if (key == vbKeyDelete) {
        deleteLine(flxProd, colDosage);
        flxProd_EnterCell();
    }
}

void frmnewsales::sbLoadDosageCodes() {
    BCDosage->Clear();
    try {
        for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DosageCode FROM tbldosage")); !rs.eof();
             rs.moveNext())
            BCDosage->AddItem(rs.text(QStringLiteral("DosageCode")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), this);
    }
}

void frmnewsales::sbPrintDosage() {
    // A print of the document: the window's Print right, at the moment it runs.
    if (!holdsButtonRight(this, QLatin1Char('P'), windowTitle())) return;
    if (flxProd->Rows() < 2) return;
    QList<DosagePrint::Line> lines;
    for (int r = 1; r < flxProd->Rows(); ++r)
        lines.append({cell(r, colCode), cell(r, colProduct), cell(r, colDosage)});
    (void)DosagePrint::print(gConn, lines, gDosLang, gPrinterPort, windowTitle(), this).show(this, fnAppTitle());
}
