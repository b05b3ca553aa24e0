#include "sales/SalesTotals.h"

#include "core/db/Connection.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "core/stock/TaxLookups.h"

#include <algorithm>

namespace {
constexpr qint16 kSalesSide = 0;

bool takesPart(const SalesLine& l) {
    return !l.code.trimmed().isEmpty() || !l.rate.trimmed().isEmpty();
}
}  // namespace

void SalesTotalsCalc::markLine(SalesLine& line, bool salesFree, bool dosageColumn) {
    line.marker.clear();
    if (SalesLine::value(line.amount).isZero()) {
        line.marker = QStringLiteral("x");
        return;
    }
    const int last = (dosageColumn ? SalesColumn::Dosage : SalesColumn::Amount) - 3;
    for (int c = SalesColumn::Code; c <= last; ++c) {
        if (c == SalesColumn::Free && !salesFree) continue;
        if (line.cell(c).trimmed().isEmpty()) {
            line.marker = QStringLiteral("x");
            return;
        }
    }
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
        // The VAT slabs of every product on the grid, in one query, when a line needs one.
        const bool freeVat = !medicine && input.salesFree && input.vatForFree;
        QStringList slabCodes;
        for (const SalesLine& l : lines) {
            if (!takesPart(l)) continue;
            const bool needs = medicine ? !SalesLine::value(l.tax).isZero()
                                        : freeVat && SalesLine::quantity(l.free).isPositive();
            if (needs) slabCodes << l.code;
        }
        const DatedSlabs slabs = slabCodes.isEmpty()
                                     ? DatedSlabs()
                                     : DatedSlabs::load(conn, slabCodes, kSalesSide, input.billDate);
        const int decimals = std::clamp(int(gDecimalPlaces), 0, 4);

        for (SalesLine& l : lines) {
            if (takesPart(l)) {
                if (!medicine && l.pack.isEmpty()) l.pack = QStringLiteral("Single");
                const Quantity qty = SalesLine::quantity(l.qty);
                const Quantity free = SalesLine::quantity(l.free);
                const Money rate = SalesLine::value(l.rate);
                const Money disc = SalesLine::value(l.discount);
                const Money tax = SalesLine::value(l.tax);
                if (freeVat && free.isPositive()) {
                    const auto vat = slabs.find(l.code, QStringLiteral("Vat"));
                    out.dblVatForFree += giveFreeQtyVat(conn, free, l.code, l.batch, kSalesSide,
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
                    const Money mrp = SalesLine::value(l.mrp);
                    const Money exclusive = Money::fromLeadingNumber(
                        fnFormatNumber((mrp * 100).dividedHalfAway(Money(100) + vat->rate, decimals)));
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
        out.txtgrndtot = SalesRounding::grandTotal(input.adjustments, net, input.addDiscount);
        out.lblnontaxableamt = out.dblnontaxable.toString(2);
        out.lbltaxableamt = (net - SalesLine::value(out.txttottax)).toString(2);

        SalesAdjustments::MarkAdjustRows(adjustRows, input.partyName);

        out.txtroundamt.reset();
        out.strRoundSign.clear();
        if (input.roundOff)
            if (const auto r = SalesRounding::CalcRound(input.adjustments, net, input.addDiscount)) {
                out.txtgrndtot = r->grandTotal;
                out.txtroundamt = r->roundOff;
                out.strRoundSign = r->strRoundSign;
            }
        out.cmdbalanceEnabled = SalesLine::value(out.txtgrndtot).isPositive() && !input.blnNoLineEntered;
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e, fnAppTitle());
    }
}
