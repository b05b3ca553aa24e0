// Account tree timings on a chart of 500 groups and 20,000 ledgers:
//   - the bare queries (the floor of a build): every group and every ledger
//     read into recordsets;
//   - sbNodeAdd: the same rows read and the whole tree built, keyed and coloured.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the build within 1.5 times the bare queries.

#include "BenchFixture.h"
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

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();

    frmAccounts w;
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("trvAc"));
    BenchFixture::compare("TreeBuild/20k",
                          {{"tree build",
                            [&] {
                                w.sbNodeAdd();
                                return qsizetype(tree->topLevelItemCount());
                            }},
                           {"bare queries", [] {
                                Recordset heads = gConn.openRecordset(
                                    QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead ORDER BY HeadName"));
                                Recordset ledgers = gConn.openRecordset(QStringLiteral(
                                    "SELECT LedCode, LedName, HeadCode FROM AccountLedger ORDER BY HeadCode, LedName"));
                                return qsizetype(heads.recordCount() + ledgers.recordCount());
                            }}},
                          10);
    BenchFixture::run(argc, argv);

    std::printf("\nAccount tree, %d groups, %d ledgers\n", kGroups, kLedgers);
    if (!w.node(QStringLiteral("Ledge") + QString::number(kLedgers))) std::printf("  the tree was not built\n");
    BenchTiming::report("sbNodeAdd", "tree build", "bare queries", 1.5, "bare queries");
    gConn.close();
    BenchDatabase::close(gSetup, gDb);
    return 0;
}
