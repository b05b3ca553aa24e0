#include "core/stock/PurchaseLineEngine.h"

#include "core/numbers/Rounding.h"

using LineTaxes::Kind;
using LineTaxes::percentOf;

namespace {
Money round2(Money m) {
    return m.roundedHalfAway(2);
}

// The parts of a line's tax, each taken to the tax's decimals, made to add up
// to the tax: what rounding them leaves over goes to the last part charged
// (`charged` marks them: cess, VAT, taxes 3, 2 and 1 in that order), the VAT
// when none is.
void settleParts(ChargedTaxes& c, Money tax, const bool charged[5]) {
    c.total = tax;
    c.cessKept = true;
    const Money sum = c.tax[0] + c.tax[1] + c.tax[2] + c.vatAmount + c.cessAmount;
    if (sum == tax) return;
    Money* parts[5] = {&c.cessAmount, &c.vatAmount, &c.tax[2], &c.tax[1], &c.tax[0]};
    for (int i = 0; i < 5; ++i)
        if (charged[i]) {
            *parts[i] += tax - sum;
            return;
        }
    c.vatAmount += tax - sum;
}

// The rate of the line's discount slab while the company has the Discount tax.
Money discountSlabRate(const QList<LineTaxes::SlabRow>& rows, bool discountTax) {
    const auto slab = LineTaxes::firstOf(rows, Kind::Discount);
    return discountTax && slab ? slab->rate : Money();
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

namespace {
PurchaseLinePrice untaxedPrice(const PurchaseLineEntry& line) {
    PurchaseLinePrice out;
    out.amount = untaxedAmount(line.rate, line.quantity);
    for (std::optional<Money>& percent : out.taxes.taxPercent) percent = Money();
    out.taxes.cessKept = true;
    return out;
}
} // namespace

PurchaseLinePrice nonMedicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                              const PurchaseLineRules& rules) {
    if (rules.taxSource == PurchaseLineRules::TaxSource::None)
        return untaxedPrice(line);
    Money amount = line.gross;
    Money discount;
    if (rules.discountTax) {
        if (const auto slab = LineTaxes::firstOf(facts.rows, Kind::Discount); !slab) {
            discount = round2(line.discountPercent.isZero() ? line.typedDiscount
                                                            : percentOf(line.discountPercent, line.gross));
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
    for (int i = 0; i < 3; ++i) pass.taxOn[i] = rules.taxOn[i];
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

    ChargedTaxes& c = out.taxes;
    for (int i = 0; i < 3; ++i) {
        c.taxPercent[i] = p.tax[i] ? p.taxRate[i] : Money();
        c.tax[i] = round2(p.taxOf(i));
    }
    c.vatPercent = p.vatCharged ? p.vatRate : Money();
    c.vatAmount = round2(p.vat + p.freeVat);
    c.cessPercent = p.cessRate;
    c.cessAmount = round2(p.cess.value_or(Money()));
    c.discPercent = discountSlabRate(facts.rows, rules.discountTax);
    c.discount = out.discount;
    const bool charged[5] = {!p.cess.value_or(Money()).isZero(), !(p.vat + p.freeVat).isZero(), !p.taxOf(2).isZero(),
                             !p.taxOf(1).isZero(), !p.taxOf(0).isZero()};
    settleParts(c, out.tax, charged);
    return out;
}

PurchaseLinePrice medicine(const PurchaseLineEntry& line, const PurchaseLineFacts& facts,
                           const PurchaseLineRules& rules) {
    if (rules.taxSource == PurchaseLineRules::TaxSource::None)
        return untaxedPrice(line);
    const Quantity taxedUnits = rules.vatForFree ? line.free + line.quantity : line.quantity;
    const LineTaxes::MrpTaxes t =
        LineTaxes::mrpTaxes(facts.rows, line.mrp, taxedUnits, rules.vatOn, rules.mrpRounding, rules.decimals);
    const LineTaxes::ShownMrpTaxes shown = LineTaxes::shownMrpTaxes(t, rules.decimals);
    PurchaseLinePrice out;
    out.tax = shown.tax;
    const Money value = line.rate * line.quantity;
    Money discount;
    if (const auto slab = LineTaxes::firstOf(facts.rows, Kind::Discount); !slab)
        discount = line.discountPercent.isZero() ? line.typedDiscount : percentOf(line.discountPercent, value);
    else if (!rules.discountAfterTax)
        discount = percentOf(slab->rate, value);
    // The amount takes off the discount as its cell shows it, so that the
    // document's amounts, discounts and gross agree to the paisa.
    out.discount = round2(discount);
    out.amount = round2(value + out.tax - out.discount);

    ChargedTaxes& c = out.taxes;
    for (int i = 0; i < 3; ++i) c.taxPercent[i] = Money();
    c.vatPercent = t.vatCharged ? t.vatRate : Money();
    c.vatAmount = shown.vat;
    c.cessPercent = t.cessRate;
    c.cessAmount = shown.cess;
    c.discPercent = discountSlabRate(facts.rows, rules.discountTax);
    c.discount = out.discount;
    const bool charged[5] = {!shown.cess.isZero(), !shown.vat.isZero(), false, false, false};
    settleParts(c, out.tax, charged);
    return out;
}

} // namespace PurchaseLineEngine
