#pragma once
// What a port-fixture stand-in leaves behind when its caller must not rely
// on the volatile registers: r3 the callee's answer, r0 and r4 to r12 and f0
// to f13 spoiled, so that a port that keeps a value in one across a call
// shows.
#include "base/ints.h"
#include "rt/cpu.h"

namespace korv::game::spoiled_volatiles {

inline void leave(rt::Cpu& c, u32 r3) {
  c.regs.gpr[0] = 0x5A5A0000;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A0000 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = r3;
}

// The same with f1 the callee's answer, in both halves.
inline void leave_f1(rt::Cpu& c, f64 f1) {
  leave(c, 0x5A5A0003);
  c.regs.fpr[1] = {f1, f1};
}

}  // namespace korv::game::spoiled_volatiles
