#pragma once
// What the console's boot ROM does before the game's start-up code: the
// processor's boot state, the low-memory globals the guest OS reads, the
// disc header, and the disc's apploader run in the interpreter, which names
// the pieces of the main executable to load.
#include "rt/cpu.h"

namespace korv::sdk {

// Boots the installed Sdk's disc with the clock at `seconds` since the
// epoch and returns the guest entry point.
korv::u32 boot_game(rt::Cpu& cpu, korv::u64 seconds);

}  // namespace korv::sdk
