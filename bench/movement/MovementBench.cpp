// Movement report timings on 100,000 products in 50 groups with two batches
// each and 100,000 documents of ten lines (1M lines; the product count can be
// given as the first argument, the lines staying ten per product) of every
// kind over a financial year, a few cancelled, made from another document or
// transferred between two depots, with their stock in Inventory:
//   - the all-products transaction analysis of depot 1 for the second half
//     of the year (the first half carried in, the closing value walking the
//     receipt groups from the year's start) against one hand-written query
//     giving each listed product's columns, carried stock and closing value
//     in the report's order, the same figures (target within 1.5 times, the
//     median of five rounds);
//   - the all-products product profit report over the year against one
//     hand-written aggregate query giving each batch's sales and purchase
//     figures in the report's order (target within 1.3 times).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/ProductProfitReport.h"
#include "reports/TransactionAnalysis.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::query;
using BenchTiming::report;

int gProducts = 100000;
BenchFixture::Company gCompany;
const QDate kYearFrom(2025, 4, 1), kYearTo(2026, 3, 31), kFrom(2025, 10, 1);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("movement"),
                                  {"TransactionMaster", "TransactionDetail", "Inventory", "ProductBatch",
                                   "Product", "ProductGroup"});
    s->execute(QStringLiteral("ALTER TABLE TransactionMaster DROP INDEX uq_transactionmaster_type_vno"));
    BenchFixture::Rows::stockMasters(*s, gProducts);
    s->execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, cf) SELECT CONCAT('P', 1 + (seq - 1) "
                              "DIV 2), CONCAT('B', seq MOD 2), '2027-12-31', 10 FROM seq_1_to_%1")
                   .arg(gProducts * 2));
    // Document c's kind by c mod 23: purchases, sales, counter sales and one
    // each of the others; transfers between the two depots both ways; every
    // 97th cancelled, every 50th purchase made from a material receipt,
    // every 40th sale from a delivery note.
    const int docs = gProducts;
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, FVNo, RefNo, Cancelled) "
                   "SELECT seq, ELT(1 + seq MOD 23, 'PI', 'PI', 'PI', 'PI', 'PI', 'PI', 'SI', 'SI', 'SI', 'SI', 'SI', "
                   "'SI', 'SI', 'SI', 'CS', 'CS', 'SR', 'PR', 'ST', 'MR', 'DN', 'EX', 'DG'), seq, "
                   "DATE_ADD('2025-04-01', INTERVAL (seq * 37) MOD 365 DAY), "
                   "IF(seq MOD 23 = 18 AND seq MOD 2 = 0, 2, 1), "
                   "IF(seq MOD 23 = 18, IF(seq MOD 2 = 0, '1', '2'), IF(seq MOD 50 = 0, '5', '0')), "
                   "IF(seq MOD 40 = 0, 7, 0), IF(seq MOD 97 = 0, 1, 0) FROM seq_1_to_%1")
                   .arg(docs));
    // Ten lines a document; line n's product spreads the lines of each
    // product over documents of every kind.
    s->execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf) "
                              "SELECT 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, CONCAT('P', 1 + ((seq - 1) * 7919) MOD %2), "
                              "1 + seq MOD 9, IF(seq MOD 17 = 0, NULL, seq MOD 3), CONCAT('B', seq MOD 2), 10 + seq MOD 40, 10 "
                              "FROM seq_1_to_%1")
                   .arg(docs * 10)
                   .arg(gProducts));
    // The stock the kept lines move, at their depot and a transfer's sending one.
    const QString q = QStringLiteral("d.Qty * d.cf + IFNULL(d.FreeQty, 0)");
    s->execute(QStringLiteral(
                   "INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Purchase, SR, EX, IReceipt, Sales, PR, "
                   "SH, DMG, IIssue) SELECT x.TransDate, x.PCode, x.BatchCode, x.dcode, 0, SUM(x.Pu), SUM(x.SR), "
                   "SUM(x.EX), SUM(x.IRc), SUM(x.Sa), SUM(x.PR), 0, SUM(x.DMG), SUM(x.IIs) FROM ("
                   "SELECT m.TransDate, d.PCode, d.BatchCode, m.dcode, IF(m.TransType IN ('PI', 'MR'), %1, 0) AS Pu, "
                   "IF(m.TransType = 'SR', %1, 0) AS SR, IF(m.TransType = 'EX', %1, 0) AS EX, "
                   "IF(m.TransType = 'ST', %1, 0) AS IRc, IF(m.TransType IN ('SI', 'CS', 'DN'), %1, 0) AS Sa, "
                   "IF(m.TransType = 'PR', %1, 0) AS PR, IF(m.TransType = 'DG', %1, 0) AS DMG, 0 AS IIs "
                   "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code WHERE m.Cancelled = 0 "
                   "AND NOT (m.TransType = 'PI' AND m.FVNo <> '0') AND NOT (m.TransType = 'SI' AND m.RefNo <> 0) "
                   "UNION ALL SELECT m.TransDate, d.PCode, d.BatchCode, CAST(m.FVNo AS SIGNED), 0, 0, 0, 0, 0, 0, 0, %1 "
                   "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                   "WHERE m.Cancelled = 0 AND m.TransType = 'ST') x GROUP BY x.TransDate, x.PCode, x.BatchCode, x.dcode")
                   .arg(q));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "Inventory", "Product", "ProductGroup", "ProductBatch"});
    gPeriodFrom = kYearFrom;
    gPeriodTo = kYearTo;
}

