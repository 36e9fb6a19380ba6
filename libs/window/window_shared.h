#pragma once
// The state the window shares with the other threads, as far as the render
// thread's frame sink uses it. Each member is safe to use from any thread on
// its own; none is held together with another.
#include <atomic>
#include <functional>

#include "base/ints.h"
#include "window/latest_frame.h"
#include "window/set_once.h"

namespace korv::window {

// Wakes the window's event loop once; callable from any thread. The loop
// may be gone by then, which the handle ignores.
using WakeUpHandle = std::function<void()>;

struct WindowShared {
  LatestFrame latest_frame;
  // Stored by the event loop when it starts.
  SetOnce<WakeUpHandle> proxy;
  // Finished frames, for the window's statistics.
  std::atomic<u64> frames{0};
};

}  // namespace korv::window
