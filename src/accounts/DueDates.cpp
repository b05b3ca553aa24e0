#include "accounts/DueDates.h"

#include "core/books/BillAdjustment.h"
#include "core/books/DueBills.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace DueDates {

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

QList<QStringList> read(Recordset rs) {
    QList<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate date = rs.value(1).toDate();
        const int dueDays = rs.value(3).toInt();
        rows.append({rs.value(0).toString(), date.toString(kDateFormat), rs.value(2).toString(),
                     date.addDays(dueDays).toString(kDateFormat), QString::number(dueDays)});
    }
    return rows;
}

// The sales opening bills (LedBalanceDet "SI": the ledger window's and those
// the year end carries) with due days dated in the period, in date order, as
// rows. An opening bill stands in no depot: only a report for every depot
// lists them.
QList<QStringList> openingRows(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot) {
    QList<QStringList> rows;
    if (depot) return rows;
    for (const OpeningBill& b : readOpeningBills(conn,
                                                 QStringLiteral("TRIM(ob.VType) = 'SI' AND ob.DueDays IS NOT NULL AND "
                                                                "ob.DueDays <> 0 AND ob.VDate BETWEEN ? AND ?"),
                                                 {from, to}))
        rows.append({b.reference(), b.date.toString(kDateFormat), b.ledName,
                     b.date.addDays(*b.dueDays).toString(kDateFormat), QString::number(*b.dueDays)});
    return rows;
}

}  // namespace

QList<QStringList> allBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot) {
    QVariantList params{from, to};
    if (depot) params << *depot;
    return openingRows(conn, from, to, depot) +
           read(conn.openRecordset(
               QStringLiteral("SELECT t.VNo, t.TransDate, l.LedName, t.DueDays FROM TransactionMaster t "
                              "LEFT JOIN AccountLedger l ON l.LedCode = t.LedCodeDr "
                              "WHERE t.TransType = 'SI' AND t.DueDays IS NOT NULL AND t.DueDays <> 0 "
                              "AND t.TransDate BETWEEN ? AND ? ") +
                   (depot ? QStringLiteral("AND t.dcode = ? ") : QString()) + QStringLiteral("ORDER BY t.Code"),
               params));
}

QList<QStringList> overDueBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot,
                                const QDate& today) {
    // The bills and what of each is still due as every due list reads them;
    // a cash party is one directly under "Cash in hand" here.
    DueBills::Query q;
    q.asOn = to;
    q.dueOnAsOn = true;
    q.dueFrom = from;
    q.creditOnly = false;
    q.listSettlements = false;
    q.depot = depot;
    q.cashGroupsBelow = false;
    q.returnBills = false;
    QList<QStringList> rows;
    for (const DueBills::Bill& b : DueBills::read(conn, q)) {
        if (!b.stillDue().isPositive()) continue;
        const QString days = today > b.dueDate ? QString::number(b.dueDate.daysTo(today)) : QString();
        rows.append({b.opening() ? b.reference : QString::number(b.vno), b.date.toString(kDateFormat), b.party,
                     b.dueDate.toString(kDateFormat), days});
    }
    return rows;
}

}  // namespace DueDates
