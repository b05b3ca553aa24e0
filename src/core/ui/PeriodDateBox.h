#pragma once

#include <QDate>

#include <initializer_list>
#include <utility>

class DatePicker;

// Date boxes that keep their dates within the financial period. A date typed
// outside it is refused with the date picker's word and kept for correction;
// it is never pulled to the period's start or end. A date the box already
// holds outside the period (a stored document's) stays as it is: the range
// is widened to take it.

// The financial period (gPeriodFrom to gPeriodTo; the picker's widest dates
// where no period is set), widened to take `held` when it is a date.
std::pair<QDate, QDate> periodRange(const QDate& held);

// Gives the picker that range around `held`.
void setPeriodRange(DatePicker* picker, const QDate& held);

// Each picker keeps its typed dates within the financial period: while the
// focus is in it, its range is the period widened to the date it held as the
// focus came in (a picker of months: every month the period touches), within
// the range the window gave it (the calendar and the arrow keys keep to it
// too); once left, the window's range is back, so the window's own code may
// set any date it takes.
void keepTypedInPeriod(std::initializer_list<DatePicker*> pickers);
