#include "sales/SalesLineEngine.h"

#include "core/numbers/Rounding.h"

using LineTaxes::Kind;
using LineTaxes::percentOf;

SalesLineRules SalesLineRules::salesWindow() {
    return SalesLineRules();
}

SalesLineRules SalesLineRules::pointOfSale() {
    SalesLineRules r;
    r.typedDiscountWithoutSlab = false;
    r.medicineDiscountOn = MedicineDiscountOn::ValuePlusTax;
    return r;
}

SalesLineRules SalesLineRules::counterBill() {
    SalesLineRules r;
    // A counter bill charges the taxes 1 to 3 of its slabs whatever the company names them.
    r.taxOn[0] = r.taxOn[1] = r.taxOn[2] = true;
    r.gross = Gross::SinglesRoundedPacksOfKnownBatches;
    r.discountSlabDates = DiscountSlabDates::WhateverItsDates;
    r.afterTaxDiscountNeedsDiscountTax = false;
    r.vatValue = VatValue::OnBasisPrice;
    r.cessOnVat = CessOnVat::WhileTaxCharged;
    r.mrpRounding = MrpRounding::Exact;
    r.medicineTax = MedicineTax::LoadedOntoRate;
    r.medicineDiscountOn = MedicineDiscountOn::Rate;
    return r;
}

SalesLineRules SalesLineRules::deliveryNote() {
    SalesLineRules r;
    r.taxSource = TaxSource::None;
    return r;
}

