#include "reports/SalesRegisters.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/TextRows.h"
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
// choose, one row per bill (alias "am" for the bill, "ag" for its add/less
// lines). `linesFirst` reads the ledger lines first, in one pass over the
// ledger, each line then finding its bill by type and number, in place of
// looking up each bill's ledger lines (what the server chooses even for a
// year's bills).
SqlCondition perBill(const ReportFilters& filters, bool linesFirst = false) {
    const SqlWhere w = filters.bills(QStringLiteral("am"), ReportFilters::Standard);
    const QString from =
        linesFirst ? QStringLiteral("SELECT STRAIGHT_JOIN am.Code, SUM(%1) AS AdjAmt FROM GeneralLedger ag "
                                    "JOIN TransactionMaster am ON am.TransType = ag.VType AND am.VNo = ag.VNo ")
                   : QStringLiteral("SELECT am.Code, SUM(%1) AS AdjAmt FROM TransactionMaster am "
                                    "JOIN GeneralLedger ag ON ag.VType = am.TransType AND ag.VNo = am.VNo ");
    return {from.arg(addLessAmountSql(QStringLiteral("ag"))) +
                QStringLiteral("JOIN AccountLedger al ON al.LedCode = ag.LedCode "
                               "WHERE ag.blnAdjust <> 0 AND am.TransType <> 'CS' "
                               "AND NOT (ag.LedCode <=> am.LedCodeDr)") +
                w.andText() + QStringLiteral(" GROUP BY am.Code"),
            w.values()};
}

} // namespace

QHash<int, Money> byBill(Connection& conn, const ReportFilters& filters) {
    // Looking up a bill's ledger lines costs some ten times more a line than
    // reading it in one pass over the whole ledger: the pass pays from about
    // a month's bills on (of a year's ledger).
    const bool shortPeriod =
        filters.month || (filters.from.isValid() && filters.to.isValid() && filters.from.daysTo(filters.to) < 31);
    const SqlCondition c = perBill(filters, !shortPeriod);
    QHash<int, Money> out;
    eachTextRow(conn, c.text, c.values, [&out](const TextRow& r) { out.insert(r.whole(0), r.money(1)); });
    return out;
}

} // namespace SalesAdjustments
