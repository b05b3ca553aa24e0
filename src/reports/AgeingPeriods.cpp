#include "reports/AgeingPeriods.h"

namespace AgeingPeriods {

namespace {

// Floor division (a Julian day count may lie on either side of a Sunday).
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The number of Sundays on or before the day, counted from a fixed Sunday.
qint64 sundaysUpTo(const QDate& day) {
    // 7 January 2024 is a Sunday.
    static const qint64 aSunday = QDate(2024, 1, 7).toJulianDay();
    return floorDiv(day.toJulianDay() - aSunday, 7);
}

}  // namespace

Unit unitOf(int itemData) {
    switch (itemData) {
    case 2: return Unit::Weeks;
    case 3: return Unit::Months;
    default: return Unit::Days;
    }
}

QDate back(const QDate& day, Unit unit, int count) {
    switch (unit) {
    case Unit::Weeks: return day.addDays(-7 * qint64(count));
    case Unit::Months: return day.addMonths(-count);  // a missing day becomes the month's last
    case Unit::Days: break;
    }
    return day.addDays(-qint64(count));
}

qint64 age(const QDate& date, const QDate& asOn, Unit unit) {
    switch (unit) {
    case Unit::Weeks: return sundaysUpTo(asOn) - sundaysUpTo(date);
    case Unit::Months: return (qint64(asOn.year()) * 12 + asOn.month()) - (qint64(date.year()) * 12 + date.month());
    case Unit::Days: break;
    }
    return date.daysTo(asOn);
}

int column(qint64 age, const QList<int>& bounds) {
    for (int i = 0; i < bounds.size(); ++i)
        if (bounds[i] > age) return i;
    return int(bounds.size());
}

QString shortUnitText(Unit unit) {
    switch (unit) {
    case Unit::Weeks: return QStringLiteral(" Wk(s)");
    case Unit::Months: return QStringLiteral(" Mth(s)");
    case Unit::Days: break;
    }
    return QStringLiteral(" Dy(s)");
}

}  // namespace AgeingPeriods
