// The older sales window's product grid: its editors' limits, the line's
// figures and taxes, the code box, the batch look-up and the cells' entry and leaving.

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
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"
#include "sales/OlderSalesClipboard.h"
#include "sales/SalesMrp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace OlderInvoiceFigures;
using namespace OlderSales;

bool OlderSalesWindow::editorPastLimit(QWidget* editor) {
    if (editor == TxtQty) return qtyOutsideLimit() || linePastDocument(editor);
    bool past = false;
    if (editor == TxtFree) past = qtyOf(TxtFree->Text()) > kQuantityLimit;
    else if (auto* box = qobject_cast<NumericText*>(editor)) past = moneyOf(box->Text()) > amountLimit();
    if (past) {
        MsgBox::show(kLimitText, MsgBox::Information, frame_.caption, this);
        editor->setFocus();
    }
    return past || linePastDocument(editor);
}

// Each figure within its own limit may still make a line, or a bill, past what
// a document holds (a quantity of two thousand million at a rate of ten
// thousand million): the figure is refused at its cell, naming it.
bool OlderSalesWindow::linePastDocument(QWidget* editor) {
    const bool qty = editor == TxtQty, free = editor == TxtFree, rate = editor == TxtRate, disc = editor == ncDisc;
    if (!editor || (!qty && !free && !rate && !disc)) return false;
    const int r = flxProduct->Row(), col = flxProduct->Col();
    if (r < 1 || r >= flxProduct->Rows()) return false;
    auto* box = qobject_cast<TextBoxControl*>(editor);
    if (!box) return false;
    const QString typed = box->Text();
    const auto refusal = BillBounds::lineFigure(flxProduct->TextMatrix(0, col).trimmed(), typed, [&] {
        Line l = lineAt(r);
        if (qty) l.qty = qtyOf(typed);
        if (free) l.free = qtyOf(typed);
        if (rate) l.rate = moneyOf(typed);
        if (disc && col == cols_.discPer) l.discPercent = moneyOf(typed);
        if (disc && col == cols_.discAmt) l.discAmount = moneyOf(typed);
        const Money gross = l.rate * l.qty;
        const LineTaxes::PercentTaxes t = lineAmount(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces, older_.mrpDiscount);
        Money bill = t.amount;
        for (int o = 1; o < flxProduct->Rows(); ++o)
            if (o != r) bill += value(o, cols_.amount);
        return QList<Money>{gross, l.rate * l.free, l.mrp * (l.qty + l.free), t.discount, t.tax + t.ast + t.vat,
                            t.amount, bill};
    });
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, frame_.caption, this);
    editor->setFocus();
    return true;
}

bool OlderSalesWindow::editorRefuses() {
    for (TextBoxControl* editor : limitedEditors())
        if (editor && editor->isVisible() && editorPastLimit(editor)) return true;
    return false;
}

QList<TextBoxControl*> OlderSalesWindow::limitedEditors() const { return {TxtQty, TxtFree, TxtRate, ncDisc, txtAmt}; }

Money OlderSalesWindow::cappedDiscount(int col, Money figure) const {
    if (col == cols_.discPer && figure >= Money::fromUnits(100)) return Money::fromUnits(99);
    const Money line = value(flxProduct->Row(), cols_.amount);
    if (col == cols_.discAmt && figure > line) return line - Money::fromUnits(1);
    return figure;
}

Money OlderSalesWindow::cashDiscountFor(Money percent) const {
    return moneyOf(fmt(moneyOf(lblNetAmt->text()) * percent / 100));
}

void OlderSalesWindow::discountKeyPress(int& a) {
    // The box takes no sign: a discount, per cent or amount, is never below 0.
    if ((a >= '%' && a <= '(') || a == '-') {
        a = 0;
        return;
    }
    if (a < ' ') return;  // Backspace and the like
    // The character tried at the end of the text, or (as the window says) in
    // place of the whole text selected.
    QString text = ncDisc->Text();
    if (older_.typedDiscountReplacesSelection && ncDisc->SelLength() >= text.size()) text.clear();
    const Money next = moneyOf(text + QChar(a));
    if (const Money capped = cappedDiscount(flxProduct->Col(), next); capped != next) {
        a = 0;
        ncDisc->setText(capped.toString());
    }
}

// ---- the product grid -------------------------------------------------------------------------

Money OlderSalesWindow::value(int row, int col) const {
    return col < 0 ? Money() : moneyOf(flxProduct->TextMatrix(row, col));
}

OlderInvoiceFigures::Line OlderSalesWindow::lineAt(int r) const {
    Line l;
    l.complete = flxProduct->TextMatrix(r, kMarkColumn).trimmed().isEmpty();
    l.qty = qtyOf(flxProduct->TextMatrix(r, cols_.qty));
    l.free = cols_.free >= 0 ? qtyOf(flxProduct->TextMatrix(r, cols_.free)) : Quantity();
    l.rate = value(r, cols_.rate);
    l.mrp = value(r, cols_.mrp);
    l.discPercent = value(r, cols_.discPer);
    l.discAmount = value(r, cols_.discAmt);
    l.taxPercent = value(r, cols_.tax);
    l.astPercent = value(r, cols_.ast);
    l.vatPercent = value(r, cols_.vat);
    l.amount = value(r, cols_.amount);
    l.taxAmount = value(r, cols_.taxAmt);
    l.astAmount = value(r, cols_.astAmt);
    l.vatAmount = value(r, cols_.vatAmt);
    l.contributionPercent = value(r, cols_.contrib);
    l.insuranceDiscPercent = value(r, cols_.insDisc);
    return l;
}

void OlderSalesWindow::writeLineFigures(int r, const LineTaxes::PercentTaxes& t, bool plainTaxes) {
    const auto write = [&](int c, Money m) {
        if (c >= 0) flxProduct->setTextMatrix(r, c, plainTaxes ? m.toString() : fmt(m));
    };
    write(cols_.taxAmt, t.tax);
    write(cols_.astAmt, t.ast);
    write(cols_.vatAmt, t.vat);
}

