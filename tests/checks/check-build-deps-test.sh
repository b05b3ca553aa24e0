#!/usr/bin/env bash
# scripts/check-build-deps.sh against this build: setup's own list passes; the
# list without libqt6opengl6-dev (which qt6-charts-dev only recommends, the
# fault a fresh machine showed) fails and names that package.
#   check-build-deps-test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1; build=$2
checker="$src/scripts/check-build-deps.sh"
full=$(bash "$src/scripts/setup.sh" --list | tr '\n' ' ')

out=$(bash "$checker" --packages "$full" "$build" 2>&1); rc=$?
if [ $rc -ne 0 ]; then
  echo "FAIL: the checker refuses setup.sh's own list (exit $rc):"; echo "$out"; exit 1
fi
echo "ok: setup.sh's list passes: $out"

reduced=$(printf '%s\n' $full | grep -vx 'libqt6opengl6-dev' | tr '\n' ' ')
out=$(bash "$checker" --packages "$reduced" "$build" 2>&1); rc=$?
if [ $rc -ne 1 ]; then
  echo "FAIL: without libqt6opengl6-dev the checker exits $rc, not 1:"; echo "$out"; exit 1
fi
if ! grep -q 'Add the package libqt6opengl6-dev to scripts/setup.sh' <<<"$out"; then
  echo "FAIL: without libqt6opengl6-dev the checker does not name it:"; echo "$out"; exit 1
fi
echo "ok: without libqt6opengl6-dev the checker fails and names it:"
echo "$out"
