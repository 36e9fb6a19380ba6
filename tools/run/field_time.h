#pragma once
// Settings that name a video field act at its first tick.
#include <cstdint>

namespace korv::run {

// Tick field × 675,675; a field whose tick lies past the 64-bit range gives
// the last tick rather than a wrapped-around early one.
std::uint64_t field_tick(std::uint64_t field);

}  // namespace korv::run
