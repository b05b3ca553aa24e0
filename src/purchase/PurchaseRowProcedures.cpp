#include "purchase/PurchaseRowProcedures.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"

#include <QHash>

namespace {

Money hundred() { return Money::fromUnits(100); }
Money round2(Money m) { return m.roundedHalfAway(2); }
Money asMoney(Quantity q) { return Money::fromRaw(q.raw()); }

} // namespace

SingleUnitRates CSingleRate(const PurchaseLine& line, Quantity cf) {
    SingleUnitRates out;
    if (cf.isZero()) return out;
    const Money divisor = asMoney(cf);
    out.found = true;
    out.purRate = line.purRate / divisor;
    out.salesRate = line.salesRate / divisor;
    out.mrp = line.mrp / divisor;
    return out;
}

Money GetCessRate(Connection& conn, const QString& productCode, const QDate& billDate) {
    const QString code = productCode.trimmed();
    const auto cess = purchaseSlabs(conn, {code}, billDate).find(code, QStringLiteral("Cess"));
    return cess ? cess->rate : Money();
}

Money ComputeSaleRate(Connection& conn, Money ptr, Money mrp, const QString& productCode,
                      const QDate& billDate, bool vatEnabled) {
    const QString code = productCode.trimmed();
    const Money rounded = round2(mrp);
    const auto vat = DatedSlabs::load(conn, {code}, 0, billDate).find(code, QStringLiteral("Vat"));
    if (!vat || !vatEnabled) return rounded;
    switch (GiveVatOn(conn, code, 1)) {
    case 0:
        return round2(mrp + mrp * vat->rate / hundred());
    case 1:
        return round2(ptr + ptr * vat->rate / hundred());
    default:
        return rounded;
    }
}

Money GiveBatchPurRate(Connection& conn, const QString& productCode, const QString& batchCode,
                       const QString& packing) {
    const std::optional<StoredBatch> batch = findStoredBatch(conn, productCode, batchCode);
    if (!batch) return Money();
    if (isSinglePack(packing)) {
        if (batch->cf.isZero()) return Money();
        return batch->purRate.dividedHalfAway(asMoney(batch->cf), 2);
    }
    return round2(batch->purRate);
}

bool FillCurrentRowMrp(Connection& conn, PurchaseLine& line) {
    const std::optional<StoredBatch> batch = findStoredBatch(conn, line.productCode, line.batchCode);
    if (!batch) return false;
    line.mrp = round2(batch->mrp);
    return true;
}

Quantity GiveEnteredBatchQty(Connection& conn, const QList<PurchaseLine>& lines, const QString& productCode,
                             const QString& batchCode, int row) {
    Quantity total;
    const QString code = productCode.toUpper(), batch = batchCode.toUpper();
    for (int r = 1; r < row && r <= lines.size(); ++r) {
        const PurchaseLine& l = lines[r - 1];
        if (l.productCode.toUpper() != code || l.batchCode.toUpper() != batch) continue;
        Quantity part = l.quantity + l.freeQuantity;
        if (!isSinglePack(l.packing)) part = part * Quantity(GiveBatchCf(conn, l.productCode, l.batchCode));
        total += part;
    }
    return total;
}

PurchaseRecalcSwitches PurchaseRecalcSwitches::fromProgramState() {
    PurchaseRecalcSwitches sw;
    sw.discountAfterTax = gBlnDiscAfter;
    sw.vatForFree = gBlnVatForFree;
    sw.cess = gBlnCess;
    sw.vatEnabled = gTaxInfo.VatSlabs;
    sw.tax1Named = !gTaxLabel1.trimmed().isEmpty();
    sw.tax2Named = !gTaxLabel2.trimmed().isEmpty();
    sw.tax3Named = !gTaxInfo.Tax3Label.trimmed().isEmpty();
    sw.roundOff = gRoundOff;
    return sw;
}

void resolveRowFigures(Connection& conn, QList<PurchaseRowFigures>& rows, const QDate& billDate) {
    QStringList codes;
    for (const PurchaseRowFigures& f : rows)
        if (const QString c = f.line.productCode.trimmed(); !c.isEmpty() && !codes.contains(c)) codes << c;
    const DatedSlabs slabs = purchaseSlabs(conn, codes, billDate);
    for (PurchaseRowFigures& f : rows) {
        const QString code = f.line.productCode.trimmed();
        f.packFactor = Quantity(1);
        f.cessRate = Money();
        f.cessOn = 0;
        if (code.isEmpty()) continue;
        if (!f.line.packing.trimmed().isEmpty() && !isSinglePack(f.line.packing))
            if (const qint16 cf = GiveBatchCf(conn, code, f.line.batchCode); cf > 0) f.packFactor = Quantity(cf);
        if (const auto cess = slabs.find(code, QStringLiteral("Cess"))) {
            f.cessRate = cess->rate;
            f.cessOn = cess->cessOn;
        }
    }
}

