#!/usr/bin/env bash
# The price lookups through KVX.dll under Wine: the native kvx builds the demo
# database, the Windows kvx writes a configuration that reaches it through
# ODBC, a VBScript macro prices flyer runs (the "提交错误" box is found by its
# caption, photographed and dismissed), reads the level list into its array
# and lists both price sheets; then, with the level table emptied, a second
# macro finds its array untouched. Skipped (77) when the native build is missing.
# Usage: kvx_price_lists_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../demo_over_odbc.sh" "$@"

"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" "提交错误" "$TEST_OUT/count_not_standard.png" 90 &
dismisser=$!
status=0
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/price_lists_scenario.vbs" "$TEST_OUT" \
  || status=$?
wait "$dismisser" || fail "the message box titled 提交错误 appears"
ok "the message box titled 提交错误 appears and is dismissed"
[ "$status" = 0 ] || fail "the price lists scenario"

# The quantity mark reached the macro as U+0394 GREEK CAPITAL LETTER DELTA.
reported="$TEST_OUT/price_lists_scenario.result.txt.utf8"
grep -qx "GetPvcInfo=白卡PVC|透明PVC|磨砂PVC|金卡PVC"$'\xce\x94'"1000张"$'\xce\x94'"100张"$'\xce\x94'"200张"$'\xce\x94'"500张" "$reported" \
  || fail "GetPvcInfo marks each quantity with U+0394"
ok "GetPvcInfo marks each quantity with U+0394"

# With no level row, LoadVIPs leaves the macro's array exactly as it was.
native sql "delete from Customers_Price" >/dev/null || fail "the level table is emptied"
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/untouched_levels.vbs" "$TEST_OUT" \
  || fail "an empty level table leaves the array untouched"
