#include "sales/PosPricing.h"

#include "core/books/BillBounds.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/LineTaxes.h"
#include "sales/BatchPricing.h"
#include "sales/SalesLineEngine.h"

#include <algorithm>

namespace {

// An amount to the company's decimal places.
Money companyDecimals(Money m, const PosTaxSettings& s) { return LineTaxes::companyRounded(m, s.decimals); }

// The point of sale's rules of the sales line engine, with the company's switches.
SalesLineRules rulesOf(const PosTaxSettings& s) {
    SalesLineRules r = SalesLineRules::pointOfSale();
    for (int i = 0; i < 3; ++i) r.taxOn[i] = s.taxOn[i];
    r.vatOn = s.vatOn;
    r.discountTax = s.discountSlab;
    r.discountAfterTax = s.discAfter;
    r.decimals = s.decimals;
    return r;
}

// The facts' slabs as the engine's rows, in the pass order.
QList<LineTaxes::SlabRow> rowsOf(const PosPricingFacts& f) {
    QList<LineTaxes::SlabRow> rows;
    for (int i = 0; i < kSlabKinds.size(); ++i)
        if (const auto it = f.slabs.constFind(kSlabKinds[i].toLower()); it != f.slabs.constEnd())
            rows << LineTaxes::SlabRow{LineTaxes::Kind(i), it->rate, it->cessOn};
    return rows;
}

void priceNonMedicine(PosLine& l, const PosPricingFacts& f, const PosTaxSettings& s) {
    SalesLineFacts facts;
    facts.rows = rowsOf(f);
    facts.batchFound = f.batchMrp.has_value();
    SalesLineEntry entry;
    entry.quantity = l.qty;
    entry.rate = l.rate;
    const SalesLinePrice p = SalesLineEngine::nonMedicine(entry, facts, rulesOf(s));
    // The parts as the line shows and the save posts them, at the company's
    // decimals and adding up to the total shown, as the sales window's.
    const Money exact[3] = {p.taxes.taxOf(0), p.taxes.taxOf(1), p.taxes.taxOf(2)};
    const SalesLineEngine::ShownTaxes shown = SalesLineEngine::shownTaxes(
        companyDecimals(p.taxTotal, s), exact, p.taxes.vat, p.taxes.freeVat, p.taxes.cess.value_or(Money()), s.decimals);
    // A tax or cess the line takes no row of keeps its cell.
    for (int i = 0; i < 3; ++i)
        if (p.taxes.tax[i]) l.tax[i] = shown.tax[i];
    if (p.taxes.cess) l.cess = shown.cess;
    l.vat = shown.vat;
    l.tradeDisc = companyDecimals(p.discount, s);
    l.totalDisc = l.tradeDisc;
    // The total is the sum of the parts the save posts, so the bill's ledger
    // lines balance.
    l.totalTax = l.tax[0] + l.tax[1] + l.tax[2] + l.vat + l.cess;
}

void priceMedicine(PosLine& l, const PosPricingFacts& f, const PosTaxSettings& s) {
    if (l.rate.isZero()) return;
    SalesLineFacts facts;
    facts.rows = rowsOf(f);
    if (LineTaxes::takesVatFromMrp(facts.rows, s.vatOn) && f.batchMrp)
        l.mrp = PosPricing::lineMrp(*f.batchMrp, f.batchCf, l.packing);
    SalesLineEntry entry;
    entry.quantity = l.qty;
    entry.rate = l.rate;
    entry.mrp = l.mrp;
    entry.typedDiscount = l.tradeDisc;
    const SalesLinePrice p = SalesLineEngine::medicine(entry, facts, rulesOf(s));
    // The total at the company's decimals, split between the VAT and the cess
    // as every window shows a medicine's (LineTaxes::shownMrpTaxes).
    const LineTaxes::ShownMrpTaxes shown = LineTaxes::shownMrpTaxes(p.mrpTaxes, s.decimals);
    l.totalTax = shown.tax;
    l.vat = shown.vat;
    l.cess = shown.cess;
    l.tradeDisc = companyDecimals(p.discount, s);
    l.totalDisc = l.tradeDisc;
    for (int i = 0; i < 3; ++i) {
        l.tax[i] = Money();
        l.taxPct[i] = Money();
    }
}

}  // namespace

PosTaxSettings PosTaxSettings::current() {
    const TaxSwitches tax = TaxSwitches::current();
    return {.taxApplicable = tax.taxApplicable,
            .taxOn = {!tax.taxName[0].isEmpty(), !tax.taxName[1].isEmpty(), !tax.taxName[2].isEmpty()},
            .vatOn = tax.vatEnabled,
            .discountSlab = tax.discountEnabled,
            .discAfter = tax.discountAfter,
            .decimals = tax.decimals};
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

std::optional<QString> posBillRefusal(const QList<PosLine>& lines, Money billDiscount, bool roundOff) {
    const PosTotals t = posTotals(lines, billDiscount, roundOff);
    if (auto past = BillBounds::discount(QStringLiteral("Bill Discount"), billDiscount, t.net)) return past;
    return BillBounds::total(QStringLiteral("Grand Total"), t.grand);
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

Money lineMrp(Money batchMrp, int cf, const QString& packing) { return BatchPricing::perUnit(batchMrp, cf, packing); }

}  // namespace PosPricing
