#!/usr/bin/env bash
# Product price lookups through KVX.dll under Wine: the native kvx builds the
# demo database, the Windows kvx writes a configuration that reaches it
# through ODBC, and a VBScript macro calls ReadSQL_CaseTJYP for every price
# type and GetBGJpriceType and checks the results and the connection left
# behind. Skipped (77) when the native build is missing.
# Usage: kvx_product_price_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
set -euo pipefail
dll=$1 kvx=$2 native_kvx=$3 extension=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
if [ ! -x "$native_kvx" ] || [ ! -f "$extension" ]; then
  echo "SKIP: the native kvx and T-SQL extension are not built (build the native preset first)" >&2
  exit 77
fi
mkdir -p "$TEST_OUT"
config="$WINEPREFIX/drive_c/windows/Qconfig.ini"
fail() { echo "not ok $*" >&2; exit 1; }
ok() { echo "ok $*"; }
cleanup() {
  rm -f "$config"
  "$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# The demo print works in a fresh SQLite file, built by the native tool.
db="$TEST_OUT/prices.db"
native_windir="$TEST_OUT/native-windows"
rm -rf "$db" "$native_windir"
mkdir -p "$native_windir"
native() { "$native_kvx" --windir "$native_windir" "$@"; }
native config write --server "sqlite:$db" --user demo --password demo --database demo \
  --orders Orders --customers Customers >/dev/null
native db init --demo >/dev/null || fail "kvx db init --demo builds the demo database"
ok "the demo database is built"

"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" "$dll" || fail "regsvr32 registers KVX.dll"
"$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$kvx" --windir 'C:\windows' config write \
  --server "odbc:Driver=SQLite3;Database=$db;LoadExt=$extension" --user demo --password demo \
  --database demo --orders Orders --customers Customers >/dev/null \
  || fail "kvx writes the ODBC configuration into the prefix's Windows directory"

"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/product_price_scenario.vbs" "$TEST_OUT" \
  || fail "the product price scenario"
ok "the product price scenario"

# The lookups only read: the sheet that a product name carrying SQL named is intact.
[ "$(native sql "select count(*) from Customers_PriceD")" = $'count(*)\n16' ] \
  || fail "the PVC sheet keeps its rows"
ok "the PVC sheet keeps its rows"
