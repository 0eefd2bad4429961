#!/usr/bin/env bash
# The demo (make demo, after the native build): a fresh embedded demo
# database, a handful of print orders submitted through kvx, the price
# lookups, paper booked and plates recorded, the front desk (registrations,
# lookups, today's order list, the customer search list and a withdrawal),
# and the rows they left in the tables.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kvx=${KVX:-$root/build/native/order_service/cli/kvx}
demo=$root/build/demo
windir=$demo/windows
db=$demo/print_works.db
orders=订单
customers=客户

[ -x "$kvx" ] || { echo "demo: $kvx is not built (run make demo)" >&2; exit 1; }

rm -rf "$demo"
mkdir -p "$windir"
run() { "$kvx" --windir "$windir" "$@"; }

echo "== Configuration: $windir/Qconfig.ini -> sqlite:$db"
run config write --server "sqlite:$db" --user demo --password demo --database print_works \
  --orders "$orders" --customers "$customers" >/dev/null
echo "== Demo print works: customers, price sheets, earlier orders"
run db init --demo
echo

# Prints a query's rows as columns (column measures UTF-8 text only in a
# UTF-8 locale; C.UTF-8 is part of every Debian system).
table() { run sql "$1" | LC_ALL=C.UTF-8 column -t -s $'\t' 2>/dev/null || run sql "$1"; }
order_keys() { table "select ID,下单日期,客户代码,订单编号,名称规格,合计 from $orders order by ID"; }

# Each "## " heading of a script is printed, then its calls run through kvx
# as the macros would make them; message boxes show on standard error. Any
# further arguments go to kvx before run (--answer ok where the demo means to
# confirm; without it kvx answers Cancel, since the calls come from a pipe).
# The demos show refusals too, so a call's failure path (kvx's exit status
# 1) goes on; a usage error (2) stops the demo. A line "#! order table"
# prints the order table's keys there.
run_script() {
  local script=$1 block="" line
  shift
  local options=("$@")
  flush() {
    if [ -n "$block" ]; then
      local status=0
      printf '%s\n' "$block" | run "${options[@]}" run >"$demo/calls.out" 2>&1 || status=$?
      sed 's/^/    /' "$demo/calls.out"
      [ "$status" -le 1 ] || { echo "demo: kvx run exited $status" >&2; exit 1; }
      block=""
    fi
  }
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "## "*) flush; echo "-- ${line#\#\# }" ;;
      "#! order table") flush; echo "   the order table:"; order_keys | sed 's/^/    /' ;;
      "#"* | "") ;;
      *) block+="$line"$'\n' ;;
    esac
  done <"$script"
  flush
}
echo "== Orders"
run_script "$root/scripts/demo_orders.kvx"
echo
echo "== Price lookups"
run_script "$root/scripts/demo_prices.kvx"
run_script "$root/scripts/demo_price_lists.kvx"
echo
echo "== Paper stock and plate records"
run_script "$root/scripts/demo_stock.kvx" --answer ok

echo
echo "== The order table"
table "select ID,下单日期,客户代码,订单编号,类别,单双面,有无覆膜,数量,款数,占位,单价,合计,成本,城市码,区域码,名称规格,重印 from $orders order by ID"
echo
echo "== Paper booked by the demo (the ledger ${orders}_WorkMnger_Paper)"
table "select 客户名,纸张类别,纸张名称,数量,用纸订单名,备注,日期,令,流程单号,机型,金额,单价,经销商,吨价 from ${orders}_WorkMnger_Paper where 用纸订单名 like '%240517-%' order by rowid"
echo
echo "== Plates recorded by the demo (${customers}_PBinfo)"
table "select 日期,编号,印刷单位,客户名,版号,张数,开数,克重,大纸数,印工,纸款,金额 from ${customers}_PBinfo where 日期='2024-05-17' order by rowid"
echo
echo "== The front desk"
run_script "$root/scripts/demo_front_desk.kvx"
echo
echo "== Customers registered today"
table "select 序号,注册日期,客户名称,客户代码,联系电话,联系地址,会员级别 from $customers where 序号 > 7 order by 序号"
echo
echo "== The price tables checked as the service reads them (page with the ladder charts: $demo/price_check.html)"
run db check --prices --html "$demo/price_check.html"
echo
echo "Demo database: $db"
