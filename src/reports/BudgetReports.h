#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The budget analysis: each budget line's budgeted amount against what was
// spent in the budget's period (StDate to EdDate, both included), with the
// amount exceeded or the surplus, and totals.
//
// Spent is the net debit (DbAmt less CrAmt, null counting 0) of the
// GeneralLedger lines of the period, the estimations ("PP", "PS") left out:
// for a group line over every ledger of the group and of every group below
// it, for a ledger line over that ledger alone. A ledger line is listed under
// every group line of its budget whose tree holds the ledger.
//
// The figures come from a few set-based queries (the chart once, the budget
// lines, and the ledgers' movements per budget period), never a query per
// group or per ledger.
//
// `reports/BudgetReports` reads the chart once (a group line stands for its whole tree), the budget lines
// and the movements of each budget's period per group and per budgeted ledger in one statement each, and
// composes the four scopes' rows from them.
namespace BudgetReports {

struct Choice {
    // One budget (its code and the name its list shows), or every budget.
    std::optional<qint16> budget;
    QString budgetName;
    // One account group (its code and shown name), or every group.
    std::optional<qint16> head;
    QString headName;
    bool detail = false;
    // The date the title is "as on".
    QDate today;
    // The period a one-budget title shows when the budget has no row any
    // more (the one shown before); a budget's own dates replace it.
    QDate start, end;
};

// The report as the viewer takes it (report 82), and the period the budget
// it read last carries (the window keeps it for the next report).
struct Result {
    RegisterReport report;
    QDate start, end;
};

Result build(Connection& conn, const Choice& choice);

} // namespace BudgetReports
