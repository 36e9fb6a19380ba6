#!/usr/bin/env bash
# What the build's steps cost, from a cold build's .ninja_log: seconds per
# source directory (the sum of the durations of its compile steps), objects,
# source lines and milliseconds per line. A unity batch counts for the
# directory and the lines of the files it includes. Where the build timed its
# steps (step_times.tsv, written by bench/step_time) a step's seconds are its
# CPU seconds; otherwise its wall time, which is CPU time only as long as the
# machine ran no more jobs than it has cores.
#
#   bench/build_cost.sh [build-dir]      (default build/)
#
# Build cold first (bench/cold_build.sh; or CCACHE_DISABLE=1, or a fresh
# CCACHE_DIR, on an emptied build directory): a cache hit costs next to
# nothing and hides the step.
set -euo pipefail
build=${1:-build}
log=$build/.ninja_log
commands=$build/compile_commands.json
[[ -f $log ]] || { echo "build_cost: no $log" >&2; exit 2; }
[[ -f $commands ]] || { echo "build_cost: no $commands (configure with CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 2; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
build_abs=$(cd "$build" && pwd)

# object <TAB> source, from the compile commands (-o names the object).
objects=$(awk '
  /"command":/ { if (match($0, / -o [^ ]+ /)) obj = substr($0, RSTART + 4, RLENGTH - 5) }
  /"file":/ { f = $0; sub(/^[^:]*: "/, "", f); sub(/",?$/, "", f); print obj "\t" f }
' "$commands")

# source <TAB> lines <TAB> directory; a unity batch is the files it includes.
sources=$(cut -f2 <<<"$objects" | sort -u | while read -r src; do
  files=$src
  if [[ $src == */Unity/unity_* ]]; then
    files=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$src")
  fi
  # a partial build leaves some generated sources unwritten
  lines=$({ cat $files 2>/dev/null || true; } | wc -l)
  dir=$(dirname "$(head -1 <<<"$files")")
  case $dir in
    # embedded guest code: one row for all of a directory's
    "$build_abs"*/guest/*) dir="(build)${dir#"$build_abs"}" && dir=${dir%/guest/*}/guest ;;
    "$build_abs"*) dir="(build)${dir#"$build_abs"}" ;;
    "$source_dir"/*) dir=${dir#"$source_dir"/} ;;
    "$source_dir") dir=. ;;
  esac
  printf '%s\t%s\t%s\n' "$src" "$lines" "$dir"
done)

steps=$build/step_times.tsv
[[ -f $steps ]] || steps=/dev/null
awk -F'\t' -v objects=<(printf '%s\n' "$objects") -v sources=<(printf '%s\n' "$sources") -v steps="$steps" '
  BEGIN {
    while ((getline line < objects) > 0) { split(line, a, "\t"); source_of[a[1]] = a[2] }
    while ((getline line < sources) > 0) { split(line, a, "\t"); lines_of[a[1]] = a[2]; dir_of[a[1]] = a[3] }
    # the last run of a step counts, as in the log
    while ((getline line < steps) > 0) { split(line, a, "\t"); cpu[a[2]] = a[1]; timed = 1 }
  }
  /^#/ { next }
  # A later run of the same step replaces the earlier one.
  { last[$4] = $0 }
  END {
    # The outputs of one command share its hash and start; the command counts
    # once, under the output that names it (an object, a timed program).
    for (out in last) {
      split(last[out], f, "\t")
      edge = f[5] " " f[1]
      if (!(edge in named) || out in source_of || out in cpu) named[edge] = out
    }
    for (edge in named) {
      out = named[edge]
      split(last[out], f, "\t")
      seen[edge] = 1
      s = (out in cpu) ? cpu[out] : (f[2] - f[1]) / 1000
      total += s
      if (out in source_of) {
        src = source_of[out]; d = dir_of[src]
        compile += s; sec[d] += s; objs[d]++; lines[d] += lines_of[src]; all_lines += lines_of[src]
      } else if (out in cpu) {
        linked += s; links++
      } else {
        other += s; others++
      }
    }
    print timed ? "(compile and link steps: CPU seconds; other steps: wall)" : "(wall seconds of each step)"
    printf "%-48s %8s %9s %10s %8s\n", "directory", "objects", "seconds", "lines", "ms/line"
    n = 0
    for (d in sec) order[++n] = d
    # largest first
    for (i = 2; i <= n; i++) { v = order[i]; for (j = i - 1; j >= 1 && sec[order[j]] < sec[v]; j--) order[j + 1] = order[j]; order[j + 1] = v }
    for (i = 1; i <= n; i++) {
      d = order[i]
      printf "%-48s %8d %9.1f %10d %8.2f\n", d, objs[d], sec[d], lines[d], lines[d] ? sec[d] * 1000 / lines[d] : 0
    }
    printf "%-48s %8d %9.1f %10d %8.2f\n", "(compile steps)", length(seen) - others - links, compile, all_lines, all_lines ? compile * 1000 / all_lines : 0
    if (timed) printf "%-48s %8d %9.1f\n", "(links)", links, linked
    printf "%-48s %8d %9.1f\n", timed ? "(guest code, generators)" : "(links, guest code, generators)", others, other
    printf "%-48s %8d %9.1f\n", "(all steps)", length(seen), total
  }
' "$log"
