#!/usr/bin/env bash
# Creates (once) a Wine prefix for tests or for running the program.
#   scripts/make-prefix.sh DIR ARCH VERSION     ARCH: win32 | win64, VERSION: winxp, win7, ...
# The prefix maps the fonts "宋体"/"SimSun" to an installed CJK font with Latin
# glyphs, so captions such as "扫描(&U)" render completely.
set -euo pipefail
dir=$1 arch=$2 version=$3
mkdir -p "$(dirname "$dir")"
dir=$(cd "$(dirname "$dir")" && pwd)/$(basename "$dir")
export WINEPREFIX=$dir WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads its arguments in the shell's character set; "宋体" below is UTF-8,
# and a fresh root shell (no locale set) would turn it into another name.
utf8=()
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || utf8=(env LC_ALL=C.UTF-8)
if [[ ! -f $dir/.tavik-ready ]]; then
  rm -rf "$dir"
  wineboot -i >/dev/null 2>&1 || true
  "${utf8[@]}" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 宋体 /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  # No crash dialogs: a crashing test must end, not wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  touch "$dir/.tavik-ready"
fi
current=$(cat "$dir/.tavik-version" 2>/dev/null || true)
if [[ $current != "$version" ]]; then
  wine winecfg -v "$version" >/dev/null 2>&1
  echo "$version" > "$dir/.tavik-version"
fi
wineserver -w
