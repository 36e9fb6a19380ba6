/*
 * Opens the default output device and feeds it from the audio queue. open() starts from the
 * device's own rate and channels, builds the callback state from what was really obtained, and
 * only then starts playback; from there SDL's audio thread calls fill().
 */
#include "window/audio_output.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <span>

namespace korv::window {
namespace {

// Where the audio layer cannot tell the default output's own configuration.
constexpr int kFallbackRate = 48'000;
constexpr int kFallbackChannels = 2;

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::shared_ptr<Locked<AudioQueue>> queue) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // Made right after the subsystem starts, so that each later early return runs the destructor,
  // which closes any device and shuts the subsystem down.
  std::unique_ptr<AudioOutput> output(new AudioOutput(std::move(queue)));
  SDL_AudioSpec want{};
  char* name = nullptr;
  SDL_AudioSpec device{};
  if (SDL_GetDefaultAudioInfo(&name, &device, 0) == 0) {
    SDL_free(name);
    want.freq = device.freq;
    want.channels = device.channels;
  } else {
    want.freq = kFallbackRate;
    want.channels = kFallbackChannels;
  }
  // Samples as floats whatever the device takes: the layer converts.
  want.format = AUDIO_F32SYS;
  want.callback = fill;
  // SDL keeps this raw pointer, so the object must stay at its address while the device is open.
  want.userdata = output.get();
  SDL_AudioSpec have{};
  output->device_ = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have,
      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (output->device_ == 0 || have.freq <= 0 || have.channels == 0) return nullptr;
  // Must come before the unpause: fill() dereferences state_ without a check.
  output->state_.emplace(have.channels, u32(have.freq));
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  // Closing ends the callbacks before the queue and the state they use are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::fill(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<AudioOutput*>(self);
  // `length` counts bytes: 4,096 of them are 1,024 samples.
  audio_output_callback(*output.state_, *output.queue_,
                        std::span<f32>(reinterpret_cast<f32*>(stream), std::size_t(length) / sizeof(f32)));
}

void AudioOutput::handle_event(const SDL_Event& event) {
  if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0 && event.adevice.which == device_)
    audio_error_report("the audio output device was removed");
}

void audio_error_report(std::string_view error) { fmt::print(stderr, "audio: {}\n", error); }

}  // namespace korv::window
