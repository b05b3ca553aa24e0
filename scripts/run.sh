#!/usr/bin/env bash
# Sets up, builds and starts Corvena. When the ini file names no server, a private
# MariaDB under the user's data folder is started (and created on first use), and
# the ini file is written to point at it.
#   run.sh --build-only   sets up and builds the program, starts nothing (CI uses it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVENA_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENA_SANITIZE=OFF -DCORVENA_WERROR=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target corvena
[ "${1:-}" = "--build-only" ] && exit 0

config=${XDG_CONFIG_HOME:-$HOME/.config}/Corvena
data=${XDG_DATA_HOME:-$HOME/.local/share}/Corvena
ini="$config/Corvena.ini"
server_dir="$data/server"

# The ini file names the server; without one the private server is used.
name=""
[ -f "$ini" ] && name=$(sed -n 's/^[Nn]ame=//p' "$ini" | head -n 1)
if [ -z "$name" ] || [ "$name" = "$server_dir/mysqld.sock" ]; then
  bash "$root/scripts/dbserver.sh" start "$server_dir"
  if [ -z "$name" ]; then
    mkdir -p "$config"
    printf '[SERVER]\nName=%s\nDIR=%s\n' "$server_dir/mysqld.sock" "$server_dir/data" > "$ini"
  fi
fi

# The template company database goes onto the server when it lacks it.
QT_QPA_PLATFORM=offscreen "$build/bin/corvena" --install-template || echo "Continuing without the template database." >&2

exec "$build/bin/corvena" "$@"
