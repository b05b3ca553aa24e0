// Stock report timings on 100,000 products in 50 groups with three batches
// each (300,000 batches; the product count can be given as the first
// argument), each batch bought in the period on two purchase lines at two
// rates, sold from, and one batch in ten partly moved to a second depot:
//   - the all-products stock valuation over every depot against one
//     hand-written query giving each batch's stock, its receipt groups (a
//     customer's return at its batch's cost, an empty conversion factor as 1)
//     and its purchase rate for the stock past them, with its product and
//     group, in the report's order; each side run once untimed first (target
//     within 1.3 times);
//   - one product's stock valuation (a product in the middle of the codes)
//     against the same query for that product alone, its stock, its receipt
//     layers and its purchase rate for the stock past them, a customer's
//     return at its batch's cost and an empty conversion factor as 1 as the
//     program values them (target within 1.3 times);
//   - the all-products stock ageing with six periods and the over-age column
//     against one hand-written set-based query giving each product's balances
//     and outflows at the seven cut-offs (target within 1.5 times).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockAgeing.h"
#include "reports/StockAgeingReport.h"
#include "reports/StockValuationReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::query;
using BenchTiming::report;

int gProducts = 100000;
BenchFixture::Company gCompany;
const QDate kFrom(2025, 4, 1), kToday(2025, 12, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("stockreports"),
                                  {"TransactionMaster", "TransactionDetail", "Inventory", "ProductBatch",
                                   "Product", "ProductGroup"});
    BenchFixture::Rows::stockMasters(*s, gProducts);
    const int batches = gProducts * 3;
    // Batch b (1..batches) is batch "B" + (b mod 3) of product 1 + (b - 1) div 3.
    const QString product = QStringLiteral("CONCAT('P', 1 + (seq - 1) DIV 3)");
    const QString batch = QStringLiteral("CONCAT('B', seq MOD 3)");
    s->execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, cf) SELECT %1, %2, '2027-12-31', 10 "
                              "FROM seq_1_to_%3")
                   .arg(product, batch)
                   .arg(batches));
    // Purchases: ten lines a document, two lines a batch at two rates.
    s->execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, Cancelled) "
                              "SELECT seq, 'PI', seq, DATE_ADD('2025-04-01', INTERVAL seq MOD 200 DAY), 1, 0 "
                              "FROM seq_1_to_%1")
                   .arg(batches * 2 / 10));
    s->execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf) "
                              "SELECT 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, CONCAT('P', 1 + ((seq - 1) DIV 2) DIV 3), "
                              "5 + seq MOD 7, seq MOD 3, CONCAT('B', ((seq - 1) DIV 2 + 1) MOD 3), 10 + seq MOD 40, 10 "
                              "FROM seq_1_to_%1")
                   .arg(batches * 2));
    // Stock: the purchases as received, a sale from each batch, a tenth of
    // the batches partly at the second depot.
    s->execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Purchase) "
                              "SELECT m.TransDate, d.PCode, d.BatchCode, 1, SUM(d.Qty * d.cf + d.FreeQty) "
                              "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                              "GROUP BY m.TransDate, d.PCode, d.BatchCode"));
    s->execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) SELECT "
                              "DATE_ADD('2025-07-01', INTERVAL seq MOD 150 DAY), %1, %2, 1, 20 + seq MOD 30 FROM seq_1_to_%3 "
                              "ON DUPLICATE KEY UPDATE Sales = VALUES(Sales)")
                   .arg(product, batch)
                   .arg(batches));
    s->execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, IIssue) SELECT '2025-11-01', %1, %2, 1, "
                              "10 FROM seq_1_to_%3 WHERE seq MOD 10 = 0 ON DUPLICATE KEY UPDATE IIssue = VALUES(IIssue)")
                   .arg(product, batch)
                   .arg(batches));
    s->execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, IReceipt) SELECT '2025-11-01', %1, "
                              "%2, 2, 10 FROM seq_1_to_%3 WHERE seq MOD 10 = 0")
                   .arg(product, batch)
                   .arg(batches));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "Inventory", "Product", "ProductGroup", "ProductBatch"});
    gPeriodFrom = kFrom;
    gPeriodTo = QDate(2026, 3, 31);
}

