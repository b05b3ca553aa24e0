// Book timings on a book of entries of 1,000,000 GeneralLedger lines over a
// year (the count can be given as the first argument), 200,000 of them on the
// ledger "L1" and 100,000 on the cash ledger "CA":
//   - the ledger statement of L1, every ledger's statement and the cash book,
//     each against one hand-written query returning the same lines with their
//     running balance (a window function), under the same sort setting as the
//     program's statements (LedgerStatement::kLinesSortedWhole);
//   - the day-book summary by voucher type of the year against one grouped query
//     of the day's sums it needs (plain lines, adjustments, round-off).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "accounts/CashBookRows.h"
#include "accounts/DayBook.h"
#include "accounts/LedgerStatement.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using BenchTiming::query;
using BenchTiming::report;

namespace {

int gLines = 1000000;
BenchFixture::Company gCompany;
const QDate kFrom(2009, 4, 1), kTo(2010, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("books"));
    s->execute(QStringLiteral("DELETE FROM GeneralLedger"));
    BenchFixture::Rows::parties(*s);
    // One line in five on L1, one in ten on the cash ledger, the rest spread
    // over the other ledgers; types, numbers and days cycle through the year.
    s->execute(QStringLiteral(
                   "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt, Narration, "
                   "blnAdjust) SELECT DATE_ADD('2009-04-01', INTERVAL seq MOD 365 DAY), 1 + seq MOD 3, "
                   "ELT(1 + seq MOD 6, 'SI', 'PI', 'CR', 'CP', 'JE', 'SR'), seq DIV 3, "
                   "CASE WHEN seq MOD 5 = 0 THEN 'L1' WHEN seq MOD 10 = 1 THEN 'CA' "
                   "ELSE CONCAT('L', 2 + seq MOD 999) END, 'Line', "
                   "IF(seq MOD 2 = 0, 1 + seq MOD 997, NULL), IF(seq MOD 2 = 1, 1 + seq MOD 991, NULL), NULL, "
                   "IF(seq MOD 50 = 0, 1, 0) FROM seq_1_to_%1")
                   .arg(gLines));
    gCompany.ready({"GeneralLedger"});
}

const char* const kRunning =
    "SELECT LedCode, CONCAT(VType, ' - ', VNo), Particulars, IFNULL(DbAmt, 0), IFNULL(CrAmt, 0), Narration, VDate, "
    "SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) OVER (PARTITION BY LedCode ORDER BY VDate, VType, VNo, SlNo) "
    "FROM GeneralLedger WHERE VType NOT IN ('PP', 'PS') AND VDate BETWEEN ? AND ? ";

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gLines = BenchFixture::sizeArgument(argc, argv, gLines);
    MsgBox::setHandler([](const MsgBox::Request& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(MsgBox::Ok);
    });
    setUpDatabase();

    const QVariantList period{kFrom, kTo};
    // The program's line statements carry kLinesSortedWhole (the lines sorted
    // with their columns, not read again after the sort); the queries are
    // given it too, so that both sides sort under one setting.
    const QString running = LedgerStatement::kLinesSortedWhole + QString::fromLatin1(kRunning);
    BenchFixture::compare(
        "OneLedger",
        {{"one build",
          [] { return LedgerStatement::oneLedger(gConn, QStringLiteral("L1"), kFrom, kTo).size(); }},
         {"one query",
          [&] {
              return query(running +
                               QStringLiteral("AND LedCode = ? ORDER BY VDate, VType, VNo, SlNo"),
                           period + QVariantList{QStringLiteral("L1")});
          }}},
        // The first comparison after the fill: each side run once untimed
        // first, so that neither is timed against the pages the fill left
        // to the server; its query (a temporary table of the lines for the
        // window) swings from round to round: seven rounds.
        7, true);
    BenchFixture::compare(
        "AllLedgers",
        {{"all build", [] { return LedgerStatement::manyLedgers(gConn, {}, true, kFrom, kTo).size(); }},
         {"all query", [&] {
              return query(running +
                               QStringLiteral("ORDER BY LedCode, VDate, VType, VNo, SlNo"),
                           period);
          }}});
    BenchFixture::compare(
        "CashBook",
        {{"cash build", [] { return CashBookRows::rows(gConn, QStringLiteral("CA"), kFrom, kTo).size(); }},
         {"cash query",
          [&] {
              return query(running +
                               QStringLiteral("AND LedCode = ? ORDER BY VDate, VType, VNo, SlNo"),
                           period + QVariantList{QStringLiteral("CA")});
          }}},
        7);
    BenchFixture::compare(
        "DaySummary",
        {{"summary build", [] { return DayBook::summaryByType(gConn, kFrom, kTo).size(); }},
         {"summary query",
          [&] {
              // The day's sums the summary needs (plain lines, adjustments,
              // round-off) in one grouped query.
              return query(
                  QStringLiteral(
                      "SELECT VDate, VType, SUM(IF(blnAdjust = 0, 1, 0)), SUM(IF(blnAdjust = 0, DbAmt, 0)), "
                      "SUM(IF(blnAdjust = 0, CrAmt, 0)), SUM(IF(blnAdjust <> 0, DbAmt, 0)), "
                      "SUM(IF(blnAdjust <> 0, CrAmt, 0)), SUM(IF(LedCode = 'RO', DbAmt, 0)), "
                      "SUM(IF(LedCode = 'RO', CrAmt, 0)) FROM GeneralLedger WHERE VDate BETWEEN ? AND ? "
                      "GROUP BY VDate, VType ORDER BY VDate, VType"),
                  period);
          }}},
        // Its query's time swings most from round to round: more rounds, so
        // that two runs' medians agree.
        7);
    BenchFixture::run(argc, argv);

    std::printf("\nBooks on %d lines\n", gLines);
    report("ledger statement of L1", "one build", "one query", 1.3);
    report("all ledgers", "all build", "all query", 1.3);
    report("cash book", "cash build", "cash query", 1.3);
    report("day-book summary by type", "summary build", "summary query", 1.3);
    gCompany.close();
    return 0;
}
