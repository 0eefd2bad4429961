# Sourced by the KVX.dll scenarios that work on the demo print works:
# skips (77) without the native kvx and T-SQL extension, builds the demo
# database in a fresh SQLite file with the native kvx, registers KVX.dll
# (unregistered again on exit) and has the Windows kvx write a configuration
# that reaches the file through ODBC. Expects dll, kvx, native_kvx and
# extension set and the add_wine_script_test environment; defines fail, ok
# and native (the native kvx on that database).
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

db="$TEST_OUT/orders.db"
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
