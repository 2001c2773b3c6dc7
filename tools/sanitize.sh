#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there.
# SQLite only by default; with --both the PostgreSQL half runs too, on a
# throw-away server started here. Any sanitizer report (a fault, a leak or
# undefined behaviour, in any program a test starts) fails the run.
#   tools/sanitize.sh [--both] [ctest arguments, e.g. -R tst_windows]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

both=0
if [ "${1:-}" = --both ]; then both=1; shift; fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kavri-ccache}
export QT_QPA_PLATFORM=offscreen
jobs=${KAVRI_SANITIZE_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j "$jobs"

# Undefined behaviour stops its program at the first report (its test
# fails); a fault or leak found by AddressSanitizer is kept in a file of its
# own under reports/ as well, so that one in a program whose exit a test
# does not read still fails the run.
reports=$(pwd)/build-sanitize/reports
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:log_exe_name=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitize.supp:print_suppressions=0"

selection=(-LE postgres)
if [ "$both" = 1 ]; then
  eval "$(tools/pg-test-cluster.sh start)"
  trap 'tools/pg-test-cluster.sh stop "$KAVRI_TEST_PG_DIR"' EXIT
  export KAVRI_TEST_PG_REQUIRED=1
  selection=()
fi

status=0
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" "${selection[@]}" "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for report in "$reports"/*; do echo "== $report" >&2; cat "$report" >&2; done
  status=1
fi
exit "$status"
