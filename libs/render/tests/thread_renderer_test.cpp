// The threaded renderer's rules: the game runs at most two frames ahead of
// the render thread, and nothing is queued after finish.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "gpu/testing/gpu_testing.h"
#include "render/copy.h"
#include "render/renderer.h"
#include "render/tests/fake_memory.h"
#include "render/thread.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

class ThreadedRendererTest : public gpu::testing::GpuTest {};

TEST_F(ThreadedRendererTest, TheThirdFrameWaitsForTheFirstAndFinishEndsTheQueue) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> frames{0};
  Renderer renderer = new_renderer(gpu.device, gpu.device.queue());
  renderer.set_frame_sink([&, released](VideoFrame) {
    if (frames++ == 0) released.wait();  // the render thread holds frame 1
  });
  auto threaded = spawn_render_threads(std::move(renderer));
  EXPECT_TRUE(threaded->wants_deltas());
  testing::FakeMemory memory;
  auto state = gx::new_gx_state();
  state.bp[0x4A] = 7 | 7 << 10;
  state.bp[0x4E] = 256;
  std::atomic<int> queued{0};
  std::thread game([&] {
    for (int i = 0; i < 3; ++i) {
      threaded->copy(state, kCopyToXfb, memory);  // a frame without draws
      ++queued;
    }
  });
  while (queued < 2) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(queued.load(), 2);  // the third frame is held back
  release.set_value();
  game.join();
  EXPECT_EQ(queued.load(), 3);
  threaded->finish();
  EXPECT_EQ(frames.load(), 3);
  try {
    threaded->copy(state, kCopyToXfb, memory);
    FAIL() << "no stop";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "the render thread finished");
  }
  threaded->finish();  // a second finish has nothing left to do
}

}  // namespace
}  // namespace korv::render
