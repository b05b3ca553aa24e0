// Party-wise sales summaries on a year of 200,000 sales invoices (the count can
// be given as the first argument) with five lines each, by 20 salesmen, every
// invoice billed to one of 60 working companies (20 without an insurer, 40
// filed in two insurance groups), one in five with an add and a less line, one
// in fifty cancelled:
//   - the salesman-wise summary of all salesmen by name against one aggregate
//     query giving each invoice's quantity, free quantity, cash discount and
//     net amount with the salesman and grand totals (WITH ROLLUP);
//   - the company-wise summary of all working companies against one aggregate
//     query giving each bill's figures with the company and grand totals.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/CompanyReports.h"
#include "reports/SalesmanReports.h"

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
    Connection* s = gCompany.open(QStringLiteral("partysales"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    s->execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES "
                              "(611, 'Star Health', 61, 0), (612, 'United Insurance', 61, 0)"));
    BenchFixture::Rows::parties(*s);
    s->execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT CONCAT('W', seq), "
                              "CONCAT('Works ', seq), CASE WHEN seq <= 20 THEN 62 WHEN seq <= 40 THEN 611 ELSE 612 END "
                              "FROM seq_1_to_60"));
    BenchFixture::Rows::addLessLedgers(*s);
    s->execute(QStringLiteral("INSERT INTO employee (Empid, EmpName, Dept, SalesMan) SELECT CONCAT('E', seq), "
                              "CONCAT('Salesman ', seq), 'Sales', 1 FROM seq_1_to_20"));
    BenchFixture::Rows::productsOfOneGroup(*s);
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, CompanyLed, "
                   "Amt, CompDisc, CompContribution, CashDisc, AddDiscount, Repcode, dcode, Cancelled) "
                   "SELECT seq, 'SI', seq, DATE_ADD('2025-04-01', INTERVAL seq MOD 365 DAY), CONCAT('L', 1 + seq MOD 1000), "
                   "'SA', CONCAT('W', 1 + seq MOD 60), 100 + seq MOD 900, seq MOD 5, 50 + seq MOD 50, seq MOD 3, "
                   "IF(seq MOD 5 = 0, 2, 0), CONCAT('E', 1 + seq MOD 20), 1, IF(seq MOD 50 = 0, 1, 0) "
                   "FROM seq_1_to_%1")
                   .arg(gBills));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, grsamt, cf) "
                   "SELECT 1 + (seq - 1) DIV 5, 1 + (seq - 1) MOD 5, CONCAT('P', 1 + seq MOD 500), 1 + seq MOD 4, "
                   "seq MOD 2, 'B1', 10 + seq MOD 90, 20 + seq MOD 70, 1 + seq MOD 3 FROM seq_1_to_%1")
                   .arg(gBills * 5));
    // Each invoice's party and sales lines; one in five an add and a less line.
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 1, TransType, VNo, LedCodeDr, Amt, NULL, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 2, TransType, VNo, 'SA', NULL, Amt - IF(VNo MOD 5 = 0, 8, 0), 0 "
                              "FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 3, TransType, VNo, 'AD', NULL, 10, 1 FROM TransactionMaster "
                              "WHERE VNo MOD 5 = 0"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 4, TransType, VNo, 'LS', 2, NULL, 1 FROM TransactionMaster "
                              "WHERE VNo MOD 5 = 0"));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger", "Product", "AccountLedger", "employee"});
    gRoundOff = false;
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gBills = BenchFixture::sizeArgument(argc, argv, gBills);
    setUpDatabase();

    BenchFixture::compare("Salesman", {{"salesman build", [] {
        SalesmanReports::Criteria c;
        c.from = kFrom;
        c.to = kTo;
        c.heading = QStringLiteral("between 01/Apr/2025 and 31/Mar/2026");
        return SalesmanReports::salesSummary(gConn, c).rows.size();
    }},
                                  {"salesman query", [&] {
        // Each invoice, then each salesman's and the grand totals. The server
        // would look up each invoice's lines and add/less lines one invoice at
        // a time (its split, "lateral" plan of the grouped tables); the best
        // hand-written query groups each table once, the same rows some 2 s
        // sooner.
        return query(QStringLiteral(
                         "SET STATEMENT optimizer_switch = 'split_materialized=off' FOR "
                         "SELECT i.name, i.Code, MAX(i.TransDate), MAX(i.dname), SUM(i.Qty), SUM(i.FreeQty), "
                         "SUM(i.discount), SUM(i.net) FROM (SELECT tm.Code, tm.TransDate, e.EmpName AS name, "
                         "dp.DName AS dname, ds.Qty, ds.FreeQty, IFNULL(tm.CashDisc, 0) AS discount, "
                         "ds.amt + IFNULL(a.adj, 0) - IFNULL(tm.AddDiscount, 0) AS net FROM TransactionMaster tm "
                         "JOIN (SELECT d.Code, SUM(d.Qty * d.cf) AS Qty, SUM(IFNULL(d.FreeQty, 0)) AS FreeQty, "
                         "SUM(IFNULL(d.grsamt, 0)) AS amt FROM TransactionDetail d GROUP BY d.Code) ds "
                         "ON ds.Code = tm.Code JOIN depot dp ON dp.DCode = tm.dcode "
                         "JOIN AccountLedger l ON l.LedCode = tm.LedCodeDr JOIN employee e ON e.Empid = tm.Repcode "
                         "LEFT JOIN (SELECT g.VType, g.VNo, SUM(CASE WHEN g.DbAmt IS NULL THEN g.CrAmt ELSE -g.DbAmt "
                         "END) AS adj FROM GeneralLedger g JOIN AccountLedger al ON al.LedCode = g.LedCode "
                         "WHERE g.blnAdjust <> 0 GROUP BY g.VType, g.VNo) a ON a.VType = tm.TransType AND a.VNo = tm.VNo "
                         "WHERE tm.TransType = 'SI' AND tm.Cancelled = 0 AND tm.TransDate BETWEEN ? AND ?) i "
                         "GROUP BY i.name, i.Code WITH ROLLUP"),
                     {kFrom, kTo});
    }}});

    BenchFixture::compare("Company", {{"company build", [] {
        CompanyReports::Criteria c;
        c.from = kFrom;
        c.to = kTo;
        c.heading = QStringLiteral("  from 01/Apr/2025 to 31/Mar/2026");
        return CompanyReports::summary(gConn, c).rows.size();
    }},
                                  {"company query", [&] {
        // Each bill, then each company's and the grand totals.
        return query(QStringLiteral(
                         "SELECT cl.LedName, m.VNo, SUM(IFNULL(m.CompDisc, 0)), SUM(IFNULL(m.Amt, 0)), "
                         "SUM(IFNULL(m.CompContribution, 0)), SUM(IFNULL(m.Amt, 0) - IFNULL(m.CompContribution, 0)) "
                         "FROM TransactionMaster m JOIN AccountLedger cl ON cl.LedCode = m.CompanyLed "
                         "WHERE EXISTS (SELECT 1 FROM TransactionDetail d WHERE d.Code = m.Code) "
                         "AND m.TransType = 'SI' AND m.Cancelled = 0 AND m.TransDate BETWEEN ? AND ? "
                         "AND m.CompanyLed <> '' AND m.CompanyLed <> '0' GROUP BY cl.LedName, m.VNo WITH ROLLUP"),
                     {kFrom, kTo});
    }}});

    BenchFixture::run(argc, argv);

    std::printf("\nParty-wise sales summaries on %d invoices, %d lines\n", gBills, gBills * 5);
    report("salesman-wise summary", "salesman build", "salesman query", 1.3);
    report("company-wise summary", "company build", "company query", 1.3);
    gCompany.close();
    return 0;
}
