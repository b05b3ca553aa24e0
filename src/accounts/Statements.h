#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The ledger and group statements opened from the final accounts: every line
// of a period with a running balance after the opening balance brought
// forward. The opening balance is every line before the from-date plus the
// opening-balance journals ("JP") within the period; estimations ("PP", "PS")
// never count. Columns "Date|Voucher|Particulars|Debit|Credit|Balance|Narration".
namespace Statements {

inline constexpr int kLedgerReportId = 1;
inline constexpr int kGroupReportId = 2;

// One report line with its style for the report window.
struct Line {
    QString text;
    int backColor = 0;
    bool bold = false;
    QString colAlign;
};

// The statement of one ledger. Errors reach the caller.
QList<Line> ledger(Connection& conn, const QDate& from, const QDate& to, const QString& ledCode);

// The statement of every ledger of the head and the heads below it, one block
// per ledger with lines in the period, then the group's totals (opening sums
// included). No value when the tree holds no ledger. Errors reach the caller.
std::optional<QList<Line>> group(Connection& conn, const QDate& from, const QDate& to, qint16 headCode);

}  // namespace Statements
