#pragma once
// The audio output's callback: frames from the queue at the game's 32,000 per
// second become the device's float samples at its own rate and channel count.
// Each output frame moves a position on by 32,000 / device rate; each whole
// step takes the next queued frame, and the current frame is held when the
// queue runs dry.
#include <span>

#include "base/ints.h"
#include "window/audio_queue.h"

namespace korv::window {

inline constexpr u32 kGameAudioRate = 32'000;

struct AudioCallbackState {
  // Fatal "chunk size must be non-zero" for a device of no channels.
  AudioCallbackState(u32 device_channels, u32 device_rate);

  u32 channels;
  f64 position = 0.0;
  f64 step;
  AudioFrame current;
};

// Fills the whole of `out` (interleaved samples; a last, shorter group of
// samples is one frame too): the left sample on the first channel, the right
// one on every other.
void audio_output_callback(AudioCallbackState& state, Locked<AudioQueue>& queue, std::span<f32> out);

}  // namespace korv::window
