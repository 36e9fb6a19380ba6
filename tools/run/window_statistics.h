#pragma once
// The window's statistics line, at most every 5 seconds: video fields, game
// frames and presents per second since the last one.
#include <chrono>
#include <string>

#include "base/ints.h"

namespace korv::run {

// Whole seconds: at 5 and after.
inline bool statistics_due(std::chrono::steady_clock::duration elapsed) { return elapsed >= std::chrono::seconds(5); }

// "window: {:.2} fields/s, {:.2} game frames/s, {:.1} presents/s" and a line end.
std::string statistics_line(u64 fields, u64 frames, u64 presents, double seconds);

}  // namespace korv::run
