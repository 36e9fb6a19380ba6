#pragma once
// The guest instructions the in-match variants' blocks perform, one helper
// each where the port kit has none: condition-register bits and their
// logical operations, the float loads and stores, and the float compares
// (fcmpo and fcmpu set CR and FPSCR's condition code alike).
#include "game/guest_data.h"
#include "game/shared/fpr_value.h"
#include "ppc/fp_convert.h"
#include "ppc/fp_fused.h"
#include "ppc/fpscr.h"
#include "ppc/int_ops.h"
#include "rt/cpu.h"

namespace korv::game::patched {

using rt::Cpu;

// CR bit numbers within a field.
inline constexpr u32 kLt = 0, kGt = 1, kEq = 2, kSo = 3;

inline bool cr(const rt::Regs& regs, u32 field, u32 bit) { return (regs.cr & rt::cr_bit(4 * field + bit)) != 0; }
inline void set_cr(rt::Regs& regs, u32 field, u32 bit, bool on) {
  const u32 mask = rt::cr_bit(4 * field + bit);
  regs.cr = on ? regs.cr | mask : regs.cr & ~mask;
}
// cror d, a, b on bits of CR field 0.
inline void cror0(rt::Regs& regs, u32 d, u32 a, u32 b) { set_cr(regs, 0, d, cr(regs, 0, a) || cr(regs, 0, b)); }
// mtcrf with one field selected.
inline void mtcrf_field(rt::Regs& regs, u32 field, u32 value) {
  const u32 mask = 0xF0000000u >> (4 * field);
  regs.cr = (regs.cr & ~mask) | (value & mask);
}

// lfs (both halves), lfd (the first half), stfs and stfd.
inline void lfs(Cpu& cpu, u32 n, u32 ea) { set_fpr(cpu.regs, n, f32_at(cpu, ea)); }
inline void lfd(Cpu& cpu, u32 n, u32 ea) { cpu.regs.fpr[n].ps0 = f64_at(cpu, ea); }
inline void stfs(Cpu& cpu, u32 n, u32 ea) { store_f32(cpu, ea, cpu.regs.fpr[n].ps0); }
inline void stfd(Cpu& cpu, u32 n, u32 ea) { store_f64(cpu, ea, cpu.regs.fpr[n].ps0); }

// fcmpo / fcmpu crf, fA, fB.
inline void fcmp(Cpu& cpu, u32 field, u32 a, u32 b) {
  ppc::fcmp(cpu.regs, field, cpu.regs.fpr[a].ps0, cpu.regs.fpr[b].ps0);
}

// lbz rN then a recording mask of its bits (rlwinm. rN, rN, ...): true when
// any bit of `mask` is set in the byte.
inline bool byte_bits(Cpu& cpu, u32 byte_at, u32 mask, u32 n = 0) {
  cpu.regs.gpr[n] = ppc::record(cpu.regs, rt::read8(cpu, byte_at) & mask);
  return cpu.regs.gpr[n] != 0;
}

// cmpw / cmpwi and cmplw / cmplwi into CR0.
inline void cmpw0(rt::Regs& regs, u32 a, u32 b) { ppc::cmpw(regs, 0, a, b); }
inline void cmplw0(rt::Regs& regs, u32 a, u32 b) { ppc::cmplw(regs, 0, a, b); }

// The two injected codes that time stick movements read the same two bytes
// of the raw pad queue: the fighter's port (Fighter+0x618) picks its row,
// the queue's read index its column; the sample at the read index lands
// sign-extended in r7, the one two entries back in r9 (r8 and r10 keep the
// scratch values the guest leaves there).
inline void read_raw_stick_pair(Cpu& cpu, u32 fighter) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 queue = 0x80070000 - 0x52F0 + 0x750;
  r[8] = queue;
  r[10] = rt::read8(cpu, fighter + 0x618);
  r[9] = rt::read32(cpu, r[8]);
  r[9] = ppc::srawi(regs, r[9] << 6, 6);
  r[9] += 4;
  r[9] += r[8];
  r[8] = r[10] * 12;
  r[10] *= 6;
  r[8] = r[9] + r[8];
  r[8] = rt::read8(cpu, r[8] + 8);
  r[7] = r[10] + r[8];
  r[8] -= 2;
  r[8] &= 3;
  r[7] <<= 1;
  r[10] += r[8];
  r[7] = u32(i32(i8(rt::read8(cpu, r[9] + r[7]))));
  r[10] <<= 1;
  r[9] = u32(i32(i8(rt::read8(cpu, r[9] + r[10]))));
}

// The subroutine of the replay's stick-radius codes, called with `consts`
// (the address its bl over the code's constants leaves in LR: A at +4, B at
// +8, a scratch doubleword at +0xC): f1 = |f1| x A - B (fmsubs, with A in f2
// and B in f3), truncated toward zero through the scratch doubleword; the
// integer plus 2.
inline u32 stick_coordinate(Cpu& cpu, u32 consts) {
  auto& f = cpu.regs.fpr;
  f[1].ps0 = ppc::fabs(f[1].ps0);
  lfs(cpu, 2, consts + 4);
  lfs(cpu, 3, consts + 8);
  set_fpr(cpu.regs, 1, ppc::fmsubs(f[1].ps0, f[2].ps0, f[3].ps0));
  f[1].ps0 = ppc::fctiwz(f[1].ps0);
  stfd(cpu, 1, consts + 0xC);
  return rt::read32(cpu, consts + 0x10) + 2;
}

}  // namespace korv::game::patched
