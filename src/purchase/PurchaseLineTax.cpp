#include "purchase/PurchaseLineTax.h"
#include "purchase/PurchaseRowProcedures.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/BatchRates.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/PurchaseLineEngine.h"
#include "core/stock/SinglePack.h"

#include <algorithm>

namespace {

Money round2(Money m) {
    return m.roundedHalfAway(2);
}

// The company format's places, as the money type can hold them.
int places(const PurchaseTaxSwitches& sw) {
    return std::clamp(sw.decimalPlaces, 0, 4);
}

Money hundred() {
    return Money(100);
}

// The purchase window's rules of the purchase line engine, with the company's switches.
PurchaseLineRules purchaseRules(const PurchaseTaxSwitches& sw) {
    PurchaseLineRules r = PurchaseLineRules::purchaseWindow();
    r.discountTax = sw.discountSlabs;
    r.vatOn = sw.vatSlabs;
    r.discountAfterTax = sw.discountAfterTax;
    r.freeEntered = sw.purchaseFree;
    r.vatForFree = sw.vatForFree;
    for (int i = 0; i < 3; ++i) r.taxOn[i] = sw.taxOn[i];
    r.decimals = places(sw);
    return r;
}

} // namespace

PurchaseTaxSwitches PurchaseTaxSwitches::fromProgramState() {
    PurchaseTaxSwitches sw;
    sw.discountSlabs = gVatEnabled; // taxmaster code 3
    sw.vatSlabs = gTaxInfo.VatSlabs;
    sw.discountAfterTax = gBlnDiscAfter;
    sw.purchaseFree = gPurFree;
    sw.vatForFree = gBlnVatForFree;
    sw.decimalPlaces = gDecimalPlaces;
    const TaxSwitches names = TaxSwitches::current();
    for (int i = 0; i < 3; ++i) sw.taxOn[i] = !names.taxName[i].isEmpty();
    return sw;
}

DatedSlabs purchaseSlabs(Connection& conn, const QStringList& productCodes, const QDate& billDate) {
    return DatedSlabs::load(conn, productCodes, 1, billDate);
}

std::optional<StoredBatch> findStoredBatch(Connection& conn, const QString& productCode,
                                           const QString& batchCode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT purrate, MRP, cf, Packing FROM productbatch WHERE pcode = ? AND batchcode = ?"),
        {productCode.trimmed(), batchCode.trimmed()});
    if (rs.eof()) return std::nullopt;
    StoredBatch b;
    b.purRate = rs.money(QStringLiteral("purrate"));
    b.mrp = rs.money(QStringLiteral("MRP"));
    b.cfIsNull = rs.value(QStringLiteral("cf")).isNull();
    b.cf = rs.quantity(QStringLiteral("cf"));
    b.packing = rs.text(QStringLiteral("Packing"));
    return b;
}

namespace {

// A non-medicine line priced as it stands; none when there is nothing to work out.
std::optional<PurchaseLinePrice> priceNonMedicine(Connection& conn, const DatedSlabs& slabs,
                                                  const PurchaseTaxSwitches& sw, const PurchaseLine& line) {
    const QString code = line.productCode.trimmed();
    if (code.isEmpty() || line.quantity.isZero() || line.purRate.isZero()) return std::nullopt;

    // Gross amount and the conversion factor of the free-goods VAT. A batch the
    // save will create is priced like a stored one: quantity x rate.
    Quantity cf(1);
    PurchaseLineEntry entry;
    const std::optional<StoredBatch> batch = findStoredBatch(conn, code, line.batchCode);
    if (batch) {
        entry.gross = line.isSingle() ? round2(line.purRate * line.quantity) : line.purRate * line.quantity;
        if (!line.isSingle()) cf = batch->cf;
    } else {
        cf = line.cf > Quantity(1) ? line.cf : Quantity(1);
        entry.gross = round2(line.purRate * line.quantity);
    }
    if (!entry.gross.isPositive()) return std::nullopt;
    entry.quantity = line.quantity;
    entry.free = line.freeQuantity;
    entry.rate = line.purRate;
    entry.typedDiscount = line.discount;
    entry.discountPercent = line.discountPercent;

    PurchaseLineFacts facts;
    facts.rows = LineTaxes::rowsOf(slabs, code);
    const qint16 lineCf = qint16(std::clamp(cf.toDouble(), -32768.0, 32767.0));
    facts.freeVat = [&](Money rate) {
        return giveFreeQtyVat(conn, line.freeQuantity, code, line.batchCode.trimmed(), 1, rate, lineCf);
    };
    return PurchaseLineEngine::nonMedicine(entry, facts, purchaseRules(sw));
}

// A medicine line priced as it stands (its rate and MRP as its cells hold them).
PurchaseLinePrice medicinePrice(const DatedSlabs& slabs, const PurchaseTaxSwitches& sw, const PurchaseLine& line) {
    PurchaseLineFacts facts;
    facts.rows = LineTaxes::rowsOf(slabs, line.productCode.trimmed());
    PurchaseLineEntry entry;
    entry.quantity = line.quantity;
    entry.free = line.freeQuantity;
    entry.rate = line.purRate;
    entry.mrp = line.mrp;
    entry.typedDiscount = line.discount;
    entry.discountPercent = line.discountPercent;
    return PurchaseLineEngine::medicine(entry, facts, purchaseRules(sw));
}
// The same, none for a line without a code or a rate.
std::optional<PurchaseLinePrice> priceMedicine(const DatedSlabs& slabs, const PurchaseTaxSwitches& sw,
                                               const PurchaseLine& line) {
    if (line.productCode.trimmed().isEmpty() || line.purRate.isZero()) return std::nullopt;
    return medicinePrice(slabs, sw, line);
}

// What a line computation writes into the line: its discount, tax and amount, and what the tax is made of.
void takePrice(PurchaseLine& line, const PurchaseLinePrice& p) {
    line.discount = p.discount;
    line.tax = p.tax;
    line.amount = p.amount;
    line.charged = p.taxes;
}

} // namespace

