#pragma once
// The window's GPU device and shared state, made on the main thread before
// the game thread starts.
#include "gpu/gpu.h"

namespace korv::window {

// What the event loop makes the window's surface with.
struct WindowGpu {
  gpu::Instance instance;
  gpu::Adapter adapter;
};

// Requests a high-performance adapter and a device labelled "korv-run" on
// it, has GPU errors reported, and fills the window slot with a new
// WindowShared on that device. Fatal: "a GPU adapter: ", "a GPU device: "
// and why, "one window" when called twice.
WindowGpu start();

}  // namespace korv::window
