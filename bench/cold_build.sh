#!/usr/bin/env bash
# A cold build for the build's figures: a new build directory, no compiler
# cache, N jobs (default 8), every compile and link step timed in CPU
# seconds (bench/step_time, into DIR/step_times.tsv). Prints the load before
# and after, the whole build's wall time and user + system seconds (kept in
# DIR/build_time.txt: wall, user, system) and bench/build_cost.sh's table.
#
#   bench/cold_build.sh DIR [-j N] [cmake options ...] [--target name ...]
#
# The sanitizer build's figure: the options and targets of scripts/tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || { echo "usage: bench/cold_build.sh DIR [-j N] [cmake options ...] [--target name ...]" >&2; exit 2; }
dir=$1
shift
jobs=8
if [[ ${1:-} == -j ]]; then
  jobs=$2
  shift 2
fi
options=()
while (($#)) && [[ $1 != --target ]]; do
  options+=("$1")
  shift
done
targets=()
(($#)) && targets=("${@:2}")
[[ -e $dir ]] && { echo "cold_build: $dir exists; give a new directory" >&2; exit 2; }
export CCACHE_DISABLE=1
mkdir -p "$dir"
log=$(realpath "$dir")/step_times.tsv
launcher="$PWD/bench/step_time;$log"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_WERROR=ON "${options[@]}" \
  "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" \
  "-DCMAKE_C_LINKER_LAUNCHER=$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher" >"$dir/configure.log"
echo "load before: $(uptime)"
# -k 0: a broken step still leaves every other one built (and timed).
TIMEFORMAT='%R %U %S'
status=0
{ time ninja -C "$dir" -k 0 -j "$jobs" "${targets[@]}" >"$dir/build.log" 2>&1; } 2>"$dir/build_time.txt" || status=$?
read -r wall user system <"$dir/build_time.txt"
echo "build: $wall s wall on $jobs jobs, $user s user, $system s system"
echo "load after: $(uptime)"
((status == 0)) || { echo "cold_build: the build failed, see $dir/build.log" >&2; exit "$status"; }
bench/build_cost.sh "$dir"
