#pragma once
// The window's controllers in a run: the controller adapter's thread, the
// pads the field event hands the console each field, and the rumble that
// must stop when the process ends.
#include "run/field_tick.h"

namespace korv::window {
struct WindowShared;
}

namespace korv::run {

// Starts the adapter's thread into the window state, unless KORV_NO_ADAPTER
// is set.
void start_window_adapter(window::WindowShared& shared);

// The adapter's controllers in their ports and the keyboard and gamepad in
// the first port left; every port that changes is printed when
// KORV_TRACE_PADS is set.
WindowPadSource window_pad_source();

// Stops the adapter's rumble when the window has an adapter; waits at most
// 100 ms.
void stop_window_rumble();

}  // namespace korv::run
