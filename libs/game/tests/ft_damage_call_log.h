#pragma once
// The damage tests' lockstep stand-ins log each call in guest memory, so that
// the comparison of the two runs covers the arguments too: a count word at
// kDamageCallLog, then per call the target, its integer arguments from r3
// (zeros past `ints`), CR bit 6 when asked for, its float arguments from f1
// as singles (zeros past `floats`) and LR.
#include <bit>

#include "base/ints.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::testing {

inline constexpr u32 kDamageCallLog = 0x80900000;
inline constexpr u32 kDamageCallEntry = 48;

inline void log_damage_call(rt::Cpu& c, u32 target, u32 ints, u32 floats, bool cr6 = false) {
  const u32 n = rt::read32(c, kDamageCallLog);
  const u32 at = kDamageCallLog + 4 + kDamageCallEntry * n;
  rt::write32(c, at, target);
  for (u32 i = 0; i < 7; ++i) rt::write32(c, at + 4 + 4 * i, i < ints ? c.regs.gpr[3 + i] : 0);
  rt::write32(c, at + 32, cr6 ? c.regs.cr & rt::cr_bit(6) : 0);
  for (u32 i = 0; i < 3; ++i)
    rt::write32(c, at + 36 + 4 * i, i < floats ? std::bit_cast<u32>(f32(c.regs.fpr[1 + i].ps0)) : 0);
  rt::write32(c, at + 44, c.regs.lr);
  rt::write32(c, kDamageCallLog, n + 1);
}

// The k-th logged call's word at `offset` of its entry.
inline u32 damage_logged(rt::Cpu& c, u32 k, u32 offset) {
  return rt::read32(c, kDamageCallLog + 4 + kDamageCallEntry * k + offset);
}

// A stand-in that logs its call and answers r3 and f1 (a single) from the
// two words at Answers + 8 × Slot.
template <u32 Target, u32 Answers, u32 Slot, u32 Ints, u32 Floats, bool Cr6 = false>
void answering_stand_in(rt::Cpu& c) {
  log_damage_call(c, Target, Ints, Floats, Cr6);
  c.regs.gpr[3] = rt::read32(c, Answers + 8 * Slot);
  const f64 f1 = f64(std::bit_cast<f32>(rt::read32(c, Answers + 8 * Slot + 4)));
  c.regs.fpr[1] = {f1, f1};
}

}  // namespace korv::game::testing
