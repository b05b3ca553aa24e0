#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/SalesSave.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// What the older sales windows read and write: their documents of one type
// (the invoice's "SI", the estimation's "PS", the return's "SR") are saved,
// recalled and cancelled by SalesSave, each in its own plan (the document's
// SalesDocument::Form: the invoice's ledger plan, the estimation's with no
// stock and ledger lines on no balance, the return's); the rest are the
// look-ups of their header, batches, insurance discount and payment rows.
// Every value is bound; every look-up by name or code matches by equality.
// Failures of the reads throw DbException.
//
// An estimation's number copies it as it was saved, by this window or the sales window
// (`OlderInvoiceStore::estimation` over `SalesSave::recall`): its party, bill discount, currency and lines
// as stored, standing as stored (see the frame below). A challan keeps no unit, only each line's cf: its
// lines come in priced as the same lines typed (its rate, the batch's MRP), a cf-1 line of a pack batch as
// single units, so the merging of repeated lines never adds it to a pack line of the batch as that many
// packs. An invoice drawn from a challan (its number in `txtDCNo`) locks its grids as soon as a product
// cell is entered: its save moves no stock, so its lines stay the challan's; for the same reason
// Ctrl+Alt+V pastes nothing into it (new or under edit), saying so (`challanPasteText`). The master's
// `tottax` is the sum of the lines' `taxamt` for all three older forms (invoice, return, estimation), as
// the sales window's total-tax box gives it, so a register's value before tax (`Amt` less `tottax`) holds
// for them too. The free units are typed and shown in the line's unit and kept in base units by all three
// forms, as they leave stock ((quantity + free) x cf); free units that are no whole part of a unit (1 free
// on a pack of 3, saved by the sales window) show at the company's decimals and are kept exactly in a
// hidden cell while the free cell shows them (`freeInBaseUnits`), so an unchanged line, or one edited
// elsewhere, stores them as they were.
//
// It keeps the controls the older sales windows have alike (the header lists, the product editors
// `TxtCode`, `bcBatch`, `bcpacking`, `bcSalesRate`, `TxtQty`, `TxtFree`, `TxtRate`, `ncDisc`, the add/less
// grid `flxadjust`, the totals labels), which each window makes (`makeProductEditors`,
// `makeAdjustEditors`, `makeTaxInfo`) and lays out in its own order, and runs the product grid (cell
// editors placed and committed, their keys (Enter and the arrows first refuse a number past the editor's
// limit, `editorPastLimit`; every other way out of the quantity, free, rate and discount editors refuses
// it too: their Validate keeps the focus, a click on the product grid then leaves its cell where it was,
// and the save asks them itself, `editorRefuses`; a click on the grid while an editor is shown lets the
// click's move leave the editor with what it holds, through `gridGotFocus`), the code box (`codeKeyDown`,
// and `lookUpTypedCode` at every key let go but Enter and the arrows: the text as a product's code, read
// with its manufacturer, else as a batch's bar code (`typedBarcode`: on offer as the batch list offers it,
// `scannedBatch`, or any batch for the return), the row filled or emptied at once; the key let go asks the
// product, a text of digits as the bar code too (`barcodeMatchSql`), and the batch list of what it names
// in one statement (`OlderInvoiceStore::typedCode`, the product taken first; the list a subquery from
// `batchCodesArraySql`, the batch list's own conditions `batchListConditions` as `giveBatchCodes` reads
// them, its codes a JSON array); Enter on a product's code goes on to the batch cell, Enter on a bar code
// (one starting with "0", or a text of digits that names a batch and no product: `settledFromBarcode`
// takes the text into the line at once through the window's own leaving of the cell, the text itself
// rather than the product its typing found) settles the line from the bar code (its batch, the batch's
// figures, a quantity of 1) and goes on to the next row's code, as a scanner's codes come one after
// another (`nextRowOrNew`); the leaving that takes such a text as a bar code reads the batch's stock with
// it for the cell entered next (`scannedStock_`, kept for that one entry); leaving the box takes the code
// its typing found, a box left empty empties the code cell too (the box, put away, keeps its text until
// its cell is entered again), and a code no product has stays in the cell as typed, the row emptied of the
// product it held and marked (`selectProduct`), so no line of the old product is saved; the batch list is
// read once per product choice, `batchListFor`, again for another product, date, depot or kind of voucher
// and after a clear, a save or a recall, its statement sent as soon as the product is known
// (`batchListRead`, the read only when the list must change, then `showBatchList`); only a new voucher
// under the hide-no-stock switch leaves out batches without stock, a saved one shown or edited lists every
// batch (`listsBatchesWithoutStock`); a line without a batch reads no stock for its label), code or
// scanned bar code, `FillBatchDetails` with the rate type's rate, units (run again on entering the unit
// cell, so a row whose batch came with its bar code, or was taken again as the row held it, is priced
// there; a line in single units of a pack batch shows one unit's MRP, `SalesMrp::unitMrp` at the company's
// decimals, wherever its unit is set: the batch's fill, the unit editor, a recall), `Calc_Amt` through
// `OlderInvoiceFigures`, the mark, stock label, total quantity, tax summary, `ApplyInsuranceDiscount`),
// the add/less grid (its account chosen in the ledger look-up list `gLedgerCache`, the ledgers' codes read
// again when a name is missing, `adjLedgerCode`, dismissed with Esc the account stays and the focus goes
// to Save; the party's own ledger is never an adjustment account; an amount past 9999999999.99 refused by
// the amount box's keys and its leaving, the cell keeping its amount), the new-party hand-back, a recall's
// lines and add/less rows (`showStoredLines`, `showStoredAdjustments`, `showStoredCurrency`), the
// document's common fields, lines, add/less rows and currency (`documentBase`), and Ctrl+Alt+C /
// Ctrl+Alt+V through the one older sales field map (`olderSalesClipboardMap`; a paste into a voucher under
// edit keeps it under edit and recalled; the key's guard, a new voucher or one under edit, is the frame's,
// each window giving its paste, `pasteKeyed`). Where a window's grid keeps a figure is `ProductColumns` (a
// column it lacks is -1, so the return's grid fits too); what it does differently is `OlderSalesConfig` (a
// line counting by its shown amount, the clipboard's expiry day and party, whether a typed bar code must
// name a batch on offer, whether the code box refuses a backslash, whether a party picked takes the party
// rule at once, how a discount typed over its selected text is checked, where Left in the add/less kind
// list goes) or a hook: `lookups` (the store the reads go to), `companyTerms`, `takeQuantity` (the invoice
// spreads over batches), `lineDiscountsTotalled`, `Calc_GrandTot`, `copyHeader` / `pasteHeader`,
// `transType`. The steps the frame runs alike for all three windows besides: the merging of repeated lines
// (`DenyDuplicate`: of one code, batch and unit, the quantities and free quantities added, the quantity
// cell as every quantity shows, the kept row current; lines of a batch in two units stay apart); the party
// rule (`partyLeft` when the list is left: a typed name only as a listed party, a cash ledger a patient
// and no due days, any other party due days as the company allows and no patient); a new voucher's default
// cash party and salesman (`chooseDefaults`); the add/less rows taken out (`AdjDeleteRow`, `AdjSlNoRow`,
// the only row emptied) and the keys of the kind list and the amount box (Shift+Delete, Shift+Enter, the
// arrows; the amount refused past the limit on its keys and its leaving, the cell keeping its amount); the
// discount capped as typed (`discountKeyPress`, `cappedDiscount`); the cash discount a percent gives, at
// the company's decimals at once (`cashDiscountFor`: the amount box shows, the grand total takes and the
// save stores the one figure); a code starting with "0" settled as a bar code on leaving the box; the
// stock label at the company's decimals; the kept widths of the invoice's and the estimation's grid
// (`productWidthKeys`, the rate type's and the taxes' forgotten by Ctrl+Alt+R whatever the settings) and
// the free and manufacturer columns' widths (`sizeFreeAndMakerColumns`); the credit limit (`creditAllows`)
// and the party check (`partyReady`); the item pages, their layouts and Clear's shared steps
// (`makeItemPages`, `layOutGridPage`, `clearSharedEntries`); a page of the tab control chosen, or the
// control reached by Tab, hands the focus to the page's grid, the only grid in the Tab order (`grids()`,
// page by page); Up and Down in the number box leave the focus there; with a working company chosen (the
// invoice and the estimation) the discount cells open no editor, and a line discount above nothing
// disables the company list. One store serves the three windows: `OlderInvoiceStore` over the document's
// type.
class OlderInvoiceStore {
public:
    // The store of the documents of `type`.
    explicit OlderInvoiceStore(Connection& conn, const QString& type = kTransType) : conn_(conn), type_(type) {}