void OlderSalesWindow::Calc_Amt() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    if (standsAsStored(r)) {
        // A recalled line keeps the figures it was saved with; only its mark follows them.
        if (!value(r, cols_.amount).isPositive()) setCell(kMarkColumn, QStringLiteral("x"));
        else if (older_.shownAmountCounts) setCell(kMarkColumn, QString());
        else ProdShowCross();
        Calc_TotAmt();
        calc_taxes();
        return;
    }
    if (companyChosen()) ApplyInsuranceDiscount();
    if (cell(kCodeColumn).trimmed().isEmpty()) {
        setCell(cols_.rate, older_.nilFiguresShown ? fmt(Money()) : QString());
        Calc_TotAmt();
        return;
    }
    const Line l = lineAt(r);
    const LineTaxes::PercentTaxes t = lineAmount(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces, older_.mrpDiscount);
    if (l.discPercent.isPositive()) {
        setCell(cols_.discAmt, fmt(t.discount));
    } else if (gBlnVatOnMrp) {
        setCell(cols_.discPer, fmt(l.discPercent));
        setCell(cols_.discAmt, fmt(l.discAmount));
    }
    writeLineFigures(r, t, false);
    const bool counts = older_.shownAmountCounts ? moneyOf(fmt(t.amount)).isPositive() : t.amount.isPositive();
    if (counts) {
        setCell(cols_.amount, fmt(t.amount));
        // By its shown amount a line counts as it stands; else once every cell it needs is filled.
        if (older_.shownAmountCounts) setCell(kMarkColumn, QString());
        else ProdShowCross();
    } else {
        setCell(cols_.amount, older_.nilFiguresShown ? fmt(t.amount) : QString());
        setCell(kMarkColumn, QStringLiteral("x"));
    }
    Calc_TotAmt();
    calc_taxes();
}

void OlderSalesWindow::ProdShowCross() {
    const int r = flxProduct->Row();
    if (r < 1) return;
    bool complete = qtyOf(cell(cols_.qty)).isPositive() && !(gBlnManufacturer && cell(kManufacturerColumn).trimmed().isEmpty());
    for (int c : cols_.required) complete = complete && !cell(c).trimmed().isEmpty();
    // A line whose batch has no conversion factor cannot be saved.
    complete = complete && qtyOf(at(cols_.cf)).isPositive();
    // Nor one worked to nothing, where its amount shows.
    if (older_.nilFiguresShown) complete = complete && value(r, cols_.amount).isPositive();
    setCell(kMarkColumn, complete ? QString() : QStringLiteral("x"));
}

void OlderSalesWindow::totalsChanged() {
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, companyChosen(), gTaxApplicable);
    if (lblDiscThroughCompany) lblDiscThroughCompany->setText(fmt(t.companyDiscount));
    if (lblCompanyContribution) lblCompanyContribution->setText(fmt(t.companyContribution));
    lineDiscountsTotalled(t.lineDiscount);
    if (older_.taxCellsOnce) calc_taxes();
    else calc_Rowwise_Tax();
    Calc_GrandTot();
}

void OlderSalesWindow::Calc_TotQty() {
    Quantity q;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (flxProduct->TextMatrix(r, kMarkColumn).trimmed().isEmpty()) q += qtyOf(flxProduct->TextMatrix(r, cols_.qty));
    if (LblTotalQty) LblTotalQty->setText(q.toString());
}

void OlderSalesWindow::calc_Rowwise_Tax() {
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMarkColumn).trimmed().isEmpty() || standsAsStored(r)) continue;
        const Line l = lineAt(r);
        const LineTaxes::PercentTaxes t = rowTaxes(l, gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces, older_.mrpDiscount);
        if (gBlnVatOnMrp) {
            if (l.discPercent.isPositive()) flxProduct->setTextMatrix(r, cols_.discAmt, fmt(t.discount));
            flxProduct->setTextMatrix(r, cols_.amount, fmt(t.amount));
        }
        writeLineFigures(r, t, !gBlnVatOnMrp);
    }
    calc_taxes();
}

void OlderSalesWindow::calc_taxes() {
    // The totals of the lines' tax cells, as the lines are saved.
    QList<Line> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) lines << lineAt(r);
    const Totals t = totals(lines, false, gTaxApplicable, older_.taxableOnlyWhileTaxed);
    lbltaxable->setText(fmt(t.taxable));
    lblNonTaxable->setText(fmt(t.nonTaxable));
    lblSt->setText(fmt(t.st));
    lblAst->setText(fmt(t.ast));
    lblVat->setText(fmt(t.vat));
}

OlderInvoiceStore::Insurance OlderSalesWindow::companyTerms(const QString& productCode, qint32 companyId) {
    return lookups().insuranceDiscount(productCode, companyId);
}

void OlderSalesWindow::ApplyInsuranceDiscount() {
    if (!bcCompany) return;
    try {
        // The terms of the company picked, by its key (two companies may share a name).
        const int picked = bcCompany->PickedIndex();
        const OlderInvoiceStore::Insurance i =
            picked < 0 ? OlderInvoiceStore::Insurance{} : companyTerms(cell(kCodeColumn), bcCompany->ItemData(picked));
        if (i.found) {
            put(cols_.contrib, i.contribution.toString());
            put(cols_.insDisc, i.discount.toString());
            setCell(cols_.discPer, fmt(i.discount));
        } else {
            put(cols_.contrib, QStringLiteral("0"));
            put(cols_.insDisc, QStringLiteral("0"));
            setCell(cols_.discPer, fmt(Money()));
            setCell(cols_.discAmt, fmt(Money()));
        }
    } catch (const std::exception& e) {
        tell(e);
    }
}

