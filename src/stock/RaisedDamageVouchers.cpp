#include "stock/RaisedDamageVouchers.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "stock/StockAdjustTypes.h"

#include <QMap>
#include <QSet>

namespace {

// A damage voucher g and the return r that raised it.
const char* const kRaised = "FROM TransactionMaster g JOIN TransactionMaster r ON r.TransType = 'SR' "
                            "AND r.DmgVNo = g.VNo AND r.dcode = g.dcode AND r.TransDate = g.TransDate "
                            "AND IFNULL(r.Cancelled, 0) = 0 ";

}  // namespace

int RaisedDamageVouchers::toUnitRates(Connection& conn) {
    Transaction t(conn, Transaction::Own);
    QSet<int> changed;
    // The lines still at the return line's rate per pack: one line of the
    // return reads them so, and none as at its rate per base unit.
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT d.Code, d.SlNo, MIN(s.Rate) AS Rate, MIN(s.cf) AS cf ") + QLatin1String(kRaised) +
             QStringLiteral("JOIN TransactionDetail d ON d.Code = g.Code "
                            "JOIN TransactionDetail s ON s.Code = r.Code AND s.PCode = d.PCode AND s.BatchCode = "
                            "d.BatchCode AND s.Rate = d.Rate AND s.Qty * IFNULL(s.cf, 1) = d.Qty "
                            "WHERE g.TransType = 'DG' AND d.Rate <> 0 AND NOT EXISTS (SELECT 1 FROM "
                            "TransactionDetail u WHERE u.Code = r.Code AND u.PCode = d.PCode AND u.BatchCode = "
                            "d.BatchCode AND u.cf > 1 AND u.Qty * u.cf = d.Qty AND ABS(u.Rate / u.cf - d.Rate) <= "
                            "0.00005) GROUP BY d.Code, d.SlNo "
                            "HAVING COUNT(*) = 1 AND MIN(s.cf) > 1"));
         !rs.eof(); rs.moveNext()) {
        const Money packRate = rs.money(QStringLiteral("Rate"));
        const int cf = rs.value(QStringLiteral("cf")).toInt();
        // As the return's save divides it.
        const Money unitRate = packRate / cf;
        const int code = rs.value(QStringLiteral("Code")).toInt();
        conn.execute(QStringLiteral("UPDATE TransactionDetail SET Rate = ? WHERE Code = ? AND SlNo = ? AND Rate = ?"),
                     {unitRate.toSql(), code, rs.value(QStringLiteral("SlNo")), packRate.toSql()});
        changed << code;
    }
    const int decimals = GiveDecimalPlaces(
                             conn.scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'DECIMALPLACES'"))
                                 .toString()
                                 .trimmed())
                             .toInt();
    const StockAdjustType& damage = stockAdjustType(StockAdjustKind::Damage);
    // The lines of the vouchers changed and of those still at their return's
    // amount, in one read, each voucher's together.
    QVariantList codes(changed.cbegin(), changed.cend());
    QString changedCodes;
    if (!codes.isEmpty())
        changedCodes = QStringLiteral(" OR m.Code IN (%1)").arg(LedgerSql::placeholders(codes.size()));
    QMap<int, Money> totals;  // a voucher without lines totals nothing
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT m.Code, d.Code AS Line, d.Qty, d.Rate, IFNULL(d.Bonus, 0) AS Bonus FROM "
                            "TransactionMaster m LEFT JOIN TransactionDetail d ON d.Code = m.Code WHERE m.Code IN "
                            "(SELECT g.Code ") +
                 QLatin1String(kRaised) + QStringLiteral("WHERE g.TransType = 'DG' AND g.Amt = r.Amt)") + changedCodes,
             codes);
         !rs.eof(); rs.moveNext()) {
        Money& total = totals[rs.value(QStringLiteral("Code")).toInt()];
        if (!rs.value(QStringLiteral("Line")).isNull())
            total += damage.lineAmount(rs.quantity(QStringLiteral("Qty")), rs.money(QStringLiteral("Rate")),
                                       rs.money(QStringLiteral("Bonus")), decimals);
    }
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        if (conn.execute(QStringLiteral("UPDATE TransactionMaster SET Amt = ? WHERE Code = ? AND Amt <> ?"),
                         {it.value().toSql(), it.key(), it.value().toSql()}) > 0)
            changed << it.key();
    if (!t.commit())
        throw DbException(DbError{0, QStringLiteral("The damage vouchers raised by sales returns were not put right."),
                                  QString()});
    return int(changed.size());
}
