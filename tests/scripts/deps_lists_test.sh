#!/usr/bin/env bash
# What make demo would install (deps.sh --plan demo): the native build's
# packages only, and no change to the machine beyond them; make test's list
# keeps the set-up its Wine tests need, and no package stands in both lists.
# Usage: deps_lists_test.sh SOURCE_DIR
set -euo pipefail
deps=$1/scripts/deps.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

demo=$(bash "$deps" --plan demo)
test=$(bash "$deps" --plan test)

steps=$(grep '^step' <<<"$demo" || true)
[ -z "$steps" ] || fail "make demo would change the machine: $steps"
# Nothing of the Windows builds and Wine, the recogniser, the fuzz build,
# the unit tests or the 32-bit architecture.
foreign=$(grep -E ':i386$|^package (wine|libwine|mingw|g\+\+-mingw|g\+\+-i686|binutils-mingw|tesseract|xvfb|xdotool|x11-|imagemagick|fonts-|clang|libclang|googletest|libgtest|libgmock|libbenchmark|tdsodbc|libsqliteodbc|odbcinst|locales)' <<<"$demo" || true)
[ -z "$foreign" ] || fail "make demo would install what only make test needs: $foreign"
for p in build-essential cmake ninja-build libsqlite3-dev unixodbc-dev nlohmann-json3-dev; do
  grep -qx "package $p" <<<"$demo" || fail "make demo would not install $p, which the native build needs"
done

for s in "dpkg --add-architecture i386" "odbcinst.ini" "locale-gen zh_CN.UTF-8"; do
  grep -q "^step $s" <<<"$test" || fail "make test would not do: $s"
done
for p in wine32:i386 g++-mingw-w64-i686 tesseract-ocr-chi-sim googletest; do
  grep -qx "package $p" <<<"$test" || fail "make test would not install $p"
done
twice=$(grep '^package' <<<"$test" | sort | uniq -d)
[ -z "$twice" ] || fail "listed twice: $twice"
echo "make demo installs $(grep -c '^package' <<<"$demo") listed packages; make test $(grep -c '^package' <<<"$test")"