// Each listed product's twelve columns (quantity and amount) for the
// period, its carried stock and amount, and its closing value (none for a
// closing stock not above 0), by group name and product name. A column's
// quantity is its lines' base units by the kind's own rule: the stored
// quantity for excess, shortage and damage; the packs x cf, free goods
// moving none, for opening stock, material receipts, internal receipts and
// issues and transfers; the packs x cf and the free goods for the rest.
QString transactionQuery() {
    const QString base = QStringLiteral("(d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0))");
    const QString packs = QStringLiteral("(d.Qty * IFNULL(d.cf, 1))");
    const QString stored = QStringLiteral("d.Qty");
    const QString a = QStringLiteral("(d.Qty * d.Rate)");
    // Per column: the documents of depot 1 (or, for the transfers sent, of
    // FVNo '1') and their quantity.
    const struct {
        const char* documents;
        const QString& quantity;
    } columns[] = {
        {"m.dcode = 1 AND m.TransType = 'OS'", packs},
        {"m.dcode = 1 AND m.TransType = 'PI' AND IFNULL(m.FVNo, 0) = 0", base},
        {"m.dcode = 1 AND m.TransType = 'MR'", packs},
        {"m.dcode = 1 AND m.TransType IN ('IR', 'ST')", packs},
        {"m.dcode = 1 AND m.TransType = 'SR'", base},
        {"m.dcode = 1 AND m.TransType = 'EX'", stored},
        {"m.dcode = 1 AND m.TransType IN ('SI', 'CS') AND IFNULL(m.RefNo, 0) = 0", base},
        {"m.dcode = 1 AND m.TransType = 'DN'", base},
        {"((m.dcode = 1 AND m.TransType = 'II') OR (m.TransType = 'ST' AND m.FVNo = '1'))", packs},
        {"m.dcode = 1 AND m.TransType = 'PR'", base},
        {"m.dcode = 1 AND m.TransType = 'SH'", stored},
        {"m.dcode = 1 AND m.TransType = 'DG'", stored},
    };
    QString sums, carriedQ, carriedA, closingQ;
    for (int k = 0; k < 12; ++k) {
        const QString c = QLatin1String(columns[k].documents);
        const QString& q = columns[k].quantity;
        sums += QStringLiteral(", SUM(CASE WHEN m.TransDate >= '2025-10-01' AND %1 THEN %2 END) AS Q%4, "
                               "SUM(CASE WHEN m.TransDate >= '2025-10-01' AND %1 THEN %3 END) AS A%4")
                    .arg(c, q, a)
                    .arg(k);
        const QString sign = k < 6 ? QStringLiteral("+") : QStringLiteral("-");
        carriedQ += QStringLiteral(" %1 (CASE WHEN %2 THEN %3 ELSE 0 END)").arg(sign, c, q);
        carriedA += QStringLiteral(" %1 (CASE WHEN %2 THEN %3 ELSE 0 END)").arg(sign, c, a);
        closingQ += QStringLiteral(" %1 IFNULL(t.Q%2, 0)").arg(sign).arg(k);
    }
    const QString movements =
        QStringLiteral("SELECT d.PCode, SUM(CASE WHEN m.TransDate < '2025-10-01' THEN 0 %1 END) AS CarriedQ, "
                       "SUM(CASE WHEN m.TransDate < '2025-10-01' THEN 0 %2 END) AS CarriedA%3 "
                       "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                       "WHERE m.Cancelled = 0 AND m.TransDate <= '2026-03-31' AND (m.dcode = 1 OR (m.TransType = 'ST' "
                       "AND m.FVNo = '1')) GROUP BY d.PCode")
            .arg(carriedQ, carriedA, sums);
    // The closing value: each batch's stock (Inventory summed batch by batch,
    // then its batch row) taken from its receipt groups in order, by running
    // sums; a customer's return at its batch's cost.
    const QString value = QStringLiteral(
        "SELECT s.PCode, SUM(GREATEST(0, LEAST(r.BaseQty, s.Bal - (r.Cum - r.BaseQty))) * r.Rate / r.cf) AS Val FROM "
        "(SELECT i.PCode, i.BatchCode, i.Bal FROM (SELECT i.PCode, i.BatchCode, SUM(i.OS + i.Purchase + i.SR + i.EX + "
        "i.IReceipt - i.Sales - i.PR - i.SH - i.DMG - i.IIssue) AS Bal FROM Inventory i WHERE i.InvDate <= "
        "'2026-03-31' AND i.dcode = 1 GROUP BY i.PCode, i.BatchCode HAVING Bal > 0) i JOIN ProductBatch b ON "
        "b.pcode = i.PCode AND b.batchcode = i.BatchCode) s "
        "JOIN (SELECT g.*, SUM(g.BaseQty) OVER (PARTITION BY g.PCode, g.BatchCode ORDER BY g.Bonus, g.Rate, g.cf) AS Cum "
        "FROM (SELECT d.PCode, d.BatchCode, d.Bonus, CASE WHEN m.TransType = 'SR' AND rb.purrate > 0 AND rb.cf > 0 "
        "THEN rb.purrate * IFNULL(d.cf, 1) / rb.cf ELSE d.Rate END AS Rate, IFNULL(d.cf, 1) AS cf, "
        "SUM(d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0)) AS BaseQty FROM TransactionMaster m JOIN "
        "TransactionDetail d ON d.Code = m.Code LEFT JOIN ProductBatch rb ON m.TransType = 'SR' AND rb.pcode = d.PCode "
        "AND rb.batchcode = d.BatchCode WHERE m.Cancelled = 0 AND m.dcode = 1 AND m.TransDate BETWEEN '2025-04-01' AND "
        "'2026-03-31' AND m.TransType IN ('OS', 'PI', 'SR', 'IR', 'EX', 'ST') GROUP BY d.PCode, d.BatchCode, d.Bonus, 4, "
        "IFNULL(d.cf, 1)) g) r ON r.PCode = s.PCode AND r.BatchCode = s.BatchCode GROUP BY s.PCode");
    return QStringLiteral("SELECT g.GpName, p.pCode, p.pName, t.*, CASE WHEN IFNULL(t.CarriedQ, 0)%3 > 0 THEN v.Val END "
                          "AS Val FROM Product p JOIN ProductGroup g ON g.GpCode = p.GpCode LEFT JOIN (%1) t ON "
                          "t.PCode = p.pCode LEFT JOIN (%2) v ON v.PCode = p.pCode ORDER BY g.GpName, p.pName, p.pCode")
        .arg(movements, value, closingQ);
}

const char* kProfitQuery =
    "SELECT pg.GpName, pr.PName, td.PCode, td.BatchCode, IFNULL(td.cf, 0) AS cf, SUM(td.Qty * td.cf) AS qty, "
    "SUM(td.Qty * td.Rate) AS sales, pur.amt, pur.packs FROM TransactionMaster tm JOIN TransactionDetail td "
    "ON td.Code = tm.Code JOIN ProductBatch pb ON pb.PCode = td.PCode AND pb.BatchCode = td.BatchCode "
    "JOIN Product pr ON pr.PCode = td.PCode JOIN ProductGroup pg ON pg.GpCode = pr.GpCode "
    "LEFT JOIN (SELECT d.PCode, d.BatchCode, SUM(d.Qty * d.Rate) AS amt, SUM(d.Qty) AS packs FROM "
    "TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code WHERE m.TransType = 'PI' AND m.Cancelled = 0 "
    "GROUP BY d.PCode, d.BatchCode) pur ON pur.PCode = td.PCode AND pur.BatchCode = td.BatchCode "
    "WHERE tm.TransType IN ('SI', 'CS') AND tm.Cancelled = 0 AND tm.TransDate BETWEEN '2025-04-01' AND '2026-03-31' "
    "GROUP BY pg.GpName, pr.PName, td.PCode, td.BatchCode, cf ORDER BY pg.GpName, pr.PName, td.PCode, td.BatchCode, cf";

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gProducts = BenchFixture::sizeArgument(argc, argv, gProducts);
    setUpDatabase();

    BenchFixture::compare("Transactions", {{"transactions build",
                                            [] {
                                                TransactionAnalysis::Criteria c;
                                                c.products = TransactionAnalysis::Criteria::Products::All;
                                                c.depot = 1;
                                                c.from = kFrom;
                                                c.to = kYearTo;
                                                c.valuedFrom = kYearFrom;
                                                return TransactionAnalysis::build(gConn, c)->rows.size();
                                            }},
                                           {"transactions query", [] { return query(transactionQuery()); }}},
                          // Each side near half a minute: five rounds make
                          // two runs' medians agree.
                          5);
    BenchFixture::compare("Profit",
                          {{"profit build",
                            [] {
                                ProductProfitReport::Criteria c;
                                c.from = kYearFrom;
                                c.to = kYearTo;
                                return ProductProfitReport::build(gConn, c).rows.size();
                            }},
                           {"profit query", [] { return query(QString::fromLatin1(kProfitQuery)); }}});

    BenchFixture::run(argc, argv);

    std::printf("\nMovement reports on %d products, %d document lines\n", gProducts, gProducts * 10);
    report("all-products transaction analysis", "transactions build", "transactions query", 1.5);
    report("product profit over a year", "profit build", "profit query", 1.3);
    gCompany.close();
    return 0;
}