RecalculatedDocument ProdShowCross(const QList<PurchaseRowFigures>& rows, const PurchaseRecalcSwitches& sw,
                                   Money adjustments, Money additionalDiscount) {
    RecalculatedDocument doc;
    QList<PurchaseLine> lines;
    for (const PurchaseRowFigures& f : rows) {
        const PurchaseLine& l = f.line;
        const Money q = asMoney(l.quantity), p = l.purRate;
        const Money free = l.cf.isZero() ? asMoney(l.freeQuantity) : asMoney(l.freeQuantity) / asMoney(l.cf);
        Money a = p * q;
        Money d;
        if (!p.isZero() && !q.isZero() && !sw.discountAfterTax) {
            d = l.discountPercent.isZero() ? l.discount : p * q * l.discountPercent / hundred();
            a -= d;
        }
        Money t1, t2, t3, vat, freeVat, cess;
        if (sw.tax1Named) a += (t1 = a * f.tax1Pct / hundred());
        if (sw.tax2Named) a += (t2 = a * f.tax2Pct / hundred());
        if (sw.tax3Named) a += (t3 = a * f.tax3Pct / hundred());
        if (sw.vatEnabled && (f.vatOn == 0 || f.vatOn == 1 || f.vatOn == -1)) {
            a += (vat = a * f.vatPct / hundred());
            if (!free.isZero() && sw.vatForFree) {
                a += (freeVat = free * p * f.vatPct / hundred());
                vat += freeVat;
            }
        }
        t1 = round2(t1), t2 = round2(t2), t3 = round2(t3), vat = round2(vat), freeVat = round2(freeVat);
        if (sw.cess) {
            Money basis;
            switch (f.cessOn) {
            case 0: basis = a; break;
            case 1: basis = t1; break;
            case 2: basis = t2; break;
            case 3: basis = t3; break;
            case 4: basis = vat; break;
            default: break;
            }
            if (basis.isPositive()) a += (cess = f.cessRate / hundred() * basis);
        }
        const Money t = t1 + t2 + t3 + vat + cess;
        RecalculatedLine out{d, round2(t), round2(a), freeVat, false};
        doc.gross += p * q;
        doc.tax += t;
        doc.net += out.amount;
        doc.discount += d;
        doc.freeVat += freeVat;
        if (out.tax.isZero()) doc.nonTaxable += asMoney(f.packFactor) * q * p - d;
        doc.lines << out;
        PurchaseLine written = l;
        written.tax = out.tax;
        written.amount = out.amount;
        lines << written;
    }
    const PurchaseTotals marks = computePurchaseTotals(lines, adjustments, additionalDiscount);
    for (int i = 0; i < doc.lines.size() && i < marks.complete.size(); ++i)
        doc.lines[i].complete = marks.complete[i];
    doc.gross = round2(doc.gross);
    doc.discount = round2(doc.discount);
    doc.tax = round2(doc.tax);
    doc.nonTaxable = round2(doc.nonTaxable);
    doc.taxable = doc.net - doc.tax;
    if (sw.roundOff)
        doc.rounded = CalcRound(doc.net, adjustments, additionalDiscount);
    else
        doc.rounded = {round2(doc.net + adjustments - additionalDiscount), Money(), QString()};
    return doc;
}

TaxDiscSums ComputeTaxDisc(const QList<PurchaseRowFigures>& rows, const PurchaseRecalcSwitches& sw) {
    TaxDiscSums s;
    for (const PurchaseRowFigures& f : rows) {
        const PurchaseLine& l = f.line;
        const Money q = asMoney(l.quantity), p = l.purRate;
        const Money d = l.discountPercent.isZero() ? f.discountAmount : q * p * l.discountPercent / hundred();
        s.lineDiscounts << d;
        const Money less = sw.discountAfterTax ? Money() : d;
        const Money base = q * p - less;
        s.tax1 += round2(base * f.tax1Pct / hundred());
        s.tax2 += round2(base * f.tax2Pct / hundred());
        s.tax3 += round2(base * f.tax3Pct / hundred());
        if (sw.vatEnabled && (f.vatOn == 0 || f.vatOn == 1 || f.vatOn == -1)) {
            const Money unit = f.vatOn == 0 ? l.mrp : p;
            Money vat = (q * unit - less) * f.vatPct / hundred();
            if (sw.vatForFree) {
                const Money freeVat = asMoney(l.freeQuantity) * unit * f.vatPct / hundred();
                if (!freeVat.isZero()) s.lastFreeVat = round2(freeVat);
                vat += freeVat;
            }
            s.vat += round2(vat);
        }
        s.discount += d;
    }
    return s;
}

PostingBalance AccDifference(const QList<PurchaseRowFigures>& rows, const QList<AdjustmentLine>& adjustments,
                             const PurchaseRecalcSwitches& sw, Money net, Money adjustmentsTotal,
                             Money additionalDiscount, Money lineDiscountTotal, Money grossTotal, Money grandTotal,
                             const QString& type) {
    PostingBalance b;
    const bool invoice = type == QLatin1String("PI"), ret = type == QLatin1String("PR");
    if (!invoice && !ret) return b;
    const TaxDiscSums s = ComputeTaxDisc(rows, sw);
    const RoundedTotal r = CalcRound(net, adjustmentsTotal, additionalDiscount);
    Money dr, cr;
    dr += grossTotal;
    if (r.direction == QLatin1String("+")) dr += r.roundOff;
    if (sw.vatEnabled) dr += s.vat;
    dr += s.tax1 + s.tax2 + s.tax3;
    cr += grandTotal;
    if (r.direction == QLatin1String("-")) cr += r.roundOff;
    if (!lineDiscountTotal.isZero() || !additionalDiscount.isZero()) cr += s.discount + additionalDiscount;
    // The adjustments the save posts: the complete rows.
    for (const AdjustmentLine& a : adjustments) {
        if (!a.isComplete()) continue;
        if (a.addLess == QLatin1String("Add")) dr += a.amount;
        else if (a.addLess == QLatin1String("Less")) cr += a.amount;
    }
    b.debit = invoice ? dr : cr;
    b.credit = invoice ? cr : dr;
    b.differs = b.debit != b.credit;
    return b;
}
