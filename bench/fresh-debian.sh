#!/usr/bin/env bash
# The README's two set-up commands on a fresh Debian 12 machine: a minimal
# root (debootstrap --variant=minbase bookworm) into ROOT, a clone of this
# repository's commit in root's home there (mode 0700, as Debian makes it),
# and, as root inside it, tools/run.sh (which must make the book and keep
# running, as tools/package.sh's check of the package asks of its kavri)
# and then tools/test.sh (every test passed). The clone holds what is
# committed, not the work tree's changes. Each step's time is printed; the
# logs stay in ROOT.log/. The root is kept for a look inside: remove it
# with rm -rf ROOT (nothing is mounted in it once this has ended).
#   bench/fresh-debian.sh ROOT [MIRROR]
# MIRROR is the Debian archive debootstrap fetches from, by default the one
# this machine's apt reads bookworm from. Needs root and debootstrap.
set -euo pipefail
root=${1:?give the folder of the new root}
repo=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
logs=$root.log
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || fail "a root is made and entered by root"
command -v debootstrap >/dev/null || fail "debootstrap is not installed (apt-get install debootstrap)"
[ ! -e "$root" ] || fail "$root exists already: name a new folder"

# The archive this machine's apt takes bookworm from.
host_mirror() {
  cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs:[[:space:]]*//p' | grep -v security || true
  cat /etc/apt/sources.list 2>/dev/null |
    sed -n 's/^deb[[:space:]]\+\(http[^[:space:]]*\)[[:space:]]\+bookworm[[:space:]].*/\1/p' || true
}
mirror=${2:-$(host_mirror | sed -n 1p)}
[ -n "$mirror" ] || fail "no Debian archive found in this machine's apt sources: give MIRROR"

mkdir -p "$logs"
started=$SECONDS
step() { printf '%-44s %4d s\n' "$1" $(( SECONDS - started )); started=$SECONDS; }

running=""
unmount() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  for place in dev/pts dev sys proc; do
    mountpoint -q "$root/$place" && umount -R "$root/$place"
  done
  return 0
}
trap unmount EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
  { tail -n 20 "$logs/debootstrap.log"; fail "debootstrap could not make the root"; }
step "debootstrap --variant=minbase bookworm"
# As in any root made for building in: the services the packages bring
# (PostgreSQL's own cluster) are not started, so that none takes this
# machine's ports; the tests start a server of their own.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"

[ "$(stat -c %a "$root/root")" = 700 ] || fail "root's home in the new root is not of mode 0700"
git clone --quiet --no-hardlinks "$repo" "$root/root/kavri"
git -C "$root/root/kavri" checkout --quiet --detach "$commit"
echo "a clone of $commit in /root/kavri, /root of mode $(stat -c %a "$root/root")"

# A login's environment, as root: nothing of this machine's.
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "cd /root/kavri && $1"
}

# The first command: it installs, builds and starts the program, which makes
# its book and shows the sign-in (offscreen: the root has no display).
inside "QT_QPA_PLATFORM=offscreen exec tools/run.sh" >"$logs/run.log" 2>&1 &
running=$!
settings=$root/root/.config/Kavri/kavri.conf
until grep -qs '^file=' "$settings"; do
  kill -0 "$running" 2>/dev/null || { tail -n 30 "$logs/run.log"; fail "tools/run.sh stopped before the program made its book"; }
  sleep 5
done
book=$root$(sed -n 's/^file=//p' "$settings")
sleep 2 # the sign-in is open now: the program must still be running
kill -0 "$running" 2>/dev/null || { tail -n 30 "$logs/run.log"; fail "the program stopped after it made its book"; }
kill "$running"
wait "$running" 2>/dev/null || true
running=""
[ -s "$book" ] || fail "the program named $book as its book, which is missing or empty"
step "tools/run.sh: installed, built, the book made"

# The second command, in the same root.
if ! inside "tools/test.sh" >"$logs/test.log" 2>&1; then
  grep -E '^[0-9]+% tests passed|Failed|\*\*\*' "$logs/test.log" | tail -n 40
  fail "tools/test.sh failed (its log: $logs/test.log)"
fi
step "tools/test.sh"
grep -E '^[0-9]+% tests passed' "$logs/test.log"
echo "the README's two commands passed on a fresh Debian 12 root in $root"
