#!/usr/bin/env bash
# Runs one test program. LeakSanitizer's leak check at the program's exit can
# itself crash on a busy machine ("Tracer caught signal 11": its tracer thread
# fails to stop the world). When that is the only fault (every test passed and
# the sanitizer's own tracer crashed), the program runs once more with the same
# order; any other failure stands as it is.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" > >(tee "$out") 2>&1
status=$?
wait
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$out" && grep -q "^\[  PASSED  \]" "$out" &&
   ! grep -q "^\[  FAILED  \]" "$out"; then
  echo "The leak checker's tracer crashed after every test had passed; running the program once more."
  "$@"
  status=$?
fi
exit "$status"