bool ComputeRowTax(Connection& conn, const DatedSlabs& slabs, const PurchaseTaxSwitches& sw,
                   PurchaseLine& line) {
    const std::optional<PurchaseLinePrice> p = priceNonMedicine(conn, slabs, sw, line);
    if (!p) return false;
    takePrice(line, *p);
    return true;
}

std::optional<PurchaseLinePrice> priceLineAsShown(Connection& conn, const DatedSlabs& slabs,
                                                  const PurchaseTaxSwitches& sw, bool nonMedicine,
                                                  const PurchaseLine& line) {
    return nonMedicine ? priceNonMedicine(conn, slabs, sw, line) : priceMedicine(slabs, sw, line);
}

void FillBatchRates(const std::optional<StoredBatch>& batch, PurchaseLine& line, bool& cellEdited) {
    if (!batch) return;
    if (!line.isSingle()) {
        cellEdited = false;
        return;
    }
    // Nothing typed since the last refresh: the line's rate stands. It is the
    // batch's own (taken with the batch, divided by the line's CF when the line
    // turned to single units) or what the clerk typed or the document stored;
    // a stored figure never replaces a rate the line already holds.
    if (!cellEdited) return;
    if (line.cf == Quantity(1)) {
        cellEdited = false;
    } else if (line.cf > Quantity(1)) {
        line.purRate = line.purRate * batch->cf;
        line.packing = QStringLiteral("Pack");
        cellEdited = false;
    }
}

void FillBatchMrp(const std::optional<StoredBatch>& batch, PurchaseLine& line) {
    if (!batch || batch->cf.isZero() || batch->cfIsNull) return;
    line.mrp = batch->mrp.dividedHalfAway(Money::fromRaw(batch->cf.raw()), 2);
}

bool ComputeRowTaxOnMrp(Connection& conn, const DatedSlabs& slabs, const PurchaseTaxSwitches& sw,
                        bool fromReceipt, PurchaseLine& line, bool& cellEdited,
                        QList<PendingBatchRate>& pending) {
    const QString code = line.productCode.trimmed();
    if (code.isEmpty() || line.purRate.isZero()) return false;

    PurchaseLineFacts facts;
    facts.rows = LineTaxes::rowsOf(slabs, code);
    if (LineTaxes::takesVatFromMrp(facts.rows, sw.vatSlabs)) {
        const std::optional<StoredBatch> batch = findStoredBatch(conn, code, line.batchCode);
        if (fromReceipt)
            FillBatchMrp(batch, line);
        else
            FillBatchRates(batch, line, cellEdited);
    }

    // A typed rate is kept for the save, which stores it in the batch.
    if (line.hasPurRate && cellEdited) {
        PendingBatchRate p{code, line.batchCode.trimmed(), line.packing.trimmed(), line.purRate};
        pending.removeIf([&](const PendingBatchRate& o) {
            return o.productCode == p.productCode && o.batchCode.toUpper() == p.batchCode.toUpper();
        });
        pending << p;
        cellEdited = false;
    }

    takePrice(line, medicinePrice(slabs, sw, line));
    return true;
}

