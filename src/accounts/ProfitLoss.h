#pragma once

#include "accounts/PeriodBooks.h"
#include "accounts/TwoColumnRows.h"

#include <QDate>
#include <QList>

class Connection;

// The trading and profit and loss account of a period in summary: the trading
// section, then the profit and loss section, as two-sided rows.
//
// Trading: debits are the opening stock (the net debit of ledger "OPSTK" over
// the period), each head below "Direct Expenses" (37) with its own ledgers'
// net debit (head code order), then the ledgers filed directly under 37 by
// name; credits each head below "Direct Income" (30) and the ledgers directly
// under 30 (net credit), then the closing stock. The difference is carried
// down as "Gross Profit C/D" (debit side) or "Gross Loss C/D" (credit side).
//
// Profit and loss: the gross figure brought forward, the groups below
// "Expenses" (36) outside 37's tree and below "Income" (29) outside 30's tree,
// one row per group name (name order), the ledgers directly under 36 and 29,
// and "Net Profit" or "Net Loss".
//
// Zero balances give no row, except a profit and loss group whose lines
// cancel out. Estimations ("PP", "PS") never count.
namespace ProfitLoss {

struct Trading {
    QList<TwoColumnRow> rows;
    Money grossProfit;  // credit total less debit total before balancing: negative for a loss
};

struct Section {
    QList<TwoColumnRow> rows;
    Money netProfit;  // negative for a net loss
};

Trading trading(const PeriodBooks& books, Money closingStock);
Section profitAndLoss(const PeriodBooks& books, Money grossProfit);

struct Summary {
    QList<TwoColumnRow> rows;
    Money grossProfit;
    Money netProfit;
};
// Both sections over the period. Errors reach the caller.
Summary summary(Connection& conn, const QDate& from, const QDate& to, Money closingStock);

}  // namespace ProfitLoss