// ---- the code box ------------------------------------------------------------------------------

void OlderSalesWindow::codeKeyDown(int& keyCode, int shift) {
    const QString text = TxtCode->text();
    const auto toBatch = [this] { flxProduct->setCol(cols_.batch); };
    // The row left by an arrow keeps its cells as they stand, marked while
    // the typing emptied what a line needs.
    const auto toRow = [this](int delta) {
        if (!rowWithin(delta)) return;
        ProdShowCross();
        blnArrowMove = true;
        moveToRow(delta);
        blnArrowMove = false;
    };
    editorKey(keyCode, shift,
              {.caret = SelStart(*TxtCode),
               .length = int(text.size()),
               .enter =
                   [this, text, toBatch] {
                       if (text.trimmed().isEmpty()) {
                           flxProduct->setCol(productFound() ? cols_.batch : int(kName));
                       } else if (text.startsWith(QLatin1Char('0'))) {
                           nextRowOrNew();
                       } else if (barcodeOfDigits(text) && settledFromBarcode(text)) {
                           // A batch's bar code (a maker's, all digits) knew its
                           // batch: the next code comes, as after a scan.
                           nextRowOrNew();
                       } else {
                           toBatch();
                       }
                   },
               .shiftEnter = [this] { ProdNewRow(); },
               .right = toBatch,
               .shiftRight = toBatch,
               .upDown =
                   [this, toRow](int delta) {
                       // Up on the first row puts the row's code back into the
                       // box (where the window says so), whatever was typed.
                       if (delta < 0 && !rowWithin(delta) && older_.upOnFirstRowRestoresCode)
                           TxtCode->setText(flxProduct->TextMatrix(flxProduct->Row(), kCodeColumn));
                       toRow(delta);
                   },
               .shiftUpDown = toRow,
               .shiftDelete = [this] { ProdDeleteRow(); }});
}

bool OlderSalesWindow::settledFromBarcode(const QString& text) {
    // The text itself settles the line, not the product its typing found
    // (whose code the cell may hold already): a product's code as it is, a
    // batch's bar code with its batch. The window's own leaving of the cell
    // takes it; the move that follows finds the box put away.
    strPCode = text.trimmed();
    barcodeSettled_ = false;
    gridLeaveCell();
    return barcodeSettled_;
}

void OlderSalesWindow::lookUpTypedCode() {
    if (!TxtCode->isVisible() || blnGridLocked || flxProduct->Row() < 1) return;
    try {
        const QString text = TxtCode->text().trimmed();
        const QString zero = fmt(Money());
        std::optional<BarcodeBatch> b;
        // The product of the code, and of a text that may be a bar code (all
        // digits) the batch it names, asked at once with the batch list they name.
        const bool scanning = older_.typedBarcodeOnOffer && barcodeOfDigits(text);
        const OlderInvoiceStore::TypedCode t =
            lookups().typedCode(text, scanning ? QVariant(text) : QVariant(), dtpDate->Value(), false,
                                OlderInvoiceStore::BatchListRule{older_.everyBatchListed, listsBatchesWithoutStock()});
        const std::optional<ProductCodeName> p = t.product;
        if (!p && scanning && t.scanned) b = barcodeBatchOf(*t.scanned);
        else if (!p && !scanning) b = typedBarcode(text);
        const QString listed = p ? p->code : b ? b->productCode : QString();
        const ReadBatchCodes list = t.batches ? ReadBatchCodes{*t.batches, nullptr}
                                    : listed.isEmpty() ? ReadBatchCodes()
                                                       : readBatchList(listed);
        if (p) {
            takeTypedProduct(*p, true, {kMfr, cols_.batch, cols_.expiry, cols_.packing, cols_.discPer, cols_.discAmt});
            setCell(cols_.rate, zero);
            setCell(cols_.amount, zero);
            setProductFound(true);
            showBatchList(listed, list);
            Calc_TotAmt();
        } else if (b) {
            takeBarcodeBatch(*b, {kMfr, cols_.packing, cols_.discPer, cols_.discAmt}, cols_.batch, cols_.expiry);
            setCell(cols_.rate, zero);
            setCell(cols_.amount, zero);
            setProductFound(true);
            showBatchList(listed, list);
            Calc_TotAmt();
        } else {
            strPCode.clear();
            for (int c : cols_.clearedByUnknownCode) put(c, QString());
            setCell(cols_.rate, zero);
            setCell(cols_.amount, zero);
            Calc_TotAmt();
            setProductFound(false);
        }
        lookedUpText_ = TxtCode->text().trimmed();
    } catch (const std::exception& e) {
        tell(e);
    }
}

std::optional<BarcodeBatch> OlderSalesWindow::typedBarcode(const QString& text) {
    if (!older_.typedBarcodeOnOffer) return batchOfBarcode(gConn, text);
    const std::optional<OlderInvoiceStore::Scanned> s = lookups().scannedBatch(text, dtpDate->Value());
    if (!s) return std::nullopt;
    return barcodeBatchOf(*s);
}

BarcodeBatch OlderSalesWindow::barcodeBatchOf(const OlderInvoiceStore::Scanned& s) {
    return BarcodeBatch{s.productCode, s.batchCode, s.expiry, ProductCodeName{s.productCode, s.productName, s.manufacturer}};
}

