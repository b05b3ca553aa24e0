// User-wise report timings on a year of 200,000 sales bills of one login with
// 1,000,000 lines (the bill count can be given as the first argument; five
// lines a bill), and a tenth as many of another login's, one bill in five with
// an add and a less line:
//   - the voucher-wise sales register of the first login against one
//     hand-written query returning the same lines with their bills, depots,
//     parties and the bills' adjustment sums.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/UserReports.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::query;
using BenchTiming::report;

int gBills = 200000;
BenchFixture::Company gCompany;
const QDate kFrom(2025, 4, 1), kTo(2026, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("userreports"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    BenchFixture::Rows::parties(*s);
    BenchFixture::Rows::addLessLedgers(*s);
    BenchFixture::Rows::productsOfOneGroup(*s);
    // The first login's bills, then a tenth as many of another's.
    const int others = gBills / 10;
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                   "AddDiscount, dcode, Remarks, Cancelled, UserId) "
                   "SELECT seq, IF(seq MOD 10 = 0, 'CS', 'SI'), seq, DATE_ADD('2025-04-01', INTERVAL seq MOD 365 DAY), "
                   "CONCAT('L', 1 + seq MOD 1000), 'SA', 100 + seq MOD 900, seq MOD 7, 1, 'bill', 0, "
                   "IF(seq > %1, 'CLERK2', 'CLERK1') FROM seq_1_to_%2")
                   .arg(gBills)
                   .arg(gBills + others));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, tax, tax2, "
                   "ast, vatamt, CESSAMT, grsamt, cf) SELECT 1 + (seq - 1) DIV 5, 1 + (seq - 1) MOD 5, "
                   "CONCAT('P', 1 + seq MOD 500), 1 + seq MOD 4, seq MOD 2, 'B1', 10 + seq MOD 90, seq MOD 3, seq MOD 4, "
                   "0, 0, 1 + seq MOD 5, 0, 20 + seq MOD 70, 1 + seq MOD 3 FROM seq_1_to_%1")
                   .arg((gBills + others) * 5));
    // Each bill's party and sales lines; one invoice in five an add and a less line
    // (counter sales have none).
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 1, TransType, VNo, LedCodeDr, Amt, NULL, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 2, TransType, VNo, 'SA', NULL, "
                              "Amt - IF(VNo MOD 5 = 0 AND TransType = 'SI', 8, 0), 0 "
                              "FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 3, TransType, VNo, 'AD', NULL, 10, 1 FROM TransactionMaster "
                              "WHERE VNo MOD 5 = 0 AND TransType = 'SI'"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 4, TransType, VNo, 'LS', 2, NULL, 1 FROM TransactionMaster "
                              "WHERE VNo MOD 5 = 0 AND TransType = 'SI'"));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger", "Product", "AccountLedger"});
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gBills = BenchFixture::sizeArgument(argc, argv, gBills);
    setUpDatabase();

    BenchFixture::compare(
        "Vouchers",
        {{"vouchers build",
          [] {
              UserReportCriteria c;
              c.side = UserSide::Sales;
              c.report = UserReportCriteria::Report::Vouchers;
              c.filters.kinds = {QStringLiteral("SI"), QStringLiteral("CS")};
              c.filters.from = kFrom;
              c.filters.to = kTo;
              c.filters.user = QStringLiteral("CLERK1");
              c.heading = QStringLiteral("Sales");
              return UserReports::vouchers(gConn, c).rows.size();
          }},
         {"vouchers query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT m.TransType, m.VNo, m.TransDate, dep.DName, dr.LedName, cr.LedName, m.Amt, "
                      "m.AddDiscount, m.Remarks, IFNULL(a.adj, 0), d.SlNo, p.pName, d.BatchCode, d.Rate, "
                      "d.cf, d.Qty, "
                      "d.FreeQty, d.Discamt, d.tax, d.tax2, d.ast, d.vatamt, d.CESSAMT, d.grsamt "
                      "FROM TransactionMaster m JOIN depot dep ON dep.DCode = m.dcode "
                      "JOIN AccountLedger dr ON dr.LedCode = m.LedCodeDr "
                      "JOIN AccountLedger cr ON cr.LedCode = m.LedCodeCr "
                      "LEFT JOIN (SELECT g.VType, g.VNo, SUM(CASE WHEN g.DbAmt IS NULL THEN g.CrAmt ELSE "
                      "-g.DbAmt "
                      "END) AS adj FROM GeneralLedger g JOIN AccountLedger al ON al.LedCode = g.LedCode "
                      "WHERE g.blnAdjust <> 0 GROUP BY g.VType, g.VNo) a ON a.VType = m.TransType AND a.VNo "
                      "= m.VNo "
                      "JOIN TransactionDetail d ON d.Code = m.Code JOIN Product p ON p.pCode = d.PCode "
                      "WHERE m.TransType IN ('SI', 'CS') AND m.Cancelled = 0 AND m.TransDate BETWEEN ? AND ? "
                      "AND m.UserId = ? ORDER BY m.TransDate, m.VNo, d.SlNo"),
                  {kFrom, kTo, QStringLiteral("CLERK1")});
          }}});

    BenchFixture::run(argc, argv);

    std::printf("\nUser-wise report on %d bills, %d lines of one login\n", gBills, gBills * 5);
    report("voucher-wise sales register", "vouchers build", "vouchers query", 1.3);
    gCompany.close();
    return 0;
}
