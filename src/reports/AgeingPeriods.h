#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The age arithmetic of the ageing reports: how old a bill is on a day in
// days, weeks or months, the day a number of those units back from a day, and
// the age column a bill falls in.
//
// The age arithmetic (days; weeks as Sundays crossed; months as month boundaries; month steps back landing
// on a shorter month's last day) is `reports/AgeingPeriods`; ages count back from `Clock::today()`
// (`platform/Clock.h`, which tests hold).
namespace AgeingPeriods {

// The period unit, as the criteria windows number it (the period list's item
// data, its position plus 1).
enum class Unit { Days = 1, Weeks = 2, Months = 3 };

// The unit of a period list's item data; days for any other number.
Unit unitOf(int itemData);

// `day` moved back `count` units: days; weeks of 7 days; calendar months, a
// day the earlier month lacks landing on its last day (31 March less one
// month is the last day of February).
QDate back(const QDate& day, Unit unit, int count);

// The age on `asOn` of something dated `date`: whole days; the Sundays after
// `date` up to and including `asOn` (a bill of a Saturday is a week old on the
// Sunday); the month boundaries crossed (12 x years + months, the days of the
// month not counted: 31 January is a month old on 1 February). Negative when
// `date` lies after `asOn`.
qint64 age(const QDate& date, const QDate& asOn, Unit unit);

// The age column of an age against increasing period bounds: the first whose
// bound is greater than the age (an age equal to a bound falls in the next);
// bounds.size() (the column beyond the last bound) when there is none.
int column(qint64 age, const QList<int>& bounds);

// The unit's text in the bill-wise captions: " Dy(s)", " Wk(s)", " Mth(s)".
QString shortUnitText(Unit unit);

}  // namespace AgeingPeriods
