// Behaviour modes of the CPU player that chase a target or an item: the
// special-target search, else the fallback target, the item of interest and
// a walk towards it or a fighter; and the mode that re-rolls a roaming goal
// every sixty frames. Each ends with the core step, block by block as the
// guest code runs.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace cb = call_blocks;

constexpr u32 kStageRecord = 40;  // the stage situation's point, in the frame
constexpr u32 kAnyItem = 35;
constexpr u32 kPlainSituation = 4;  // no movement step
constexpr u32 kNearLimits = 0x20;   // word of the CPU data block: the per-kind close range

// The differences between the members of the chase family.
struct ChaseForm {
  bool stage_step;    // the stage situation may take the frame first
  bool chase_bit;     // bit 0x80 of the behaviour bits on the chase branch
  bool p10, p04, p02;  // permission bits of the chase branch (0x20, 0x08, 0x01 always)
  bool interest;       // the item interest level set to 1
  bool held_blocks;    // a held item sends the walk to a fighter instead of the item
  bool close_range;    // the close-range flag from the target's distance
};

void write_bit(Cpu& cpu, u32 fp, FlagBit bit, bool value) { set_flag(cpu, fp, bit, value); }

// The permission bits in the guest's order, 0x40 last; the interest level
// between 0x01 and 0x40.
void write_permissions(Cpu& cpu, u32 fp, bool p20, bool p08, bool p10, bool p04, bool p02, bool p01, bool interest,
                       bool p40) {
  write_bit(cpu, fp, fc::attack_enabled, p20);
  write_bit(cpu, fp, fc::air_attack_enabled, p08);
  write_bit(cpu, fp, fc::upward_attack_enabled, p10);
  write_bit(cpu, fp, fc::target_choice_enabled, p04);
  write_bit(cpu, fp, fc::paced_actions, p02);
  write_bit(cpu, fp, fc::item_pickup_enabled, p01);
  if (interest) rt::write32(cpu, fp + fc::word_2c, 1);
  write_bit(cpu, fp, fc::may_chase, p40);
}

// A situation that is neither the requested nor the remembered one ends a
// waypoint detour.
void detour_reset(Cpu& cpu, u32 fp) {
  const u32 m = rt::read32(cpu, fp + fc::mode);
  if (m != rt::read32(cpu, fp + fc::alt_mode) && m != rt::read32(cpu, fp + fc::resume_mode))
    rt::write32(cpu, fp + fc::waypoint_frames, 0);
}

bool moves(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fc::mode) != kPlainSituation; }

