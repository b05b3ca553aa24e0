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
#include <QStringList>

#include <algorithm>

namespace {

bool takesPart(const SalesLine& l) {
    return !l.code.trimmed().isEmpty() || !l.rate.trimmed().isEmpty();
}

// The switches the line engine prices by, as the totals are given them.
SalesTaxSettings engineSettings(const SalesTotalsInput& input) {
    SalesTaxSettings settings = SalesTaxSettings::current();
    settings.salesFree = input.salesFree;
    settings.vatForFree = input.vatForFree;
    settings.discAfter = input.discAfter;
    return settings;
}

// What the figures of a line depend on beside its cells: the bill date, the
// engine's switches and the company's decimals.
QString memoContext(const SalesTotalsInput& input, const SalesTaxSettings& s) {
    QStringList parts{input.billDate.toString(Qt::ISODate), s.taxLabel[0], s.taxLabel[1], s.taxLabel[2]};
    for (const bool b : {s.taxDiscount, s.taxVat, s.discAfter, s.vatForFree, s.salesFree})
        parts << QString(b ? QLatin1Char('1') : QLatin1Char('0'));
    parts << QString::number(gDecimalPlaces);
    return parts.join(QLatin1Char('\x1f'));
}

// The cells a line's figures are worked out from.
QString memoKey(const SalesLine& l) {
    QString key;
    key.reserve(l.code.size() + l.batch.size() + l.qty.size() + l.free.size() + l.pack.size() + l.rate.size() +
                l.discount.size() + l.mrp.size() + 7);
    for (const QString* cell : {&l.code, &l.batch, &l.qty, &l.free, &l.pack, &l.rate, &l.discount}) {
        key += *cell;
        key += QLatin1Char('\x1f');
    }
    key += l.mrp;
    return key;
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
        // The lines with free goods, whose VAT the line engine charges, and
        // the taxed medicines, whose taxable values come from their slabs:
        // their figures as the last totalling kept them, else worked out from
        // one read of what the engine asks of the server for them all.
        // Without a memo every such line is read, and nothing is kept.
        const bool freeVat = input.salesFree && input.vatForFree;
        const SalesTaxSettings settings = engineSettings(input);
        SalesTotalsMemo* const memo = input.memo;
        if (memo) {
            const QString context = memoContext(input, settings);
            if (memo->context_ != context) memo->clear();
            memo->context_ = context;
        }
        QList<std::optional<SalesTotalsMemo::Figures>> figures(lines.size());
        QList<int> unread;
        QStringList keys(memo ? lines.size() : 0);
        for (int i = 0; i < lines.size(); ++i) {
            const SalesLine& l = lines[i];
            if (!takesPart(l)) continue;
            const bool free = freeVat && !input.keptFreeVat.contains(i) && SalesLine::quantity(l.free).isPositive();
            if (!free && !(medicine && !SalesLine::value(l.tax).isZero())) continue;
            if (!memo) {
                unread << i;
                continue;
            }
            keys[i] = memoKey(l);
            if (const auto it = memo->lines_.constFind(keys[i]); it != memo->lines_.constEnd())
                figures[i] = *it;
            else
                unread << i;
        }
        if (!unread.isEmpty()) {
            SalesLineContext lineContext;
            lineContext.billDate = input.billDate;
            SalesLineTaxes engine(conn, settings, lineContext);
            // The totals change no cell: a line is priced on a copy, its MRP as it stands.
            engine.setMrpRefresh([](SalesLine&) { return Outcome::done(); });
            // The lines with free goods are priced for the VAT of their free
            // goods, which comes from their VAT slab alone; of a taxed
            // medicine without them only its VAT slab is read.
            QList<SalesLine> read;
            QStringList slabsOnly;
            for (const int i : unread) {
                if (freeVat && SalesLine::quantity(lines.at(i).free).isPositive()) read << lines.at(i);
                else slabsOnly << lines.at(i).code;
            }
            engine.preload(read, {}, nullptr, slabsOnly, nullptr, SalesLineTaxes::LineSlabs::VatAlone);
            // The lines left behind go once the memo holds as many again as the invoice.
            if (memo && memo->lines_.size() + unread.size() > 2 * lines.size()) {
                QHash<QString, SalesTotalsMemo::Figures> current;
                for (int i = 0; i < lines.size(); ++i)
                    if (figures[i]) current.insert(keys[i], *figures[i]);
                memo->lines_ = current;
            }
            for (const int i : unread) {
                const SalesLine& l = lines.at(i);
                SalesTotalsMemo::Figures f;
                // The VAT of the free quantity the line's Tot. Tax holds, as the
                // line engine works it out for the line (the save books the same figure).
                if (freeVat && SalesLine::quantity(l.free).isPositive()) f.freeVat = engine.freeVatOf(l);
                if (const auto vat = engine.preloadedSlabs().find(l.code, QStringLiteral("Vat"))) f.vatRate = vat->rate;
                figures[i] = f;
                if (memo) memo->lines_.insert(keys[i], f);
            }
        }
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
                } else if (freeVat && figures[i]) {
                    out.dblVatForFree += figures[i]->freeVat;
                }
                out.dblGrossAmt += lineAmount(rate, qty);  // the gross a line's amount is made of
                out.dblDiscAmt += disc;
                out.dblTaxAmt += tax;
                out.dblNetAmt += SalesLine::value(l.amount);
                if (tax.isZero()) {
                    out.dblnontaxable += rate * (medicine ? qty + free : qty);
                } else if (!medicine) {
                    out.dbltaxable += rate * qty - (input.discAfter ? Money() : disc);
                } else if (const std::optional<Money> vatRate = figures[i] ? figures[i]->vatRate : std::nullopt) {
                    // The value before the VAT inside the MRP, as the line's tax took it.
                    const Money exclusive = LineTaxes::mrpWithoutVat(SalesLine::value(l.mrp), *vatRate,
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
