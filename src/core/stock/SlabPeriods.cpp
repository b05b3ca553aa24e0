#include "core/stock/SlabPeriods.h"

#include "core/db/Connection.h"

QList<SlabPeriod> buildSlabPeriods(const QList<SlabEntry>& entries, const QDate& periodEnd) {
    QList<SlabPeriod> periods;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SlabPeriod p;
        p.slNo = int(i) + 1;
        p.start = entries[i].start;
        p.end = i + 1 < entries.size() ? entries[i + 1].start.addDays(-1) : periodEnd;
        p.rate = entries[i].rate;
        periods << p;
    }
    return periods;
}

QString checkSlabEntries(const QList<SlabEntry>& entries, const QDate& periodFrom, const QDate& periodTo) {
    if (entries.isEmpty()) return QStringLiteral("No Valid Entries");
    const QString fmt = QStringLiteral("dd/MMM/yyyy");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SlabEntry& e = entries[i];
        const int row = int(i) + 1;
        if (!e.start.isValid()) return QStringLiteral("Row %1 has no date.").arg(row);
        if ((periodFrom.isValid() && e.start < periodFrom) || (periodTo.isValid() && e.start > periodTo))
            return QStringLiteral("The date of row %1 lies outside the financial period (%2 to %3).")
                .arg(row)
                .arg(periodFrom.toString(fmt), periodTo.toString(fmt));
        if (i > 0 && e.start <= entries[i - 1].start)
            return QStringLiteral("The date of row %1 must be later than the date of row %2.").arg(row).arg(row - 1);
        if (e.rate < Money() || e.rate > Money(100) || e.rate.raw() % 10 != 0)
            return QStringLiteral("Row %1: Enter a Valid Rate").arg(row);
    }
    return QString();
}

int extendLastSlabPeriods(Connection& conn, const QDate& newPeriodEnd) {
    // The last period of a slab is its highest SlNo.
    return conn.execute(QStringLiteral("UPDATE slabdet d JOIN (SELECT Code, MAX(SlNo) AS lastNo FROM slabdet "
                                       "GROUP BY Code) l ON l.Code = d.Code AND l.lastNo = d.SlNo "
                                       "SET d.EndDate = ? WHERE d.EndDate < ?"),
                        {newPeriodEnd, newPeriodEnd});
}
