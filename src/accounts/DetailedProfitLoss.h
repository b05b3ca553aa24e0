#pragma once

#include "accounts/PeriodBooks.h"
#include "accounts/TwoColumnRows.h"

#include <QDate>

class Connection;

// The trading and profit and loss account of a period in detail: the group
// tree walked with a heading for every group whose tree has a balance, its
// sub-groups nested below it and its own ledgers indented by three spaces.
//
// Trading: the opening stock (ledger "OPSTK") first on the left; the
// "Direct Income" (30) tree on the right; the ledgers directly under "Income"
// (29) and the "Direct Expenses" (37) tree on the left; the closing stock when
// above 0; the gross result carried down, totals, and brought forward. Profit
// and loss: "Indirect Income" (34) and any other group directly under
// "Income" (29) on the right, "Indirect Expenses" (40), any other group
// directly under "Expenses" (36) outside "Direct Expenses" and the ledgers
// directly under 36 on the left; the net result, a "Total" row and the closing
// rules. So its net result is the summary's and the balance sheet's. The groups 30, 34, 37 and 40 have no
// heading. Estimations ("PP", "PS") never count.
//
// Rows print bold at the "Total" row and at the first row that is no rule
// after a hyphen rule.
namespace DetailedProfitLoss {

struct Statement {
    QList<TwoColumnRow> rows;
    int totalRow = 0;  // 1-based position of the "Total" row
    Money netProfit;   // negative for a loss
};

Statement build(const PeriodBooks& books, Money closingStock);
// Errors reach the caller.
Statement build(Connection& conn, const QDate& from, const QDate& to, Money closingStock);

}  // namespace DetailedProfitLoss
