#!/usr/bin/env bash
# The journal's cost against its length: in one 64-bit Windows 7 prefix
# (build/wine/bench-journal), with an empty journal and with one of 100 000
# records (about 160 MB across segments, written as files by make_journal.py),
# in turns, `rounds` times (5 by default):
#   - `tavikc optimise c25` followed by `tavikc undo`;
#   - `tavikc history --json --last=20` (the newest 20 records and undos).
# Prints each one's median with either journal and the paired ratio (the
# median of each round's long/empty ratio; goal ≤ 1.2). Asserts nothing.
#   bash bench/journal_bench.sh [rounds]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
export WINEDEBUG=-all
prefix=$PWD/build/wine/bench-journal
bash scripts/make-prefix.sh "$prefix" win64 win7 >/dev/null || exit 1
export WINEPREFIX=$prefix
tavikc=${TAVIKC_EXE:-build/x86/src/console/tavikc.exe}
data=$prefix/drive_c/ProgramData
parked=$prefix/drive_c/bench-journals
mkdir -p "$parked"
rm -rf "$data/Tavik" "$parked/long" "$parked/empty"
python3 bench/make_journal.py "$parked/long" 100000
mkdir -p "$parked/empty/backup"
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1

now() { date +%s%N; }
# Milliseconds of the commands given, run one after the other.
timed() {
  local start end
  start=$(now)
  for command in "$@"; do wine "$tavikc" $command </dev/null >/dev/null 2>&1; done
  end=$(now)
  echo $(((end - start) / 1000000))
}
declare -A times
for ((round = 1; round <= rounds; round++)); do
  for journal in empty long; do
    mv "$parked/$journal" "$data/Tavik"
    times[$journal-change]+="$(timed "optimise c25" "undo") "
    times[$journal-history]+="$(timed "history --json --last=20") "
    mv "$data/Tavik" "$parked/$journal"
  done
done
wineserver -k

median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
for what in change history; do
  read -ra empty <<<"${times[empty-$what]}"
  read -ra long <<<"${times[long-$what]}"
  ratios=""
  for ((i = 0; i < ${#empty[@]}; i++)); do ratios+="$(awk "BEGIN {printf \"%.2f\", ${long[i]} / ${empty[i]}}") "; done
  printf '%-8s empty %s ms, long %s ms, paired ratio %s (goal <= 1.2); rounds: empty %s/ long %s\n' "$what" \
    "$(median <<<"${times[empty-$what]}")" "$(median <<<"${times[long-$what]}")" "$(median <<<"$ratios")" \
    "${times[empty-$what]}" "${times[long-$what]}"
done
