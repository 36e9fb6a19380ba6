// The window's device and shared state: made once per process.
#include <gtest/gtest.h>

#include "gpu/testing/gpu_testing.h"
#include "testing/fatal_text.h"
#include "window/start.h"
#include "window/window_slot.h"

namespace korv::window {
namespace {

TEST(WindowStart, FillsTheSlotOnceWithAFreshState) {
  gpu::testing::use_cpu_driver();
  EXPECT_EQ(find_window_shared(), nullptr);
  EXPECT_EQ(testing::fatal_text_of([] { window_shared(); }), "window::start first");

  const WindowGpu gpu = start();
  const std::shared_ptr<WindowShared> shared = window_shared();
  EXPECT_TRUE(shared->device);
  EXPECT_TRUE(gpu.adapter.impl);
  shared->pad.with([](WindowPad& pad) {
    EXPECT_TRUE(pad.pad.connected);  // the keyboard port reads as a controller from the start
    EXPECT_EQ(pad.pad.buttons, 0);
    EXPECT_EQ(pad.pressed, 0);
  });
  EXPECT_FALSE(shared->latest_frame.take());
  EXPECT_EQ(shared->proxy.get(), nullptr);
  EXPECT_EQ(shared->adapter.get(), nullptr);
  EXPECT_EQ(shared->fields.load(), 0u);
  EXPECT_EQ(shared->frames.load(), 0u);
  EXPECT_FALSE(shared->closing.load());

  EXPECT_EQ(testing::fatal_text_of([] { start(); }), "one window");
  EXPECT_EQ(window_shared(), shared);
}

}  // namespace
}  // namespace korv::window
