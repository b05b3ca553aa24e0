#include "accounts/DueDates.h"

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

}  // namespace

QList<QStringList> allBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot) {
    QVariantList params{from, to};
    if (depot) params << *depot;
    return read(conn.openRecordset(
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
    return read(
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