void OlderSalesWindow::selectProduct(const QString& typed) {
    const QString code = typed.trimmed();
    blnCodeFound = false;
    std::optional<ProductCodeName> p;
    QString scannedBatch;  // the batch a bar code names
    std::optional<OlderInvoiceStore::Batch> scannedRow;  // its row, when read with it
    if (code.startsWith(QLatin1Char('0'))) {
        // A code starting with "0" is a bar code: the product of the batch
        // of that number, whatever its expiry, and that batch.
        if (const std::optional<BarcodeBatch> b = batchOfBarcode(gConn, code); b && b->product) {
            p = b->product;
            scannedBatch = b->batchCode.trimmed();
        }
    } else if (code.at(0).isDigit()) {
        // A code no product has may be a scanned bar code of a batch on offer:
        // both asked at once, with the batch's stock that its cell shows next.
        const OlderInvoiceStore::TypedCode t = lookups().typedCode(code, code, dtpDate->Value(), true);
        p = t.product;
        if (!p && t.scanned) {
            p = ProductCodeName{t.scanned->productCode, t.scanned->productName, t.scanned->manufacturer};
            scannedBatch = t.scanned->batchCode;
            scannedRow = t.scanned->row;
            scannedStock_ = ReadStock{t.scanned->productCode, t.scanned->batchCode, t.scannedStock};
        }
    } else if (!code.isEmpty()) {
        p = lookups().typedProduct(code);
    }
    // The product's batch list, unless it is in bcBatch already, is read at once.
    const std::optional<ReadBatchCodes> list = p ? batchListRead(p->code) : std::nullopt;
    for (int c : {int(kProductColumn), int(kManufacturerColumn), cols_.batch, cols_.expiry, cols_.rate, cols_.amount})
        setCell(c, QString());
    if (!p) {
        // A code no product has stays in its cell as typed, and the row is no
        // line: nothing of the product it held before is left to be saved.
        setCell(kCodeColumn, code);
        for (int c : cols_.clearedByUnknownCode) put(c, QString());
        setCell(kMarkColumn, QStringLiteral("x"));
        Calc_TotAmt();
        Calc_TotQty();
        return;
    }
    // The box is put away as its cell is left (commitProductEditor) and
    // takes the row's code when the cell is entered again.
    setCell(kCodeColumn, p->code);
    setCell(kProductColumn, p->name);
    if (list) showBatchList(p->code, *list);
    if (qtyOf(cell(cols_.qty)).isZero()) setCell(cols_.qty, QStringLiteral("1"));
    blnCodeFound = true;
    if (p->manufacturer) setCell(kManufacturerColumn, *p->manufacturer);
    else SelectMGFR(p->code);
    showShelf(p->code);
    // The batch's figures work the line out; without them it is worked here.
    bool worked = false;
    if (!scannedBatch.isEmpty()) {
        barcodeSettled_ = true;
        setCell(cols_.batch, scannedBatch);
        worked = FillBatchDetails(p->code, scannedBatch, scannedRow);
    }
    if (!worked) Calc_Amt();
    Calc_TotQty();
}

OlderSalesWindow::BatchListKey OlderSalesWindow::batchListKeyFor(const QString& productCode) const {
    return {productCode, dtpDate->Value(), intDepotCode, blnNewVoucher, older_.everyBatchListed,
            listsBatchesWithoutStock()};
}

bool OlderSalesWindow::listsBatchesWithoutStock() const {
    // Only a new voucher leaves out the batches without stock: a saved one,
    // shown or edited, lists every batch.
    return older_.everyBatchListed || !gBlnHideNoStock || !blnNewVoucher;
}

void OlderSalesWindow::fillBatchList(const QString& productCode) {
    showBatchList(productCode, readBatchList(productCode));
}

ReadBatchCodes OlderSalesWindow::readBatchList(const QString& productCode) const {
    return readBatchCodes(gConn, productCode, dtpDate->Value(), older_.everyBatchListed, listsBatchesWithoutStock());
}

void OlderSalesWindow::showBatchList(const QString& productCode, const ReadBatchCodes& read) {
    batchListKey_.reset();
    sbFillBatches(read, *bcBatch);
    batchListKey_ = batchListKeyFor(productCode);
}

std::optional<ReadBatchCodes> OlderSalesWindow::batchListRead(const QString& productCode) const {
    if (batchListKey_ == batchListKeyFor(productCode)) return std::nullopt;
    return readBatchList(productCode);
}

void OlderSalesWindow::batchListFor(const QString& productCode) {
    if (const std::optional<ReadBatchCodes> read = batchListRead(productCode)) showBatchList(productCode, *read);
}

QDate OlderSalesWindow::voucherDate() const { return dtpDate->Value(); }

bool OlderSalesWindow::FillBatchDetails(const QString& productCode, const QString& batchCode,
                                        const std::optional<OlderInvoiceStore::Batch>& row) {
    try {
        const bool rateListShown = bcSalesRate && bcSalesRate->isVisible();
        if (bcBatch->isVisible() && bcBatch->Text() == cell(cols_.batch) && !rateListShown) return false;
        const std::optional<OlderInvoiceStore::Batch> b = row ? row : lookups().batch(productCode, batchCode);
        if (bcBatch->isVisible()) setCell(cols_.batch, bcBatch->Text());
        const QList<RateType> types = rateTypes();
        QString key;
        if (rateListShown && bcSalesRate->ListIndex() >= 0) key = types.value(bcSalesRate->ListIndex()).key;
        for (const RateType& t : types)
            if (key.isEmpty() && t.text == at(cols_.multi)) key = t.key;
        if (key.isEmpty()) key = defaultRateKey();
        const QString keyText = rateTypeOfKey(key).text;
        if (!b) {
            for (int c : cols_.clearedWithoutBatch) setCell(c, QString());
            for (int c : cols_.zeroedWithoutBatch) setCell(c, fmt(Money()));
            Calc_Amt();
            return true;
        }
        if (b->cf <= 0) {
            MsgBox::show(QStringLiteral("The batch ") + batchCode.trimmed() +
                             QStringLiteral(" has no conversion factor. Set its packing in the product master."),
                         MsgBox::Information, frame_.caption, this);
            put(cols_.cf, QStringLiteral("0"));
            setCell(kMarkColumn, QStringLiteral("x"));
            return false;
        }
        const Money rate = b->rateOf(key);
        setCell(cols_.expiry, expiryText(b->expiry));
        put(cols_.multi, keyText);
        setCell(cols_.tax, fmt(gTaxApplicable ? b->tax : Money()));
        setCell(cols_.ast, fmt(gTaxApplicable ? b->ast : Money()));
        setCell(cols_.vat, fmt(gTaxApplicable ? b->vat : Money()));
        // A line of a pack batch stays in single units unless its unit is the pack.
        const bool singleUnits = b->cf != 1 && at(cols_.packing).trimmed() != b->packing;
        const QString none = older_.missingRatesFormatted ? fmt(Money()) : QStringLiteral("0");
        put(cols_.mrp, b->mrpStored ? fmt(lineMrp(*b, singleUnits)) : none);
        put(cols_.ptr, b->ptrStored ? fmt(linePtr(*b, singleUnits)) : none);
        if (singleUnits) {
            put(cols_.packing, QStringLiteral("Single"));
            setCell(cols_.rate, fmt(rate / b->cf));
            put(cols_.cf, QStringLiteral("1"));
        } else {
            put(cols_.packing, b->packing);
            setCell(cols_.rate, fmt(rate));
            put(cols_.cf, QString::number(b->cf));
        }
        put(cols_.packRate, fmt(rate));
        put(cols_.salesRate, fmt(rate));
        Calc_Amt();
        return true;
    } catch (const std::exception& e) {
        tell(e);
    }
    return false;
}

