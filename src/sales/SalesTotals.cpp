#include "sales/SalesTotals.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/TaxLookups.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr qint16 kSalesSide = 0;

bool takesPart(const SalesLine& l) {
    return !l.code.trimmed().isEmpty() || !l.rate.trimmed().isEmpty();
}

QString batchKey(const QString& code, const QString& batch) {
    return code.trimmed().toLower() + QLatin1Char('|') + batch.trimmed().toLower();
}

// What the VAT of a free quantity is priced from, for a batch.
struct FreeVatBatch {
    qint16 basis = 0;  // GiveVatOn's code: 0 also for a product without a sales-side slab row
    FreeVatPrices prices;
};

// The batches of the lines with a free quantity and their products' sales-side
// VAT basis, in one query.
QHash<QString, FreeVatBatch> loadFreeVatBatches(Connection& conn, const QList<const SalesLine*>& lines) {
    QHash<QString, FreeVatBatch> batches;
    if (lines.isEmpty()) return batches;
    QStringList pairs;
    QVariantList params;
    for (const SalesLine* l : lines) {
        pairs << QStringLiteral("(?, ?)");
        params << l->code.trimmed() << l->batch.trimmed();
    }
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT b.pcode, b.batchcode, b.MRP, b.PTR, b.Salesrate, b.purrate, b.cf, "
                       "s.pcode AS SlabRow, s.VatOn FROM productbatch b "
                       "LEFT JOIN productslab s ON s.pcode = b.pcode AND s.purchase = 0 "
                       "WHERE (b.pcode, b.batchcode) IN (%1)")
            .arg(pairs.join(QLatin1Char(','))),
        params);
    for (; !rs.eof(); rs.moveNext()) {
        FreeVatBatch b;
        const QVariant vatOn = rs.value(QStringLiteral("VatOn"));
        b.basis = rs.value(QStringLiteral("SlabRow")).isNull() ? qint16(0)
                  : vatOn.isNull()                               ? qint16(-1)
                                                                 : toInt16(Val(vatOn));
        b.prices = {rs.value(QStringLiteral("MRP")), rs.value(QStringLiteral("PTR")),
                    rs.value(QStringLiteral("Salesrate")), rs.value(QStringLiteral("purrate")),
                    rs.value(QStringLiteral("cf"))};
        batches.insert(batchKey(rs.text(QStringLiteral("pcode")), rs.text(QStringLiteral("batchcode"))), b);
    }
    return batches;
}
}  // namespace

void SalesTotalsCalc::markLine(SalesLine& line, bool salesFree, bool dosageColumn) {
    line.marker = faultColumn(line, salesFree, dosageColumn) < 0 ? QString() : QStringLiteral("x");
}

int SalesTotalsCalc::faultColumn(const SalesLine& line, bool salesFree, bool dosageColumn) {
    const int last = (dosageColumn ? SalesColumn::Dosage : SalesColumn::Amount) - 3;
    for (int c = SalesColumn::Code; c <= last; ++c) {
        if (c == SalesColumn::Free && !salesFree) continue;
        if (line.cell(c).trimmed().isEmpty()) return c;
    }
    // A line is priced: a rate of 0 leaves it open, whatever its taxes add up to.
    if (SalesLine::value(line.rate).isZero()) return SalesColumn::Rate;
    if (!SalesLine::value(line.amount).isZero()) return -1;
    return SalesLine::quantity(line.qty).isZero() ? int(SalesColumn::Qty) : int(SalesColumn::Amount);
}

Outcome SalesTotalsCalc::ProdShowCross(Connection& conn, QList<SalesLine>& lines, QList<AdjustRow>& adjustRows,
                                       const SalesTotalsInput& input, SalesTotals& out) {
    return totals(conn, lines, adjustRows, input, out, false);
}

Outcome SalesTotalsCalc::MedicineProdShowCross(Connection& conn, QList<SalesLine>& lines,
                                               QList<AdjustRow>& adjustRows, const SalesTotalsInput& input,
                                               SalesTotals& out) {
    return totals(conn, lines, adjustRows, input, out, true);
}

