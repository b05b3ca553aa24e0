#pragma once

#include "purchase/PurchaseLineTax.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// Procedures of the purchase window that work on whole lines or the whole
// document from the rates standing in the cells: the single-unit division of
// the current line, the cess and sale rates of a product, the batch look-ups
// that leave the line alone, the whole-document recalculation and the balance
// check of the ledger lines a document would post. They take plain values so
// they run without the window.
//
// The window's whole-document procedures (`purchase/PurchaseRowProcedures`: the recalculation
// `ProdShowCross`, the posting check `AccDifference`, cess and sale rates, the batch look-ups that write
// nothing) take the same plain values plus `PurchaseRowFigures` (a line's hidden percentage cells).

// The rates of one unit of `line` for a conversion factor: rate ÷ cf. Nothing
// (found false) for a factor of 0.
SingleUnitRates CSingleRate(const PurchaseLine& line, Quantity cf);

// The purchase-side cess percentage of the product on the bill date, 0 when
// no cess slab is valid. Throws DbException.
Money GetCessRate(Connection& conn, const QString& productCode, const QDate& billDate);

// A sale rate from the sale-side VAT slab valid on the bill date: the MRP (two
// decimals) when there is none or VAT is off; otherwise by the product's
// purchase-side VAT basis, MRP + VAT on it (basis 0) or PTR + VAT on it
// (basis 1), two decimals; any other basis gives the MRP. Throws DbException.
Money ComputeSaleRate(Connection& conn, Money ptr, Money mrp, const QString& productCode,
                      const QDate& billDate, bool vatEnabled);

// The stored purchase rate of the batch in the line's unit (÷ cf for a line in
// single units), two decimals; 0 when there is no such batch. Throws.
Money GiveBatchPurRate(Connection& conn, const QString& productCode, const QString& batchCode,
                       const QString& packing);

// The stored MRP of the line's batch (two decimals, not divided by cf) into the
// line; false and the line unchanged when there is no such batch. Throws.
bool FillCurrentRowMrp(Connection& conn, PurchaseLine& line);

// What the lines above `row` (1-based) already take of a product and batch, in
// base units: quantity and free quantity times the batch's cf, as entered for
// a pack line, as they stand for a line in single units. Throws.
Quantity GiveEnteredBatchQty(Connection& conn, const QList<PurchaseLine>& lines, const QString& productCode,
                             const QString& batchCode, int row);

// One item line with the percentages its hidden cells hold.
struct PurchaseRowFigures {
    PurchaseLine line;
    Money discountAmount;   // "Disc Amt"
    Money tax1Pct, tax2Pct, tax3Pct, vatPct;
    int vatOn = 0;          // "VatOn"
    // Resolved from the database for the whole-document recalculation.
    Quantity packFactor = Quantity(1); // the batch's cf for a pack line, 1 otherwise
    Money cessRate;
    int cessOn = 0;
};

// The company switches the two procedures below read.
struct PurchaseRecalcSwitches {
    bool discountAfterTax = false;
    bool vatForFree = false;
    bool cess = false;
    bool vatEnabled = false;
    bool tax1Named = false, tax2Named = false, tax3Named = false;
    bool roundOff = false;
    static PurchaseRecalcSwitches fromProgramState();
};

// The pack factor and the cess rate and basis of each row, from the batches and
// the slabs valid on the bill date (one query per distinct product). Throws.
void resolveRowFigures(Connection& conn, QList<PurchaseRowFigures>& rows, const QDate& billDate);

// The whole-document recalculation: each line's discount, taxes, VAT (with VAT
// on free goods), cess, tax sum and amount from its cells, then the totals.
struct RecalculatedLine {
    Money discount;      // written to "Disc." (and "Disc Amt") when not 0
    Money tax;           // "Tax"
    Money amount;        // "Amount"
    Money freeVat;
    bool complete = false;
};
struct RecalculatedDocument {
    QList<RecalculatedLine> lines;
    Money gross, discount, tax, net, nonTaxable, freeVat, taxable;
    RoundedTotal rounded; // when rounding is on
};
RecalculatedDocument ProdShowCross(const QList<PurchaseRowFigures>& rows, const PurchaseRecalcSwitches& sw,
                                   Money adjustments, Money additionalDiscount);

// The line discounts and taxes a document would post, summed over its lines.
struct TaxDiscSums {
    Money discount, tax1, tax2, tax3, vat;
    QList<Money> lineDiscounts; // per row, written to "Disc." when not 0
    Money lastFreeVat;          // the VAT on free goods of the last line that had one
};
TaxDiscSums ComputeTaxDisc(const QList<PurchaseRowFigures>& rows, const PurchaseRecalcSwitches& sw);

// The balance check of the ledger lines a document would post: debit and
// credit sides, and whether they differ. Only invoices ("PI") and returns
// ("PR", the sides swapped) add anything.
struct PostingBalance {
    Money debit, credit;
    bool differs = false;
};
PostingBalance AccDifference(const QList<PurchaseRowFigures>& rows, const QList<AdjustmentLine>& adjustments,
                             const PurchaseRecalcSwitches& sw, Money net, Money adjustmentsTotal,
                             Money additionalDiscount, Money lineDiscountTotal, Money grossTotal, Money grandTotal,
                             const QString& type);
