#!/usr/bin/env bash
# Installs, only when missing, the Debian packages one of the project's
# commands needs. Quick when everything is there; safe to run again.
#
#   deps.sh demo          what make demo needs: the native kvx and the demo, no system change
#   deps.sh [test]        what make test needs: every build and test (also the machine's
#                         i386 architecture, the ODBC driver entries and the zh_CN locale)
#   deps.sh fresh-machine what scripts/fresh_machine_demo.sh needs to build a clean Debian
#   deps.sh --plan LIST   prints what LIST would install and change, installs nothing
#
# A package is one line in one list: demo_pkgs when make demo needs it (make
# test needs it too), test_pkgs when only make test does.
set -euo pipefail

# The native build of kvx (compiler, CMake and Ninja, SQLite, the ODBC
# headers, JSON) and the demo's table printer.
demo_pkgs=(
  build-essential
  cmake
  ninja-build
  libsqlite3-dev
  unixodbc-dev
  nlohmann-json3-dev
  bsdextrautils
  # Snipz's picture reading and writing (stb, header-only): configuring the
  # native build looks for it.
  libstb-dev
  # The compatibility collation of the embedded engine (kvx) and the T-SQL
  # extension: ICU, as Chinese_PRC_CI_AS compares and orders.
  libicu-dev
)

# Everything else make test builds and runs: the unit tests, the sanitize and
# fuzz builds, the Windows builds and their Wine tests.
test_pkgs=(
  pkg-config
  locales
  python3
  clang
  libclang-rt-14-dev
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  sqlite3
  unixodbc
  odbcinst
  libsqliteodbc
  tdsodbc
  mingw-w64
  mingw-w64-tools
  g++-mingw-w64-i686
  g++-mingw-w64-x86-64
  g++-i686-linux-gnu
  binutils
  wine
  wine64
  libwine-dev
  xvfb
  xdotool
  x11-utils
  imagemagick
  fonts-wqy-microhei
  tesseract-ocr
  tesseract-ocr-eng
  tesseract-ocr-chi-sim
  tesseract-ocr-chi-tra
  tesseract-ocr-jpn
  # Snipz's rendered test captures: Pillow, Noto CJK in regular and bold, DejaVu.
  python3-pil
  fonts-noto-cjk
  fonts-dejavu-core
  # make dist's optional signing (osslsigncode) and the test's throwaway certificate.
  osslsigncode
  openssl
  # The price check's HTML page is opened and screenshotted in a headless browser.
  chromium
  # 32-bit Windows programs under Wine need the 32-bit loader and the 32-bit
  # ODBC stack with its drivers (SQLite for the tests, FreeTDS for a real SQL
  # Server), because Wine's odbc32 forwards to the host's unixODBC of the
  # process's own architecture.
  wine32:i386
  libodbc2:i386
  odbcinst1debian2:i386
  libsqliteodbc:i386
  tdsodbc:i386
  # The i386 T-SQL extension those drivers load links the i386 ICU.
  libicu72:i386
)

# Building a clean Debian 12 tree to measure make demo on a fresh machine.
fresh_machine_pkgs=(
  debootstrap
)

plan=0
if [ "${1:-}" = "--plan" ]; then
  plan=1
  shift
fi
list=${1:-test}
case "$list" in
  demo) wanted=("${demo_pkgs[@]}") ;;
  test) wanted=("${demo_pkgs[@]}" "${test_pkgs[@]}") ;;
  fresh-machine) wanted=("${fresh_machine_pkgs[@]}") ;;
  *) echo "deps: unknown list $list (demo, test or fresh-machine)" >&2; exit 2 ;;
esac
# Only make test's list changes the machine beyond installing packages.
system_setup=0
[ "$list" = test ] && system_setup=1

if [ "$plan" -eq 1 ]; then
  printf 'package %s\n' "${wanted[@]}"
  if [ "$system_setup" -eq 1 ]; then
    echo "step dpkg --add-architecture i386"
    echo "step odbcinst.ini: SQLite3 and FreeTDS"
    echo "step locale-gen zh_CN.UTF-8"
  fi
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

native_arch=$(dpkg --print-architecture)
# A name without an architecture means the machine's own (or "all"); a
# package installed for both architectures shows one line for each.
installed() {
  local name=${1%%:*} arch=${1#*:}
  [ "$arch" = "$1" ] && arch=$native_arch
  dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -Eq "^install ok installed ($arch|all)\$"
}

if [ "$system_setup" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
missing=()
for p in "${wanted[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps ($list): everything is installed"
else
  echo "deps ($list): installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$system_setup" -eq 1 ] || exit 0

# The SQLite ODBC driver registers itself for the host's architecture only;
# make sure odbcinst.ini names "SQLite3" and "FreeTDS" with paths both
# architectures resolve (a bare file name is looked up by the loader).
ini=/etc/odbcinst.ini
ensure_driver() {
  local name=$1 lib=$2
  if ! grep -q "^\[$name\]" "$ini" 2>/dev/null; then
    printf '\n[%s]\nDescription=%s\nDriver=%s\nSetup=%s\n' "$name" "$name" "$lib" "$lib" |
      "${sudo_cmd[@]}" tee -a "$ini" >/dev/null
  fi
}
ensure_driver SQLite3 libsqlite3odbc.so
ensure_driver FreeTDS libtdsodbc.so

# Windows programs under Wine run in a zh_CN locale (ANSI code page 936, as on
# the print shops' machines); Wine needs that locale to exist on the host.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
exit 0
