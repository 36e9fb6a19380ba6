#!/usr/bin/env bash
# A start without arguments, on an X server: the welcome message appears,
# "Quit" (its Escape key) ends the process with 0, and nothing is written.
# picker_quits.sh <korv-run> <window_probe> <folder>
set -uo pipefail
korv_run=$1 probe=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir/config"
env -u APPDATA XDG_CONFIG_HOME="$dir/config" HOME="$dir" "$korv_run" 2>"$dir/stderr" &
pid=$!
fail() {
  echo "picker: $*" >&2
  cat "$dir/stderr" >&2
  kill "$pid" 2>/dev/null
  exit 1
}
message=$("$probe" wait korvane 60) || fail "no welcome message appeared"
sleep 0.5  # the message takes keys once it has drawn itself
xdotool key --window "$message" Escape
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the process still runs 30 seconds after Quit"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Quit"
[ -z "$(ls -A "$dir/config")" ] || fail "files were written: $(ls -R "$dir/config")"
exit 0
