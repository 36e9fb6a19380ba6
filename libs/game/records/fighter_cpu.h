#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here

}  // namespace korv::game::fighter_cpu