const QString kBalance = QStringLiteral("i.OS + i.Purchase + i.SR + i.EX + i.IReceipt - i.Sales - i.PR - i.SH - i.DMG - i.IIssue");

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gProducts = BenchFixture::sizeArgument(argc, argv, gProducts);
    setUpDatabase();

    BenchFixture::compare(
        "Valuation",
        {{"valuation build",
          [] {
              StockValuationReport::Criteria c;
              c.scope = StockValuationReport::Scope::All;
              c.asOn = kToday;
              c.periodFrom = kFrom;
              return StockValuationReport::build(gConn, c).rows.size();
          }},
         {"valuation query", [&] {
              return query(
                  QStringLiteral(
                      "SELECT s.PCode, s.pName, s.GpName, s.BatchCode, s.Bal, r.BaseQty, r.Rate, r.cf, s.Beyond FROM "
                      "(SELECT i.PCode, p.pName, p.GpCode, g.GpName, i.BatchCode, i.Bal, "
                      "COALESCE(ROUND(CAST(pb.purrate AS DECIMAL(36,18)) / NULLIF(pb.cf, 0), 4), 0) AS Beyond FROM "
                      "(SELECT i.PCode, i.BatchCode, SUM(%1) AS Bal FROM Inventory i WHERE i.InvDate <= ? "
                      "GROUP BY i.PCode, i.BatchCode HAVING Bal > 0) i JOIN Product p ON p.pCode = i.PCode "
                      "LEFT JOIN ProductGroup g ON g.GpCode = p.GpCode "
                      "LEFT JOIN ProductBatch pb ON pb.pcode = i.PCode AND pb.batchcode = i.BatchCode) s LEFT JOIN "
                      "(SELECT d.PCode, d.BatchCode, d.Bonus, CASE WHEN rb.purrate > 0 AND rb.cf > 0 "
                      "THEN rb.purrate * IFNULL(d.cf, 1) / rb.cf ELSE d.Rate END AS Rate, IFNULL(d.cf, 1) AS cf, "
                      "SUM(d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0)) AS BaseQty "
                      "FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                      "LEFT JOIN ProductBatch rb ON m.TransType = 'SR' AND rb.pcode = d.PCode "
                      "AND rb.batchcode = d.BatchCode WHERE m.Cancelled = 0 AND m.TransDate >= ? "
                      "AND m.TransDate <= ? AND m.TransType IN ('OS', 'PI', 'SR', 'IR', 'EX') "
                      "GROUP BY d.PCode, d.BatchCode, d.Bonus, 4, 5) r ON r.PCode = s.PCode "
                      "AND r.BatchCode = s.BatchCode "
                      "ORDER BY s.GpName IS NULL, s.GpCode, s.PCode, s.BatchCode, r.Bonus, r.Rate, r.cf")
                      .arg(kBalance),
                  {kToday, kFrom, kToday});
          }}},
        5, true);
    // One product: the same stock and receipt groups for that product alone.
    const QString oneCode = QStringLiteral("P%1").arg(gProducts / 2);
    BenchFixture::compare(
        "OneProduct",
        {{"one-product build",
          [&] {
              StockValuationReport::Criteria c;
              c.scope = StockValuationReport::Scope::Product;
              c.filters.product = oneCode;
              c.productName = oneCode;
              c.asOn = kToday;
              c.periodFrom = kFrom;
              return StockValuationReport::build(gConn, c).rows.size();
          }},
         {"one-product query",
          [&] {
              return query(
                  QStringLiteral(
                      "SELECT s.BatchCode, s.Bal, r.BaseQty, r.Rate, r.cf, s.Beyond FROM "
                      "(SELECT i.PCode, i.BatchCode, i.Bal, "
                      "COALESCE(ROUND(CAST(pb.purrate AS DECIMAL(36,18)) / NULLIF(pb.cf, 0), 4), 0) AS Beyond FROM "
                      "(SELECT i.PCode, i.BatchCode, SUM(%1) AS Bal FROM Inventory i "
                      "WHERE i.InvDate <= ? AND i.PCode = ? GROUP BY i.PCode, i.BatchCode) i "
                      "LEFT JOIN ProductBatch pb ON pb.pcode = i.PCode AND pb.batchcode = i.BatchCode) s LEFT JOIN "
                      "(SELECT d.PCode, d.BatchCode, d.Bonus, CASE WHEN rb.purrate > 0 AND rb.cf > 0 "
                      "THEN rb.purrate * IFNULL(d.cf, 1) / rb.cf ELSE d.Rate END AS Rate, IFNULL(d.cf, 1) AS cf, "
                      "SUM(d.Qty * IFNULL(d.cf, 1) + IFNULL(d.FreeQty, 0)) AS BaseQty "
                      "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                      "LEFT JOIN ProductBatch rb ON m.TransType = 'SR' AND rb.pcode = d.PCode "
                      "AND rb.batchcode = d.BatchCode WHERE m.Cancelled = 0 AND m.TransDate >= ? "
                      "AND m.TransDate <= ? AND m.TransType IN ('OS', 'PI', 'SR', 'IR', 'EX') "
                      "AND d.PCode = ? GROUP BY d.PCode, d.BatchCode, d.Bonus, 4, 5) r ON r.PCode = s.PCode "
                      "AND r.BatchCode = s.BatchCode ORDER BY s.PCode, s.BatchCode, r.Bonus, r.Rate, r.cf")
                      .arg(kBalance),
                  {kToday, oneCode, kFrom, kToday, oneCode});
          }}},
        20);

    const StockAgeing::Periods periods{{15, 30, 45, 60, 90, 120}, StockAgeing::Unit::Days, true};
    BenchFixture::compare(
        "Ageing",
        {{"ageing build",
          [&] {
              StockAgeingReport::Criteria c;
              c.scope = StockAgeingReport::Scope::All;
              c.periods = periods;
              for (int b : periods.bounds)
                  c.periodTexts << QString::number(b);
              c.today = kToday;
              return StockAgeingReport::build(gConn, c).rows.size();
          }},
         {"ageing query", [&] {
              QString sums;
              QVariantList values;
              for (const StockAgeing::CutOff& c : StockAgeing::cutOffs(periods, kToday)) {
                  sums +=
                      QStringLiteral(
                          ", SUM(CASE WHEN i.InvDate <= ? THEN %1 ELSE 0 END), SUM(CASE WHEN i.InvDate > ? "
                          "THEN i.Sales + i.PR + i.SH + i.DMG + i.IIssue ELSE 0 END)")
                          .arg(kBalance);
                  values << c.day << c.day;
              }
              return query(
                  QStringLiteral("SELECT p.pCode, p.pName, g.GpName%1 FROM Product p JOIN ProductGroup g ON "
                                 "g.GpCode = p.GpCode JOIN Inventory i ON i.PCode = p.pCode GROUP BY p.pCode "
                                 "ORDER BY g.GpName, p.pName")
                      .arg(sums),
                  values);
          }}});

    BenchFixture::run(argc, argv);

    std::printf("\nStock reports on %d products, %d batches\n", gProducts, gProducts * 3);
    report("all-products stock valuation", "valuation build", "valuation query", 1.3);
    report("one-product stock valuation", "one-product build", "one-product query", 1.3);
    report("all-products ageing, six periods", "ageing build", "ageing query", 1.5);
    gCompany.close();
    return 0;
}