    static const QString kTransType;       // "SI"
    static const QString kEstimationType;  // "PS"

    const QString& transType() const { return type_; }
    // The counter's next number: the type's row of ParamList plus 1, 1 without a row.
    int nextNumber() const;
    // The document of that number, cancelled ones too, whichever window saved
    // it; none when there is none.
    std::optional<SalesSave::Stored> recall(int number) const;
    // Cancels the document recalled (SalesSave::cancel); `codes` the products
    // whose stock moved back.
    Outcome remove(int number, QStringList* codes, const SalesSave::Stored* recalled);
    // `keepsFreeGoods`: the document came with free goods (a recalled one,
    // or a copy of one) and keeps storing and moving them whatever the
    // company's free-goods switch says now; else the switch decides.
    Outcome save(const SalesDocument& doc, bool isNew, SalesSave::Result* result, const SalesSave::Stored* recalled,
                 bool keepsFreeGoods = false);

    // An estimation ("PS") or delivery challan ("DN") the invoice is made
    // from; none when there is none or it is cancelled. A challan keeps no
    // taxes: its lines read with their batches' percents, to be priced as
    // typed. An estimation comes as it was saved, by whichever window: its
    // party, its bill's discount, its currency and its lines as stored.
    struct SourceLine {
        QString productCode, batchCode, packing;
        Quantity qty, free;
        int cf = 1;
        int rateId = -1;
        Money rate, discPercent, discount, taxPercent, astPercent, vatPercent;
    };
    struct Source {
        QString partyCode, doctorCode, salesmanCode, areaCode, remarks, patientName, regNo;
        qint16 depot = 0;
        Money cashDiscount;
        QList<SourceLine> lines;                 // a challan's
        QList<SalesSave::StoredLine> stored;     // an estimation's
        QString currencyCode = {};
        Money exRate = Money::fromUnits(1);
    };
    std::optional<Source> estimation(int number) const;
    std::optional<Source> challan(int number) const;
    // Whether an invoice not cancelled was made from that challan already.
    bool challanInvoiced(int number) const;

