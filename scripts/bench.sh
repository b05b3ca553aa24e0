#!/usr/bin/env bash
# Builds and runs the benchmarks, one at a time, against a private MariaDB
# started in a temporary folder (as scripts/test.sh starts the tests' server),
# which is removed afterwards.
#   bench.sh              every *_bench program under bench/
#   bench.sh NAME ...     the named ones (sales_bench, purchase_save_bench, ...)
#
# The benchmarks build in a folder of their own ($CORVENA_BUILD_DIR-bench,
# default build-bench): an optimised build with debug information and without
# the sanitizers, which would measure themselves. Each program prints its
# figures with their targets ("met" or "MISSED"); these lines are shown under
# the program's name (its output is kept in build-bench/bench-logs/NAME.log,
# its messages in NAME.err), and the run ends with the list of misses (a program that fails or prints no
# target counts as one). The exit status is 1 when anything missed.
#
# Benchmarks are not tests: a machine busy with other work misses targets that
# an idle one meets. Run them on a quiet machine, and twice before reading a
# miss as a fault. CORVENA_JOBS=N limits the build to N jobs (default: every
# processor); the programs' own variables (CORVENA_BENCH_DOCUMENTS, ...) pass
# through.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVENA_BUILD_DIR:-$root/build}-bench

# The benchmark programs: every add_executable under bench/; those named
# *_bench run by default.
mapfile -t known < <(sed -n 's/^[[:space:]]*add_executable(\([A-Za-z0-9_]*\).*/\1/p' "$root"/bench/*/CMakeLists.txt | sort)
if [ "$#" -gt 0 ]; then
  names=("$@")
  for n in "${names[@]}"; do
    printf '%s\n' "${known[@]}" | grep -qx -- "$n" || {
      echo "no benchmark named $n; there are: ${known[*]}" >&2
      exit 2
    }
  done
else
  names=()
  for n in "${known[@]}"; do [[ "$n" == *_bench ]] && names+=("$n"); done
fi

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_BUILD_TESTS=ON \
  -DCORVENA_BUILD_BENCH=ON -DCORVENA_SANITIZE=OFF >/dev/null
cmake --build "$build" --parallel "${CORVENA_JOBS:-$(nproc)}" --target "${names[@]}"

# The server lives in memory when it can, as the tests' does.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
tmp=$(mktemp -d "$base/corvena-bench.XXXXXX")
cleanup() {
  bash "$root/scripts/dbserver.sh" stop "$tmp" || true
  rm -rf "$tmp"
}
trap cleanup EXIT
bash "$root/scripts/dbserver.sh" start "$tmp"
export CORVENA_TEST_SERVER="$tmp/mysqld.sock"
export QT_QPA_PLATFORM=offscreen

logs="$build/bench-logs"
mkdir -p "$logs"
misses=()
echo "Load before the run: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
for n in "${names[@]}"; do
  log="$logs/$n.log"
  start=$SECONDS
  status=0
  (cd "$build" && "$build/bin/$n") >"$log" 2>"$logs/$n.err" || status=$?
  echo
  echo "== $n ($((SECONDS - start)) s, load $(cut -d' ' -f1 /proc/loadavg))"
  # What the program printed of its own, its figures beside their targets;
  # the benchmark library's table left out.
  grep -vE '^-+$|^Benchmark +Time|^[^ ].* [0-9.]+ (ns|us|ms|s) +[0-9.]+ (ns|us|ms|s) +[0-9]+' "$log" |
    sed '/^$/d; s/^/  /' || true
  while IFS= read -r line; do
    misses+=("$n: $(sed 's/^[[:space:]]*//; s/  */ /g' <<<"$line")")
  done < <(grep -E '\bMISSED\b' "$log" || true)
  if [ "$status" -ne 0 ]; then
    misses+=("$n: ended with status $status (see $logs/$n.err)")
    echo "  ended with status $status; its messages: $logs/$n.err"
  elif ! grep -qE '\b(met|MISSED)\b' "$log"; then
    misses+=("$n: printed no target (see $log)")
    echo "  printed no target"
  fi
done

echo
if [ "${#misses[@]}" -eq 0 ]; then
  echo "Every target met (${#names[@]} programs)."
  exit 0
fi
echo "Missed (${#misses[@]}):"
printf '  %s\n' "${misses[@]}"
exit 1