Money OlderSalesWindow::lineMrp(const OlderInvoiceStore::Batch& b, bool singleUnits) {
    if (!singleUnits || b.cf <= 1) return b.mrp;
    return SalesMrp::unitMrp(b.mrp, Money::fromUnits(b.cf), std::clamp(int(gDecimalPlaces), 0, 4));
}

Money OlderSalesWindow::linePtr(const OlderInvoiceStore::Batch& b, bool singleUnits) {
    return !singleUnits || b.cf <= 1 ? b.ptr : b.ptr / b.cf;
}

void OlderSalesWindow::selectUnit() {
    bcpacking->Clear();
    const std::optional<OlderInvoiceStore::Batch> b = lookups().batch(cell(kCodeColumn), cell(cols_.batch));
    if (!b) return;
    bcpacking->AddItem(b->packing);
    bcpacking->setItemData(bcpacking->NewIndex(), b->cf);
    if (b->cf != 1) {
        bcpacking->AddItem(QStringLiteral("Single"));
        bcpacking->setItemData(bcpacking->NewIndex(), 1);
    }
    bcpacking->setTag(QString::number(b->cf));
    int i = bcpacking->ListTextIndex(cell(cols_.packing));
    for (int k = 0; i < 0 && k < bcpacking->ListCount(); ++k)
        if (bcpacking->ItemData(k) == 1) i = k;
    bcpacking->setListIndex(i);
}

// Whether row r's rate is its batch's (per pack, or per unit of a pack of
// packCf; 0: the batch's own cf), not one the clerk typed.
bool OlderSalesWindow::rateIsBatchs(int r, int packCf) {
    if (cell(cols_.rate).trimmed().isEmpty() || cell(cols_.packRate).trimmed().isEmpty()) return true;
    const QString shown = fmt(value(r, cols_.rate));
    const Money packRate = value(r, cols_.packRate);
    if (shown == fmt(packRate)) return true;
    if (packCf <= 0)
        if (const std::optional<OlderInvoiceStore::Batch> b = lookups().batch(cell(kCodeColumn), cell(cols_.batch)))
            packCf = b->cf;
    return packCf > 0 && shown == fmt(packRate / packCf);
}

void OlderSalesWindow::takeUnit(int i) {
    const int r = flxProduct->Row();
    if (i < 0 || bcpacking->List(i) == cell(cols_.packing)) return;
    const int unit = bcpacking->ItemData(i);
    const int packCf = bcpacking->Tag().toInt();
    if (unit == 1 && packCf <= 0) {
        MsgBox::show(QStringLiteral("The batch has no conversion factor; its single units have no rate."),
                     MsgBox::Information, frame_.caption, this);
        return;
    }
    // The line's rate follows the unit while it is the batch's rate (per pack
    // or per unit); a rate the clerk typed stays the line's.
    const Money packRate = value(r, cols_.packRate);
    if (rateIsBatchs(r, packCf)) setCell(cols_.rate, fmt(unit == 1 ? packRate / packCf : packRate));
    put(cols_.cf, QString::number(unit));
    setCell(cols_.packing, bcpacking->List(i));
    // The MRP (the VAT on the MRP is worked from it) and the PTR follow the unit.
    if (const std::optional<OlderInvoiceStore::Batch> b = lookups().batch(cell(kCodeColumn), cell(cols_.batch))) {
        if (b->mrpStored) put(cols_.mrp, fmt(lineMrp(*b, unit == 1)));
        if (b->ptrStored) put(cols_.ptr, fmt(linePtr(*b, unit == 1)));
    }
    Calc_Amt();
}

void OlderSalesWindow::wireUnitPick() {
    if (!bcpacking) return;
    connect(bcpacking, &BCombo::Click, this, [this] {
        if (blnGridLocked || !bcpacking->isVisible() || flxProduct->Col() != cols_.packing) return;
        try {
            takeUnit(bcpacking->ListIndex());
        } catch (const std::exception& e) {
            tell(e);
        }
    });
}

