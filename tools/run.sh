#!/usr/bin/env bash
# Installs, builds and starts the program on its embedded database.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec ./build/src/app/kavri "$@"
