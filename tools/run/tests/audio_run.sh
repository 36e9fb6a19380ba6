#!/usr/bin/env bash
# The game's sound in a window, on an X server: the 48 kHz float stream that
# the window's audio output writes through the audio layer's file driver
# plays the frames of the AUDIO_OUT dump of the same disc run without a
# window, in order and exactly (check_audio_stream); with KORV_MUTE no output
# is opened.
# audio_run.sh <korv-run> <check_audio_stream> <disc> <folder>
set -uo pipefail
korv_run=$1 check=$2 disc=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir"
# The synthetic discs keep a bare return of their own at the game's busy-wait
# step (lb_800195D0, whose wait point moves their time on); the step's port
# would go on into the drive-status screen and the card service they lack.
synthetic_port=(--port all,-vantor/lb/lb_0195)

# The window's own event at tick 0 ends the disc's first wait step at once,
# so the window run sends one block of frames more than a run without a
# window by the same tick; the output plays it when it has caught up with
# the game before the end (the game thread fell behind real time). The dump
# runs a field longer, so that it holds every frame the window run can play.
if ! AUDIO_OUT="$dir/dump.wav" "$korv_run" "$disc" --fields 121 2>"$dir/dump.err"; then
  echo "audio run: the run without a window failed" >&2
  cat "$dir/dump.err" >&2
  exit 1
fi
if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/played.raw" KORV_NO_ADAPTER= \
  "$korv_run" "$disc" --window "${synthetic_port[@]}" --fields 120 2>"$dir/window.err"; then
  echo "audio run: the window run failed" >&2
  cat "$dir/window.err" >&2
  exit 1
fi
if ! KORV_MUTE= SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/muted.raw" KORV_NO_ADAPTER= \
  "$korv_run" "$disc" --window "${synthetic_port[@]}" --fields 10 2>"$dir/muted.err"; then
  echo "audio run: the muted window run failed" >&2
  cat "$dir/muted.err" >&2
  exit 1
fi
if [ -e "$dir/muted.raw" ]; then
  echo "audio run: KORV_MUTE opened an output all the same" >&2
  exit 1
fi
exec "$check" "$dir/dump.wav" "$dir/played.raw"
