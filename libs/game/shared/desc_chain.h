#pragma once
// How the engine's record units load a chain of records from a chain of
// descriptors (both linked through their word at +0): two descriptors per
// guest call, so that every record is allocated (Alloc, a guest call) before
// those of the descriptors after it, the rest of the chain is loaded by a
// guest call of the loader itself (Self) on the third descriptor, and each
// record is linked and filled once the chain behind it is complete.
// r3 = the first descriptor -> r3 = the first record, or 0 for none.
#include "game/shared/guest_calls.h"

namespace korv::game {

template <u32 Alloc, u32 Self, class Fill>
inline void load_chain_two_per_call(rt::Cpu& cpu, const Fill& fill) {
  const u32 d = cpu.regs.gpr[3];
  if (d == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 first = call_from<kBody, Alloc, 0>(cpu);
  const u32 n = rt::read32(cpu, d);
  u32 second = 0;
  if (n != 0) {
    second = call_from<kBody, Alloc, 1>(cpu);
    rt::write32(cpu, second, call_from<kBody, Self>(cpu, {rt::read32(cpu, n)}));
    fill(second, n);
  }
  rt::write32(cpu, first, second);
  fill(first, d);
  cpu.regs.gpr[3] = first;
}

}  // namespace korv::game
