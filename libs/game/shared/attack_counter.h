#pragma once
// The attack numbering counters (u16, never 0 once set up): the number handed
// out is the value before the step; 65535 steps to 1, skipping 0.
#include "rt/access.h"

namespace korv::game {

inline u32 next_attack_number(rt::Cpu& cpu, u32 counter) {
  const u16 value = rt::read16(cpu, counter);
  rt::write16(cpu, counter, u16(value + 1));
  if (rt::read16(cpu, counter) == 0) rt::write16(cpu, counter, 1);
  return value;
}

}  // namespace korv::game
