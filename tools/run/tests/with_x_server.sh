#!/usr/bin/env bash
# Runs a command under a virtual X server of 1600 x 1200 pixels. Where none
# can be started the test is skipped: exit status 77 and a line saying why.
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: no X server can be started here (xvfb-run is not installed; scripts/setup installs it)"
  exit 77
fi
marker=$(mktemp -u)
xvfb-run -a -s "-screen 0 1600x1200x24" bash -c 'touch "$0" && exec "$@"' "$marker" "$@"
code=$?
if [ ! -e "$marker" ]; then
  echo "skipped: no X server could be started here (Xvfb failed)"
  exit 77
fi
rm -f "$marker"
exit $code
