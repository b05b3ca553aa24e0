// Ageing report timings on a year of 200,000 sales invoices of 20,000 debtors
// (the invoice count can be given as the first argument, the debtors a tenth
// of it), every second invoice half settled by a receipt tied to it, one in
// five with an add line, one debtor in ten with an opening balance and an
// untied receipt:
//   - the debtors' bill-wise ageing of Sundry Debtors against one hand-written
//     query giving each open invoice's outstanding amount and age column;
//   - the debtors' age-wise balance against its single grouped query.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: the bill-wise ageing within 1.5 times its query, the age-wise balance within 1.3.

#include "BenchFixture.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/AgeingReports.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::query;
using BenchTiming::report;

int gInvoices = 200000;
int gDebtors = 20000;
BenchFixture::Company gCompany;
const QDate kFrom(2025, 4, 1), kToday(2026, 3, 31);

void setUpDatabase() {
    Connection* s =
        gCompany.open(QStringLiteral("ageing"), {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    s->execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT CONCAT('L', seq), "
                              "CONCAT('Debtor ', seq), 9 FROM seq_1_to_%1")
                   .arg(gDebtors));
    s->execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('AD', 'Freight', 40)"));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, DueDays, "
                   "Cancelled) SELECT seq, 'SI', seq, DATE_ADD('2025-04-01', INTERVAL seq MOD 365 DAY), "
                   "CONCAT('L', 1 + seq MOD %1), 'SA', 100 + seq MOD 900, 30, 0 FROM seq_1_to_%2")
                   .arg(gDebtors)
                   .arg(gInvoices));
    s->execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf) "
                              "SELECT Code, 1, 'P1', 1, 'B1', Amt, 1 FROM TransactionMaster"));
    // Each invoice's party and sales lines; one in five an add line.
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 1, 'SI', VNo, LedCodeDr, Amt + IF(VNo MOD 5 = 0, 10, 0), NULL, 0 "
                              "FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 2, 'SI', VNo, 'SA', NULL, Amt, 0 FROM TransactionMaster"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                              "SELECT TransDate, 3, 'SI', VNo, 'AD', NULL, 10, 1 FROM TransactionMaster "
                              "WHERE VNo MOD 5 = 0"));
    // Every second invoice half received, a fortnight later, by a receipt tied to it.
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) "
                              "SELECT LEAST(DATE_ADD(TransDate, INTERVAL 14 DAY), '2026-03-31'), 1, 'CR', VNo, "
                              "LedCodeDr, NULL, Amt / 2, 'SI', VNo FROM TransactionMaster WHERE VNo MOD 2 = 0"));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) "
                              "SELECT LEAST(DATE_ADD(TransDate, INTERVAL 14 DAY), '2026-03-31'), 2, 'CR', VNo, 'CA', "
                              "Amt / 2, NULL, 'SI', VNo FROM TransactionMaster WHERE VNo MOD 2 = 0"));
    // One debtor in ten: an opening balance and an untied receipt.
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                              "SELECT '2025-04-01', seq, 'JP', 1, CONCAT('L', seq), 500, NULL FROM seq_1_to_%1 "
                              "WHERE seq MOD 10 = 0")
                   .arg(gDebtors));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                              "SELECT '2026-02-01', 1, 'CR', %2 + seq, CONCAT('L', seq), NULL, 50 FROM seq_1_to_%1 "
                              "WHERE seq MOD 10 = 0")
                   .arg(gDebtors)
                   .arg(gInvoices));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger", "AccountLedger"});
    gRoundOff = false;
}

