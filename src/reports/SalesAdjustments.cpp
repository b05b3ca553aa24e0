#include "reports/SalesRegisters.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"

void SalesReportCriteria::takeCompanySwitches() {
    const TaxSwitches company = TaxSwitches::current();
    patient = gBlnPatient;
    taxApplicable = company.taxApplicable;
    distributorCompany = gCompDistributor;
    taxLabel1 = company.taxName[0];
    taxLabel2 = company.taxName[1];
    taxLabel3 = company.taxName[2];
}

namespace SalesAdjustments {

namespace {

// The adjustments of the bills the filters' kinds, cancelled state and period
// choose, one row per bill (alias "am" for the bill).
SqlCondition perBill(const ReportFilters& filters) {
    const SqlWhere w = filters.bills(QStringLiteral("am"), ReportFilters::Standard);
    return {QStringLiteral("SELECT am.Code, SUM(") + addLessAmountSql(QStringLiteral("ag")) +
                QStringLiteral(") AS AdjAmt FROM TransactionMaster am "
                               "JOIN GeneralLedger ag ON ag.VType = am.TransType AND ag.VNo = am.VNo "
                               "JOIN AccountLedger al ON al.LedCode = ag.LedCode "
                               "WHERE ag.blnAdjust <> 0 AND am.TransType <> 'CS' "
                               "AND NOT (ag.LedCode <=> am.LedCodeDr)") +
                w.andText() + QStringLiteral(" GROUP BY am.Code"),
            w.values()};
}

} // namespace

SqlCondition join(const QString& bill, const ReportFilters& filters) {
    SqlCondition c = perBill(filters);
    c.text = QStringLiteral(" LEFT JOIN (") + c.text + QStringLiteral(") adj ON adj.Code = ") + bill +
             QStringLiteral(".Code");
    return c;
}

QHash<int, Money> byBill(Connection& conn, const ReportFilters& filters) {
    const SqlCondition c = perBill(filters);
    QHash<int, Money> out;
    for (Recordset rs = conn.openRecordset(c.text, c.values); !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toInt(), rs.money(QStringLiteral("AdjAmt")));
    return out;
}

} // namespace SalesAdjustments
