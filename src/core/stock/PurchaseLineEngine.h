#pragma once

#include "core/numbers/Money.h"
#include "core/stock/ChargedTaxes.h"
#include "core/stock/LineTaxes.h"

#include <QList>

#include <functional>

// The one engine of a purchase line: the purchase window (invoices, returns,
// estimations) prices its lines here, the material receipt its untaxed ones.
// A line is priced on plain values its caller reads (the window's
// purchase/PurchaseLineTax reads the stored batch and the purchase-side slabs):
//  - a non-medicine line (product category 1): a discount before tax, then the
//    slab pass (LineTaxes::runPass) with taxes 1 to 3, VAT, the VAT of free
//    goods, the discount after tax and cess;
//  - a medicine: the VAT inside its MRP and the cess on it (LineTaxes::mrpTaxes),
//    and its discount;
//  - a line without taxes (TaxSource::None, the material receipt): rate x
//    quantity at the company's decimals.
// Every figure a line shows is taken to two decimals; the medicine's tax to the
// company's. Beside them a line's price tells what its tax is made of (its
// taxes 1 to 3, VAT and cess, each with its rate), the parts adding up to the
// tax exactly: the save stores and posts those parts, so the voucher's figures
// are the ones the row showed.
struct PurchaseLineRules {
    bool discountTax = false;      // the Discount tax (taxmaster code 3): without it no discount at all
    bool vatOn = false;            // the VAT slabs
    bool discountAfterTax = false; // a discount slab is taken after tax
    bool freeEntered = false;      // free quantities are received
    bool vatForFree = false;       // VAT is charged on free goods
    bool taxOn[3] = {true, true, true}; // taxes 1 to 3 the company charges (a tax it names)
    int decimals = 2;              // the company's decimal places

    enum class TaxSource { DatedSlabs, None };
    TaxSource taxSource = TaxSource::DatedSlabs;
    LineTaxes::MrpRounding mrpRounding = LineTaxes::MrpRounding::CompanyDecimals;

    static PurchaseLineRules purchaseWindow();
    static PurchaseLineRules materialReceipt();
};

struct PurchaseLineEntry {
    Money gross; // a non-medicine line: its value as the window takes it (quantity x rate)
    Quantity quantity, free;
    Money rate;            // the purchase rate
    Money mrp;             // a medicine: the MRP per unit, refreshed from its batch
    Money typedDiscount;   // the discount amount typed on the line
    Money discountPercent; // a discount typed as a percentage of the line (0 for an amount)
};

struct PurchaseLineFacts {
    QList<LineTaxes::SlabRow> rows; // the product's purchase-side rows valid on the bill date
    // The VAT of the line's free goods at a rate; none charges 0.
    std::function<Money(Money rate)> freeVat;
};

struct PurchaseLinePrice {
    Money discount; // two decimals
    Money tax;      // two decimals (a medicine's: the company's decimals)
    Money amount;   // two decimals
    // The parts of `tax` at its decimals, adding up to it (`taxes.total`):
    // the rates and amounts of taxes 1 to 3, VAT (with the VAT of free goods)
    // and cess, the discount's slab rate and the discount. What rounding each
    // part leaves over is taken up by the last part the line is charged (cess,
    // else VAT, else tax 3, 2, 1).
    ChargedTaxes taxes;
};

namespace PurchaseLineEngine {

// A non-medicine line; the caller has left out a line whose gross is not above 0.
PurchaseLinePrice nonMedicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                              const PurchaseLineRules& rules);
// A medicine line; the caller has left out a line without a rate.
PurchaseLinePrice medicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                           const PurchaseLineRules& rules);
// A line without taxes: rate x quantity at the company's decimals.
Money untaxedAmount(Money rate, Quantity quantity);

} // namespace PurchaseLineEngine