namespace SalesLineEngine {

Money untaxedAmount(Money rate, Quantity quantity) {
    return lineAmount(rate, quantity);
}

Money basisVat(Money basisPrice, Quantity quantity, Money vatRate, Money discount, bool discountAfterTax) {
    if (basisPrice.isZero()) return Money();
    const Money value = basisPrice * quantity;
    return LineTaxes::vatOfValue(vatRate, discountAfterTax ? value : value - discount);
}

ShownTaxes shownTaxes(Money shownTotal, const Money (&tax)[3], Money vat, Money freeVat, Money cess, int decimals) {
    ShownTaxes t{{tax[0], tax[1], tax[2]}, vat, cess};
    const struct {
        Money* part;
        bool charged;
    } parts[] = {{&t.tax[0], !tax[0].isZero()},
                 {&t.tax[1], !tax[1].isZero()},
                 {&t.tax[2], !tax[2].isZero()},
                 {&t.vat, !vat.isZero() || !freeVat.isZero()},
                 {&t.cess, !cess.isZero()}};
    Money* rest = nullptr;
    for (const auto& p : parts)
        if (p.charged) rest = p.part;
    Money others = freeVat;
    for (const auto& p : parts) {
        if (p.part == rest) continue;
        *p.part = LineTaxes::companyRounded(*p.part, decimals);
        others += *p.part;
    }
    if (rest) *rest = shownTotal - others;
    return t;
}

namespace {

// The price of a line whose taxes come from nowhere; none while they come from the slabs.
std::optional<SalesLinePrice> untaxedLine(const SalesLineEntry& line, const SalesLineRules& rules) {
    if (rules.taxSource != SalesLineRules::TaxSource::None) return std::nullopt;
    SalesLinePrice p;
    p.rate = line.rate;
    p.gross = p.net = untaxedAmount(line.rate, line.quantity);
    return p;
}

} // namespace

SalesLinePrice nonMedicine(const SalesLineEntry& line, const SalesLineFacts& facts,
                           const SalesLineRules& rules) {
    if (auto untaxed = untaxedLine(line, rules)) return *untaxed;
    SalesLinePrice p;
    p.rate = line.rate;
    const Money value = line.rate * line.quantity;
    if (rules.gross == SalesLineRules::Gross::RateTimesQuantity)
        p.gross = value;
    else
        p.gross = line.singleUnit ? value.roundedHalfAway(2) : facts.batchFound ? value : Money();

    std::optional<Money> slab;
    if (rules.discountSlabDates == SalesLineRules::DiscountSlabDates::ValidOnBillDate) {
        if (const auto row = LineTaxes::firstOf(facts.rows, Kind::Discount)) slab = row->rate;
    } else {
        slab = facts.discountSlabAnyDate;
    }
    p.discountRate = slab;
    Money discount;
    p.net = p.gross;
    if (!slab) {
        if (rules.typedDiscountWithoutSlab) {
            discount = line.typedDiscount;
            p.net = p.gross - discount;
            p.typedDiscount = true;
        }
    } else if (!rules.discountAfterTax) {
        discount = percentOf(*slab, p.gross);
        p.net = p.gross - discount;
    }

    LineTaxes::PassRules pass;
    for (int i = 0; i < 3; ++i)
        pass.taxOn[i] = rules.taxOn[i];
    pass.vatOn = rules.vatOn;
    pass.discountAfterTax =
        rules.discountAfterTax && (rules.discountTax || !rules.afterTaxDiscountNeedsDiscountTax);
    pass.freeEntered = rules.freeEntered;
    pass.vatForFree = rules.vatForFree;
    pass.cessOnVat = rules.cessOnVat;

    LineTaxes::PassLine taxed;
    taxed.net = p.net;
    taxed.discount = discount;
    taxed.freeQuantity = line.free;
    taxed.vat = [&](Money rate, Money base, Money discountSoFar) {
        if (!facts.batchFound) return Money();
        if (rules.vatValue == SalesLineRules::VatValue::OnBasisPrice && facts.vatBasisNamed)
            return basisVat(facts.basisPrice, line.quantity, rate, discountSoFar, rules.discountAfterTax);
        return LineTaxes::vatOfValue(rate, base);
    };
    taxed.freeVat = facts.freeVat;
    p.taxes = LineTaxes::runPass(facts.rows, taxed, pass);
    p.discount = p.taxes.discount;
    p.taxTotal = p.taxes.total;
    p.freeVat = p.taxes.freeVat;
    return p;
}

SalesLinePrice medicine(const SalesLineEntry& line, const SalesLineFacts& facts,
                        const SalesLineRules& rules) {
    if (auto untaxed = untaxedLine(line, rules)) return *untaxed;
    SalesLinePrice p;
    p.rate = line.rate;
    // Free units carry their VAT (and its cess) only while VAT is charged on free quantities.
    const Quantity taxedFree = rules.vatForFree ? line.free : Quantity();
    p.mrpTaxes = LineTaxes::mrpTaxes(facts.rows, line.mrp, line.quantity + taxedFree, rules.vatOn,
                                     rules.mrpRounding, rules.decimals);
    p.taxTotal = p.mrpTaxes.total();
    p.freeVat = LineTaxes::vatOfUnits(p.mrpTaxes, line.mrp, taxedFree, rules.mrpRounding);
    p.taxedRate = (p.mrpTaxes.vatPerUnit + line.batchRate + p.mrpTaxes.cessPerUnit).roundedHalfAway(2);

    const bool loaded = rules.medicineTax == SalesLineRules::MedicineTax::LoadedOntoRate;
    if (loaded && line.rate == line.batchRate) p.rate = p.taxedRate;
    // A rate that holds the tax charges the sold units; the free units add only the tax they carry.
    p.gross = loaded ? LineTaxes::companyRounded(
                           p.rate * line.quantity + p.freeVat + p.mrpTaxes.cessPerUnit * taxedFree,
                           rules.decimals)
                     : line.rate * line.quantity;

    const auto slab = LineTaxes::firstOf(facts.rows, Kind::Discount);
    if (!slab) {
        p.discount = line.typedDiscount;
        p.typedDiscount = true;
    } else {
        p.discountRate = slab->rate;
        if (!rules.discountAfterTax) {
            switch (rules.medicineDiscountOn) {
            case SalesLineRules::MedicineDiscountOn::TaxedRate:
                p.discount = percentOf(slab->rate, p.taxedRate * line.quantity);
                break;
            case SalesLineRules::MedicineDiscountOn::ValuePlusTax:
                p.discount = percentOf(slab->rate, line.rate * line.quantity +
                                                       LineTaxes::shownMrpTaxes(p.mrpTaxes, rules.decimals).tax);
                break;
            case SalesLineRules::MedicineDiscountOn::Rate:
                p.discount = percentOf(slab->rate, p.rate * line.quantity);
                break;
            }
        }
    }
    p.net = p.gross - p.discount;
    return p;
}

} // namespace SalesLineEngine
