#!/usr/bin/env bash
# The game in a window, on an X server: the window shows the frame that the
# same disc renders into a PNG file without a window, scaled into the 4:3
# box of the window at three sizes with black around it; closing the window
# ends the process with 0, the memory card written and the recording whole,
# or with 1 and "stopped: writing the recording" when the recording's bytes
# cannot be written.
# window_run.sh <korv-run> <window_probe> <disc> <folder>
set -uo pipefail
korv_run=$1 probe=$2 disc=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir/frames"
# The synthetic discs keep a bare return of their own at the game's busy-wait
# step (lb_800195D0, whose wait point moves their time on); the step's port
# would go on into the drive-status screen and the card service they lack.
synthetic_port=(--port all,-vantor/lb/lb_0195)

if ! GX_RENDER="$dir/frames" GX_GPU_XFB= "$korv_run" "$disc" --fields 3 2>"$dir/render.err"; then
  echo "window run: rendering without a window failed" >&2
  cat "$dir/render.err" >&2
  exit 1
fi
frame=$dir/frames/frame_1.png

source "$(dirname "$0")/background_program.sh"
start_program "window run" "$dir/window.err" \
  "$korv_run" "$disc" --window "${synthetic_port[@]}" --card "$dir/card.raw" --record "$dir/run.inputs"

window=$("$probe" wait korvane 60) || fail "no window appeared"
"$probe" shows "$window" "$frame" 60 || fail "the window at 1280 x 960 does not show the frame"
for size in "1280 720" "800 1000"; do
  # shellcheck disable=SC2086
  "$probe" resize "$window" $size
  "$probe" shows "$window" "$frame" 30 || fail "the window at $size does not show the frame"
done

"$probe" close "$window" || fail "the window could not be asked to close"
expect_exit 0 "the close"

# The page the game programmed, at 0x6000 of the 512 KiB card.
[ "$(stat -c %s "$dir/card.raw")" -eq 524288 ] || fail "the card file is not a whole card"
page=$(dd if="$dir/card.raw" bs=1 skip=$((0x6000)) count=16 2>/dev/null)
[ "$page" = "korvane's window" ] || fail "the card holds \"$page\" where the game wrote its page"
# The header and the game's one controller read: nothing was lost at the exit.
[ "$(stat -c %s "$dir/run.inputs")" -eq 66 ] || fail "the recording has $(stat -c %s "$dir/run.inputs") bytes, not 66"
[ "$(head -c 8 "$dir/run.inputs")" = "KORVINP1" ] || fail "the recording has no header"

# A recording the system does not take: the close says so and ends with 1.
if [ -e /dev/full ]; then
  start_program "window run" "$dir/full.err" \
    "$korv_run" "$disc" --window "${synthetic_port[@]}" --record /dev/full
  window=$("$probe" wait korvane 60) || fail "no window appeared with the recording on a full device"
  "$probe" close "$window" || fail "the window could not be asked to close"
  expect_exit 1 "the close with the recording on a full device"
  [ "$(tail -n 1 "$dir/full.err")" = "stopped: writing the recording" ] ||
    fail "the close did not say that the recording was not written"
fi
exit 0
