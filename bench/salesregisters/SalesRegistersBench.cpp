// Sales register timings on a year of 200,000 bills with 1,000,000 lines (the
// bill count can be given as the first argument; five lines a bill), one bill
// in five with an add and a less line:
//   - the bill-wise summary against one hand-written aggregate query returning
//     the same bills with their depot, parties, totals and adjustments;
//   - the voucher-wise register with taxes against one query returning the
//     same lines with their bills and the bills' adjustments;
//   - the product-wise register with taxes against one query returning the
//     same lines with their product, bill, depot and parties.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "reports/SalesRegisters.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using BenchTiming::query;
using BenchTiming::report;

namespace {

// Rounds of each case: a register's time swings from round to round by up to
// a third on a quiet machine, so its median takes five rounds.
constexpr int kRounds = 5;

int gBills = 200000;
BenchFixture::Company gCompany;
const QDate kFrom(2009, 4, 1), kTo(2010, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("salesregisters"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    BenchFixture::Rows::parties(*s);
    BenchFixture::Rows::addLessLedgers(*s);
    s->execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode) SELECT CONCAT('P', seq), "
                              "CONCAT('Product ', seq), 'G1', CONCAT('M', seq MOD 20) FROM seq_1_to_500"));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, CashDisc, "
                   "AddDiscount, tottax, VatForFree, dcode, DueDays, Remarks, RefNo, Cancelled) "
                   "SELECT seq, 'SI', seq, DATE_ADD('2009-04-01', INTERVAL seq MOD 365 DAY), CONCAT('L', 1 + seq MOD 1000), "
                   "'SA', 100 + seq MOD 900, seq MOD 5, seq MOD 7, seq MOD 11, seq MOD 3, 1, 30, 'bill', seq, 0 "
                   "FROM seq_1_to_%1")
                   .arg(gBills));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, tax, tax2, "
                   "ast, vatamt, taxamt, cf) SELECT 1 + (seq - 1) DIV 5, 1 + (seq - 1) MOD 5, CONCAT('P', 1 + seq MOD 500), "
                   "1 + seq MOD 4, seq MOD 2, 'B1', 10 + seq MOD 90, seq MOD 3, seq MOD 4, 0, 0, 1 + seq MOD 5, "
                   "1 + seq MOD 9, 1 + seq MOD 3 FROM seq_1_to_%1")
                   .arg(gBills * 5));
    // Each bill's party and sales lines; one bill in five an add and a less line.
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 1, 'SI', VNo, LedCodeDr, Amt, NULL, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 2, 'SI', VNo, 'SA', NULL, Amt - IF(VNo MOD 5 = 0, 8, 0), 0 "
                              "FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 3, 'SI', VNo, 'AD', NULL, 10, 1 FROM TransactionMaster WHERE VNo MOD 5 = 0"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 4, 'SI', VNo, 'LS', 2, NULL, 1 FROM TransactionMaster WHERE VNo MOD 5 = 0"));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger", "Product", "AccountLedger"});
}

SalesReportCriteria yearCriteria(SalesTab tab) {
    SalesReportCriteria c;
    c.filters.kinds = {QStringLiteral("SI"), QStringLiteral("CS")};
    c.filters.from = kFrom;
    c.filters.to = kTo;
    c.tab = tab;
    c.heading = QStringLiteral("Sales");
    return c;
}

