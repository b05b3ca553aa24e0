// Ageing report timings on a year of 200,000 sales invoices of 20,000 debtors
// (the invoice count can be given as the first argument, the debtors a tenth
// of it), every second invoice half settled by a receipt tied to it, one in
// five with an add line, one debtor in ten with an opening balance and an
// untied receipt, one in a hundred with its opening as opening bills:
//   - the debtors' bill-wise ageing of Sundry Debtors against one hand-written
//     query giving the same figures: the debtors' balances and each one's open
//     invoices, opening bills and untied lines with their ages and columns;
//   - the debtors' age-wise balance against its single grouped query.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: the bill-wise ageing within 1.5 times its query, the age-wise balance within 1.3.

#include "BenchFixture.h"
#include "BenchRows.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/AgeingReports.h"
#include "reports/BookRows.h"
#include "reports/ReportCells.h"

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
    // One debtor in a hundred holds its opening as two opening bills (300, of
    // which a receipt tied to it took 100, and 150), 50 of the 500 unbilled.
    s->execute(QStringLiteral("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, "
                              "VDate, Balance) SELECT 2 * seq + k, CONCAT('L', seq), 1 + k, CONCAT('OB', 1 + k), 'SI', "
                              "'Dr', IF(k = 0, 300, 150), IF(k = 0, '2025-03-15', '2025-01-01'), IF(k = 0, 200, 150) "
                              "FROM seq_1_to_%1 JOIN (SELECT 0 AS k UNION ALL SELECT 1) b WHERE seq MOD 100 = 0")
                   .arg(gDebtors));
    s->execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, "
                              "TVNo, TVBillNo) SELECT '2025-05-20', 1, 'CR', 2 * %2 + seq, CONCAT('L', seq), NULL, 100, "
                              "'OB-SI', 1, 'OB1' FROM seq_1_to_%1 WHERE seq MOD 100 = 0")
                   .arg(gDebtors)
                   .arg(gInvoices));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger", "AccountLedger", "LedBalanceDet"});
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

    // The bill-wise ageing by hand, in one statement: each debtor whose
    // balance over the period is a debit, with its open items (invoices at
    // their own party lines less the lines tied to them, opening bills at what
    // of them is open, the lines tied to nothing, what of an opening the
    // opening bills do not hold), each with its age and age column, in the
    // report's order.
    const QString favour = QStringLiteral("COALESCE(%1.DbAmt, 0) - COALESCE(%1.CrAmt, 0)");
    const QString debtor = QStringLiteral("JOIN AccountLedger l ON l.LedCode = %1 AND l.HeadCode IN (") + headMarks +
                           QLatin1Char(')');
    const QString billwiseSql =
        QStringLiteral(
            "SELECT LedCode, LedName, Balance, Label, Amt, VDate, DATEDIFF(?, VDate) AS Days, "
            "CASE WHEN DATEDIFF(?, VDate) < 30 THEN 0 WHEN DATEDIFF(?, VDate) < 60 THEN 1 "
            "WHEN DATEDIFF(?, VDate) < 90 THEN 2 WHEN DATEDIFF(?, VDate) < 120 THEN 3 ELSE 4 END AS AgeColumn "
            "FROM (SELECT i.*, MAX(IF(i.Part = 3, i.Amt, NULL)) OVER (PARTITION BY i.LedCode) AS Balance FROM ("
            "SELECT l.LedCode, l.LedName, 0 AS Part, t.TransDate AS VDate, '' AS VType, t.VNo AS Num, 0 AS SlNo, "
            "CONCAT('SI', t.VNo) AS Label, "
            "COALESCE((SELECT SUM(%2) FROM GeneralLedger o WHERE o.VType = 'SI' AND o.VNo = t.VNo "
            "AND o.LedCode = t.LedCodeDr AND o.VDate <= ?), 0) + COALESCE((SELECT SUM(%3) FROM GeneralLedger s "
            "WHERE s.TVType = 'SI' AND s.TVNo = t.VNo AND s.LedCode = t.LedCodeDr AND s.VDate <= ? "
            "AND s.VType NOT IN ('SI', 'SV')), 0) AS Amt "
            "FROM TransactionMaster t %5 WHERE t.TransType = 'SI' AND t.Cancelled = 0 AND t.TransDate <= ? "
            "UNION ALL SELECT l.LedCode, l.LedName, 1, ob.VDate, '', ob.SlNo, ob.LedBalanceCode, "
            "CONCAT('OB-', TRIM(ob.VType), '-', TRIM(ob.Vno)), ob.Balance FROM LedBalanceDet ob %6 "
            "UNION ALL SELECT l.LedCode, l.LedName, 2, g.VDate, g.VType, g.VNo, g.SlNo, CONCAT(g.VType, ' ', g.VNo), "
            "%1 FROM GeneralLedger g %7 WHERE g.VDate <= ? AND g.VType NOT IN ('SI', 'SV', 'PP', 'PS') "
            "AND NOT ((g.VType = 'JP' OR IFNULL(g.TVType, '') LIKE 'OB%') "
            "AND EXISTS (SELECT 1 FROM LedBalanceDet h WHERE h.LedCode = g.LedCode)) "
            "AND NOT EXISTS (SELECT 1 FROM TransactionMaster x WHERE x.TransType = 'SI' AND g.TVType = 'SI' "
            "AND x.VNo = g.TVNo AND x.LedCodeDr = g.LedCode AND x.Cancelled = 0 AND x.TransDate <= ?) "
            "UNION ALL SELECT l.LedCode, l.LedName, 2, MIN(g.VDate), 'JP', "
            "SUBSTRING_INDEX(GROUP_CONCAT(g.VNo ORDER BY g.VDate, g.VNo, g.SlNo), ',', 1), 0, "
            "CONCAT('JP ', SUBSTRING_INDEX(GROUP_CONCAT(g.VNo ORDER BY g.VDate, g.VNo, g.SlNo), ',', 1)), "
            "SUM(%1) - (SELECT SUM(CASE WHEN UPPER(TRIM(b.CrDr)) = 'CR' THEN -b.Amount ELSE b.Amount END) "
            "FROM LedBalanceDet b WHERE b.LedCode = l.LedCode) FROM GeneralLedger g %7 WHERE g.VType = 'JP' "
            "AND g.VDate <= ? AND EXISTS (SELECT 1 FROM LedBalanceDet h WHERE h.LedCode = g.LedCode) "
            "GROUP BY l.LedCode, l.LedName "
            "UNION ALL SELECT l.LedCode, l.LedName, 3, NULL, '', 0, 0, NULL, SUM(%1) FROM AccountLedger l "
            "JOIN GeneralLedger g ON g.LedCode = l.LedCode AND g.VDate BETWEEN ? AND ? "
            "AND IFNULL(g.VType, '') NOT IN ('PP', 'PS') WHERE l.HeadCode IN (%8) GROUP BY l.LedCode, l.LedName"
            ") i) w WHERE w.Balance > 0 AND (w.Part = 3 OR w.Amt <> 0) "
            "ORDER BY LedName, LedCode, Part, VDate, VType, Num + 0, SlNo")
            .arg(favour.arg(QStringLiteral("g")), favour.arg(QStringLiteral("o")), favour.arg(QStringLiteral("s")))
            .arg(debtor.arg(QStringLiteral("t.LedCodeDr")), debtor.arg(QStringLiteral("ob.LedCode")),
                 debtor.arg(QStringLiteral("g.LedCode")), headMarks);
    QVariantList billwiseValues;
    for (int k = 0; k < 5; ++k) billwiseValues << kToday;
    billwiseValues << kToday << kToday << headValues << kToday;  // the invoices
    billwiseValues << headValues;                                // the opening bills
    billwiseValues << headValues << kToday << kToday;            // the untied lines
    billwiseValues << headValues << kToday;                      // what of an opening the bills do not hold
    billwiseValues << kFrom << kToday << headValues;             // the balances

    // Once before the timing: the statement's figures laid out as the
    // report's rows show them, against the report's own rows.
    {
        QStringList report, floor;
        QString name;
        for (const BookRow& r : AgeingReports::billWiseAgeing(gConn, debtors()).rows) {
            const QStringList cells = r.text.split(QLatin1Char('|'));
            if (cells.value(0) == QStringLiteral("Total")) {
                report << QStringLiteral("Total|") + cells.value(3);
            } else if (cells.size() > 6) {
                if (!cells[1].isEmpty()) name = cells[1];
                report << name + QLatin1Char('|') + cells.mid(2).join(QLatin1Char('|'));
            }
        }
        const Recordset rs = gConn.openRecordset(billwiseSql, billwiseValues);
        const DataTable& t = rs.table();
        for (int r = 0; r < t.rowCount(); ++r) {
            if (!t.value(r, 3).isNull()) {
                const Money open = Money::fromVariant(t.value(r, 4));
                QStringList cells{ReportCells::cell(t.value(r, 1).toString()), t.value(r, 3).toString(),
                                  BookText::amount(open), BookText::date(t.value(r, 5).toDate()),
                                  t.value(r, 6).toString()};
                for (int k = 0; k < 5; ++k) cells << BookText::amount(k == t.value(r, 7).toInt() ? open : Money());
                floor << cells.join(QLatin1Char('|'));
            }
            else floor << QStringLiteral("Total|") + BookText::amount(Money::fromVariant(t.value(r, 2)));
        }
        std::printf("the floor gives the report's figures: %s\n",
                    BenchRows::same("bill-wise figures", report, floor) ? "yes" : "no");
    }

    BenchFixture::compare(
        "BillWise",
        {{"billwise build", [] { return AgeingReports::billWiseAgeing(gConn, debtors()).rows.size(); }},
         {"billwise query", [&] { return query(billwiseSql, billwiseValues); }}});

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