void OlderSalesWindow::placeProductEditor(int col) {
    if (col == kCodeColumn) {
        enterCodeCell(cols_.batch);
        lookedUpText_ = TxtCode->text().trimmed();
    } else if (col == cols_.batch) {
        gridView_.GridEnterCell(bcBatch, col, QString());
        batchListFor(cell(kCodeColumn));
        const int i = bcBatch->ListTextIndex(cell(col));
        if (i >= 0) bcBatch->setListIndex(i);
    } else if (col == cols_.packing && bcpacking) {
        selectUnit();
        gridView_.GridEnterCell(bcpacking, col, QString());
    } else if (col == cols_.qty) {
        gridView_.GridEnterCell(TxtQty, col, QString());
    } else if (col == cols_.free && TxtFree) {
        gridView_.GridEnterCell(TxtFree, col, QString());
    } else if (col == cols_.multi && bcSalesRate) {
        gridView_.GridEnterCell(bcSalesRate, col, QString());
        bcSalesRate->setListIndex(bcSalesRate->ListTextIndex(cell(col)));
    } else if (col == cols_.rate) {
        gridView_.GridEnterCell(TxtRate, col, QString());
    } else if (col == cols_.discPer || col == cols_.discAmt) {
        // A working company chosen gives the lines its discount: the cells
        // open no editor and the grid keeps the keys.
        if (companyChosen()) {
            if (flxProduct->isVisible() && !flxProduct->hasFocus()) flxProduct->setFocus();
            return;
        }
        gridView_.GridEnterCell(ncDisc, col, QString());
    }
}

void OlderSalesWindow::gridEnterCell() {
    // The stock read with a scanned batch serves this entry only.
    const auto forgetStock = qScopeGuard([this] { scannedStock_.reset(); });
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnSkipCellEvent) {
        blnSkipCellEvent = false;
        return;
    }
    try {
        const int col = flxProduct->Col();
        if (const int next = entryPassedTo(col); next >= 0) {
            flxProduct->setCol(next);
            return;
        }
        if (col == kProductColumn) {
            chooseProduct();
            return;
        }
        // A rate or discount the settings keep from entry takes no editor.
        if ((col == cols_.rate && !gRateEdit) || (col == cols_.discPer && gBlnSkipDiscPer) ||
            (col == cols_.discAmt && gBlnSkipDiscAmt))
            return;
        if (flxProduct->ColWidth(col) <= 15) return;
        if (lblStockQty && (col == kCodeColumn || col == cols_.batch || col == cols_.qty || col == cols_.free))
            showBatchStock();
        // The unit's cell prices the row from its batch afresh before its units
        // are listed: a batch that came with its bar code, or was taken again
        // as the row held it, has its rates, MRP and cf from here on. A batch
        // refused for want of a cf (the row's cf reads 0) was told already.
        // A recalled line standing as stored keeps its figures.
        // A rate the clerk typed stays: the row is priced afresh only while its
        // rate is the batch's.
        if (col == cols_.packing && bcpacking && at(cols_.cf).trimmed() != QLatin1String("0") &&
            !standsAsStored(flxProduct->Row()) &&
            rateIsBatchs(flxProduct->Row(), 0))
            FillBatchDetails(cell(kCodeColumn), cell(cols_.batch));
        placeProductEditor(col);
    } catch (const std::exception& e) {
        tell(e);
    }
}

int OlderSalesWindow::entryPassedTo(int col) const {
    if (col < 0) return -1;
    const bool freeOff = col == cols_.free && !gSalesFree;
    if (flxProduct->ColWidth(col) > 15 && !freeOff) return -1;
    // The free quantity passes straight to the rate, past the rate type.
    const int unit = cols_.packing >= 0 ? cols_.packing : cols_.qty;
    // A code column shrunk out of sight passes to the product name, where
    // the product list opens (or on to the batch once the row's product is found).
    const std::pair<int, int> next[] = {{int(kCodeColumn), int(kProductColumn)},
                                        {int(kProductColumn), cols_.batch}, {cols_.batch, unit},
                                        {cols_.packing, cols_.qty},        {cols_.qty, cols_.free},
                                        {cols_.free, cols_.rate},          {cols_.multi, cols_.rate},
                                        {cols_.rate, cols_.discPer},       {cols_.discPer, cols_.discAmt}};
    for (const auto& [from, to] : next)
        if (from == col) return to >= 0 ? to : -1;
    return -1;
}

void OlderSalesWindow::chooseProduct() {
    if (!productFound()) {
        if (ProductLookup* list = gProductCache()) {
            list->MoveMe(int(std::lround(GiveCellLeft(flxProduct))), int(std::lround(GiveCellTop(flxProduct))),
                         flxProduct->ColWidth(kProductColumn));
            list->Show();
            const QVariant code = list->GetSelectedCode();
            const QVariant name = list->GetSelectedName();
            if (code.isNull() && name.isNull() && older_.productListDismissedToSave) {
                CmdSave->setFocus();
                return;
            }
            if (!code.isNull()) setCell(kCodeColumn, code.toString().trimmed());
            if (!name.isNull()) setCell(kProductColumn, name.toString());
            SelectMGFR(cell(kCodeColumn));
        }
    }
    flxProduct->setCol(cols_.batch);
    if (bcBatch->isVisible()) bcBatch->setFocus();
}

void OlderSalesWindow::showBatchStock() {
    // A line without a batch has no stock to show; the batch a bar code just
    // named has it read already.
    const std::optional<ReadStock> read = std::exchange(scannedStock_, std::nullopt);
    const QString productCode = cell(kCodeColumn).trimmed(), batchCode = cell(cols_.batch).trimmed();
    const std::optional<Quantity> s =
        batchCode.isEmpty() ? std::nullopt
        : read && read->productCode == productCode && read->batchCode == batchCode
            ? read->stock
            : lookups().batchStock(productCode, batchCode);
    lblStockQty->setText(stockText(s ? *s : Quantity(), qtyOf(at(cols_.cf)).toString().toInt()));
    stockShown(s.has_value());
}

