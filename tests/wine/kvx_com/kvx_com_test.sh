#!/usr/bin/env bash
# KVX.dll under Wine, as the macros meet it: regsvr32 registers it (the keys
# are checked in the registry view of its bitness), a VBScript macro drives
# WSTD against a configuration written by kvx, the missing-configuration box
# is found by its caption and dismissed, and regsvr32 /u removes every key.
# Usage: kvx_com_test.sh KVX.dll kvx.exe CAPTION   (environment: add_wine_script_test)
set -euo pipefail
dll=$1 kvx=$2 caption=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"

clsid='{2E8A936C-732C-43AB-9EE4-CC803AA70C29}'
libid='{C13B7B8D-8478-4335-8F7C-0FE5E5AAFEC2}'
iid='{A2A08251-DBCD-4FF4-99C4-AEDD0D18FC22}'
config="$WINEPREFIX/drive_c/windows/Qconfig.ini"

source "$here/../com_registration.sh"

cleanup() {
  rm -f "$config"
  "$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# Registration.
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" "$dll" || fail "regsvr32 registers KVX.dll"
ok "regsvr32 registers KVX.dll"
expect_registered "$dll" VORE.WSTD "$clsid" "$libid" cc.0 "$iid"

# The macro scenario against a configuration written by the Windows kvx.
texts="$TEST_OUT/texts.txt"
printf '注册客户\r\n服务器\r\n' | iconv -f UTF-8 -t UTF-16 >"$texts"
values=("TEXTS=$(winpath "$texts")" SERVER=srv01 USER=sa "PASSWORD=p w" DATABASE=PrintDB ORDERS=Orders CUSTOMERS=Customers)
"$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$kvx" --windir 'C:\windows' config write \
  --server srv01 --user sa --password "p w" --database PrintDB --orders Orders --customers Customers \
  || fail "kvx writes the configuration into the prefix's Windows directory"
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/wstd_scenario.vbs" "$TEST_OUT" \
  "${values[@]}" || fail "the WSTD scenario"

# Without the file: the message box appears, is dismissed, and LoadCfgINI is False.
rm -f "$config"
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" "$caption" "$TEST_OUT/missing_config.png" 60 &
dismisser=$!
status=0
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/missing_config.vbs" "$TEST_OUT" || status=$?
wait "$dismisser" || fail "the missing-configuration message box titled '$caption' appears"
ok "the missing-configuration message box titled '$caption' appears"
[ "$status" = 0 ] || fail "the missing-configuration scenario"

# Unregistration removes what registration wrote.
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" || fail "regsvr32 /u unregisters KVX.dll"
expect_unregistered VORE.WSTD "$clsid" "$libid" cc.0 "$iid"