template <u32 Self, ChaseForm F>
void chase_mode(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const auto fp = [&] { return r.gpr[30]; };
  const auto target_word = [&] { return F.close_range ? r.gpr[27] : r.gpr[30] + fc::target_fighter; };
  SavedFrame frame{};
  const auto leave = [&] { leave_saved_frame(cpu, frame); };
  const auto special_target_search = [&] { return cb::call_then<Self, at::ftCo_800A5CE0>(cpu, {fp()}); };
  // The walk of the chase branch and then the core step.
  const auto chase_walk = [&]() -> u32 {
    detour_reset(cpu, fp());
    if (!moves(cpu, fp())) return cb::call_then<Self, at::ftCo_800ADE48, 1>(cpu, {fp()});
    write_bit(cpu, fp(), fc::edge_search_done, false);
    const bool item = rt::read32(cpu, fp() + fc::pickup_item) != 0;
    if (item && (!F.held_blocks || rt::read32(cpu, fp() + fighter::held_item) == 0))
      return cb::call_then<Self, at::ftCo_800A866C>(cpu, {fp()});
    return cb::call_then<Self, at::ftCo_800A53DC>(cpu, {fp()});
  };
  // The second item, then (for the member that has it) the close-range
  // flag, then the walk.
  const auto after_item = [&]() -> u32 { return cb::call_then<Self, at::ftCo_800A648C>(cpu, {fp()}); };
  u32 pc = Self;
  for (;;) {
    if (pc == Self) {
      frame = F.close_range ? enter_saved_frame(cpu, 80, 27, 60) : enter_frame_saving_each(cpu, 72, 28);
      r.gpr[30] = r.gpr[3];
      r.gpr[31] = r.gpr[30] + fc::block;
      if (F.close_range) r.gpr[27] = r.gpr[30] + fc::target_fighter;
      if (F.stage_step)
        pc = cb::call_then<Self, at::ftCo_800A229C>(cpu, {fp(), r.gpr[1] + kStageRecord});
      else
        pc = special_target_search();
    } else if (F.stage_step && pc == cb::after<Self, at::ftCo_800A229C>(cpu)) {
      const u32 s = r.gpr[3];
      if (s != 0)
        pc = cb::call_then<Self, at::ftCo_800AE7AC>(cpu, {fp(), r.gpr[1] + kStageRecord, s});
      else
        pc = special_target_search();
    } else if (F.stage_step && pc == cb::after<Self, at::ftCo_800AE7AC>(cpu)) {
      return leave();
    } else if (pc == cb::after<Self, at::ftCo_800A5CE0>(cpu)) {
      const u32 t = r.gpr[3];
      rt::write32(cpu, target_word(), t);
      if (t != 0) {
        write_bit(cpu, fp(), fc::behaviour_bit, true);
        write_permissions(cpu, fp(), false, false, false, false, false, false, false, true);
        pc = cb::call_then<Self, at::ftCo_800A20A0>(cpu, {fp()});
      } else {
        write_bit(cpu, fp(), fc::behaviour_bit, F.chase_bit);
        write_permissions(cpu, fp(), true, true, F.p10, F.p04, F.p02, true, F.interest, false);
        pc = cb::call_then<Self, at::ftCo_800A4BEC>(cpu, {fp()});
      }
    } else if (pc == cb::after<Self, at::ftCo_800A20A0>(cpu)) {
      detour_reset(cpu, fp());
      if (moves(cpu, fp())) {
        write_bit(cpu, fp(), fc::edge_search_done, false);
        pc = cb::call_then<Self, at::ftCo_800A80E4>(cpu, {fp()});
      } else {
        pc = cb::call_then<Self, at::ftCo_800ADE48, 0>(cpu, {fp()});
      }
    } else if (pc == cb::after<Self, at::ftCo_800A80E4>(cpu)) {
      // same guest site: the special-target branch joins its core step after the move
      pc = cb::call_then<Self, at::ftCo_800ADE48, 0>(cpu, {fp()});
    } else if (pc == cb::after<Self, at::ftCo_800ADE48, 0>(cpu) || pc == cb::after<Self, at::ftCo_800ADE48, 1>(cpu)) {
      return leave();
    } else if (pc == cb::after<Self, at::ftCo_800A4BEC>(cpu)) {
      rt::write32(cpu, target_word(), r.gpr[3]);
      // Only items of kinds 8, 9 and 18 leave room for an item of interest.
      const u32 held = rt::read32(cpu, fp() + fighter::held_item);
      bool look = true;
      if (held != 0) {
        const i32 kind = i32(rt::read32(cpu, rt::read32(cpu, held + 0x2C) + 0x10));
        look = kind == 8 || kind == 9 || kind == 18;
      }
      if (look && rt::read32(cpu, fp() + fighter::x2168) == 0) {
        pc = cb::call_then<Self, at::ftCo_800A5F4C>(cpu, {fp(), kAnyItem});
      } else {
        rt::write32(cpu, fp() + fc::pickup_item, 0);
        pc = after_item();
      }
    } else if (pc == cb::after<Self, at::ftCo_800A5F4C>(cpu)) {
      rt::write32(cpu, fp() + fc::pickup_item, r.gpr[3]);
      pc = after_item();
    } else if (pc == cb::after<Self, at::ftCo_800A648C>(cpu)) {
      rt::write32(cpu, fp() + fc::target_item, r.gpr[3]);
      pc = F.close_range ? cb::call_then<Self, at::ftCo_800A1C44>(cpu, {fp()}) : chase_walk();
    } else if (F.close_range && pc == cb::after<Self, at::ftCo_800A1C44>(cpu)) {
      const u32 t = rt::read32(cpu, r.gpr[27]);
      if (r.gpr[3] != 0 || t == 0 || rt::read32(cpu, fp() + fighter::ground_or_air) != 0) {
        write_bit(cpu, fp(), fc::target_in_reach, false);
        pc = chase_walk();
      } else {
        const f64 own_y = f32_at(cpu, fp() + fighter::cur_pos + 4);
        const f64 target_y = f32_at(cpu, t + fighter::cur_pos + 4);
        const f64 own_x = f32_at(cpu, fp() + fighter::cur_pos);
        const f64 dy = ppc::fsubs(own_y, target_y);
        const f64 dx = ppc::fsubs(own_x, f32_at(cpu, t + fighter::cur_pos));
        const f64 q = ppc::fmuls(dy, dy);
        set_fpr(r, 1, ppc::fmadds(dx, dx, q));
        pc = cb::call_then<Self, at::sqrtf__Ff>(cpu, {});
      }
    } else if (F.close_range && pc == cb::after<Self, at::sqrtf__Ff>(cpu)) {
      const u32 data = rt::read32(cpu, sda_address(cpu, at::Fighter_804D64FC));
      const u32 limits = rt::read32(cpu, data + kNearLimits);
      const f64 limit = f32_at(cpu, limits + 4 * rt::read32(cpu, fp() + fighter::kind));
      write_bit(cpu, fp(), fc::target_in_reach, fcmp_less(r, r.fpr[1].ps0, limit));
      pc = chase_walk();
    } else if (pc == cb::after<Self, at::ftCo_800A53DC>(cpu)) {
      u32 p = r.gpr[3];
      if (p == 0) p = rt::read32(cpu, target_word());
      pc = cb::call_then<Self, at::ftCo_800A75DC>(cpu, {fp(), p});
    } else if (pc == cb::after<Self, at::ftCo_800A866C>(cpu) || pc == cb::after<Self, at::ftCo_800A75DC>(cpu)) {
      // same guest site: the chase branch joins its core step after the walk
      pc = cb::call_then<Self, at::ftCo_800ADE48, 1>(cpu, {fp()});
    } else {
      no_block(Self == at::ftCo_800B1478   ? "ftCo_800B1478"
               : Self == at::ftCo_800B17D0 ? "ftCo_800B17D0"
               : Self == at::ftCo_800B1AB8 ? "ftCo_800B1AB8"
                                           : "ftCo_800B1EF0",
               pc);
    }
  }
}

}  // namespace

