#!/usr/bin/env bash
# QUOLAN.dll under Wine as a macro meets it: regsvr32 registers it, a host
# program standing in for CorelDRAW creates WinQUOLANIACOM by its ProgID and
# keeps processing window messages, two pricing peers on 127.0.0.1 record the
# requests and answer in GBK, and xdotool clicks the window's labels. Fake
# answers come from another port of 127.0.0.1 and from 127.0.0.2 (on Linux
# all of 127.0.0.0/8 is the loopback interface; they are sent by a Linux
# program, as Wine refuses a Windows program 127.0.0.2 on a port that a Linux
# socket holds on 127.0.0.1). A second host shuts COM down with the window
# still open before its cross is clicked.
# Usage: quote_popup_test.sh QUOLAN.dll quote_host.exe   (environment: add_wine_script_test)
set -euo pipefail
dll=$1 host=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
rm -rf "$TEST_OUT"
mkdir -p "$TEST_OUT"

clsid='{CBA7C1B8-AA6E-4A95-A000-8823607D24A0}'
libid='{1C190425-1F9B-4959-ABF4-F5D04FDF52A9}'
iid='{EC97CE46-2F7A-46C8-BBAE-9F6CACD45079}'
title='自动报价'

source "$here/../com_registration.sh"

peers=()
host_pid=
cleanup() {
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  for p in "${peers[@]}"; do kill "$p" 2>/dev/null || true; done
  "$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# Registration.
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" "$dll" || fail "regsvr32 registers QUOLAN.dll"
ok "regsvr32 registers QUOLAN.dll"
expect_registered "$dll" RADUVIvediva.WinQUOLANIACOM "$clsid" "$libid" 1.0 "$iid"

# A VBScript macro sees a failed call in Err.
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/macro_errors.vbs" "$TEST_OUT" \
  || fail "a macro sees SendToserver's failure in Err"
ok "a macro sees SendToserver's failure in Err"

# Two pricing peers on 127.0.0.1, each on a port of its own.
for n in 1 2; do
  python3 "$here/quote_peer.py" "$TEST_OUT/peer$n.port" "$TEST_OUT/peer$n.requests" &
  peers+=($!)
done
for n in 1 2; do
  for _ in $(seq 50); do [ -s "$TEST_OUT/peer$n.port" ] && break; sleep 0.1; done
  [ -s "$TEST_OUT/peer$n.port" ] || fail "pricing peer $n listens"
done
port1=$(cat "$TEST_OUT/peer1.port") port2=$(cat "$TEST_OUT/peer2.port")

mark() { winpath "$TEST_OUT/$1"; }
request1='名片 铜版纸300g 2000张 双面'
fake='伪造报价：名片 2000张 ￥2.00'
cat >"$TEST_OUT/script.txt" <<SCRIPT
create
typelib
intsock 127.0.0.1 $port1
check-window
send $request1
wait-text 20 报价：$request1
mark $(mark first_answer)
await-file 30 $(mark faked)
hold-text 1 报价：$request1
check-picture
mark $(mark answered)
wait-closed 60
clipboard 报价：$request1
send-fails 10057 after the window closed
intsock 127.0.0.1 $port1
check-window
send 第二次询价
wait-text 20 报价：第二次询价
intsock 127.0.0.1 $port2
check-window
send 第三次询价
wait-text 20 报价：第三次询价
bench 200
largest 2048 1000
flood 3 1000 1000
mark $(mark benched)
wait-closed 60
clipboard 报价：$request1
block-port 6058
intsock-fails 127.0.0.1 $port1 10048
unblock
intsock 127.0.0.1 $port1
mark $(mark empty)
wait-closed 60
clipboard-empty
release
SCRIPT

"$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$host" "$(winpath "$TEST_OUT/script.txt")" \
  >"$TEST_OUT/host.txt" 2>&1 &
host_pid=$!
host_out=$TEST_OUT/host.txt

# Waits for the host to reach a mark, then finds the window.
await() {
  for _ in $(seq 600); do
    [ -f "$TEST_OUT/$1" ] && break
    kill -0 "$host_pid" 2>/dev/null || { cat "$host_out" >&2; fail "the host reaches $1"; }
    sleep 0.1
  done
  [ -f "$TEST_OUT/$1" ] || fail "the host reaches $1"
  win=$(wait_for_window "^${title}\$" 20) || fail "a window titled $title"
}
click() {  # X Y within the window
  xdotool mousemove --window "$win" "$1" "$2" click 1
}

# Fake answers, while the server's is shown: from another port of the
# server's address, and from another address with the server's port.
await first_answer
fake_answer() {  # ADDRESS PORT: sends $fake in GBK to 127.0.0.1:6058 from ADDRESS:PORT
  python3 -c 'import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind((sys.argv[1], int(sys.argv[2])))
s.sendto(sys.argv[3].encode("gbk"), ("127.0.0.1", 6058))' "$1" "$2" "$fake" || fail "a fake answer from $1:$2"
}
fake_answer 127.0.0.1 0
fake_answer 127.0.0.2 "$port1"
touch "$TEST_OUT/faked"
await answered
geometry=$(xdotool getwindowgeometry "$win" | tr -d '\r')
echo "$geometry" | grep -q 'Geometry: 486x183' || fail "the window is 486 x 183 pixels ($geometry)"
ok "the window is 486 x 183 pixels on the screen"
sleep 0.3
"$WINE_SCRIPTS/screenshot.sh" "$BUILD_DIR" "$WINE_BITS" "$TEST_OUT/quote_window.png"
# A press on the background moves the window as its title bar would.
before=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
xdotool mousemove --window "$win" 200 165 mousedown 1 sleep 0.2 mousemove_relative --sync 40 30 sleep 0.2 mouseup 1
sleep 0.5
after=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
IFS=, read -r x0 y0 <<<"$before"
IFS=, read -r x1 y1 <<<"$after"
[ "$((x1 - x0)),$((y1 - y0))" = "40,30" ] || fail "dragging the background moves the window by the mouse's way ($before -> $after)"
ok "dragging the background moves the window by the mouse's way"
click 434 159   # 复制信息
await benched
click 456 11    # the cross
await empty
click 434 159   # 复制信息 with Text1 empty

wait "$host_pid" || { cat "$TEST_OUT/host.txt"; fail "the host's checks"; }
host_pid=
cat "$TEST_OUT/host.txt"
grep -q '^not ok' "$TEST_OUT/host.txt" && fail "the host's checks"
grep '^bench:' "$TEST_OUT/host.txt" >"$TEST_OUT/bench.txt" || fail "the benchmark's figures"

# The peers saw each request byte for byte in GBK, from local port 6058.
gbk_hex() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n'; }
expected1="6058 $(gbk_hex "$request1")
6058 $(gbk_hex 第二次询价)"
expected2="6058 $(gbk_hex 第三次询价)"
[ "$(cat "$TEST_OUT/peer1.requests")" = "$expected1" ] || { cat "$TEST_OUT/peer1.requests" >&2; fail "peer 1 received the first two requests in GBK from port 6058"; }
ok "peer 1 received the first two requests in GBK from port 6058"
[ "$(cat "$TEST_OUT/peer2.requests")" = "$expected2" ] || { cat "$TEST_OUT/peer2.requests" >&2; fail "a second IntSock sends the next request to its new peer"; }
ok "a second IntSock sends the next request to its new peer"

# A host that shuts COM down with the window open (COM unloads the DLLs it
# loaded for the thread), and whose user then clicks the cross: the window
# kept its DLL mapped, the click is handled, the DLL goes once the window is
# gone, and the host ends normally.
cat >"$TEST_OUT/shutdown.txt" <<SCRIPT
create
intsock 127.0.0.1 $port1
send 关闭前询价
wait-text 20 报价：关闭前询价
release
com-uninitialize
module-loaded
mark $(mark uninitialized)
wait-closed 60
module-unloaded 20
SCRIPT
# A crash ends the host at once instead of waiting in Wine's crash dialog.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d" \
  "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$host" "$(winpath "$TEST_OUT/shutdown.txt")" \
  >"$TEST_OUT/shutdown_host.txt" 2>&1 &
host_pid=$!
host_out=$TEST_OUT/shutdown_host.txt
await uninitialized
click 456 11    # the cross
status=0
wait "$host_pid" || status=$?
host_pid=
cat "$TEST_OUT/shutdown_host.txt"
[ "$status" = 0 ] && ! grep -q '^not ok' "$TEST_OUT/shutdown_host.txt" \
  || fail "a host that shut COM down with the window open survives the click on the cross and ends normally (status $status)"
ok "a host that shut COM down with the window open survives the click on the cross and ends normally"

# Unregistration removes what registration wrote.
"$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" "$WINE_BITS" -u "$dll" || fail "regsvr32 /u unregisters QUOLAN.dll"
expect_unregistered RADUVIvediva.WinQUOLANIACOM "$clsid" "$libid" 1.0 "$iid"
