#!/usr/bin/env bash
# Host instructions of every function a lockstep test checks: the call run
# as its port against the interpreter running the test's guest code, each
# from the check's entry state and each counting the function alone, not its
# callees nor the device model behind the hardware registers (callgrind, one
# dump per side; see libs/game/testing/side_cost.h). Prints per function the
# instructions of both sides summed over its checks and their ratio, then the
# median and quartiles of the ratio, the number of functions the port is not
# cheaper on, and the ten functions the port gains least on.
# Usage: bench/lockstep_side_cost.sh [-t directory of the game_tests_N executables] [-j jobs]
#          [-b batches per executable] [-m memory cap per run in MiB] [-o table.tsv]
# Each run is capped (virtual memory, 2,500 MiB by default); a batch whose
# run fails or hits the cap is named, and its checks count up to there.
# Tests that count what the host side saw (a device's log, alarms set) fail
# under the measure, which runs each checked call twice more; their checks
# count all the same. Four batches per executable keep each run small (about
# 150 MiB) and the slowest near a tenth of the whole (some 80 minutes of one
# core in all).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/libs/game/tests
jobs=8
batches=4
cap=2500
table=
while getopts "t:j:b:m:o:" opt; do
  case $opt in
    t) tests=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) batches=$OPTARG ;;
    m) cap=$OPTARG ;;
    o) table=$OPTARG ;;
    *) exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The test suites of the files that check in lockstep (through the bench or
# a helper of their own around it), in batches of suites per test
# executable, one valgrind run each.
grep -il lockstep libs/game/tests/*.cpp | xargs grep -ho '^TEST[_FP]*([A-Za-z0-9_]*' | sed 's/.*(//' | sort -u > "$work/suites"
for program in $(find "$tests" -maxdepth 1 -name 'game_tests_*' -type f -perm -u+x | sort); do
  "$program" --gtest_list_tests | sed -n 's/^\([^ ][^.]*\)\..*/\1/p' | sed -e 's|/[0-9]*$||' -e 's|^.*/||' | sort -u \
    | comm -12 - "$work/suites" \
    | awk -v program="$program" -v batches="$batches" '{ b = NR % batches; filter[b] = filter[b] (filter[b] == "" ? "" : ":") $0 ".*:*/" $0 ".*" }
                                 END { for (b in filter) print program, filter[b] }'
done | nl -w1 -s' ' > "$work/batches"
# Collection is off but for the measured runs, which turn it on and off
# themselves; instrumentation stays on (turning it on and off per run would
# flush every translation each time).
while read -r batch program filter; do
  cat > "$work/run.$batch.sh" <<RUN
ulimit -v $((cap * 1024))
KORV_SIDE_COST=1 valgrind --tool=callgrind --collect-atstart=no --dump-instr=no --dump-line=no --callgrind-out-file="$work/cg.$batch" \
  "$program" --gtest_filter="$filter" > "$work/out.$batch" 2> "$work/log.$batch" \
  || echo "batch $batch ($(basename "$program")): exit \$?, failed: \$(grep -c '^\[  FAILED  \] [A-Za-z]' "$work/out.$batch")" >&2
RUN
done < "$work/batches"
printf '%s\n' "$work"/run.*.sh | xargs -P "$jobs" -n 1 sh

# One line per measured run: side, address, instructions.
for f in "$work"/cg.*.*; do
  awk '/^desc: Trigger: Client Request:/ { side = $5; addr = $6; failed = ($7 == "failed") }
       /^summary:/ { if (side != "" && !failed) print side, addr, $2; side = "" }' "$f"
done > "$work/runs"

names=data/guest-functions.tsv
awk -v names="$names" '
  BEGIN { while ((getline line < names) > 0) { split(line, c, "\t"); name[tolower(c[1])] = c[2] } }
  { cost[$2, $1] += $3; if ($1 == "port") checks[$2]++ }
  END {
    for (a in checks) if (cost[a, "port"] > 0 && cost[a, "interp"] > 0)
      printf "%s\t%s\t%d\t%d\t%d\t%.1f\n", a, (a in name ? name[a] : "?"), checks[a], cost[a, "interp"], cost[a, "port"],
             cost[a, "interp"] / cost[a, "port"]
  }' "$work/runs" | sort -t$'\t' -k6,6g > "$work/table"
[ -n "$table" ] && cp "$work/table" "$table"

count=$(wc -l < "$work/table")
# The ratio at fraction q of the sorted table, between neighbours.
quantile() {
  awk -F'\t' -v n="$count" -v q="$1" '{ r[NR] = $6 } END { p = 1 + q * (n - 1); i = int(p); f = p - i;
                                          printf "%.1f", (i < n ? r[i] + f * (r[i + 1] - r[i]) : r[n]) }' "$work/table"
}
not_cheaper=$(awk -F'\t' '$4 <= $5' "$work/table" | wc -l)
echo "functions: $count, median interpreter/port: $(quantile 0.5)x (quartiles $(quantile 0.25)x and $(quantile 0.75)x)," \
     "the port not cheaper on $not_cheaper"
echo "the ten lowest (address, function, checks, interpreter, port, ratio):"
head -10 "$work/table"
