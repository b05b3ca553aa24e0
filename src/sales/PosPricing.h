#pragma once

#include "core/stock/TaxLookups.h"
#include "sales/PosLine.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The company's switches that price a point-of-sale line.
struct PosTaxSettings {
    bool taxApplicable = false;
    bool taxOn[3] = {false, false, false};  // the tax's name is set (taxmaster codes 0 to 2 enabled)
    bool vatOn = false;                     // VAT slabs (taxmaster code 6)
    bool discountSlab = false;              // the "Discount" tax (taxmaster code 3)
    bool discAfter = false;                 // the slab discount is taken after tax
    int decimals = 2;                       // the company's decimal places
    static PosTaxSettings current();
};

// What the pricing of one line knows of its product and batch.
struct PosPricingFacts {
    bool medicine = true;  // product category other than 1
    // The product's sale-side slabs valid on the bill date, by kind (kSlabKinds, lower case).
    QHash<QString, DatedSlab> slabs;
    void setSlab(const QString& kind, Money rate, qint16 cessOn = 0) { slabs.insert(kind.toLower(), {rate, cessOn}); }
    // The batch's MRP per pack and cf; none when the batch is not found.
    std::optional<Money> batchMrp;
    int batchCf = 1;
    QDate batchExpiry;  // null when the batch has none
};

// The line's slab percentages from the facts: taxes 1 to 3, VAT and cess when
// taxes apply, the discount slab when the Discount tax is on.
void setSlabPercents(PosLine& line, const PosPricingFacts& facts, bool taxes, bool discount);

// Prices one line: amount, slab taxes, slab discount, totals and net. Pure; the
// facts come from PosPricing::facts (or a test).
//  - Non-medicine (category 1): a discount slab taken before tax lowers the
//    taxable amount; tax 2 builds on the amount plus tax 1, tax 3 on that plus
//    tax 2, VAT (two decimals) on all of it; cess on the base its CessOn names;
//    a discount slab taken after tax (with the Discount tax on) on the amount
//    plus the taxes before cess.
//  - Medicine: the VAT is contained in the MRP (MRP x 100 / (100 + rate), to
//    the company's decimals, times rate / 100 per unit), cess only on the VAT
//    (CessOn 4); a discount slab before tax on amount plus tax. The VAT and
//    cess cells hold the line's amounts (quantity x per unit), the tax total
//    rounded to the company's decimals and split between them.
// With taxes off only the amount and the net amount change.
void priceLine(PosLine& line, const PosPricingFacts& facts, const PosTaxSettings& settings);

namespace PosPricing {
// Reads the facts of a line's product and batch for the bill date. Throws DbException.
PosPricingFacts facts(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& date);
// The line's MRP per its unit from the batch: MRP / cf for a single unit, two decimals.
Money lineMrp(Money batchMrp, int cf, const QString& packing);
}  // namespace PosPricing
