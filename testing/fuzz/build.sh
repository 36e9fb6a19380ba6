#!/usr/bin/env bash
# build.sh SOURCE BUILD CLANG CLANGXX: configures the fuzz build of the tree
# at SOURCE into BUILD (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# coverage for libFuzzer) and builds every fuzz target.
set -euo pipefail
source=$1 build=$2 clang=$3 clangxx=$4
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_C_COMPILER="$clang" -DCMAKE_CXX_COMPILER="$clangxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_FUZZ=ON -DKORV_SANITIZE=ON -DKORV_TESTS=OFF -DKORV_BENCH=OFF >/dev/null
cmake --build "$build" --target korv_fuzz_targets
