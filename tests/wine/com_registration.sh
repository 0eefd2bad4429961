# Sourced by the COM servers' Wine tests after env.sh: "ok"/"not ok" lines
# and the registry checks of self-registration, made with the reg.exe of the
# build's bitness so a 32-bit server is looked up in its own registry view.
fail() { echo "not ok $*" >&2; exit 1; }
ok() { echo "ok $*"; }
reg_query() { "$WINE_LOADER" "$WINE_SYSDIR\\reg.exe" query "$@" 2>/dev/null | tr -d '\r'; }
key_exists() { "$WINE_LOADER" "$WINE_SYSDIR\\reg.exe" query "$1" >/dev/null 2>&1; }
expect_value() {  # KEY TEXT LABEL: the key's values mention TEXT (case-insensitive)
  reg_query "$1" | grep -aqiF -- "$2" || { reg_query "$1" >&2 || true; fail "$3"; }
  ok "$3"
}

# expect_registered DLL PROGID CLSID LIBID VERSION IID: what DllRegisterServer
# writes (VERSION as the registry spells it, in hexadecimal: cc.0 is 204.0).
expect_registered() {
  local dll_win
  dll_win=$(winpath "$1")
  expect_value "HKCR\\$2\\Clsid" "$3" "the ProgID names the class"
  expect_value "HKCR\\CLSID\\$3\\InprocServer32" "$dll_win" "InprocServer32 is the DLL's path"
  expect_value "HKCR\\CLSID\\$3\\InprocServer32" "Apartment" "the class is apartment-threaded"
  expect_value "HKCR\\CLSID\\$3\\ProgID" "$2" "the class names its ProgID"
  expect_value "HKCR\\CLSID\\$3\\TypeLib" "$4" "the class names its type library"
  expect_value "HKCR\\TypeLib\\$4\\$5\\409\\win$WINE_BITS" "$dll_win" "type library $5 is registered from the DLL"
  key_exists "HKCR\\Interface\\$6" || fail "the dispatch interface is registered"
  ok "the dispatch interface is registered"
}

# expect_unregistered PROGID CLSID LIBID VERSION IID: DllUnregisterServer removed every key.
expect_unregistered() {
  local key
  for key in "HKCR\\$1" "HKCR\\CLSID\\$2" "HKCR\\TypeLib\\$3\\$4" "HKCR\\Interface\\$5"; do
    if key_exists "$key"; then fail "unregistration removes $key"; fi
  done
  ok "unregistration removes every key"
}
