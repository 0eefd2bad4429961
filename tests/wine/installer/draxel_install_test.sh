#!/usr/bin/env bash
# Draxel.exe under Wine on a machine laid out by the test: CorelDRAW X4
# complete, X3 with a program command but no GMS folder, X6 without a last
# workspace, no X5 and no 12. The install folder is made by make_dist.sh,
# with small stand-ins for the payload the print works adds. The test
# dismisses the warning, reads the list and the debug log, clicks with
# xdotool, checks every copied file, the registry, the success box, that
# regocx.bat registers both bitnesses after the box, Quser.ini, the debug
# switch, and the warning box that replaces the success box when a copy
# fails. Then, without the window: the silent install's exit status (a
# failed registration among them), and the uninstall of X4 and X6 (files
# gone, LastWorkspaceUsed restored, the classes no longer creatable after
# regocx.bat /u). It restores the prefix afterwards (files, registrations, keys).
# Usage: draxel_install_test.sh Draxel.exe form_probe.exe WIN32_DIST_FILES WIN64_DIST_FILES
set -euo pipefail
draxel=$1 probe=$2 list32=$3 list64=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$WINE_SCRIPTS/env.sh" "$BUILD_DIR" "$WINE_BITS"
require_wine_loader
source "$here/../com_registration.sh"
rm -rf "$TEST_OUT"
mkdir -p "$TEST_OUT"
export LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE

drive_c=$WINEPREFIX/drive_c
windir=$drive_c/windows
# The system folder Draxel's copies reach (a 32-bit program's is SysWOW64),
# and the one only regocx.bat fills (the other bitness).
if [ "$WINE_BITS" = 32 ]; then sys=$windir/syswow64 other=$windir/system32; else sys=$windir/system32 other=$windir/syswow64; fi
root=$drive_c/draxel_test
wreg() { "$WINE_LOADER" "$WINE_SYSDIR\\reg.exe" "$@" >/dev/null 2>&1; }
title_main='^Draxel 印务下单插件'

# What the test adds to the prefix, removed again at the end.
added=()
draxel_pid=
cleanup() {
  set +e
  [ -z "$draxel_pid" ] || { "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$probe" "$(winpath "$TEST_OUT/close.txt")" close; sleep 1; kill "$draxel_pid" 2>/dev/null; }
  for bits in 32 64; do
    if [ $bits = 32 ]; then d=$windir/syswow64; else d=$windir/system32; fi
    for f in KVX.dll QUOLAN.dll; do
      [ -f "$d/$f" ] && "$WINE_SCRIPTS/regsvr.sh" "$BUILD_DIR" $bits -u "$d/$f" >/dev/null 2>&1
    done
  done
  for f in "${added[@]}"; do rm -rf "$f"; done
  [ -f "$TEST_OUT/Quser.ini.saved" ] && cp "$TEST_OUT/Quser.ini.saved" "$windir/Quser.ini"
  wreg delete 'HKCU\Software\Corel' /f
  wreg delete 'HKCU\Software\Draxel' /f
  for n in 12 13 14 15 16; do wreg delete "HKCR\\CorelDRAW.CMX.$n" /f; done
  rm -rf "$root"
}
trap cleanup EXIT

# Adds PATH to what the cleanup removes unless something is there already.
track() { [ -e "$1" ] || added+=("$1"); }

# ---- the install folder, as make dist lays it out ----
for list in "$list32" "$list64"; do
  [ -f "$list" ] || fail "both Windows builds are configured and built ($list is missing; make build)"
done
sed "s|^draxel=.*|draxel=$draxel|" "$list32" >"$TEST_OUT/dist_files32.txt"
bash "$here/../../../installer/make_dist.sh" "$TEST_OUT/dist" "$TEST_OUT/dist_files32.txt" "$list64" >/dev/null \
  || fail "make_dist.sh lays out the install folder"
