#pragma once
// The clock of the SDK's development-host waits: OSGetTick reads, the time
// base's ticks per second (a quarter of the bus clock the boot stores), and
// elapsed ticks as those waits take them. Every tick read moves guest time,
// so the ports make exactly the guest's reads.
#include "game/records/os_low_memory.h"
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

namespace sdk_clock {
constexpr u32 OSGetTick = 0x8034C408;
}  // namespace sdk_clock

template <u32 Caller, u32 K = 0>
inline u32 tick_from(rt::Cpu& cpu) {
  return call_from<Caller, sdk_clock::OSGetTick, K>(cpu);
}

inline u32 ticks_per_second(rt::Cpu& cpu) { return rt::read32(cpu, os_low_memory::bus_clock) >> 2; }

// Ticks since `start` by a new tick read; a difference that is negative as a
// signed word costs one more read and counts from 0x80000000.
template <u32 Caller, u32 KNow = 0, u32 KAgain = 1>
inline u32 elapsed_ticks_from(rt::Cpu& cpu, u32 start) {
  const u32 elapsed = tick_from<Caller, KNow>(cpu) - start;
  if (i32(elapsed) >= 0) return elapsed;
  return tick_from<Caller, KAgain>(cpu) - start + 0x80000000;
}

// Whole seconds in `ticks`; 0 when the bus-clock word is 0.
inline u32 seconds_in(rt::Cpu& cpu, u32 ticks) {
  const u32 rate = ticks_per_second(cpu);
  return rate != 0 ? ticks / rate : 0;
}

}  // namespace korv::game
