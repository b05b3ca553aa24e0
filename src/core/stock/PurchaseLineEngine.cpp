#include "core/stock/PurchaseLineEngine.h"

#include "core/numbers/Rounding.h"

using LineTaxes::Kind;
using LineTaxes::percentOf;

namespace {
Money round2(Money m) {
    return m.roundedHalfAway(2);
}
} // namespace

PurchaseLineRules PurchaseLineRules::purchaseWindow() {
    return PurchaseLineRules();
}

PurchaseLineRules PurchaseLineRules::materialReceipt() {
    PurchaseLineRules r;
    r.taxSource = TaxSource::None;
    return r;
}

namespace PurchaseLineEngine {

Money untaxedAmount(Money rate, Quantity quantity) {
    return lineAmount(rate, quantity);
}

PurchaseLinePrice nonMedicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                              const PurchaseLineRules& rules) {
    if (rules.taxSource == PurchaseLineRules::TaxSource::None)
        return {Money(), Money(), untaxedAmount(line.rate, line.quantity)};
    Money amount = line.gross;
    Money discount;
    if (rules.discountTax) {
        if (const auto slab = LineTaxes::firstOf(facts.rows, Kind::Discount); !slab) {
            discount = line.discountPercent.isZero() ? line.typedDiscount
                                                     : round2(percentOf(line.discountPercent, line.gross));
            amount -= discount;
        } else if (!rules.discountAfterTax) {
            discount = percentOf(slab->rate, amount);
            amount -= round2(discount);
        }
    }

    LineTaxes::PassRules pass;
    pass.vatOn = rules.vatOn;
    pass.discountAfterTax = rules.discountAfterTax && rules.discountTax;
    pass.freeEntered = rules.freeEntered;
    pass.vatForFree = rules.vatForFree;
    pass.freeVatNeedsFreeQuantity = true;
    LineTaxes::PassLine taxed;
    taxed.net = amount;
    taxed.discount = discount;
    taxed.freeQuantity = line.free;
    taxed.vat = [](Money rate, Money base, Money) { return LineTaxes::vatOfValue(rate, base); };
    taxed.freeVat = facts.freeVat;
    const LineTaxes::Pass p = LineTaxes::runPass(facts.rows, taxed, pass);

    PurchaseLinePrice out;
    out.discount = round2(p.discount);
    out.tax = round2(p.total);
    // The discount taken after tax is told, and the amount is the gross plus the tax.
    out.amount = round2((rules.discountAfterTax ? line.gross : amount) + out.tax);
    return out;
}

PurchaseLinePrice medicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                           const PurchaseLineRules& rules) {
    if (rules.taxSource == PurchaseLineRules::TaxSource::None)
        return {Money(), Money(), untaxedAmount(line.rate, line.quantity)};
    const Quantity taxedUnits = rules.vatForFree ? line.free + line.quantity : line.quantity;
    const LineTaxes::MrpTaxes t =
        LineTaxes::mrpTaxes(facts.rows, line.mrp, taxedUnits, rules.vatOn, rules.mrpRounding, rules.decimals);
    PurchaseLinePrice out;
    out.tax = LineTaxes::companyRounded(t.total(), rules.decimals);
    const Money value = line.rate * line.quantity;
    Money amount = value + out.tax;
    Money discount;
    if (const auto slab = LineTaxes::firstOf(facts.rows, Kind::Discount); !slab) {
        discount = line.discountPercent.isZero() ? line.typedDiscount
                                                 : round2(percentOf(line.discountPercent, value));
        amount -= discount;
    } else if (!rules.discountAfterTax) {
        discount = percentOf(slab->rate, value);
        amount -= discount;
    }
    out.discount = round2(discount);
    out.amount = round2(amount);
    return out;
}

} // namespace PurchaseLineEngine
