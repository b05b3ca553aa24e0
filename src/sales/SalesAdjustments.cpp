#include "sales/SalesAdjustments.h"

#include "core/books/AddLessRows.h"

namespace {
AddLessRow plain(const AdjustRow& r) { return {r.addLess, r.account, Money::fromLeadingNumber(r.amount)}; }
}  // namespace

void SalesAdjustments::MarkAdjustRows(QList<AdjustRow>& rows, const QString& partyName) {
    for (AdjustRow& r : rows) r.marker = AddLessRows::posts(plain(r), partyName) ? QString() : QStringLiteral("x");
}

Money SalesAdjustments::CalcAdjustments(QList<AdjustRow>& rows, const QString& partyName) {
    MarkAdjustRows(rows, partyName);
    QList<AddLessRow> plainRows;
    for (const AdjustRow& r : rows) plainRows << plain(r);
    return AddLessRows::postedTotal(plainRows, partyName);
}
