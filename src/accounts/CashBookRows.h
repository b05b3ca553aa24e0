#pragma once

#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The rows of a cash or bank book: the opening line (brought forward to the
// first date), each line of the account in the range by date, voucher type and
// number with its receipt, payment and running balance, and the total line.
// Estimations ("PP", "PS") are in no book. Two queries.
namespace CashBookRows {

inline const QString kCaptions = QStringLiteral("Date|VNo|Particulars|Receipts|Payments|Balance|Narration");
inline const QString kWidths = QStringLiteral("1250|1200|2500|1500|1500|1500|2000");
inline const QString kAlignments = QStringLiteral("1|1|1|7|7|7|1");

// Each line read is told as "Loading.....  (i of n records)" with its percent.
QList<BookRow> rows(Connection& conn, const QString& ledCode, const QDate& from, const QDate& to,
                    const ReportProgress::Tell& tell = {});

// The title after the window's caption: " as on : d" or " From d1 To d2".
QString titleTail(const QDate& from, const QDate& to);

// The ledgers of the cash (head 11) or bank (head 10) tree, name order: code, name.
QList<std::pair<QString, QString>> accounts(Connection& conn, bool cash);

} // namespace CashBookRows