Money UpdateBatchPurRate(Connection& conn, const PendingBatchRate& rate) {
    const std::optional<StoredBatch> before = findStoredBatch(conn, rate.productCode, rate.batchCode);
    const bool lineSingle = isSinglePack(rate.packing);
    const bool packBatch = before && !before->packing.trimmed().isEmpty() &&
                           !isSinglePack(before->packing);
    if (before && packBatch != lineSingle)
        conn.execute(QStringLiteral("UPDATE productbatch SET PurRate = ? WHERE pcode = ? AND batchcode = ?"),
                     {rate.purRate.toSql(), rate.productCode.trimmed(), rate.batchCode.trimmed()});
    return GiveBatchPurRate(conn, rate.productCode, rate.batchCode, rate.packing);
}

SingleUnitRates ComputeSingleRate(QList<PurchaseLine>& lines, const QString& productCode,
                                  const QString& batchCode) {
    SingleUnitRates out;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        PurchaseLine& l = lines[i];
        if (l.productCode != productCode || l.batchCode.toUpper() != batchCode.toUpper()) continue;
        out.found = true;
        // Only the packing written exactly "Single" has its CF set to 1 before
        // the division: its rates are a unit's already. Any other spelling of
        // the single pack keeps its CF here, and its pack rates come back
        // divided; the caller writes the CF of 1 after.
        if (l.packing == QStringLiteral("Single")) l.cf = Quantity(1);
        if (l.cf.isPositive()) {
            const Money cf = Money::fromRaw(l.cf.raw());
            out.purRate = l.purRate / cf;
            out.salesRate = l.salesRate / cf;
            out.mrp = l.mrp / cf;
        }
        break;
    }
    return out;
}

PurchaseTotals computePurchaseTotals(const QList<PurchaseLine>& lines, Money adjustments,
                                     Money additionalDiscount) {
    PurchaseTotals t;
    for (const PurchaseLine& l : lines) {
        if (!l.productCode.trimmed().isEmpty() || l.hasPurRate) {
            const Money gross = l.purRate * l.quantity;
            t.gross += gross;
            t.discount += l.discount;
            t.tax += l.tax;
            t.net += l.amount;
            if (l.tax.isZero()) t.nonTaxable += gross;
        }
        t.complete << (!l.productCode.trimmed().isEmpty() && !l.quantity.isZero() && !l.purRate.isZero() &&
                       !l.salesRate.isZero() && !l.mrp.isZero());
    }
    t.gross = round2(t.gross);
    t.discount = round2(t.discount);
    t.tax = round2(t.tax);
    t.net = round2(t.net);
    t.nonTaxable = round2(t.nonTaxable);
    t.taxable = t.net - t.tax;
    t.grand = round2(t.net + adjustments - additionalDiscount);
    return t;
}

RoundedTotal CalcRound(Money net, Money adjustments, Money additionalDiscount) {
    RoundedTotal r;
    Money total = round2(adjustments + net - additionalDiscount);
    r.grand = total;
    if (net.isZero() || total.isZero()) return r; // no round-off and no direction
    Money rounded, off;
    QString direction;
    sbRoundAmountPur(total, rounded, off, direction);
    r.grand = rounded;
    r.roundOff = off;
    r.direction = direction;
    return r;
}

AdditionalDiscount parseAdditionalDiscount(const QString& typed, Money net) {
    AdditionalDiscount out;
    out.text = typed.trimmed();
    const qsizetype pct = out.text.indexOf(QLatin1Char('%'));
    if (pct >= 0 && out.text.indexOf(QLatin1Char('%'), pct + 1) > pct) {
        out.error = QStringLiteral("% is specified more than once");
        return out;
    }
    if (pct >= 0) {
        const auto p = Money::parse(out.text.left(pct).trimmed());
        if (!p) {
            out.error = QStringLiteral("Type the additional discount as an amount or as a percentage");
            return out;
        }
        out.text = round2(net * *p / hundred()).toString(2);
        return out;
    }
    if (const auto amount = Money::parse(out.text)) out.text = round2(*amount).toString(2);
    return out;
}

Money SumAdjustments(const QList<AdjustmentLine>& lines, const QString& partyName) {
    QList<AddLessRow> rows;
    for (const AdjustmentLine& a : lines) rows << AddLessRow{a.addLess, a.account, a.amount};
    return round2(AddLessRows::postedTotal(rows, partyName));
}

QList<int> markAdjustRows(const QList<AdjustmentLine>& lines, const QString& partyName) {
    QList<int> marks(lines.size(), -1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        marks[i] = lines[i].isComplete(partyName) ? 0 : 1;
        if (marks[i] == 1) break;
    }
    return marks;
}
