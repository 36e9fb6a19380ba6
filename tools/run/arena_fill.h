#pragma once
// FILL_ARENA: when the guest's main is entered, every byte of the OS arena
// (from __OSArenaLo up to __OSArenaHi) is set to one byte.
#include <cstdint>

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

// Reads FILL_ARENA and, when it is set, hooks main with the fill. A value
// that does not parse is fatal.
void install_arena_fill(rt::Cpu& cpu);

// The fill itself: prints "filling arena {:08X}..{:08X} with {:02X}".
void fill_arena(rt::Cpu& cpu, std::uint8_t byte);

}  // namespace korv::run
