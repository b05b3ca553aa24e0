#!/usr/bin/env bash
# Sets up, builds and runs every test against a private MariaDB started in a
# temporary folder, which is removed afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVENA_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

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
bash "$root/scripts/dbserver.sh" start "$tmp"

export CORVENA_TEST_SERVER="$tmp/mysqld.sock"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
