#pragma once

#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The rows of the ledger statement from GeneralLedger, estimations ("PP",
// "PS") left out, opening-balance journals ("JP") treated as ordinary lines.
// Each read is one query for all ledgers; running balances and totals are
// kept in the program with exact amounts.
//
// The statements that read a book's lines in its order carry `LedgerStatement::kLinesSortedWhole`, so that
// the server sorts the lines with their columns (their texts are wider than its default for that) in place
// of reading each line again after the sort. `bench/books` times them against bare queries. Every register
// of another area does the same: rows as data, one `showBook`.
namespace LedgerStatement {

inline const QString kCaptions = QStringLiteral("Date|VNo|Particulars|Debit|Credit|Balance|Narration");
inline const QString kAlignments = QStringLiteral("1|1|1|7|7|7|1");
inline const QString kOneWidths = QStringLiteral("1500|1200|2500|1500|1500|1500|1800");
inline const QString kManyWidths = QStringLiteral("1200|1200|2500|1500|1500|1500|1500");

// Put before a statement that reads a book's lines in its order: the server
// sorts the lines carrying their columns, not by a reference to each row. A
// line's texts (Particulars, Narration) are wider than the most a sort carries
// by default (max_length_for_sort_data, 1024 bytes), and a sort by reference
// reads every line from the table a second time after sorting: twice the
// statement's time on a ledger of many lines.
inline const QString kLinesSortedWhole = QStringLiteral("SET STATEMENT max_length_for_sort_data = 4096 FOR ");

// The ledger's balance before `from`: its lines of the counted vouchers
// (estimations left out) dated earlier.
Money openingBefore(Connection& conn, const QString& ledCode, const QDate& from);

// One ledger: the opening row dated `from`, every line of the period with its
// running balance (lines of no amount too), and the "Current Total " row.
// Each line read is told as "Loading...(i of n records)" with its percent.
QList<BookRow> oneLedger(Connection& conn, const QString& ledCode, const QDate& from, const QDate& to,
                         const ReportProgress::Tell& tell = {});

struct Totals {
    Money debit;
    Money credit;
    Money net() const { return debit - credit; }
};

// Every ledger (heads empty) or the ledgers filed under the given heads: per
// ledger with an opening balance or lines in the period, an empty row, the
// "Ledger Name:" row, the opening row, its lines with an amount and its total;
// then an empty row and the "Grand Total " row. The sales ledger "SA" carries
// the lines of "VS" and "CES", the purchase ledger "PA" those of "VP" and
// "CEP"; a ledger carried this way gets no block of its own, so its amounts
// count once in the grand total. Ledgers come in name order.
// Within each ledger's lines, each line after the first is told as
// "Loading...(i of n records)", i its place among the ledger's n lines.
QList<BookRow> manyLedgers(Connection& conn, const QList<qint16>& heads, bool allLedgers, const QDate& from,
                           const QDate& to, Totals* grand = nullptr, const ReportProgress::Tell& tell = {});

} // namespace LedgerStatement
