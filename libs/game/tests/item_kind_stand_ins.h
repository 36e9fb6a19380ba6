#pragma once
// Lockstep stand-ins of the item kinds' callees that log what they are
// handed in guest memory (the wide call log at kLog) and answer from words a
// case leaves at kAnswers: the float functions computed from their
// arguments, so a wrong argument shows in what the caller stores; the
// spawn, which logs the descriptor it reads; and the position finder, which
// writes a point. Those two clobber the float registers a caller may not
// keep across a call.
#include <bit>
#include <cmath>

#include "guest_call_log.h"
#include "rt/access.h"

namespace korv::game::testing::item_stand_ins {

inline constexpr u32 kLog = 0x80B00000;
inline constexpr u32 kAnswers = 0x80B60000;

inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
inline void put_single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

template <u32 Target, u32 Ints, u32 Floats, u32 Vec = 0>
void logged(rt::Cpu& c) {
  log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
}

// r3 = the answer word at Slot.
template <u32 Target, u32 Ints, u32 Slot>
void answering(rt::Cpu& c) {
  logged<Target, Ints, 0>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Slot);
}

inline void clobber_floats(rt::Cpu& c) {
  for (u32 f = 0; f < 14; ++f) c.regs.fpr[f].ps0 = -4321.5 - f;
}

inline void cosf_stand_in(rt::Cpu& c) {
  logged<0x80326240, 0, 1>(c);
  c.regs.fpr[1].ps0 = f32(std::cos(c.regs.fpr[1].ps0));
}
inline void sinf_stand_in(rt::Cpu& c) {
  logged<0x803263D4, 0, 1>(c);
  c.regs.fpr[1].ps0 = f32(std::sin(c.regs.fpr[1].ps0));
}
inline void atan2f_stand_in(rt::Cpu& c) {
  logged<0x80022C30, 0, 2>(c);
  c.regs.fpr[1].ps0 = f32(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0));
}

// Mirrors the x/y part of the vector at r3 about the unit normal at r4.
inline void mirror_stand_in(rt::Cpu& c) {
  logged<0x8000DC6C, 2, 0, 3>(c);
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  const f32 vx = single_at(c, v), vy = single_at(c, v + 4), nx = single_at(c, n), ny = single_at(c, n + 4);
  const f32 d = -2.0f * (vx * nx + vy * ny);
  put_single(c, v, vx + nx * d);
  put_single(c, v + 4, vy + ny * d);
}

// The owner's collision-box centre, written at r4.
inline void centre_stand_in(rt::Cpu& c) {
  logged<0x8026BB68, 2, 0>(c);
  put_single(c, c.regs.gpr[4], 3.5f);
  put_single(c, c.regs.gpr[4] + 4, -4.25f);
  put_single(c, c.regs.gpr[4] + 8, 0.125f);
  clobber_floats(c);
}

// The item spawn: logs its call, then in a second entry the descriptor's
// words (all but +0xC and +0x10, which no spawn writes), and answers the
// GObj at Slot, 0 for none.
template <u32 Slot>
void create_stand_in(rt::Cpu& c) {
  logged<0x80268B18, 0, 0>(c);
  const u32 at = log_guest_registers(c, kLog, 0x80268B18, 0, 0);
  const u32 desc = c.regs.gpr[3];
  u32 k = 0;
  for (u32 off = 0; off < 0x48; off += 4)
    if (off != 0xC && off != 0x10) rt::write32(c, at + 4 * k++, rt::read32(c, desc + off));
  clobber_floats(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Slot);
}

}  // namespace korv::game::testing::item_stand_ins
