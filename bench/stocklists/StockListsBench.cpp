// Stock list timings on 100,000 products in 50 groups (the product count can
// be given as the first argument), three batches each (one in fifty banned,
// expiries spread over three years) and 2,000,000 Inventory rows at two
// depots, some dated after today:
//   - the all-product list per product, with each product's stock in its
//     near-expiry batches, against one aggregate query returning the same
//     stocks per product;
//   - the all-product list batch by batch, with each batch's expiry and
//     status, against one aggregate query returning the same stocks per batch.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockRows.h"
#include "platform/Clock.h"
#include "reports/StockLists.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using BenchTiming::query;
using BenchTiming::report;

namespace {

int gProducts = 100000;
const int kMovements = 2000000;
BenchFixture::Company gCompany;
const QDate kToday(2024, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("stocklist"));
    const int batches = gProducts * 3;
    s->execute(QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')"));
    s->execute(QStringLiteral("INSERT INTO ProductGroup (GpCode, GpName) SELECT CONCAT('G', seq), CONCAT('Group ', seq) "
                              "FROM seq_1_to_50"));
    s->execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', seq), "
                              "CONCAT('Product ', LPAD((seq * 7919) MOD %1, 6, '0'), ' ', seq), CONCAT('G', 1 + seq MOD 50) "
                              "FROM seq_1_to_%1")
                   .arg(gProducts));
    // Batch b is batch B1, B2 or B3 of product 1 + (b - 1) mod the product count.
    s->execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, status) SELECT "
                              "CONCAT('P', 1 + (seq - 1) MOD %1), CONCAT('B', 1 + (seq - 1) DIV %1), "
                              "LAST_DAY(DATE_ADD('2023-01-01', INTERVAL seq MOD 36 MONTH)), IF(seq MOD 50 = 0, 0, 1) "
                              "FROM seq_1_to_%2")
                   .arg(gProducts)
                   .arg(batches));
    // Movement r: batch 1 + (r - 1) mod the batch count, on the day (r - 1) div the batch count after
    // 1 Mar 2024, at depot 1 or 2; one in twenty out of stock, the later days after today.
    s->execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Purchase, Sales, PR) SELECT "
                              "DATE_ADD('2024-03-01', INTERVAL ((seq - 1) DIV %2) * 6 DAY), "
                              "CONCAT('P', 1 + ((seq - 1) MOD %2) MOD %1), CONCAT('B', 1 + ((seq - 1) MOD %2) DIV %1), "
                              "1 + seq MOD 2, IF(seq <= %2, 20, 0), seq MOD 7, seq MOD 5 + IF(seq MOD 20 = 0, 40, 0), "
                              "0.5 * (seq MOD 2) FROM seq_1_to_%3")
                   .arg(gProducts)
                   .arg(batches)
                   .arg(kMovements));
    gCompany.ready({"Inventory", "ProductBatch", "Product"}, gDecimalPlaces);
    gShortExpiring = QStringLiteral("3-0");
    Clock::setToday(kToday);
}

const QString kStock = StockRows::balanceTerm(QStringLiteral("i"));

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gProducts = BenchFixture::sizeArgument(argc, argv, gProducts);
    setUpDatabase();
    const QDate limit = *StockLists::currentOptions(false).rule.limit;

    // The floors: Inventory grouped first (per batch), then joined to its products and batches.
    BenchFixture::compare(
        "PerProduct",
        {{"product build",
          [] { return StockLists::allProducts(gConn, StockLists::currentOptions(false))->rows.size(); }},
         {"product query",
          [&] {
              return query(
                  QStringLiteral(
                      "SELECT p.pCode, p.pName, g.GpName, s.Stock, s.Near FROM (SELECT t.PCode, "
                      "SUM(t.Stock) AS Stock, SUM(CASE WHEN b.expirydate <= ? THEN t.Stock ELSE 0 END) "
                      "AS Near FROM (SELECT i.PCode, i.BatchCode, SUM(%1) AS Stock FROM Inventory i "
                      "WHERE i.InvDate <= ? GROUP BY i.PCode, i.BatchCode) t LEFT JOIN ProductBatch b "
                      "ON b.pcode = t.PCode AND b.batchcode = t.BatchCode GROUP BY t.PCode "
                      "HAVING Stock >= 0) s JOIN Product p ON p.pCode = s.PCode "
                      "LEFT JOIN ProductGroup g ON g.GpCode = p.GpCode ORDER BY p.pName, p.pCode")
                      .arg(kStock),
                  {limit, kToday});
          }}},
        3);
    BenchFixture::compare(
        "BatchWise",
        {{"batch build",
          [] { return StockLists::allProducts(gConn, StockLists::currentOptions(true))->rows.size(); }},
         {"batch query",
          [&] {
              return query(
                  QStringLiteral(
                      "SELECT p.pCode, p.pName, g.GpName, b.batchcode, b.expirydate, b.status, s.Stock "
                      "FROM (SELECT i.PCode, i.BatchCode, SUM(%1) AS Stock FROM Inventory i "
                      "WHERE i.InvDate <= ? GROUP BY i.PCode, i.BatchCode HAVING Stock >= 0) s "
                      "JOIN Product p ON p.pCode = s.PCode "
                      "JOIN ProductBatch b ON b.pcode = s.PCode AND b.batchcode = s.BatchCode "
                      "LEFT JOIN ProductGroup g ON g.GpCode = p.GpCode "
                      "ORDER BY p.pName, p.pCode, b.expirydate, b.batchcode")
                      .arg(kStock),
                  {kToday});
          }}},
        3);
    BenchFixture::run(argc, argv);

    std::printf("\nStock lists on %d products, %d batches, %d movements\n", gProducts, gProducts * 3, kMovements);
    report("all products, per product", "product build", "product query", 1.3);
    report("all products, batch-wise", "batch build", "batch query", 1.3);
    gCompany.close();
    return 0;
}
