#!/usr/bin/env bash
# Starts (start [--tls]) or stops (stop DIR) a throw-away PostgreSQL cluster
# for the tests: a temporary folder, an unprivileged server user, a local
# port, and a role "kavri" whose password is the program's default database
# password. "start" prints the lines to eval: KAVRI_TEST_PG_* variables and
# the folder. With --tls the server takes TLS connections only, with a
# certificate for 127.0.0.1 made here from a certificate authority of its own
# (KAVRI_TEST_PG_ROOTCERT). "halt DIR" stops the server and "resume DIR"
# starts it again on its port, as a server that goes away and comes back.
# The server runs without fsync and synchronous_commit, for speed: a
# throw-away server only; a shop's server keeps both on.
set -euo pipefail

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server not installed" >&2; exit 2; }

as_server() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A certificate authority and the server's certificate for 127.0.0.1, in the
# cluster's folder, the key its owner's alone.
make_certificates() {
  local dir=$1
  as_server bash -c "set -e; cd '$dir'; umask 077
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=kavri test authority' \
      -keyout ca.key -out ca.crt >/dev/null 2>&1
    openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout server.key -out server.csr >/dev/null 2>&1
    printf 'subjectAltName=IP:127.0.0.1\n' > server.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext \
      -out server.crt >/dev/null 2>&1
    chmod 644 ca.crt"
}

run_server() {
  local dir=$1
  as_server "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$(cat "$dir/options")" start >/dev/null \
    || { cat "$dir/server.log" >&2; exit 1; }
}

case "${1:-}" in
start)
  tls=${2:-}
  dir=$(mktemp -d /tmp/kavri-pg.XXXXXX)
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  port=${KAVRI_TEST_PG_PORT:-$(( 55000 + RANDOM % 5000 ))}
  password=Hv7RkW2pZn4TqLx9Bc5M
  as_server bash -c "umask 077; printf '%s\n' '$password' > '$dir/pw'"
  as_server "$pgbin/initdb" -D "$dir/data" -U kavri --pwfile="$dir/pw" --auth-local=trust \
    --auth-host=scram-sha-256 --locale=C.UTF-8 --encoding=UTF8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  extra=""
  if [ "$tls" = --tls ]; then
    make_certificates "$dir"
    extra="-c ssl=on -c ssl_cert_file=$dir/server.crt -c ssl_key_file=$dir/server.key"
    # TLS connections only: a counter that asks for none is refused.
    as_server bash -c "printf 'local all all trust\nhostssl all all 127.0.0.1/32 scram-sha-256\n' > '$dir/data/pg_hba.conf'"
  fi
  # A port chosen at random may be taken: another is tried.
  for try in 1 2 3 4 5; do
    options="-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_wal_size=128MB -c min_wal_size=32MB -c max_connections=200 $extra"
    as_server bash -c "printf '%s' '$options' > '$dir/options'"
    if as_server "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" start >/dev/null; then
      break
    fi
    if [ -n "${KAVRI_TEST_PG_PORT:-}" ] || [ "$try" = 5 ]; then
      cat "$dir/server.log" >&2
      rm -rf "$dir"
      exit 1
    fi
    port=$(( 55000 + RANDOM % 5000 ))
  done
  as_server "$pgbin/../bin/psql" -h "$dir" -p "$port" -U kavri -d postgres -q \
    -c "CREATE DATABASE kavri_test" >/dev/null
  echo "export KAVRI_TEST_PG_DIR=$dir"
  echo "export KAVRI_TEST_PG_HOST=127.0.0.1"
  echo "export KAVRI_TEST_PG_PORT=$port"
  echo "export KAVRI_TEST_PG_USER=kavri"
  echo "export KAVRI_TEST_PG_PASSWORD=$password"
  echo "export KAVRI_TEST_PG_DATABASE=kavri_test"
  [ "$tls" = --tls ] && echo "export KAVRI_TEST_PG_ROOTCERT=$dir/ca.crt"
  true
  ;;
halt)
  dir=${2:?usage: pg-test-cluster.sh halt DIR}
  as_server "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
resume)
  dir=${2:?usage: pg-test-cluster.sh resume DIR}
  run_server "$dir"
  ;;
stop)
  dir=${2:?usage: pg-test-cluster.sh stop DIR}
  as_server "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*)
  echo "usage: pg-test-cluster.sh start [--tls] | halt DIR | resume DIR | stop DIR" >&2
  exit 2
  ;;
esac
