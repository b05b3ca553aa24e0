#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The cash movement analysis: per ledger its opening (the opening-balance
// journal "JP" lines up to the period's end), its cash and bank receipts
// (credits of "CR"/"BR") and payments (debits of "CP"/"BP") in the period,
// the cash and bank side of its journal entries ("JE") in the period (each
// voucher once, with the sum of its cash and bank lines) and its closing
// balance up to the period's end (the estimations "PP"/"PS" left out).
//
// Every figure of every ledger in scope comes from one aggregate statement.
//
// `reports/CashMovementReport` gives every ledger in scope all its columns from one aggregate statement: a
// journal voucher counts once per ledger with the sum of its cash and bank lines, the closing leaves out
// the estimations, a group is the ledgers directly in it (each group below it is a choice of its own). `bench/accountanalysis` times the all-ledgers
// analysis and the all-budgets detail against hand-written aggregates. 16.
namespace CashMovementReport {

enum class Scope {
    Ledger,  // one ledger
    Group,   // the ledgers directly in a group (not those of the groups below it)
    All      // every ledger outside "Cash in hand" (11) and the groups below it
};

struct Choice {
    Scope scope = Scope::All;
    QString ledger;      // the ledger's code (Scope::Ledger)
    QString ledgerName;  // as its list shows it
    qint16 group = 0;    // Scope::Group
    QString groupName;
    QDate from, to;
};

// The report (233), none for all ledgers when no ledger lies outside "Cash in hand".
std::optional<RegisterReport> build(Connection& conn, const Choice& c);

} // namespace CashMovementReport
