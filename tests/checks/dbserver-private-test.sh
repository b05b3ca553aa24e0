#!/usr/bin/env bash
# The private server's folder and data folder are 0700: made so, and repaired
# when an older setup left them 0755.
#   dbserver-private-test.sh SOURCE_DIR
set -uo pipefail
src=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvena-dbdir.XXXXXX")
trap 'bash "$src/scripts/dbserver.sh" stop "$tmp/fresh" >/dev/null 2>&1; rm -rf "$tmp"' EXIT
fail=0
mode() { stat -c %a "$1"; }
expect_private() {
  for d in "$@"; do
    if [ "$(mode "$d")" != 700 ]; then echo "FAIL: $d is $(mode "$d"), not 700"; fail=1; else echo "ok: $d is 700"; fi
  done
}

# An existing server folder from before (0755, data already installed): init repairs it.
mkdir -p "$tmp/old/data/mysql"
chmod 0755 "$tmp/old" "$tmp/old/data"
bash "$src/scripts/dbserver.sh" init "$tmp/old" || { echo "FAIL: init of an existing folder"; exit 1; }
expect_private "$tmp/old" "$tmp/old/data"
[ -d "$tmp/old/data/mysql" ] || { echo "FAIL: init touched the existing data"; fail=1; }

# A fresh one, made under the usual umask.
(umask 022 && bash "$src/scripts/dbserver.sh" init "$tmp/fresh") || { echo "FAIL: init of a fresh folder"; exit 1; }
expect_private "$tmp/fresh" "$tmp/fresh/data"
exit $fail
