#!/usr/bin/env bash
# Runs a command on an X server of its own: an Xvfb on a display that is free
# when it starts (Xvfb picks it itself, so runs side by side never meet), a
# 1366x768 screen, no listening on the network. The server is stopped when the
# command ends, however it ends; a server that does not come up within ten
# seconds fails the run.
set -uo pipefail
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
xvfb=$!
display=""
read -r -t 10 display <"$fifo_dir/display" || true
if [ -z "$display" ]; then
  echo "The X server did not start:" >&2
  cat "$fifo_dir/log" >&2
  exit 1
fi
export DISPLAY=":$display"
"$@"
