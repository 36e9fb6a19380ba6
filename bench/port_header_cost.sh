#!/usr/bin/env bash
# What a guest unit pays for including game/port.h: preprocessed lines of
# the header alone and of a sample unit, and the sample's compile time (best
# of five, the build's flags, no ccache), projected to the whole game.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=${CXX:-c++}
flags=(-std=c++20 -O3 -DNDEBUG -Wall -Wextra -Wno-unused-parameter -ffp-contract=off -fno-fast-math -Ilibs)
case "$(uname -m)" in x86_64 | i?86) flags+=(-msse2 -mfpmath=sse) ;; esac
sample=bench/port_header/sample_unit.cpp
units=${KORV_UNITS:-1119}
cores=${KORV_CORES:-8}

header_lines=$(echo '#include "game/port.h"' | "$cxx" "${flags[@]}" -x c++ -E - | wc -l)
sample_lines=$("$cxx" "${flags[@]}" -E "$sample" | wc -l)
times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$cxx" "${flags[@]}" -c "$sample" -o /dev/null
  times+=($(($(date +%s%N) - start)))
done
best=$(printf '%s\n' "${times[@]}" | sort -n | head -1)
awk -v hl="$header_lines" -v sl="$sample_lines" -v ns="$best" -v units="$units" -v cores="$cores" 'BEGIN {
  printf "port.h preprocessed: %d lines\n", hl
  printf "sample unit preprocessed: %d lines, compiled in %.2f s\n", sl, ns / 1e9
  printf "projection: %d units of this size on %d cores: %.0f s\n", units, cores, ns / 1e9 * units / cores
}'
