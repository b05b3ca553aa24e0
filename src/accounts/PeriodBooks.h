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
    QHash<QString, Money> byCode;                   // ledger code in lower case -> balance

    void add(const LedgerBalanceRow& l);

    // A null from-date: every line up to the to-date. Errors reach the caller.
    static PeriodBooks read(Connection& conn, const QDate& from, const QDate& to);

    // Whether any of the head's own ledgers has counted lines.
    bool hasLines(qint16 head) const { return !byHead.value(head).isEmpty(); }
    // The net debit of the head's own ledgers.
    Money headBalance(qint16 head) const;
    // The net debit of the ledger (0 without lines); codes compare in any case.
    Money ledgerBalance(const QString& ledCode) const;
    // The name of a ledger with lines (empty text when none).
    QString ledgerName(const QString& ledCode) const;
    // The net debit of every ledger in the heads.
    Money sum(const QList<qint16>& heads) const;
    // One row per head name among the heads whose ledgers have lines, with the
    // net debit of those ledgers, in name order. Names compare as the server
    // compares them (case and blanks at the ends aside); zero sums included.
    // A row's name is the first of its heads' names as stored: a caller that
    // shows it trimmed trims it.
    QList<QPair<QString, Money>> byHeadName(const QList<qint16>& heads) const;
};
