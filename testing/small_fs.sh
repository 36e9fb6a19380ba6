#!/bin/sh
# small_fs.sh SIZE PROGRAM [ARGS...]: runs PROGRAM with KORV_SMALL_FS naming
# the folder of a file system of SIZE (tmpfs size syntax, e.g. 1m) that it
# has to itself: a tmpfs mounted in private user and mount namespaces, which
# needs no root. Where the system allows none, PROGRAM runs without
# KORV_SMALL_FS and the tests that need it skip.
set -eu
size=$1
shift
folder=$(mktemp -d)
trap 'rmdir "$folder" 2>/dev/null || true' EXIT
mount_it='mount -t tmpfs -o "size=$1" korv-small "$2"'
if unshare --user --map-root-user --mount sh -c "$mount_it" probe "$size" "$folder" 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$mount_it"' && export KORV_SMALL_FS="$2" && shift 2 && exec "$@"' \
    small_fs "$size" "$folder" "$@"
else
  echo "small_fs.sh: no file system of its own can be made here (no user and mount namespaces)" >&2
  "$@"
fi
