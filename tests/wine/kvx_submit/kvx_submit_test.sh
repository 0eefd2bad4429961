#!/usr/bin/env bash
# Order submission through KVX.dll under Wine: the native kvx builds the demo
# database, the Windows kvx writes a configuration that reaches it through
# ODBC, a VBScript macro submits orders and checks results and written-back
# arguments, the "代码为空" box is found and dismissed, and the stored rows
# are read back. Skipped (77) when the native build is missing.
# Usage: kvx_submit_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../demo_over_odbc.sh" "$@"

"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" "代码为空" "$TEST_OUT/no_code.png" 90 &
dismisser=$!
status=0
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/submit_scenario.vbs" "$TEST_OUT" \
  || status=$?
wait "$dismisser" || fail "the message box titled 代码为空 appears"
ok "the message box titled 代码为空 appears and is dismissed"
[ "$status" = 0 ] || fail "the submission scenario"

# The rows the macro stored, read back through the native layer.
expected=$(printf '%s\n' \
  $'客户代码\t订单编号\t类别\t数量\t单价\t合计\t成本\t备注' \
  $'A0001星光广告\tW-0001\t名片\t30\t9.6\t289\t187\tTom\'s' \
  $'C0005新客户图文\tW-0002\t特种纸卡\t10\t12\t120\t0\t' \
  $'A0002彩虹图文\tW-0003\t宣传单\t0\t0.13\t260\t0\t' \
  $'A0001星光广告\tW-0005\t名片\t0\t2.67\t80\t187\t')
actual=$(native sql "select 客户代码,订单编号,类别,数量,单价,合计,成本,备注 from Orders where 订单编号 like 'W-%' order by ID")
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the order table holds exactly the stored orders"
fi
ok "the order table holds exactly the stored orders"
