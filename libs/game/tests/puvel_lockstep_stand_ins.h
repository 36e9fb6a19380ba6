#pragma once
// The stand-ins of the copying kind's lockstep tests: each logs its call in
// guest memory (its argument registers from r3 and f1, and the three words
// a register points at, for points in the caller's frame), so that the
// comparison of the two runs covers what every callee was handed; some
// answer from a word the test sets.
#include <bit>
#include <cmath>

#include "guest_call_log.h"
#include "rt/access.h"

namespace korv::game::puvel_lockstep {

inline constexpr u32 kLog = 0x80A80000;

template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
}

template <u32 Target, u32 Ints, u32 AnswerAt>
void answers_r3(rt::Cpu& c) {
  logged<Target, Ints>(c);
  c.regs.gpr[3] = rt::read32(c, AnswerAt);
}

// f1 from the single at AnswerAt.
template <u32 Target, u32 Ints, u32 AnswerAt, u32 Vec = 0>
void answers_f1(rt::Cpu& c) {
  logged<Target, Ints, 0, Vec>(c);
  const f64 v = std::bit_cast<f32>(rt::read32(c, AnswerAt));
  c.regs.fpr[1] = {v, v};
}

// Callees that change what the caller reads after them: a word stored, a
// byte's bits flipped.
template <u32 Target, u32 Ints, u32 Floats, u32 At, u32 Value>
void logged_then_stores(rt::Cpu& c) {
  logged<Target, Ints, Floats>(c);
  rt::write32(c, At, Value);
}
template <u32 Target, u32 Ints, u32 Floats, u32 At, u8 Mask>
void logged_then_flips(rt::Cpu& c) {
  logged<Target, Ints, Floats>(c);
  rt::write8(c, At, rt::read8(c, At) ^ Mask);
}

// atan2f of f1 and f2, rounded to single.
inline void arc_tangent(rt::Cpu& c) {
  logged<0x80022C30, 0, 2>(c);
  const f64 v = f32(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0));
  c.regs.fpr[1] = {v, v};
}

}  // namespace korv::game::puvel_lockstep
