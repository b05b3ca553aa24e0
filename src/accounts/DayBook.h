#pragma once

#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The rows of the day book: the detailed book (the lines of every ledger but
// the cash-in-hand ledgers, and every opening-journal line, each on its side
// with a running balance), and its two summaries (by day and voucher type, by
// day and ledger). A handful of queries each, whatever the range.
namespace DayBook {

inline const QString kDetailCaptions = QStringLiteral("Date|Particulars|VType|V No|Debit|Credit|Balance|Naration");
inline const QString kDetailWidths = QStringLiteral("1200|2200|2000|700|1500|1500|1500|1500");
inline const QString kDetailAlignments = QStringLiteral("1|1|1|4|7|7|7|1");

// The name a voucher type shows under in the detailed book; empty for a type
// the detailed book does not list.
QString detailTypeName(const QString& vType);
// The name of a voucher type in the summary by type; empty for others.
QString summaryTypeName(const QString& vType);

// The detailed day book: the opening row, a row per shown line (date, ledger
// name, type name, voucher number, debit, credit, balance), the total row.
// Each line read, shown or not, is told as "Loading...(i of n records)" with
// its percent.
QList<BookRow> detail(Connection& conn, const QDate& from, const QDate& to, const ReportProgress::Tell& tell = {});

// By day and voucher type: "date|type name|amount", a negative amount as
// "[amount]". Empty when the range has no line.
QList<BookRow> summaryByType(Connection& conn, const QDate& from, const QDate& to);

// By day and ledger (cash-in-hand ledgers left out): "date|ledger|debit|credit"
// of the day's net movement, then a blank row and the total. Empty when the
// range has no line.
QList<BookRow> summaryByLedger(Connection& conn, const QDate& from, const QDate& to);

} // namespace DayBook
