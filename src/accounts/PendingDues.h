#pragma once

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

struct Settlement {
    QString label;  // VType, a blank, VNo
    QDate date;
    Money amount;
};

struct Bill {
    int code = 0;
    int vno = 0;
    QDate date;
    QString party;
    int dueDays = 0;
    QDate dueDate;
    Money total;     // the bill's Amt
    Money settled;   // every settling line: debits (debtors) or credits (creditors)
    Money adjust;    // the add/less lines of the bill's own voucher
    QList<Settlement> settlements;  // receipts (CR, BR) or payments (CP, BP)
};

// Bills whose due date lies before `asOn`, by Code. Two queries: the bills and
// their settlements. Errors reach the caller.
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
// A creditor bill paid in full is left out. `roundOff` rounds each bill amount
// to a whole amount first.
QList<Line> lines(const QList<Bill>& bills, bool debtors, const QDate& asOn, Money rate, int decimals, bool roundOff);

}  // namespace PendingDues
