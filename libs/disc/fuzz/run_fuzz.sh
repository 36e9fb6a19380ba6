#!/usr/bin/env bash
# Builds the disc reader's fuzz targets with clang and runs each for a fixed
# time from seeds made of tiny test images.
#
#   run_fuzz.sh WORK_DIR IMAGE_WRITER WIT SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1 writer=$2 wit=$3 seconds=$4

cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build" >/dev/null

seeds=$work/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{plain,ciso,gcz,wia,wbfs,dol}
"$writer" --small "$seeds/images"
cp "$seeds/images/small.iso" "$seeds/plain/"
cp "$seeds/images/"*.rvz "$seeds/wia/"
cp "$seeds/images/main.dol" "$seeds/dol/"
if [ -n "$wit" ]; then
  small=$seeds/images/small.iso
  "$wit" copy -q --overwrite --ciso --chunk-size =32K "$small" "$seeds/ciso/small.ciso"
  "$wit" copy -q --overwrite --gcz "$small" "$seeds/gcz/small.gcz"
  for mode in none purge bzip2 lzma lzma2; do
    "$wit" copy -q --overwrite "--wia=$mode@1" "$small" "$seeds/wia/small-$mode.wia"
  done
  "$wit" copy -q --overwrite --wbfs "$small" "$seeds/wbfs/small.wbfs"
fi

# The images under test are written here, in memory where it can be.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo /tmp )/korv-disc-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export KORV_FUZZ_SCRATCH=$scratch

status=0
for target in plain ciso gcz wia wbfs dol; do
  corpus=$work/corpus/$target
  mkdir -p "$corpus"
  max_len=$(( $(find "$seeds/$target" -type f -printf '%s\n' | sort -n | tail -1) + 4096 ))
  if ! "$work/build/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=3072 \
       -timeout=30 -print_final_stats=1 -artifact_prefix="$work/crash-$target-" \
       "$corpus" "$seeds/$target" >"$work/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target failed; see $work/fuzz_$target.log"
    tail -40 "$work/fuzz_$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units" "$work/fuzz_$target.log" | sed "s/^/fuzz_$target: /"
  fi
done
exit $status
