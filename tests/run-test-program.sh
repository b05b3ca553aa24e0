#!/usr/bin/env bash
# Runs one test program. LeakSanitizer's leak check at the program's exit can
# itself crash ("Tracer caught signal 11": its tracer thread fails to stop the
# world), now and then and not tied to any one test. When that is the only fault
# (every test passed and the sanitizer's own tracer crashed), the program runs
# again with the same order, at most four times more, each after a pause that
# grows (the crash comes with a loaded machine: the other programs of the run
# finish meanwhile); any other failure stands as it is.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3 4 5; do
  "$@" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 5 ] || ! grep -q "Tracer caught signal" "$out" ||
     ! grep -q "^\[  PASSED  \]" "$out" || grep -q "^\[  FAILED  \]" "$out"; then
    break
  fi
  echo "The leak checker's tracer crashed after every test had passed; running the program again."
  sleep $((attempt * 5))
done
exit "$status"
