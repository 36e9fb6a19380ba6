#pragma once
// The size of the stack frame a guest function that makes calls opens, read
// from its own prologue (the first stwu r1, -N(r1) among its leading
// instructions), for ports whose frame size is not otherwise fixed. Without
// such a prologue in memory (a test without the guest code) the least frame
// of 8 bytes stands in, so that the caller's back chain stays intact.
#include "rt/access.h"

namespace korv::game {

inline u32 guest_frame_size(rt::Cpu& cpu, u32 function) {
  for (u32 i = 0; i < 8; ++i) {
    const u32 insn = rt::read32(cpu, function + 4 * i);
    if ((insn & 0xFFFF0000u) == 0x94210000u) return u32(-i32(i16(insn & 0xFFFF)));  // stwu r1, d(r1)
    if (insn == 0x4E800020u) break;                                                 // blr
  }
  return 8;
}

}  // namespace korv::game
