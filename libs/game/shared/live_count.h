#pragma once
// The live and peak counters of the particle system's pools: 16-bit, the
// live count wraps, the peak follows it up by an unsigned compare right after
// each rise and only falls when the system is reset.
#include "rt/access.h"

namespace korv::game {

inline void count_up_with_peak(rt::Cpu& cpu, u32 live, u32 peak) {
  const u16 count = u16(rt::read16(cpu, live) + 1);
  rt::write16(cpu, live, count);
  if (rt::read16(cpu, peak) < count) rt::write16(cpu, peak, count);
}

inline void count_down(rt::Cpu& cpu, u32 live) { rt::write16(cpu, live, u16(rt::read16(cpu, live) - 1)); }

}  // namespace korv::game
