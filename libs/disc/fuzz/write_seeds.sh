#!/usr/bin/env bash
# write_seeds.sh IMAGE_WRITER WIT FORMAT FOLDER: the seeds of one disc fuzz
# target in FOLDER, made from the tests' tiny image: the plain image, the
# executable (dol), our RVZ images (wia), or the image converted by wit
# (ciso, gcz, wia, wbfs; WIT is "none" where there is no wit).
set -euo pipefail
writer=$1 wit=$2 format=$3 folder=$4
[ "$wit" != none ] || wit=
images=$(mktemp -d)
trap 'rm -rf "$images"' EXIT
"$writer" --small "$images"
small=$images/small.iso
case $format in
  plain) cp "$small" "$folder/" ;;
  dol) cp "$images/main.dol" "$folder/" ;;
  wia)
    cp "$images/"*.rvz "$folder/"
    if [ -n "$wit" ]; then
      for mode in none purge bzip2 lzma lzma2; do
        "$wit" copy -q --overwrite "--wia=$mode@1" "$small" "$folder/small-$mode.wia"
      done
    fi
    ;;
  ciso) [ -z "$wit" ] || "$wit" copy -q --overwrite --ciso --chunk-size =32K "$small" "$folder/small.ciso" ;;
  gcz) [ -z "$wit" ] || "$wit" copy -q --overwrite --gcz "$small" "$folder/small.gcz" ;;
  wbfs) [ -z "$wit" ] || "$wit" copy -q --overwrite --wbfs "$small" "$folder/small.wbfs" ;;
  *) echo "write_seeds.sh: unknown format $format" >&2; exit 2 ;;
esac
