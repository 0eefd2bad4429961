#!/usr/bin/env bash
# Lays out the two folders of a release from the files the Windows builds
# list in their dist_files.txt, and zips each:
#   Draxel\   for the print works' customers (README.txt says what to add):
#     Draxel.exe                 the installer (32-bit)
#     Regocx\KVX.dll, QUOLAN.dll, Snipz.exe   the 32-bit builds Draxel installs
#     Regocx\x64\KVX.dll, QUOLAN.dll          the 64-bit builds regocx.bat installs
#     Regocx\regocx.bat, Regocx\Quser.ini     registration script, default user settings
#     README.txt
#   Admin\    for the print works only: kvx.exe (32-bit), x64\kvx.exe, README.txt
# Every program and library is stripped; its debug information goes to
# debug\win32 or debug\win64 (NAME.debug, which the stripped file names in
# its .gnu_debuglink), outside both folders. With a certificate in the
# environment every one of them is signed before zipping:
#   SIGN_CERT (PEM or DER) and SIGN_KEY, or SIGN_PKCS12; SIGN_PASSWORD for an
#   encrypted key or PKCS#12 file; SIGN_TIMESTAMP_URL for an RFC 3161 time
#   stamp (the only step that goes on the network).
# The zips hold their entries in a fixed order with one time stamp (the
# commit's time, or SOURCE_DATE_EPOCH), so the same commit gives the same bytes.
# A file a build does not make (Snipz.exe before the capture program is
# built) is left out; Draxel skips missing files without a word.
# Usage: make_dist.sh OUT_DIR WIN32_DIST_FILES WIN64_DIST_FILES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1 list32=$2 list64=$3
customers="$out/Draxel" admin="$out/Admin" debug="$out/debug"

# The path a build lists under NAME, or nothing.
listed() { sed -n "s/^$2=//p" "$1"; }
put() {  # put SOURCE DESTINATION: copies a listed file that exists
  if [ -n "$1" ] && [ -f "$1" ]; then mkdir -p "$(dirname "$2")"; cp "$1" "$2"; fi
}
# Text for Windows: CR LF line ends; README files in UTF-8 with a byte order mark.
crlf() { sed 's/\r$//; s/$/\r/' "$1"; }
readme() { { printf '\xef\xbb\xbf'; crlf "$1"; } >"$2"; }
for list in "$list32" "$list64"; do
  [ -f "$list" ] || { echo "no $list: configure that Windows build first" >&2; exit 1; }
done

rm -rf "$customers" "$admin" "$debug" "$out/Draxel.zip" "$out/Admin.zip"
mkdir -p "$customers/Regocx/x64" "$admin/x64" "$debug/win32" "$debug/win64"
put "$(listed "$list32" draxel)" "$customers/Draxel.exe"
put "$(listed "$list32" kvx_dll)" "$customers/Regocx/KVX.dll"
put "$(listed "$list32" quolan_dll)" "$customers/Regocx/QUOLAN.dll"
put "$(listed "$list32" snipz)" "$customers/Regocx/Snipz.exe"
put "$(listed "$list64" kvx_dll)" "$customers/Regocx/x64/KVX.dll"
put "$(listed "$list64" quolan_dll)" "$customers/Regocx/x64/QUOLAN.dll"
put "$(listed "$list32" kvx_tool)" "$admin/kvx.exe"
put "$(listed "$list64" kvx_tool)" "$admin/x64/kvx.exe"
for f in Draxel/Draxel.exe Draxel/Regocx/KVX.dll Draxel/Regocx/QUOLAN.dll Draxel/Regocx/x64/KVX.dll \
         Draxel/Regocx/x64/QUOLAN.dll Admin/kvx.exe Admin/x64/kvx.exe; do
  [ -f "$out/$f" ] || { echo "the builds did not make $f" >&2; exit 1; }
