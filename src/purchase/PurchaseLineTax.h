#pragma once

#include "core/books/AddLessRows.h"
#include "core/numbers/Money.h"
#include "core/stock/ChargedTaxes.h"
#include "core/stock/PurchaseLineEngine.h"
#include "core/stock/SinglePack.h"
#include "core/stock/TaxLookups.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The line, total and rounding arithmetic of the purchase window, on plain
// values so that it runs without the window. Every figure is exact (Money /
// Quantity); cells are turned into these values and back by PurchaseGridLines.
//
// The purchase window's line taxes (`purchase/PurchaseLineTax`: `ComputeRowTax` on the amount,
// `ComputeRowTaxOnMrp` inside the MRP, adapters of the purchase line engine; totals and `CalcRound`) take
// a `DatedSlabs` and plain `PurchaseLine` values, so a cell leave costs one slab query; a purchase rate
// typed on a line waits in `pendingBatchRates` for the save, which stores it with `UpdateBatchPurRate`
// inside its transaction.

// One product line of a purchase document, as its cells hold it.
struct PurchaseLine {
    QString productCode;     // "Code"
    QString batchCode;       // "Batch"
    QString packing;         // "Packing": "Single" (any case, blanks around) for single units
    Quantity quantity;       // "Qty"
    Quantity freeQuantity;   // "Free"
    Quantity cf;             // "CF": units per pack of the line's unit
    Money discount;          // "Disc.": a typed discount amount; the worked discount after a computation
    Money discountPercent;   // "LastDisc%": a discount typed as a percentage of the line, 0 for an amount
    Money purRate;           // "PurRate"
    Money salesRate;         // "SalesRate"
    Money mrp;               // "MRP"
    Money tax;               // "Tax"
    Money amount;            // "Amount"
    bool hasPurRate = false; // the rate cell holds text (a typed 0 counts as text)
    // What the tax the last computation wrote is made of (its parts adding up
    // to `tax`); none before a computation.
    std::optional<ChargedTaxes> charged;

    bool isSingle() const { return isSinglePack(packing); }
};

// The company switches the line computations read.
struct PurchaseTaxSwitches {
    bool discountSlabs = false;    // the discount tax (taxmaster code 3) is on
    bool vatSlabs = false;         // the VAT tax (taxmaster code 6) is on
    bool discountAfterTax = false; // BLNDISCAFTER
    bool purchaseFree = false;     // purfree
    bool vatForFree = false;       // BLNVATFORFREE
    bool taxOn[3] = {true, true, true}; // taxes 1 to 3 charged: the company names them
    int decimalPlaces = 2;         // the company's number format

    // From the program's state of the open company.
    static PurchaseTaxSwitches fromProgramState();
};

// The purchase-side slabs valid on the bill date for the product codes given:
// one query for all of them (the latest-starting period of a kind counts).
DatedSlabs purchaseSlabs(Connection& conn, const QStringList& productCodes, const QDate& billDate);

// What the computations need of a stored batch.
struct StoredBatch {
    Money purRate;
    Money mrp;
    Quantity cf;
    QString packing;
    bool cfIsNull = false;
};
// The stored batch (both codes trimmed), or none. Throws DbException.
std::optional<StoredBatch> findStoredBatch(Connection& conn, const QString& productCode,
                                           const QString& batchCode);

// Line tax of a non-medicine line (taxes on the amount). Works out the line's
// discount, tax and amount (and what the tax is made of) and writes them into `line`; answers false and leaves
// the line alone when there is nothing to work out (no code, no quantity or
// rate, a gross of 0 or below). The batch is looked up on `conn`; the VAT on
// free goods reads the batch's prices. Throws DbException.
bool ComputeRowTax(Connection& conn, const DatedSlabs& slabs, const PurchaseTaxSwitches& sw,
                   PurchaseLine& line);

// The figures the row computations would write for the line as it stands: its
// rate and MRP as its cells hold them, nothing refreshed from its batch (a
// non-medicine's batch and VAT on free goods read as ComputeRowTax reads
// them). None when there is nothing to work out. Throws DbException.
std::optional<PurchaseLinePrice> priceLineAsShown(Connection& conn, const DatedSlabs& slabs,
                                                  const PurchaseTaxSwitches& sw, bool nonMedicine,
                                                  const PurchaseLine& line);

