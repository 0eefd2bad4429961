# Sourced by the Snipz test scripts: the text board, Snipz started and
# dragged by xdotool, and the waits. The script defines run (how a Windows
# program of this build is started) before sourcing, and sets board and snipz
# to the programs.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Wine processes do not end on SIGTERM: the board ends when its stop file
# appears, and a Snipz left running is ended by Escape. Their output goes to
# a log, so no Wine process holds the test's output open.
stop_file="$TEST_OUT/board.stop"
board_pid=
snipz_pid=
snipz_cleanup() {
  if [ -n "$snipz_pid" ] && kill -0 "$snipz_pid" 2>/dev/null; then
    xdotool mouseup 1 key Escape 2>/dev/null || true
  fi
  touch "$stop_file"
  for _ in $(seq 100); do
    [ -n "$board_pid" ] && kill -0 "$board_pid" 2>/dev/null || break
    sleep 0.1
  done
}

start_board() {
  rm -f "$stop_file"
  run "$board" "$(winpath "$stop_file")" >>"$TEST_OUT/wine.log" 2>&1 &
  board_pid=$!
  wait_for_window '^snipz_text_board$' 60 >/dev/null || fail "the text board did not appear"
  sleep 0.5
}

# Waits until Snipz's process has ended (at most $1 seconds).
wait_snipz() {
  local limit=$1
  for _ in $(seq $((limit * 20))); do
    kill -0 "$snipz_pid" 2>/dev/null || { wait "$snipz_pid" || true; snipz_pid=; return 0; }
    sleep 0.05
  done
  fail "Snipz still running after ${limit}s"
}

start_snipz() {
  run "$snipz" "$1" >>"$TEST_OUT/wine.log" 2>&1 &
  snipz_pid=$!
  wait_for_window '^Snipz$' 60 >/dev/null || fail "the capture window did not appear for $1"
  sleep 0.5  # the frozen screen painted
}

# Drags with button 1 from ($1,$2) to ($3,$4) in steps, leaving the button down.
drag_to() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  xdotool mousemove "$x0" "$y0"
  sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
    sleep 0.05
  done
  sleep 0.4  # Timer1 draws the band
}

# Releases the button and prints the milliseconds until Snipz has ended (at most $1 seconds).
release_and_time_end() {
  local t0 t1
  t0=$(date +%s%N)
  xdotool mouseup 1
  wait_snipz "$1"
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

words_of() { iconv -f GBK -t UTF-8 "$1" | tr -s ' \r\n' '\n\n\n' | sed '/^$/d' | paste -sd' '; }
