// Product look-up list timings on a catalogue of 100,000 products:
//   - the bare query (the floor of a load): codes and names read into a recordset;
//   - Loaditems: the same rows read, the list built, sorted and shown ready;
//   - the bare look-up (the floor of a keystroke): the first code beginning with
//     the typed text, asked of the server;
//   - one keystroke of type-ahead in the open pick list (a real key press and
//     release: the search, the highlight, the completion in the box).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: Loaditems under 1 s; a keystroke under 10 ms.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "libs/lookup/ClsProduct.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kProducts = 100000;

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;  // mean time of each case, ms

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("lookup"), gDb);
    gBenchConn->execute(QStringLiteral("DELETE FROM Product"));
    // Codes in a mixed order of insertion, names of realistic length.
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD((seq * 7919) MOD %1, 6, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet ', LEFT(MD5(seq), 8)), 'G', seq MOD 50 FROM seq_1_to_%1")
                            .arg(kProducts));
}

void tearDownDatabase() {
    BenchDatabase::close(gBenchConn, gDb);
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
    if (state.iterations() > 0) gMillis[name] = totalMs / double(state.iterations());
}

void BM_BareQuery(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        {
            Recordset rs = gBenchConn->openRecordset(QStringLiteral("SELECT PCode, PName FROM Product ORDER BY PCode"));
            benchmark::DoNotOptimize(rs.recordCount());
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    record(state, "bare query", total);
}

void BM_Loaditems(benchmark::State& state) {
    ClsProduct products;
    products.setConnection(gBenchConn);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        products.Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (frmListProduct::instance()->productList()->count() != kProducts) state.SkipWithError("list not loaded");
    record(state, "Loaditems", total);
}

void BM_BareLookup(benchmark::State& state) {
    const QString sql = QStringLiteral("SELECT PCode FROM Product WHERE PCode LIKE ? ORDER BY PCode LIMIT 1");
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        const QString prefix = QStringLiteral("P%1%").arg((i++ * 37) % 1000, 3, 10, QLatin1Char('0'));
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(gBenchConn->scalar(sql, {prefix}));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    record(state, "bare look-up", total);
}

void BM_TypeAheadKeystroke(benchmark::State& state) {
    ClsProduct products;
    products.setConnection(gBenchConn);
    if (frmListProduct::instance()->productList()->count() != kProducts)
        products.Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
    frmListProduct* w = frmListProduct::instance();
    double total = 0;
    QTimer::singleShot(0, w, [&] {
        // Codes of the catalogue typed one key at a time (P and six digits); each
        // new code starts over on a selected box, as after Show.
        int i = 0;
        QString code;
        for (auto _ : state) {
            const int step = i % 7;
            if (step == 0) code = QStringLiteral("P%1").arg((i / 7 * 7919) % kProducts, 6, 10, QLatin1Char('0'));
            const auto t0 = std::chrono::steady_clock::now();
            if (step == 0) w->txtProduct->selectAll();
            const QChar c = code.at(step);
            QTest::keyClick(w->txtProduct, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_P);
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++i;
        }
        // Whole codes were typed: the last one is in the box and highlighted.
        if (i % 7 == 0 && w->txtProduct->text() != code) state.SkipWithError("the typed code was not found");
        QTest::keyClick(w->txtProduct, Qt::Key_Escape);
    });
    products.Show();
    record(state, "keystroke", total);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();

    benchmark::RegisterBenchmark("BareQuery/100k", BM_BareQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("Loaditems/100k", BM_Loaditems)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("BareLookup/100k", BM_BareLookup)->Unit(benchmark::kMicrosecond)->Iterations(2000);
    benchmark::RegisterBenchmark("TypeAheadKeystroke/100k", BM_TypeAheadKeystroke)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(7 * 300);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = gMillis["bare query"], load = gMillis["Loaditems"];
    const double lookup = gMillis["bare look-up"], key = gMillis["keystroke"];
    std::printf("\nProduct list, %d products\n", kProducts);
    if (bare > 0 && load > 0)
        std::printf("  Loaditems %.1f ms, bare query %.1f ms: ratio %.2f (target under 1000 ms: %s)\n", load, bare,
                    load / bare, load < 1000 ? "met" : "MISSED");
    if (lookup > 0 && key > 0)
        std::printf("  keystroke %.3f ms, bare look-up %.3f ms: ratio %.2f (target under 10 ms: %s)\n", key, lookup,
                    key / lookup, key < 10 ? "met" : "MISSED");
    tearDownDatabase();
    return 0;
}
