#!/usr/bin/env bash
# run_target.sh PROGRAM SECONDS WORK [DIR ...] [-- SEED COMMAND ...]: runs
# one libFuzzer program for SECONDS on the corpus it keeps in WORK/corpus,
# from the inputs in each DIR and the seeds SEED COMMAND writes into the
# fresh folder WORK/seeds (given as its last argument). A crash, a leak, a
# sanitizer report or a time-out fails the run; the input that caused it is
# saved as WORK/crash-* (keep it in the target's crashes/ folder, so that
# every later run tries it first).
set -euo pipefail
program=$1 seconds=$2 work=$3
shift 3
name=$(basename "$program")
dirs=()
while (($#)) && [[ $1 != -- ]]; do
  dirs+=("$1")
  shift
done
mkdir -p "$work/corpus"
if (($#)); then
  shift
  rm -rf "$work/seeds"
  mkdir -p "$work/seeds"
  "$@" "$work/seeds"
  dirs+=("$work/seeds")
fi

# Files a target writes (testing/fuzz/scratch_file.h) go to memory where
# they can.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo /tmp )/korv-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export KORV_FUZZ_SCRATCH=$scratch

largest=0
if ((${#dirs[@]})); then
  largest=$(find "${dirs[@]}" -type f -printf '%s\n' | sort -n | tail -1)
fi
max_len=$(( ${largest:-0} + 4096 ))
log=$work/fuzz.log
if ! "$program" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=3072 -timeout=30 \
     -print_final_stats=1 -artifact_prefix="$work/crash-" "$work/corpus" "${dirs[@]}" >"$log" 2>&1; then
  echo "$name failed; see $log"
  tail -40 "$log"
  exit 1
fi
grep -E "stat::number_of_executed_units" "$log" | sed "s/^/$name: /"
