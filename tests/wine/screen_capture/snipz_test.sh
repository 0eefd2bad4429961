#!/usr/bin/env bash
# Snipz under Wine: over a board of known text it is started with each
# language, dragged by xdotool both ways, and must leave the recognised words
# in c:\QOCR.txt (code page 936) and no c:\QTmp.jpg; Escape mid-drag leaves
# an older c:\QOCR.txt as it was, and so does a capture without a recogniser;
# "SnipzCREEN" alone ends at once. Keeps a mid-drag screenshot and one
# captured JPEG in TEST_OUT, and prints the times from the button release to
# c:\QOCR.txt written and to the end of Snipz for a 600 x 120 rectangle.
# With MODI's document class registered (to a stand-in), MODI is used first.
# Usage: snipz_test.sh SNIPZ.exe TEXT_BOARD.exe FAKE_MODI.dll
set -euo pipefail
snipz=$1 board=$2 fake_modi=$3
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"
rm -f "$TEST_OUT"/*.png "$TEST_OUT"/*.jpg
drive_c="$WINEPREFIX/drive_c"
picture="$drive_c/QTmp.jpg" text="$drive_c/QOCR.txt"
export SNIPZ_TESSERACT='Z:\usr\bin\tesseract'
run() { "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$@" </dev/null; }
source "$(dirname "$0")/snipz_lib.sh"
modi_key='HKCR\CLSID\{40942A6C-1520-4132-BDF8-BDC1F71F547B}'
unregister_modi() { run reg delete "$modi_key" /f >/dev/null 2>&1 || true; }
cleanup() {
  snipz_cleanup
  unregister_modi
}
trap cleanup EXIT
: >"$TEST_OUT/wine.log"
start_board

# 1. Too short: ends at once, before it deletes anything. Without the keyword:
# the old picture is deleted, then it ends.
echo old >"$picture"
run "$snipz" SnipzCREEN >>"$TEST_OUT/wine.log" 2>&1 & snipz_pid=$!; wait_snipz 20
[ -f "$picture" ] || fail "'SnipzCREEN' alone deleted c:\\QTmp.jpg; it must end before touching files"
run "$snipz" NotTheKeyword1 >>"$TEST_OUT/wine.log" 2>&1 & snipz_pid=$!; wait_snipz 20
[ ! -f "$picture" ] || fail "a command line without the keyword left the old c:\\QTmp.jpg"
echo "command lines: 'SnipzCREEN' ended at once, 'NotTheKeyword1' deleted the old picture and ended"

# 2. English, dragged from lower right to upper left over exactly 600 x 120
# pixels; the JPEG is kept and the release-to-end time measured.
rm -f "$text"
export SNIPZ_KEEP_PICTURE="$(winpath "$TEST_OUT/capture_english.jpg")"
start_snipz SnipzCREEN3
"$WINE_SCRIPTS/screenshot.sh" "$BUILD_DIR" "$WINE_BITS" "$TEST_OUT/frozen_before_drag.png"
drag_to 700 220 100 100
"$WINE_SCRIPTS/screenshot.sh" "$BUILD_DIR" "$WINE_BITS" "$TEST_OUT/mid_drag.png"
t0=$(date +%s%N)
xdotool mouseup 1
# Snipz writes the text in one go and closes the file before it ends.
for _ in $(seq 3000); do [ -s "$text" ] && break; sleep 0.01; done
t1=$(date +%s%N)
wait_snipz 90
t2=$(date +%s%N)
unset SNIPZ_KEEP_PICTURE
echo "600 x 120 English: release to c:\\QOCR.txt written $(( (t1 - t0) / 1000000 )) ms, to Snipz ended $(( (t2 - t0) / 1000000 )) ms"
[ -f "$text" ] || fail "no c:\\QOCR.txt after the English capture"
[ ! -f "$picture" ] || fail "c:\\QTmp.jpg left after the English capture"
[ -f "$TEST_OUT/capture_english.jpg" ] || fail "the captured picture was not kept"
[ "$(identify -format '%wx%h' "$TEST_OUT/capture_english.jpg")" = 600x120 ] || fail "capture is $(identify -format '%wx%h' "$TEST_OUT/capture_english.jpg"), not 600x120"
# The band's left and top edges lie inside the rectangle: they must have been
# erased from the screen before the capture (white there, no band colour).
kept="$TEST_OUT/capture_english.jpg"
for strip in 3x120+0+0 600x3+0+0; do
  least_red=$(convert "$kept" -crop "$strip" +repage -format '%[fx:minima.r]' info:)
  awk -v r="$least_red" 'BEGIN { exit !(r > 0.8) }' || fail "the rubber band is in the captured picture (strip $strip)"
done
got=$(words_of "$text")
want="Business cards 500 boxes Matte lamination both sides"
[ "$got" = "$want" ] || fail "English words '$got', expected '$want'"
[ "$(head -c 3 "$text" | od -An -tx1 | tr -d " \n")" = 0d0a20 ] || fail "English text does not begin with CR LF and a space"
echo "English (SnipzCREEN3, lower right to upper left): $got"

# 3. Chinese, dragged from upper left to lower right.
rm -f "$text"
start_snipz SnipzCREEN1
drag_to 95 395 420 530
xdotool mouseup 1
wait_snipz 90
[ -f "$text" ] || fail "no c:\\QOCR.txt after the Chinese capture"
[ ! -f "$picture" ] || fail "c:\\QTmp.jpg left after the Chinese capture"
got=$(words_of "$text")
want="名片印刷 价格表"
[ "$got" = "$want" ] || fail "Chinese lines '$got', expected '$want'"
echo "Chinese (SnipzCREEN1, upper left to lower right): $got"

# 4. Escape while dragging: no output, no picture, an older c:\QOCR.txt kept.
printf 'older text' >"$text"
start_snipz SnipzCREEN3
drag_to 100 100 700 220
xdotool key Escape
wait_snipz 30
xdotool mouseup 1
[ "$(cat "$text")" = "older text" ] || fail "Escape changed c:\\QOCR.txt"
[ ! -f "$picture" ] || fail "Escape left c:\\QTmp.jpg"
echo "Escape mid-drag: ended without output, older c:\\QOCR.txt kept, no picture"

# 5. No recogniser (MODI is not registered here; SNIPZ_TESSERACT names no
# program): the capture still ends, writes nothing and deletes its picture.
printf 'older text' >"$text"
SNIPZ_TESSERACT='Z:\nowhere\tesseract' start_snipz SnipzCREEN3
drag_to 100 100 700 220
ms=$(release_and_time_end 60)
[ "$(cat "$text")" = "older text" ] || fail "a capture without a recogniser changed c:\\QOCR.txt"
[ ! -f "$picture" ] || fail "a capture without a recogniser left c:\\QTmp.jpg"
echo "no recogniser: ended without output ${ms} ms after the release, older c:\\QOCR.txt kept, no picture"

# 6. MODI registered (a stand-in giving "Proof from" / "MODI" on line ids 0,
# 0, 1): chosen before Tesseract, asked in the digit's language, closed
# without saving; its words assembled like any recogniser's.
modi_log="$TEST_OUT/modi_calls.txt"
rm -f "$text" "$modi_log"
run reg add "$modi_key\InprocServer32" /ve /d "$(winpath "$fake_modi")" /f >/dev/null
run reg add "$modi_key\InprocServer32" /v ThreadingModel /d Apartment /f >/dev/null
SNIPZ_FAKE_MODI_LOG="$(winpath "$modi_log")" start_snipz SnipzCREEN3
drag_to 100 100 700 220
xdotool mouseup 1
wait_snipz 60
unregister_modi
[ -f "$text" ] || fail "no c:\\QOCR.txt from MODI"
[ "$(od -An -tx1 "$text" | tr -d ' \n')" = "$(printf '\r\n Proof from\r\n MODI' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "MODI's words assembled as '$(cat -A "$text")'"
[ "$(cat "$modi_log")" = "$(printf 'Create(c:\\QTmp.jpg)\nOCR(9,-1,-1)\nClose(0)')" ] || fail "MODI calls: $(cat "$modi_log")"
[ ! -f "$picture" ] || fail "c:\\QTmp.jpg left after the MODI capture"
echo "MODI registered: used before Tesseract; calls $(paste -sd' ' "$modi_log")"
