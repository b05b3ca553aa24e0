#pragma once

// Rows the report tests' books stand by hand: texts bound as they are (null
// for none), the documents emptied first, ledger lines, and the running
// balances made the sums of the lines.

#include "core/db/Connection.h"
#include "support/BooksCheck.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace HandBook {

inline QVariant text(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// No document, line or ledger line is left of the template's.
inline void emptyDocuments(Connection& conn) {
    for (const char* t : {"TransactionMaster", "TransactionDetail", "GeneralLedger"})
        conn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

// One GeneralLedger line of a voucher (date "yyyy-MM-dd"; a null amount for none).
inline void post(Connection& conn, const char* type, int vno, const char* date, int slNo, const char* led,
                 const char* db, const char* cr, int adjust = 0) {
    conn.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, "
                                "blnAdjust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QDate::fromString(QString::fromLatin1(date), Qt::ISODate), slNo, text(type), vno, text(led), text(db),
                  text(cr), text(type), vno, adjust});
}

// Every ledger's running balance is the sum of its lines, as the saves keep it.
inline void balancesFromLines(Connection& conn) { BooksCheck::standRunningBalances(conn); }

} // namespace HandBook
