#include "sales/SalesTotals.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchRates.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/TaxLookups.h"
#include "sales/SalesLineTaxes.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr qint16 kSalesSide = 0;

bool takesPart(const SalesLine& l) {
    return !l.code.trimmed().isEmpty() || !l.rate.trimmed().isEmpty();
}

// The VAT of the free quantity each line's Tot. Tax holds, as the line engine
// works it out for the line (SalesLineTaxes: a non-medicine line's free VAT,
// none for a medicine, whose VAT of free units is inside its VAT), by the
// line's place in `lines`. Every line's slabs and batch are read at once.
QHash<int, Money> enginesFreeVat(Connection& conn, const QList<SalesLine>& lines, const QList<int>& which,
                                 const SalesTotalsInput& input) {
    QHash<int, Money> out;
    if (which.isEmpty()) return out;
    SalesTaxSettings settings = SalesTaxSettings::current();
    settings.salesFree = input.salesFree;
    settings.vatForFree = input.vatForFree;
    settings.discAfter = input.discAfter;
    SalesLineContext context;
    context.billDate = input.billDate;
    SalesLineTaxes engine(conn, settings, context);
    // The totals change no cell: the line is priced on a copy, its MRP as it stands.
    engine.setMrpRefresh([](SalesLine&) { return Outcome::done(); });
    QList<SalesLine> read;
    for (const int i : which) read << lines.at(i);
    engine.preload(read);
    for (const int i : which) {
        SalesLine copy = lines.at(i);
        const Outcome priced = engine.calculate(copy, engine.category(copy.code));
        if (!priced) throw std::runtime_error(priced.message().toStdString());
        out.insert(i, engine.breakdown.freeVat);
    }
    return out;
}
}  // namespace

void SalesTotalsCalc::markLine(SalesLine& line, bool dosageColumn) {
    line.marker = faultColumn(line, dosageColumn) < 0 ? QString() : QStringLiteral("x");
}

int SalesTotalsCalc::faultColumn(const SalesLine& line, bool dosageColumn) {
    const int last = (dosageColumn ? SalesColumn::Dosage : SalesColumn::Amount) - 3;
    for (int c = SalesColumn::Code; c <= last; ++c) {
        // An empty Free or Tot. Disc is none: no free goods, no discount (the
        // line's figures count it 0, as the cells' editors write it).
        if (c == SalesColumn::Free || c == SalesColumn::Discount) continue;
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
        // The VAT slabs of the taxed medicines, in one query; the VAT of the
        // free quantities as the line engine charges it.
        const bool freeVat = input.salesFree && input.vatForFree;
        QStringList slabCodes;
        QList<int> freeLines;
        for (int i = 0; i < lines.size(); ++i) {
            const SalesLine& l = lines[i];
            if (!takesPart(l)) continue;
            if (freeVat && !input.keptFreeVat.contains(i) && SalesLine::quantity(l.free).isPositive()) freeLines << i;
            if (medicine && !SalesLine::value(l.tax).isZero()) slabCodes << l.code;
        }
        const DatedSlabs slabs = slabCodes.isEmpty()
                                     ? DatedSlabs()
                                     : DatedSlabs::load(conn, slabCodes, kSalesSide, input.billDate);
        const QHash<int, Money> linesFreeVat = enginesFreeVat(conn, lines, freeLines, input);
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
                } else {
                    out.dblVatForFree += linesFreeVat.value(i);
                }
                out.dblGrossAmt += lineAmount(rate, qty);  // the gross a line's amount is made of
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
            markLine(l, input.dosageColumn);
        }

        out.txttotamt = fnFormatNumber(out.dblGrossAmt);
        out.txtnettot = fnFormatNumber(out.dblNetAmt);
        out.txttotdis = fnFormatNumber(out.dblDiscAmt);
        out.txttottax = fnFormatNumber(out.dblTaxAmt);
        out.lblVatTaxforFree = out.dblVatForFree.toString(2);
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
