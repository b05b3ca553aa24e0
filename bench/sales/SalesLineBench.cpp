// Sales line timings on a company of 100,000 products with 300,000 batches:
//   - the bare batch query (the floor): the unexpired batch codes of one product
//     in expiry order, asked of the server;
//   - a line by code in the sales window: the code typed into the code box and
//     taken with Enter, up to the product's batch list open under the cursor.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// The two run in turning rounds and each gives its median.
// Target: a line up to its batch list in less than one frame (16 ms).

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "sales/frmnewsales.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;

Connection* gBenchConn = nullptr;
QString gDb;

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

// The bare batch query and a line by code in turning rounds, each reading
// the products in the same order; a line whose batch list was not filled
// fails the benchmark.
void BM_Rounds(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT batchcode FROM ProductBatch WHERE pcode = ? AND status = 1 AND expirydate >= ? "
        "ORDER BY expirydate, batchcode");
    frmnewsales w;
    w.setProperty("strType", QStringLiteral("SI"));
    w.setProperty("menuId", 22);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    int asked = 0, typed = 0;
    bool filled = true;
    const std::vector<BenchTiming::Side> sides{
        {"bare batch query",
         [&] { return gBenchConn->openRecordset(sql, {productCode(asked++), QDate::currentDate()}).recordCount(); }},
        {"line by code",
         [&] {
             QTest::keyClick(w.TxtCode, Qt::Key_Return);
             return qsizetype(w.bcBatch->ListCount());
         },
         [&] {
             if (typed > 0) filled = filled && w.bcBatch->ListCount() == kBatchesPerProduct - 1;
             // A fresh line: the code cell open and empty.
             w.flxProd->setTextMatrix(1, frmnewsales::colCode, QString());
             w.flxProd->setTextMatrix(1, frmnewsales::colProduct, QString());
             w.flxProd->setCol(frmnewsales::colQty);
             w.flxProd->setCol(frmnewsales::colCode);
             w.TxtCode->setText(productCode(typed++));
         }}};
    for (auto _ : state) BenchTiming::rounds(sides, 300);
    filled = filled && w.bcBatch->ListCount() == kBatchesPerProduct - 1;
    if (!filled) state.SkipWithError("the batch list was not filled");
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

    benchmark::RegisterBenchmark("Rounds/300k", BM_Rounds)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSales line, %d products, %d batches\n", kProducts, kProducts * kBatchesPerProduct);
    BenchTiming::reportUnder("line by code", "line by code", 16, "bare batch query", "bare batch query");
    tearDownDatabase();
    return 0;
}
