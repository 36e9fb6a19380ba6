/*
 * Turns queued game frames into device samples, holding the queue's lock for the whole buffer.
 */
#include "window/audio_resampler.h"

#include <algorithm>

#include "base/fatal.h"

namespace korv::window {

AudioCallbackState::AudioCallbackState(u32 device_channels, u32 device_rate)
    : channels(device_channels), step(f64(kGameAudioRate) / f64(device_rate)) {
  if (channels == 0) vozaz("chunk size must be non-zero");
}

void audio_output_callback(AudioCallbackState& state, Locked<AudioQueue>& queue, std::span<f32> out) {
  queue.with([&](AudioQueue& frames) {
    for (std::size_t at = 0; at < out.size(); at += state.channels) {
      // At 48,000 Hz the step is 2/3, so about two of three output frames take a new one; the
      // remainder carries over between callbacks.
      state.position += state.step;
      for (; state.position >= 1.0; state.position -= 1.0)
        if (const auto next = frames.pop()) state.current = *next;
      const std::size_t end = std::min(out.size(), at + state.channels);
      out[at] = f32(state.current.left) / 32768.0f;
      // With one channel this range is empty.
      std::fill(out.begin() + at + 1, out.begin() + end, f32(state.current.right) / 32768.0f);
    }
  });
}

}  // namespace korv::window
