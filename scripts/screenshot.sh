#!/usr/bin/env bash
# Renders each page of the main window under Xvfb (64-bit Windows 7 prefix,
# scanning that prefix) at 96, 120, 144 and 192 DPI, and puts each DPI's four
# pages together: docs/screenshot.png (96 DPI) and docs/screenshot-120dpi.png,
# -144dpi.png, -192dpi.png. Each DPI is the prefix's LogPixels, on a screen of
# a size such a DPI comes with.
#   scripts/screenshot.sh [BUILD-DIR]      default: build/x86
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/x86}
[[ -f $build/CMakeCache.txt ]] || cmake --preset windows-x86 -B "$build" >/dev/null
cmake --build "$build" -j2 --target screenshot_tool >/dev/null

export WINEDEBUG=-all
prefix=$PWD/build/wine/shot-win64
bash scripts/make-prefix.sh "$prefix" win64 win7
export WINEPREFIX=$prefix
# No window manager under Xvfb: Wine draws the frame and caption itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

source scripts/xvfb.sh
xvfb_pid=
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
out=$(mktemp -d)
mkdir -p docs

# DPI and the screen it is shot on.
for shot in 96:1024x768 120:1280x1024 144:1920x1080 192:2560x1440; do
  dpi=${shot%%:*} screen=${shot#*:}
  start_xvfb "${screen}x24"
  # The DPI Wine draws at: the account's setting (and the machine's, which
  # older Wine reads), taken by a fresh wineserver.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  # The prefix's own processes first, with no pipes of ours; a capture taken
  # while the desktop is still starting can come back empty, so it is tried again.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1 || true
  rm -f "$out"/page*.bmp
  for attempt in 1 2 3; do
    wine "$build/tests/app/screenshot_tool.exe" "$(winepath -w "$out")" </dev/null >"$out/tool.log" 2>&1 && break
    [[ $attempt == 3 ]] && { cat "$out/tool.log"; echo "screenshot_tool failed three times" >&2; exit 1; }
    sleep 2
  done
  for n in 1 2 3 4; do convert "$out/page$n.bmp" "$out/page$n.png"; done
  name=docs/screenshot.png
  [[ $dpi == 96 ]] || name=docs/screenshot-${dpi}dpi.png
  montage "$out"/page{1,2,3,4}.png -tile 2x2 -geometry +6+6 -background '#d0d0d0' "$name"
  echo "$name written"
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
# The prefix back at the usual 96 DPI.
wineserver -p </dev/null >/dev/null 2>&1 || true
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
wineserver -k 2>/dev/null || true
rm -rf "$out"
