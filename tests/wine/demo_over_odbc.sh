# Sourced by the Wine scenarios that run on the demo print works: the native
# kvx builds the demo database in a fresh SQLite file, regsvr32 registers
# KVX.dll (unregistered again on exit), and the Windows kvx writes a
# configuration that reaches the file through Wine's ODBC bridge, the host's
# SQLite3 driver and the T-SQL extension of this bitness. Skips (77) when the
# native build is missing. Afterwards: native (the native kvx on that
# database), fail, ok.
# Usage: source demo_over_odbc.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
dll=$1 kvx=$2 native_kvx=$3 extension=$4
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
