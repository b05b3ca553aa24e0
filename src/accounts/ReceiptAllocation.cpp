#include "accounts/ReceiptAllocation.h"

namespace {

Money floorCents(Money m) {
    if (!m.isPositive()) return Money();
    return Money::fromRaw((m.raw() / 100) * 100);
}

}  // namespace

SpreadResult spreadReceiptTotal(const QList<Money>& balances, Money typedTotal) {
    SpreadResult out;
    Money due;
    QList<Money> room;
    room.reserve(balances.size());
    for (const Money& b : balances) {
        const Money r = b.isPositive() ? b : Money();
        room << r;
        due += r;
    }
    Money total = typedTotal.isPositive() ? typedTotal : Money();
    if (total > due) total = due;
    out.total = total;
    out.payments = QList<Money>(balances.size(), Money());
    if (balances.isEmpty() || total.isZero()) return out;

    // The even pass, in list order.
    const qsizetype n = balances.size();
    Money share = total / qint64(n);
    Money given;
    for (qsizetype j = 0; j < n; ++j) {
        Money pay = floorCents(share);
        if (room[j] < share) {
            pay = room[j];
            if (j + 1 < n) share = (total - given - pay) / qint64(n - 1 - j);
        }
        if (pay > room[j]) pay = room[j];
        out.payments[j] = pay;
        given += pay;
    }
    // What the pass left: in even whole cents to the bills with balance left,
    // first to last, until all of it is handed out.
    Money left = total - given;
    const Money cent = Money::fromRaw(100);
    while (left.isPositive()) {
        qint64 open = 0;
        for (qsizetype j = 0; j < n; ++j)
            if (out.payments[j] < room[j]) ++open;
        if (open == 0) break;
        Money each = floorCents(left / open);
        if (each.isZero()) each = left < cent ? left : cent;
        for (qsizetype j = 0; j < n && left.isPositive(); ++j) {
            const Money space = room[j] - out.payments[j];
            if (!space.isPositive()) continue;
            Money give = space < each ? space : each;
            if (give > left) give = left;
            out.payments[j] += give;
            left -= give;
        }
    }
    return out;
}

BillReference splitBillReference(const QString& reference) {
    if (reference.startsWith(QLatin1String("OB"))) return {reference.left(5), reference.mid(6)};
    return {reference.left(2), reference.mid(3)};
}
