// Account tree timings on a chart of 500 groups and 20,000 ledgers:
//   - the bare queries (the floor of a build): every group and every ledger
//     read into recordsets;
//   - sbNodeAdd: the same rows read and the whole tree built, keyed and coloured.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the build within 1.5 times the bare queries.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "masters/frmAccounts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kGroups = 500;
constexpr int kLedgers = 20000;

QString gDb;
Connection* gSetup = nullptr;
std::map<std::string, double> gMillis;

void setUpDatabase() {
    gSetup = BenchDatabase::open(QStringLiteral("accounts"), gDb);
    Connection* setup = gSetup;
    setup->execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode > 62"));
    // User groups 100 onwards, each under a built-in head below the closed ones
    // or under an earlier user group.
    setup->execute(QStringLiteral(
        "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) SELECT 100 + seq, CONCAT('Group ', LEFT(MD5(seq), 10)), "
        "IF(seq < 40, 2 + seq MOD 8, 100 + seq DIV 3) FROM seq_0_to_%1")
                       .arg(kGroups - 59));
    setup->execute(QStringLiteral(
        "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT seq, CONCAT('Party ', LEFT(MD5(seq), 12), ' ', seq), "
        "100 + seq MOD %2 FROM seq_1_to_%1")
                       .arg(kLedgers)
                       .arg(kGroups - 59));
    gConn.open(BenchDatabase::connectionString(gDb));
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
    if (state.iterations() > 0) gMillis[name] = totalMs / double(state.iterations());
}

void BM_BareQueries(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        {
            Recordset heads = gConn.openRecordset(
                QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead ORDER BY HeadName"));
            Recordset ledgers = gConn.openRecordset(
                QStringLiteral("SELECT LedCode, LedName, HeadCode FROM AccountLedger ORDER BY HeadCode, LedName"));
            benchmark::DoNotOptimize(heads.recordCount() + ledgers.recordCount());
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    record(state, "bare queries", total);
}

void BM_TreeBuild(benchmark::State& state) {
    frmAccounts w;
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("trvAc"));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.sbNodeAdd();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!tree || !w.node(QStringLiteral("Ledge") + QString::number(kLedgers))) state.SkipWithError("tree not built");
    record(state, "tree build", total);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();

    benchmark::RegisterBenchmark("BareQueries/20k", BM_BareQueries)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("TreeBuild/20k", BM_TreeBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = gMillis["bare queries"], build = gMillis["tree build"];
    std::printf("\nAccount tree, %d groups, %d ledgers\n", kGroups, kLedgers);
    if (bare > 0 && build > 0)
        std::printf("  sbNodeAdd %.1f ms, bare queries %.1f ms: ratio %.2f (target within 1.5: %s)\n", build, bare,
                    build / bare, build / bare <= 1.5 ? "met" : "MISSED");
    gConn.close();
    BenchDatabase::close(gSetup, gDb);
    return 0;
}
