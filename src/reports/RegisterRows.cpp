#include "reports/RegisterRows.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

Money roundOffToParty(const QString& type, Money creditLessDebit) {
    const bool credited =
        type == QLatin1String("PI") || type == QLatin1String("PP") || type == QLatin1String("SR");
    return credited ? -creditLessDebit : creditLessDebit;
}

QString lineFreeVatSql(const QString& line) {
    return QStringLiteral(
               "GREATEST(IFNULL(%1.taxamt, 0) - IFNULL(%1.tax, 0) - IFNULL(%1.tax2, 0) - IFNULL(%1.ast, 0) "
               "- IFNULL(%1.vatamt, 0) - IFNULL(%1.CESSAMT, 0), 0)")
        .arg(line);
}

QString vatInTradeAccountSql(const QString& bill) {
    // 0 when the voucher has lines and none is on the VAT ledger; 1 when one
    // is; null (taken as 1) when it has none, and so booked its VAT nowhere.
    return QStringLiteral(
               "IFNULL((SELECT MAX(vl.LedCode = CASE WHEN %1.TransType IN ('PI', 'PR', 'PP') THEN 'VP' ELSE 'VS' END) "
               "FROM GeneralLedger vl WHERE vl.VType = %1.TransType AND vl.VNo = %1.VNo), 1) = 0")
        .arg(bill);
}

QHash<int, Money> bookedRoundOffs(Connection& conn, const ReportFilters& filters) {
    const SqlWhere w = filters.bills(QStringLiteral("am"), ReportFilters::Standard);
    QHash<int, Money> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT am.Code, am.TransType, SUM(IFNULL(g.CrAmt, 0) - IFNULL(g.DbAmt, 0)) "
                            "FROM TransactionMaster am JOIN GeneralLedger g ON g.VType = am.TransType "
                            "AND g.VNo = am.VNo WHERE g.LedCode = 'RO'") +
                 w.andText() + QStringLiteral(" GROUP BY am.Code, am.TransType"),
             w.values());
         !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toInt(), roundOffToParty(rs.text(QStringLiteral("TransType")).trimmed(),
                                                        Money::fromVariant(rs.value(2))));
    return out;
}
