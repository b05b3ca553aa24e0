// Purchase register timings on a year of 200,000 purchase bills with five
// lines each (the bill count can be given as the first argument), at two
// depots, of 100 suppliers; one bill in ten has an add and a less line, one
// in three a round-off line:
//   - the bill-wise summary of the year (every bill's row and the total)
//     against one hand-written aggregate query returning the same figures per
//     bill (lines, adjustments and round-off summed on the server);
//   - the day-wise summary of the year against one aggregate query returning
//     the day and depot sums (each bill's grand amount rounded on the server).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "reports/PurchaseRegisters.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using BenchTiming::query;
using BenchTiming::report;

namespace {

int gBills = 200000;
BenchFixture::Company gCompany;
const QDate kFrom(2009, 4, 1), kTo(2010, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("purreg"));
    s->execute(QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')"));
    s->execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT CONCAT('S', seq), "
                              "CONCAT('Supplier ', seq), 24 FROM seq_1_to_100"));
    BenchFixture::Rows::addLessLedgers(*s);
    s->execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', seq), CONCAT('Product ', seq), "
                              "'G1' FROM seq_1_to_1000"));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, CashDisc, "
                   "AddDiscount, tottax, dcode, DueDays, FVNo, RegNo, Remarks, RefNo) SELECT seq, 'PI', seq, "
                   "DATE_ADD('2009-04-01', INTERVAL seq MOD 365 DAY), 'PA', CONCAT('S', 1 + seq MOD 100), "
                   "1000 + seq MOD 997 + 0.37, seq MOD 7, seq MOD 11, seq MOD 13, 1 + seq MOD 2, 30, seq, "
                   "CONCAT('INV-', seq), 'bill', seq MOD 50 FROM seq_1_to_%1")
                   .arg(gBills));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, tax, tax2, "
                   "ast, vatamt, CESSAMT, grsamt, cf) SELECT b.seq, l.seq, CONCAT('P', 1 + (b.seq * 5 + l.seq) MOD 1000), "
                   "1 + l.seq, l.seq MOD 2, 'B1', 10 + (b.seq + l.seq) MOD 89 + 0.25, l.seq MOD 3, 0.5, 0.25, 0, 1.2, "
                   "0.1, 20, 1 FROM seq_1_to_%1 b JOIN seq_1_to_5 l")
                   .arg(gBills));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 1, 'PI', VNo, 'PA', Amt, NULL, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 2, 'PI', VNo, LedCodeCr, NULL, Amt, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 3, 'PI', VNo, 'RO', IF(VNo MOD 2 = 0, 0.37, NULL), "
                              "IF(VNo MOD 2 = 1, 0.37, NULL), 0 FROM TransactionMaster WHERE VNo MOD 3 = 0"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 4, 'PI', VNo, 'AD', 25, NULL, 1 FROM TransactionMaster WHERE VNo MOD 10 = 0"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 5, 'PI', VNo, 'LS', NULL, 10.5, 1 FROM TransactionMaster WHERE VNo MOD 10 = 0"));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger"});
}

PurchaseReportCriteria year() {
    PurchaseReportCriteria c;
    c.filters.kinds = {QStringLiteral("PI")};
    c.filters.from = kFrom;
    c.filters.to = kTo;
    c.roundOff = true;
    c.heading = QStringLiteral("Billwise Purchase Summary ");
    return c;
}

// Each bill's adjustments (the add/less lines off its party's ledger) and
// round-off, summed on the server.
const char* const kBillSums =
    "LEFT JOIN (SELECT am.Code, SUM(CASE WHEN ag.blnAdjust <> 0 AND ag.LedCode <> am.LedCodeCr AND al.LedCode IS NOT "
    "NULL THEN CASE WHEN ag.CrAmt IS NULL THEN ag.DbAmt ELSE -ag.CrAmt END END) AS adj, SUM(CASE WHEN ag.LedCode = "
    "'RO' THEN IFNULL(ag.CrAmt, 0) - IFNULL(ag.DbAmt, 0) END) AS ro FROM TransactionMaster am JOIN GeneralLedger ag "
    "ON ag.VType = am.TransType AND ag.VNo = am.VNo LEFT JOIN AccountLedger al ON al.LedCode = ag.LedCode WHERE "
    "(ag.blnAdjust <> 0 OR ag.LedCode = 'RO') AND am.TransType = 'PI' AND am.Cancelled = 0 AND am.TransDate BETWEEN "
    "? AND ? GROUP BY am.Code) g ON g.Code = Rcpt.Code ";

