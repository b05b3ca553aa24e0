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
//
// Every date box that keeps its dates within the financial period does it through its range, never by
// moving a date taken to the period's start or end: the report criteria windows, the report period tabs,
// the books, final accounts, budget, account opening date, journal, cheque and reconciliation dates, the
// settings' edit-lock date call `keepTypedInPeriod` (`core/ui/PeriodDateBox.h`: while the focus is in the
// box its range is the period widened to the date it held, within the window's own range, a month picker's
// to whole months; the window's range back once it is left), a grid cell's editor is given
// `setPeriodRange` around the cell's date as the cell is entered (the slab window), and the documents'
// date under `sbSetPeriodPicker` keeps the range that sets. Dates the program moves itself stay as the
// windows have them (the settings' loaded edit-lock date and the period window's save move it into the
// period; a week shown is cut at the period). A new document's or report's date starts on today moved into
// the period, as `sbSetPeriodPicker` starts a new document's; the journal, opening-balance and note windows
// start on today itself (Clear and after a save), and the cheque register's Submitted tick writes today.
// Tab, typed or sent (`sbSendTab`), leaves the picker at once rather than stepping through its day, month
// and year. Grid month cells (batch expiry) use the same picker.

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
