// The window's frame sink: the newest frame waits for the redraw, earlier
// unshown ones go, every frame counts, and the loop is woken once per frame
// once it has stored its wake-up handle; also with the sink on a render
// thread while the window takes frames (built with ThreadSanitizer by
// scripts/tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "window/frame_sink.h"

namespace korv::window {
namespace {

// A frame of one pixel carrying its number n in the red byte and the width.
render::VideoFrame numbered_frame(u32 n) { return {{u8(n), 0, 0, 0xFF}, std::nullopt, n, 1}; }

TEST(WindowFrameSink, KeepsTheNewestFrameAndDropsTheUnshownOneWithoutCopying) {
  auto shared = std::make_shared<WindowShared>();
  render::FrameSink sink = window_frame_sink(shared);
  render::VideoFrame first = numbered_frame(1), second = numbered_frame(2);
  const u8* second_pixels = second.pixels.data();
  sink(std::move(first));
  sink(std::move(second));
  EXPECT_EQ(shared->frames.load(), 2u);  // both count

  std::optional<render::VideoFrame> shown = shared->latest_frame.take();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 2u);
  EXPECT_EQ(shown->pixels.data(), second_pixels);  // moved through, not copied
  EXPECT_FALSE(shared->latest_frame.take());       // taking empties the slot
}

TEST(WindowFrameSink, FramesBeforeTheWakeUpHandleWaitAndLaterOnesWakeTheLoop) {
  auto shared = std::make_shared<WindowShared>();
  render::FrameSink sink = window_frame_sink(shared);
  for (u32 n = 1; n <= 3; ++n) sink(numbered_frame(n));  // no handle: nobody to wake
  EXPECT_EQ(shared->frames.load(), 3u);

  u32 wakes = 0, second_handle_wakes = 0;
  EXPECT_TRUE(shared->proxy.set([&] { ++wakes; }));
  EXPECT_FALSE(shared->proxy.set([&] { ++second_handle_wakes; }));  // the first handle stays
  EXPECT_EQ(wakes, 0u);
  std::optional<render::VideoFrame> waited = shared->latest_frame.take();
  ASSERT_TRUE(waited);
  EXPECT_EQ(waited->width, 3u);

  sink(numbered_frame(4));
  sink(numbered_frame(5));
  EXPECT_EQ(wakes, 2u);
  EXPECT_EQ(second_handle_wakes, 0u);
  EXPECT_EQ(shared->frames.load(), 5u);
  EXPECT_EQ(shared->latest_frame.take()->width, 5u);
}

// A render thread hands frames over while the window takes them; the event
// loop stores its handle half-way. The window sees frames only in rising
// order and ends with the last one; each frame after the handle wakes the
// loop once.
TEST(WindowFrameSink, ARenderThreadHandsFramesToAWindowTakingThem) {
  constexpr u32 kFrames = 20000;
  auto shared = std::make_shared<WindowShared>();
  std::atomic<u32> wakes{0};
  std::atomic<bool> half_way{false}, handle_stored{false}, done{false};

  std::thread render([&, sink = window_frame_sink(shared)] {
    for (u32 n = 1; n <= kFrames; ++n) {
      if (n == kFrames / 2 + 1) {
        half_way = true;
        while (!handle_stored) std::this_thread::yield();
      }
      sink(numbered_frame(n));
    }
    done = true;
  });
  std::thread loop([&] {
    while (!half_way) std::this_thread::yield();
    shared->proxy.set([&] { ++wakes; });
    handle_stored = true;
  });

  std::vector<u32> taken;
  while (!done) {
    if (auto frame = shared->latest_frame.take()) taken.push_back(frame->width);
  }
  render.join();
  loop.join();
  if (auto frame = shared->latest_frame.take()) taken.push_back(frame->width);

  ASSERT_FALSE(taken.empty());
  for (size_t i = 1; i < taken.size(); ++i) ASSERT_LT(taken[i - 1], taken[i]);
  EXPECT_EQ(taken.back(), kFrames);
  EXPECT_EQ(shared->frames.load(), kFrames);
  EXPECT_EQ(wakes.load(), kFrames / 2);
}

// Handles stored from several threads at once: one is kept, and a reader
// sees either no handle or that one, whole.
TEST(WindowSetOnce, OneOfSeveralConcurrentValuesIsKept) {
  SetOnce<std::vector<u32>> slot;
  std::atomic<u32> kept{0};
  std::atomic<bool> bad_read{false};
  std::vector<std::thread> threads;
  for (u32 t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      if (slot.set(std::vector<u32>(64, t))) ++kept;
      for (int i = 0; i < 1000; ++i) {
        const std::vector<u32>* seen = slot.get();
        if (seen && (seen->size() != 64 || (*seen)[63] != (*seen)[0])) bad_read = true;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(kept.load(), 1u);
  EXPECT_FALSE(bad_read.load());
  ASSERT_NE(slot.get(), nullptr);
}

}  // namespace
}  // namespace korv::window
