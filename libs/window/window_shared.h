#pragma once
// The state the window's main thread shares with the game thread, the render
// thread (through the frame sink) and the sound output. Each member is safe
// to use from any thread on its own; no code holds two of its locks at once.
#include <atomic>
#include <functional>
#include <memory>

#include "base/ints.h"
#include "gpu/gpu.h"
#include "window/audio_queue.h"
#include "window/latest_frame.h"
#include "window/locked.h"
#include "window/set_once.h"
#include "window/window_pad.h"

// The USB controller adapter's state, kept by the adapter's own code.
namespace korv::adapter {
struct AdapterShared;
}

namespace korv::window {

// Wakes the window's event loop once; callable from any thread. The loop
// may be gone by then, which the handle ignores.
using WakeUpHandle = std::function<void()>;

struct WindowShared {
  // The window's GPU device; the renderer draws the game on it.
  gpu::Device device;
  gpu::Queue queue;
  // Written by the main thread, taken once per field by the game thread.
  Locked<WindowPad> pad;
  // Filled when the run starts the adapter's thread.
  SetOnce<std::shared_ptr<korv::adapter::AdapterShared>> adapter;
  LatestFrame latest_frame;
  // The game thread's sink pushes, the sound output's callback pops; it
  // fills and is trimmed also while no output plays it.
  std::shared_ptr<Locked<AudioQueue>> audio = std::make_shared<Locked<AudioQueue>>();
  // Stored by the event loop when it starts.
  SetOnce<WakeUpHandle> proxy;
  // Video fields and finished frames since the window's statistics last
  // took them.
  std::atomic<u64> fields{0};
  std::atomic<u64> frames{0};
  // Set once, when the window is asked to close.
  std::atomic<bool> closing{false};
};

}  // namespace korv::window
