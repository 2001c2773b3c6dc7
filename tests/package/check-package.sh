#!/usr/bin/env bash
# Makes the Debian package from this build, unpacks it into a scratch folder
# (never installing it over this machine) and checks it: it holds every
# installed file, recommends the PostgreSQL client (the back-up's pg_dump),
# lintian finds no error and no missing hardening in it (the programs built
# with dpkg-buildflags' flags, as tools/setup.sh builds them), the desktop
# entry is valid, the unpacked kavri makes a book on a fresh home and keeps
# running, and the unpacked kavri-backup writes a copy of that book, which
# the unpacked kavri-check finds whole.
#   check-package.sh BUILD_DIR "PROGRAMS" "ICON_SIZES"
set -euo pipefail
build=$1 programs=$2 sizes=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kavri-package.XXXXXX")
running=""
trap '[ -z "$running" ] || kill "$running" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
debs=("$scratch"/out/kavri_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no kavri_<version>_amd64.deb in $(ls "$scratch/out")"
echo "made $(basename "$deb")"

dpkg-deb --field "$deb" Package Version Section Depends Recommends
expected="usr/share/applications/kavri.desktop usr/share/icons/hicolor/scalable/apps/kavri.svg
          usr/share/doc/kavri/copyright usr/share/doc/kavri/changelog.gz"
for program in $programs; do expected+=" usr/bin/$program usr/share/man/man1/$program.1.gz"; done
for size in $sizes; do expected+=" usr/share/icons/hicolor/${size}x${size}/apps/kavri.png"; done
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$scratch/listed"
for file in $expected; do
  grep -qxF "$file" "$scratch/listed" || fail "the package does not hold $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6-sqlite libqt6sql6-psql; do # found by dpkg-shlibdeps; named by hand
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done

recommends=$(dpkg-deb --field "$deb" Recommends)
[[ "$recommends" == *postgresql-client* ]] || fail "the package does not recommend postgresql-client: $recommends"

lintian --fail-on error --display-info --tag-display-limit 0 "$deb" | tee "$scratch/lintian.log" ||
  fail "lintian found an error"
# A sanitizer build (tools/sanitize.sh) is never shipped, and takes the
# sanitizers' flags alone (fortified functions would keep calls of the C
# library from AddressSanitizer's view): its hardening is not checked.
if grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fsanitize=' "$build/CMakeCache.txt"; then
  echo "a sanitizer build: its hardening is not checked"
elif grep -q ': hardening-' "$scratch/lintian.log"; then
  fail "the programs lack the distribution's hardening (build them with dpkg-buildflags' flags, as tools/setup.sh does)"
fi

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/kavri.desktop" || fail "the desktop entry is not valid"

# A fresh home: no settings, no book.
home=$scratch/home
mkdir -p "$home"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/kavri" >"$scratch/kavri.log" 2>&1 &
running=$!
settings=$home/.config/Kavri/kavri.conf
for _ in $(seq 100); do
  grep -qs '^file=' "$settings" && break
  kill -0 "$running" 2>/dev/null || { cat "$scratch/kavri.log"; fail "kavri stopped before it made a book"; }
  sleep 0.2
done
grep -qs '^file=' "$settings" || fail "kavri named no book in its settings within 20 seconds"
book=$(sed -n 's/^file=//p' "$settings")
sleep 2 # the sign-in is open now: kavri must still be running
kill -0 "$running" 2>/dev/null || { cat "$scratch/kavri.log"; fail "kavri stopped after it made its book"; }
kill "$running"
wait "$running" 2>/dev/null || true
running=""
[ -s "$book" ] || fail "kavri named $book as its book, which is missing or empty"
echo "kavri made $book and kept running"

mkdir "$scratch/copies"
copy=$(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/kavri-backup" "$scratch/copies") || fail "kavri-backup wrote no copy: $copy"
[ "$(sqlite3 "$copy" "SELECT UserName FROM Users WHERE UserID = 1")" = Admin ] ||
  fail "the copy $copy holds no book with its Admin"
echo "kavri-backup wrote $copy"

"$root/usr/bin/kavri-check" "$copy" || fail "the unpacked kavri-check does not find the copy whole"
