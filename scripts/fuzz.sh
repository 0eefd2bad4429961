#!/usr/bin/env bash
# make fuzz: runs every libFuzzer harness of build/fuzz for SECONDS seconds
# each (default 60), from its checked-in corpus plus what earlier runs found
# (kept in build/fuzz/found/), and prints the executions of each. Fails when
# a harness fails; its input is left in build/fuzz/found/NAME/crashes/.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
status=0
for harness in build/fuzz/fuzz/fuzz_*; do
  [ -x "$harness" ] || continue
  name=${harness##*/fuzz_}
  log=build/fuzz/found/$name.log
  mkdir -p build/fuzz/found
  bash fuzz/run_harness.sh "$harness" "fuzz/corpus/$name" "build/fuzz/found/$name" \
    -max_total_time="$seconds" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$rc" -eq 0 ]; then
    printf '%-16s %12s executions in %s s\n' "$name" "${runs:-?}" "$seconds"
  else
    printf '%-16s FAILED (exit %s) after %s executions; see %s\n' "$name" "$rc" "${runs:-?}" "$log"
    status=1
  fi
done
exit "$status"