Outcome SalesTotalsCalc::totals(Connection& conn, QList<SalesLine>& lines, QList<AdjustRow>& adjustRows,
                                const SalesTotalsInput& input, SalesTotals& out, bool medicine) {
    out.dblGrossAmt = out.dblDiscAmt = out.dblTaxAmt = out.dblNetAmt = out.dblVatForFree = Money();
    out.dbltaxable = out.dblnontaxable = Money();
    try {
        // The VAT slabs (and for free quantities the batches) of the lines that
        // need them, each in one query.
        const bool freeVat = !medicine && input.salesFree && input.vatForFree;
        QStringList slabCodes;
        QList<const SalesLine*> freeLines;
        for (int i = 0; i < lines.size(); ++i) {
            const SalesLine& l = lines[i];
            if (!takesPart(l) || input.keptFreeVat.contains(i)) continue;
            const bool free = freeVat && SalesLine::quantity(l.free).isPositive();
            if (free) freeLines << &l;
            if (medicine ? !SalesLine::value(l.tax).isZero() : free) slabCodes << l.code;
        }
        const DatedSlabs slabs = slabCodes.isEmpty()
                                     ? DatedSlabs()
                                     : DatedSlabs::load(conn, slabCodes, kSalesSide, input.billDate);
        const QHash<QString, FreeVatBatch> freeBatches = loadFreeVatBatches(conn, freeLines);
        const int decimals = std::clamp(int(gDecimalPlaces), 0, 4);

        for (int i = 0; i < lines.size(); ++i) {
            SalesLine& l = lines[i];
            if (takesPart(l)) {
                if (!medicine && l.pack.isEmpty()) l.pack = QStringLiteral("Single");
                const Quantity qty = SalesLine::quantity(l.qty);
                const Quantity free = SalesLine::quantity(l.free);
                const Money rate = SalesLine::value(l.rate);
                const Money disc = SalesLine::value(l.discount);
                const Money tax = SalesLine::value(l.tax);
                if (const auto kept = input.keptFreeVat.constFind(i); kept != input.keptFreeVat.constEnd()) {
                    if (freeVat) out.dblVatForFree += *kept;
                } else if (freeVat && free.isPositive()) {
                    const auto vat = slabs.find(l.code, QStringLiteral("Vat"));
                    const auto batch = freeBatches.constFind(batchKey(l.code, l.batch));
                    if (batch != freeBatches.constEnd())
                        out.dblVatForFree += freeQtyVatFrom(batch->basis, batch->prices, free, kSalesSide,
                                                            vat ? vat->rate : Money(), 1);
                }
                out.dblGrossAmt += rate * qty;
                out.dblDiscAmt += disc;
                out.dblTaxAmt += tax;
                out.dblNetAmt += SalesLine::value(l.amount);
                if (tax.isZero()) {
                    out.dblnontaxable += rate * (medicine ? qty + free : qty);
                } else if (!medicine) {
                    out.dbltaxable += rate * qty - (input.discAfter ? Money() : disc);
                } else if (const auto vat = slabs.find(l.code, QStringLiteral("Vat"))) {
                    // The value before the VAT inside the MRP, as the line's tax took it.
                    const Money exclusive = LineTaxes::mrpWithoutVat(SalesLine::value(l.mrp), vat->rate,
                                                                     LineTaxes::MrpRounding::CompanyDecimals, decimals);
                    out.dbltaxable += exclusive * (input.vatForFree ? qty + free : qty);
                }
            }
            markLine(l, input.salesFree, input.dosageColumn);
        }

        out.txttotamt = fnFormatNumber(out.dblGrossAmt);
        out.txtnettot = fnFormatNumber(out.dblNetAmt);
        out.txttotdis = fnFormatNumber(out.dblDiscAmt);
        out.txttottax = fnFormatNumber(out.dblTaxAmt);
        if (!medicine) out.lblVatTaxforFree = out.dblVatForFree.toString(2);
        const Money net = SalesLine::value(out.txtnettot);
        const QString unrounded = SalesRounding::grandTotal(input.adjustments, net, input.addDiscount);
        out.lblnontaxableamt = out.dblnontaxable.toString(2);
        out.lbltaxableamt = (net - SalesLine::value(out.txttottax)).toString(2);

        SalesAdjustments::MarkAdjustRows(adjustRows, input.partyName);

        // The unrounded figure stands in the box when the rounding finds no net total.
        const SalesRounding::Foot foot =
            SalesRounding::foot(input.adjustments, net, input.addDiscount, input.roundOff, unrounded);
        out.txtgrndtot = foot.grandTotal;
        out.txtroundamt = foot.roundOff;
        out.strRoundSign = foot.strRoundSign;
        out.cmdbalanceEnabled = SalesLine::value(out.txtgrndtot).isPositive() && !input.blnNoLineEntered;
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e, fnAppTitle());
    }
}
