#!/usr/bin/env bash
# Sets up everything and runs every test: the platform-free parts on the host
# (AddressSanitizer, UndefinedBehaviorSanitizer) and the readers' fuzz targets
# over their corpus, then the Windows test programs in two Wine prefixes
# (64-bit Windows 7 and 32-bit Windows XP), the catalogue tests in a 64-bit
# Windows Server 2003 prefix, then the edition check under Windows Server
# 2008 R2 and Windows 8.1. Every run ends with the totals.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
export WINEDEBUG=-all

passed=0 failed=0 xvfb_pid= ended=
# Every run ends with the totals, also one that stops early: a step the rest
# depends on (setup, a build) counts as one failure when it fails, and so does
# whatever else ends the run before its end (an interrupt, a script error).
finish() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  if [[ -z $ended ]]; then
    echo "The run ended early"
    failed=$((failed + 1))
  fi
  echo
  echo "Total: $passed passed, $failed failed"
  if [[ $failed -eq 0 ]]; then exit 0; else exit 1; fi
}
trap finish EXIT
# Ends the run at a step the others depend on.
stop() {
  echo "$1"
  failed=$((failed + 1))
  ended=1
  exit 1
}

echo "== Packages"
bash scripts/setup.sh || stop "Setup failed: the packages above could not be installed"
# Runs a command that ends with ctest's summary and adds its counts to the totals.
run_ctest_script() {
  local log
  log=$(mktemp)
  "$@" >"$log" 2>&1
  local rc=$?
  cat "$log"
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [[ -n $line ]]; then
    local total fails
    fails=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
  elif [[ $rc -ne 0 ]]; then
    failed=$((failed + 1))
  fi
  rm -f "$log"
}

echo "== Host build of the platform-free parts (sanitizers)"
mkdir -p build
if ! { cmake --preset host && cmake --build build/host -j"$jobs"; } >build/host-build.log 2>&1; then
  tail -40 build/host-build.log
  stop "Host build failed (whole log: build/host-build.log)"
fi
run_ctest_script ctest --test-dir build/host --output-on-failure

echo "== Fuzz targets of the readers, over their corpus"
# Each target runs every input of fuzz/corpus/<target> once (ctest in
# build/fuzz); the Windows steps do not depend on it, so a failed build counts
# as one failure and the run goes on.
if { cmake --preset fuzz && cmake --build build/fuzz -j"$jobs"; } >build/fuzz-build.log 2>&1; then
  run_ctest_script ctest --test-dir build/fuzz --output-on-failure
else
  tail -40 build/fuzz-build.log
  echo "Fuzz build failed (whole log: build/fuzz-build.log)"
  failed=$((failed + 1))
fi

echo "== Windows build"
if ! { cmake --preset windows-x86 && cmake --build build/x86 -j"$jobs"; } >build/windows-build.log 2>&1; then
  tail -40 build/windows-build.log
  stop "Windows build failed (whole log: build/windows-build.log)"
fi

echo "== Imports available on Windows XP"
product=$(find build/x86/src/app build/x86/src/console build/x86/payloads -maxdepth 3 \( -name '*.exe' -o -name '*.dll' \) 2>/dev/null | grep -v -i x64 || true)
if [[ -n $product ]]; then
  if bash scripts/check-imports.sh $product; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
fi

# A virtual display for the windows the tests create.
source scripts/xvfb.sh
start_xvfb 1280x1024x24 || stop "No virtual display could be started"

run_prefix() {
  local name=$1 arch=$2 version=$3 edition=$4
  echo "== Wine prefix $name ($arch, $version): expecting $edition"
  run_ctest_script bash scripts/wine-test.sh "$@"
}

run_prefix ci-win64 win64 win7 Windows7 1
run_prefix ci-win32 win32 winxp WindowsXP 0
# The XP-family catalogue on the native side of a 64-bit system.
run_prefix ci-srv2003 win64 win2003 WinServer2003 1 -R 'catalogue_tests'
run_prefix ci-win64 win64 win2008r2 WinServer2008R2 1 -R 'sysaccess_tests'
run_prefix ci-win64 win64 win81 Windows8.1 1 -R 'sysaccess_tests'
# Leave the 64-bit prefix as Windows 7 for the next run.
WINEPREFIX=$root/build/wine/ci-win64 bash scripts/make-prefix.sh "$root/build/wine/ci-win64" win64 win7 >/dev/null
ended=1
