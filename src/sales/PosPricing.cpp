#include "sales/PosPricing.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include <algorithm>
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "sales/BatchPricing.h"

namespace {

const Money kHundred(100);

// An amount to the company's decimal places.
Money companyDecimals(Money m, const PosTaxSettings& s) { return m.roundedHalfAway(std::clamp(s.decimals, 0, 4)); }

std::optional<DatedSlab> slab(const PosPricingFacts& f, const QString&, const char* kind) {
    const auto it = f.slabs.constFind(QString::fromLatin1(kind).toLower());
    if (it == f.slabs.constEnd()) return std::nullopt;
    return *it;
}

void priceNonMedicine(PosLine& l, const PosPricingFacts& f, const PosTaxSettings& s) {
    Money a = l.rate * l.qty;
    Money d;
    const auto disc = slab(f, l.code, "Discount");
    if (disc && !s.discAfter) {
        d = a * disc->rate / kHundred;
        a -= d;
    }
    Money b = a, t, v, c;
    Money tn[3];
    const char* taxKinds[3] = {"Tax1", "Tax2", "Tax3"};
    for (int i = 0; i < 3; ++i) {
        const auto k = slab(f, l.code, taxKinds[i]);
        if (!k || !s.taxOn[i]) continue;
        tn[i] = k->rate * (i == 0 ? a : b) / kHundred;
        l.tax[i] = tn[i];
        t += tn[i];
        b += tn[i];
    }
    if (const auto k = slab(f, l.code, "Vat"); k && s.vatOn) {
        v = f.batchMrp ? (k->rate * b / kHundred).roundedHalfAway(2) : Money();
        t += v;
    }
    if (disc && s.discAfter && s.discountSlab) d += disc->rate / kHundred * (t + a);
    if (const auto k = slab(f, l.code, "Cess")) {
        const CessBases bases{a, {tn[0], tn[1], tn[2]}, v, Money()};
        c = lineCess(k->rate, k->cessOn, bases);
        t += c;
        if (k->cessOn >= 0 && k->cessOn <= 4) l.cess = c;
    }
    l.vat = v;
    l.tradeDisc = companyDecimals(d, s);
    l.totalDisc = l.tradeDisc;
    // The total is the exact sum of the parts the save posts, so the bill's
    // ledger lines balance.
    l.totalTax = l.tax[0] + l.tax[1] + l.tax[2] + l.vat + l.cess;
}

void priceMedicine(PosLine& l, const PosPricingFacts& f, const PosTaxSettings& s) {
    if (l.rate.isZero()) return;
    Money perVat, perCess;
    if (const auto k = slab(f, l.code, "Vat"); k && s.vatOn) {
        if (f.batchMrp) l.mrp = PosPricing::lineMrp(*f.batchMrp, f.batchCf, l.packing);
        const Money x = companyDecimals(l.mrp * kHundred / (kHundred + k->rate), s);
        perVat = x * k->rate / kHundred;
    }
    if (const auto k = slab(f, l.code, "Cess")) perCess = lineCess(k->rate, k->cessOn, CessBases::vatOnly(perVat));
    l.totalTax = companyDecimals((perVat + perCess) * l.qty, s);
    l.vat = std::min(companyDecimals(perVat * l.qty, s), l.totalTax);
    l.cess = l.totalTax - l.vat;
    if (const auto disc = slab(f, l.code, "Discount")) {
        l.tradeDisc = s.discAfter ? Money() : companyDecimals(disc->rate / kHundred * (l.rate * l.qty + l.totalTax), s);
    } else {
        l.tradeDisc = companyDecimals(l.tradeDisc, s);
    }
    l.totalDisc = l.tradeDisc;
    for (int i = 0; i < 3; ++i) {
        l.tax[i] = Money();
        l.taxPct[i] = Money();
    }
}

}  // namespace

PosTaxSettings PosTaxSettings::current() {
    PosTaxSettings s;
    s.taxApplicable = gTaxApplicable;
    s.taxOn[0] = !gTaxLabel1.isEmpty();
    s.taxOn[1] = !gTaxLabel2.isEmpty();
    s.taxOn[2] = !gTaxInfo.Tax3Label.isEmpty();
    s.vatOn = gTaxInfo.VatSlabs;
    s.discountSlab = gVatEnabled;
    s.discAfter = gBlnDiscAfter;
    s.decimals = gDecimalPlaces;
    return s;
}

void priceLine(PosLine& l, const PosPricingFacts& facts, const PosTaxSettings& s) {
    l.amount = (l.rate * l.qty).roundedHalfEven(2);
    if (s.taxApplicable && !l.code.trimmed().isEmpty()) {
        if (facts.medicine)
            priceMedicine(l, facts, s);
        else
            priceNonMedicine(l, facts, s);
    }
    l.netAmt = l.amount + l.totalTax - l.totalDisc;
}

void setSlabPercents(PosLine& l, const PosPricingFacts& f, bool taxes, bool discount) {
    auto rate = [&](const char* kind) {
        const auto it = f.slabs.constFind(QString::fromLatin1(kind).toLower());
        return it == f.slabs.constEnd() ? Money() : it->rate;
    };
    if (taxes) {
        l.taxPct[0] = rate("Tax1");
        l.taxPct[1] = rate("Tax2");
        l.taxPct[2] = rate("Tax3");
        l.vatPct = rate("Vat");
        l.cessPct = rate("Cess");
    }
    if (discount) l.tradePct = rate("Discount");
}

PosTotals posTotals(const QList<PosLine>& lines, Money billDiscount, bool roundOff) {
    PosTotals t;
    for (const PosLine& l : lines) {
        t.gross += l.amount;
        t.qty += l.qty;
        t.tax += l.totalTax;
        t.disc += l.totalDisc;
        t.vat += l.vat;
        t.cess += l.cess;
        for (int i = 0; i < 3; ++i) t.taxN[i] += l.tax[i];
    }
    t.net = t.gross + t.tax - t.disc;
    t.grand = t.net - billDiscount;
    if (roundOff) t.grand = t.grand.roundedHalfEven(0);
    return t;
}

namespace PosPricing {

PosPricingFacts facts(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& date) {
    PosPricingFacts f;
    const QString code = productCode.trimmed();
    f.medicine = conn.scalar(QStringLiteral("SELECT COALESCE(category, 0) FROM product WHERE pcode = ?"), {code})
                     .toInt() != 1;
    const DatedSlabs slabs = DatedSlabs::load(conn, {code}, 0, date);
    for (const QString& kind : kSlabKinds)
        if (const auto s = slabs.find(code, kind)) f.slabs.insert(kind.toLower(), *s);
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT MRP, cf, expirydate FROM productbatch WHERE pcode = ? AND batchcode = ? LIMIT 1"),
        {code, batchCode.trimmed()});
    if (!rs.eof()) {
        f.batchMrp = rs.money(QStringLiteral("MRP"));
        f.batchCf = std::max(1, rs.value(QStringLiteral("cf")).toInt());
        f.batchExpiry = rs.value(QStringLiteral("expirydate")).toDate();
    }
    return f;
}

Money lineMrp(Money batchMrp, int cf, const QString& packing) {
    const Money m = BatchPricing::isSingleUnit(packing) && cf > 0 ? batchMrp / cf : batchMrp;
    return m.roundedHalfAway(2);
}

}  // namespace PosPricing
