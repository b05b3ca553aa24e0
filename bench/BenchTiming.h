#pragma once

// Timing shared by the benchmarks that measure a build against its bare query:
// each run's mean milliseconds kept by name, the bare query's rows read on the
// company connection, and the ratio printed against its target.

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace BenchTiming {

// The mean milliseconds of each timed run, by name.
inline std::map<std::string, double>& millis() {
    static std::map<std::string, double> m;
    return m;
}

// Times `run` over the benchmark's iterations; its result is kept from being
// optimised away.
inline void timed(benchmark::State& state, const std::string& name, const std::function<qsizetype()>& run) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (state.iterations() > 0) millis()[name] = total / double(state.iterations());
}

// The rows of a bare query on gConn, read in full.
inline qsizetype query(const QString& sql, const QVariantList& params = {}) {
    return gConn.openRecordset(sql, params).recordCount();
}

// "what: build ms, query ms: ratio (target within T: met)".
inline void report(const char* what, const std::string& build, const std::string& bare, double target) {
    const double b = millis()[build], q = millis()[bare];
    if (b > 0 && q > 0)
        std::printf("  %-34s %.1f ms, query %.1f ms: ratio %.2f (target within %.1f: %s)\n", what, b, q, b / q, target,
                    b / q <= target ? "met" : "MISSED");
}

} // namespace BenchTiming
