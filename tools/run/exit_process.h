#pragma once
// How the window side ends the process, from any thread, without waiting
// for the game thread.
#include <cstdint>

#include "run/inputs.h"

namespace korv::run {

// Flushes every memory-card image and the input recording (unless the game
// thread is writing it at that moment), stops the adapter's rumble, then ends
// the process with `code`, or with exit_code_after_recording_flush's. Only
// the first call ends the process; one made while it does waits for that end.
[[noreturn]] void exit_process(std::uint32_t code);

// The exit code once the recording was flushed at the exit. An exit with 0
// whose recording is left short, because the system did not take its last
// bytes or because the game thread was writing it at that moment, prints the
// "stopped: writing the recording" line of a run that ended so by itself and
// becomes 1; any other exit keeps its code.
std::uint32_t exit_code_after_recording_flush(std::uint32_t code, RecordingFlush flush);

}  // namespace korv::run
