#pragma once
// The game's sound on its way to the speaker: the game thread appends each
// audio batch, the audio output's callback takes frames out, each under the
// queue's lock. Bounded to 0.2 s at the game's 32,000 frames per second; past
// that the oldest frames go, so that the sound never lags the game by more.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "ax/mixer.h"
#include "base/ints.h"
#include "window/locked.h"

namespace korv::window {

struct AudioFrame {
  i16 left = 0;
  i16 right = 0;
};

// A ring of frames: neither side allocates.
struct AudioQueue {
  static constexpr std::size_t kCapacity = 6400;

  // Drops the oldest frame when the queue is full.
  void push(AudioFrame frame);
  std::optional<AudioFrame> pop();
  std::size_t size() const { return size_; }

 private:
  std::array<AudioFrame, kCapacity> frames_{};
  std::size_t first_ = 0, size_ = 0;
};

// The window's audio sink: `batch` as it stands in guest memory, 4 bytes a
// frame, a big-endian right sample and then a big-endian left one.
void audio_sink_push(Locked<AudioQueue>& queue, std::span<const u8> batch);

// audio_sink_push into `queue`, as the console services' sink.
ax::AudioSink window_audio_sink(std::shared_ptr<Locked<AudioQueue>> queue);

}  // namespace korv::window
