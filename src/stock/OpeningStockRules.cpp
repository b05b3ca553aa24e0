#include "stock/OpeningStockRules.h"

#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"

namespace OpeningStockRules {

std::optional<QString> divideRate(const QString& dividendText, const QString& boxText, bool dividendKept) {
    const Money a = Money::fromLeadingNumber(dividendText.trimmed());
    const Money t = Money::fromLeadingNumber(boxText.trimmed());
    if (a.isZero() || t.isZero()) return std::nullopt;
    const QString typed = dividendKept && boxText.startsWith(dividendText) ? boxText.mid(dividendText.size()) : boxText;
    Quantity d = Quantity::fromLeadingNumber(typed.trimmed());
    if (d.isZero()) d = Quantity::fromUnits(1);
    return fnFormatNumber(a / d);
}

RowRates switchPacking(const RowRates& row, int newCf) {
    RowRates out = row;
    out.cf = QString::number(newCf);
    const Quantity cf = Quantity::fromLeadingNumber(row.cf.trimmed());
    QString* cells[] = {&out.purRate, &out.salesRate, &out.mrp, &out.amount};
    if (newCf == 1) {
        if (cf.isZero()) {
            out.purRate.clear();
            return out;
        }
        for (QString* c : cells) *c = fnFormatNumber(Money::fromLeadingNumber(c->trimmed()) / cf);
        return out;
    }
    for (QString* c : cells) *c = fnFormatNumber(Money::fromLeadingNumber(c->trimmed()) * Quantity::fromUnits(newCf));
    return out;
}

}  // namespace OpeningStockRules