    // The sales account of the settings (ParamList "Sales", type 4); empty when none.
    QString salesAccount() const;
    QString ledgerName(const QString& code) const;
    // A party's two drug-licence numbers, trimmed (a missing one empty); none
    // when there is no such ledger.
    std::optional<std::pair<QString, QString>> licences(const QString& ledCode) const;

    struct Party {
        QString code, name;
        bool cash = false;  // a ledger under "Cash in hand"
    };
    // The debtors and creditors by name, then the cash ledgers by name.
    QList<Party> parties() const;
    // The ledgers a pay mode's row may name: cash ("CA", under head 11), banks
    // ("CQ", under head 10), banks taking cards ("CC": their Flag 1). Code, name.
    QList<std::pair<QString, QString>> payLedgers(const QString& mode) const;
    // The cash ledger of the settings (ParamList "Cash", type 4); empty when none.
    QString defaultCash() const;
    // The bank a cheque row proposes (ParamList "Bank", type 4); empty when none.
    QString defaultBank() const;
    // The working insurance companies by name: account code, name and the
    // company's own key (two may share a name, or an account).
    struct WorkingCompany {
        QString code, name;
        qint32 id = 0;
    };
    QList<WorkingCompany> companies() const;

    // The insurance company's discount and contribution for a product's
    // group, the company found by its key (`CompanyID`); else its insurer's.
    // None found: both 0.
    struct Insurance {
        Money contribution, discount;
        bool found = false;
    };
    Insurance insuranceDiscount(const QString& productCode, qint32 companyId) const;
    // The same, read once per product while the same company stays chosen.
    Insurance companyDiscount(const QString& productCode, qint32 companyId);
    // A company picked (again): its rows are read afresh.
    void forgetDiscounts() { discounts_.clear(); }

