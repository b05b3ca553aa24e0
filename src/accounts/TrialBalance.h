#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The trial balance as on a date: every account with a balance, debit or
// credit, a difference row when the two sides disagree, and the total row.
//
// Ledgers are listed one by one, a group's own ledgers before those of its
// sub-groups, over the "Balance Sheet" (1) and then the "Profit and Loss
// Account" (28) trees. The trees of "Sundry Debtors" (9) and "Sundry
// Creditors" (24) never list ledgers: each of their groups with ledgers of its
// own gives one row with the group's name and the net balance of those ledgers.
// Every balance counts all lines up to and including the date, estimations
// ("PP", "PS") left out.
namespace TrialBalance {

struct Row {
    enum Kind { Account, Difference, Total };
    Kind kind = Account;
    int slNo = 0;  // 0 on the total row
    QString name;
    Money debit;   // account and difference rows: the amount on its side,
    Money credit;  // the other side 0 and its cell empty
    // The report line: "sl|name|debit|credit", amounts in the company's form
    // (gDecimalPlaces), no sign; an account row leaves the other cell empty.
    QString text() const;
};

struct Result {
    QList<Row> rows;  // account rows, the difference row if any, the total row
    Money debitTotal;
    Money creditTotal;
};

// The earliest TransDate of TransactionMaster (cancelled documents too); today
// when there is none. Errors reach the caller.
QDate firstDocumentDate(Connection& conn);

// Two queries: the chart, and every ledger's balance up to the date.
// Errors reach the caller.
Result build(Connection& conn, const QDate& asOn);

}  // namespace TrialBalance
