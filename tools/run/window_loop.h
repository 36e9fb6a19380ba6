#pragma once
// The window's event loop on the main thread: the window, its surface and
// the presentation of the newest finished frame, the keys held, and the
// close that ends the process.
#include "gpu/gpu.h"

namespace korv::run {

// Runs the loop until the window closes, which ends the process through
// exit_process(0). Opens the window (title "korvane", 1280 x 960) at once
// and redraws once per finished frame. With KORV_TRACE_EVENTS set, every
// window event but a redraw request prints a "window event: " line. Fatal:
// "window::start first", "an event loop", "the window's event loop", "the
// window icon", "a window", "a surface", each with why.
[[noreturn]] void run_event_loop(const gpu::Instance& instance, const gpu::Adapter& adapter);

}  // namespace korv::run
