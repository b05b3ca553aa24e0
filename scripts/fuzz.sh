#!/usr/bin/env bash
# Fuzzes the readers of outside files for longer than the test command does:
# builds the fuzz build ($CORVENA_BUILD_DIR-fuzz, default build-fuzz, with
# clang) and runs the targets side by side, each replaying its corpus and then
# fuzzing for SECONDS (default 3600) on CORVENA_FUZZ_JOBS processes (default 1).
#   scripts/fuzz.sh [SECONDS [TARGET ...]]     targets: xlsx xls dump restore backup_archive
#                                              layout label_format older_text
# New inputs are kept in the build folder's fuzz-work/TARGET/corpus; a failing
# input is left as fuzz-work/TARGET/crash-* (or oom-, leak-, timeout-), and the
# script fails naming it. The log of each target is fuzz-work/TARGET.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVENA_BUILD_DIR:-$root/build}-fuzz
seconds=${1:-3600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xlsx xls dump restore backup_archive layout label_format older_text)

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_FUZZ=ON -DCORVENA_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_LINKER=/usr/bin/ld >/dev/null
cmake --build "$build" --parallel "${CORVENA_JOBS:-$(nproc)}"

# The targets that read against a company need a server: a private one in a
# temporary folder unless CORVENA_TEST_SERVER names one.
if [ -z "${CORVENA_TEST_SERVER:-}" ]; then
  base=${TMPDIR:-/tmp}
  [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
  server=$(mktemp -d "$base/corvena-fuzz-db.XXXXXX")
  trap 'bash "$root/scripts/dbserver.sh" stop "$server" || true; rm -rf "$server"' EXIT
  bash "$root/scripts/dbserver.sh" start "$server"
  export CORVENA_TEST_SERVER=$server/mysqld.sock
fi

mkdir -p "$build/fuzz-work"
pids=()
for t in "${targets[@]}"; do
  CORVENA_FUZZ_SECONDS=$seconds bash "$root/tests/fuzz/run-target.sh" "$build/bin/fuzz_$t" "$t" \
    > "$build/fuzz-work/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-work/${targets[$i]}.log" | awk '{print $2}') inputs, no fault"
  else
    status=1
    echo "fuzz_${targets[$i]}: FAILED, see $build/fuzz-work/${targets[$i]}.log" >&2
  fi
done
exit "$status"