AgeingCriteria debtors() {
    AgeingCriteria c;
    c.side = AgeingSide::Debtors;
    c.group = true;
    c.heads = clsAccount(gConn).headTree(9);
    c.choiceText = QStringLiteral("Sundry Debtors");
    c.unitText = QStringLiteral("Days");
    c.periodTexts = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120")};
    c.bounds = {30, 60, 90, 120};
    c.greater = true;
    c.today = kToday;
    c.periodFrom = kFrom;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    if (const int invoices = BenchFixture::sizeArgument(argc, argv, 0)) {
        gInvoices = invoices;
        gDebtors = std::max(1, gInvoices / 10);
    }
    setUpDatabase();
    const QList<qint16> heads = clsAccount(gConn).headTree(9);
    QString headMarks;
    QVariantList headValues;
    for (const qint16 h : heads) {
        headMarks += headMarks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        headValues << int(h);
    }

    BenchFixture::compare(
        "BillWise",
        {{"billwise build", [] { return AgeingReports::billWiseAgeing(gConn, debtors()).rows.size(); }},
         {"billwise query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT x.LedCodeDr, x.VNo, x.TransDate, x.Outstanding, "
                      "CASE WHEN DATEDIFF(?, x.TransDate) < 30 THEN 0 WHEN DATEDIFF(?, x.TransDate) < 60 "
                      "THEN 1 "
                      "WHEN DATEDIFF(?, x.TransDate) < 90 THEN 2 WHEN DATEDIFF(?, x.TransDate) < 120 THEN 3 "
                      "ELSE 4 END AS AgeColumn FROM ("
                      "SELECT t.LedCodeDr, t.VNo, t.TransDate, ROUND(t.Amt + COALESCE((SELECT SUM(CASE WHEN "
                      "a.DbAmt IS NULL THEN a.CrAmt ELSE -a.DbAmt END) FROM GeneralLedger a WHERE a.VType = "
                      "'SI' "
                      "AND a.VNo = t.VNo AND a.blnAdjust <> 0 AND a.LedCode <> t.LedCodeDr), 0), 2) - "
                      "COALESCE((SELECT SUM(COALESCE(s.CrAmt, 0) - COALESCE(s.DbAmt, 0)) FROM GeneralLedger "
                      "s "
                      "WHERE s.TVType = 'SI' AND s.TVNo = t.VNo AND s.LedCode = t.LedCodeDr AND s.VDate <= ? "
                      "AND s.VType NOT IN ('SI', 'SV')), 0) AS Outstanding "
                      "FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.LedCodeDr "
                      "WHERE t.TransType = 'SI' AND t.Cancelled = 0 AND t.TransDate <= ? AND l.HeadCode IN "
                      "(") +
                      headMarks + QStringLiteral(")) x WHERE x.Outstanding > 0"),
                  QVariantList{kToday, kToday, kToday, kToday, kToday, kToday} + headValues);
          }}});

    BenchFixture::compare(
        "AgeWise",
        {{"agewise build", [] { return AgeingReports::ageWiseBalance(gConn, debtors()).rows.size(); }},
         {"agewise query",
          [&] {
              const QDate d1 = kToday.addDays(-30), d2 = kToday.addDays(-60), d3 = kToday.addDays(-90),
                          d4 = kToday.addDays(-120);
              QVariantList values{d1, kToday, d2, d1, d3, d2, d4, d3, d4, kToday};
              values << headValues;
              const QString amount = QStringLiteral("COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0)");
              return query(
                  QStringLiteral("SELECT al.LedCode, al.LedName, "
                                 "SUM(CASE WHEN g.VDate >= ? AND g.VDate <= ? THEN %1 ELSE 0 END), "
                                 "SUM(CASE WHEN g.VDate >= ? AND g.VDate < ? THEN %1 ELSE 0 END), "
                                 "SUM(CASE WHEN g.VDate >= ? AND g.VDate < ? THEN %1 ELSE 0 END), "
                                 "SUM(CASE WHEN g.VDate >= ? AND g.VDate < ? THEN %1 ELSE 0 END), "
                                 "SUM(CASE WHEN g.VDate < ? THEN %1 ELSE 0 END) "
                                 "FROM AccountLedger al LEFT JOIN GeneralLedger g ON g.LedCode = al.LedCode "
                                 "AND g.VType NOT IN ('PP', 'PS') AND g.VDate <= ? WHERE al.HeadCode IN (")
                          .arg(amount) +
                      headMarks + QStringLiteral(") GROUP BY al.LedCode, al.LedName ORDER BY al.LedCode"),
                  values);
          }}},
        3);

    BenchFixture::run(argc, argv);

    std::printf("\nAgeing reports on %d invoices of %d debtors\n", gInvoices, gDebtors);
    report("debtors' bill-wise ageing", "billwise build", "billwise query", 1.5);
    report("debtors' age-wise balance", "agewise build", "agewise query", 1.3);
    gCompany.close();
    return 0;
}
