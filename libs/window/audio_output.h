#pragma once
// The game's sound on the PC's default audio output: a stream of 32-bit
// float frames at the device's own rate and channel count, fed from the
// audio queue by the audio library's thread.
#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_events.h>

#include <memory>
#include <optional>
#include <string_view>

#include "window/audio_queue.h"
#include "window/audio_resampler.h"

namespace korv::window {

class AudioOutput {
 public:
  // Playing at once; null when no default output can be opened (the window
  // then has no sound, and nothing is told).
  static std::unique_ptr<AudioOutput> open(std::shared_ptr<Locked<AudioQueue>> queue);
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  // Tells of the stream's errors from the window loop's events (the device
  // going away); playback is not opened again.
  void handle_event(const SDL_Event& event);

 private:
  explicit AudioOutput(std::shared_ptr<Locked<AudioQueue>> queue) : queue_(std::move(queue)) {}
  static void SDLCALL fill(void* self, Uint8* stream, int length);

  std::shared_ptr<Locked<AudioQueue>> queue_;
  SDL_AudioDeviceID device_ = 0;
  std::optional<AudioCallbackState> state_;  // set before playing starts
};

// "audio: {error}".
void audio_error_report(std::string_view error);

}  // namespace korv::window
