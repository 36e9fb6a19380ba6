#!/usr/bin/env bash
# A start without arguments, on an X server: the welcome message appears,
# "Quit" (its Escape key) ends the process with 0, and nothing is written.
# picker_quits.sh <korv-run> <window_probe> <folder>
set -uo pipefail
korv_run=$1 probe=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir/config"
source "$(dirname "$0")/background_program.sh"
start_program picker "$dir/stderr" env -u APPDATA XDG_CONFIG_HOME="$dir/config" HOME="$dir" "$korv_run"
message=$("$probe" wait korvane 60) || fail "no welcome message appeared"
sleep 0.5  # the message takes keys once it has drawn itself
xdotool key --window "$message" Escape
expect_exit 0 "Quit"
[ -z "$(ls -A "$dir/config")" ] || fail "files were written: $(ls -R "$dir/config")"
exit 0
