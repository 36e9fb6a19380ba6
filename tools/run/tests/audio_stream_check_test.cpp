// The check of the window run's played sound against a run's dump, on
// outputs made by the window's own queue and resampler at 48 kHz: what they
// can legally play passes, a frame the dump lacks or too fast a rate fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_stream_check.h"
#include "window/audio_queue.h"
#include "window/audio_resampler.h"

namespace korv::run::testing {
namespace {

constexpr u32 kDeviceRate = 48'000;
constexpr int kBlock = 8;    // frames the game sends at a time
constexpr int kBuffer = 64;  // output frames the device asks for at a time

// Frame n as the test disc plays it: left n, right its complement.
StreamFrame frame(int n) { return {n & 0x7FFF, ~(n & 0x7FFF)}; }

std::vector<StreamFrame> frames(int count) {
  std::vector<StreamFrame> out;
  for (int n = 0; n < count; ++n) out.push_back(frame(n));
  return out;
}

// How the game fills the queue between two device buffers.
enum class Feed { kAhead, kSlow, kBurst };

// The game sends `sent` frames, block by block, the device takes buffers of
// output while they come (and `tail` more buffers after the last one); the
// output as 16-bit values.
std::vector<StreamFrame> play(int sent, Feed feed, int tail) {
  window::Locked<window::AudioQueue> queue;
  window::AudioCallbackState state(2, kDeviceRate);
  std::vector<StreamFrame> out;
  const auto take_buffer = [&] {
    std::vector<f32> samples(2 * kBuffer);
    window::audio_output_callback(state, queue, samples);
    for (std::size_t at = 0; at < samples.size(); at += 2)
      out.push_back({int(samples[at] * 32768.0f), int(samples[at + 1] * 32768.0f)});
  };
  const auto send = [&](int from, int count) {
    queue.with([&](window::AudioQueue& q) {
      for (int n = from; n < from + count && n < sent; ++n) q.push({i16(frame(n).first), i16(frame(n).second)});
    });
  };
  // A device buffer of 64 output frames takes about 43 frames.
  int next = 0;
  for (int buffer = 0; next < sent; ++buffer) {
    switch (feed) {
      case Feed::kAhead: send(next, 6 * kBlock), next += 6 * kBlock; break;  // more than the device takes
      case Feed::kSlow: send(next, 4 * kBlock), next += 4 * kBlock; break;   // less: held frames
      case Feed::kBurst: {
        // Once more than the queue holds: the oldest are dropped.
        const int count = buffer == 100 ? 8000 : 6 * kBlock;
        send(next, count), next += count;
        break;
      }
    }
    take_buffer();
  }
  for (int i = 0; i < tail; ++i) take_buffer();
  return out;
}

struct Case {
  const char* name;
  int dumped, sent;
  Feed feed;
  int tail;
  std::string error;  // empty: passes
};

TEST(AudioStreamCheck, LegalOutputsPassAndFramesTheDumpLacksFail) {
  const std::vector<Case> cases = {
      // The process ends while frames still wait in the queue: the last frame
      // played has less than its share.
      {"game ahead, cut at the end", 8000, 8000, Feed::kAhead, 0, ""},
      {"game ahead, played to the end and held", 8000, 8000, Feed::kAhead, 400, ""},
      {"queue ran dry", 8000, 8000, Feed::kSlow, 100, ""},
      {"queue dropped its oldest frames", 20000, 20000, Feed::kBurst, 0, ""},
      {"output ends long before the dump", 8000, 6000, Feed::kAhead, 0, ""},
      // A window run that sent one block more than the dump holds, played
      // to its end.
      {"a block past the dump's end", 8000, 8000 + kBlock, Feed::kSlow, 100,
       "a frame out of order, changed or not in the dump"},
  };
  for (const Case& c : cases) {
    const StreamCheck check = check_audio_stream(frames(c.dumped), play(c.sent, c.feed, c.tail));
    EXPECT_EQ(check.error, c.error) << c.name;
  }
}

TEST(AudioStreamCheck, TooFastOrFromTheMiddleFails) {
  const std::vector<StreamFrame> dump = frames(4000);
  std::vector<StreamFrame> one_each(100, StreamFrame{0, 0});
  for (const StreamFrame& f : dump) one_each.push_back(f);
  EXPECT_EQ(check_audio_stream(dump, one_each).error, "frames were played faster than 32 kHz at 48 kHz");

  std::vector<StreamFrame> late = play(4000, Feed::kAhead, 0);
  late.erase(late.begin(), late.begin() + 100);
  EXPECT_EQ(check_audio_stream(dump, late).error, "the output does not start with the dump's first frame");

  EXPECT_EQ(check_audio_stream(dump, std::vector<StreamFrame>(500, StreamFrame{0, 0})).error, "the output is silent");
}

}  // namespace
}  // namespace korv::run::testing
