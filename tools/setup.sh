#!/usr/bin/env bash
# Installs the Debian packages the program needs and builds it into build/
# (or into KAVRI_BUILD_DIR, of the type KAVRI_BUILD_TYPE, with the cmake
# options KAVRI_CMAKE_OPTIONS). Sourced by run.sh, test.sh and package.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

packages=$(grep -v '^#' tools/packages.txt | tr '\n' ' ')
missing=$(dpkg-query -W -f='${Status} ${Package}\n' $packages 2>/dev/null | grep -v '^install ok installed' | awk '{print $NF}' || true)
if [ -n "$missing" ] || ! dpkg-query -W $packages >/dev/null 2>&1; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $packages ${EXTRA_PACKAGES:-}
elif [ -n "${EXTRA_PACKAGES:-}" ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $EXTRA_PACKAGES
fi

# The distribution's hardening, with which Debian builds its packages
# (dpkg-buildflags): the stack protector, fortified functions, relocations
# read-only and bound at start (relro, bindnow), and PIE (the compiler's
# default). Every build takes them, so that the programs tested are the
# programs packaged. The folder is not mapped out of the debug information,
# so that builds in other folders share the compiler cache.
buildflags() {
  DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" dpkg-buildflags --get "$1"
}

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kavri-ccache}
build_dir=${KAVRI_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${KAVRI_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS="$(buildflags CPPFLAGS) $(buildflags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(buildflags LDFLAGS)" \
  ${KAVRI_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$build_dir"
