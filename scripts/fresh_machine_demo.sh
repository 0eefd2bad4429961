#!/usr/bin/env bash
# Measures make demo on a fresh Debian 12 machine: builds a clean bookworm
# tree with debootstrap in FOLDER (default /tmp/fresh-demo; one made by this
# script and not used yet is taken as it is), puts the committed sources (git
# HEAD) into it, installs make (a fresh Debian has none), runs make demo
# there as root and prints the time it took and the packages it installed.
# Needs root and debootstrap (bash scripts/deps.sh fresh-machine). The tree
# is left in place for a look; remove it with rm -rf FOLDER.
#
#   bash scripts/fresh_machine_demo.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/tmp/fresh-demo}
[ "$(id -u)" -eq 0 ] || { echo "fresh_machine_demo: run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "fresh_machine_demo: bash scripts/deps.sh fresh-machine first" >&2; exit 2; }
if [ -e "$root" ]; then
  [ -e "$root/.fresh-base" ] && [ ! -e "$root/.used" ] ||
    { echo "fresh_machine_demo: $root exists and is no unused fresh tree" >&2; exit 2; }
else
  # The mirror this machine's apt uses.
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "== debootstrap bookworm from $mirror into $root"
  debootstrap bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
  touch "$root/.fresh-base"
fi
touch "$root/.used"
cp /etc/resolv.conf "$root/etc/resolv.conf"
rm -rf "$root/src"
mkdir -p "$root/src"
git archive HEAD | tar -x -C "$root/src"

mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
count_packages() { in_root dpkg-query -W -f='${Status}\n' | grep -c '^install ok installed$'; }

base=$(count_packages)
start=$(date +%s)
in_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make' \
  >"$root.make.log" 2>&1
echo "== make itself: $(( $(date +%s) - start ))s, $(( $(count_packages) - base )) package(s)"

before=$(count_packages)
in_root dpkg-query -W -f='${Package}\n' | sort >"$root.before"
start=$(date +%s)
status=0
in_root bash -c 'cd /src && make demo' >"$root.demo.log" 2>&1 || status=$?
seconds=$(( $(date +%s) - start ))
after=$(count_packages)
in_root dpkg-query -W -f='${Package}\n' | sort >"$root.after"

echo "== make demo: exit $status after ${seconds}s (log: $root.demo.log)"
echo "== packages: $base on the fresh machine, $before with make, $after after: $((after - before)) installed by make demo"
echo "   (names: comm -13 $root.before $root.after)"
echo "== foreign architectures: $(in_root dpkg --print-foreign-architectures | tr '\n' ' ')"
echo "== /etc/odbcinst.ini: $(in_root sh -c 'grep -c "^\[" /etc/odbcinst.ini 2>/dev/null || true') driver sections"
echo "== load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) (this machine has $(nproc) cores)"
echo "== locales: $(in_root sh -c 'locale -a 2>/dev/null | tr "\n" " "')"
exit "$status"