// The bills' adjustments: add lines less less lines, not the party's own.
const char* const kAdjustments =
    "LEFT JOIN (SELECT g.VType, g.VNo, SUM(CASE WHEN g.DbAmt IS NULL THEN g.CrAmt ELSE -g.DbAmt END) AS adj "
    "FROM GeneralLedger g JOIN AccountLedger al ON al.LedCode = g.LedCode WHERE g.blnAdjust <> 0 "
    "AND g.VDate BETWEEN ? AND ? GROUP BY g.VType, g.VNo) a ON a.VType = m.TransType AND a.VNo = m.VNo ";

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
        {{"bills build",
          [] { return SalesRegisters::billSummary(gConn, yearCriteria(SalesTab::Summary)).rows.size(); }},
         // The server would look up each bill's add/less lines one bill at a
         // time (its split, "lateral" plan of the grouped adjustments), some
         // 3-4 s of a year's query; the best hand-written query reads them in
         // one pass, as the summary itself does. Each bill's discount sums
         // its lines' (read by the bill's key) with its own.
         {"bills query",
          [&] {
              return query(
                  QStringLiteral(
                      "SET STATEMENT optimizer_switch = 'split_materialized=off' FOR "
                      "SELECT m.TransType, m.VNo, m.TransDate, dep.DName, dr.LedName, cr.LedName, "
                      "m.DueDays, m.Amt, (SELECT SUM(IFNULL(d.Discamt, 0)) FROM TransactionDetail d "
                      "JOIN Product p ON p.pCode = d.PCode WHERE d.Code = m.Code), m.AddDiscount, m.Remarks, "
                      "m.RefNo, IFNULL(a.adj, 0) FROM TransactionMaster m JOIN depot dep ON dep.DCode = m.dcode "
                      "JOIN AccountLedger dr ON dr.LedCode = m.LedCodeDr "
                      "JOIN AccountLedger cr ON cr.LedCode = m.LedCodeCr ") +
                      QString::fromLatin1(kAdjustments) +
                      QStringLiteral("WHERE m.TransType IN ('SI', 'CS') AND m.Cancelled = 0 AND m.TransDate "
                                     "BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM TransactionDetail d "
                                     "WHERE d.Code = m.Code) ORDER BY m.TransDate, m.VNo"),
                  period + period);
          }}},
        kRounds);

    BenchFixture::compare(
        "Vouchers",
        {{"vouchers build",
          [] {
              SalesReportCriteria c = yearCriteria(SalesTab::Voucher);
              c.taxApplicable = true;
              return SalesRegisters::voucherRegister(gConn, c).rows.size();
          }},
         {"vouchers query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT m.TransType, m.VNo, m.TransDate, dep.DName, dr.LedName, cr.LedName, "
                      "m.Amt, m.AddDiscount, m.VatForFree, IFNULL(a.adj, 0), d.SlNo, p.pName, "
                      "d.BatchCode, d.Qty, d.cf, d.FreeQty, d.Rate, d.Discamt, d.tax, d.tax2, d.ast, "
                      "d.vatamt, d.taxamt FROM TransactionMaster m "
                      "JOIN depot dep ON dep.DCode = m.dcode "
                      "JOIN AccountLedger dr ON dr.LedCode = m.LedCodeDr "
                      "JOIN AccountLedger cr ON cr.LedCode = m.LedCodeCr ") +
                      QString::fromLatin1(kAdjustments) +
                      QStringLiteral("JOIN TransactionDetail d ON d.Code = m.Code "
                                     "JOIN Product p ON p.pCode = d.PCode "
                                     "WHERE m.TransType IN ('SI', 'CS') AND m.Cancelled = 0 AND m.TransDate "
                                     "BETWEEN ? AND ? ORDER BY m.TransDate, m.VNo, d.SlNo"),
                  period + period);
          }}},
        kRounds);

    BenchFixture::compare(
        "Products",
        {{"products build",
          [] {
              SalesReportCriteria c = yearCriteria(SalesTab::Product);
              c.taxApplicable = true;
              return SalesRegisters::productRegister(gConn, c).rows.size();
          }},
         {"products query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT p.pCode, p.pName, d.Rate, d.BatchCode, d.Qty, d.FreeQty, m.DueDays, "
                      "d.Discamt, d.cf, m.TransType, m.VNo, m.TransDate, m.RefNo, dr.LedName, "
                      "cr.LedName, dep.DName, d.tax, d.tax2, d.ast, d.vatamt FROM TransactionDetail d "
                      "JOIN Product p ON p.pCode = d.PCode JOIN TransactionMaster m ON m.Code = d.Code "
                      "JOIN depot dep ON dep.DCode = m.dcode "
                      "JOIN AccountLedger dr ON dr.LedCode = m.LedCodeDr "
                      "JOIN AccountLedger cr ON cr.LedCode = m.LedCodeCr "
                      "WHERE m.TransType IN ('SI', 'CS') AND m.Cancelled = 0 AND m.TransDate "
                      "BETWEEN ? AND ? ORDER BY p.pCode, m.VNo, d.SlNo"),
                  period);
          }}},
        kRounds);

    BenchFixture::run(argc, argv);

    std::printf("\nSales registers on %d bills, %d lines\n", gBills, gBills * 5);
    report("bill-wise summary", "bills build", "bills query", 1.3);
    report("voucher-wise register with taxes", "vouchers build", "vouchers query", 1.3);
    report("product-wise register with taxes", "products build", "products query", 1.3);
    gCompany.close();
    return 0;
}
