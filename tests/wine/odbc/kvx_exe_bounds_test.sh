#!/usr/bin/env bash
# kvx.exe under Wine against SQL Servers that never answer, hang up after the
# first packet, or refuse (FreeTDS of the host through Wine's odbc32, named by
# an odbc: server since Wine has no "SQL Server" driver): each
# "kvx sql" ends within its --timeout with exit 1 and one error line naming
# the server, the port and the driver. The listeners are the test's own, on
# 127.0.0.1, and stop by themselves.
# Usage: kvx_exe_bounds_test.sh kvx.exe   (environment: add_wine_script_test)
set -euo pipefail
kvx=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
mkdir -p "$TEST_OUT"
source "$here/../com_registration.sh"
timeout_s=3
windir=$(winpath "$TEST_OUT")

listener=
cleanup() { if [ -n "$listener" ]; then kill "$listener" 2>/dev/null || true; fi; }
trap cleanup EXIT

# try NAME PORT: one kvx sql against 127.0.0.1,PORT, bounded and reported.
try() {
  local name=$1 port=$2 start end status=0
  "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$kvx" --windir "$windir" config write \
    --server "odbc:Driver=FreeTDS;Server=127.0.0.1;Port=$port" --user sa --password pw --database 印务 --orders 订单 --customers 客户 >/dev/null \
    || fail "kvx.exe writes the configuration"
  start=$(date +%s.%N)
  "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$kvx" --windir "$windir" --timeout "$timeout_s" \
    sql "select 1" >"$TEST_OUT/$name.out" 2>"$TEST_OUT/$name.err" || status=$?
  end=$(date +%s.%N)
  local seconds
  seconds=$(echo "$end - $start" | bc)
  tr -d '\r' <"$TEST_OUT/$name.err" | grep -v '^[0-9a-f]*:fixme:' >"$TEST_OUT/$name.msg" || true
  echo "# server that $name: kvx.exe ended after $seconds s: $(cat "$TEST_OUT/$name.msg")"
  [ "$status" = 1 ] || fail "a server that $name: exit 1 (was $status)"
  [ "$(echo "$seconds < $timeout_s + 8" | bc)" = 1 ] || fail "a server that $name: ended within the bound ($seconds s)"
  grep -q "^kvx: Cannot connect to SQL Server 127.0.0.1, port $port (driver FreeTDS): .*heck " "$TEST_OUT/$name.msg" \
    || fail "a server that $name: the error names server, port, driver and what to check"
  ok "a server that $name ends within the bound with a clear error"
}

for mode in silent hangup; do
  rm -f "$TEST_OUT/port"
  python3 "$here/silent_tds_server.py" "$mode" "$TEST_OUT/port" 30 &
  listener=$!
  for _ in $(seq 50); do [ -s "$TEST_OUT/port" ] && break; sleep 0.1; done
  [ -s "$TEST_OUT/port" ] || fail "the $mode listener starts"
  try "$([ "$mode" = silent ] && echo "never answers" || echo "closes after the first packet")" "$(cat "$TEST_OUT/port")"
  kill "$listener" 2>/dev/null || true
  wait "$listener" 2>/dev/null || true
  listener=
done

# A refusing server: a port the system just handed out and nobody listens on.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
try "refuses" "$port"
