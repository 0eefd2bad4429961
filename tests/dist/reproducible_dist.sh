#!/usr/bin/env bash
# Clones the commit checked out in SOURCE twice, runs make dist in each clone
# (configured and built from nothing, without the compiler cache, at two
# different paths) and compares their zips byte for byte; on a difference it
# names the files inside that differ.
# Usage: reproducible_dist.sh SOURCE WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
commit=$(git -C "$source_dir" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"
for clone in first second-clone; do
  git clone -q --no-checkout "$source_dir" "$work/$clone"
  git -C "$work/$clone" checkout -q --detach "$commit"
  echo "make dist in $work/$clone ($commit)"
  (cd "$work/$clone" && env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
     -u SIGN_CERT -u SIGN_KEY -u SIGN_PKCS12 -u SOURCE_DATE_EPOCH make dist JOBS=2 >"$work/$clone.log" 2>&1) \
    || { tail -n 30 "$work/$clone.log" >&2; echo "not ok make dist in $clone" >&2; exit 1; }
done
status=0
for zip in Draxel.zip Admin.zip; do
  a=$work/first/build/dist/$zip b=$work/second-clone/build/dist/$zip
  if cmp -s "$a" "$b"; then
    echo "ok $zip is byte-identical in both clones ($(sha256sum <"$a" | cut -c1-16)…)"
  else
    echo "not ok $zip differs between the clones" >&2
    mkdir -p "$work/unzip/a" "$work/unzip/b"
    (cd "$work/unzip/a" && python3 -m zipfile -e "$a" .) && (cd "$work/unzip/b" && python3 -m zipfile -e "$b" .)
    diff -rq "$work/unzip/a" "$work/unzip/b" >&2 || true
    status=1
  fi
done
# The clones' builds are large; what is worth keeping is the logs.
[ $status -ne 0 ] || rm -rf "$work/first" "$work/second-clone"
exit $status
