#pragma once
// The process in window mode: the window's device and state, the game on a
// detached game thread, and the window's event loop on the main thread.
namespace korv::run {

// Never returns: the process ends when the window closes, when the game
// thread's run ends, or through exit_process(1) when the event loop fails.
// Fatal, before the game thread exists, when the window's device cannot be
// made or the thread cannot be started.
[[noreturn]] void run_window_mode();

}  // namespace korv::run
