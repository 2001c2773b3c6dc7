#!/usr/bin/env bash
# Installs, builds and runs every test through ctest (no display needed).
# Tests that touch the database run twice: on SQLite and on a throw-away
# PostgreSQL server started here and stopped afterwards.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=offscreen

eval "$(tools/pg-test-cluster.sh start)"
trap 'tools/pg-test-cluster.sh stop "$KAVRI_TEST_PG_DIR"' EXIT
export KAVRI_TEST_PG_REQUIRED=1

# Twice as many tests at once as there are cores: a test on PostgreSQL
# waits for its server much of the time (on two cores four at once took 15%
# less time than two, and six no less than four).
ctest --test-dir build --output-on-failure -j "$(( 2 * $(nproc) ))"
