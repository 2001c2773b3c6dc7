#!/usr/bin/env bash
# Starts (start) or stops (stop DIR) a throw-away PostgreSQL cluster for the
# tests: a temporary folder, an unprivileged server user, a local port, and a
# role "kavri" whose password is the program's default database password.
# "start" prints the lines to eval: KAVRI_TEST_PG_* variables and the folder.
set -euo pipefail

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server not installed" >&2; exit 2; }

as_server() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/kavri-pg.XXXXXX)
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  port=${KAVRI_TEST_PG_PORT:-$(( 55000 + RANDOM % 5000 ))}
  password=Hv7RkW2pZn4TqLx9Bc5M
  as_server bash -c "umask 077; printf '%s\n' '$password' > '$dir/pw'"
  as_server "$pgbin/initdb" -D "$dir/data" -U kavri --pwfile="$dir/pw" --auth-local=trust \
    --auth-host=scram-sha-256 --locale=C.UTF-8 --encoding=UTF8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  as_server "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  as_server "$pgbin/../bin/psql" -h "$dir" -p "$port" -U kavri -d postgres -q \
    -c "CREATE DATABASE kavri_test" >/dev/null
  echo "export KAVRI_TEST_PG_DIR=$dir"
  echo "export KAVRI_TEST_PG_HOST=127.0.0.1"
  echo "export KAVRI_TEST_PG_PORT=$port"
  echo "export KAVRI_TEST_PG_USER=kavri"
  echo "export KAVRI_TEST_PG_PASSWORD=$password"
  echo "export KAVRI_TEST_PG_DATABASE=kavri_test"
  ;;
stop)
  dir=${2:?usage: pg-test-cluster.sh stop DIR}
  as_server "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*)
  echo "usage: pg-test-cluster.sh start | stop DIR" >&2
  exit 2
  ;;
esac
