// Account analysis timings on 20,000 ledgers (the count can be given as the
// first argument) with 100 lines each, 2,000,000 in all: half on the
// ledgers, half on the cash or bank side, over a year of cash and bank
// receipts and payments, journal entries, opening journals and estimations;
// 200 account groups two deep, and 20 budgets, each with 20 group lines and
// 500 ledger lines:
//   - the all-ledgers cash movement analysis against one hand-written
//     aggregate giving the same columns (target: within 1.3 times);
//   - the all-budgets detail against one hand-written set-based query giving
//     each group line's budgeted ledgers of its tree with their spent
//     (target: within 1.5 times).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/BudgetReports.h"
#include "reports/CashMovementReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::query;
using BenchTiming::report;

int gLedgers = 20000;
BenchFixture::Company gCompany;
const QDate kFrom(2025, 7, 1), kTo(2025, 12, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("accountanalysis"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    s->execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) SELECT 1000 + seq, "
                              "CONCAT('Group ', seq), 36, 0 FROM seq_0_to_99"));
    s->execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) SELECT 1100 + seq, "
                              "CONCAT('Sub-group ', seq), 1000 + seq, 0 FROM seq_0_to_99"));
    s->execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT CONCAT('L', seq), "
                              "CONCAT('Ledger ', seq), 1000 + seq MOD 200 FROM seq_1_to_%1")
                   .arg(gLedgers));
    // Per voucher a party line and its cash or bank side.
    const int vouchers = gLedgers * 50;
    s->execute(QStringLiteral(
                   "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                   "SELECT DATE_ADD('2025-04-01', INTERVAL seq MOD 365 DAY), 1, "
                   "ELT(1 + seq MOD 7, 'CR', 'CP', 'BR', 'BP', 'JE', 'JP', 'PS'), seq, CONCAT('L', 1 + seq MOD %1), "
                   "IF(seq MOD 2 = 0, 10 + seq MOD 90, NULL), IF(seq MOD 2 = 1, 10 + seq MOD 90, NULL) "
                   "FROM seq_1_to_%2")
                   .arg(gLedgers)
                   .arg(vouchers));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                              "SELECT VDate, 2, VType, VNo, IF(VNo MOD 3 = 0, 'CA', 'BA'), CrAmt, DbAmt "
                              "FROM GeneralLedger WHERE SlNo = 1"));
    s->execute(QStringLiteral("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('BA', 'Bank', 10)"));
    s->execute(QStringLiteral("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) SELECT seq, CONCAT('BUDGET ', seq), "
                              "DATE_ADD('2025-04-01', INTERVAL (seq MOD 4) * 3 MONTH), "
                              "DATE_ADD('2025-06-30', INTERVAL (seq MOD 4) * 3 MONTH) FROM seq_1_to_20"));
    s->execute(QStringLiteral("INSERT INTO BudgetDet (BCode, SlNo, HeadCode, Amount) SELECT b.seq, h.seq, "
                              "1000 + (b.seq + h.seq) MOD 100, 1000 FROM seq_1_to_20 b, seq_1_to_20 h"));
    s->execute(QStringLiteral("INSERT INTO BudgetDet (BCode, SlNo, LedCode, Amount) SELECT b.seq, 100 + l.seq, "
                              "CONCAT('L', 1 + (b.seq * 977 + l.seq * 31) MOD %1), 500 FROM seq_1_to_20 b, seq_1_to_500 l")
                   .arg(gLedgers));
    gCompany.ready({"GeneralLedger", "AccountLedger", "AccountHead", "BudgetDet", "BudgetMaster"});
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gLedgers = BenchFixture::sizeArgument(argc, argv, gLedgers);
    setUpDatabase();

    BenchFixture::compare(
        "CashMovement",
        {{"cash movement build",
          [] {
              CashMovementReport::Choice c;
              c.scope = CashMovementReport::Scope::All;
              c.from = kFrom;
              c.to = kTo;
              return CashMovementReport::build(gConn, c)->rows.size();
          }},
         {"cash movement query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT l.LedName, m.Opening, m.CR, m.CP, m.BR, m.BP, IFNULL(j.J, 0), m.Closing "
                      "FROM AccountLedger l LEFT JOIN (SELECT LedCode, "
                      "SUM(IF(VType = 'JP', IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0), 0)) AS Opening, "
                      "SUM(IF(VType = 'CR' AND VDate >= ?, IFNULL(CrAmt, 0), 0)) AS CR, "
                      "SUM(IF(VType = 'CP' AND VDate >= ?, IFNULL(DbAmt, 0), 0)) AS CP, "
                      "SUM(IF(VType = 'BR' AND VDate >= ?, IFNULL(CrAmt, 0), 0)) AS BR, "
                      "SUM(IF(VType = 'BP' AND VDate >= ?, IFNULL(DbAmt, 0), 0)) AS BP, "
                      "SUM(IF(VType IN ('PP', 'PS'), 0, IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0))) AS Closing "
                      "FROM GeneralLedger WHERE VDate <= ? GROUP BY LedCode) m ON m.LedCode = l.LedCode "
                      "LEFT JOIN (SELECT v.LedCode, SUM(IFNULL(c.DbAmt, 0) - IFNULL(c.CrAmt, 0)) AS J FROM "
                      "(SELECT DISTINCT LedCode, VNo FROM GeneralLedger WHERE VType = 'JE' AND VDate BETWEEN "
                      "? AND ?) v "
                      "JOIN GeneralLedger c ON c.VType = 'JE' AND c.VNo = v.VNo JOIN AccountLedger cl ON "
                      "cl.LedCode = c.LedCode AND cl.HeadCode IN (10, 11) GROUP BY v.LedCode) j ON j.LedCode "
                      "= l.LedCode "
                      "WHERE l.HeadCode <> 11 ORDER BY l.LedName"),
                  {kFrom, kFrom, kFrom, kFrom, kTo, kFrom, kTo});
          }}});

    BenchFixture::compare(
        "BudgetDetail",
        {{"budget detail build",
          [] {
              BudgetReports::Choice c;
              c.detail = true;
              c.today = QDate(2026, 3, 31);
              return BudgetReports::build(gConn, c).report.rows.size();
          }},
         {"budget detail query", [&] {
              return query(QStringLiteral(
                  "WITH RECURSIVE tree (root, head) AS (SELECT HeadCode, HeadCode FROM AccountHead UNION ALL "
                  "SELECT t.root, h.HeadCode FROM tree t JOIN AccountHead h ON h.UnderHead = t.head) "
                  "SELECT m.BName, gh.HeadName, ld.LedName, d.Amount, "
                  "(SELECT IFNULL(SUM(g.DbAmt), 0) - IFNULL(SUM(g.CrAmt), 0) FROM GeneralLedger g WHERE "
                  "g.LedCode = d.LedCode "
                  "AND g.VDate BETWEEN m.StDate AND m.EdDate AND g.VType NOT IN ('PP', 'PS')) "
                  "FROM BudgetDet gd JOIN BudgetMaster m ON m.BCode = gd.BCode JOIN AccountHead gh ON "
                  "gh.HeadCode = gd.HeadCode "
                  "JOIN tree t ON t.root = gd.HeadCode JOIN AccountLedger ld ON ld.HeadCode = t.head "
                  "JOIN BudgetDet d ON d.BCode = gd.BCode AND d.LedCode = ld.LedCode "
                  "WHERE gd.HeadCode IS NOT NULL ORDER BY gd.BCode, gd.BudgetDetID, d.BudgetDetID"));
          }}});

    BenchFixture::run(argc, argv);

    std::printf("\nAccount analyses on %d ledgers, %d ledger lines\n", gLedgers, gLedgers * 100);
    report("all-ledgers cash movement", "cash movement build", "cash movement query", 1.3);
    report("all-budgets detail", "budget detail build", "budget detail query", 1.5);
    gCompany.close();
    return 0;
}