A=$TEST_OUT/dist/Draxel
[ -f "$TEST_OUT/dist/Draxel.zip" ] || fail "make_dist.sh makes the zip"
ok "make_dist.sh lays out the install folder and its zip"
# Stand-ins for the print works' payload. The prefix's own Windows libraries
# (wbemdisp.dll, msado15.dll, GDIPLUS.DLL) are never replaced, and QVVES.dll
# is left out: missing sources are skipped without a word.
for f in ZORIK-V2.gms 下单分割.gms QV文件规范.gms; do echo "stand-in $f" >"$A/$f"; done
for p in 14 16; do
  mkdir -p "$A/$p/MirraPS"; echo "macros $p" >"$A/$p/MirraPS/menu.txt"; echo "workspace $p" >"$A/$p/MirraPS.CW_"
done
mkdir -p "$A/Regocx/COLOR-TD"; echo palette >"$A/Regocx/COLOR-TD/palette.txt"
echo toolbar >"$A/Regocx/Draxel工具栏.xslt"
# No stand-ins for the controls (MSCOMCTL.OCX, MSWINSCK.OCX, msinet.OCX):
# regocx.bat registers those it finds, and a stand-in's failed registration
# would be reported (as it should be) after every install.
standins=(ORVAK.dll QV128.dll msado16.dll)
[ -e "$sys/wbem/wbemdisp.tlb" ] || standins+=(wbemdisp.tlb)
for f in "${standins[@]}"; do echo "stand-in $f" >"$A/Regocx/$f"; done
[ -f "$A/Regocx/Snipz.exe" ] || echo "stand-in Snipz.exe" >"$A/Regocx/Snipz.exe"

# ---- the machine: registry keys and folders ----
wreg delete 'HKCU\Software\Corel' /f || true
wreg delete 'HKCU\Software\Draxel' /f || true
for n in 12 13 14 15 16; do wreg delete "HKCR\\CorelDRAW.CMX.$n" /f || true; done
corel_command() { echo "\"C:\\draxel_test\\Corel\\$1\\Programs\\CorelDRW.exe\" \"%1\""; }
ws4='C:\draxel_test\user\X4\Workspace\ws.xml' ws3='C:\draxel_test\user\X3\Workspace\ws.xml'
wreg add 'HKCU\Software\Corel\CorelDraw\14.0\CorelDRAW' /v LastWorkspaceUsed /d "$ws4" /f || fail "reg add X4 workspace"
wreg add 'HKCU\Software\Corel\CorelDraw\13.0\CorelDRAW' /v LastWorkspaceUsed /d "$ws3" /f || fail "reg add X3 workspace"
# X5 is not installed; a stray binary value under its settings key, longer
# than the 16-bit integer it is read into, shows in the log as that integer.
wreg add 'HKCU\Software\Corel\CorelDraw\15.0\CorelDRAW' /v LastWorkspaceUsed /t REG_BINARY /d 3412ffff7f /f \
  || fail "reg add X5 binary value"
for v in X3:13 X4:14 X6:16; do
  wreg add "HKCR\\CorelDRAW.CMX.${v#*:}\\shell\\Open\\command" /ve /d "$(corel_command "${v%%:*}")" /f || fail "reg add ${v%%:*} command"
done
mkdir -p "$root/Corel/X4/Draw/GMS" "$root/Corel/X6/Draw/GMS" "$root/user/X4/Workspace" "$root/Corel/X3/Programs"
W4=$root/user/X4/Workspace G4=$root/Corel/X4/Draw/GMS G6=$root/Corel/X6/Draw/GMS
# An existing user settings file, which the install leaves alone.
[ -f "$windir/Quser.ini" ] && cp "$windir/Quser.ini" "$TEST_OUT/Quser.ini.saved"
track "$windir/Quser.ini"
printf '[User]\r\nName=existing\r\n' >"$windir/Quser.ini"
for f in KVX.dll QUOLAN.dll "${standins[@]}"; do
  case $f in wbemdisp.tlb) track "$sys/wbem/$f" ;; *) track "$sys/$f" ;; esac
done
track "$other/KVX.dll"; track "$other/QUOLAN.dll"; track "$drive_c/Snipz.exe"
for f in MirraPS MirraPS.CW_ COLOR-TD; do [ ! -e "$drive_c/$f" ] || fail "the drive root holds no $f before the test"; done

