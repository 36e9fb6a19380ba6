#pragma once
// A guest busy wait on a word that only an interrupt handler changes: each
// turn lets emulated time run on by the polling step of the console
// services' waits, so that the events and interrupts it waits for come.
#include "rt/sprs.h"

namespace korv::game {

inline constexpr u64 kPollingStep = 10125;

inline void wait_step(rt::Cpu& cpu) { rt::advance_timebase(cpu, kPollingStep); }

}  // namespace korv::game
