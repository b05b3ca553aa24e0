// Final accounts timings on 20,000 ledgers with 1,000,000 GeneralLedger lines
// and 100,000 batches in stock:
//   - the bare aggregate (the floor): every ledger's debits and credits up to a
//     date, grouped by ledger, read into a recordset;
//   - the trial balance, the profit and loss account in summary and the
//     balance sheet in summary, each built whole;
//   - the bare valuation (the floor of the closing stock): the receipt walk as
//     one SQL statement with window functions;
//   - GiveClosingStockValue.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: each statement within 1.3x of the bare aggregate; the closing stock
// within 1.5x of the bare valuation. The ratios are printed at the end.

#include "BenchFixture.h"
#include "accounts/BalanceSheet.h"
#include "accounts/ProfitLoss.h"
#include "accounts/TrialBalance.h"
#include "core/db/Connection.h"
#include "core/stock/ClosingStock.h"
#include "platform/MsgBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kLedgers = 20000;
constexpr int kLines = 1000000;
constexpr int kBatches = 100000;

Connection* gBenchConn = nullptr;
QString gDb;
const QDate kFrom(2026, 4, 1);
const QDate kTo(2027, 3, 31);

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("accounts"), gDb);
    Connection& c = *gBenchConn;
    // Ledgers spread over the heads of both trees (debtors and creditors included).
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) "
                             "SELECT CONCAT('L', seq), CONCAT('Ledger ', seq), "
                             "ELT(1 + seq MOD 12, 9, 24, 11, 10, 17, 31, 38, 51, 35, 62, 26, 46) "
                             "FROM seq_1_to_%1")
                  .arg(kLedgers));
    // Lines in pairs over the year, every tenth pair an estimation.
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                             "SELECT DATE_ADD('2026-04-01', INTERVAL (seq MOD 365) DAY), 1 + seq MOD 2, "
                             "IF(seq MOD 20 < 2, 'PS', 'JE'), seq DIV 2, CONCAT('L', 1 + (seq * 7919) MOD %2), "
                             "IF(seq MOD 2 = 0, (seq MOD 9973) / 100, NULL), IF(seq MOD 2 = 1, (seq MOD 9967) / 100, NULL) "
                             "FROM seq_1_to_%1")
                  .arg(kLines)
                  .arg(kLedgers));
    c.execute(QStringLiteral("INSERT INTO ProductGroup (GpCode, GpName) VALUES ('G', 'General')"));
    c.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', seq), CONCAT('Product ', seq), "
                             "'G' FROM seq_1_to_%1")
                  .arg(kBatches / 10));
    c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Purchase) "
                             "SELECT '2026-05-01', CONCAT('P', 1 + seq MOD %2), CONCAT('B', seq), 1, 20 "
                             "FROM seq_1_to_%1")
                  .arg(kBatches)
                  .arg(kBatches / 10));
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Cancelled) "
                             "SELECT seq, 'PI', seq, '2026-05-01', 0 FROM seq_1_to_%1")
                  .arg(kBatches));
    c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty, cf, Rate, Bonus) "
                             "SELECT seq, s.n, CONCAT('P', 1 + seq MOD %2), CONCAT('B', seq), 8, 0, 1, 3 + s.n, 0 "
                             "FROM seq_1_to_%1 JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) s")
                  .arg(kBatches)
                  .arg(kBatches / 10));
}

const char* const kBareAggregate =
    "SELECT l.LedCode, l.HeadCode, SUM(g.DbAmt), SUM(g.CrAmt) FROM AccountLedger l "
    "JOIN GeneralLedger g ON g.LedCode = l.LedCode WHERE g.VDate <= ? "
    "AND g.VType NOT IN ('PP','PS') GROUP BY l.LedCode, l.HeadCode";
const char* const kBareValuation =
    "SELECT SUM(LEAST(GREATEST(s.Bal - (r.Cum - r.BaseQty), 0), r.BaseQty) * r.Rate / r.cf) FROM "
    "(SELECT PCode, BatchCode, SUM(OS + Purchase + SR + IReceipt + EX) - SUM(Sales + PR + IIssue + SH + DMG) "
    "AS Bal FROM Inventory WHERE InvDate <= '2027-03-31' GROUP BY PCode, BatchCode HAVING Bal > 0) s "
    "JOIN (SELECT d.PCode, d.BatchCode, d.Rate, d.cf, SUM((d.Qty + IFNULL(d.FreeQty, 0)) * d.cf) AS BaseQty, "
    "SUM(SUM((d.Qty + IFNULL(d.FreeQty, 0)) * d.cf)) OVER (PARTITION BY d.PCode, d.BatchCode "
    "ORDER BY d.Bonus, d.Rate, d.cf) AS Cum FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
    "WHERE m.Cancelled = 0 AND m.TransDate BETWEEN '2026-04-01' AND '2027-03-31' "
    "AND m.TransType IN ('OS','PI','SR','IR','EX') GROUP BY d.PCode, d.BatchCode, d.Bonus, d.Rate, d.cf) r "
    "ON r.PCode = s.PCode AND r.BatchCode = s.BatchCode WHERE r.cf <> 0";

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    MsgBox::setHandler([](const MsgBox::Request& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(MsgBox::Ok);
    });
    setUpDatabase();

    // The three statements and the aggregate they stand on, in turn; the
    // balance sheet reads the books twice (up to the date, and from the period start).
    BenchFixture::compare(
        "Statements",
        {{"trial balance", [] { return qsizetype(TrialBalance::build(*gBenchConn, kTo).rows.size()); }},
         {"profit and loss", [] { return qsizetype(ProfitLoss::summary(*gBenchConn, kFrom, kTo, Money()).rows.size()); }},
         {"balance sheet",
          [] { return qsizetype(BalanceSheet::summary(*gBenchConn, kFrom, kTo, Money()).rows().size()); }},
         {"bare aggregate",
          [] { return qsizetype(gBenchConn->openRecordset(QString::fromLatin1(kBareAggregate), {kTo}).recordCount()); }}},
        5);
    BenchFixture::compare("ClosingStock",
                          {{"closing stock",
                            [] { return qsizetype(GiveClosingStockValue(*gBenchConn, kFrom, kTo).isZero()); }},
                           {"bare valuation", [] {
                                return qsizetype(gBenchConn->scalar(QString::fromLatin1(kBareValuation)).isValid());
                            }}},
                          5);
    BenchFixture::run(argc, argv);

    std::printf("\nFinal accounts on %d ledgers, %d ledger lines, %d batches\n", kLedgers, kLines, kBatches);
    for (const char* name : {"trial balance", "profit and loss", "balance sheet"})
        BenchTiming::report(name, name, "bare aggregate", 1.3, "bare aggregate");
    BenchTiming::report("closing stock", "closing stock", "bare valuation", 1.5, "bare valuation");
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
