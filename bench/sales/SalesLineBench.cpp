// Sales line timings on a company of 100,000 products with 300,000 batches:
//   - the bare batch query (the floor): the unexpired batch codes of one product
//     in expiry order, asked of the server;
//   - a line by code in the sales window: the code typed into the code box and
//     taken with Enter, up to the product's batch list open under the cursor.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: a line up to its batch list in less than one frame (16 ms).

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "sales/frmnewsales.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;  // mean time of each case, ms

QString productCode(int i) { return QStringLiteral("P%1").arg((i * 7919) % kProducts, 6, 10, QLatin1Char('0')); }

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("sales"), gDb);
    gBenchConn->execute(QStringLiteral("DELETE FROM ProductBatch"));
    gBenchConn->execute(QStringLiteral("DELETE FROM Product"));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', LPAD(seq - 1, 6, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet'), 'G' FROM seq_1_to_%1")
                            .arg(kProducts));
    // Three batches a product, one of them expired.
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, cf, Packing) "
        "SELECT CONCAT('P', LPAD(p.seq - 1, 6, '0')), CONCAT('B', b.seq), "
        "DATE_ADD(CURDATE(), INTERVAL (CAST(b.seq AS SIGNED) - 2) * 200 DAY), 10, 11, 12, 9, 10, 'Strip' "
        "FROM seq_1_to_%1 p JOIN seq_1_to_%2 b")
                            .arg(kProducts)
                            .arg(kBatchesPerProduct));
    gConn.open(BenchDatabase::connectionString(gDb));
}

void tearDownDatabase() {
    gConn.close();
    BenchDatabase::close(gBenchConn, gDb);
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
    if (state.iterations() > 0) gMillis[name] = totalMs / double(state.iterations());
}

void BM_BareBatchQuery(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT batchcode FROM ProductBatch WHERE pcode = ? AND status = 1 AND expirydate >= ? "
        "ORDER BY expirydate, batchcode");
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        const QString code = productCode(i++);
        const auto t0 = std::chrono::steady_clock::now();
        {
            Recordset rs = gBenchConn->openRecordset(sql, {code, QDate::currentDate()});
            benchmark::DoNotOptimize(rs.recordCount());
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    record(state, "bare batch query", total);
}

void BM_LineByCode(benchmark::State& state) {
    frmnewsales w;
    w.setProperty("strType", QStringLiteral("SI"));
    w.setProperty("menuId", 22);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        // A fresh line: the code cell open and empty.
        w.flxProd->setTextMatrix(1, frmnewsales::colCode, QString());
        w.flxProd->setTextMatrix(1, frmnewsales::colProduct, QString());
        w.flxProd->setCol(frmnewsales::colQty);
        w.flxProd->setCol(frmnewsales::colCode);
        w.TxtCode->setText(productCode(i++));
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyClick(w.TxtCode, Qt::Key_Return);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (w.bcBatch->ListCount() != kBatchesPerProduct - 1) state.SkipWithError("the batch list was not filled");
    }
    record(state, "line by code", total);
    w.close();
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    setUpDatabase();

    benchmark::RegisterBenchmark("BareBatchQuery/300k", BM_BareBatchQuery)->Unit(benchmark::kMicrosecond)->Iterations(1000);
    benchmark::RegisterBenchmark("LineByCode/300k", BM_LineByCode)->Unit(benchmark::kMicrosecond)->Iterations(300);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = gMillis["bare batch query"], line = gMillis["line by code"];
    std::printf("\nSales line, %d products, %d batches\n", kProducts, kProducts * kBatchesPerProduct);
    if (bare > 0 && line > 0)
        std::printf("  line by code %.3f ms, bare batch query %.3f ms: ratio %.2f (target under 16 ms: %s)\n", line,
                    bare, line / bare, line < 16 ? "met" : "MISSED");
    tearDownDatabase();
    return 0;
}
