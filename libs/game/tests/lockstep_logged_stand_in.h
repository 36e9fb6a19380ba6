#pragma once
// A lockstep stand-in that logs what it is handed (its Ints integer
// arguments from r3, at most five, and f1 as a double for a callee that
// takes a float) in guest memory outside the stack: the bench compares the guest memory each side leaves, so values
// handed to callees whose arguments the guest tables do not give are
// compared through the log.
#include <bit>

#include "rt/access.h"

namespace korv::game::testing {

inline constexpr u32 kStandInLog = 0x80B7F000;

template <u32 Tag, u32 Ints, bool TakesFloat>
void logged_stand_in(rt::Cpu& c) {
  const u32 n = rt::read32(c, kStandInLog);
  rt::write32(c, kStandInLog, n + 1);
  const u32 at = kStandInLog + 8 + 32 * n;
  rt::write32(c, at, Tag);
  static_assert(Ints <= 5);
  for (u32 r = 3; r < 3 + Ints; ++r) rt::write32(c, at + 4 * (r - 2), c.regs.gpr[r]);
  if (TakesFloat) rt::write64(c, at + 24, std::bit_cast<u64>(c.regs.fpr[1].ps0));
}

// The entry the latest stand-in call logged, for a stand-in that logs more.
inline u32 last_logged_entry(rt::Cpu& c) { return kStandInLog + 8 + 32 * (rt::read32(c, kStandInLog) - 1); }

// A logged stand-in for a callee handed the address of a point (three
// singles) in r(PointReg), which often lies in the caller's frame: the point
// itself is logged after the integer arguments, at most four of them.
template <u32 Tag, u32 Ints, u32 PointReg>
void logged_point_stand_in(rt::Cpu& c) {
  static_assert(Ints <= 4);
  logged_stand_in<Tag, Ints, false>(c);
  const u32 at = last_logged_entry(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 20 + 4 * k, rt::read32(c, c.regs.gpr[PointReg] + 4 * k));
}

}  // namespace korv::game::testing
