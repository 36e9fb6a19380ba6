#pragma once
// TUL_OSInit, the engine's memory set-up, in the two halves around its call
// of OSSetArenaLo with the arena bottom OSInitAlloc returned: the port runs
// that call between them, the playback variant the code that a bootloader
// code puts there. The halves keep what crosses the call in the registers
// the guest keeps it in (r28 the arena top, r31 the arena bottom).
#include "game/port.h"

namespace korv::game {

inline constexpr u32 kOsInitArenaSite = 0x80375380;

// Opens the frame, records the memory figures and makes the OS allocator:
// r3 and r31 the arena bottom after it.
SavedFrame os_init_allocator(rt::Cpu& cpu);
// The audio and main heaps from the bottom in r31 to the top in r28, the
// arena used up, and the return.
void os_init_heaps(rt::Cpu& cpu, const SavedFrame& frame);

}  // namespace korv::game