void OlderSalesWindow::gridGotFocus() {
    if (hidingEditor_) return;
    // Taken by a click while an editor is shown: the click runs first, its
    // move leaving the editor with what it holds and entering the cell
    // clicked; a click that moves nothing gives the editor the focus back.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        for (QWidget* e : gridEditors())
            if (e->isVisible()) {
                QTimer::singleShot(0, e, [this, e] {
                    if (flxProduct->hasFocus() && e->isVisible()) e->setFocus();
                });
                return;
            }
    }
    gridEnterCell();
}

QString OlderSalesWindow::stockText(Quantity stock, int unitBase) const {
    return fmtQty(unitBase >= 1 ? stock / unitBase : stock);
}

void OlderSalesWindow::takeQuantity(Quantity qty) { setCell(cols_.qty, fmtQty(qty)); }

void OlderSalesWindow::putEditorAway(QWidget* editor) {
    // Hidden with the focus, the editor would hand it on along the focus
    // chain, whose walk lands on the grid: handed to the grid straight away.
    if (QWidget* focus = editor->window()->focusWidget();
        focus && (focus == editor || editor->isAncestorOf(focus)) && flxProduct->isVisible() && flxProduct->isEnabled()) {
        const QScopedValueRollback<bool> hiding(hidingEditor_, true);
        flxProduct->setFocus(Qt::TabFocusReason);
    }
    hideEditor(editor);
}

void OlderSalesWindow::commitProductEditor(int col) {
    const int r = flxProduct->Row();
    if (col == kCodeColumn) {
        if (!TxtCode->isVisible()) return;
        // The code the typing found stands for the text typed (a bar code's
        // product among them). The box, put away here, is not written: its
        // cell's entry gives it the row's code.
        const QString typed = strPCode.isEmpty() ? TxtCode->text() : strPCode;
        strPCode.clear();
        if (typed.trimmed() != cell(kCodeColumn)) selectProduct(typed);
        else blnCodeFound = !cell(kProductColumn).isEmpty();
        // A box left empty leaves the row without a code, a bar code's product too.
        if (typed.trimmed().isEmpty()) setCell(kCodeColumn, QString());
        putEditorAway(TxtCode);
    } else if (col == cols_.batch) {
        if (!bcBatch->isVisible()) return;
        // A batch is taken as the list spells it. One typed that the list
        // does not offer (expired, inactive, or without stock where the
        // settings hide those) is not taken: the cell keeps the batch it held.
        const int listed = bcBatch->ListTextIndex(bcBatch->Text());
        const QString b = listed >= 0 ? bcBatch->List(listed) : QString();
        if (!b.trimmed().isEmpty() && b != cell(col)) {
            putEditorAway(bcBatch);
            setCell(col, b);
            FillBatchDetails(cell(kCodeColumn), b);
        } else {
            putEditorAway(bcBatch);
            // A batch that came with its bar code has no figures yet; with the
            // unit's column hidden nothing else would price the row.
            if (!cell(col).trimmed().isEmpty() && at(cols_.cf).trimmed().isEmpty() &&
                (!bcpacking || flxProduct->ColWidth(cols_.packing) <= 15))
                FillBatchDetails(cell(kCodeColumn), cell(col));
        }
    } else if (col == cols_.packing && bcpacking) {
        if (!bcpacking->isVisible()) return;
        int i = bcpacking->ListIndex();
        if (i < 0 && older_.unchosenUnitPicked)
            i = bcpacking->ListCount() == 1 ? 0 : bcpacking->ListTextIndex(QStringLiteral("Single"));
        putEditorAway(bcpacking);
        takeUnit(i);
    } else if (col == cols_.qty) {
        if (!TxtQty->isVisible()) return;
        const Quantity q = qtyOf(TxtQty->Text());
        putEditorAway(TxtQty);
        takeQuantity(q);
        ProdShowCross();
        Calc_Amt();
        Calc_TotQty();
    } else if (col == cols_.free && TxtFree) {
        if (!TxtFree->isVisible()) return;
        // A figure left as it stood leaves the cell as it was (a recalled one's exact text among them).
        const Quantity free = qtyOf(TxtFree->Text());
        if (!gBlnSkipFree && (free != qtyOf(cell(col)) || cell(col).trimmed().isEmpty())) setCell(col, fmtQty(free));
        putEditorAway(TxtFree);
        ProdShowCross();
        if (gBlnVatOnMrp) {
            Calc_Amt();
            Calc_TotQty();
        }
    } else if (col == cols_.multi && bcSalesRate) {
        if (!bcSalesRate->isVisible()) return;
        // A recalled line keeps its rate while its rate type stays.
        if (!standsAsStored(r) || bcSalesRate->Text() != cell(col)) FillBatchDetails(cell(kCodeColumn), cell(cols_.batch));
        putEditorAway(bcSalesRate);
    } else if (col == cols_.rate) {
        if (!TxtRate->isVisible()) return;
        const Money rate = moneyOf(TxtRate->Text());
        putEditorAway(TxtRate);
        if (rate > amountLimit()) {
            MsgBox::show(kLimitText, MsgBox::Information, frame_.caption, this);
            return;
        }
        setCell(col, TxtRate->Text());
        ProdShowCross();
        Calc_Amt();
    } else if (col == cols_.discPer || col == cols_.discAmt) {
        if (!ncDisc->isVisible()) return;
        Money typed = moneyOf(ncDisc->Text());
        putEditorAway(ncDisc);
        // Lines carrying discounts of their own leave no working company to
        // be chosen (its terms would price them again); none, and it may be.
        const auto discountsShown = qScopeGuard([this] {
            if (bcCompany && older_.companyPricesLines) bcCompany->setEnabled(!linesCarryDiscounts());
        });
        // A recalled line's discount left as it stood changes nothing.
        if (standsAsStored(r) && typed == value(r, col)) return;
        if (col == cols_.discPer && !gBlnSkipDiscPer) {
            if (typed > Money::fromUnits(99)) typed = Money::fromUnits(99);
            setCell(col, fmt(typed));
            if (!typed.isPositive()) setCell(cols_.discAmt, QString());
        } else if (col == cols_.discAmt && !gBlnSkipDiscAmt && !value(r, cols_.discPer).isPositive()) {
            // Never more than the line's amount less 1, never below nothing.
            const Money cap = value(r, cols_.amount) - Money::fromUnits(1);
            if (typed > cap) typed = cap;
            if (typed.isNegative()) typed = Money();
            setCell(col, fmt(typed));
        }
        Calc_Amt();
        ProdShowCross();
    }
}

