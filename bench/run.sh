#!/usr/bin/env bash
# Scan benchmark (not a test; CI does not run it):
#   bash bench/run.sh [rounds]
# Builds Tavik.exe and bench/scan_bench.cpp, then in a 64-bit Windows 7 Wine
# prefix (build/wine/bench) starts the program, clicks each page's scan
# `rounds` times (7 by default) and prints median, min and max per scan next
# to the floor measured in the same run, and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
export WINEDEBUG=-all
cmake --preset windows-x86 >/dev/null
cmake --build build/x86 -j2 --target Tavik scan_bench >/dev/null
started_xvfb=
if [[ -z ${DISPLAY:-} ]]; then
  display=:$((500 + RANDOM % 300))
  # Wide enough that the floor's window lies beside the program's, not over it.
  Xvfb "$display" -screen 0 2560x1024x24 -nolisten tcp >/dev/null 2>&1 &
  started_xvfb=$!
  export DISPLAY=$display
  sleep 1
fi
prefix=$PWD/build/wine/bench
bash scripts/make-prefix.sh "$prefix" win64 win7
export WINEPREFIX=$prefix
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1
out=$(mktemp)
program=${TAVIK_EXE:-build/x86/src/app/Tavik.exe}  # another build of the program to compare
wine build/x86/bench/scan_bench.exe "$(winepath -w "$program")" "$rounds" \
  </dev/null >"$out" 2>&1 || true
date -u +"%Y-%m-%d %H:%M UTC, $rounds rounds"
tr -d '\r' <"$out"
rm -f "$out"
wineserver -k >/dev/null 2>&1 || true
[[ -n $started_xvfb ]] && kill "$started_xvfb" 2>/dev/null
exit 0
