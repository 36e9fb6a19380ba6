#pragma once
// The guest blocks that the unit's walks over the fighter list share, on the
// guest registers as those walks keep them: their frame, the candidate's
// blast-zone sides, the exclusion and availability tests and the distance to
// a candidate. Each step makes the loads, stores and condition-register
// writes of the guest instructions it stands for.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "ppc/fpscr.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::walk {

constexpr u32 kGObjNext = 0x08;
constexpr u32 kGObjUserData = 0x2C;
constexpr u32 kFighterListHead = 0x20;  // in the table of list heads
constexpr u32 kPosX = fighter::cur_pos;
constexpr u32 kPosY = fighter::cur_pos + 4;
constexpr u32 kPosZ = fighter::cur_pos + 8;
constexpr u32 kBlockMarginX = fighter_cpu::blast_margin_x - fighter_cpu::block;
constexpr u32 kBlockMarginY = fighter_cpu::blast_margin_y - fighter_cpu::block;

// The frame: LR at the caller's +4, f29-f31 as doubles from `f29_at` up,
// rFirst-r31 by stmw at `gprs_at`.
struct WalkFrame {
  u32 size;
  u32 first_gpr;
  u32 gprs_at;
  u32 f29_at;
};

inline void enter_walk_frame(Cpu& cpu, const WalkFrame& f) {
  enter_frame(cpu, f.size);
  save_fpr(cpu, 31, f.f29_at + 16);
  save_fpr(cpu, 30, f.f29_at + 8);
  save_fpr(cpu, 29, f.f29_at);
  save_gprs(cpu, f.first_gpr, f.gprs_at);
}