probe() { "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$probe" "$(winpath "$TEST_OUT/probe.txt")" "$@" >/dev/null 2>&1 && cat "$TEST_OUT/probe.txt"; }
centre() { probe "$@" | awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'; }
click_at() { xdotool mousemove $1 $2 click 1; sleep 0.5; }
click_install() { click_at $(centre rect 101); }
select_item() { click_at $(centre item "$1"); }
no_box() {  # no success box within 3 seconds
  ! wait_for_window '^Draxel$' 3 >/dev/null
}

# ---- start-up ----
(cd "$TEST_OUT" && exec "$WINE_LOADER" "$(winpath "$A/Draxel.exe")") >"$TEST_OUT/draxel.log" 2>&1 &
draxel_pid=$!
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" '非常重要' "$TEST_OUT/warning.png" 60 \
  || fail "the warning 非常重要 is shown"
ok "the warning 非常重要 is shown and dismissed"
wait_for_window "$title_main" 20 >/dev/null || fail "Form1 is shown"
sleep 0.5
"$WINE_SCRIPTS/screenshot.sh" "$BUILD_DIR" "$WINE_BITS" "$TEST_OUT/form1.png"

# Frame1's caption shows, light grey on black (a themed group box would draw it black).
light=$(probe caption) || fail "form_probe reads Frame1's caption"
[ "$light" -gt 20 ] || fail "Frame1's caption is drawn light on black ($light light pixels)"
ok "Frame1's caption 请选择安装到以下Corel版本 shows light grey on black"

probe list >"$TEST_OUT/list.txt" || fail "form_probe reads List1"
printf 'CorelDRAW X3  ×没有安装VBA支持\nCorelDRAW X4\nCorelDRAW X6\n' >"$TEST_OUT/list.expected"
diff "$TEST_OUT/list.expected" "$TEST_OUT/list.txt" || fail "List1 holds X3 (marked), X4 and X6, in table order"
ok "List1 holds X3 (marked), X4 and X6, in table order"

probe log >"$TEST_OUT/log.txt" || fail "form_probe reads Text1"
cmd3=$(corel_command X3) cmd4=$(corel_command X4)
printf '\r\n\r\n\r\n%s\r\n%s\r\n%s\r\n%s\r\n4660\r\n\r\n====space / setup =====================\r\n\r\n\r\n%s\r\n%s\r\n%s\r\n%s\r\n\r\n%s' \
  "$ws3" "$cmd3" "$ws4" "$cmd4" 'C:\draxel_test\user\X3\Workspace' 'C:\draxel_test\Corel\X3\Draw\GMS' \
  'C:\draxel_test\user\X4\Workspace' 'C:\draxel_test\Corel\X4\Draw\GMS' 'C:\draxel_test\Corel\X6\Draw\GMS' \
  >"$TEST_OUT/log.expected"
cmp "$TEST_OUT/log.expected" "$TEST_OUT/log.txt" || { diff <(tr '\r' '|' <"$TEST_OUT/log.expected") <(tr '\r' '|' <"$TEST_OUT/log.txt") >&2; fail "the debug log holds the raw values, then the derived folders"; }
ok "the debug log holds the raw values (no X6; X5's binary value as 4660), then the derived folders (no X5)"

# ---- clicks that install nothing ----
click_install
no_box || fail "nothing selected: no message"
[ -z "$(ls -A "$G4")" ] || fail "nothing selected: no file copied"
ok "nothing selected: 即刻安装 does nothing"
select_item 0
click_install
no_box || fail "the marked entry: no message"
[ -z "$(ls -A "$G4")" ] || fail "the marked entry: no file copied"
ok "the marked entry: 即刻安装 does nothing"

# ---- installing X4 ----
select_item 1
click_install
wait_for_window '^Draxel$' 30 >/dev/null || fail "the success box is shown"
[ "$(probe enabled)" = 0 ] || fail "即刻安装 is disabled while the install runs"
ok "即刻安装 is disabled while the install runs"
sleep 1
[ ! -e "$other/KVX.dll" ] || fail "regocx.bat waits for the success box to close"
ok "regocx.bat has not run while the success box is up"

# the copies are checked while the success box is up
same() { cmp -s "$1" "$2" || fail "$3"; }
same "$A/Regocx/COLOR-TD/palette.txt" "$root/user/X4/COLOR-TD/palette.txt" "COLOR-TD goes under the workspace folder less 10 characters"
same "$A/14/MirraPS/menu.txt" "$W4/MirraPS/menu.txt" "the MirraPS folder goes into the workspace folder"
same "$A/14/MirraPS.CW_" "$W4/MirraPS.CW_" "the workspace file goes into the workspace folder"
for f in ZORIK-V2.gms 下单分割.gms QV文件规范.gms; do same "$A/$f" "$G4/$f" "$f goes into the GMS folder"; done
same "$A/Regocx/Draxel工具栏.xslt" "$G4/Draxel工具栏.xslt" "the toolbar file goes into the GMS folder"
for f in KVX.dll QUOLAN.dll ORVAK.dll QV128.dll; do
  same "$A/Regocx/$f" "$sys/$f" "$f goes into the system folder"
done
[ ! -e "$sys/wbem/wbemdisp.tlb" ] || [ ! -e "$A/Regocx/wbemdisp.tlb" ] || same "$A/Regocx/wbemdisp.tlb" "$sys/wbem/wbemdisp.tlb" "wbemdisp.tlb goes into wbem"
[ ! -e "$sys/QVVES.dll" ] || fail "a missing QVVES.dll is skipped"
[ ! -e "$sys/msado16.dll" ] || fail "X4 copies msado15.dll, not msado16.dll"
same "$A/Regocx/Snipz.exe" "$drive_c/Snipz.exe" "Snipz.exe goes to c:\\Snipz.exe"
ok "X4: every file is copied to its place"
# Every copy happens before the box; regocx.bat (after it) replaces the
# system folder's files of the other bitness.
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" 'Draxel' "$TEST_OUT/success_x4.png" || fail "the success box is dismissed"
ok "the success box (caption Draxel) is shown and dismissed"
expect_value 'HKCU\Software\Corel\CorelDraw\14.0\CorelDRAW' 'C:\draxel_test\user\X4\Workspace\MirraPS.CW_' "X4's LastWorkspaceUsed names the installed workspace"
grep -q 'Name=existing' "$windir/Quser.ini" || fail "an existing Quser.ini survives"
ok "an existing Quser.ini survives"

# regocx.bat, started from "\regocx\regocx.bat" (the folder is Regocx: found
# on a case-insensitive file system), registers both bitnesses.
registered=
for _ in $(seq 30); do
  if "$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" 32 "$WINE_TEST_LIB" "$here/creates.vbs" "$TEST_OUT/vbs32" >/dev/null 2>&1 &&
     "$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" 64 "$WINE_TEST_LIB" "$here/creates.vbs" "$TEST_OUT/vbs64" >/dev/null 2>&1; then
    registered=1; break
  fi
  sleep 2
done
[ -n "$registered" ] || { cat "$TEST_OUT"/vbs*/creates.result.txt.utf8 >&2 || true; fail "after regocx.bat a VBScript of each bitness creates both classes"; }
ok "after regocx.bat, 32- and 64-bit VBScript create VORE.WSTD and RADUVIvediva.WinQUOLANIACOM"
clsid=$(reg_query 'HKCR\VORE.WSTD\Clsid' | grep -ao '{[0-9A-Fa-f-]*}' | head -n 1)
[ -n "$clsid" ] || fail "VORE.WSTD names its class"
WINE_LOADER=/usr/lib/wine/wine WINE_SYSDIR='C:\windows\syswow64' \
  expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" 'syswow64\KVX.dll' "32-bit KVX.dll is registered in SysWOW64"
WINE_LOADER=/usr/lib/wine/wine64 WINE_SYSDIR='C:\windows\system32' \
  expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" 'system32\KVX.dll' "64-bit KVX.dll is registered in System32"
cmp -s "$A/Regocx/x64/KVX.dll" "$windir/system32/KVX.dll" || fail "the 64-bit KVX.dll is in System32"
cmp -s "$A/Regocx/KVX.dll" "$windir/syswow64/KVX.dll" || fail "the 32-bit KVX.dll is in SysWOW64"
ok "each bitness's build sits in its own system folder"

# ---- installing X6 (no last workspace) with no Quser.ini ----
rm -f "$windir/Quser.ini"
# Draxel waits for regocx.bat (to report its outcome) with 即刻安装 disabled.
for _ in $(seq 60); do [ "$(probe enabled)" = 1 ] && break; sleep 0.5; done
[ "$(probe enabled)" = 1 ] || fail "即刻安装 is enabled again once regocx.bat has ended"
select_item 2
click_install
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" 'Draxel' "$TEST_OUT/success_x6.png" || fail "X6: the success box"
for f in MirraPS MirraPS.CW_ COLOR-TD; do
  [ ! -e "$drive_c/$f" ] && [ ! -e "/$f" ] || fail "X6 without a workspace writes no $f into a drive root"
done
ok "X6 without a last workspace writes nothing into the drive root"
! reg_query 'HKCU\Software\Corel\CorelDraw\16.0\DRAW' | grep -aq LastWorkspaceUsed || fail "X6: no LastWorkspaceUsed without a workspace"
same "$A/Regocx/msado16.dll" "$sys/msado16.dll" "X6 copies msado16.dll"
same "$A/ZORIK-V2.gms" "$G6/ZORIK-V2.gms" "X6: the macro projects go into its GMS folder"
for _ in $(seq 20); do [ -f "$windir/Quser.ini" ] && break; sleep 0.2; done
same "$A/Regocx/Quser.ini" "$windir/Quser.ini" "a missing Quser.ini is supplied"
ok "X6: msado16.dll, the macro projects and a supplied Quser.ini"

# ---- the debug switch ----
height() { probe rect 0 | awk '{ print $4 - $2 }'; }
before=$(height)
type_into_text2() { click_at $(centre rect 105); xdotool key Home shift+End; xdotool type --delay 50 "$1"; sleep 0.5; }
type_into_text2 'Debug'
[ "$(height)" = "$before" ] || fail "'Debug' leaves the window as it is"
type_into_text2 'debug'
[ "$(height)" = 570 ] || fail "'debug' enlarges the window to 8550 twips (570 pixels; was $before)"
sleep 0.5
"$WINE_SCRIPTS/screenshot.sh" "$BUILD_DIR" "$WINE_BITS" "$TEST_OUT/form1_debug.png"
ok "'debug' in Text2 enlarges the window to 8550 twips; 'Debug' does not"

# ---- a failed copy: the warning box instead of the success text ----
# A destination that cannot be written: a folder in the file's place (a
# read-only file is no obstacle here, where Wine runs as root).
for _ in $(seq 60); do [ "$(probe enabled)" = 1 ] && break; sleep 0.5; done
rm -f "$G4/ZORIK-V2.gms"
mkdir "$G4/ZORIK-V2.gms"
select_item 1
click_install
wait_for_window '^Draxel$' 30 >/dev/null || fail "a box follows the failed install"
sleep 0.3
box() { "$WINE_SCRIPTS/run.sh" "$BUILD_DIR" "$WINE_BITS" "$probe" "$(winpath "$TEST_OUT/box.txt")" box >/dev/null 2>&1 && cat "$TEST_OUT/box.txt"; }
box >"$TEST_OUT/failure_box.txt" || fail "form_probe reads the box"
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" 'Draxel' "$TEST_OUT/failure_x4.png" || fail "the warning box is dismissed"
rmdir "$G4/ZORIK-V2.gms"
[ "$(head -n 1 "$TEST_OUT/failure_box.txt")" = warning ] || { cat "$TEST_OUT/failure_box.txt" >&2; fail "the box has the warning icon"; }
grep -q '^CorelDRAW X4版本的插件没有安装完整，以下步骤失败：' "$TEST_OUT/failure_box.txt" || fail "the box says the install is incomplete"
grep -q "^复制 $(winpath "$A/ZORIK-V2.gms" | sed 's/\\/\\\\/g') 到 C:\\\\draxel_test\\\\Corel\\\\X4\\\\Draw\\\\GMS\\\\ZORIK-V2.gms：." "$TEST_OUT/failure_box.txt" \
  || { cat "$TEST_OUT/failure_box.txt" >&2; fail "the box names the failed copy and the system's reason"; }
! grep -q '成功安装好插件' "$TEST_OUT/failure_box.txt" || fail "no success text after a failed copy"
[ "$(grep -c '^复制 ' "$TEST_OUT/failure_box.txt")" = 1 ] || fail "only the failed copy is listed"
ok "a target that cannot be written: the warning box names the copy and the reason, without the success text"
for _ in $(seq 60); do [ "$(probe enabled)" = 1 ] && break; sleep 0.5; done
probe close >/dev/null || true
wait "$draxel_pid" 2>/dev/null || true
draxel_pid=

# ---- without the window: /silent and /uninstall ----
# Runs Draxel.exe with ARGS, bounded (a box waiting for a click would hang it);
# its exit status, standard error in $TEST_OUT/draxel.err.
draxel_cli() {
  local rc=0
  (cd "$TEST_OUT" && timeout 180 "$WINE_LOADER" "$(winpath "$A/Draxel.exe")" "$@") 2>"$TEST_OUT/draxel.err" >/dev/null || rc=$?
  echo $rc
}
[ "$(draxel_cli /silent X9)" = 2 ] || fail "/silent with an unknown version exits 2"
[ "$(draxel_cli /silent X3)" = 3 ] || fail "/silent X3 (no VBA) exits 3"
grep -aq 'CorelDRAW X3' "$TEST_OUT/draxel.err" || fail "/silent X3 says why on standard error"
[ "$(draxel_cli /silent /uninstall 12)" = 3 ] || fail "/uninstall of a version Draxel never installed exits 3"
ok "/silent: an unknown version exits 2; a version without VBA or without an install exits 3"

# A registration that fails: regocx.bat exits 1 naming it, and the silent install reports it.
cp "$A/Regocx/x64/QUOLAN.dll" "$TEST_OUT/QUOLAN64.dll"
echo 'not a library' >"$A/Regocx/x64/QUOLAN.dll"
rc=$(draxel_cli /silent X4)
cp "$TEST_OUT/QUOLAN64.dll" "$A/Regocx/x64/QUOLAN.dll"
[ "$rc" = 1 ] || fail "/silent X4 with a failing registration exits 1 (got $rc)"
grep -aq 'regocx.bat：退出代码 1' "$TEST_OUT/draxel.err" && grep -aq 'QUOLAN.dll' "$TEST_OUT/draxel.err" \
  || { cat "$TEST_OUT/draxel.err" >&2; fail "the failed registration is reported with regocx.bat's status and the library"; }
ok "regocx.bat exits 1 when a registration fails, and the silent install reports it (exit 1)"
rc=$(draxel_cli /silent X4)
[ "$rc" = 0 ] || { cat "$TEST_OUT/draxel.err" >&2; fail "/silent X4 exits 0 (got $rc)"; }
[ ! -s "$TEST_OUT/draxel.err" ] || fail "a silent install that succeeds writes nothing"
same "$A/ZORIK-V2.gms" "$G4/ZORIK-V2.gms" "/silent X4 installs the macro projects"
cmp -s "$A/Regocx/x64/QUOLAN.dll" "$windir/system32/QUOLAN.dll" || fail "/silent X4 runs regocx.bat"
ok "/silent X4 installs without a window and exits 0"

# Uninstall X4: its own files go, LastWorkspaceUsed gets its earlier value
# back; what X6's install holds too (the libraries, Snipz) stays.
rc=$(draxel_cli /silent /uninstall X4)
[ "$rc" = 0 ] || { cat "$TEST_OUT/draxel.err" >&2; fail "/silent /uninstall X4 exits 0 (got $rc)"; }
for f in "$W4/MirraPS" "$W4/MirraPS.CW_" "$root/user/X4/COLOR-TD" "$G4/ZORIK-V2.gms" "$G4/下单分割.gms" \
         "$G4/QV文件规范.gms" "$G4/Draxel工具栏.xslt"; do
  [ ! -e "$f" ] || fail "the uninstall of X4 removes $f"
done
expect_value 'HKCU\Software\Corel\CorelDraw\14.0\CorelDRAW' "$ws4" "the uninstall restores X4's LastWorkspaceUsed"
! reg_query 'HKCU\Software\Corel\CorelDraw\14.0\CorelDRAW' | grep -aq 'MirraPS.CW_' || fail "X4's LastWorkspaceUsed no longer names MirraPS.CW_"
for f in "$sys/KVX.dll" "$sys/QUOLAN.dll" "$drive_c/Snipz.exe" "$G6/ZORIK-V2.gms"; do
  [ -e "$f" ] || fail "what X6's install holds too stays: $f"
done
"$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" "$WINE_BITS" "$WINE_TEST_LIB" "$here/creates.vbs" "$TEST_OUT/vbs_kept" >/dev/null 2>&1 \
  || fail "the classes stay creatable while X6 is installed"
[ -f "$windir/Quser.ini" ] || fail "Quser.ini (the user's settings) stays"
ok "uninstall X4: its files gone, LastWorkspaceUsed restored, what X6 shares kept"
[ "$(draxel_cli /silent /uninstall X4)" = 3 ] || fail "a second uninstall of X4 exits 3: nothing left"

# Uninstall X6, the last version: regocx.bat /u unregisters both bitnesses
# and the shared files go. Without /silent the outcome shows in a box.
(cd "$TEST_OUT" && timeout 180 "$WINE_LOADER" "$(winpath "$A/Draxel.exe")" /uninstall X6) >/dev/null 2>&1 &
uninstall_pid=$!
wait_for_window '^Draxel$' 60 >/dev/null || fail "/uninstall X6 shows its outcome"
sleep 0.3
box >"$TEST_OUT/uninstall_box.txt" || fail "form_probe reads the uninstall box"
"$WINE_SCRIPTS/dismiss.sh" "$BUILD_DIR" "$WINE_BITS" 'Draxel' "$TEST_OUT/uninstall_x6.png" || fail "the uninstall box is dismissed"
wait "$uninstall_pid" || fail "/uninstall X6 exits 0"
printf 'information\nCorelDRAW X6版本的插件已卸载。' | cmp -s - "$TEST_OUT/uninstall_box.txt" \
  || { cat "$TEST_OUT/uninstall_box.txt" >&2; fail "the box says X6's add-in is uninstalled"; }
for f in "$sys/KVX.dll" "$sys/QUOLAN.dll" "$other/KVX.dll" "$other/QUOLAN.dll" "$drive_c/Snipz.exe" \
         "$sys/msado16.dll" "$sys/ORVAK.dll" "$G6/ZORIK-V2.gms"; do
  [ ! -e "$f" ] || fail "the uninstall of the last version removes $f"
done
for bits in 32 64; do
  ! "$WINE_SCRIPTS/cscript.sh" "$BUILD_DIR" $bits "$WINE_TEST_LIB" "$here/creates.vbs" "$TEST_OUT/vbs_gone$bits" >/dev/null 2>&1 \
    || fail "after regocx.bat /u a $bits-bit script can no longer create the classes"
done
! key_exists 'HKCR\VORE.WSTD' || fail "VORE.WSTD is unregistered"
ok "uninstall X6: regocx.bat /u unregisters both bitnesses; the libraries, Snipz and X6's files are gone"
echo "screenshots: $TEST_OUT/form1.png $TEST_OUT/form1_debug.png $TEST_OUT/failure_x4.png"
