#!/usr/bin/env bash
# Lays out the install folder a print works hands to its customers, from the
# files the Windows builds list in their dist_files.txt, and zips it:
#   Draxel.exe                 the installer (32-bit)
#   Regocx\KVX.dll, QUOLAN.dll, Snipz.exe   the 32-bit builds Draxel installs
#   Regocx\x64\KVX.dll, QUOLAN.dll          the 64-bit builds regocx.bat installs
#   Regocx\regocx.bat, Regocx\Quser.ini     registration script, default user settings
#   Admin\kvx.exe              the administration tool (console)
#   README.txt                 what the print works adds itself (UTF-8 with BOM)
# A file a build does not make (Snipz.exe before the capture program is
# built) is left out; Draxel skips missing files without a word.
# Usage: make_dist.sh OUT_DIR WIN32_DIST_FILES WIN64_DIST_FILES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1 list32=$2 list64=$3
folder="$out/Draxel"

# The path a build lists under NAME, or nothing.
listed() { sed -n "s/^$2=//p" "$1"; }
put() {  # put SOURCE DESTINATION: copies a listed file that exists
  if [ -n "$1" ] && [ -f "$1" ]; then mkdir -p "$(dirname "$2")"; cp "$1" "$2"; fi
}
for list in "$list32" "$list64"; do
  [ -f "$list" ] || { echo "no $list: configure that Windows build first" >&2; exit 1; }
done

rm -rf "$folder" "$out/Draxel.zip"
mkdir -p "$folder/Regocx/x64" "$folder/Admin"
put "$(listed "$list32" draxel)" "$folder/Draxel.exe"
put "$(listed "$list32" kvx_dll)" "$folder/Regocx/KVX.dll"
put "$(listed "$list32" quolan_dll)" "$folder/Regocx/QUOLAN.dll"
put "$(listed "$list32" snipz)" "$folder/Regocx/Snipz.exe"
put "$(listed "$list64" kvx_dll)" "$folder/Regocx/x64/KVX.dll"
put "$(listed "$list64" quolan_dll)" "$folder/Regocx/x64/QUOLAN.dll"
put "$(listed "$list32" kvx_tool)" "$folder/Admin/kvx.exe"
for f in Draxel.exe Regocx/KVX.dll Regocx/QUOLAN.dll Regocx/x64/KVX.dll Regocx/x64/QUOLAN.dll Admin/kvx.exe; do
  [ -f "$folder/$f" ] || { echo "the builds did not make $f" >&2; exit 1; }
done
cp "$here/regocx.bat" "$folder/Regocx/regocx.bat"
# Texts for Windows: the settings file in the ANSI code page (936), the README
# in UTF-8 with a byte order mark, both with CR LF line ends.
sed 's/$/\r/' "$here/Quser.ini" | iconv -f UTF-8 -t GBK >"$folder/Regocx/Quser.ini"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$here/dist_readme.txt"; } >"$folder/README.txt"

(cd "$out" && python3 -m zipfile -c Draxel.zip Draxel/)
echo "install folder: $folder"
echo "zip: $out/Draxel.zip"
