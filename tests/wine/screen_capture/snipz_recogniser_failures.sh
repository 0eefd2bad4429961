#!/usr/bin/env bash
# Snipz under Wine with a tesseract that fails: one that exits with an error
# at once, one that crashes, one that never ends (Windows programs, whose end
# Snipz can see), and a Linux program that exits with an error (whose end
# Snipz cannot see under Wine). Each capture must end without output (an
# older c:\QOCR.txt kept, no c:\QTmp.jpg) within a bounded time after the
# button release; the times are printed, and the hanging program must have
# been ended.
# Usage: snipz_recogniser_failures.sh SNIPZ.exe TEXT_BOARD.exe FAKE_TESSERACT.exe
set -euo pipefail
snipz=$1 board=$2 fake_tesseract=$3
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"
drive_c="$WINEPREFIX/drive_c"
picture="$drive_c/QTmp.jpg" text="$drive_c/QOCR.txt"
run() { "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$@" </dev/null; }
source "$(dirname "$0")/snipz_lib.sh"
trap snipz_cleanup EXIT
: >"$TEST_OUT/wine.log"
start_board

# Snipz gives tesseract 5 s for a picture of this size (a floor for small
# captures); a window takes about 2 s to close under Xvfb. A failure Snipz
# sees must end the capture well before the limit, a hang soon after it.
limit_ms=5000
seen_bound_ms=4500
hang_bound_ms=$((limit_ms + 6000))

# Captures 600 x 120 of the board's English lines with SNIPZ_TESSERACT and
# SNIPZ_FAKE_TESSERACT set as given; prints the release-to-end time.
failed_capture() {
  local what=$1 program=$2 mode=$3 bound=$4 ms
  printf 'older text' >"$text"
  SNIPZ_TESSERACT="$program" SNIPZ_FAKE_TESSERACT="$mode" start_snipz SnipzCREEN3
  drag_to 100 100 700 220
  ms=$(release_and_time_end 90)
  [ "$(cat "$text")" = "older text" ] || fail "$what: c:\\QOCR.txt changed"
  [ ! -f "$picture" ] || fail "$what: c:\\QTmp.jpg left"
  echo "$what: no output, Snipz ended ${ms} ms after the release (bound ${bound} ms)"
  [ "$ms" -le "$bound" ] || fail "$what: Snipz took ${ms} ms, more than ${bound} ms"
}

fake="$(winpath "$fake_tesseract")"
failed_capture "tesseract exits with an error" "$fake" exit "$seen_bound_ms"
# Wine ignores the error mode Snipz gives tesseract (SEM_NOGPFAULTERRORBOX,
# which on Windows lets a crash end the process at once) and starts winedbg,
# whose crash box keeps the process alive; with winedbg disabled the crash
# ends the process as on Windows.
WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d' failed_capture "tesseract crashes" "$fake" crash "$seen_bound_ms"
failed_capture "tesseract never ends" "$fake" hang "$hang_bound_ms"
# The process Snipz started has its command line: the program, then the picture.
if pgrep -f 'fake_tesseract\.exe.? snipz_ocr_' >/dev/null; then
  fail "the hanging tesseract was left running: $(pgrep -af 'fake_tesseract\.exe.? snipz_ocr_')"
fi
failed_capture "a Linux tesseract exits with an error (its end unseen)" 'Z:\bin\false' - "$hang_bound_ms"
