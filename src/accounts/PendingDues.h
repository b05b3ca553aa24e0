#pragma once

#include "core/books/DueBills.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The overdue bills of the party ledgers as on a date, with the receipts or
// payments that settle each bill: the rows of the debtors' and creditors'
// pending dues reports. A line settles a bill when its TVType and TVNo are the
// bill's type and number. Cancelled bills, bills without due days and bills of
// ledgers under "Cash in hand" are left out.
namespace PendingDues {

using Settlement = DueBills::Settlement;
using Bill = DueBills::Bill;

// Bills whose due date lies before `asOn`, by Code (DueBills::read). Errors
// reach the caller.
QList<Bill> overdueBills(Connection& conn, bool debtors, const QDate& asOn);

// days x rate x base / 36500, rounded to `decimals` places (halves away from zero).
Money interest(Money base, Money rate, qint64 days, int decimals);

// One report row and its style.
struct Line {
    enum Kind { Spacer, BillRow, NoSettlement, SubHeader, SettlementRow, Interest, Total, Blank };
    Kind kind;
    QString text;
};

// The report rows of the bills: one block per bill, blank rows between blocks.
// A bill's amount is what it booked to its party (partyTotal of its Amt,
// additional discount and add/less lines); a creditor bill whose settling
// lines cover that total with its round-off is left out. `roundOff` rounds
// each bill amount to a whole amount first.
QList<Line> lines(const QList<Bill>& bills, bool debtors, const QDate& asOn, Money rate, int decimals, bool roundOff);

}  // namespace PendingDues
