#!/usr/bin/env bash
# The demo (make demo, after the native build): a fresh embedded demo
# database, a handful of print orders submitted through kvx, the rows they
# left in the order table, then the front desk: registrations, lookups,
# today's order list, the customer search list and a withdrawal.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kvx=${KVX:-$root/build/native/order_service/cli/kvx}
script=$root/scripts/demo_orders.kvx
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

orders_table() {
  run sql "select ID,下单日期,客户代码,订单编号,类别,单双面,有无覆膜,数量,款数,占位,单价,合计,成本,城市码,区域码,名称规格,重印 from $orders order by ID" |
    column -t -s $'\t' 2>/dev/null || run sql "select * from $orders order by ID"
}

order_keys() {
  run sql "select ID,下单日期,客户代码,订单编号,名称规格,合计 from $orders order by ID" |
    column -t -s $'\t' 2>/dev/null || run sql "select ID,下单日期,客户代码,订单编号,名称规格,合计 from $orders order by ID"
}

# Each "## " heading of a script is printed, then its calls run through kvx
# as the macros would make them; message boxes show on standard error (and
# are answered at once, so the demo never waits). A line "#! order table"
# prints the order table there.
run_script() {
  local block="" line
  flush() {
    if [ -n "$block" ]; then
      printf '%s\n' "$block" | run run 2>&1 | sed 's/^/    /'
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
  done <"$1"
  flush
}

run_script "$script"
echo
echo "== The order table"
orders_table

echo
echo "== The front desk"
run_script "$root/scripts/demo_front_desk.kvx"
echo
echo "== Customers registered today"
run sql "select 序号,注册日期,客户名称,客户代码,联系电话,联系地址,会员级别 from $customers where 序号 > 7 order by 序号" |
  column -t -s $'\t' 2>/dev/null || run sql "select * from $customers where 序号 > 7 order by 序号"
echo
echo "Demo database: $db"
