#pragma once
// Steps of ports kept at register level (every guest register in the Cpu,
// written as the guest code writes it), as the copying kind's copied moves
// compile them: the frame with its saved registers at their own slots,
// single loads of small-data constants and record fields,
// the two-value switch on a copied kind, the copy bookkeeping callbacks
// stored through a GObj register, and the three-test forget of an item word.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/fpr_value.h"
#include "game/shared/state_hook_words.h"
#include "ppc/int_ops.h"
#include "rt/access.h"

namespace korv::game::register_level {

// A frame whose saved registers sit at their own slots: rFirst-r31 with r31
// at r1 + r31_slot and each lower one four bytes below, f31 (when f31_slot
// is not negative) as a double at r1 + f31_slot; LR in the caller's frame.
struct Saves {
  u32 size;
  u32 first;
  u32 r31_slot;
  i32 f31_slot;
};
// The stores of the prologue after the frame is open: f31 first, then r31
// down to rFirst.
inline void save_registers(rt::Cpu& cpu, const Saves& s) {
  if (s.f31_slot >= 0) save_fpr(cpu, 31, u32(s.f31_slot));
  for (u32 n = 31; n >= s.first; --n) save_gpr(cpu, n, s.r31_slot - 4 * (31 - n));
}
// The epilogue: LR's word into r0, the saved registers back, the frame
// released, LR restored, and the guest's return with the LR the port was
// entered with.
inline void leave_registers(rt::Cpu& cpu, const Saves& s, u32 entry_lr) {
  restore_gpr(cpu, 0, s.size + 4);
  if (s.f31_slot >= 0) restore_fpr(cpu, 31, u32(s.f31_slot));
  for (u32 n = 31; n >= s.first; --n) restore_gpr(cpu, n, s.r31_slot - 4 * (31 - n));
  cpu.regs.gpr[1] += s.size;
  cpu.regs.lr = cpu.regs.gpr[0];
  leave_block_port(cpu, entry_lr);
}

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
