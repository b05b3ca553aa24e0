#pragma once

#include "reports/AgeingReport.h"

#include <QDate>

class Connection;

// The due-days reports of the debtors (sales invoices and the receipts on
// them) and the creditors (purchase invoices and the payments on them): the
// credit bills due by a date with their settlements (DueBills), and the bills
// over due and not settled in full. Failures (DbException, ConversionError)
// reach the caller; no report opens for them.
//
// `reports/DueDaysReports` makes the due and over-due lists of either side from them; `accounts/DueDates`
// (the due-date report) lists the opening bills too, except for one depot (an opening bill stands in
// none).
namespace DueDaysReports {

inline constexpr qint16 kDebtorsDueId = 50;
inline constexpr qint16 kCreditorsDueId = 45;
inline constexpr qint16 kOverDueId = 154;

// Debtors: the bills due before `asOn`, each with its amount (what it booked
// to its party, partyTotal of its Amt, additional discount and add/less lines,
// rounded to a whole amount when `roundOff`), its receipts and
// what is still due; "No record." when none is due. Creditors: the bills due
// on or before `asOn` whose value (their lines' Qty x Rate - DiscAmt + TaxAmt,
// rounded when `roundOff`, less the additional discount) the settling lines
// do not cover, each with its payments; no bill is an empty report. The
// creditors' list tells each bill read, listed or not, as "Loading...(i of n
// records)" with its percent.
AgeingReport dueBills(Connection& conn, bool debtors, const QDate& asOn, bool roundOff,
                      const ReportProgress::Tell& tell = {});

// The bills due before `asOn` (due days 0 among them, -1 never) whose total
// booked to the party (partyTotal, its round-off included) the lines settling
// them do not cover, with the days each is over due: counted from its due
// date to the computer's date today (Clock::today), not to `asOn`, and empty
// for a bill due today or later.
AgeingReport overDueBills(Connection& conn, bool debtors, const QDate& asOn);

}  // namespace DueDaysReports