void OlderSalesWindow::gridLeaveCell() {
    scannedStock_.reset();
    if (!leavingTakes()) return;
    if (blnSkipCellEvent) {
        blnSkipCellEvent = false;
        return;
    }
    takeScrolledEditor();
    try {
        // A figure the editor's keys refuse never reaches the cell. Its own
        // ways out refuse it where it stands; here the grid moves on (a cell
        // left after a scroll put the editor away): told, the cell keeps what
        // it held and the editor goes with the cell it stood on.
        auto* editor = qobject_cast<TextBoxControl*>(editorOf(flxProduct->Col()));
        if (editor && editor->isVisible() && limitedEditors().contains(editor) && editorPastLimit(editor)) {
            putEditorAway(editor);
            return;
        }
        commitProductEditor(flxProduct->Col());
        if (!blnSkipCellEvent) DenyDuplicate();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void OlderSalesWindow::nextAfterQuantity(bool fromFree) {
    if (!fromFree && gSalesFree && !gBlnSkipFree && cols_.free >= 0) flxProduct->setCol(cols_.free);
    else if (cols_.multi >= 0 && flxProduct->ColWidth(cols_.multi) > 15 && gBlnMultiSaleRate) flxProduct->setCol(cols_.multi);
    else if (gRateEdit) flxProduct->setCol(cols_.rate);
    else toDiscountOrNextRow();
}

bool OlderSalesWindow::linesCarryDiscounts() const {
    for (int r = 1; r < flxProduct->Rows(); ++r)
        if (value(r, cols_.discPer).isPositive() || value(r, cols_.discAmt).isPositive()) return true;
    return false;
}

int OlderSalesWindow::columnAfterQuantity(bool fromFree) const {
    if (!fromFree && gSalesFree && !gBlnSkipFree && cols_.free >= 0) return cols_.free;
    if (cols_.multi >= 0 && flxProduct->ColWidth(cols_.multi) > 15 && gBlnMultiSaleRate) return cols_.multi;
    if (gRateEdit) return cols_.rate;
    return discountColumn();
}

int OlderSalesWindow::discountColumn() const {
    if (!gBlnSkipDiscPer) return cols_.discPer;
    return gBlnSkipDiscAmt ? -1 : cols_.discAmt;
}

void OlderSalesWindow::toDiscountOrNextRow() {
    // A working company chosen gives the discount, whose cells then take no entry.
    if (companyChosen() || (gBlnSkipDiscPer && gBlnSkipDiscAmt)) nextRowOrNew();
    else flxProduct->setCol(gBlnSkipDiscPer ? cols_.discAmt : cols_.discPer);
}

void OlderSalesWindow::wireBatchList() {
    const auto chosen = [this] {
        if (blnGridLocked || !bcBatch->isVisible() || flxProduct->Col() != cols_.batch) return;
        try {
            // The row's own batch again changes nothing (FillBatchDetails).
            FillBatchDetails(cell(kCodeColumn), bcBatch->Text());
            if (lblStockQty && !bcBatch->Text().trimmed().isEmpty()) showBatchStock();
        } catch (const std::exception& e) {
            tell(e);
        }
    };
    connect(bcBatch, &BCombo::Click, this, chosen);
    connect(bcBatch, &BCombo::GotFocus, this, chosen);
}

void OlderSalesWindow::wireRateTypePick() {
    if (!bcSalesRate) return;
    connect(bcSalesRate, &BCombo::Click, this, [this] {
        if (blnGridLocked || !bcSalesRate->isVisible() || bcSalesRate->ListIndex() < 0 ||
            bcSalesRate->Text() == cell(cols_.multi))
            return;
        FillBatchDetails(cell(kCodeColumn), cell(cols_.batch));
    });
}

void OlderSalesWindow::DenyDuplicate() {
    if (merging_) return;
    const QScopedValueRollback<bool> merging(merging_, true);
    QList<GridLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r)
        lines << GridLine{flxProduct->TextMatrix(r, kCodeColumn), flxProduct->TextMatrix(r, cols_.batch),
                          cols_.packing >= 0 ? flxProduct->TextMatrix(r, cols_.packing) : QString(),
                          qtyOf(flxProduct->TextMatrix(r, cols_.qty)),
                          cols_.free >= 0 ? qtyOf(flxProduct->TextMatrix(r, cols_.free)) : Quantity()};
    for (const Merge& m : duplicateMerges(lines)) {
        const int into = m.into + 1, from = m.from + 1;
        flxProduct->setTextMatrix(into, cols_.qty, fmtQty(m.qty));
        if (cols_.free >= 0 && (!qtyOf(flxProduct->TextMatrix(from, cols_.free)).isZero() || !m.free.isZero()))
            flxProduct->setTextMatrix(into, cols_.free, fmtQty(m.free));
        for (int c = kCodeColumn; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(from, c, QString());
        flxProduct->setRow(from);
        ProdShowCross();
        flxProduct->setRow(into);
        ProdShowCross();
        Calc_Amt();
        Calc_TotQty();
    }
}

void OlderSalesWindow::nextRowOrNew() {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
    } else {
        flxProduct->setRow(row + 1);
        flxProduct->setCol(kCodeColumn);
        gridEnterCell();
    }
    blnCodeFound = false;
}
