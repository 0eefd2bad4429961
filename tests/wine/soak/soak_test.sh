#!/usr/bin/env bash
# A day of calls in one Windows process under Wine: the demo print works over
# ODBC (the host's SQLite ODBC driver with the T-SQL extension of this
# bitness), KVX.dll and QUOLAN.dll registered, and the soak host calling every
# member of both round after round; its figures land in TEST_OUT/soak.txt.
# Usage: soak_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so QUOLAN.dll soak_host.exe ROUND.kvx ROUNDS MAX_KB_PER_1000
#        (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
quolan=$5 host=$6 round=$7 rounds=$8 bound=$9
source "$here/../demo_over_odbc.sh" "$1" "$2" "$3" "$4"
trap 'cleanup; "$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$quolan" >/dev/null 2>&1 || true' EXIT
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" "$quolan" || fail "regsvr32 registers QUOLAN.dll"
# Xvfb has no window manager, and Wine waits two seconds for one whenever a
# managed window (a message box) goes away. The soak host's windows are left
# unmanaged, by the x11 driver's Managed setting in the host's own
# per-application key, so a box costs milliseconds and other programs keep
# theirs.
LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE "$WINE_LOADER" reg add \
  "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$host")\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1 \
  || fail "the soak host's windows are set unmanaged"

plates_before=$(native sql "select count(*) from Customers_PBinfo" | tail -n 1)
status=0
"$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$host" "$(winpath "$round")" "$rounds" "$bound" \
  >"$TEST_OUT/soak.txt" 2>&1 || status=$?
cat "$TEST_OUT/soak.txt"
[ "$status" = 0 ] || fail "memory, handles and GUI objects stay flat over $rounds rounds, every round answering as the first"
ok "memory, handles and GUI objects stay flat over $rounds rounds, every round answering as the first"

# Each round writes two plate records: every round reached the database.
read -r all warm_up < <(sed -n 's/^\([0-9]*\) rounds after \([0-9]*\) to warm up.*/\1 \2/p' "$TEST_OUT/soak.txt")
expect_rows "every round wrote its two plate records" "$(printf 'count(*)\n%s' $((plates_before + 2 * (all + warm_up))))" \
  "select count(*) from Customers_PBinfo"
