#pragma once
// How the window side ends the process, from any thread, without waiting
// for the game thread.
#include <cstdint>

namespace korv::run {

// Flushes every memory-card image and the input recording (unless the game
// thread is writing it at that moment), stops the adapter's rumble, then ends
// the process with `code`.
[[noreturn]] void exit_process(std::uint32_t code);

}  // namespace korv::run
