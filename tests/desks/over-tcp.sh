#!/usr/bin/env bash
# Runs the many-desks program over TCP: against the server named in
# CORVENA_DESKS_SERVER ("127.0.0.1:port"), with the login CORVENA_DESKS_USER and
# CORVENA_DESKS_PASSWORD (scripts/test.sh starts its private server on a free
# local port and makes the login). Without a server named, the run is skipped
# (exit 77).
#   over-tcp.sh RUNNER PROGRAM [ARGS...]
set -euo pipefail
runner=$1; shift
if [ -z "${CORVENA_DESKS_SERVER:-}" ]; then
  echo "no server named in CORVENA_DESKS_SERVER: the desks over TCP are skipped"
  exit 77
fi
export CORVENA_TEST_SERVER="$CORVENA_DESKS_SERVER"
export CORVENA_TEST_USER="${CORVENA_DESKS_USER:?}"
export CORVENA_TEST_PASSWORD="${CORVENA_DESKS_PASSWORD:?}"
exec bash "$runner" "$@"
