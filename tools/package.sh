#!/usr/bin/env bash
# Installs what the build needs, builds the program in release mode (in
# build/release, beside the everyday build) with the distribution's hardening
# (setup.sh takes dpkg-buildflags' flags) and writes its Debian package into
# build/: build/kavri_<version>_amd64.deb, for `apt install` on every counter.
set -euo pipefail
KAVRI_BUILD_DIR=build/release KAVRI_BUILD_TYPE=Release KAVRI_CMAKE_OPTIONS=-DBUILD_TESTING=OFF \
  source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cpack --config build/release/CPackConfig.cmake -B build
rm -rf build/_CPack_Packages
ls build/kavri_*_amd64.deb
