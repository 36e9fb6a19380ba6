#!/usr/bin/env bash
# A start without arguments, on an X server: the welcome message appears, its
# first button reads "Browse…" as drawn (the ellipsis needs the X server's
# core fonts: scripts/setup installs them), "Quit" (its Escape key) ends the
# process with 0, and nothing is written.
# picker_quits.sh <korv-run> <window_probe> <folder>
set -uo pipefail
korv_run=$1 probe=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir/config"
source "$(dirname "$0")/background_program.sh"
# A UTF-8 locale, as the players' systems have: the message's fonts follow it.
start_program picker "$dir/stderr" env -u APPDATA LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$dir/config" HOME="$dir" "$korv_run"
message=$("$probe" wait korvane 60) || fail "no welcome message appeared"
# Once drawn, the message also takes keys.
"$probe" ellipsis "$message" 30 || fail "the first button's label lacks its ellipsis: are xfonts-base and xfonts-75dpi installed?"
xdotool key --window "$message" Escape
expect_exit 0 "Quit"
[ -z "$(ls -A "$dir/config")" ] || fail "files were written: $(ls -R "$dir/config")"
exit 0
