/*
 * Moves the game's sound from big-endian batches into a ring of frames, which the audio callback
 * empties under the same lock.
 */
#include "window/audio_queue.h"

#include <utility>

namespace korv::window {

void AudioQueue::push(AudioFrame frame) {
  if (size_ == kCapacity) {
    // Advancing first_ frees the oldest slot, and the index wraps from 6,399 to 0.
    first_ = (first_ + 1) % kCapacity;
    --size_;
  }
  frames_[(first_ + size_) % kCapacity] = frame;
  ++size_;
}

std::optional<AudioFrame> AudioQueue::pop() {
  if (size_ == 0) return std::nullopt;
  const AudioFrame frame = frames_[first_];
  first_ = (first_ + 1) % kCapacity;
  --size_;
  return frame;
}

void audio_sink_push(Locked<AudioQueue>& queue, std::span<const u8> batch) {
  queue.with([&](AudioQueue& frames) {
    // One to three bytes left at the end are ignored.
    for (std::size_t at = 0; at + 4 <= batch.size(); at += 4) {
      const u8* b = batch.data() + at;
      frames.push({i16(u16(b[2] << 8 | b[3])), i16(u16(b[0] << 8 | b[1]))});
    }
  });
}

ax::AudioSink window_audio_sink(std::shared_ptr<Locked<AudioQueue>> queue) {
  return [queue = std::move(queue)](std::span<const u8> batch) { audio_sink_push(*queue, batch); };
}

}  // namespace korv::window