inline void leave_walk_frame(Cpu& cpu, const WalkFrame& f, u32 entry_lr) {
  restore_gprs(cpu, f.first_gpr, f.gprs_at);
  restore_gpr(cpu, 0, f.size + 4);
  restore_fpr(cpu, 31, f.f29_at + 16);
  restore_fpr(cpu, 30, f.f29_at + 8);
  restore_fpr(cpu, 29, f.f29_at);
  cpu.regs.gpr[1] += f.size;
  cpu.regs.lr = cpu.regs.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// lfs: both halves.
inline void load_single(Cpu& cpu, u32 fpr, u32 addr) {
  const f64 v = f32_at(cpu, addr);
  cpu.regs.fpr[fpr] = {v, v};
}
inline void set_single(Cpu& cpu, u32 fpr, f64 v) { cpu.regs.fpr[fpr] = {v, v}; }

// The first fighter object of the engine's list.
inline u32 first_fighter_object(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
  return word(cpu, cpu.regs.gpr[3] + kFighterListHead);
}

// r0 := a test's 0 or 1; cmpwi r0, 0. True when it is 1.
inline bool verdict(Cpu& cpu, u32 value) {
  cpu.regs.gpr[0] = value;
  ppc::cmpw(cpu.regs, 0, value, 0);
  return value != 0;
}

// lbz r0; rlwinm. r0 of one bit: true when the bit is set.
inline bool byte_bit(Cpu& cpu, u32 addr, u32 shift) {
  cpu.regs.gpr[0] = rt::read8(cpu, addr);
  cpu.regs.gpr[0] = ppc::record(cpu.regs, (cpu.regs.gpr[0] >> shift) & 1);
  return cpu.regs.gpr[0] != 0;
}

// lwz r0; cmpwi r0, 0: true when nonzero.
inline bool word_nonzero(Cpu& cpu, u32 addr) {
  cpu.regs.gpr[0] = word(cpu, addr);
  ppc::cmpw(cpu.regs, 0, cpu.regs.gpr[0], 0);
  return cpu.regs.gpr[0] != 0;
}

// After a blast-zone getter (its edge in f1): f0 = margin + edge (a low
// side) or edge - margin (a high side), the coordinate in `coord` compared
// with it. True when the coordinate lies beyond; a NaN never does.
inline bool beyond_low_side(Cpu& cpu, u32 margin_addr, u32 coord) {
  load_single(cpu, 0, margin_addr);
  set_single(cpu, 0, ppc::fadds(cpu.regs.fpr[0].ps0, cpu.regs.fpr[1].ps0));
  ppc::fcmp(cpu.regs, 0, cpu.regs.fpr[coord].ps0, cpu.regs.fpr[0].ps0);
  return (cpu.regs.cr & rt::cr_bit(0)) != 0;
}
inline bool beyond_high_side(Cpu& cpu, u32 margin_addr, u32 coord) {
  load_single(cpu, 0, margin_addr);
  set_single(cpu, 0, ppc::fsubs(cpu.regs.fpr[1].ps0, cpu.regs.fpr[0].ps0));
  ppc::fcmp(cpu.regs, 0, cpu.regs.fpr[coord].ps0, cpu.regs.fpr[0].ps0);
  return (cpu.regs.cr & rt::cr_bit(1)) != 0;
}

// The exclusion test on a fighter record, with its verdict: true excludes.
inline bool excluded(Cpu& cpu, u32 record) {
  if (byte_bit(cpu, record + 0x2219, 6)) return verdict(cpu, 1);
  if (word_nonzero(cpu, record + fighter::x2164)) return verdict(cpu, 1);
  if (word_nonzero(cpu, record + fighter::x2168) && !word_nonzero(cpu, record + fighter::hammer_head_off))
    return verdict(cpu, 1);
  return verdict(cpu, byte_bit(cpu, record + 0x221F, 4) ? 1 : 0);
}

// The availability test's flag bits, the candidate's gobj loaded into
// `gobj_reg` between the first byte and its bit. True when a bit rules the
// candidate out (r0 = 1 then, not yet compared); false leaves the two calls
// on the gobj to make.
inline bool unavailable_by_flags(Cpu& cpu, u32 record, u32 gobj_reg) {
  cpu.regs.gpr[0] = rt::read8(cpu, record + 0x221F);
  cpu.regs.gpr[gobj_reg] = word(cpu, record + fighter::gobj);
  cpu.regs.gpr[0] = ppc::record(cpu.regs, (cpu.regs.gpr[0] >> 4) & 1);
  if (cpu.regs.gpr[0] != 0) return true;
  return byte_bit(cpu, record + 0x2224, 5);
}

// The admission test of a candidate: its item-effect bit, or 0x2168 set
// while 0x2338 is clear. True admits (r0 = 1, compared).
inline bool admitted(Cpu& cpu, u32 record) {
  if (byte_bit(cpu, record + 0x221D, 1)) return verdict(cpu, 1);
  if (!word_nonzero(cpu, record + fighter::x2168)) return verdict(cpu, 0);
  return verdict(cpu, word_nonzero(cpu, record + fighter::hammer_head_off) ? 0 : 1);
}

// f1 = (own - candidate) squared in the x-y plane, dy*dy rounded first and
// the sum fused, the loads in the guest's order; the root is sqrtf's.
inline void xy_distance_square(Cpu& cpu, u32 own, u32 candidate) {
  rt::Regs& r = cpu.regs;
  load_single(cpu, 1, own + kPosY);
  load_single(cpu, 0, candidate + kPosY);
  load_single(cpu, 2, own + kPosX);
  set_single(cpu, 1, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
  load_single(cpu, 0, candidate + kPosX);
  set_single(cpu, 2, ppc::fsubs(r.fpr[2].ps0, r.fpr[0].ps0));
  set_single(cpu, 0, ppc::fmuls(r.fpr[1].ps0, r.fpr[1].ps0));
  set_single(cpu, 1, ppc::fmadds(r.fpr[2].ps0, r.fpr[2].ps0, r.fpr[0].ps0));
}

// The same in three dimensions from a point (x, y, z as f32): candidate
// minus point, fmadds(dz, dz, fmadds(dx, dx, dy*dy)).
inline void point_distance_square(Cpu& cpu, u32 candidate, u32 point) {
  rt::Regs& r = cpu.regs;
  load_single(cpu, 1, candidate + kPosY);
  load_single(cpu, 0, point + 4);
  load_single(cpu, 3, candidate + kPosX);
  set_single(cpu, 4, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
  load_single(cpu, 0, point);
  load_single(cpu, 2, candidate + kPosZ);
  set_single(cpu, 3, ppc::fsubs(r.fpr[3].ps0, r.fpr[0].ps0));
  load_single(cpu, 1, point + 8);
  set_single(cpu, 0, ppc::fmuls(r.fpr[4].ps0, r.fpr[4].ps0));
  set_single(cpu, 1, ppc::fsubs(r.fpr[2].ps0, r.fpr[1].ps0));
  set_single(cpu, 0, ppc::fmadds(r.fpr[3].ps0, r.fpr[3].ps0, r.fpr[0].ps0));
  set_single(cpu, 1, ppc::fmadds(r.fpr[1].ps0, r.fpr[1].ps0, r.fpr[0].ps0));
}

// The candidate's y and x into f29 and f30 (`y_fpr`, `x_fpr`), y first.
inline void load_candidate_point(Cpu& cpu, u32 candidate, u32 y_fpr, u32 x_fpr) {
  load_single(cpu, y_fpr, candidate + kPosY);
  load_single(cpu, x_fpr, candidate + kPosX);
}

// A later candidate's distance against the best so far (f31, set on the way
// taken unless `best_set` says otherwise): true when strictly nearer.
inline bool nearer_than_best(Cpu& cpu, bool best_set) {
  if (!best_set) rt::check_unset_register(cpu);
  ppc::fcmp(cpu.regs, 0, cpu.regs.fpr[31].ps0, cpu.regs.fpr[1].ps0);
  return (cpu.regs.cr & rt::cr_bit(1)) != 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::walk
