#!/usr/bin/env bash
# Sets up everything and runs every test: the platform-free parts on the host
# (AddressSanitizer, UndefinedBehaviorSanitizer), then the Windows test programs
# in two Wine prefixes (64-bit Windows 7 and 32-bit Windows XP), then the
# edition check under Windows Server 2008 R2 and Windows 8.1.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh || exit 1
jobs=$(nproc 2>/dev/null || echo 2)
export WINEDEBUG=-all

passed=0 failed=0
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
cmake --preset host >/dev/null && cmake --build build/host -j"$jobs" >/dev/null || { echo "host build failed"; exit 1; }
run_ctest_script ctest --test-dir build/host --output-on-failure

echo "== Windows build"
mkdir -p build
if ! { cmake --preset windows-x86 && cmake --build build/x86 -j"$jobs"; } >build/windows-build.log 2>&1; then
  tail -40 build/windows-build.log
  echo "Windows build failed"
  exit 1
fi

echo "== Imports available on Windows XP"
product=$(find build/x86/src/app build/x86/payloads -maxdepth 3 \( -name '*.exe' -o -name '*.dll' \) 2>/dev/null | grep -v -i x64 || true)
if [[ -n $product ]]; then
  if bash scripts/check-imports.sh $product; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
fi

# A virtual display for the windows the tests create.
source scripts/xvfb.sh
start_xvfb 1280x1024x24 || exit 1
trap 'kill $xvfb_pid 2>/dev/null' EXIT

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

echo
echo "Total: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
