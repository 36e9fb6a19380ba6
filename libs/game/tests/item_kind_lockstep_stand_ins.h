#pragma once
// Stand-ins of the item kinds' lockstep tests, kept in guest memory so that
// both runs of a check see and leave the same: each call is logged (target,
// r3 to r8, f1 as a single, LR, CR bit 6, the three words r5 points at when
// asked for) with f1 and f2 bit for bit beside it (both halves where the
// guest's own operation fills both: a callee that takes scalars only reads
// the first); r3 is answered
// from a word per slot, a byte per slot may be flipped, and the volatile
// registers a callee may use are spoiled so that a caller relying on them
// shows.
#include <bit>

#include "guest_call_log.h"
#include "rt/access.h"

namespace korv::game::item_kind_lockstep {

inline constexpr u32 kLog = 0x80B40000;
inline constexpr u32 kHalves = 0x80B48000;   // per logged call: f1's and f2's halves, 32 bytes
inline constexpr u32 kAnswers = 0x80B4F000;  // per slot: the r3 answered
inline constexpr u32 kFlips = 0x80B4F400;    // per slot: address and mask of a byte to flip
inline constexpr u32 kJunk = 0x5A5A5A5A;

inline u32 answer_of(rt::Cpu& c, u32 slot) { return rt::read32(c, kAnswers + 4 * slot); }
inline void set_answer(rt::Cpu& c, u32 slot, u32 v) { rt::write32(c, kAnswers + 4 * slot, v); }
inline void set_flip(rt::Cpu& c, u32 slot, u32 addr, u8 mask) {
  rt::write32(c, kFlips + 8 * slot, addr);
  rt::write32(c, kFlips + 8 * slot + 4, mask);
}
// Before each check: the log holds a few hundred calls.
inline void clear_log(rt::Cpu& c) { rt::write32(c, kLog, 0); }

// Slot 0 answers nothing: r3 comes back spoiled. Floats: the callee takes
// f1 (1) or f1 and f2 (2); Halves: both halves are logged.
template <u32 Target, u32 Ints, u32 Slot = 0, u32 Floats = 0, bool Halves = false, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  for (u32 i = 0; i < Floats; ++i) {
    rt::write64(c, kHalves + 32 * n + 16 * i, std::bit_cast<u64>(c.regs.fpr[1 + i].ps0));
    if (Halves) rt::write64(c, kHalves + 32 * n + 16 * i + 8, std::bit_cast<u64>(c.regs.fpr[1 + i].ps1));
  }
  if (Slot != 0) {
    const u32 at = rt::read32(c, kFlips + 8 * Slot);
    if (at != 0) rt::write8(c, at, u8(rt::read8(c, at) ^ rt::read32(c, kFlips + 8 * Slot + 4)));
  }
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = Slot != 0 ? answer_of(c, Slot) : kJunk;
}

}  // namespace korv::game::item_kind_lockstep
