#!/usr/bin/env bash
# Sets up, builds and runs every test against a private MariaDB started in a
# temporary folder, which is removed afterwards.
#
# The tests build in a folder of their own ($CORVENA_BUILD_DIR-asan, default
# build-asan) with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer; the run command keeps its plain build. After the
# build, scripts/check-build-deps.sh checks that everything the build took from
# the system comes from a package that scripts/setup.sh installs.
#
# Each test program runs its cases in a shuffled order. The seed is printed;
# CORVENA_TEST_SEED=N replays an order. CORVENA_JOBS=N limits the build and the
# test run to N jobs at a time (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVENA_BUILD_DIR:-$root/build}-asan

bash "$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_BUILD_TESTS=ON \
  -DCORVENA_SANITIZE=ON -DCORVENA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "${CORVENA_JOBS:-$(nproc)}"
bash "$root/scripts/check-build-deps.sh" "$build"
# The fuzz build (clang, libFuzzer): every reader of an outside file, each
# replaying its corpus and then fuzzed for CORVENA_FUZZ_SECONDS (default 20)
# seconds once the tests have run (scripts/fuzz.sh runs them longer). Clang
# links through the system linker; CMake is told so, or it would record an
# lld it happens to find.
fuzz_build=${CORVENA_BUILD_DIR:-$root/build}-fuzz
cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_FUZZ=ON -DCORVENA_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_LINKER=/usr/bin/ld >/dev/null
cmake --build "$fuzz_build" --parallel "${CORVENA_JOBS:-$(nproc)}"
bash "$root/scripts/check-build-deps.sh" "$fuzz_build"

# The test server lives in memory when it can: creating a company per suite is
# then a matter of milliseconds rather than of disk syncs.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
tmp=$(mktemp -d "$base/corvena-test.XXXXXX")
cleanup() {
  bash "$root/scripts/dbserver.sh" stop "$tmp" || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# The server also listens on a local port, free when it is chosen, for the
# desks that save over TCP (many_desks_tests_tcp), with a login of their own.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
CORVENA_DB_PORT="$port" bash "$root/scripts/dbserver.sh" start "$tmp"
desks_password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$desks_password" | bash "$root/scripts/dbserver.sh" user "$tmp" corvena_desks
export CORVENA_DESKS_SERVER="127.0.0.1:$port" CORVENA_DESKS_USER=corvena_desks CORVENA_DESKS_PASSWORD="$desks_password"

export CORVENA_TEST_SERVER="$tmp/mysqld.sock"
export QT_QPA_PLATFORM=offscreen

# Shuffled: every GTest program reads these (each prints "Randomizing tests'
# orders with a seed of N").
seed=${CORVENA_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"

# Sanitizers: any finding fails the test. Leaks are reported except those whose
# allocation stack lies wholly in system libraries (tests/lsan.supp). The
# thread-local blocks of libraries loaded at run time are not tracked
# (intercept_tls_get_addr=0): in some orders of the tests the sanitizer
# recorded such a block with a bogus range and its leak check crashed reading
# it ("Tracer caught signal 11" after every test had passed).
# Freed memory is filled (max_free_fill_size): a block freed and then read by
# code the sanitizer does not instrument (Qt's own libraries reading a widget a
# test or the program deleted) would otherwise still hold its old contents in
# the sanitizer's quarantine and read as if alive, where the program's
# ordinary allocator reuses it at once and the program crashes; filled, the
# read meets a pointer to nowhere and fails here too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0:max_free_fill_size=1048576}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

echo "Test order shuffled with seed $seed (replay: CORVENA_TEST_SEED=$seed bash scripts/test.sh)"
cd "$build"
status=0
ctest --output-on-failure --parallel "${CORVENA_JOBS:-$(nproc)}" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "Tests failed with the order shuffled by seed $seed; replay it with: CORVENA_TEST_SEED=$seed bash scripts/test.sh" >&2
fi
# The fuzz targets side by side, one process each (at most CORVENA_JOBS at once).
fuzz_status=0
(cd "$fuzz_build" && ctest --output-on-failure --parallel "${CORVENA_JOBS:-8}" -L fuzz) || fuzz_status=$?
[ "$status" -ne 0 ] || status=$fuzz_status
exit "$status"
