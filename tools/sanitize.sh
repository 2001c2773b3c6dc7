#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there.
# SQLite only by default; with --both the PostgreSQL half runs too, on a
# throw-away server started here. Any sanitizer report (a fault, a leak or
# undefined behaviour, in any program a test starts) fails the run, also
# where the test expects its program to fail.
#   tools/sanitize.sh [--both] [ctest arguments, e.g. -R tst_windows]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

both=0
if [ "${1:-}" = --both ]; then both=1; shift; fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kavri-ccache}
export QT_QPA_PLATFORM=offscreen
jobs=${KAVRI_SANITIZE_JOBS:-$(nproc)}
# GCC leaves the checks of a float converted to an integer it does not fit
# and of a division by a float zero out of "undefined": named here.
checks=address,undefined,float-cast-overflow,float-divide-by-zero
flags="-fsanitize=$checks -fno-sanitize-recover=undefined,float-cast-overflow,float-divide-by-zero -fno-omit-frame-pointer"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$checks" >/dev/null
cmake --build build-sanitize -j "$jobs"

# A fault or leak found by AddressSanitizer is kept in a file of its own
# under reports/, so that one in a program whose exit a test does not read
# still fails the run. Undefined behaviour stops its program at the first
# report, which goes to the standard error only (GCC's UBSan heeds no
# log_path), with a status of its own: never the 1 that a test may expect of
# a program it starts (the check of a damaged book), so the test fails. A
# report in a test's own output fails the run too (the ctest log is read).
reports=$(pwd)/build-sanitize/reports
rm -rf "$reports" && mkdir -p "$reports"
ubsan_status=86
# The leak check does not follow the thread-local storage glibc hands out
# to shared libraries as their threads first use it (intercept_tls_get_addr=0):
# the runtime's guess at that storage's layout is wrong for some addresses,
# and the check then ends in a fault of its own ("Tracer caught signal 11")
# after the test has passed. Not scanning that storage can only report more
# as leaked, never less.
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:log_exe_name=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=$ubsan_status"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitize.supp:print_suppressions=0"

selection=(-LE postgres)
if [ "$both" = 1 ]; then
  eval "$(tools/pg-test-cluster.sh start)"
  trap 'tools/pg-test-cluster.sh stop "$KAVRI_TEST_PG_DIR"' EXIT
  export KAVRI_TEST_PG_REQUIRED=1
  selection=()
fi

status=0
log=build-sanitize/Testing/Temporary/LastTest.log
rm -f "$log"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" "${selection[@]}" "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for report in "$reports"/*; do echo "== $report" >&2; cat "$report" >&2; done
  status=1
fi
if grep -q ': runtime error: ' "$log" 2>/dev/null; then
  echo "Undefined behaviour reported in the tests' output:" >&2
  grep -B2 -A12 ': runtime error: ' "$log" >&2
  status=1
fi
[ "$status" = 0 ] || echo "A program stopped by UndefinedBehaviorSanitizer ends with status $ubsan_status." >&2
exit "$status"
