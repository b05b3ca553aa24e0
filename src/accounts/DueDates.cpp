#include "accounts/DueDates.h"

#include "core/books/BillAdjustment.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace DueDates {

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

QList<QStringList> read(Recordset rs, bool overdue, const QDate& today) {
    QList<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate date = rs.value(1).toDate();
        const int dueDays = rs.value(3).toInt();
        const QDate due = date.addDays(dueDays);
        QString fifth = QString::number(dueDays);
        if (overdue) fifth = today > due ? QString::number(due.daysTo(today)) : QString();
        rows.append({rs.value(0).toString(), date.toString(kDateFormat), rs.value(2).toString(),
                     due.toString(kDateFormat), fifth});
    }
    return rows;
}

// The sales opening bills (LedBalanceDet "SI": the ledger window's and those
// the year end carries) that `condition` chooses, in date order, as rows; the
// fifth cell as for the documents. An opening bill stands in no depot: only a
// report for every depot lists them.
QList<QStringList> openingRows(Connection& conn, const QString& condition, const QVariantList& values,
                               std::optional<int> depot, bool overdue, const QDate& today) {
    QList<QStringList> rows;
    if (depot) return rows;
    for (const OpeningBill& b :
         readOpeningBills(conn, QStringLiteral("TRIM(ob.VType) = 'SI' AND ob.DueDays IS NOT NULL AND ") + condition,
                          values)) {
        if (overdue && !b.open().isPositive()) continue;
        const QDate due = b.date.addDays(*b.dueDays);
        QString fifth = QString::number(*b.dueDays);
        if (overdue) fifth = today > due ? QString::number(due.daysTo(today)) : QString();
        rows.append({b.reference(), b.date.toString(kDateFormat), b.ledName, due.toString(kDateFormat), fifth});
    }
    return rows;
}

}  // namespace

QList<QStringList> allBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot) {
    QVariantList params{from, to};
    if (depot) params << *depot;
    return openingRows(conn, QStringLiteral("ob.DueDays <> 0 AND ob.VDate BETWEEN ? AND ?"), {from, to}, depot, false,
                       QDate()) +
           read(conn.openRecordset(
                    QStringLiteral("SELECT t.VNo, t.TransDate, l.LedName, t.DueDays FROM TransactionMaster t "
                                   "LEFT JOIN AccountLedger l ON l.LedCode = t.LedCodeDr "
                                   "WHERE t.TransType = 'SI' AND t.DueDays IS NOT NULL AND t.DueDays <> 0 "
                                   "AND t.TransDate BETWEEN ? AND ? ") +
                        (depot ? QStringLiteral("AND t.dcode = ? ") : QString()) + QStringLiteral("ORDER BY t.Code"),
                    params),
                false, QDate());
}

QList<QStringList> overDueBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot,
                                const QDate& today) {
    QVariantList params{from, to};
    if (depot) params << *depot;
    return openingRows(conn,
                       QStringLiteral("ob.DueDays <> -1 AND l.HeadCode <> 11 AND "
                                      "DATE_ADD(ob.VDate, INTERVAL ob.DueDays DAY) BETWEEN ? AND ?"),
                       {from, to}, depot, true, today) +
           read(
        conn.openRecordset(
            QStringLiteral(
                "SELECT t.VNo, t.TransDate, l.LedName, t.DueDays FROM TransactionMaster t "
                "JOIN AccountLedger l ON l.LedCode = t.LedCodeDr "
                "WHERE t.TransType = 'SI' AND t.Cancelled = 0 AND t.DueDays IS NOT NULL AND t.DueDays <> -1 "
                "AND DATE_ADD(t.TransDate, INTERVAL t.DueDays DAY) BETWEEN ? AND ? AND l.HeadCode <> 11 ") +
                (depot ? QStringLiteral("AND t.dcode = ? ") : QString()) +
                QStringLiteral("AND t.Amt - COALESCE((SELECT SUM(g.DbAmt) FROM GeneralLedger g "
                               " WHERE g.TVType = t.TransType AND g.TVNo = t.VNo), 0) > 0 "
                               "ORDER BY t.Code"),
            params),
        true, today);
}

}  // namespace DueDates
