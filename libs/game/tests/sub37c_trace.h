#pragma once
// Shared pieces of the match camera's framing lockstep tests: a call trace in
// guest memory that stand-ins append to (which callee, and the argument
// registers it takes), so that a call out of order, a missing call or a wrong
// argument shows as a store; and small helpers to fill guest memory.
#include <bit>

#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub37c {

constexpr u32 kTrace = 0x80712000;  // word 0: the next entry's offset; entries of 32 bytes
constexpr u32 kScene = 0x80711000;  // the stand-ins' answers

// Argument registers a stand-in records.
enum Takes : u32 { kR3 = 1, kR4 = 2, kR5 = 4, kF1 = 8, kF2 = 16 };

inline void trace(rt::Cpu& cpu, u32 which, u32 takes) {
  const u32 at = kTrace + 4 + rt::read32(cpu, kTrace);
  rt::write32(cpu, at, which);
  rt::write32(cpu, at + 4, takes & kR3 ? cpu.regs.gpr[3] : 0);
  rt::write32(cpu, at + 8, takes & kR4 ? cpu.regs.gpr[4] : 0);
  rt::write32(cpu, at + 12, takes & kR5 ? cpu.regs.gpr[5] : 0);
  rt::write64(cpu, at + 16, takes & kF1 ? std::bit_cast<u64>(cpu.regs.fpr[1].ps0) : 0);
  rt::write64(cpu, at + 24, takes & kF2 ? std::bit_cast<u64>(cpu.regs.fpr[2].ps0) : 0);
  rt::write32(cpu, kTrace, rt::read32(cpu, kTrace) + 32);
}
inline void start_trace(rt::Cpu& cpu) { rt::write32(cpu, kTrace, 0); }

inline f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
inline void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }
inline void put_vec(rt::Cpu& cpu, u32 addr, f32 x, f32 y, f32 z) {
  put(cpu, addr, x);
  put(cpu, addr + 4, y);
  put(cpu, addr + 8, z);
}

// A stand-in of a getter: traced as Which, answering the scene's f32 at
// Offset in f1, plus 0.25 for each earlier call of Which (counted at
// kGetterCalls), so that a value taken from the wrong call shows.
constexpr u32 kGetterCalls = kScene + 0x800;
template <u32 Which, u32 Offset>
void scene_getter(rt::Cpu& cpu) {
  trace(cpu, Which, 0);
  const u32 calls = rt::read32(cpu, kGetterCalls + 4 * Which);
  rt::write32(cpu, kGetterCalls + 4 * Which, calls + 1);
  cpu.regs.fpr[1].ps0 = f64(f32_at(cpu, kScene + Offset) + 0.25f * f32(calls));
}

}  // namespace korv::game::sub37c
