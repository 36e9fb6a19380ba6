#pragma once
// The game thread's work: one whole run, from the command line to the exit
// code.
#include <cstdint>

namespace korv::run {

// Reads KORV_DISC and the argument list, checks the disc image and runs the
// game. Gives the process exit code (0 for a run that ended as requested).
std::uint32_t run_game();

// The body of the game thread without a window: makes sure the host FPU
// computes guest floating point exactly, then gives run_game's result.
std::uint32_t game_thread_entry();

// The body of the game thread with a window: game_thread_entry, then the
// process ends through exit_process, with 0 when the run gave 0 and with 1
// for any other result.
[[noreturn]] void run_game_or_exit();

}  // namespace korv::run