// Put before a query that joins kBillSums: the server would otherwise read the
// grouped sums again for each line of each bill (its split, "lateral" plan),
// where the best hand-written query groups the period's bills once.
const char* const kGroupOnce = "SET STATEMENT optimizer_switch = 'split_materialized=off' FOR ";

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gBills = BenchFixture::sizeArgument(argc, argv, gBills);
    setUpDatabase();

    const QVariantList period{kFrom, kTo};
    BenchFixture::compare(
        "BillSummary",
        {{"bill build", [] { return PurchaseRegisters::billSummary(gConn, year()).rows.size(); }},
         {"bill query",
          [&] {
              return query(
                  QString::fromLatin1(kGroupOnce) +
                  QStringLiteral(
                      "SELECT CONCAT(Rcpt.TransType, ' - ', Rcpt.VNo), Rcpt.TransDate, Rcpt.FVNo, dep.DName, "
                      "Acc1.LedName, Acc2.LedName, Rcpt.DueDays, ROUND(SUM(d.Qty * d.Rate), 2) AS gross, "
                      "IFNULL(Rcpt.AddDiscount, 0) + IFNULL(Rcpt.CashDisc, 0) AS disc, "
                      "ROUND(SUM(d.tax) + SUM(d.tax2) + SUM(d.ast), 2) AS tax, SUM(d.vatamt) AS vat, "
                      "SUM(d.CESSAMT), IFNULL(g.adj, 0), ROUND(ROUND(ROUND(SUM(d.Qty * d.Rate), 2) - "
                      "IFNULL(Rcpt.AddDiscount, 0) - IFNULL(Rcpt.CashDisc, 0) + ROUND(SUM(d.tax) + "
                      "SUM(d.tax2) + "
                      "SUM(d.ast), 2) + SUM(d.vatamt) + IFNULL(g.adj, 0), 2), 0), ABS(IFNULL(g.ro, 0)), "
                      "Rcpt.Remarks, Rcpt.RefNo, Rcpt.RegNo FROM TransactionMaster Rcpt "
                      "JOIN TransactionDetail d ON d.Code = Rcpt.Code JOIN depot dep ON dep.DCode = "
                      "Rcpt.dcode "
                      "JOIN AccountLedger Acc1 ON Acc1.LedCode = Rcpt.LedCodeDr "
                      "JOIN AccountLedger Acc2 ON Acc2.LedCode = Rcpt.LedCodeCr ") +
                      QString::fromLatin1(kBillSums) +
                      QStringLiteral("WHERE Rcpt.TransType = 'PI' AND Rcpt.Cancelled = 0 AND Rcpt.TransDate "
                                     "BETWEEN ? AND ? GROUP BY Rcpt.Code ORDER BY Rcpt.TransDate, Rcpt.VNo"),
                  period + period);
          }}},
        3);
    BenchFixture::compare(
        "DaySummary",
        {{"day build", [] { return PurchaseRegisters::daySummary(gConn, year()).rows.size(); }},
         {"day query",
          [&] {
              return query(
                  QString::fromLatin1(kGroupOnce) +
                  QStringLiteral(
                      "SELECT x.TransDate, x.DName, SUM(x.Amt), SUM(x.CashDisc), SUM(x.addDiscount), "
                      "SUM(x.tottax), SUM(x.adj), SUM(ABS(x.ro)), SUM(ROUND(ROUND(x.Amt - x.CashDisc - "
                      "x.addDiscount + x.adj, 2), 0)) FROM (SELECT Rcpt.Code, Rcpt.VNo, Rcpt.TransDate, "
                      "Rcpt.dcode, de.DName, Rcpt.Amt, SUM(IFNULL(td.Discamt, 0)) AS CashDisc, "
                      "IFNULL(Rcpt.AddDiscount, 0) AS addDiscount, IFNULL(Rcpt.tottax, 0) AS tottax, "
                      "IFNULL(g.adj, 0) AS adj, IFNULL(g.ro, 0) AS ro FROM TransactionMaster Rcpt "
                      "JOIN depot de ON de.DCode = Rcpt.dcode JOIN TransactionDetail td ON td.Code = "
                      "Rcpt.Code "
                      "JOIN Product pr ON pr.pCode = td.PCode ") +
                      QString::fromLatin1(kBillSums).replace(QLatin1String("am.LedCodeCr"),
                                                             QLatin1String("am.LedCodeDr")) +
                      QStringLiteral("WHERE Rcpt.TransType = 'PI' AND Rcpt.Cancelled = 0 AND Rcpt.TransDate "
                                     "BETWEEN ? AND ? GROUP BY Rcpt.Code) x GROUP BY x.TransDate, x.dcode "
                                     "ORDER BY x.TransDate, MIN(x.VNo)"),
                  period + period);
          }}},
        3);
    BenchFixture::run(argc, argv);

    std::printf("\nPurchase registers on %d bills\n", gBills);
    report("bill-wise summary", "bill build", "bill query", 1.3);
    report("day-wise summary", "day build", "day query", 1.3);
    gCompany.close();
    return 0;
}
