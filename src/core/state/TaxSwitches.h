#pragma once

#include <QString>

// The open company's switches that decide how a product line is taxed, read
// once from the program state: the tax details of a voucher line and the sales
// entry's line taxes take theirs from here.
//
// The company's switches that tax a line are read from the program state once, `TaxSwitches::current()`
// (`core/state/TaxSwitches.h`): the details' `DetailSettings` is that struct, the sales entry's
// `SalesTaxSettings` takes its part of it, and so do the sales save's, the point of sale's and the counter
// sale's settings (`SalesSaveSettings`, `PosTaxSettings`, `CounterPricingSettings`).
struct TaxSwitches {
    QString taxName[3];          // names of taxes 1 to 3 when enabled, else empty
    bool taxApplicable = false;  // the company's TaxApplicable flag
    bool vatEnabled = false;     // the VAT slab kind is enabled
    bool discountEnabled = false;  // the discount slab kind is enabled
    bool cessSwitch = false;
    bool manufacturerSwitch = false;
    bool discountAfter = false;  // a discount does not lower the taxable amount
    bool vatForFree = false;     // VAT is also charged on the free quantity
    bool salesFree = false;      // free quantities are entered on sales
    int decimals = 2;            // the company's decimal places

    // From the program state of the open company.
    static TaxSwitches current();
};
