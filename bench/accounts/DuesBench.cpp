// Party balance and dues timings on 20,000 ledgers with 1,000,000 GeneralLedger
// lines and 50,000 sales bills, each against one hand-written grouped query
// returning the same figures:
//   - the debtor balances of "Sundry Debtors" and every group below it, with
//     the progress the debtors' window shows in a label as they are built;
//   - the pending dues of the debtors with their settling receipts (the hand
//     query gives the same figures: each bill's add/less, round-off and
//     additional discount, its settled sum and its receipts);
//   - the account balances of every ledger (opening, movement, closing).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each within 1.3x of its bare query. The ratios are printed at the end.

#include "BenchFixture.h"
#include "accounts/AccountBalances.h"
#include "accounts/PartyBalances.h"
#include "accounts/frmPartyBalance.h"
#include "accounts/PendingDues.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "platform/MsgBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kLedgers = 20000;
constexpr int kLines = 1000000;
constexpr int kBills = 50000;

Connection* gBenchConn = nullptr;
QString gDb;
const QDate kFrom(2026, 4, 1);
const QDate kTo(2027, 3, 31);

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("dues"), gDb);
    Connection& c = *gBenchConn;
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) "
                             "SELECT CONCAT('L', seq), CONCAT('Ledger ', seq), "
                             "ELT(1 + seq MOD 6, 9, 62, 24, 11, 31, 38) FROM seq_1_to_%1")
                  .arg(kLedgers));
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                             "DueDays, Cancelled) SELECT seq, 'SI', seq, DATE_ADD('2026-04-01', INTERVAL (seq MOD 300) DAY), "
                             "CONCAT('L', 1 + (seq * 6) MOD %2), 'L5', 100 + seq MOD 900, 30, 0 FROM seq_1_to_%1")
                  .arg(kBills)
                  .arg(kLedgers));
    // Lines in pairs over the year; every fifth pair a receipt naming a bill.
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) "
                             "SELECT DATE_ADD('2026-04-01', INTERVAL (seq MOD 365) DAY), 1 + seq MOD 2, "
                             "ELT(1 + seq MOD 10, 'JE', 'JE', 'CR', 'CR', 'SI', 'SI', 'PS', 'JP', 'JE', 'JE'), seq DIV 2, "
                             "CONCAT('L', 1 + (seq * 7919) MOD %2), "
                             "IF(seq MOD 2 = 0, (seq MOD 9973) / 100, NULL), IF(seq MOD 2 = 1, (seq MOD 9967) / 100, NULL), "
                             "IF(seq MOD 10 IN (2, 3), 'SI', NULL), IF(seq MOD 10 IN (2, 3), 1 + seq MOD %3, 0) "
                             "FROM seq_1_to_%1")
                  .arg(kLines)
                  .arg(kLedgers)
                  .arg(kBills));
}

qsizetype query(const QString& sql, const QVariantList& params) {
    return gBenchConn->openRecordset(sql, params).recordCount();
}

const char* const kBareDebtors =
    "SELECT l.LedCode, l.LedName, a.HeadName, l.CPerson, l.Address, SUM(g.DbAmt), SUM(g.CrAmt) "
    "FROM AccountLedger l JOIN AccountHead a ON a.HeadCode = l.HeadCode "
    "LEFT JOIN GeneralLedger g ON g.LedCode = l.LedCode AND g.VType NOT IN ('PP', 'PS') "
    "AND g.VDate <= ? WHERE l.HeadCode IN (9, 62) "
    "GROUP BY l.LedCode, l.LedName, a.HeadName, l.CPerson, l.Address";
// The same figures as the pending dues read: each bill with its additional
// discount, one walk of its voucher's lines for its add/less and round-off,
// and one of its settling lines for the settled sum and the receipts listed
// under it.
const char* const kBareDues =
    "SELECT t.Code, t.VNo, t.TransDate, l.LedName, t.DueDays, t.Amt, t.AddDiscount, "
    "(SELECT CONCAT(IFNULL(SUM(IF(a.blnAdjust = 1 AND a.LedCode <> IFNULL(t.LedCodeCr, '') "
    "AND a.LedCode <> IFNULL(t.LedCodeDr, ''), IFNULL(a.CrAmt, 0) - IFNULL(a.DbAmt, 0), NULL)), ''), '|', "
    "IFNULL(SUM(IF(a.LedCode = 'RO', IFNULL(a.CrAmt, 0) - IFNULL(a.DbAmt, 0), NULL)), '')) "
    "FROM GeneralLedger a WHERE a.VType = 'SI' AND a.VNo = t.VNo), "
    "(SELECT CONCAT(IFNULL(SUM(g.DbAmt), ''), '|', IFNULL(GROUP_CONCAT(IF(g.VType IN ('CR', 'BR') "
    "AND IFNULL(g.CrAmt, 0) = 0, CONCAT(g.VType, ' ', g.VNo, ' ', g.VDate, ' ', IFNULL(g.DbAmt, '')), NULL) "
    "ORDER BY CONCAT(g.VType, ' ', g.VNo), g.VDate SEPARATOR ';'), '')) FROM GeneralLedger g WHERE g.TVType = 'SI' "
    "AND g.TVNo = t.VNo) "
    "FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.LedCodeDr "
    "WHERE t.TransType = 'SI' AND t.Cancelled = 0 AND l.HeadCode <> 11 AND t.DueDays <> 0 "
    "AND DATE_ADD(t.TransDate, INTERVAL t.DueDays DAY) < ?";
const char* const kBareBalances =
    "SELECT l.LedCode, l.LedName, SUM(IF(g.VType = 'JP', IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0), 0)), "
    "SUM(IF(g.VDate >= ?, IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0), 0)), "
    "SUM(IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0)) FROM AccountLedger l "
    "LEFT JOIN GeneralLedger g ON g.LedCode = l.LedCode AND g.VDate <= ? "
    "GROUP BY l.LedCode, l.LedName";

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();
    // The debtors' window tells its progress in the viewer's label as the rows are built.
    QLabel loading;
    loading.show();

    BenchFixture::compare(
        "Debtors",
        {{"debtor balances",
          [&loading] {
              return qsizetype(PartyBalances::build(*gBenchConn, PartyBalances::Side::Debtors, 9, kTo, 2,
                                                    loadingLabelProgress(&loading))
                                   .rows.size());
          }},
         {"bare debtors", [] { return query(QString::fromLatin1(kBareDebtors), {kTo}); }}},
        5);
    BenchFixture::compare("Dues",
                          {{"pending dues",
                            [] {
                                const auto bills = PendingDues::overdueBills(*gBenchConn, true, kTo);
                                return qsizetype(
                                    PendingDues::lines(bills, true, kTo, Money::fromUnits(18), 2, false).size());
                            }},
                           {"bare dues", [] { return query(QString::fromLatin1(kBareDues), {kTo}); }}},
                          9);
    BenchFixture::compare(
        "Balances",
        {{"account balances", [] { return qsizetype(AccountBalances::all(*gBenchConn, kFrom, kTo).size()); }},
         {"bare balances", [] { return query(QString::fromLatin1(kBareBalances), {kFrom, kTo}); }}},
        5);
    BenchFixture::run(argc, argv);

    std::printf("\nParty balances and dues on %d ledgers, %d ledger lines, %d bills\n", kLedgers, kLines, kBills);
    BenchTiming::report("debtor balances", "debtor balances", "bare debtors", 1.3);
    BenchTiming::report("pending dues", "pending dues", "bare dues", 1.3);
    BenchTiming::report("account balances", "account balances", "bare balances", 1.3);
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
