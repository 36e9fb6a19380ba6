#pragma once
// Steps of ports kept at register level (every guest register in the Cpu,
// written as the guest code writes it), as the copying kind's copied moves
// compile them: single loads of small-data constants and record fields,
// the two-value switch on a copied kind, the copy bookkeeping callbacks
// stored through a GObj register, and the three-test forget of an item word.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/fpr_value.h"
#include "game/shared/state_hook_words.h"
#include "ppc/int_ops.h"
#include "rt/access.h"

namespace korv::game::register_level {

// lfs fN: the single widened into both halves.
inline void load_single(rt::Cpu& cpu, u32 n, u32 addr) { set_fpr(cpu.regs, n, f32_at(cpu, addr)); }
inline void load_sda2_single(rt::Cpu& cpu, u32 n, u32 global) { set_fpr(cpu.regs, n, sda2_f32(cpu, global)); }
// fmr fD, fS: the first half only.
inline void move_fpr(rt::Cpu& cpu, u32 d, u32 s) { cpu.regs.fpr[d].ps0 = cpu.regs.fpr[s].ps0; }

// Which branch of `cmpwi kind, High; beq; bge none; cmpwi kind, Low; beq`
// a copied kind takes, CR0 set as the compares leave it.
enum class KindBranch { high, low, none };
inline KindBranch switch_kind(rt::Regs& r, u32 kind, u32 high, u32 low) {
  ppc::cmpw(r, 0, kind, high);
  if (kind == high) return KindBranch::high;
  if (i32(kind) > i32(high)) return KindBranch::none;
  ppc::cmpw(r, 0, kind, low);
  return kind == low ? KindBranch::low : KindBranch::none;
}

// lis r3, 0x800F; lwz r4, 0x2C(rG); subi r0, r3, 6324; lis r3, 0x800F;
// stw r0, 0x21E4(r4); subi r0, r3, 6216; stw r0, 0x21DC(r4).
inline void install_copy_clean_up(rt::Cpu& cpu, u32 gobj_reg) {
  auto& r = cpu.regs;
  r.gpr[3] = 0x800F0000;
  r.gpr[4] = rt::read32(cpu, r.gpr[gobj_reg] + 0x2C);
  r.gpr[0] = state_hooks::at::ftPv_Init_800EE74C;
  rt::write32(cpu, r.gpr[4] + fighter::x21E4, r.gpr[0]);
  r.gpr[0] = state_hooks::at::ftPv_Init_800EE7B8;
  rt::write32(cpu, r.gpr[4] + fighter::x21DC, r.gpr[0]);
}

// The item word at `offset` of the fighter cleared when the GObj in rG, its
// fighter (in r3) and the word (in r0) are all nonzero, each compared
// unsigned with 0 in CR0.
inline void forget_word(rt::Cpu& cpu, u32 gobj_reg, u32 offset) {
  auto& r = cpu.regs;
  ppc::cmplw(r, 0, r.gpr[gobj_reg], 0);
  if (r.gpr[gobj_reg] == 0) return;
  r.gpr[3] = rt::read32(cpu, r.gpr[gobj_reg] + 0x2C);
  ppc::cmplw(r, 0, r.gpr[3], 0);
  if (r.gpr[3] == 0) return;
  r.gpr[0] = rt::read32(cpu, r.gpr[3] + offset);
  ppc::cmplw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] == 0) return;
  r.gpr[0] = 0;
  rt::write32(cpu, r.gpr[3] + offset, 0);
}

}  // namespace korv::game::register_level
