#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The financial period of a company: two ParamList rows of type 6,
// "PeriodFrom" and "PeriodTo", holding their dates as "dd/MMM/yyyy" text (one
// fixed form, whatever the desk's regional settings).
namespace FinancialPeriod {

struct Period {
    QDate from;
    QDate to;
};

// The period proposed for a new company: from 1 April to 31 March, the year
// that `today` lies in (January to March belong to the year that began the
// April before).
Period defaultPeriod(const QDate& today);

// The stored period; a row that is missing or holds no date leaves its date null.
Period stored(Connection& conn);

// The To date that follows a From date: the day before the same day one year
// later (1 Apr 2024 gives 31 Mar 2025). None when that day does not exist in
// the next year (29 Feb).
std::optional<QDate> toDateFor(const QDate& from);

enum class Check {
    Ok,
    FromNotBeforeTo,     // "From date should be less than To date"
    TransactionsOutside, // "Transaction Exists Before or After the current period settings"
};
// From must be before To, and every ledger line (GeneralLedger.VDate) must lie
// inside the period.
Check check(Connection& conn, const QDate& from, const QDate& to);

// The period that follows a closing one: it starts the day after `to`. A
// closing period of a whole year (to is the day before the same day a year
// after from) is followed by a whole year (1 Apr 2011 to 31 Mar 2012); any
// other by one as many days long (to - from days after its start).
Period nextPeriod(const QDate& from, const QDate& to);

// Stores the period in one transaction (the caller's, when one is open). The
// tax slab periods that ran to the last day of the old period run on to `to`.
// Throws (DbException) when the database lacks either period row, or when a
// statement fails; nothing is stored then.
void save(Connection& conn, const QDate& from, const QDate& to);

}  // namespace FinancialPeriod
