#!/usr/bin/env bash
# Sets up everything, builds, and starts Tavik in a 64-bit Windows 7 Wine prefix.
# Uses the current X display, or a virtual one (Xvfb) when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p build
if ! bash scripts/build.sh >build/build.log 2>&1; then
  tail -40 build/build.log
  echo "Build failed (whole log: build/build.log)"
  exit 1
fi
export WINEDEBUG=-all
prefix=$PWD/build/wine/run-win64
bash scripts/make-prefix.sh "$prefix" win64 "${TAVIK_WINDOWS_VERSION:-win7}"
export WINEPREFIX=$prefix
if [[ -z ${DISPLAY:-} ]]; then
  source scripts/xvfb.sh
  start_xvfb 1280x1024x24
  trap 'kill $xvfb_pid 2>/dev/null' EXIT
  echo "No display: Tavik runs on the virtual display $DISPLAY (take a look with: DISPLAY=$DISPLAY import -window root shot.png)"
fi
program=build/x86/src/app/Tavik.exe
if [[ -f $program ]]; then
  wine "$program" >"$PWD/build/tavik-run.log" 2>&1
else
  # Before the window existed, the run command showed what the system layer sees.
  wine build/x86/tests/sysaccess/tavik_smoke.exe >"$PWD/build/tavik-run.log" 2>&1
  cat "$PWD/build/tavik-run.log"
fi
