#!/usr/bin/env bash
# Scan benchmark (not a test; CI does not run it):
#   bash bench/run.sh [rounds]
# Builds Tavik.exe, tavikc.exe and the benchmark (scan_bench, raw_floor), then
# in two 64-bit Windows 7 Wine prefixes times, `rounds` times in turns (7 by
# default), the start-up, each page's scan and `tavikc scan --json` against
# their floors of raw Win32 reads measured in the same run, and prints median,
# min and max of each, the floor's and their ratios (README: Scan benchmark):
#   build/wine/bench       the prefix as Wine makes it (one catalogue service,
#                          no other makers, no start-up entries)
#   build/wine/bench-load  the same with a real machine's load, seeded by
#                          bench/seed_load.cpp (150 service keys, 40 of other
#                          makers; 30 Run values; 20 Startup files; 10 handlers)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
export WINEDEBUG=-all
cmake --preset windows-x86 >/dev/null
cmake --build build/x86 -j2 --target Tavik tavikc scan_bench raw_floor seed_load >/dev/null
started_xvfb=
if [[ -z ${DISPLAY:-} ]]; then
  source scripts/xvfb.sh
  # Wide enough that the floor's window lies beside the program's, not over it.
  start_xvfb 2560x1024x24
  started_xvfb=$xvfb_pid
fi

# The other makers' programs and modules: one per maker, each with its own
# version information (built once).
makers=build/bench-load
build_makers() {
  mkdir -p "$makers"
  local n kind out
  for n in $(seq 1 40); do
    for kind in svc hand; do
      [[ $kind == hand && $n -gt 10 ]] && continue
      out=$makers/$kind$n.$([[ $kind == svc ]] && echo exe || echo dll)
      [[ -f $out ]] && continue
      i686-w64-mingw32-windres -DMAKER_NAME="\\\"Bench Maker $n\\\"" \
        -DMAKER_PRODUCT="\\\"Bench Product $n\\\"" bench/load/maker.rc -O coff -o "$makers/$kind$n.res"
      if [[ $kind == svc ]]; then
        i686-w64-mingw32-gcc -Os -s bench/load/maker.c "$makers/$kind$n.res" -o "$out"
      else
        i686-w64-mingw32-gcc -Os -s -shared -DMAKER_DLL bench/load/maker.c "$makers/$kind$n.res" -o "$out"
      fi
    done
  done
}

# Runs the benchmark in one prefix; seeds it first when asked.
bench_in() {
  local prefix=$PWD/build/wine/$1 seed=$2 n out
  bash scripts/make-prefix.sh "$prefix" win64 win7
  export WINEPREFIX=$prefix
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
  if [[ $seed == seed ]]; then
    for n in $(seq 1 40); do
      mkdir -p "$prefix/drive_c/Program Files/Bench Maker $n" "$prefix/drive_c/windows/BenchMaker$n"
      cp "$makers/svc$n.exe" "$prefix/drive_c/Program Files/Bench Maker $n/"
      cp "$makers/svc$n.exe" "$prefix/drive_c/windows/BenchMaker$n/"
      [[ $n -le 10 ]] && cp "$makers/hand$n.dll" "$prefix/drive_c/Program Files/Bench Maker $n/"
    done
    wine build/x86/bench/seed_load.exe </dev/null >/dev/null 2>&1
  fi
  out=$(mktemp)
  program=${TAVIK_EXE:-build/x86/src/app/Tavik.exe}  # another build of the program to compare
  console=${TAVIKC_EXE:-build/x86/src/console/tavikc.exe}
  wine build/x86/bench/scan_bench.exe "$(winepath -w "$program")" "$rounds" "$(winepath -w "$console")" \
    </dev/null >"$out" 2>&1 || true
  tr -d '\r' <"$out"
  rm -f "$out"
  wineserver -k >/dev/null 2>&1 || true
}

build_makers
date -u +"%Y-%m-%d %H:%M UTC, $rounds rounds"
echo "== the prefix as Wine makes it"
bench_in bench empty
echo "== a real machine's load (150 services, 40 of other makers; 30 Run values; 20 Startup files; 10 handlers)"
bench_in bench-load seed
[[ -n $started_xvfb ]] && kill "$started_xvfb" 2>/dev/null
exit 0
