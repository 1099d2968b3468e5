#!/usr/bin/env bash
# Runs each fuzz target of the platform-free readers for a while (60 seconds
# by default): fuzz.sh [seconds]. Each starts from its corpus (fuzz/corpus)
# and from a scratch corpus outside the repository, where it writes the new
# inputs it finds, so the next run goes on from there. A crash's input is kept
# in the scratch folder's "crashes"; it becomes a corpus case with its fix.
# Exits 1 when a target crashed.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scratch=${TAVIK_FUZZ_SCRATCH:-${TMPDIR:-/tmp}/tavik-fuzz}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi
bash scripts/setup.sh || exit 1
mkdir -p build "$scratch/crashes"
if ! { cmake --preset fuzz && cmake --build build/fuzz -j2; } >build/fuzz-build.log 2>&1; then
  tail -40 build/fuzz-build.log
  echo "Fuzz build failed (whole log: build/fuzz-build.log)"
  exit 1
fi

crashed=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  mkdir -p "$scratch/$target"
  log=$scratch/$target.log
  # One process at a time: the machine's other core stays free.
  build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$scratch/crashes/$target-" "$scratch/$target" "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -Eo '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$')
  if [[ $rc -eq 0 ]]; then
    echo "$target: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    crashed=1
    echo "$target: FOUND A FAULT after ${runs:-?} inputs (log: $log)"
    grep -E 'property broken|runtime error|ERROR: (AddressSanitizer|libFuzzer)|Test unit written' "$log" | sed 's/^/  /'
  fi
done
echo "Scratch corpus: $scratch"
exit "$crashed"