done
crlf "$here/regocx.bat" >"$customers/Regocx/regocx.bat"
# The settings file in the ANSI code page (936).
crlf "$here/Quser.ini" | iconv -f UTF-8 -t GBK >"$customers/Regocx/Quser.ini"
readme "$here/dist_readme.txt" "$customers/README.txt"
readme "$here/admin_readme.txt" "$admin/README.txt"

# Stripping: the debug sections go to NAME.debug, and the file keeps a link
# to it (name and checksum) so that a debugger given the folder finds it.
# A PE file's machine, from its header: 014c (32-bit) or 8664 (64-bit).
machine() {
  local pe
  pe=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((pe + 4)) -N2 "$1" | tr -d ' '
}
strip_pe() {  # strip_pe FILE, with the objcopy of its own bitness
  local bits objcopy name
  case $(machine "$1") in
    014c) bits=32 ;;
    8664) bits=64 ;;
    *) echo "$1 is no 32- or 64-bit Windows file" >&2; exit 1 ;;
  esac
  objcopy=$(listed "$([ $bits = 32 ] && echo "$list32" || echo "$list64")" objcopy)
  [ -n "$objcopy" ] || { echo "dist_files.txt names no objcopy: configure the win$bits build again" >&2; exit 1; }
  name=$(basename "$1")
  # objcopy stamps a PE file it writes with the time, unless SOURCE_DATE_EPOCH
  # names one: 0, as the link left it (--no-insert-timestamp).
  SOURCE_DATE_EPOCH=0 "$objcopy" --only-keep-debug "$1" "$debug/win$bits/$name.debug"
  (cd "$debug/win$bits" && SOURCE_DATE_EPOCH=0 "$objcopy" --strip-all --add-gnu-debuglink="$name.debug" "$1")
}
# Absolute paths, for the subshell's cd into the debug folder.
customers=$(cd "$customers" && pwd) admin=$(cd "$admin" && pwd)
while IFS= read -r -d '' f; do
  strip_pe "$f"
done < <(find "$customers" "$admin" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

# Signing, only with a certificate: every program and library of both folders.
sign_args=()
if [ -n "${SIGN_PKCS12:-}" ]; then
  sign_args=(-pkcs12 "$SIGN_PKCS12")
elif [ -n "${SIGN_CERT:-}" ] || [ -n "${SIGN_KEY:-}" ]; then
  [ -n "${SIGN_CERT:-}" ] && [ -n "${SIGN_KEY:-}" ] || { echo "signing needs both SIGN_CERT and SIGN_KEY" >&2; exit 1; }
  sign_args=(-certs "$SIGN_CERT" -key "$SIGN_KEY")
fi
if [ ${#sign_args[@]} -gt 0 ]; then
  command -v osslsigncode >/dev/null || { echo "signing needs osslsigncode (make deps)" >&2; exit 1; }
  [ -z "${SIGN_TIMESTAMP_URL:-}" ] || sign_args+=(-ts "$SIGN_TIMESTAMP_URL")
  while IFS= read -r -d '' f; do
    # The password reaches osslsigncode through a pipe, never its command line.
    if [ -n "${SIGN_PASSWORD:-}" ]; then
      osslsigncode sign "${sign_args[@]}" -readpass <(printf '%s' "$SIGN_PASSWORD") -h sha256 \
        -n "Print works CorelDRAW components" -in "$f" -out "$f.signed" >/dev/null
    else
      osslsigncode sign "${sign_args[@]}" -h sha256 -n "Print works CorelDRAW components" \
        -in "$f" -out "$f.signed" >/dev/null
    fi
    mv "$f.signed" "$f"
  done < <(find "$customers" "$admin" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)
  echo "signed every program and library"
fi

# One time stamp for every zip entry: SOURCE_DATE_EPOCH, else the commit's time.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || true)}
for folder in Draxel Admin; do
  python3 "$here/deterministic_zip.py" "$out/$folder.zip" "$out/$folder" $epoch
done
echo "for customers: $customers, zip: $out/Draxel.zip"
echo "for the print works only: $admin, zip: $out/Admin.zip"
echo "debug information: $(cd "$debug" && pwd)"
