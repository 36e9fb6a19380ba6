// The audio output on the audio layer's file-writing driver: the device is
// opened with 32-bit float frames at the rate and channels the layer gives
// (48 kHz stereo where it cannot tell the default output's own), and plays
// the queue through the resampling callback.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "testing/temp_path.h"
#include "window/audio_output.h"

namespace korv::window {
namespace {

std::vector<f32> read_floats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<f32> samples(bytes.size() / sizeof(f32));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(f32));
  return samples;
}

TEST(PlatformAudioOutput, PlaysTheQueueAsFloatFramesAt48kHz) {
  constexpr int kFrames = 3000;
  constexpr int kLeadingSilenceRoom = 8192;
  const std::filesystem::path file = korv::testing::temp_path("audio_output").concat(".raw");
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);

  // Frame n has left n and right -n: distinct, so that each output frame
  // names the queued frame it carries.
  auto queue = std::make_shared<Locked<AudioQueue>>();
  std::vector<u8> batch;
  for (int n = 1; n <= kFrames; ++n) batch.insert(batch.end(), {u8(u16(-n) >> 8), u8(-n), u8(n >> 8), u8(n)});
  audio_sink_push(*queue, batch);
  {
    std::unique_ptr<AudioOutput> output = AudioOutput::open(queue);
    ASSERT_TRUE(output) << SDL_GetError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue->with([](AudioQueue& q) { return q.size(); }) > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The driver writes a buffer out after the callback filled it: on a
    // loaded machine the last ones may still be on their way.
    // Room too for the silence written before the device was unpaused.
    const std::uintmax_t wanted = 2 * (4500 + kLeadingSilenceRoom) * sizeof(f32);
    std::error_code error;
    while ((!std::filesystem::exists(file) || std::filesystem::file_size(file, error) < wanted) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::vector<f32> samples = read_floats(file);
  std::filesystem::remove(file);

  // The driver may write silence before the device is unpaused (seen on a
  // loaded machine); the stream proper starts one frame before its first
  // sound, frame 0 carrying nothing yet.
  std::size_t start = 0;
  while (2 * start < samples.size() && samples[2 * start] == 0) ++start;
  if (start > 0) --start;
  ASSERT_LE(start, std::size_t(kLeadingSilenceRoom));

  // 3000 frames at a step of 2/3 fill about 4500 output frames.
  ASSERT_GE(samples.size(), 2 * (start + 4499));
  f64 position = 0;
  int carried = 0;
  for (std::size_t frame = 0; frame < 4499; ++frame) {
    position += 32'000.0 / 48'000.0;
    for (; position >= 1; position -= 1) carried = std::min(carried + 1, kFrames);
    ASSERT_EQ(samples[2 * (start + frame)], f32(carried) / 32768.0f) << "frame " << frame;
    ASSERT_EQ(samples[2 * (start + frame) + 1], f32(-carried) / 32768.0f) << "frame " << frame;
  }
  // After the last frame the queue is dry: the last one is held.
  EXPECT_EQ(samples.back(), f32(-kFrames) / 32768.0f);
}

TEST(PlatformAudioOutput, NoDeviceMeansNoSound) {
  SDL_setenv("SDL_AUDIODRIVER", "no such driver", 1);
  EXPECT_FALSE(AudioOutput::open(std::make_shared<Locked<AudioQueue>>()));
}

TEST(PlatformAudioOutput, StreamErrorsAreToldOnTheirOwnLine) {
  ::testing::internal::CaptureStderr();
  audio_error_report("the audio output device was removed");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "audio: the audio output device was removed\n");
}

}  // namespace
}  // namespace korv::window
