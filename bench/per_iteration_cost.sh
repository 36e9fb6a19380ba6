#!/usr/bin/env bash
# Host instructions per iteration of benchmarks, from callgrind: each named
# benchmark run N and 2N times, the difference divided by N (so that start-up
# counts for nothing).
# Usage: bench/per_iteration_cost.sh [-b path/to/korv_bench] [-n N] NAME...
#   e.g. NAME = call_guest_round_trip, small_port_alone, small_port_lockstep_check
set -euo pipefail
bench=build/bench/korv_bench
n=2000
while getopts "b:n:" opt; do
  case $opt in
    b) bench=$OPTARG ;;
    n) n=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total() {  # benchmark name, iterations
  KORV_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$bench" --benchmark_filter="^$1(/|\$)" > /dev/null 2> "$work/log"
  sed -n 's/^summary: //p' "$work/out"
}
for name in "$@"; do
  once=$(total "$name" "$n")
  twice=$(total "$name" $((2 * n)))
  echo "$name: $(( (twice - once) / n )) host instructions per iteration"
done
