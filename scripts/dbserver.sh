#!/usr/bin/env bash
# Private MariaDB instance: one data folder, one unix socket inside it, no TCP.
#   dbserver.sh init  DIR   create the data folder (idempotent)
#   dbserver.sh start DIR   start the server unless it runs; wait until it answers
#   dbserver.sh stop  DIR   stop the server started from DIR, by its own pid
#   dbserver.sh socket DIR  print the socket path
#   dbserver.sh user  DIR NAME   make (or reset) the login NAME for desks that
#                           connect over TCP, with the rights the program needs;
#                           its password is the first line read from stdin
# With CORVENA_DB_PORT=N set, init and start also let the server listen on
# 127.0.0.1:N (for tests of several desks over the network; never another
# address).
set -euo pipefail

cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 init|start|stop|socket|user DIR [NAME]" >&2; exit 2; }
port=${CORVENA_DB_PORT:-}
[ -z "$port" ] || [[ "$port" =~ ^[0-9]{2,5}$ ]] || { echo "CORVENA_DB_PORT must be a port number" >&2; exit 2; }
# The folder holds every company's data and the socket: only its owner may enter it.
(umask 077 && mkdir -p "$dir")
dir=$(cd "$dir" && pwd)
data="$dir/data"; sock="$dir/mysqld.sock"; pid="$dir/mysqld.pid"; log="$dir/mysqld.log"
cnf="$dir/my.cnf"
me=$(id -un)

find_bin() { for b in "$@"; do command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }; [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }; done; return 1; }

write_cnf() {
  cat > "$cnf" <<EOC
[mysqld]
datadir=$data
socket=$sock
tmpdir=$dir/tmp
pid-file=$pid
log-error=$log
$(if [ -n "$port" ]; then printf 'bind-address=127.0.0.1\nport=%s' "$port"; else echo skip-networking; fi)
lower_case_table_names=1
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
default-storage-engine=InnoDB
innodb_buffer_pool_size=256M
innodb_log_file_size=64M
innodb_flush_log_at_trx_commit=2
max_connections=200
skip-log-bin
EOC
}

alive() { [ -f "$pid" ] && kill -0 "$(cat "$pid")" 2>/dev/null; }

answers() { "$(find_bin mariadb-admin mysqladmin)" --no-defaults --socket="$sock" -u "$me" ping >/dev/null 2>&1; }

case "$cmd" in
  init)
    write_cnf
    mkdir -p "$dir/tmp"  # the server's own temporary tables, apart from every other server's
    if [ ! -d "$data/mysql" ]; then
      (umask 077 && mkdir -p "$data")
      "$(find_bin mariadb-install-db mysql_install_db)" --defaults-file="$cnf" --user="$me" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$me" \
        --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
    fi
    # Private to its owner (0700), also a folder made before this rule (0755
    # let other local users list the company databases).
    chmod 0700 "$dir" "$data"
    ;;
  start)
    "$0" init "$dir"
    if alive && answers; then exit 0; fi
    rm -f "$sock"
    "$(find_bin mariadbd mysqld)" --defaults-file="$cnf" --user="$me" >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
      answers && break
      sleep 0.1
    done
    if ! answers; then echo "database server did not start; see $log" >&2; tail -20 "$log" >&2 || true; exit 1; fi
    # The OS user is the server's account (unix_socket); make sure it exists when not root.
    if [ "$me" != root ]; then :; fi
    ;;
  stop)
    if alive; then
      p=$(cat "$pid"); kill "$p"
      for _ in $(seq 1 300); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$p" 2>/dev/null && kill -9 "$p" || true
    fi
    ;;
  socket) echo "$sock" ;;
  user)
    name=${3:-}
    [[ "$name" =~ ^[A-Za-z0-9_]{1,32}$ ]] || { echo "usage: $0 user DIR NAME (password on stdin)" >&2; exit 2; }
    IFS= read -r password || true
    [ -n "$password" ] || { echo "no password on stdin" >&2; exit 2; }
    # The password travels as a hex literal, never spelt into the SQL text.
    hex=$(printf '%s' "$password" | od -An -tx1 | tr -d ' \n')
    # Companies are databases the program creates, copies, renames and drops;
    # it reads information_schema and takes named server locks (no right needed).
    for host in 127.0.0.1 localhost; do
      "$(find_bin mariadb mysql)" --no-defaults --socket="$sock" -u "$me" <<EOSQL
CREATE USER IF NOT EXISTS '$name'@'$host';
SET @pw = CONVERT(UNHEX('$hex') USING utf8mb4);
SET @sql = CONCAT('ALTER USER ''$name''@''$host'' IDENTIFIED BY ', QUOTE(@pw));
PREPARE s FROM @sql; EXECUTE s; DEALLOCATE PREPARE s;
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, CREATE TEMPORARY TABLES, LOCK TABLES,
      REFERENCES, SHOW DATABASES ON *.* TO '$name'@'$host';
EOSQL
    done
    ;;
  *) echo "usage: $0 init|start|stop|socket|user DIR [NAME]" >&2; exit 2 ;;
esac
