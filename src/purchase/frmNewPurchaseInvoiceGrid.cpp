// The purchase invoice window's item grid: its cells' entry and leaving, the
// product, batch and figure editors, the line's figures and the totals.

#include "purchase/frmNewPurchaseInvoice.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/books/BillBounds.h"
#include "core/controls/NumericText.h"
#include "core/numbers/Conversions.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"
#include "platform/Twips.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/frmNewPurchaseInvoiceParts.h"
#include "shell/frmGetdetails.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <climits>

using namespace PurchaseGridLines;
using namespace NewPurchaseInvoiceParts;

namespace {

// The item columns the cell editors open on, in the order Enter walks them.
const QList<int> kEntryColumns = {Code, Batch, Expiry, Qty, Free, Disc, PurRate, SalesRate, Mrp, Packing, Cf};
bool isTextColumn(int c) {
    return c == Code || c == Packing;
}

} // namespace

// ---- item grid -------------------------------------------------------------------

void frmNewPurchaseInvoice::placeOver(FlexGrid* grid, QWidget* editor) {
    Twips::Move(editor, Twips::Left(grid) + grid->CellLeft(), Twips::Top(grid) + grid->CellTop(),
                grid->CellWidth(), grid->CellHeight());
    editor->raise();
    editor->show();
    editor->setFocus();
}

bool frmNewPurchaseInvoice::fromReceiptKeeps(int col) const {
    // A line loaded from a material receipt keeps its product, batch and packing.
    return !Money::fromLeadingNumber(txtMRNo->text()).isZero() &&
           (col == Code || col == Product || col == Batch || col == Packing || col == Cf);
}

void frmNewPurchaseInvoice::prodEnterCell() {
    if (blnGridLocked || flxProd->Row() < 1) return;
    const int row = flxProd->Row(), col = flxProd->Col();
    if (fromReceiptKeeps(col)) return;
    if (flxProd->TextMatrix(row, Code).trimmed().isEmpty())
        flxProd->setTextMatrix(row, Mark, QStringLiteral("x"));
    if (col == Code || col == Product) {
        strOldCode = flxProd->TextMatrix(row, Code);
        blnHadCode = !strOldCode.isEmpty();
    }
    if (col == Product) {
        pickProduct();
        return;
    }
    if (!kEntryColumns.contains(col)) return;
    prodEditorOpen_ = true;
    if (col == Batch) {
        try {
            sbFillBatches(gConn, flxProd->TextMatrix(row, Code).trimmed(), dtpDate->Value(), *bcBatch, false,
                          true);
        } catch (const std::exception& e) {
            showError(e);
        }
        // The line's batch stays in the box even when the product has no
        // stored batch to list: emptying it would lose a new batch typed for
        // the line with its expiry.
        bcBatch->setText(flxProd->TextMatrix(row, Batch));
        batchRow_ = row;
        placeOver(flxProd, bcBatch);
        showLastRate(QString());
    } else if (col == Expiry) {
        const QDate typed = QLocale::c().toDate(flxProd->TextMatrix(row, Expiry), QStringLiteral("MMM/yyyy"));
        dpExpiry->setValue(typed.isValid() ? typed : QDate::currentDate());
        placeOver(flxProd, dpExpiry);
    } else if (isTextColumn(col)) {
        TxtCode->setText(flxProd->TextMatrix(row, col));
        placeOver(flxProd, TxtCode);
        TxtCode->selectAll();
    } else {
        // The editor opens on the cell's figure: a quantity as a plain number
        // ("0" for an empty cell), a free quantity or discount of 0 as an
        // empty box (any other as held, a percentage with its "%"), a rate in
        // the company's format, the MRP and CF as held.
        const QString text = flxProd->TextMatrix(row, col);
        const Money figure = Money::fromLeadingNumber(text);
        QString shown = text;
        if (col == Qty) shown = figure.toString();
        else if ((col == Free || col == Disc) && figure.isZero()) shown.clear();
        else if ((col == PurRate || col == SalesRate) && !text.trimmed().isEmpty())
            shown = fnFormatNumber(text);
        const bool edited = blnCellEdited;
        ntxtcomn->setText(shown);
        blnCellEdited = edited; // opening the editor types nothing
        if (col == Qty || col == Free) dblOldValue = Quantity::fromLeadingNumber(ntxtcomn->Text());
        placeOver(flxProd, ntxtcomn);
    }
}

