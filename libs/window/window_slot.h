#pragma once
// The process's one window state, kept where the game thread and the exit
// path find it: filled by window::start on the main thread before the game
// thread exists, read without a lock afterwards.
#include <memory>

#include "window/window_shared.h"

namespace korv::window {

// Fills the slot; fatal "one window" when it is filled already.
void set_window_shared(std::shared_ptr<WindowShared> shared);

// The window state, or null in a run without a window.
std::shared_ptr<WindowShared> find_window_shared();

// The window state; fatal "window::start first" when there is none.
std::shared_ptr<WindowShared> window_shared();

}  // namespace korv::window
