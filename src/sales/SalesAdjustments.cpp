#include "sales/SalesAdjustments.h"

namespace {
bool isAdd(const QString& s) { return s == QLatin1String("Add"); }
bool isLess(const QString& s) { return s == QLatin1String("Less"); }
}  // namespace

void SalesAdjustments::MarkAdjustRows(QList<AdjustRow>& rows, const QString& partyName) {
    for (AdjustRow& r : rows) {
        const bool incomplete = Money::fromLeadingNumber(r.amount).isZero() || r.account.isEmpty() ||
                                !(isAdd(r.addLess) || isLess(r.addLess));
        r.marker = incomplete || r.account == partyName ? QStringLiteral("x") : QString();
    }
}

Money SalesAdjustments::CalcAdjustments(QList<AdjustRow>& rows, const QString& partyName) {
    MarkAdjustRows(rows, partyName);
    Money total;
    for (const AdjustRow& r : rows) {
        if (r.marker == QLatin1String("x")) continue;
        const Money amount = Money::fromLeadingNumber(r.amount);
        if (isAdd(r.addLess)) total += amount;
        else if (isLess(r.addLess)) total -= amount;
    }
    return total;
}
