#include "sales/OlderInvoiceFigures.h"

#include "core/books/BillBounds.h"

#include "core/stock/LineRounding.h"

#include <QDate>
#include <QLocale>

namespace OlderInvoiceFigures {

namespace {

LineTaxes::PercentLine percentLine(const Line& l) {
    return {l.qty, l.free, l.rate, l.mrp, l.discPercent, l.discAmount, l.taxPercent, l.astPercent, l.vatPercent};
}

Money percentOf(Money percent, Money base) { return base * percent / 100; }

}  // namespace

LineTaxes::PercentTaxes lineAmount(const Line& line, bool vatOnMrp, bool taxApplicable, int decimals,
                                   LineTaxes::MrpDiscount mrpDiscount) {
    return LineTaxes::percentLineTaxes(percentLine(line), vatOnMrp ? LineTaxes::VatMode::OnMrp
                                                                   : LineTaxes::VatMode::OnValue,
                                       taxApplicable, decimals, mrpDiscount);
}

LineTaxes::PercentTaxes rowTaxes(const Line& line, bool vatOnMrp, bool taxApplicable, int decimals,
                                 LineTaxes::MrpDiscount mrpDiscount) {
    if (vatOnMrp) return lineAmount(line, true, taxApplicable, decimals, mrpDiscount);
    LineTaxes::PercentLine l = percentLine(line);
    l.discountPercent = Money();  // the discount cell as it stands
    LineTaxes::PercentTaxes t = LineTaxes::percentLineTaxes(l, LineTaxes::VatMode::OnValue, true, decimals);
    t.amount = line.amount;
    return t;
}

Totals totals(const QList<Line>& lines, bool companyChosen, bool taxApplicable, bool taxableOnlyWhileTaxed) {
    Totals t;
    for (const Line& l : lines) {
        if (!l.complete) continue;
        if (companyChosen) {
            t.companyDiscount += percentOf(l.insuranceDiscPercent, l.rate * l.qty);
            t.companyContribution += percentOf(l.contributionPercent, l.amount);
        }
        t.qty += l.qty;
        t.amount += l.amount;
        t.lineDiscount += l.discAmount;
        if (l.taxPercent.isZero() && l.astPercent.isZero() && l.vatPercent.isZero()) {
            t.nonTaxable += l.amount;
            continue;
        }
        if (taxApplicable) {
            t.st += l.taxAmount;
            t.ast += l.astAmount;
            t.vat += l.vatAmount;
        }
        if (taxApplicable || !taxableOnlyWhileTaxed) t.taxable += l.rate * l.qty - l.discAmount;
    }
    return t;
}

Money grandTotal(Money amount, Money adjustTotal, Money cashDiscount) { return amount + adjustTotal - cashDiscount; }

Money roundedNet(Money net) {
    if (!net.isNegative()) return roundedFigure(net, 0, RoundingMode::HalfUp);
    // Below nothing a half goes up too, towards nothing: -12.5 is -12.
    const Money up = net + Money::fromText(QStringLiteral("0.5"));
    const Money whole = up.roundedHalfEven(0);
    return whole > up ? whole - Money::fromUnits(1) : whole;
}

std::optional<Money> cashDiscountPercent(Money discount, Money total, int decimals) {
    if (discount.isZero() || total.isZero()) return std::nullopt;
    return (discount * 100).dividedHalfAway(total, decimals);
}

QDate paymentDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"dd/MMM/yyyy", "d/MMM/yyyy", "dd/MM/yyyy"})
        if (const QDate d = QLocale::c().toDate(t, QLatin1String(f)); d.isValid()) return d;
    return {};
}

bool isPaymentDate(const QString& text) { return paymentDate(text).isValid(); }

std::optional<bool> payRowComplete(const PayRow& r) {
    const QString mode = r.mode.trimmed();
    const bool account = !r.account.trimmed().isEmpty() && !r.accountCode.trimmed().isEmpty() &&
                         r.accountCode.trimmed() != QLatin1String("0");
    const bool amount = r.amount.isPositive();
    if (mode == QLatin1String("CA")) return account && amount;
    if (mode == QLatin1String("CQ")) return account && amount && isPaymentDate(r.date);
    if (mode == QLatin1String("CC"))
        return account && amount && isPaymentDate(r.date) && !r.number.trimmed().isEmpty() &&
               !r.cardType.trimmed().isEmpty();
    return std::nullopt;
}

PayCheck checkPayRows(const QList<PayRow>& rows, Money netTotal, Money contribution) {
    PayCheck c;
    for (int i = 0; i < rows.size(); ++i) {
        const PayRow& r = rows.at(i);
        if (!r.marked) {
            c.hasRows = true;
            c.paid += r.amount;
        } else if (r.hasEntries) {
            c.unsavedRows << i + 1;
        }
    }
    // What the insurance company pays is no part of what the customer pays.
    c.fits = !c.hasRows || !BillBounds::paid(QStringLiteral("Payment"), c.paid, netTotal - contribution);
    return c;
}

QString lastFourDigits(const QString& number) {
    QString digits;
    for (const QChar ch : number)
        if (ch.isDigit()) digits += ch;
    return digits.right(4);
}

Spread spreadOverBatches(Quantity remaining, const QList<BatchStock>& batches) {
    Spread s;
    for (const BatchStock& b : batches) {
        if (!remaining.isPositive()) break;
        if (!b.stock.isPositive()) continue;
        const Quantity take = b.stock < remaining ? b.stock : remaining;
        s.lines.append({b.batch, take});
        remaining -= take;
    }
    s.shortfall = remaining.isPositive() ? remaining : Quantity();
    return s;
}

QList<Merge> duplicateMerges(QList<GridLine> lines) {
    QList<Merge> merges;
    for (int i = 0; i < lines.size(); ++i) {
        GridLine& a = lines[i];
        const QString code = a.code.trimmed(), batch = a.batch.trimmed();
        if (code.isEmpty() || batch.isEmpty()) continue;
        for (int j = i + 1; j < lines.size(); ++j) {
            GridLine& b = lines[j];
            if (b.code.trimmed() != code || b.batch.trimmed() != batch || b.packing.trimmed() != a.packing.trimmed() ||
                a.qty.isZero() || b.qty.isZero())
                continue;
            a.qty += b.qty;
            a.free += b.free;
            b = GridLine{};
            merges << Merge{i, j, a.qty, a.free};
        }
    }
    return merges;
}

}  // namespace OlderInvoiceFigures
