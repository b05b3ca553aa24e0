#pragma once

#include "core/numbers/Money.h"
#include "core/stock/LineTaxes.h"

#include <QList>

#include <functional>
#include <optional>

// The one engine of a sales line: the sales window (invoices, returns,
// estimations), the point of sale, the counter bills and the delivery note
// price their lines here, each through a thin adapter that reads its facts
// (set-based, per document) and writes the figures into its own cells with its
// own display rounding. A line is priced on plain values:
//  - a non-medicine line (product category 1): its gross (rate x quantity), a
//    discount before tax, then the slab pass (LineTaxes::runPass) with taxes 1
//    to 3, VAT of the sold and of the free quantity, the discount after tax and
//    cess;
//  - a medicine: the VAT inside its MRP (LineTaxes::mrpTaxes), the taxed rate,
//    and its discount;
//  - a line without taxes (the delivery note): rate x quantity at the company's
//    decimals.
// Where the windows price a step differently, the difference is a named
// member of SalesLineRules; each window takes its preset.
//
// A line's figures come from its engine ("Line engines"): `SalesLineEngine` for a sales line,
// `PurchaseLineEngine` for a purchase line, with the preset of the window it resembles (`SalesLineRules::
// salesWindow()`, `deliveryNote()`, …). A step your window prices otherwise is a new named rule of the
// rules struct, tested as a row of the engine's table (`tests/sales/SalesLineEngineTest`,
// `tests/core/stock/LineTaxesTest`). The window's adapter reads the facts once per document and shows the
// engine's exact figures with the window's own display rounding.
struct SalesLineRules {
    using MrpRounding = LineTaxes::MrpRounding;
    using CessOnVat = LineTaxes::PassRules::CessOnVat;

    // What the company charges (its settings).
    bool taxOn[3] = {false, false, false}; // taxes 1 to 3
    bool vatOn = false;                    // the VAT slabs
    bool discountTax = false;              // the Discount tax (taxmaster code 3)
    bool discountAfterTax = false;         // a discount slab is taken after tax
    bool freeEntered = false;              // free quantities are entered
    bool vatForFree = false;               // VAT is charged on free quantities
    int decimals = 2;                      // the company's decimal places

    // Where the taxes of a line come from: the product's dated slabs, or none
    // (rate x quantity at the company's decimals).
    enum class TaxSource { DatedSlabs, None };
    TaxSource taxSource = TaxSource::DatedSlabs;

    // The gross of a non-medicine line: rate x quantity as it stands; or, on a
    // counter bill, a single-unit line's to two decimals and a pack line's only
    // while its batch is known (0 otherwise).
    enum class Gross { RateTimesQuantity, SinglesRoundedPacksOfKnownBatches };
    Gross gross = Gross::RateTimesQuantity;
    // The discount slab a non-medicine line takes before tax: the one valid on
    // the bill date, or (counter bills) the slab's first period whatever its dates.
    enum class DiscountSlabDates { ValidOnBillDate, WhateverItsDates };
    DiscountSlabDates discountSlabDates = DiscountSlabDates::ValidOnBillDate;
    // A non-medicine line without a discount slab keeps the discount typed on it
    // (the point of sale takes none).
    bool typedDiscountWithoutSlab = true;
    // The discount after tax is taken only while the Discount tax is on (the
    // counter bills take it with the discount-after-tax setting alone).
    bool afterTaxDiscountNeedsDiscountTax = true;
    // The VAT of a non-medicine line's sold quantity: on its taxed value, or
    // (counter bills) for a product that names a VAT basis, on the batch's
    // price of that basis.
    enum class VatValue { OnTaxedValue, OnBasisPrice };
    VatValue vatValue = VatValue::OnTaxedValue;
    CessOnVat cessOnVat = CessOnVat::WhileVatCharged;

    // A medicine line's VAT inside its MRP: the value before VAT at the
    // company's decimals, or exact (counter bills).
    MrpRounding mrpRounding = MrpRounding::CompanyDecimals;
    // Where a medicine line's tax goes: added to its value (sales window, point
    // of sale), or loaded onto its rate (counter bills: a rate still the batch's
    // becomes the taxed rate, and the line's value, rate x quantity, holds the
    // tax of the sold units). Either way the free units are charged nothing but
    // the tax they carry while VAT is charged on free quantities.
    enum class MedicineTax { AddedToValue, LoadedOntoRate };
    MedicineTax medicineTax = MedicineTax::AddedToValue;
    // A medicine's discount slab taken before tax is a percentage of: its taxed
    // rate x quantity (sales window), its value plus its tax at the company's
    // decimals (point of sale), or its rate x quantity (counter bills, whose rate holds the tax).
    enum class MedicineDiscountOn { TaxedRate, ValuePlusTax, Rate };
    MedicineDiscountOn medicineDiscountOn = MedicineDiscountOn::TaxedRate;

