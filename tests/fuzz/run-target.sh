#!/usr/bin/env bash
# Runs one fuzz target: its corpus (corpus/NAME, the seeds, and found/NAME,
# every input the fuzzer found a fault with) replayed, then new inputs for
# CORVENA_FUZZ_SECONDS seconds (default 20) on CORVENA_FUZZ_JOBS processes
# (default 1). Fails on any sanitizer finding, a crash, an input taking over
# 30 s, and the heap passing the program's bound (FuzzSupport.h).
#
#   run-target.sh BINARY NAME [--replay-only] [libFuzzer options ...]
#
# --replay-only: the corpus alone, no new inputs (for a target whose fuzzing
# still finds faults that are not fixed; scripts/fuzz.sh fuzzes it all the same).
#
# New inputs that reach further go to CORVENA_FUZZ_WORK/NAME/corpus (default:
# fuzz-work beside the binary's folder), kept between runs; a failing input is
# written to CORVENA_FUZZ_WORK/NAME/ as crash-*, oom-*, leak-* or timeout-*:
# with its fix it belongs in found/NAME.
#
# Memory: a reading may hold at most 300 MB of heap (the program's bound,
# counted without the sanitizer's own blocks), no single block over 300 MB
# (-malloc_limit_mb). The resident size is only a backstop (-rss_limit_mb,
# 2048): under AddressSanitizer it also holds the shadow (an eighth of what is
# touched), a red zone around every block and the quarantine of freed blocks
# (kept at 64 MB here), which on many small blocks is twice or more the heap.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
name=$2
shift 2
seconds=${CORVENA_FUZZ_SECONDS:-20}
replay=0
if [ "${1:-}" = "--replay-only" ]; then
  replay=1
  shift
fi
jobs=${CORVENA_FUZZ_JOBS:-1}
work=${CORVENA_FUZZ_WORK:-$(dirname "$(dirname "$bin")")/fuzz-work}/$name
mkdir -p "$work/corpus"
work=$(cd "$work" && pwd)
corpora=("$work/corpus" "$here/corpus/$name")
[ -d "$here/found/$name" ] && corpora+=("$here/found/$name")

base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
tmp=$(mktemp -d "$base/corvena-fuzz-$name.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp

# A run of more than a minute keeps no allocation stacks (malloc_context_size=0):
# Qt is built without frame pointers, so each stack read through it ends in
# different garbage and the sanitizer's store of stacks would grow with every
# input, by a gigabyte an hour. Replaying a failing input with the binary alone
# gives the full report. (Without the stacks, a leak inside a system library
# is not told from one of ours by tests/lsan.supp: it fails the long run.)
context=30
[ "$replay" -eq 0 ] && [ "$seconds" -gt 60 ] && context=0
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64:malloc_context_size=$context:intercept_tls_get_addr=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/../lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
[ -x /usr/bin/llvm-symbolizer-14 ] && export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14

args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=300
      -artifact_prefix="$work/" -print_final_stats=1)
if [ "$replay" -eq 1 ]; then
  args+=(-runs=0)
elif [ "$jobs" -gt 1 ]; then
  # Each job fuzzes for the whole time; they share the corpus folder.
  args+=(-jobs="$jobs" -workers="$jobs")
  cd "$work"
fi
status=0
"$bin" "${args[@]}" "$@" "${corpora[@]}" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz_$name failed; the input is under $work/ (crash-*, oom-*, leak-*, timeout-*);" \
       "replay it with: $bin FILE; once fixed, add it to tests/fuzz/found/$name/" >&2
fi
exit "$status"
