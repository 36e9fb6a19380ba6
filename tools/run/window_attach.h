#pragma once
// The window side of a run, installed on the game thread during the set-up.
#include "base/ints.h"

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Without DISC_RATE, discs read at 3,000,000 bytes per second.
inline constexpr u64 kWindowDiscRate = 3'000'000;

// Renders on the window's device on render threads, frames kept on the GPU
// and handed to the window; with `use_pads`, starts the controller adapter's
// thread; mixes the game's audio into the window's queue; schedules the
// field event, which takes the window's controllers when `use_pads`, at
// tick 0 with the real time of now as its base. Fatal "window::start first"
// in a process without a window.
void attach_window(sdk::Sdk& sdk, bool use_pads);

}  // namespace korv::run
