#!/usr/bin/env bash
# Host instructions per lockstep-checked guest call, from callgrind: the
# small port of the lockstep benchmark run N and 2N times, the difference
# divided by N (so that start-up counts for nothing), next to the port run
# alone. Usage: bench/lockstep_cost.sh [path/to/korv_bench] [N]
set -euo pipefail
bench=${1:-build/bench/korv_bench}
n=${2:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total() {  # benchmark name, iterations
  KORV_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$bench" --benchmark_filter="^$1(/|\$)" > /dev/null 2> "$work/log"
  sed -n 's/^summary: //p' "$work/out"
}
for name in small_port_alone small_port_lockstep_check; do
  once=$(total "$name" "$n")
  twice=$(total "$name" $((2 * n)))
  echo "$name: $(( (twice - once) / n )) host instructions per guest call"
done
