#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Connection;

// The budgets (BudgetMaster) and their allocations (BudgetDet): what the budget
// window reads and writes, on the connection it is given.
//
// A budget has a name, a code and a period. A head row (HeadCode set, LedCode
// null) holds what was assigned to a head; a ledger row (LedCode set, HeadCode
// null) what was allocated to one ledger. Saving the allocation of a head
// replaces, within the budget, the rows of that head, of every head below it and
// of the ledgers under all of them.
//
// Budget periods never meet: the voucher saves take the one budget whose period
// holds the voucher date, so a period that touches, lies inside, surrounds or
// equals another budget's period is refused.
namespace BudgetStore {

struct Budget {
    int code = 0;
    QString name;
};

// Every budget, by name.
QList<Budget> budgets(Connection& conn);

// The name as a new budget stores it: trimmed, upper case, cut to 25 characters,
// then every apostrophe and backslash removed (not trimmed again).
QString cleanName(const QString& typed);

// A budget of that name exists, whatever its letter case.
bool nameTaken(Connection& conn, const QString& name);

// Creates a budget without a period under the next free code (the largest code
// plus 1, or 1), taken inside the transaction, and removes allocation rows an
// earlier budget of that code may have left behind. `code` is set when saved.
Outcome create(Connection& conn, const QString& name, int* code = nullptr);

// The stored period, or nothing for a budget without one (or no such budget).
std::optional<std::pair<QDate, QDate>> period(Connection& conn, int code);

enum class PeriodCheck {
    Valid,
    EndBeforeStart,
    MeetsAnother, // another budget's period shares at least one day with it
};
// Whether the period may be saved for the budget. A failing query throws.
PeriodCheck checkPeriod(Connection& conn, const QDate& from, const QDate& to, int code);

// The allocation of one head as the window hands it to the save.
struct Allocation {
    int budget = 0;
    QDate from, to;
    int head = 0;
    Money assigned;                           // the head row's amount
    QList<std::pair<QString, Money>> ledgers; // (LedCode, amount) in grid order
};
// Writes the period and the allocation in one transaction. The period is checked
// again inside it; a period that meets another budget, no ledger row, or
// ledgers adding up past the head's amount, saves nothing.
Outcome save(Connection& conn, const Allocation& allocation);

// Removes the budget and all its allocation rows in one transaction.
Outcome remove(Connection& conn, int code);

// ---- the allocation side ----------------------------------------------------------

struct Head {
    int code = 0;
    QString name;
};
// The heads under "Sundry Debtors" (9), "Sundry Creditors" (24) and "Expenses"
// (36), each with every head below it, in tree order.
QList<Head> allocatableHeads(Connection& conn);

struct LedgerLine {
    QString code;
    QString name;
    std::optional<Money> stored; // the budget's first row for the ledger, when it has an amount
};
// The ledgers of the head's tree with what the budget holds for each. One query.
QList<LedgerLine> ledgerLines(Connection& conn, int budget, int head);
// The budget's first head row for the head, when it has an amount.
std::optional<Money> headAmount(Connection& conn, int budget, int head);

// ---- the budget tree ----------------------------------------------------------------

struct TreeNode {
    enum Kind { BudgetNode, HeadNode, LedgerNode };
    Kind kind = BudgetNode;
    QString key;       // "Bu" + BCode, "Hd" + n, "Ld" + n
    QString parentKey; // empty for a budget node
    QString text;
    QString tag; // head nodes: BCode + "," + HeadCode
};
// The nodes of the tree, parents before children: budgets by name, each
// budget's head rows in the chart's tree order, and each ledger row under the
// nearest head row of its budget at or above the ledger's own head (under the
// budget itself when there is none). Rows whose head or ledger no longer exists
// are left out. n counts the rows as they are placed, from 1. No key twice.
QList<TreeNode> budgetTree(Connection& conn);

} // namespace BudgetStore

// The arithmetic of the allocation grid. Amounts are cut to hundredths (the
// fraction beyond the second decimal is dropped toward zero, never rounded), so
// what the cut leaves stays unallocated.
namespace BudgetShares {

// The highest amount a budget box takes.
Money limit();
bool overLimit(Money value);
// value cut to hundredths.
Money cutToHundredths(Money value);
// total / parts, cut to hundredths; 0 when parts < 1.
Money equalShare(Money total, int parts);

} // namespace BudgetShares
