#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The dated rate periods of a tax slab (slabdet). A slab's periods are
// numbered 1..n in date order, each runs from its StartDate to its EndDate
// (both included), the next one starts the day after, and the last one ends on
// the last day of the financial period. DatedSlabs (TaxLookups.h) reads them.

// One entry row of a slab: the day its rate starts and the rate.
struct SlabEntry {
    QDate start;
    Money rate;
};

struct SlabPeriod {
    int slNo = 0;
    QDate start;
    QDate end;
    Money rate;
};

// The periods of the entry rows, in their order: each ends the day before the
// next row starts, the last on `periodEnd`. No checks (see checkSlabEntries).
QList<SlabPeriod> buildSlabPeriods(const QList<SlabEntry>& entries, const QDate& periodEnd);

// Empty when the rows make sound periods; otherwise the message that says why
// not: no row, a date missing or outside the financial period, a date not after
// the one above it, a rate below 0, above 100 or with more than three decimals.
QString checkSlabEntries(const QList<SlabEntry>& entries, const QDate& periodFrom, const QDate& periodTo);

// A changed financial period: the last period of every slab that ends before
// `newPeriodEnd` is made to end on it, so the dates of the new period find the
// rate that was in force at the old end. Runs inside the caller's transaction;
// returns the number of slabs extended. Throws DbException.
int extendLastSlabPeriods(Connection& conn, const QDate& newPeriodEnd);
