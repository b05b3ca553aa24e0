#pragma once

#include "accounts/AccountTree.h"
#include "core/books/clsAccount.h"

#include <QDate>
#include <QHash>
#include <QList>

class Connection;

// The chart and every ledger's balance over a period, read once (two queries)
// for the statements that walk the chart.
struct PeriodBooks {
    AccountTree tree;
    QHash<qint16, QList<LedgerBalanceRow>> byHead;  // a head's own ledgers with lines, by ledger name

    // A null from-date: every line up to the to-date. Errors reach the caller.
    static PeriodBooks read(Connection& conn, const QDate& from, const QDate& to);

    // Whether any of the head's own ledgers has counted lines.
    bool hasLines(qint16 head) const { return !byHead.value(head).isEmpty(); }
    // The net debit of the head's own ledgers.
    Money headBalance(qint16 head) const;
    // The net debit of the ledger (0 without lines); codes compare in any case.
    Money ledgerBalance(const QString& ledCode) const;
};
