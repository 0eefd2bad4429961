#!/usr/bin/env bash
# Paper stock and plate records through KVX.dll under Wine: the native kvx
# builds the demo database, the Windows kvx writes a configuration that
# reaches it through ODBC, a VBScript macro values and books paper (the
# confirmation box for unknown paper is found by its caption, screenshotted
# and answered OK) and writes plate records; the rows are read back.
# Skipped (77) when the native build is missing.
# Usage: kvx_stock_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so CAPTION   (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
caption=$5
source "$here/../demo_over_odbc.sh" "$1" "$2" "$3" "$4"

today=$(date +%F)
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" "$caption" "$TEST_OUT/confirm_unknown_paper.png" 90 &
dismisser=$!
status=0
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/stock_scenario.vbs" "$TEST_OUT" \
  || status=$?
wait "$dismisser" || fail "the confirmation box titled '$caption' appears"
ok "the confirmation box for unknown paper appears and is answered OK"
[ "$status" = 0 ] || fail "the stock scenario"

# What the macro wrote, read back through the native layer.
expect_rows() {  # LABEL EXPECTED QUERY
  local actual
  actual=$(native sql "$3")
  if [ "$actual" != "$2" ]; then
    diff <(echo "$2") <(echo "$actual") >&2 || true
    fail "$1"
  fi
  ok "$1"
}
expect_rows "the ledger holds exactly the booked paper" "$(printf '%s\n' \
  $'客户名\t纸张类别\t纸张名称\t数量\t用纸订单名\t备注\t日期\t令\t机型\t金额\t单价\t吨价' \
  "本厂	铜版纸	157g铜版纸	-1200	W-0101	-	$today	-2.4	海德堡四开	-420	0.35	0" \
  "本厂	铜版纸	157g铜版纸	-1	W-0101	-	$today	-0.002	海德堡四开	-0.35	0.35	0" \
  "本厂	特种纸	350g牛皮纸	-500	W-0102	-	$today	-1	小森对开	0	0	0")" \
  "select 客户名,纸张类别,纸张名称,数量,用纸订单名,备注,日期,令,机型,金额,单价,吨价 from Orders_WorkMnger_Paper where 用纸订单名 like 'W-%' order by rowid"
expect_rows "the plate records hold exactly the written plates" "$(printf '%s\n' \
  $'日期\t编号\t印刷单位\t客户名\t版号\t张数\t开数\t克重\t大纸数\t印工\t纸款\t金额' \
  $'2024-05-17\t3W0101\t印刷一厂\tA0001星光广告\tB-0101\t1200\t4\t157g\t300\t78\t105\t183' \
  $'2024-05-17\t1W0102\t华彩印务\tA0002彩虹图文\tB-0102\t600\t8\t250g\t75\t0\t43.5\t0')" \
  "select 日期,编号,印刷单位,客户名,版号,张数,开数,克重,大纸数,印工,纸款,金额 from Customers_PBinfo where 编号 like '_W%' order by rowid"
