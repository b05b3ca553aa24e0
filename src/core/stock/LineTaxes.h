#pragma once

#include "core/numbers/Money.h"
#include "core/stock/TaxLookups.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The tax steps every document line is priced by, whichever window holds it:
// the slab pass of a line taxed on its value, the VAT a line carries inside its
// MRP, the VAT of its free quantity, and the line taxed by percentages it
// carries itself. The sales line (sales/SalesLineEngine) and the purchase line
// (PurchaseLineEngine beside this) stand on them; where windows work a step
// differently, the difference is a named member of the rules a step takes.
// Every figure is exact: the steps round only where a rule says so.
//
// Every document line is priced by one engine per kind of line, on plain values (no window, no
// connection), with the steps they share in `core/stock/LineTaxes`: the slab pass of a line taxed on its
// value (`runPass`: tax 1 on the net value, taxes 2 and 3 compounded, a second row of a kind charging its
// rate on the net value too, VAT of the sold and of the free quantity, the discount after tax, cess by
// `cessBase`), the VAT inside an MRP (`mrpWithoutVat`, `vatInsideMrp`, `mrpTaxes`: the VAT of one unit
// times the taxed units, the cess charged on the line's VAT; `shownMrpTaxes`: its tax, VAT and cess at the
// company's decimals, which the windows, the details window, the print and the saves all show and store),
// the VAT of a value and of a free quantity
// (`vatOfValue`, `freeQuantityVat`, which `freeQtyVatFrom` uses), and the line taxed by percentages it
// carries itself (`percentLineTaxes`, `VatMode::OnValue` or `OnMrp`, the older forms' GST/CST, AST and VAT
// cells). A step rounds a figure once where its rule rounds it (never to four decimals first and to two
// after); what a window shows is its adapter's own display rounding. Where a document names how it rounds
// (halves away from zero, as the display formats do, or halves to the even digit), the figure goes through
// `roundedFigure` with its `RoundingMode` (`core/stock/LineRounding.h`).
//
// The engines:
// - The sales line, `sales/SalesLineEngine` (`nonMedicine`, `medicine`, `untaxedAmount`), serves the sales
// window (`SalesLineTaxes`, also the Save button's pricing), the point of sale (`PosPricing`), the counter
// bills (`CounterSalesPricing`) and the delivery note (its line amount). Its parts beside it are
// `BatchPricing` (rate types, units, a batch figure per unit: `perUnit`) and `LineFigures` (what the cells
// mean).
// - The purchase line, `core/stock/PurchaseLineEngine` (in core, so the stock windows reach it),
// serves the purchase window (`PurchaseLineTax`) and the material receipt (its line amount). Its price
// tells what the line's tax is made of (`PurchaseLinePrice::taxes`: taxes 1 to 3, VAT and cess with their
// rates, each at the tax's decimals and adding up to it, rounding taken up by the last part charged). The
// purchase window keeps that break-up for each row as it prices it (`pricedLines_`, by the cells the
// pricing read and wrote; a recalled row keeps what it was saved with) and hands it to the save as
// `PurchaseDocLine::charged`, which the store writes and posts as it stands: the row's Tax, the detail
// row's tax columns and the "VP", "CEP" and "T1P" to "T3P" lines are one figure, worked out once.
//
// A tax
// the company does not name is not charged on the line (`PurchaseTaxSwitches::taxOn`), as it is not
// posted. A medicine's amount takes off its discount as the Disc. cell shows it; the "DP" line posts the
// discount the rows took off their amounts (`PurchaseDocument::discountTaken`: with the discount taken
// after tax a row tells a discount its amount keeps), and the recall shows the grand total the round-off
// was booked on (net, adjustments and additional discount, rounded the way its "RO" line says). Only a
// line handed without its figures (documents other code builds) is worked out by the store through the
// details window's `LineTaxDetails`.
//
// An engine takes three things: the line as typed (`SalesLineEntry`, `PurchaseLineEntry`), the facts its
// caller read of the product and batch (`SalesLineFacts`: the slab rows valid on the bill date in the pass
// order, the discount slab whatever its dates, whether the batch is on file, the VAT basis price, the free
// quantity's VAT), and its rules (`SalesLineRules`, `PurchaseLineRules`): the company's switches plus the
// named ways the windows price a step differently, each window taking its preset
// (`SalesLineRules::salesWindow`, `pointOfSale`, `counterBill`, `deliveryNote`;
// `PurchaseLineRules::purchaseWindow`, `materialReceipt`).
//
// The named ways, each rule with what differs and who takes the other value:
// - rule: what differs — who takes the other value
// - `taxSource`: dated slabs, or none (rate x quantity at the company's decimals) — delivery note,
//   material receipt
// - `gross`: rate x quantity, or a single unit's to two decimals and a pack of a batch not on file 0 —
//   counter bills
// - `discountSlabDates`: the discount slab valid on the bill date, or whatever its dates — counter
//   bills (non-medicine)
// - `typedDiscountWithoutSlab`: no discount slab: the typed discount, or none — point of sale
//   (non-medicine)
// - `afterTaxDiscountNeedsDiscountTax`: the discount after tax needs the Discount tax — counter bills
//   do not
// - `vatValue`: VAT on the taxed value, or on the batch's VAT basis price — counter bills
// - `cessOnVat`: cess on the VAT while there is a VAT, or any tax — counter bills
// - `mrpRounding`: value before VAT at the company's decimals, or exact — counter bills
// - `medicineTax`: tax added to the value, or loaded onto a rate still the batch's — counter bills
//   (free units are charged nothing in any window: only the VAT they carry, and its cess, while VAT is
//   charged on free quantities)
// - `medicineDiscountOn`: a medicine's slab discount on its taxed rate, its value plus tax, or its
//   rate — point of sale, counter bills
//
// And the steps' own ways, for the purchase line and the older forms:
// - `FreeUnit` (`freeQuantityVat`): a free quantity in base units, or in the line's unit (x cf) —
//   purchases
// - `VatMode` (`percentLineTaxes`): VAT on the value, or on the MRP of all units — the older forms'
//   VAT-on-MRP mode
// - `MrpDiscount` (`percentLineTaxes`): on the MRP, the percent's discount exact and a typed amount
//   not taken off, or the discount as its cell shows it (a typed amount too) — the older sales return
//
// An adapter reads the facts set-based for the whole document where it prices many lines
// (`SalesLineTaxes::preload`, `CounterSalesPricing::preload`; the purchase window reads one `DatedSlabs`
// for its lines), refreshes the MRP cell before a medicine's VAT is taken from it
// (`LineTaxes::takesVatFromMrp`), and writes the engine's exact figures into its cells with its own
// display rounding (the sales window through `fnFormatNumber` and its amount table, the point of sale with
// the tax total the sum of its posted parts, the counter bills to two decimals). A new window or older
// form takes the engine with its own preset (a new named rule where it really prices otherwise, tested as
// a table in `tests/core/stock/LineTaxesTest` or `tests/sales/SalesLineEngineTest`), never a copy of a
// step.
namespace LineTaxes {

// The slab kinds in the order a line takes them.
enum class Kind : quint8 { Tax1, Tax2, Tax3, Vat, Abatement, Surcharge, Discount, Cess };

// One slab row that applies to a line: its kind, its rate (percent) and the
// product's cess basis (productslab.CessOn, as DatedSlab keeps it).
struct SlabRow {
    Kind kind = Kind::Tax1;
    Money rate;
    qint16 cessOn = 0;
};

// The kind a productslab slab column names (one of kSlabKinds, any letter case).
std::optional<Kind> kindOf(const QString& column);
// The rows the dated slabs hold for a product, one a kind, in the order a line takes them.
QList<SlabRow> rowsOf(const DatedSlabs& slabs, const QString& productCode);
// The first row of a kind.
std::optional<SlabRow> firstOf(const QList<SlabRow>& rows, Kind kind);

// rate % of a base: rate x base / 100.
Money percentOf(Money rate, Money base);
// The VAT of a value: rate % of it, rounded once to two decimals (halves away
// from zero), as the "0.00" format shows it.
Money vatOfValue(Money rate, Money value);

// ---- the VAT inside an MRP ----------------------------------------------------------

// How the value before VAT is taken out of an MRP: rounded once to the
// company's decimals (halves away from zero), or exact (to the fourth decimal).
enum class MrpRounding { CompanyDecimals, Exact };

// The MRP without the VAT it holds: mrp x 100 / (100 + rate).
Money mrpWithoutVat(Money mrp, Money vatRate, MrpRounding rounding, int decimals);
// The VAT one unit holds inside its MRP: rate % of mrpWithoutVat.
Money vatInsideMrp(Money mrp, Money vatRate, MrpRounding rounding, int decimals);

// The VAT and cess of a line whose VAT is inside its MRP. The VAT row (while
// the company charges VAT) gives the VAT of one unit; a cess row charges its
// basis on that VAT (only basis 4, the VAT, charges a line without a net value).
// A later row of a kind replaces an earlier one.
struct MrpTaxes {
    bool vatCharged = false; // a VAT row was taken (the MRP was read for it)
    Money vatRate, cessRate; // cessRate: the rate of a cess charged, else 0
    Money vatPerUnit, cessPerUnit;
    // For the taxed units: the VAT of one unit times the units (exact: the VAT
    // inside the units' MRP, one division), the cess on that VAT.
    Money vat, cess;
    // A hundred times the line's VAT as the rate of the taxed units' value, exact
    // (no unit's VAT rounded first); shownMrpTaxes rounds it once.
    Money hundredVat;
    Money total() const { return vat + cess; }
};
// True when the rows give the line a VAT to take from its MRP, so the MRP is to be refreshed first.
bool takesVatFromMrp(const QList<SlabRow>& rows, bool vatOn);
MrpTaxes mrpTaxes(const QList<SlabRow>& rows, Money mrp, Quantity taxedUnits, bool vatOn,
                  MrpRounding rounding, int decimals);
// The VAT `units` of one MRP carry under `t`'s VAT row: exact, from one
// division of the units' MRP; else a unit's VAT times the units. The line's
// taxed units and its free units are worked by this one rule.
Money vatOfUnits(const MrpTaxes& t, Money mrp, Quantity units, MrpRounding rounding);

// A medicine line's taxes as it shows and stores them: its VAT (the rate of the
// taxed units' value, no unit's VAT rounded first) rounded once to the
// company's decimals, its tax (that VAT with the cess on it) rounded once, and
// the cess what the tax holds beside the VAT, so the parts add up to the tax. The sales
// and purchase windows, the details window, the print and the saves take a
// medicine line's figures from here, so the VAT a line is stored with is the
// one it showed.
struct ShownMrpTaxes {
    Money vat, cess, tax;
};
ShownMrpTaxes shownMrpTaxes(const MrpTaxes& taxes, int decimals);

// ---- the VAT of a free quantity -----------------------------------------------------

// The unit a free quantity is counted in: single base units (a sale), or the
// line's unit (a purchase: the free quantity times the line's conversion factor).
enum class FreeUnit { BaseUnits, LineUnits };
// unit price x free quantity (x the line's cf for LineUnits) x rate / 100, to two decimals.
Money freeQuantityVat(Money unitPrice, Quantity freeQuantity, FreeUnit unit, qint16 lineCf, Money vatRate);

// ---- the slab pass of a line taxed on its value ---------------------------------------

// What the company charges and the named ways the windows' passes differ.
struct PassRules {
    bool taxOn[3] = {true, true, true}; // taxes 1 to 3 the company charges
    bool vatOn = true;                  // the VAT slabs are charged
    bool discountAfterTax = false; // a discount slab is taken in the pass, on the value plus the taxes so far
    bool freeEntered = false;      // free quantities are entered on the document
    bool vatForFree = false;       // VAT is charged on free quantities
    // The VAT of a free quantity is charged only on a free quantity above 0
    // (else the total is rounded as when free goods carry no VAT).
    bool freeVatNeedsFreeQuantity = false;
    // When a cess on the VAT (basis 4) is charged: while the line has a VAT, or
    // while it has any tax so far.
    enum class CessOnVat { WhileVatCharged, WhileTaxCharged };
    CessOnVat cessOnVat = CessOnVat::WhileVatCharged;
};

struct PassLine {
    Money net;             // the value after a discount taken before tax
    Money discount;        // the discount taken before tax
    Quantity freeQuantity; // read by freeVatNeedsFreeQuantity
    // The VAT of the sold quantity at a rate, on the running base (the value
    // plus the taxes so far), with the discount so far.
    std::function<Money(Money rate, Money base, Money discount)> vat;
    // The VAT of the free quantity at a rate; none charges 0.
    std::function<Money(Money rate)> freeVat;
};

struct Pass {
    Money discount;              // with the discount taken after tax
    std::optional<Money> tax[3]; // of the last row taken of taxes 1 to 3; none when none was
    Money taxRate[3];            // the rate of that row
    Money vat, freeVat;          // of the last VAT row
    std::optional<Money> cess;   // of the last cess row of a known basis (0 to 4)
    bool vatCharged = false;
    Money vatRate;  // the last VAT row's rate
    Money cessRate; // the rate of the last cess charged (above 0)
    Money total;    // every tax of the line: taxes 1 to 3, VAT, free VAT and cess
    Money taxOf(int i) const { return tax[i].value_or(Money()); }
};

// The pass over the line's rows, in their order. Tax 1 is charged on the net
// value, taxes 2 and 3 on the net value plus the taxes before them; a second
// row of a tax kind (several periods valid at once) first charges its rate on
// the net value too. The VAT comes from the line's vat; then either the free
// quantity's VAT is added or, where free goods are entered and carry no VAT,
// the total so far is rounded to two decimals. A discount row (while the
// discount is taken after tax) adds its rate of the net value plus the taxes so
// far; a cess row charges its rate on the basis it names (cessBase). Abatement
// and surcharge rows change nothing.
Pass runPass(const QList<SlabRow>& rows, const PassLine& line, const PassRules& rules);

// ---- a line taxed by its own percentages -----------------------------------------------

// How a line's VAT is charged: on its value (with the tax and AST), or on the
// MRP of all its units, free ones included.
enum class VatMode { OnValue, OnMrp };

// A line that carries its tax ("GST/CST"), additional tax (AST, a percentage of
// the tax) and VAT as percentages, with a discount percentage or amount.
struct PercentLine {
    Quantity quantity, free;
    Money rate, mrp;
    Money discountPercent;
    Money discountAmount; // the discount cell as it stands (a typed amount, or the last worked one)
    Money taxPercent, astPercent, vatPercent;
};
struct PercentTaxes {
    Money discount, tax, ast, vat;
    Money amount; // quantity x rate - discount + tax + AST + VAT
};
// What an MRP line's amount takes off for its discount: the percentage's
// discount exact, and nothing for an amount typed without a percentage (the
// older invoice and estimation); or the discount as its cell shows it, the
// percentage's at the company's decimals or else the amount typed (the older
// return).
enum class MrpDiscount { WorkedExact, AsShown };
// OnValue: a discount percentage above 0 gives rate x quantity x percent / 100
// at the company's decimals (as its cell shows it), else the discount cell
// stands; tax on the value less the discount, AST on the tax, VAT on the value
// less the discount plus both. OnMrp: VAT on the MRP and tax on the rate of the
// quantity and the free quantity; a discount percentage above 0 gives that
// percent of their value plus VAT and tax, exact, else no discount at all; AST
// on the tax; the amount takes the discount off as mrpDiscount says. Without
// taxes applicable only the discount and the amount count.
PercentTaxes percentLineTaxes(const PercentLine& line, VatMode mode, bool taxApplicable, int decimals,
                              MrpDiscount mrpDiscount = MrpDiscount::WorkedExact);

// A figure at the company's decimals (held to 0..4), halves away from zero.
Money companyRounded(Money m, int decimals);

} // namespace LineTaxes
