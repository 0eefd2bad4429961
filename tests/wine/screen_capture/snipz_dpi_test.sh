#!/usr/bin/env bash
# Snipz on a scaled display: its application manifest is embedded (resource
# RT_MANIFEST 1) and read back by Wine's activation context as written (per-
# monitor DPI awareness with its fallback, asInvoker, Windows 7 to 11); and in
# a Wine prefix of its own set to 144 dpi (150 %), a 600 x 120 drag over the
# text board captures 600 x 120 real pixels with the board's words in them.
# Usage: snipz_dpi_test.sh SNIPZ.exe TEXT_BOARD.exe MANIFEST_PROBE.exe
set -euo pipefail
snipz=$1 board=$2 probe=$3
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"
rm -f "$TEST_OUT"/*.jpg
: >"$TEST_OUT/wine.log"
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. The manifest as Wine reads it, in the build's own prefix.
manifest=$("$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$probe" "$(winpath "$snipz")" </dev/null | tr -d '\r')
echo "$manifest"
want='manifest resource 1: [0-9]+ bytes
dpiAware: true/pm
dpiAwareness: PerMonitorV2, PerMonitor
run level: asInvoker
supportedOS: \{35138B9A-5D96-4FBD-8E2D-A2440225F93A\}
supportedOS: \{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38\}
supportedOS: \{1F676C76-80E1-4239-95BB-83D0F6D0DA78\}
supportedOS: \{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A\}
system dpi: 96'
[[ "$manifest" =~ ^$want$ ]] || fail "Snipz.exe's manifest as read back differs from what is expected"
[ "$(echo "$manifest" | head -n 1)" != "manifest resource 1: 0 bytes" ] || fail "no manifest resource in Snipz.exe"

# 2. A prefix of its own at 144 dpi, so the other tests keep 96 dpi; made
# once and kept, like the build's prefix.
dpi_prefix="$BUILD_DIR/wineprefix-dpi144"
in_dpi_prefix() { WINEPREFIX="$dpi_prefix" LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE "$WINE_LOADER" "$@" </dev/null; }
if [ ! -f "$dpi_prefix/system.reg" ]; then
  echo "creating Wine prefix $dpi_prefix"
  WINEPREFIX="$dpi_prefix" LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  WINEPREFIX="$dpi_prefix" wineserver -w
  [ -f "$dpi_prefix/system.reg" ] || fail "wineboot did not create $dpi_prefix"
fi
in_dpi_prefix reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
dpi=$(in_dpi_prefix "$probe" "$(winpath "$snipz")" | tr -d '\r' | sed -n 's/^system dpi: //p')
[ "$dpi" = 144 ] || fail "the prefix runs at ${dpi:-?} dpi, not 144"

# 3. The capture at 144 dpi: the board's English lines, 600 x 120 pixels.
run() { in_dpi_prefix "$@"; }
source "$(dirname "$0")/snipz_lib.sh"
cleanup() {
  snipz_cleanup
  WINEPREFIX="$dpi_prefix" wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
start_board
text="$dpi_prefix/drive_c/QOCR.txt"
rm -f "$text"
export SNIPZ_TESSERACT='Z:\usr\bin\tesseract'
export SNIPZ_KEEP_PICTURE="$(winpath "$TEST_OUT/capture_144dpi.jpg")"
start_snipz SnipzCREEN3
drag_to 100 100 700 220
ms=$(release_and_time_end 90)
size=$(identify -format '%wx%h' "$TEST_OUT/capture_144dpi.jpg" 2>/dev/null || echo none)
echo "144 dpi: capture of a 600 x 120 drag is $size, Snipz ended ${ms} ms after the release"
[ "$size" = 600x120 ] || fail "at 144 dpi the capture is $size, not the 600x120 real pixels dragged over"
[ -f "$text" ] || fail "no c:\\QOCR.txt after the capture at 144 dpi"
got=$(words_of "$text")
[ "$got" = "Business cards 500 boxes Matte lamination both sides" ] || fail "words at 144 dpi: '$got'"
echo "144 dpi: $got"