void frmNewPurchaseInvoice::pickProduct() {
    const int row = flxProd->Row();
    ProductLookup* list = gProductCache();
    if (!list) return;
    list->MoveMe(int(std::lround(GiveCellLeft(flxProd))), int(std::lround(GiveCellTop(flxProd) - 25)), 915);
    list->Show();
    const QVariant code = list->GetSelectedCode();
    const QVariant name = list->GetSelectedName();
    if (!code.isNull()) flxProd->setTextMatrix(row, Code, code.toString());
    if (!name.isNull()) flxProd->setTextMatrix(row, Product, name.toString());
    if (code.isNull() && name.isNull()) {
        // Esc: the line stays as it was.
        if (CmdSave->isEnabled()) CmdSave->setFocus();
        return;
    }
    prodEditorOpen_ = true; // leaving the cell takes the product
    moveProd(row, Batch);
}

void frmNewPurchaseInvoice::showLastRate(const QString& batch) {
    const int party = bcPartyAcc->ListIndex();
    try {
        const Money last = GiveLastRate(gConn, strType_, flxProd->TextMatrix(flxProd->Row(), Code),
                                        party < 0 ? QString() : bcPartyAcc->ItemText(party), batch);
        lbllstslrate->setText(QStringLiteral("Last Purchase Rate : ") + last.toString());
        lbllstslrate->show();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::batchChosen() {
    const QString batch = bcBatch->Text();
    if (batch.isEmpty()) return;
    const int depot = bcDepot->ListIndex();
    try {
        if (depot >= 0) {
            lblstkqty->setText(GiveDepotStock(gConn, flxProd->TextMatrix(flxProd->Row(), Code), batch,
                                              qint16(bcDepot->ItemData(depot)))
                                   .toString());
            lblstkqty->show();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    showLastRate(batch);
}

void frmNewPurchaseInvoice::batchValidate() {
    const int row = batchRow_;
    if (!blnEditMode || row < 1 || row >= flxProd->Rows() || bcBatch->Text().trimmed().isEmpty()) return;
    try {
        if (findStoredBatch(gConn, flxProd->TextMatrix(row, Code), bcBatch->Text())) return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // A batch typed new into a saved document: the line starts again from nothing.
    for (int c = Qty; c <= Mrp; ++c)
        flxProd->setTextMatrix(row, c, QStringLiteral("0"));
    flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
    flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
    flxProd->setTextMatrix(row, Tax, QStringLiteral("0"));
    flxProd->setTextMatrix(row, Amount, QStringLiteral("0"));
}

void frmNewPurchaseInvoice::ClearItem(int row) {
    for (int c = Batch; c <= LastDiscPct; ++c)
        flxProd->setTextMatrix(row, c, QString());
}

bool frmNewPurchaseInvoice::prodLeaveCell(bool keepRefused) {
    if (blnGridLocked || !prodEditorOpen_) return true;
    if (blnSkipLeaveCell) {
        // Left by Up or Down: the cell keeps its text and nothing is checked.
        prodEditorOpen_ = false;
        blnSkipLeaveCell = false;
        for (QWidget* editor : std::initializer_list<QWidget*>{TxtCode, ntxtcomn, bcBatch, dpExpiry}) editor->hide();
        return true;
    }
    const int row = flxProd->Row(), col = flxProd->Col();
    if (ntxtcomn->isVisible() && figureRefused(row, col, ntxtcomn->Text())) {
        if (keepRefused) {
            ntxtcomn->setFocus();
            return false;
        }
        prodEditorOpen_ = false;
        ntxtcomn->hide();
        return true;
    }
    prodEditorOpen_ = false;
    if (fromReceiptKeeps(col)) return true;
    if (col == Product) {
        // The product picked from the list: a different one starts the line afresh.
        if (blnHadCode && flxProd->TextMatrix(row, Code) != strOldCode) ClearItem(row);
        try {
            GetProdDetails(row);
        } catch (const std::exception& e) {
            showError(e);
        }
        flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
        flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
        recomputeLine(row);
        return true;
    }
    const bool linked = !Money::fromLeadingNumber(txtMRNo->text()).isZero() ||
                        !Money::fromLeadingNumber(txtPENo->text()).isZero();
    if ((col == Qty && linked && Quantity::fromLeadingNumber(ntxtcomn->Text()) > dblOldValue) ||
        (col == Free && flxProd->ColWidth(Free) > 15 && !Money::fromLeadingNumber(txtMRNo->text()).isZero() &&
         !quantityAt(*flxProd, row, Free).isZero() &&
         quantityAt(*flxProd, row, Free) < Quantity::fromLeadingNumber(ntxtcomn->Text()))) {
        // No more than the receipt or the source document delivered.
        ntxtcomn->hide();
        MsgBox::show(QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"), MsgBox::OkOnly,
                     windowTitle(), this);
        return true;
    }
    QString typed = col == Expiry       ? QLocale::c().toString(dpExpiry->Value(), QStringLiteral("MMM/yyyy"))
                    : col == Batch      ? bcBatch->Text().trimmed()
                    : isTextColumn(col) ? TxtCode->text().trimmed()
                                        : ntxtcomn->Text().trimmed();
    if (col == Batch && typed.isEmpty()) typed = flxProd->TextMatrix(row, Batch).trimmed();
    TxtCode->hide();
    ntxtcomn->hide();
    bcBatch->hide();
    dpExpiry->hide();
    const QString before = flxProd->TextMatrix(row, col);
    if (col == Disc) {
        if (typed.endsWith(QLatin1Char('%'))) {
            // A percentage of the line: the cell keeps the worked amount.
            flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(row, DiscAmt, typed.chopped(1));
            flxProd->setTextMatrix(row, LastDiscPct, typed.chopped(1));
        } else {
            if (typed.isEmpty())
                flxProd->setTextMatrix(row, Disc, QStringLiteral("0"));
            else if (Money::fromLeadingNumber(typed).isPositive())
                flxProd->setTextMatrix(row, Disc, typed);
            flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(row, DiscAmt, flxProd->TextMatrix(row, Disc));
            flxProd->setTextMatrix(row, LastDiscPct, QStringLiteral("0"));
        }
        recomputeLine(row);
        return true;
    }
    flxProd->setTextMatrix(row, col, typed);
    switch (col) {
    case Code:
        if (blnHadCode && typed != strOldCode) ClearItem(row);
        if (typed != before || flxProd->TextMatrix(row, Product).isEmpty()) acceptProduct(row);
        break;
    case Batch:
        FillBatchDetails(row);
        if (typed.isEmpty()) {
            for (int c : {int(Expiry), int(Free), int(Disc), int(PurRate)})
                flxProd->setTextMatrix(row, c, QString());
        } else {
            for (int c : {int(Free), int(Disc), int(PurRate)})
                if (flxProd->TextMatrix(row, c).trimmed().isEmpty())
                    flxProd->setTextMatrix(row, c, QStringLiteral("0"));
        }
        break;
    case Expiry:
        // A stored batch keeps its own expiry; a new one takes the month picked,
        // one already past as well.
        FillBatchDetails(row);
        break;
    case Free:
        if (typed.isEmpty()) flxProd->setTextMatrix(row, col, QStringLiteral("0"));
        break;
    case PurRate:
    case SalesRate:
    case Mrp:
        // A rate typed shows, and is saved, with two decimals, as every rate cell of the grid shows one.
        if (!typed.isEmpty())
            flxProd->setTextMatrix(row, col, Money::fromLeadingNumber(typed).roundedHalfAway(2).toString(2));
        break;
    case Packing:
        if (typed.isEmpty()) flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
        if (isSinglePack(flxProd->TextMatrix(row, Packing))) singleUnitRates(row);
        break;
    case Cf: {
        const Quantity cf = Quantity::fromLeadingNumber(typed);
        if (typed.isEmpty() || cf.isZero() || cf == Quantity(1)) {
            flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
            flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
            singleUnitRates(row);
        }
        break;
    }
    default:
        break;
    }
    if (flxProd->TextMatrix(row, col) != before || col == Code || col == Batch || col == Packing || col == Cf)
        recomputeLine(row);
    return true;
}

bool frmNewPurchaseInvoice::figureRefused(int row, int col, const QString& typed) {
    if (row < 1 || row >= flxProd->Rows()) return false;
    if (col != Qty && col != Free && col != Disc && col != PurRate && col != Mrp) return false;
    auto refusal = BillBounds::lineFigure(flxProd->TextMatrix(0, col).trimmed(), typed, [&] {
        // The line as leaving the cell writes it.
        PurchaseLine line = itemLine(*flxProd, row);
        const QString figure = typed.trimmed();
        const bool percent = col == Disc && figure.endsWith(QLatin1Char('%'));
        if (col == Qty) line.quantity = Quantity::fromLeadingNumber(figure);
        if (col == Free) line.freeQuantity = Quantity::fromLeadingNumber(figure);
        if (col == PurRate) line.purRate = Money::fromLeadingNumber(figure);
        if (col == Mrp) line.mrp = Money::fromLeadingNumber(figure);
        const Money gross = line.purRate * line.quantity, freeGross = line.purRate * line.freeQuantity;
        if (col == Disc) {
            line.discountPercent = percent ? Money::fromLeadingNumber(figure.chopped(1)) : Money();
            line.discount = percent ? Money() : Money::fromLeadingNumber(figure);
        }
        const Money discount = line.discountPercent.isZero() ? line.discount : gross * line.discountPercent / 100;
        const Money mrpValue = line.mrp * (line.quantity + line.freeQuantity);
        QList<Money> figures{gross, freeGross, mrpValue, discount};
        Money amount = gross;
        // A line's taxes come nowhere near a hundred times its goods or its
        // MRP: a line well within the columns is not priced twice.
        const Money goods = gross.abs() + freeGross.abs() + mrpValue.abs();
        if (!goods.fitsColumn() || !(goods * 100).fitsColumn()) {
            const QString code = line.productCode.trimmed();
            if (!code.isEmpty() && !line.batchCode.trimmed().isEmpty() && line.purRate.isPositive()) {
                try {
                    // Priced on a copy of the MRP pricing's state: nothing of the grid's changes.
                    bool edited = blnCellEdited;
                    QList<PendingBatchRate> pending = pendingBatchRates;
                    if (priceLine(line, edited, pending)) {
                        amount = line.amount;
                        figures << line.amount << line.tax << line.discount;
                    }
                } catch (const ConversionError&) {
                    throw;
                } catch (const std::exception& e) {
                    showError(e);
                }
            }
        }
        // ... and the bill with the other lines.
        Money bill = amount, billGross = gross;
        for (int r = 1; r < flxProd->Rows(); ++r) {
            if (r == row) continue;
            bill += moneyAt(*flxProd, r, Amount);
            billGross += moneyAt(*flxProd, r, PurRate) * quantityAt(*flxProd, r, Qty);
        }
        figures << bill << billGross;
        return figures;
    });
    if (!refusal && col == Disc) refusal = lineDiscountRefusal(row, typed);
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, windowTitle(), this);
    return true;
}

std::optional<QString> frmNewPurchaseInvoice::lineDiscountRefusal(int row, const QString& typed) {
    PurchaseLine line = itemLine(*flxProd, row);
    const auto taken = [&](Money figure, bool percent) -> std::optional<Money> {
        if (line.productCode.trimmed().isEmpty() || line.batchCode.trimmed().isEmpty()) return std::nullopt;
        line.discountPercent = percent ? figure : Money();
        line.discount = percent ? Money() : figure;
        try {
            // Priced on copies of the MRP pricing's state.
            bool edited = blnCellEdited;
            QList<PendingBatchRate> pending = pendingBatchRates;
            if (!priceLine(line, edited, pending)) return std::nullopt;
        } catch (const std::exception& e) {
            showError(e);
            return std::nullopt;
        }
        return line.discount;
    };
    return BillBounds::lineDiscount(flxProd->TextMatrix(0, Disc).trimmed(), typed, true,
                                    BillBounds::lineValue(line.purRate, line.quantity), taken);
}

void frmNewPurchaseInvoice::FillBatchDetails(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    const QString batch = flxProd->TextMatrix(row, Batch).trimmed();
    if (code.isEmpty() || batch.isEmpty()) return;
    try {
        Recordset rs =
            gConn.openRecordset(QStringLiteral("SELECT expirydate, purrate, salesrate, MRP, cf, Packing "
                                               "FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                                {code, batch});
        if (rs.eof()) return; // a new batch: the line keeps what is typed
        const QDate expiry = rs.value(QStringLiteral("expirydate")).toDate();
        if (expiry.isValid())
            flxProd->setTextMatrix(row, Expiry, QLocale::c().toString(expiry, QStringLiteral("MMM/yyyy")));
        flxProd->setTextMatrix(row, PurRate, rs.money(QStringLiteral("purrate")).toString(2));
        flxProd->setTextMatrix(row, SalesRate, rs.money(QStringLiteral("salesrate")).toString(2));
        flxProd->setTextMatrix(row, Mrp, rs.money(QStringLiteral("MRP")).toString(2));
        const QString packing = rs.text(QStringLiteral("Packing")).trimmed();
        flxProd->setTextMatrix(row, Packing, packing.isEmpty() ? QStringLiteral("Single") : packing);
        flxProd->setTextMatrix(row, Cf, rs.value(QStringLiteral("cf")).toString());
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::singleUnitRates(int row) {
    QList<PurchaseLine> lines = itemLines(*flxProd);
    const SingleUnitRates r =
        ComputeSingleRate(lines, flxProd->TextMatrix(row, Code), flxProd->TextMatrix(row, Batch));
    if (!r.found) return;
    if (r.purRate) flxProd->setTextMatrix(row, PurRate, r.purRate->roundedHalfAway(2).toString(2));
    if (r.salesRate) flxProd->setTextMatrix(row, SalesRate, r.salesRate->roundedHalfAway(2).toString(2));
    if (r.mrp) flxProd->setTextMatrix(row, Mrp, r.mrp->roundedHalfAway(2).toString(2));
    flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
}

bool frmNewPurchaseInvoice::commitOpenEditors() {
    if (prodEditorOpen_) {
        // Leaving the Packing or CF cell with single units puts the rates of
        // one unit into the line.
        const int row = flxProd->Row(), col = flxProd->Col();
        const auto shownRates = [&] {
            return QStringList{flxProd->TextMatrix(row, PurRate), flxProd->TextMatrix(row, SalesRate),
                               flxProd->TextMatrix(row, Mrp)};
        };
        const QStringList before = shownRates();
        if (!prodLeaveCell(true)) return false;
        if ((col == Packing || col == Cf) && shownRates() != before) {
            flxProd->setFocus();
            return false;
        }
    }
    if (adjustEditorOpen_) adjustLeaveCell();
    return true;
}

void frmNewPurchaseInvoice::acceptProduct(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    if (code.isEmpty()) {
        flxProd->setTextMatrix(row, Product, QString());
        return;
    }
    try {
        const std::optional<ProductCodeName> product = productOfCode(gConn, code);
        if (!product || product->name.isEmpty()) {
            // Not a product: the line waits for one (Enter opens the product list).
            flxProd->setTextMatrix(row, Code, QString());
            flxProd->setTextMatrix(row, Product, QString());
            return;
        }
        // The line keeps the master's code, in its letter case.
        flxProd->setTextMatrix(row, Code, product->code);
        flxProd->setTextMatrix(row, Product, product->name);
        if (flxProd->TextMatrix(row, Packing).trimmed().isEmpty()) {
            flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
            flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
        }
        GetProdDetails(row);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::GetProdDetails(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    const DatedSlabs slabs = purchaseSlabs(gConn, {code}, dtpDate->Value());
    if (const auto d = slabs.find(code, QStringLiteral("Discount"))) {
        flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
        flxProd->setTextMatrix(row, DiscAmt, d->rate.toString());
        flxProd->setTextMatrix(row, Disc, d->rate.toString(2) + QLatin1Char('%'));
        flxProd->setTextMatrix(row, LastDiscPct, d->rate.toString(2));
    } else {
        for (int c : {int(DiscType), int(DiscAmt), int(LastDiscPct)})
            flxProd->setTextMatrix(row, c, QStringLiteral("0"));
    }
    const QList<std::pair<const char*, int>> kinds = {
        {"Tax1", Tax1Pct}, {"Tax2", Tax2Pct}, {"Tax3", Tax3Pct}, {"Vat", VatPct}};
    for (const auto& [kind, col] : kinds) {
        const auto s = slabs.find(code, QString::fromLatin1(kind));
        flxProd->setTextMatrix(row, col, s ? s->rate.toString() : QStringLiteral("0"));
    }
    flxProd->setTextMatrix(row, VatOn, QString::number(GiveVatOn(gConn, code, 1)));
}

bool frmNewPurchaseInvoice::priceLine(PurchaseLine& line, bool& edited, QList<PendingBatchRate>& pending,
                                      bool* onMrp) {
    const QString code = line.productCode.trimmed();
    const DatedSlabs slabs = purchaseSlabs(gConn, {code}, dtpDate->Value());
    const PurchaseTaxSwitches sw = PurchaseTaxSwitches::fromProgramState();
    const bool mrp = GiveCategory(gConn, code) != 1;
    if (onMrp) *onMrp = mrp;
    if (!mrp) return ComputeRowTax(gConn, slabs, sw, line);
    const bool fromReceipt = Money::fromLeadingNumber(txtMRNo->text()).isPositive();
    return ComputeRowTaxOnMrp(gConn, slabs, sw, fromReceipt, line, edited, pending);
}

void frmNewPurchaseInvoice::recomputeLine(int row) {
    PurchaseLine line = itemLine(*flxProd, row);
    const QString code = line.productCode.trimmed();
    if (!code.isEmpty() && !line.batchCode.trimmed().isEmpty() && line.purRate.isPositive()) {
        try {
            bool onMrp = false;
            const bool priced = priceLine(line, blnCellEdited, pendingBatchRates, &onMrp);
            if (priced) writeComputed(*flxProd, row, line, onMrp);
            // What the tax just shown is made of, for the save.
            if (priced && line.charged) pricedLines_.keep(*flxProd, row, kPricedCells, *line.charged);
        } catch (const std::exception& e) {
            showError(e);
        }
    }
    recomputeTotals();
}

void frmNewPurchaseInvoice::recomputeTotals(const QList<int>& leftOut) {
    for (int r = 1; r < flxProd->Rows(); ++r)
        if ((!flxProd->TextMatrix(r, Code).trimmed().isEmpty() ||
             !flxProd->TextMatrix(r, PurRate).trimmed().isEmpty()) &&
            flxProd->TextMatrix(r, Packing).isEmpty())
            flxProd->setTextMatrix(r, Packing, QStringLiteral("Single"));
    QList<PurchaseLine> lines = itemLines(*flxProd);
    for (int r : leftOut)
        if (r >= 1 && r <= lines.size()) lines[r - 1] = PurchaseLine{};
    const PurchaseTotals t = computePurchaseTotals(lines, Money::fromLeadingNumber(txttotadj->text()),
                                                   Money::fromLeadingNumber(txtAddDis->text()));
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (t.complete[r - 1]) {
            flxProd->setTextMatrix(r, Mark, QString());
            flxProd->setTextMatrix(r, SlNo, QString::number(r));
        } else {
            flxProd->setTextMatrix(r, Mark, QStringLiteral("x"));
        }
    }
    txttotamt->setText(t.gross.toString(2));
    txtnettot->setText(t.net.toString(2));
    txttotdis->setText(t.discount.toString(2));
    txttottax->setText(t.tax.toString(2));
    lblnontaxableamt->setText(t.nonTaxable.toString(2));
    lbltaxableamt->setText(t.taxable.toString(2));
    markAdjustRows();
    showGrand();
}

void frmNewPurchaseInvoice::showGrand() {
    const Money net = Money::fromLeadingNumber(txtnettot->text());
    const Money adj = Money::fromLeadingNumber(txttotadj->text());
    const Money disc = Money::fromLeadingNumber(txtAddDis->text());
    if (gRoundOff) {
        const RoundedTotal r = CalcRound(net, adj, disc);
        txtgrndtot->setText(r.grand.toString(2));
        // The round-off's size, never negative; its direction is strRoundSign.
        txtroundamt->setText(r.roundOff.abs().toString(2));
        strRoundSign = r.direction;
    } else {
        txtgrndtot->setText((net + adj - disc).roundedHalfAway(2).toString(2));
    }
    // A chosen currency follows the total.
    if (CurrencyCvtr_->isVisibleTo(this) && CurrencyCvtr_->ListIndex() >= 0 && !CurrencyCvtr_->Locked()) {
        feedCurrency();
        CurrencyCvtr_->calculate();
    }
}

void frmNewPurchaseInvoice::moveProd(int row, int col) {
    // One move: the old cell is left once and the new one entered once. A
    // figure refused in the old cell keeps its editor there.
    if (!prodLeaveCell(true)) return;
    if (row >= flxProd->Rows()) {
        flxProd->setRows(row + 1);
        flxProd->setTextMatrix(row, Mark, QStringLiteral("x"));
    }
    blnGridLocked = true;
    flxProd->setRow(row);
    flxProd->setCol(col);
    blnGridLocked = false;
    prodEnterCell();
}

void frmNewPurchaseInvoice::deleteProdRow(bool renumber) {
    blnGridLocked = true;
    prodEditorOpen_ = false;
    TxtCode->hide();
    ntxtcomn->hide();
    bcBatch->hide();
    dpExpiry->hide();
    const int row = flxProd->Row();
    if (flxProd->Rows() <= 2) {
        flxProd->setRows(3);
        flxProd->RemoveItem(1);
    } else {
        flxProd->RemoveItem(row);
    }
    if (renumber)
        for (int r = 1; r < flxProd->Rows(); ++r)
            flxProd->setTextMatrix(r, SlNo, QString::number(r));
    flxProd->setRow(std::min(row, flxProd->Rows() - 1));
    flxProd->setCol(Code);
    blnGridLocked = false;
    // The totals leave the deleted line at once: the save stores and posts
    // what they show.
    recomputeTotals();
    prodEnterCell();
}

bool frmNewPurchaseInvoice::prodEditorKey(int key, Qt::KeyboardModifiers mods) {
    const int row = flxProd->Row(), col = flxProd->Col();
    // The keypad's Enter is Enter; with Ctrl or Alt the keys move nothing.
    mods &= ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
    const bool shift = mods == Qt::ShiftModifier;
    const bool figure = !isTextColumn(col) && col != Batch && col != Expiry; // the figure editor's cell
    const int at = kEntryColumns.indexOf(col);
    if (key == Qt::Key_Delete && shift) {
        deleteProdRow(!figure); // the figure editor leaves the serial numbers as they are
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift) {
        // The code box, the batch list and the expiry picker add a line at the
        // end and go on to the next line; the figure editor adds one only from
        // the last line.
        if (!figure && row < flxProd->Rows() - 1) {
            flxProd->setRows(flxProd->Rows() + 1);
            flxProd->setTextMatrix(flxProd->Rows() - 1, Mark, QStringLiteral("x"));
        }
        moveProd(row + 1, Code);
        return true;
    }
    // The next or previous entry column that is shown (hidden columns are passed over).
    auto shownFrom = [this](int i, int dir) {
        for (; i >= 0 && i < kEntryColumns.size(); i += dir)
            if (flxProd->ColWidth(kEntryColumns[i]) > 0) return i;
        return -1;
    };
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Code && !TxtCode->text().trimmed().isEmpty()) {
        // A known code goes on to its batch; any other opens the product list.
        prodLeaveCell();
        const bool known = !flxProd->TextMatrix(row, Product).isEmpty();
        moveProd(row, known || flxProd->ColWidth(Product) <= 15 ? int(Batch) : int(Product));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Batch && !bcBatch->Text().trimmed().isEmpty()) {
        // A stored batch brings its expiry: on to the quantity. A new one needs its expiry month.
        bool stored = false;
        try {
            stored = findStoredBatch(gConn, flxProd->TextMatrix(row, Code), bcBatch->Text()).has_value();
        } catch (const std::exception& e) {
            showError(e);
            return true;
        }
        moveProd(row, stored || flxProd->ColWidth(Expiry) <= 0 ? int(Qty) : int(Expiry));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Qty &&
        Quantity::fromLeadingNumber(ntxtcomn->Text()).isZero())
        ntxtcomn->setText(QStringLiteral("0.00")); // no quantity reads 0.00
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (const int next = shownFrom(at + 1, 1); next >= 0)
            moveProd(row, kEntryColumns[next]);
        else
            moveProd(row + 1, Code);
        return true;
    }
    if (col == Batch && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // The batch list's Left goes back a column; its Right goes on to the
        // quantity when the line's expiry is known already (Shift+Right: on a
        // column whatever the expiry).
        if (key == Qt::Key_Left) moveProd(row, col - 1);
        else moveProd(row, !shift && !flxProd->TextMatrix(row, Expiry).trimmed().isEmpty() ? int(Qty) : col + 1);
        return true;
    }
    if ((col == Batch || col == Expiry) && shift &&
        (key == Qt::Key_Up || key == Qt::Key_Down || (col == Expiry && (key == Qt::Key_Left || key == Qt::Key_Right)))) {
        // Shift with an arrow in the batch list or the expiry picker moves the
        // cell, checked as it is left; the column stays for Up and Down.
        if (key == Qt::Key_Up && row > 1) moveProd(row - 1, col);
        if (key == Qt::Key_Down && row < flxProd->Rows() - 1) moveProd(row + 1, col);
        if (key == Qt::Key_Left) moveProd(row, col - 1);
        if (key == Qt::Key_Right) moveProd(row, col + 1);
        return true;
    }
    // Without Shift the list steps its entries and the picker its date fields.
    if ((col == Batch || col == Expiry) && (key == Qt::Key_Up || key == Qt::Key_Down)) return false;
    // Shift with an arrow in a figure cell goes to the Code cell of the line above or below.
    const int home = shift && !isTextColumn(col) ? int(Code) : col;
    // Up and Down leave the cell unchecked: what its editor holds is not taken.
    const auto moveUnchecked = [this](int toRow, int toCol) {
        blnSkipLeaveCell = true;
        moveProd(toRow, toCol);
        blnSkipLeaveCell = false;
    };
    if (key == Qt::Key_Up) {
        if (row > 1) moveUnchecked(row - 1, home);
        else if (home != col) moveUnchecked(row, home);
        return true;
    }
    if (key == Qt::Key_Down) {
        if (row < flxProd->Rows() - 1) moveUnchecked(row + 1, home);
        else if (home != col) moveUnchecked(row, home);
        return true;
    }
    if (col == Batch || col == Expiry) return false; // the list and the picker use their own keys
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    // Left and Right move the cell; only in the packing box do they first walk
    // its text (Shift moves the cell from there too), and Shift+Left in a
    // figure is left to the editor.
    if (figure && shift && key == Qt::Key_Left) return false;
    if (col == Packing && !shift &&
        (key == Qt::Key_Left ? SelStart(*TxtCode) > 0 : SelStart(*TxtCode) < TxtCode->text().size()))
        return false;
    if (key == Qt::Key_Left) {
        if (const int prev = shownFrom(at - 1, -1); prev >= 0) moveProd(row, kEntryColumns[prev]);
        return true;
    }
    if (col == Code && flxProd->ColWidth(Product) > 15)
        moveProd(row, Product); // the product list opens
    else if (const int next = shownFrom(at + 1, 1); next >= 0)
        moveProd(row, kEntryColumns[next]);
    return true;
}
