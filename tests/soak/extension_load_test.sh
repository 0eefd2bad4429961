#!/usr/bin/env bash
# Runs the extension load/unload loop, or reports the test as skipped (77)
# where the machine cannot execute the loop program's architecture (an i386
# program on a machine without 32-bit support).
# Usage: extension_load_test.sh LOOP_PROGRAM EXTENSION.so ROUNDS MAX_KB_PER_1000
set -uo pipefail
program=$1
shift
"$program" >/dev/null 2>&1
if [ $? -ge 126 ]; then
  echo "SKIP: this machine cannot run $program" >&2
  exit 77
fi
exec "$program" "$@"
