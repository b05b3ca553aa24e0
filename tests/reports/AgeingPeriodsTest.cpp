#include "reports/AgeingPeriods.h"

#include <gtest/gtest.h>

using AgeingPeriods::Unit;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

} // namespace

// A day moved back by units: months keep the day or land on the shorter
// month's last day.
TEST(AgeingPeriodsTest, BoundaryDatesStepBackByUnits) {
    const struct {
        QDate from;
        Unit unit;
        int count;
        QDate want;
    } cases[] = {
        {d(2026, 3, 31), Unit::Days, 15, d(2026, 3, 16)},
        {d(2026, 3, 31), Unit::Days, 30, d(2026, 3, 1)},
        {d(2026, 3, 31), Unit::Days, 0, d(2026, 3, 31)},
        {d(2026, 3, 31), Unit::Weeks, 2, d(2026, 3, 17)},
        {d(2026, 3, 31), Unit::Months, 1, d(2026, 2, 28)},
        {d(2026, 3, 31), Unit::Months, 2, d(2026, 1, 31)},
        {d(2026, 3, 31), Unit::Months, 3, d(2025, 12, 31)},
        {d(2024, 3, 31), Unit::Months, 1, d(2024, 2, 29)},
        {d(2026, 5, 31), Unit::Months, 1, d(2026, 4, 30)},
        {d(2026, 3, 15), Unit::Months, 14, d(2025, 1, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeingPeriods::back(c.from, c.unit, c.count), c.want)
            << c.from.toString(Qt::ISODate).toStdString() << " less " << c.count << " units of " << int(c.unit);
}

// Days; weeks as the Sundays after the date up to the day; months as the
// month boundaries crossed.
TEST(AgeingPeriodsTest, AgesCountDaysSundaysAndMonthBoundaries) {
    const struct {
        QDate date, asOn;
        Unit unit;
        qint64 want;
    } cases[] = {
        {d(2026, 1, 31), d(2026, 3, 31), Unit::Days, 59},
        {d(2026, 3, 31), d(2026, 3, 31), Unit::Days, 0},
        {d(2026, 3, 28), d(2026, 3, 29), Unit::Weeks, 1},  // Saturday to the Sunday after
        {d(2026, 3, 28), d(2026, 3, 28), Unit::Weeks, 0},
        {d(2026, 3, 22), d(2026, 3, 28), Unit::Weeks, 0},  // Sunday to Saturday
        {d(2026, 3, 22), d(2026, 3, 29), Unit::Weeks, 1},  // Sunday to Sunday
        {d(2026, 3, 21), d(2026, 3, 29), Unit::Weeks, 2},
        {d(2026, 1, 31), d(2026, 3, 31), Unit::Weeks, 9},
        {d(2024, 1, 6), d(2024, 1, 7), Unit::Weeks, 1},    // before the reckoning's Sunday
        {d(2023, 12, 30), d(2024, 1, 14), Unit::Weeks, 3},
        {d(2026, 1, 31), d(2026, 2, 1), Unit::Months, 1},  // a month end to the next day
        {d(2026, 1, 1), d(2026, 1, 31), Unit::Months, 0},
        {d(2025, 12, 31), d(2026, 1, 1), Unit::Months, 1},
        {d(2025, 11, 15), d(2026, 3, 31), Unit::Months, 4},
        {d(2026, 4, 1), d(2026, 3, 31), Unit::Days, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeingPeriods::age(c.date, c.asOn, c.unit), c.want)
            << c.date.toString(Qt::ISODate).toStdString() << " on " << c.asOn.toString(Qt::ISODate).toStdString()
            << " in units of " << int(c.unit);
}

// An age equal to a bound falls in the next column; past the last bound, the
// column beyond it.
TEST(AgeingPeriodsTest, AnAgeFallsInTheFirstColumnWhoseBoundIsGreater) {
    const QList<int> bounds{30, 60, 90};
    const struct {
        qint64 age;
        int want;
    } cases[] = {{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {89, 2}, {90, 3}, {400, 3}};
    for (const auto& c : cases) EXPECT_EQ(AgeingPeriods::column(c.age, bounds), c.want) << c.age;
    EXPECT_EQ(AgeingPeriods::unitOf(2), Unit::Weeks);
    EXPECT_EQ(AgeingPeriods::unitOf(3), Unit::Months);
    EXPECT_EQ(AgeingPeriods::unitOf(7), Unit::Days);
    EXPECT_EQ(AgeingPeriods::shortUnitText(Unit::Months), " Mth(s)");
}
