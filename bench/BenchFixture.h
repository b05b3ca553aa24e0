#pragma once

// The fixture the report benchmarks share: a company copied from the template
// (BenchDatabase::open) and filled on a connection of its own, the company
// connection gConn opened on it once it is filled, the size taken from the
// first argument, and each comparison registered as a benchmark whose rounds
// run the program's path and its bare anchor in turn (BenchTiming).

#include "BenchDatabase.h"
#include "BenchTiming.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace BenchFixture {

// The first argument when it is a positive number, else `fallback`.
inline int sizeArgument(int argc, char** argv, int fallback) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 0;
    return n > 0 ? n : fallback;
}

// The company of one benchmark program.
class Company {
public:
    // A fresh copy of the template named for `area`, the tables `emptied`
    // emptied; gives the connection that fills it.
    Connection* open(const QString& area, std::initializer_list<const char*> emptied = {}) {
        setup_ = BenchDatabase::open(area, db_);
        for (const char* t : emptied) setup_->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        return setup_;
    }

    // Once filled: the tables `analysed` analysed, so that the server plans
    // both sides from the same statistics, and gConn opened on the copy with
    // the company's decimal places.
    void ready(std::initializer_list<const char*> analysed, qint16 decimalPlaces = 2) {
        for (const char* t : analysed) setup_->execute(QStringLiteral("ANALYZE TABLE %1").arg(QLatin1String(t)));
        gConn.open(BenchDatabase::connectionString(db_));
        gDecimalPlaces = decimalPlaces;
    }

    // gConn closed and the copy dropped.
    void close() {
        gConn.close();
        if (setup_) BenchDatabase::close(setup_, db_);
        setup_ = nullptr;
    }

private:
    QString db_;
    Connection* setup_ = nullptr;
};

// Rows several fixtures stand on, added on the filling connection.
namespace Rows {

// The parties "L1".."L<count>" ("Party n") under Sundry Debtors (head 9).
inline void parties(Connection& s, int count = 1000) {
    s.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) SELECT CONCAT('L', seq), "
                             "CONCAT('Party ', seq), 9 FROM seq_1_to_%1")
                  .arg(count));
}

// The add and less ledgers of the bills: "AD" (Freight) and "LS" (Rebate), head 40.
inline void addLessLedgers(Connection& s) {
    s.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('AD', 'Freight', 40), "
                             "('LS', 'Rebate', 40)"));
}

// The products "P1".."P<count>" ("Product n") of the group "G1".
inline void productsOfOneGroup(Connection& s, int count = 500) {
    s.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', seq), "
                             "CONCAT('Product ', seq), 'G1' FROM seq_1_to_%1")
                  .arg(count));
}

// A stock company's masters: the second depot (2, "Branch"), 50 product groups
// "G1".."G50" ("Group n") and the products "P1".."P<count>" ("Product n"),
// product n in group 1 + n mod 50.
inline void stockMasters(Connection& s, int count) {
    s.execute(QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')"));
    s.execute(QStringLiteral("INSERT INTO ProductGroup (GpCode, GpName) SELECT CONCAT('G', seq), CONCAT('Group ', seq) "
                             "FROM seq_1_to_50"));
    s.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) SELECT CONCAT('P', seq), CONCAT('Product ', seq), "
                             "CONCAT('G', 1 + seq MOD 50) FROM seq_1_to_%1")
                  .arg(count));
}

}  // namespace Rows

// A benchmark `name` of rounds of the sides (BenchTiming::rounds, the order
// turning each round), run as one iteration; each side's median milliseconds
// and the rounds taken shown as counters. Rounds are taken until at least
// `rounds` have run and the rounds together took BenchTiming::kBudgetMs (a
// fast comparison takes many, so that its medians hold from run to run),
// never more than BenchTiming::kMostRounds. With `warm` each side runs once
// untimed first, so that a comparison of seconds a round does not time the
// first side against the server's cold cache.
inline void compare(const char* name, std::vector<BenchTiming::Side> sides, int rounds = BenchTiming::kFewestRounds,
                    bool warm = false) {
    benchmark::RegisterBenchmark(name,
                                 [sides, rounds, warm](benchmark::State& state) {
                                     int taken = 0;
                                     if (warm) BenchTiming::warmUp(sides);
                                     for (auto _ : state) taken = BenchTiming::roundsWithin(sides, rounds);
                                     for (const BenchTiming::Side& s : sides)
                                         state.counters[s.key + " ms"] = BenchTiming::median(s.key);
                                     state.counters["rounds"] = taken;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// Runs the registered benchmarks (a filter and the like taken from the arguments).
inline void run(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

}  // namespace BenchFixture
