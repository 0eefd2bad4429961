#!/usr/bin/env bash
# A COM DLL registered for the current user only (regsvr32 /n /i:user), as a
# print shop's user without administrator rights does: the keys go under
# HKEY_CURRENT_USER\Software\Classes and none under the machine's classes,
# the object is creatable by its ProgID, and regsvr32 /u /n /i:user removes
# every key again.
# Usage: per_user_registration.sh DLL PROGID CLSID LIBID VERSION MEMBER per_user_create.exe
#        (environment: add_wine_script_test)
set -euo pipefail
dll=$1 progid=$2 clsid=$3 libid=$4 version=$5 member=$6 creator=$7
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"
source "$here/com_registration.sh"

regsvr_user() {  # [/u]: regsvr32 /n /i:user of this build's bitness
  LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE "$WINE_LOADER" "$WINE_SYSDIR\\regsvr32.exe" /s "$@" /n /i:user "$(winpath "$dll")"
}
user=HKCU\\Software\\Classes
machine=HKLM\\Software\\Classes

cleanup() { regsvr_user /u >/dev/null 2>&1 || true; }
trap cleanup EXIT
# Start from no registration at all, for the machine or the user.
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" >/dev/null 2>&1 || true
regsvr_user /u >/dev/null 2>&1 || true

regsvr_user || fail "regsvr32 /n /i:user registers $(basename "$dll")"
ok "regsvr32 /n /i:user registers $(basename "$dll")"
dll_win=$(winpath "$dll")
expect_value "$user\\$progid\\Clsid" "$clsid" "the user's ProgID names the class"
expect_value "$user\\CLSID\\$clsid\\InprocServer32" "$dll_win" "the user's InprocServer32 is the DLL's path"
expect_value "$user\\CLSID\\$clsid\\InprocServer32" "Apartment" "the user's class is apartment-threaded"
expect_value "$user\\TypeLib\\$libid\\$version\\409\\win$WINE_BITS" "$dll_win" "the type library is registered for the user"
for key in "$machine\\$progid" "$machine\\CLSID\\$clsid"; do
  if key_exists "$key"; then fail "per-user registration leaves $key alone"; fi
done
ok "per-user registration writes nothing for the machine"

# Windows shows the user's classes in HKEY_CLASSES_ROOT, where COM finds
# them, and CreateObject works. Wine 8's COM reads the machine's classes only;
# there the object is created as COM would from the user's keys: the ProgID's
# class, its InprocServer32, the DLL's class factory, a member by name.
if key_exists "HKCR\\$progid"; then
  "$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/create_object.vbs" "$TEST_OUT" \
    "PROGID=$progid" || fail "$progid is creatable with the per-user registration"
else
  "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$creator" "$progid" "$member" | tr -d '\r' | grep -v ':fixme:' \
    || fail "$progid is creatable from the user's keys"
fi
ok "$progid is creatable with the per-user registration"

regsvr_user /u || fail "regsvr32 /u /n /i:user unregisters $(basename "$dll")"
for key in "$user\\$progid" "$user\\CLSID\\$clsid" "$user\\TypeLib\\$libid\\$version"; do
  if key_exists "$key"; then fail "per-user unregistration removes $key"; fi
done
ok "per-user unregistration removes every key"
