#pragma once
// Guest memory as the tools that only watch the game read it: straight from
// the memory buffer, without the accessors' hooks, logs or stops, so that
// looking never changes the run; a range that is not wholly mapped gives
// nothing.
#include <optional>
#include <span>

#include "rt/cpu.h"

namespace korv::run {

bool peek_bytes(const rt::Cpu& cpu, u32 addr, std::span<u8> out);
std::optional<u32> peek32(const rt::Cpu& cpu, u32 addr);

}  // namespace korv::run