    // The presets of the windows; the company's switches are filled in by each caller.
    static SalesLineRules salesWindow();
    static SalesLineRules pointOfSale();
    static SalesLineRules counterBill();
    static SalesLineRules deliveryNote();
};

// What the engine knows of the line's product and batch, read by the caller.
struct SalesLineFacts {
    QList<LineTaxes::SlabRow> rows; // the product's slab rows valid on the bill date, in the pass order
    // The first period of the product's discount slab whatever its dates (for
    // DiscountSlabDates::WhateverItsDates).
    std::optional<Money> discountSlabAnyDate;
    bool batchFound = false;
    // VatValue::OnBasisPrice: the product names a VAT basis, and the batch's
    // price of it per the line's unit (0 when the batch has none).
    bool vatBasisNamed = false;
    Money basisPrice;
    // The VAT of the line's free quantity at a rate; none charges 0.
    std::function<Money(Money rate)> freeVat;
};

// The line as typed.
struct SalesLineEntry {
    Quantity quantity, free;
    Money rate;
    Money typedDiscount;
    bool singleUnit = false; // sold in base units
    Money mrp;               // a medicine: the MRP per the line's unit, refreshed from its batch
    // A medicine: the rate of the line's rate type from its batch (the company's
    // decimals), which the taxed rate builds on.
    Money batchRate;
};

struct SalesLinePrice {
    Money gross;                       // what the line charges before discounts
    Money net;                         // a non-medicine line: the gross less the discount before tax
    Money discount;                    // every discount of the line, exact
    bool typedDiscount = false;        // the line kept the discount typed on it (no discount slab)
    std::optional<Money> discountRate; // the rate of the discount slab that applies
    // A non-medicine line's pass (taxes, VAT, free VAT, cess, total).
    LineTaxes::Pass taxes;
    // A medicine's VAT and cess (per unit and for its taxed units).
    LineTaxes::MrpTaxes mrpTaxes;
    Money taxedRate; // a medicine: its rate per unit with VAT and cess, to two decimals
    Money rate;      // the rate the line takes (MedicineTax::LoadedOntoRate may load the tax onto it)
    // Every tax of the line, exact: the pass's total, or the medicine's VAT and cess.
    Money taxTotal;
    // The VAT its free units carry, exact (none unless VAT is charged on free
    // quantities): the pass's free VAT, or a medicine's VAT of one unit times them.
    Money freeVat;
};

namespace SalesLineEngine {

// A non-medicine line (product category 1).
SalesLinePrice nonMedicine(const SalesLineEntry& line, const SalesLineFacts& facts,
                           const SalesLineRules& rules);
// A medicine line; the caller has left out a line without a rate.
SalesLinePrice medicine(const SalesLineEntry& line, const SalesLineFacts& facts, const SalesLineRules& rules);
// A line without taxes (TaxSource::None): rate x quantity at the company's decimals.
Money untaxedAmount(Money rate, Quantity quantity);

// A non-medicine line's taxes as its row shows them and its save books them,
// given the exact parts of its pass and the total its row shows: each part at
// the company's decimals, but the last one charged (in the order the line
// works them: taxes 1 to 3, the VAT, the cess), which takes what the shown
// total holds beside the others and beside the VAT of the free quantity (kept
// as the pass gave it). So the parts always add up to the total shown. A VAT
// row counts as charged when it charged the free quantity alone.
struct ShownTaxes {
    Money tax[3];
    Money vat;
    Money cess;
};
ShownTaxes shownTaxes(Money shownTotal, const Money (&tax)[3], Money vat, Money freeVat, Money cess, int decimals);

// The VAT of a sold quantity valued at its basis price per unit: VAT percent of
// price x quantity, less the discount unless it is given after tax; 0 for a price of 0.
Money basisVat(Money basisPrice, Quantity quantity, Money vatRate, Money discount, bool discountAfterTax);

} // namespace SalesLineEngine
