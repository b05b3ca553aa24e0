#pragma once

// Timing shared by the benchmarks that measure the program's path against its
// bare anchor: the sides of a comparison run in rounds, the order turning each
// round (A B, then B A, ...), so that a change of the machine's load meets
// every side alike; each run's milliseconds are kept by the side's name, and
// the ratio of the medians is printed with "met" or "MISSED" beside its target.

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BenchTiming {

// One side of a comparison: the timed work, kept by `key`; `prepare` runs
// before each run outside the timing (a fresh database, a filled window), and
// `sent`, when given, reads how many statements a connection has sent, before
// and after each run outside the timing.
struct Side {
    std::string key;
    std::function<qsizetype()> run;
    std::function<void()> prepare = {};
    std::function<qint64()> sent = {};
};

// What the runs of one side gave.
struct Runs {
    std::vector<double> ms;
    qint64 statements = 0;
};

inline std::map<std::string, Runs>& runs() {
    static std::map<std::string, Runs> m;
    return m;
}

// The median of a side's runs in milliseconds; 0 before any.
inline double median(const std::string& key) {
    std::vector<double> v = runs()[key].ms;
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The statements a side sent per run (its `sent` given); 0 before any.
inline double statements(const std::string& key) {
    const Runs& r = runs()[key];
    return r.ms.empty() ? 0 : double(r.statements) / double(r.ms.size());
}

// Runs `side` once, timed.
inline void runOnce(const Side& side) {
    if (side.prepare) side.prepare();
    const qint64 before = side.sent ? side.sent() : 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(side.run());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Runs& r = runs()[side.key];
    r.ms.push_back(ms);
    // The count read after the run is one statement more.
    if (side.sent) r.statements += side.sent() - before - 1;
}

// Each side once, untimed (its preparation too).
inline void warmUp(const std::vector<Side>& sides) {
    for (const Side& s : sides) {
        if (s.prepare) s.prepare();
        benchmark::DoNotOptimize(s.run());
    }
}

// Round `round` of the sides: each once, starting with side `round` mod their
// number.
inline void round(const std::vector<Side>& sides, int round) {
    const int n = int(sides.size());
    for (int k = 0; k < n; ++k) runOnce(sides[size_t((round + k) % n)]);
}

// `count` rounds of the sides.
inline void rounds(const std::vector<Side>& sides, int count) {
    for (int r = 0; r < count; ++r) round(sides, r);
}

// The fewest rounds a comparison takes, the time its rounds take together
// before it stops, and the most rounds it takes past its fewest: a comparison
// of work in milliseconds takes hundreds of rounds, so that its medians hold
// from one run to the next on a busy machine; one of work in seconds its
// fewest.
constexpr int kFewestRounds = 3;
constexpr double kBudgetMs = 4000;
constexpr int kMostRounds = 500;

// Rounds of the sides: at least `fewest`, then more until together they took
// kBudgetMs (preparations included) or kMostRounds ran; gives how many ran.
inline int roundsWithin(const std::vector<Side>& sides, int fewest = kFewestRounds) {
    const auto t0 = std::chrono::steady_clock::now();
    int r = 0;
    for (;;) {
        round(sides, r++);
        if (r < fewest) continue;
        const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (spent >= kBudgetMs || r >= kMostRounds) break;
    }
    return r;
}

// The rows of a bare query on gConn, read in full.
inline qsizetype query(const QString& sql, const QVariantList& params = {}) {
    return gConn.openRecordset(sql, params).recordCount();
}

// A time with its unit: seconds from ten seconds up, else milliseconds.
inline std::string shown(double ms) {
    char text[32];
    if (ms >= 10000) std::snprintf(text, sizeof text, "%.2f s", ms / 1000);
    else if (ms >= 10) std::snprintf(text, sizeof text, "%.1f ms", ms);
    else std::snprintf(text, sizeof text, "%.3f ms", ms);
    return text;
}

inline const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// "what: build, anchor: ratio R (target within T: met)", of the medians; false
// when the target is missed.
inline bool report(const char* what, const std::string& build, const std::string& bare, double target,
                   const char* anchor = "query") {
    const double b = median(build), q = median(bare);
    if (b <= 0 || q <= 0) {
        std::printf("  %-34s not measured (target within %.2f: MISSED)\n", what, target);
        return false;
    }
    const bool met = b / q <= target;
    std::printf("  %-34s %s, %s %s: ratio %.2f (target within %.2f: %s)\n", what, shown(b).c_str(), anchor,
                shown(q).c_str(), b / q, target, verdict(met));
    return met;
}

// "what: time (target under L: met)", of the median, with the anchor's time
// and the ratio when `bare` is named; false when missed.
inline bool reportUnder(const char* what, const std::string& key, double limitMs, const std::string& bare = {},
                        const char* anchor = "query") {
    const double b = median(key), q = bare.empty() ? 0 : median(bare);
    const bool met = b > 0 && b < limitMs;
    std::string against;
    if (q > 0) {
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, ": ratio %.2f", b / q);
        against = std::string(", ") + anchor + " " + shown(q) + ratio;
    }
    std::printf("  %-34s %s%s (target under %s: %s)\n", what, shown(b).c_str(), against.c_str(),
                shown(limitMs).c_str(), verdict(met));
    return met;
}

// "what: worst time (target under L: met)", of the slowest run; false when missed.
inline bool reportWorstUnder(const char* what, const std::string& key, double limitMs) {
    const std::vector<double>& v = runs()[key].ms;
    const double worst = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    const bool met = worst > 0 && worst < limitMs;
    std::printf("  %-34s worst %s of %zu (target under %s: %s)\n", what, shown(worst).c_str(), v.size(),
                shown(limitMs).c_str(), verdict(met));
    return met;
}

// "what: time, anchor time: ratio R" for a figure shown beside the targets.
inline void note(const char* what, const std::string& key, const std::string& bare, const char* anchor = "query") {
    const double b = median(key), q = median(bare);
    std::printf("  %-34s %s, %s %s: ratio %.2f\n", what, shown(b).c_str(), anchor, shown(q).c_str(), q > 0 ? b / q : 0.0);
}

}  // namespace BenchTiming
