// The game's sound from the audio sink to the device's float samples: byte
// order and channels, the queue's bound, resampling from 32 kHz to the
// device's rate with the current frame held when the queue runs dry; and the
// sink and the callback on their own threads (built with ThreadSanitizer by
// scripts/tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "testing/fatal_text.h"
#include "window/audio_queue.h"
#include "window/audio_resampler.h"

namespace korv::window {
namespace {

// Guest frames: the right sample in the high half of each word.
std::vector<u8> batch_of(const std::vector<std::pair<i16, i16>>& left_right) {
  std::vector<u8> bytes;
  for (auto [left, right] : left_right)
    bytes.insert(bytes.end(), {u8(u16(right) >> 8), u8(right), u8(u16(left) >> 8), u8(left)});
  return bytes;
}

// Frames 1, 2, 3, ... with left n and right -n.
std::vector<u8> counted_frames(int from, int count) {
  std::vector<std::pair<i16, i16>> frames;
  for (int n = from; n < from + count; ++n) frames.push_back({i16(n), i16(-n)});
  return batch_of(frames);
}

std::size_t size_of(Locked<AudioQueue>& queue) {
  return queue.with([](AudioQueue& q) { return q.size(); });
}

AudioFrame pop(Locked<AudioQueue>& queue) {
  return queue.with([](AudioQueue& q) { return q.pop(); }).value_or(AudioFrame{-1, -1});
}

std::vector<f32> play(AudioCallbackState& state, Locked<AudioQueue>& queue, std::size_t samples) {
  std::vector<f32> out(samples, 99.0f);
  audio_output_callback(state, queue, out);
  return out;
}

// The left samples of a stereo buffer as the frame numbers they carry.
std::vector<int> left_numbers(const std::vector<f32>& stereo) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < stereo.size(); i += 2) numbers.push_back(int(stereo[i] * 32768.0f));
  return numbers;
}

TEST(WindowAudio, AGuestFrameBecomesLeftAndRightSamples) {
  Locked<AudioQueue> queue;
  const std::vector<u8> frame = {0x12, 0x34, 0xFF, 0xFE};
  audio_sink_push(queue, frame);
  ASSERT_EQ(size_of(queue), 1u);
  audio_sink_push(queue, frame);
  const std::optional<AudioFrame> queued = queue.with([](AudioQueue& q) { return q.pop(); });
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->left, -2);
  EXPECT_EQ(queued->right, 0x1234);

  AudioCallbackState stereo(2, 32'000);
  EXPECT_EQ(play(stereo, queue, 2), (std::vector<f32>{-2.0f / 32768.0f, 4660.0f / 32768.0f}));
}

