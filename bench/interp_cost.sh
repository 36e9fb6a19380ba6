#!/usr/bin/env bash
# Host instructions per interpreted guest instruction, from callgrind: the
# instructions spent inside the interpreter's calls divided by the guest
# instructions the benchmark ran. Usage: bench/interp_cost.sh [path/to/korv_bench]
set -euo pipefail
bench=${1:-build/bench/korv_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in interp_integer interp_float; do
  # One iteration is far above the minimum time under callgrind, so the
  # benchmark runs the guest program exactly once.
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" \
    --toggle-collect='korv::ppc::Interpreter::call*' \
    "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 \
    --benchmark_format=json --benchmark_out="$work/$name.json" > /dev/null 2> "$work/$name.log"
  host=$(sed -n 's/^summary: //p' "$work/$name.out")
  guest=$(python3 -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print(int(b["guest_insns"]*b["iterations"]))' "$work/$name.json")
  python3 -c 'import sys; h,g=int(sys.argv[2]),int(sys.argv[3]); print(f"{sys.argv[1]}: {g} guest instructions, {h} host instructions, {h/g:.1f} per guest instruction")' "$name" "$host" "$guest"
done
