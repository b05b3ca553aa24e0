#include "core/stock/LineTaxes.h"

#include <algorithm>

namespace LineTaxes {

namespace {
const Money kHundred(100);

int held(int decimals) {
    return std::clamp(decimals, 0, 4);
}
} // namespace

std::optional<Kind> kindOf(const QString& column) {
    for (int i = 0; i < kSlabKinds.size(); ++i)
        if (kSlabKinds[i].compare(column.trimmed(), Qt::CaseInsensitive) == 0) return Kind(i);
    return std::nullopt;
}

QList<SlabRow> rowsOf(const DatedSlabs& slabs, const QString& productCode) {
    QList<SlabRow> rows;
    for (const auto& [i, slab] : slabs.ofProduct(productCode)) rows << SlabRow{Kind(i), slab.rate, slab.cessOn};
    return rows;
}

std::optional<SlabRow> firstOf(const QList<SlabRow>& rows, Kind kind) {
    for (const SlabRow& r : rows)
        if (r.kind == kind) return r;
    return std::nullopt;
}

Money percentOf(Money rate, Money base) {
    return rate * base / kHundred;
}

Money vatOfValue(Money rate, Money value) {
    return (rate * value).dividedHalfAway(kHundred, 2);
}

Money companyRounded(Money m, int decimals) {
    return m.roundedHalfAway(held(decimals));
}

Money mrpWithoutVat(Money mrp, Money vatRate, MrpRounding rounding, int decimals) {
    if (rounding == MrpRounding::Exact) return mrp * kHundred / (kHundred + vatRate);
    return (mrp * kHundred).dividedHalfAway(kHundred + vatRate, held(decimals));
}

Money vatInsideMrp(Money mrp, Money vatRate, MrpRounding rounding, int decimals) {
    return vatRate * mrpWithoutVat(mrp, vatRate, rounding, decimals) / kHundred;
}

bool takesVatFromMrp(const QList<SlabRow>& rows, bool vatOn) {
    return vatOn && firstOf(rows, Kind::Vat).has_value();
}

Money vatOfUnits(const MrpTaxes& t, Money mrp, Quantity units, MrpRounding rounding) {
    // Exact: one division of the units' MRP, not a unit's VAT held to the
    // fourth decimal times the units (12 % inside 3.46 on 7 units is 2.595,
    // where 7 x 0.3707 would be 2.5949).
    return rounding == MrpRounding::Exact && t.vatCharged ? t.vatRate * (mrp * units) / (kHundred + t.vatRate)
                                                          : t.vatPerUnit * units;
}

MrpTaxes mrpTaxes(const QList<SlabRow>& rows, Money mrp, Quantity taxedUnits, bool vatOn,
                  MrpRounding rounding, int decimals) {
    MrpTaxes t;
    std::optional<SlabRow> cessRow;
    Money value; // one unit's value without VAT
    for (const SlabRow& row : rows) {
        if (row.kind == Kind::Vat && vatOn) {
            t.vatCharged = true;
            t.vatRate = row.rate;
            value = mrpWithoutVat(mrp, row.rate, rounding, decimals);
            t.vatPerUnit = vatInsideMrp(mrp, row.rate, rounding, decimals);
        } else if (row.kind == Kind::Cess) {
            if (cessBase(row.cessOn, CessBases::vatOnly(t.vatPerUnit))) cessRow = row;
        }
    }
    t.vat = vatOfUnits(t, mrp, taxedUnits, rounding);
    // The line's VAT as the rate of the units' value, a unit's VAT not rounded
    // before it is multiplied (12.5 % of 204.89 is 25.61125 a unit).
    t.hundredVat = t.vatCharged ? t.vatRate * (value * taxedUnits) : Money();
    if (cessRow) {
        t.cessPerUnit = percentOf(cessRow->rate, t.vatPerUnit);
        // The cess of the line is charged on the line's VAT, not summed from its units.
        t.cess = percentOf(cessRow->rate, t.vat);
        if (t.cessPerUnit.isPositive()) t.cessRate = cessRow->rate;
    }
    return t;
}

ShownMrpTaxes shownMrpTaxes(const MrpTaxes& taxes, int decimals) {
    // The VAT, and the VAT with its cess, each rounded once from the exact
    // figure; the cess is what the tax holds beside the VAT.
    ShownMrpTaxes s;
    s.vat = taxes.hundredVat.dividedHalfAway(kHundred, held(decimals));
    s.tax = taxes.cessRate.isPositive()
                ? (taxes.hundredVat * (kHundred + taxes.cessRate)).dividedHalfAway(kHundred * kHundred, held(decimals))
                : s.vat;
    s.cess = s.tax - s.vat;
    return s;
}

Money freeQuantityVat(Money unitPrice, Quantity freeQuantity, FreeUnit unit, qint16 lineCf, Money vatRate) {
    const int multiplier = unit == FreeUnit::LineUnits ? lineCf : 1;
    return (unitPrice * freeQuantity * multiplier * vatRate).dividedHalfAway(kHundred, 2);
}

Pass runPass(const QList<SlabRow>& rows, const PassLine& line, const PassRules& rules) {
    Pass p;
    p.discount = line.discount;
    Money base = line.net;
    for (const SlabRow& row : rows) {
        const Money r = row.rate;
        switch (row.kind) {
        case Kind::Tax1:
        case Kind::Tax2:
        case Kind::Tax3: {
            const int i = int(row.kind) - int(Kind::Tax1);
            if (!rules.taxOn[i]) break;
            if (p.tax[i]) p.total += percentOf(r, line.net);
            const Money t = percentOf(r, i == 0 ? line.net : base);
            p.tax[i] = t;
            p.taxRate[i] = r;
            p.total += t;
            base += t;
            break;
        }
        case Kind::Vat: {
            if (!rules.vatOn) break;
            p.vatCharged = true;
            p.vatRate = r;
            p.vat = line.vat ? line.vat(r, base, p.discount) : Money();
            p.total += p.vat;
            const bool freeCharged =
                !rules.freeEntered ||
                (rules.vatForFree && (!rules.freeVatNeedsFreeQuantity || line.freeQuantity.isPositive()));
            if (freeCharged) {
                p.freeVat = line.freeVat ? line.freeVat(r) : Money();
                p.total += p.freeVat;
            } else {
                p.freeVat = Money();
                p.total = p.total.roundedHalfAway(2);
            }
            break;
        }
        case Kind::Discount:
            if (rules.discountAfterTax) p.discount += percentOf(r, p.total + line.net);
            break;
        case Kind::Cess: {
            std::optional<Money> basis;
            if (row.cessOn == 4 && rules.cessOnVat == PassRules::CessOnVat::WhileTaxCharged)
                basis = p.total.isPositive() ? std::optional<Money>(p.vat + p.freeVat) : std::nullopt;
            else
                basis = cessBase(row.cessOn,
                                 CessBases{line.net, {p.taxOf(0), p.taxOf(1), p.taxOf(2)}, p.vat, p.freeVat});
            const Money c = basis ? percentOf(r, *basis) : Money();
            p.total += c;
            if (row.cessOn >= 0 && row.cessOn <= 4) p.cess = c;
            if (c.isPositive()) p.cessRate = r;
            break;
        }
        case Kind::Abatement:
        case Kind::Surcharge:
            break;
        }
    }
    return p;
}

PercentTaxes percentLineTaxes(const PercentLine& l, VatMode mode, bool taxApplicable, int decimals,
                              MrpDiscount mrpDiscount) {
    PercentTaxes t;
    const Money value = l.rate * l.quantity;
    if (mode == VatMode::OnMrp) {
        const Quantity units = l.quantity + l.free;
        if (taxApplicable) {
            t.vat = percentOf(l.vatPercent, l.mrp * units);
            t.tax = percentOf(l.taxPercent, l.rate * units);
        }
        if (l.discountPercent.isPositive())
            t.discount = percentOf(l.discountPercent, l.rate * units + t.vat + t.tax);
        t.ast = percentOf(l.astPercent, t.tax);
        if (mrpDiscount == MrpDiscount::AsShown) {
            // The amount takes off what the discount cell shows once written.
            t.discount = companyRounded(l.discountPercent.isPositive() ? t.discount : l.discountAmount, decimals);
        }
    } else {
        t.discount = l.discountPercent.isPositive()
                         ? companyRounded(percentOf(l.discountPercent, value), decimals)
                         : l.discountAmount;
        if (taxApplicable) {
            const Money net = value - t.discount;
            t.tax = percentOf(l.taxPercent, net);
            t.ast = percentOf(l.astPercent, t.tax);
            t.vat = percentOf(l.vatPercent, net + t.tax + t.ast);
        }
    }
    t.amount = value - t.discount + t.tax + t.ast + t.vat;
    return t;
}

} // namespace LineTaxes
