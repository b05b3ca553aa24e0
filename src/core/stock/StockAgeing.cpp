#include "core/stock/StockAgeing.h"

#include "core/db/Connection.h"
#include "core/stock/StockRows.h"

namespace StockAgeing {

QDate cutOff(const QDate& today, int x, Unit unit) {
    switch (unit) {
    case Unit::Weeks: return today.addDays(-7 * qint64(x));
    case Unit::Months: return today.addMonths(-x);
    case Unit::Days: break;
    }
    return today.addDays(-qint64(x));
}

QList<CutOff> cutOffs(const Periods& periods, const QDate& today) {
    const int n = int(periods.bounds.size());
    QList<CutOff> out;
    if (periods.overAge && n > 0) out << CutOff{cutOff(today, periods.bounds[n - 1], periods.unit), n};
    for (int k = n - 1; k >= 1; --k) out << CutOff{cutOff(today, periods.bounds[k - 1], periods.unit), k};
    if (n > 0) out << CutOff{today, 0};
    return out;
}

Quantity remaining(Quantity balance, Quantity outflowAfter) {
    if (balance.isPositive() && outflowAfter.isPositive()) return balance - outflowAfter;
    return balance;
}

Buckets split(const Periods& periods, const QList<Quantity>& remains) {
    const int n = int(periods.bounds.size());
    Buckets b;
    b.amounts.fill(Quantity(), n + 1);
    Quantity given;  // what the older buckets hold already
    int i = 0;
    if (periods.overAge && n > 0) {
        const Quantity r = remains.value(i++);
        if (r.isPositive()) {
            b.amounts[n] = r;
            given = r;
            b.any = true;
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        const Quantity v = remains.value(i++) - given;
        if (!v.isPositive()) continue;
        b.amounts[k] = v;
        given += v;
        b.any = true;
    }
    return b;
}

void stream(Connection& conn, const Periods& periods, const QDate& today, const QString& condition,
            const QVariantList& values, Order order, const std::function<void(Product&&)>& onProduct) {
    const QList<CutOff> days = cutOffs(periods, today);
    QString sums;
    QVariantList params;
    for (const CutOff& c : days) {
        sums += QStringLiteral(", SUM(CASE WHEN i.InvDate <= ? THEN %1 ELSE 0 END), SUM(CASE WHEN i.InvDate > ? THEN "
                               "i.Sales + i.PR + i.SH + i.DMG + i.IIssue ELSE 0 END)")
                    .arg(StockRows::balanceTerm(QStringLiteral("i")));
        params << c.day << c.day;
    }
    QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    params += values;
    QString orderBy;
    switch (order) {
    case Order::Code: orderBy = QStringLiteral("p.pCode"); break;
    case Order::NameThenCode: orderBy = QStringLiteral("p.pName, p.pCode"); break;
    case Order::GroupNameThenName: orderBy = QStringLiteral("g.GpName, g.GpCode, p.pName, p.pCode"); break;
    }
    const QString sql = QStringLiteral("SELECT p.pCode, p.pName, p.GpCode, g.GpName%1 FROM Product p %2 ProductGroup g "
                                       "ON g.GpCode = p.GpCode JOIN Inventory i ON i.PCode = p.pCode%3 "
                                       "GROUP BY p.pCode ORDER BY %4")
                            .arg(sums, order == Order::GroupNameThenName ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"),
                                 where, orderBy);
    conn.streamRows(sql, params, [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        Product p;
        p.code = row[0].toString();
        p.name = row[1].toString();
        p.groupCode = row[2].toString();
        if (!row[3].isNull()) p.groupName = row[3].toString();
        QList<Quantity> remains;
        for (int j = 0; j < days.size(); ++j)
            remains << remaining(Quantity::fromVariant(row[4 + 2 * j]), Quantity::fromVariant(row[5 + 2 * j]));
        p.buckets = split(periods, remains);
        onProduct(std::move(p));
    });
}

}  // namespace StockAgeing