// The batch rate refresh of a line. `cellEdited` is the window's "a value was
// typed since the last refresh" flag, read and cleared as the rules say. A
// single line's rate is never replaced by the batch's: with nothing typed the
// line keeps the rate it holds; a rate typed on a single line holding a CF
// above 1 is taken as a unit's and the line becomes a pack line.
void FillBatchRates(const std::optional<StoredBatch>& batch, PurchaseLine& line, bool& cellEdited);
void FillBatchMrp(const std::optional<StoredBatch>& batch, PurchaseLine& line);

// A purchase rate typed on a line, to be stored in its batch by the save.
struct PendingBatchRate {
    QString productCode;
    QString batchCode;
    QString packing;
    Money purRate;
    friend bool operator==(const PendingBatchRate&, const PendingBatchRate&) = default;
};

// Line tax of a medicine line (VAT inside the MRP). `fromReceipt`: the window
// holds a material-receipt number, so only the MRP is refreshed from the batch.
// A typed rate that must reach the batch is added to `pending` (once, the last
// one of a product and batch winning); nothing is written to the database here.
// Answers false and leaves the line alone when the code is empty or the rate 0.
bool ComputeRowTaxOnMrp(Connection& conn, const DatedSlabs& slabs, const PurchaseTaxSwitches& sw,
                        bool fromReceipt, PurchaseLine& line, bool& cellEdited,
                        QList<PendingBatchRate>& pending);

// Stores a typed purchase rate in its batch when the line's unit matches the
// batch's packing kind (a pack line on a pack batch, a single line on a single
// batch). Answers the batch's rate in the line's unit to two decimals, 0 when
// there is no such batch. Meant for the save, inside its transaction. Throws.
Money UpdateBatchPurRate(Connection& conn, const PendingBatchRate& rate);

// The rates of one base unit of the line of that product and batch nearest the
// bottom (codes compared exactly and without letter case): rate ÷ CF. A line
// packed exactly "Single" first gets CF 1. No value when no line matches; the
// rates are left out when the CF is not above 0.
struct SingleUnitRates {
    bool found = false;
    std::optional<Money> purRate, salesRate, mrp;
};
SingleUnitRates ComputeSingleRate(QList<PurchaseLine>& lines, const QString& productCode,
                                  const QString& batchCode);

// ---- document totals --------------------------------------------------------------

struct PurchaseTotals {
    Money gross; // sum of quantity x rate
    Money discount;
    Money tax;
    Money net;
    Money nonTaxable;     // quantity x rate of the lines without tax
    Money taxable;        // net - tax
    Money grand;          // net + adjustments - additional discount (before rounding)
    QList<bool> complete; // per line: code, quantity, rates and MRP present
};
PurchaseTotals computePurchaseTotals(const QList<PurchaseLine>& lines, Money adjustments,
                                     Money additionalDiscount);

// The grand total rounded to a whole unit, halves up, a negative total as its
// positive value with the sign kept. `direction` is "+" when the round-off was
// added to the total and "-" when taken off; a net or summed total of 0 gives a
// round-off of 0 and no direction.
struct RoundedTotal {
    Money grand;
    Money roundOff;
    QString direction;
};
RoundedTotal CalcRound(Money net, Money adjustments, Money additionalDiscount);

// The additional discount box: "5%" is 5 percent of the net total, a number is
// an amount, empty stays empty. No value (and the message) for a second "%".
struct AdditionalDiscount {
    QString text;  // what the box shows afterwards
    QString error; // set when refused
};
AdditionalDiscount parseAdditionalDiscount(const QString& typed, Money net);

// ---- adjustments ------------------------------------------------------------------

struct AdjustmentLine {
    QString addLess; // "Add", "Less" or empty
    QString account;
    Money amount;
    // The row the save posts (AddLessRows::posts, the sales window's rule).
    bool isComplete(const QString& partyName = {}) const {
        return AddLessRows::posts({addLess, account, amount}, partyName);
    }
};
// The rows the save posts, added up (AddLessRows::postedTotal): "Add" rows add
// their amount, "Less" rows take it off; a row the save leaves out (no
// account, say) counts nowhere, so the Adjustments box, the grand total and
// what is posted agree.
Money SumAdjustments(const QList<AdjustmentLine>& lines, const QString& partyName = {});
// Marks from the first row down: complete rows are cleared, the first incomplete
// one is marked and the scan stops (the rows below keep their marks, -1 here).
QList<int> markAdjustRows(const QList<AdjustmentLine>& lines, const QString& partyName = {});
