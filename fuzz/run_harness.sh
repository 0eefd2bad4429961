#!/usr/bin/env bash
# Runs one libFuzzer harness on its checked-in corpus. New inputs go to a work
# folder, never into the checked-in one; a crashing input is kept there too.
# --fresh empties the work folder first, so that a run with a fixed seed and
# number of executions does the same every time (CTest's smoke run).
# Usage: run_harness.sh [--fresh] HARNESS CORPUS WORK [libFuzzer options...]
set -euo pipefail
fresh=0
if [ "${1:-}" = --fresh ]; then
  fresh=1
  shift
fi
harness=$1 corpus=$2 work=$3
shift 3
[ "$fresh" -eq 0 ] || rm -rf "$work"
mkdir -p "$work/found" "$work/crashes"
exec "$harness" -artifact_prefix="$work/crashes/" -max_len=4096 -print_final_stats=1 "$@" "$work/found" "$corpus"
