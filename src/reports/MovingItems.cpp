#include "reports/MovingItems.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/stock/ClosingStock.h"

#include <QLocale>

#include <algorithm>

namespace MovingItems {

namespace {

// Whether a's value lies below b's; both valued (outflow above 0), compared
// exactly: a.in / a.out < b.in / b.out.
bool below(const Entry& a, const Entry& b) {
    return __int128(a.inflow.raw()) * b.outflow.raw() < __int128(b.inflow.raw()) * a.outflow.raw();
}

void sortList(QList<Entry>& list, Mode mode) {
    std::stable_sort(list.begin(), list.end(), [mode](const Entry& a, const Entry& b) {
        if (valued(a) != valued(b)) return mode == Mode::Fast ? valued(a) : valued(b);
        if (!valued(a)) return false;
        return mode == Mode::Fast ? below(a, b) : below(b, a);
    });
}

}  // namespace

QString ratioText(const Entry& e) { return e.inflow.toString() + QStringLiteral(" : ") + e.outflow.toString(); }

QString title(const Criteria& c) {
    QString t = QStringLiteral("Top ") + QString::number(c.count) +
                (c.mode == Mode::Fast ? QStringLiteral(" Fast Moving Items") : QStringLiteral(" Slow Moving Items"));
    if (c.filters.productGroup) t += QStringLiteral(" Group: ") + c.groupName;
    if (!c.filters.generic.isEmpty()) t += QStringLiteral(" Generic Name: ") + c.genericName;
    if (!c.month)
        return t + QLatin1Char(' ') + formatDate(c.filters.from) + QStringLiteral(" To ") + formatDate(c.filters.to);
    if (c.mode == Mode::Fast) return t + QStringLiteral(" On Month ") + QLocale(QLocale::English).monthName(c.month->month());
    return t + QStringLiteral(" On Month ") + formatShortDate(*c.month);
}

QList<Entry> ranked(QList<Entry> entries, Mode mode) {
    QList<Entry> outOnly, twoWay, inOnly;
    for (Entry& e : entries) {
        if (e.inflow.isZero() && e.outflow.isZero()) continue;
        if (e.inflow.isZero()) outOnly << std::move(e);
        else if (e.outflow.isZero()) inOnly << std::move(e);
        else twoWay << std::move(e);
    }
    for (QList<Entry>* l : {&outOnly, &twoWay, &inOnly}) sortList(*l, mode);
    return mode == Mode::Fast ? outOnly + twoWay + inOnly : inOnly + twoWay + outOnly;
}

QList<Entry> flows(Connection& conn, const Criteria& c) {
    ReportFilters f = c.filters;
    f.kinds = QStringList{QStringLiteral("CS"), QStringLiteral("PI"), QStringLiteral("SI"), QStringLiteral("PR"),
                          QStringLiteral("SR")};
    f.cancelled = false;
    if (c.month) f.month = c.month->month();
    SqlWhere w;
    w << f.bills(QStringLiteral("m"), ReportFilters::Standard) << f.chosenProduct(QStringLiteral("p"))
      << f.productIs(QStringLiteral("p"));
    // Base units with free goods as the saves book them.
    const QString sql = QStringLiteral(
        "SELECT p.pCode, p.pName, m.TransType, SUM(%2) "
        "FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code JOIN Product p ON p.pCode = d.PCode "
        "%1 GROUP BY p.pCode, m.TransType ORDER BY p.pCode")
                            .arg(w.whereText(), lineBaseQuantitySql(QStringLiteral("d")));
    QList<Entry> out;
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        const QString code = row[0].toString();
        if (out.isEmpty() || out.last().code != code) out << Entry{code, row[1].toString(), {}, {}};
        Entry& e = out.last();
        const QString type = row[2].toString();
        const Quantity moved = Quantity::fromVariant(row[3]);
        if (type == QLatin1String("PI")) e.inflow += moved;
        else if (type == QLatin1String("PR")) e.inflow -= moved;
        else if (type == QLatin1String("SR")) e.outflow -= moved;
        else e.outflow += moved;
    });
    return out;
}

StockReport build(Connection& conn, const Criteria& c) {
    using namespace StockReportRows;
    StockReport r;
    r.layout = layout(183, title(c), QStringLiteral("Product Name|InFlow OutFlow Ratio|Rank"),
                      QStringLiteral("4500|2000|4500"), QStringLiteral("1|1|4"), 12000, 8000);
    r.layout.blankPageHeader = true;
    qint32 rank = 0;
    for (const Entry& e : ranked(flows(conn, c), c.mode)) {
        if (rank >= c.count) break;
        r.rows << plain({e.name, ratioText(e), QString::number(++rank)});
    }
    return r;
}

}  // namespace MovingItems
