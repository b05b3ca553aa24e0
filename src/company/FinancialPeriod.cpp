#include "company/FinancialPeriod.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/db/SaveTransaction.h"
#include "core/stock/SlabPeriods.h"

FinancialPeriod::Period FinancialPeriod::defaultPeriod(const QDate& today) {
    const int startYear = today.month() <= 3 ? today.year() - 1 : today.year();
    return Period{QDate(startYear, 4, 1), QDate(startYear + 1, 3, 31)};
}

FinancialPeriod::Period FinancialPeriod::stored(Connection& conn) {
    Period p;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ParamName, ParamValue FROM ParamList WHERE ParamType = 6"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("ParamName")).toLower();
        const auto date = parseDate(rs.text(QStringLiteral("ParamValue")));
        if (!date) continue;
        if (name == QLatin1String("periodfrom")) p.from = *date;
        if (name == QLatin1String("periodto")) p.to = *date;
    }
    return p;
}

std::optional<QDate> FinancialPeriod::toDateFor(const QDate& from) {
    const QDate next(from.year() + 1, from.month(), from.day());
    if (!next.isValid()) return std::nullopt;
    return next.addDays(-1);
}

namespace {

// The day before the same day a year later; a day the next year lacks (29 Feb)
// runs into the next month, so the year still ends the day before.
QDate yearAfter(const QDate& from) {
    return QDate(from.year() + 1, from.month(), 1).addDays(from.day() - 1).addDays(-1);
}

}  // namespace

FinancialPeriod::Period FinancialPeriod::nextPeriod(const QDate& from, const QDate& to) {
    const QDate start = to.addDays(1);
    if (to == yearAfter(from)) return Period{start, yearAfter(start)};
    return Period{start, start.addDays(from.daysTo(to))};
}

FinancialPeriod::Check FinancialPeriod::check(Connection& conn, const QDate& from, const QDate& to) {
    if (from >= to) return Check::FromNotBeforeTo;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT MIN(VDate) AS first, MAX(VDate) AS last FROM GeneralLedger"));
    const auto first = variantToDate(rs.value(QStringLiteral("first")));
    const auto last = variantToDate(rs.value(QStringLiteral("last")));
    if (first && from > *first) return Check::TransactionsOutside;
    if (last && to < *last) return Check::TransactionsOutside;
    return Check::Ok;
}

void FinancialPeriod::save(Connection& conn, const QDate& from, const QDate& to) {
    runInTransaction(conn, [&] {
        const int fromRows = conn.execute(
            QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamType = 6 AND ParamName = 'PeriodFrom'"),
            {formatDate(from)});
        const int toRows = conn.execute(
            QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamType = 6 AND ParamName = 'PeriodTo'"),
            {formatDate(to)});
        if (fromRows == 0 || toRows == 0)
            throw DbException(DbError{0, QStringLiteral("The company has no financial period settings to change."),
                                      QString()});
        extendLastSlabPeriods(conn, to);
    }, Transaction::JoinCaller);
}
