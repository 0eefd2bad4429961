#!/usr/bin/env bash
# The front desk through KVX.dll under Wine: the native kvx builds the demo
# database, the Windows kvx writes a configuration that reaches it through
# ODBC, a VBScript macro registers, looks up, lists and withdraws, the
# "已被注册" box is found by its caption, photographed and dismissed, and the
# stored rows are read back. Skipped (77) when the native build is missing.
# Usage: kvx_front_desk_test.sh KVX.dll kvx.exe NATIVE_KVX EXTENSION.so   (environment: add_wine_script_test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../demo_over_odbc.sh" "$@"

scenario_answering_box "$here/front_desk_scenario.vbs" "已被注册" "$TEST_OUT/name_taken.png"

# The rows the macro left, read back through the native layer.
expect_rows "the customer table holds exactly the registered customers" "$(printf '%s\n' \
  $'客户名称\t客户代码\t联系地址\t会员级别' \
  $'东方文印\t东方文印\t杭州市滨江区江南大道1号\t同行价' \
  $'D0009老王图文\tD0009老王图文\t杭州市滨江区江南大道1号\t同行价' \
  $'O\'Neil设计\tO\'Neil设计\t\t零售价')" \
  "select 客户名称,客户代码,联系地址,会员级别 from Customers where 序号 > 7 order by 序号"
expect_rows "only the withdrawn order is gone" $'客户代码\t订单编号\n东方文印\t1002' \
  "select 客户代码,订单编号 from Orders where 客户代码 like '东方%' order by ID"