void ftCo_800B1478(Cpu& cpu) {
  chase_mode<at::ftCo_800B1478, ChaseForm{false, true, true, true, true, false, false, true}>(cpu);
}
void ftCo_800B17D0(Cpu& cpu) {
  chase_mode<at::ftCo_800B17D0, ChaseForm{true, false, true, true, true, true, true, false}>(cpu);
}
void ftCo_800B1AB8(Cpu& cpu) {
  chase_mode<at::ftCo_800B1AB8, ChaseForm{true, false, true, false, true, true, true, false}>(cpu);
}

void ftCo_800B1DA0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B1DA0;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  const auto core_step = [&] { return cb::call_then<self, at::ftCo_800ADE48>(cpu, {r.gpr[30]}); };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_frame_saving_each(cpu, 56, 29);
      r.gpr[30] = r.gpr[3];
      r.gpr[31] = r.gpr[30] + fc::block;
      r.gpr[29] = 0;
      r.gpr[4] = 1;
      const u32 fp = r.gpr[30];
      write_bit(cpu, fp, fc::behaviour_bit, false);
      write_permissions(cpu, fp, true, true, false, false, false, false, false, false);
      pc = cb::call_then<self, at::ftCo_800A4BEC>(cpu, {fp});
    } else if (pc == cb::after<self, at::ftCo_800A4BEC>(cpu)) {
      const u32 fp = r.gpr[30];
      rt::write32(cpu, fp + fc::target_fighter, r.gpr[3]);
      detour_reset(cpu, fp);
      if (!moves(cpu, fp)) {
        pc = core_step();
        continue;
      }
      write_bit(cpu, fp, fc::edge_search_done, false);
      // Once every sixty frames (negative multiples too), an even chance of
      // a new roaming goal.
      if (i32(rt::read32(cpu, fp + fc::frame_count)) % 60 * 5 == 0)
        pc = cb::call_then<self, at::TUL_Randf>(cpu, {});
      else
        pc = core_step();
    } else if (pc == cb::after<self, at::TUL_Randf>(cpu)) {
      if (fcmp_less(r, r.fpr[1].ps0, sda2_f64(cpu, 0x804D8830)))
        pc = cb::call_then<self, at::ftCo_800A8940>(cpu, {r.gpr[30]});
      else
        pc = core_step();
    } else if (pc == cb::after<self, at::ftCo_800A8940>(cpu)) {
      pc = core_step();
    } else if (pc == cb::after<self, at::ftCo_800ADE48>(cpu)) {
      return leave_saved_frame(cpu, frame);
    } else {
      no_block("ftCo_800B1DA0", pc);
    }
  }
}

void ftCo_800B1EF0(Cpu& cpu) {
  chase_mode<at::ftCo_800B1EF0, ChaseForm{true, false, false, true, false, false, false, false}>(cpu);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