TEST(WindowAudio, ChannelsOfTheDevice) {
  struct Case {
    u32 channels;
    std::size_t samples;
    std::vector<f32> expected;
  };
  const f32 l = 1000.0f / 32768.0f, r = -2000.0f / 32768.0f;
  const Case cases[] = {
      {1, 2, {l, l}},  // mono: the left channel only
      {2, 4, {l, r, l, r}},
      {6, 6, {l, r, r, r, r, r}},  // the right channel on every channel after the first
      {2, 5, {l, r, l, r, l}},     // a last, shorter group is a frame too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    Locked<AudioQueue> queue;
    audio_sink_push(queue, batch_of({{1000, -2000}, {1000, -2000}, {1000, -2000}}));
    AudioCallbackState state(c.channels, 32'000);
    EXPECT_EQ(play(state, queue, c.samples), c.expected);
  }
}

TEST(WindowAudio, ResamplesToTheDeviceRate) {
  struct Case {
    u32 rate;
    std::vector<int> first_frames;  // the frame numbers the first outputs carry
    std::size_t taken_by_3000;      // queued frames taken by 3000 output frames
  };
  const Case cases[] = {
      // Step 2/3: three output frames take two queued frames (in double
      // arithmetic the third step of each three lands just below 1).
      {48'000, {0, 1, 1, 2, 3, 3, 4, 5, 5}, 1999},
      {32'000, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3000},       // one for one
      {16'000, {2, 4, 6, 8, 10, 12, 14, 16, 18}, 6000},  // every second one skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Locked<AudioQueue> queue;
    audio_sink_push(queue, counted_frames(1, 6400));
    AudioCallbackState state(2, c.rate);
    EXPECT_EQ(left_numbers(play(state, queue, 2 * c.first_frames.size())), c.first_frames);
    play(state, queue, 2 * (3000 - c.first_frames.size()));
    EXPECT_EQ(6400 - size_of(queue), c.taken_by_3000);
  }
}

TEST(WindowAudio, ThePositionCarriesOverFromOneBufferToTheNext) {
  Locked<AudioQueue> whole, split;
  audio_sink_push(whole, counted_frames(1, 100));
  audio_sink_push(split, counted_frames(1, 100));
  AudioCallbackState a(2, 44'100), b(2, 44'100);
  std::vector<f32> in_one = play(a, whole, 60), in_parts = play(b, split, 14);
  for (std::size_t size : {2u, 30u, 14u}) {
    const std::vector<f32> part = play(b, split, size);
    in_parts.insert(in_parts.end(), part.begin(), part.end());
  }
  EXPECT_EQ(in_parts, in_one);
}

TEST(WindowAudio, AnEmptyQueuePlaysZerosAndARunDryOneHoldsItsLastFrame) {
  Locked<AudioQueue> queue;
  AudioCallbackState state(2, 32'000);
  EXPECT_EQ(play(state, queue, 4), (std::vector<f32>{0, 0, 0, 0}));
  audio_sink_push(queue, counted_frames(7, 2));
  EXPECT_EQ(left_numbers(play(state, queue, 8)), (std::vector<int>{7, 8, 8, 8}));
  audio_sink_push(queue, counted_frames(20, 1));
  EXPECT_EQ(left_numbers(play(state, queue, 4)), (std::vector<int>{20, 20}));
}

TEST(WindowAudio, TheQueueKeepsTheNewest6400Frames) {
  Locked<AudioQueue> queue;
  audio_sink_push(queue, counted_frames(1, 10'000));
  EXPECT_EQ(size_of(queue), 6400u);
  EXPECT_EQ(pop(queue).left, 3601);
  // Appends one at a time trim the same way.
  for (int n = 0; n < 7000; ++n) audio_sink_push(queue, counted_frames(20'000 + n, 1));
  EXPECT_EQ(size_of(queue), 6400u);
  EXPECT_EQ(pop(queue).left, 20'600);
  // An empty batch changes nothing.
  audio_sink_push(queue, {});
  EXPECT_EQ(size_of(queue), 6399u);
}

TEST(WindowAudio, ADeviceWithoutChannelsIsFatal) {
  EXPECT_EQ(testing::fatal_text_of([] { AudioCallbackState state(0, 48'000); }), "chunk size must be non-zero");
}

// Every frame the game thread appends is played at most once and in order.
TEST(WindowAudio, TheSinkAndTheCallbackOnTheirOwnThreads) {
  Locked<AudioQueue> queue;
  std::atomic<bool> done{false};
  std::thread game([&] {
    for (int batch = 0; batch < 2000; ++batch) {
      audio_sink_push(queue, counted_frames(1 + 8 * (batch % 2000), 8));
      if (batch % 64 == 0) std::this_thread::yield();
    }
    done = true;
  });
  AudioCallbackState state(2, 32'000);
  int last = 0;
  bool in_order = true;
  for (bool finished = false; !finished;) {
    finished = done;
    for (int n : left_numbers(play(state, queue, 512))) {
      if (n < last) in_order = false;
      last = n;
    }
  }
  game.join();
  EXPECT_TRUE(in_order);
}

}  // namespace
}  // namespace korv::window
