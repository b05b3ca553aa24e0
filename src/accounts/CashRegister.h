#pragma once

#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The cash and bank registers: the payment lines (debits) or receipt lines
// (credits) of the cash or bank vouchers of a period, one row per line,
// optionally of one party, of one bank's cheque vouchers and within an amount
// range, and the total.
namespace CashRegister {

struct Kind {
    bool cash = true;      // cash ("CP"/"CR") or bank ("BP"/"BR")
    bool receipts = false; // receipts (credit lines) or payments (debit lines)

    QString vType() const;
    qint16 reportId() const;
    QString title() const;
    // The text before the dates: one blank before "between" for cash payments only.
    QString beforeDates() const;
};

struct Criteria {
    QDate from, to;
    QString partyCode;             // empty: every party
    QString bankCode;              // empty: every bank (bank register only)
    std::optional<Money> lowest;   // the amount range, when in use
    std::optional<Money> highest;  // no upper bound when absent
};

inline const QString kCaptions = QStringLiteral("Vno|Date|Ledger Name|Particulars|Debit|Credit|Narration");
inline const QString kWidths = QStringLiteral("900|1300|2000|2000|1500|1500|2000");
inline const QString kAlignments = QStringLiteral("1|1|1|1|7|7|1");

// The rows, the total row last; empty when no line matches. Vouchers come by
// their label compared as text, so voucher 10 comes before voucher 2.
// Each line read is told as "Loading...(i of n records)" with its percent.
QList<BookRow> rows(Connection& conn, const Kind& kind, const Criteria& c, const ReportProgress::Tell& tell = {});

// " (Amount Range - 500.00 onwards)", " (Amount Range - 100.00 - 500.00 )" or empty.
QString rangeText(const std::optional<Money>& lowest, const std::optional<Money>& highest);

} // namespace CashRegister
