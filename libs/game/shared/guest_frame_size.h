#pragma once
// The size of the stack frame a guest function opens, read from its own
// prologue (the first stwu r1, -N(r1) among its leading instructions), for
// ports whose frame layout is not otherwise fixed; 0 when it opens none.
#include "rt/access.h"

namespace korv::game {

inline u32 guest_frame_size(rt::Cpu& cpu, u32 function) {
  for (u32 i = 0; i < 8; ++i) {
    const u32 insn = rt::read32(cpu, function + 4 * i);
    if ((insn & 0xFFFF0000u) == 0x94210000u) return u32(-i32(i16(insn & 0xFFFF)));  // stwu r1, d(r1)
    if (insn == 0x4E800020u) return 0;                                              // blr
  }
  return 0;
}

}  // namespace korv::game
