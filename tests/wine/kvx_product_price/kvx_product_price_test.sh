#!/usr/bin/env bash
# Product price lookups through KVX.dll under Wine: the native kvx builds the
# demo database, the Windows kvx writes a configuration that reaches it
# through ODBC, and a VBScript macro calls ReadSQL_CaseTJYP for every price
# type and GetBGJpriceType and checks the results and the connection left
# behind. Skipped (77) when the native build is missing.
# Usage: kvx_product_price_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../demo_over_odbc.sh" "$@"

"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/product_price_scenario.vbs" "$TEST_OUT" \
  || fail "the product price scenario"
ok "the product price scenario"

# The lookups only read: the sheet that a product name carrying SQL named is intact.
[ "$(native sql "select count(*) from Customers_PriceD")" = $'count(*)\n16' ] \
  || fail "the PVC sheet keeps its rows"
ok "the PVC sheet keeps its rows"