    // A batch's row as a line fills itself from it.
    struct Batch {
        QDate expiry;
        QString packing;  // "Single" when none
        int cf = 0;
        Money salesRate, displayRate, mrp, ptr, tax, ast, vat;
        bool mrpStored = false, ptrStored = false;
        Money rateOf(const QString& key) const;  // "SalesRate", "DisplayRate", "MRP", "PTR"
    };
    std::optional<Batch> batch(const QString& productCode, const QString& batchCode) const;
    // The product's batches that a sale may take (status not 0, not banned,
    // not expired on `date`) with stock over all depots.
    int stockedBatchCount(const QString& productCode, const QDate& date) const;
    // A batch's stock over all depots and dates; none when it has no movement.
    std::optional<Quantity> batchStock(const QString& productCode, const QString& batchCode) const;
    // The product's other batches a sale may take, earliest expiry first, with
    // their stock at the depot.
    QList<OlderInvoiceFigures::BatchStock> otherBatches(const QString& productCode, const QStringList& excluded,
                                                         const QDate& date, qint16 depot) const;
    // The product of a code typed into the code box, with its manufacturer
    // (empty for none) read with it; none when no product has the code.
    std::optional<ProductCodeName> typedProduct(const QString& code) const;
    // The batch a scanned bar code (a text of digits) names, only one the
    // batch list would offer, with its product's manufacturer (empty for none)
    // and the batch's row, read in the one statement.
    struct Scanned {
        QString productCode, productName, batchCode;
        QDate expiry;
        QString manufacturer;
        Batch row;
    };
    std::optional<Scanned> scannedBatch(const QString& barcode, const QDate& date) const;
    // What a text typed into the code box names, in one statement: the
    // product of the code `code` (as typedProduct) and the batch that the bar
    // code `barcode` names (as scannedBatch); the product is the one the text
    // names when there is both. With `withStock`, the batch's stock comes
    // with it (as batchStock gives it).
    struct TypedCode {
        std::optional<ProductCodeName> product;
        std::optional<Scanned> scanned;
        std::optional<Quantity> scannedStock;  // none without movements, or not asked
        // The batch list asked for, of the product the text names (the
        // product's, else the scanned batch's); none when neither is found.
        std::optional<QStringList> batches;
    };
    // Which batches a batch list takes (giveBatchCodes).
    struct BatchListRule {
        bool allBatches = false, withoutStock = false;
        auto operator<=>(const BatchListRule&) const = default;
    };
    // `barcode` is the scanned text (or its number), a bar code when it is
    // all digits (barcodeOfDigits); a null one, or one of other text, asks
    // for the product only. With `list`, the batch list
    // on `date` of the product the text names comes in the same statement.
    TypedCode typedCode(const QString& code, const QVariant& barcode, const QDate& date, bool withStock,
                        std::optional<BatchListRule> list = std::nullopt) const;

private:
    // The ledger code a setting of type 4 names, trimmed; empty when none.
    QString ledgerSetting(const QString& name) const;

    Connection& conn_;
    QString type_;
    qint32 discountCompany_ = -1;
    QHash<QString, Insurance> discounts_;
};
