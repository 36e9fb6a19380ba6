#!/usr/bin/env bash
# Host instructions of every function a lockstep test checks: the call run
# as its port against the interpreter running the test's guest code, each
# from the check's entry state and each counting the function alone, not its
# callees (callgrind, one dump per side; see libs/game/testing/side_cost.h). Prints per function the instructions of
# both sides summed over its checks and their ratio, then the median ratio
# and the ten functions the port gains least on.
# Usage: bench/lockstep_side_cost.sh [-t directory of the game_tests_N executables] [-j jobs] [-b batches per executable] [-o table.tsv]
# A run under callgrind grows with the tests it has run (up to 8 GB for a
# large executable in two batches): more batches keep each one smaller.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/libs/game/tests
jobs=8
batches=2
table=
while getopts "t:j:b:o:" opt; do
  case $opt in
    t) tests=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) batches=$OPTARG ;;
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
while read -r batch program filter; do
  cat > "$work/run.$batch.sh" <<RUN
KORV_SIDE_COST=1 valgrind --tool=callgrind --instr-atstart=no --dump-instr=no --dump-line=no --callgrind-out-file="$work/cg.$batch" \
  "$program" --gtest_filter="$filter" > /dev/null 2> "$work/log.$batch" || echo "batch $batch: tests failed" >&2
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
median=$(awk -F'\t' -v n="$count" 'NR == int((n + 1) / 2) { m = $6 } NR == int(n / 2) + 1 { m2 = $6 } END { printf "%.1f", (n % 2 ? m : (m + m2) / 2) }' "$work/table")
echo "functions: $count, median interpreter/port: ${median}x"
echo "the ten lowest (address, function, checks, interpreter, port, ratio):"
head -10 "$work/table"
