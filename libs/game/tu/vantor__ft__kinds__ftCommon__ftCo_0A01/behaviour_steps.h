#pragma once
// The steps the CPU player's behaviour modes and their frames share: the
// seven permission bits, the item of interest, the detour reset, squared
// distances, and in the block form the target and item searches, the stage
// situation, the special target's chase and the goal next to a found spot.
// Each caller names itself, so that every call keeps its own site.
#include <utility>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/data_square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/mode_blocks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace behaviour {

namespace fc = fighter_cpu;
namespace mb = mode_blocks;

// Constants of the small data the modes read at each use.
namespace k {
constexpr u32 zero = 0x804D87D8;         // f32: the probes' last float
constexpr u32 half = 0x804D8830;         // f64: the random threshold
constexpr u32 probe_depth = 0x804D8838;  // f32
constexpr u32 probe_half = 0x804D8840;   // f64: half height of the probe through the goal
constexpr u32 goal_radius = 0x804D8848;  // f32
constexpr u32 probe_rise = 0x804D8858;   // f32
constexpr u32 centre_factor = 0x804D8868;  // f32
constexpr u32 level_chance = 0x804D890C;   // f32
constexpr u32 close_in_range = 0x804D8920;  // f64
constexpr u32 int_bias = 0x804D8800;     // f64: the integer-to-float bias
}  // namespace k

// The reaction countdown and the per-player match word it watches.
constexpr u32 reaction_countdown = fc::words_84 + 4;  // s32
constexpr u32 watched_word = fc::words_84 + 8;        // s32

constexpr u32 kAnyItemKind = 35;
constexpr i32 kSuppressMovement = 4;

inline u32 field(Cpu& cpu, u32 fp, u32 offset) { return rt::read32(cpu, fp + offset); }
inline i32 sfield(Cpu& cpu, u32 fp, u32 offset) { return i32(rt::read32(cpu, fp + offset)); }
inline f64 zero_of(Cpu& cpu) { return sda2_f32(cpu, k::zero); }

// The permission bits 0x20, 0x08, 0x10, 0x04, 0x02, 0x01, 0x40 of +0x1B81,
// one read-modify-write each, in that order.
struct Permissions {
  bool b20, b08, b10, b04, b02, b01, b40;
};
inline void write_permissions(Cpu& cpu, u32 fp, Permissions p) {
  const std::pair<u8, bool> order[] = {{0x20, p.b20}, {0x08, p.b08}, {0x10, p.b10}, {0x04, p.b04},
                                       {0x02, p.b02}, {0x01, p.b01}, {0x40, p.b40}};
  for (const auto& [mask, on] : order) set_flag(cpu, fp, FlagBit{fc::flags_f9, mask}, on);
}

// The fighter's own special state: bit 0x02 of +0x221D, or +0x2168 set
// while +0x2338 is clear.
inline bool in_special_state(Cpu& cpu, u32 fp) {
  if (flag(cpu, fp, fighter::item_effect_active)) return true;
  return field(cpu, fp, fighter::x2168) != 0 && field(cpu, fp, fighter::hammer_head_off) == 0;
}

// The item of interest may be searched for: no item held, or one of kinds
// 8, 9 and 18, and +0x2168 clear; otherwise it is stored as none.
inline bool item_search_open(Cpu& cpu, u32 fp) {
  const u32 held = field(cpu, fp, fighter::held_item);
  if (held != 0) {
    const i32 kind = i32(rt::read32(cpu, rt::read32(cpu, held + 0x2C) + 0x10));
    if (kind != 8 && kind != 9 && kind != 18) {
      rt::write32(cpu, fp + fc::pickup_item, 0);
      return false;
    }
  }
  if (field(cpu, fp, fighter::x2168) != 0) {
    rt::write32(cpu, fp + fc::pickup_item, 0);
    return false;
  }
  return true;
}

// The detour ends when the situation mode is neither the requested nor the
// remembered one.
inline void reset_detour(Cpu& cpu, u32 fp) {
  const i32 m = sfield(cpu, fp, fc::mode);
  if (m != sfield(cpu, fp, fc::alt_mode) && m != sfield(cpu, fp, fc::resume_mode))
    rt::write32(cpu, fp + fc::waypoint_frames, 0);
}

// The movement gate: mode 4 runs no movement; otherwise bit 0x20 of +0x1B82
// is cleared first. True when the movement step is to run.
inline bool open_movement(Cpu& cpu, u32 fp) {
  if (sfield(cpu, fp, fc::mode) == kSuppressMovement) return false;
  set_flag(cpu, fp, fc::edge_search_done, false);
  return true;
}

// dx * dx + dy * dy in single precision from `a` to `b`, loaded y first.
inline f64 squared_distance(Cpu& cpu, u32 a, u32 b) {
  const f64 ay = f32_at(cpu, a + fighter::cur_pos + 4);
  const f64 by = f32_at(cpu, b + fighter::cur_pos + 4);
  const f64 dy = ppc::fsubs(ay, by);
  const f64 ax = f32_at(cpu, a + fighter::cur_pos);
  const f64 bx = f32_at(cpu, b + fighter::cur_pos);
  const f64 dx = ppc::fsubs(ax, bx);
  return ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
}

// Steps of the modes in their block form: each takes the port's run and the
// blocks to go on at, and gives the block that comes next.
template <u32 Self>
using Run = mb::Run<Self>;

// The core step from the mode's K-th site (kSoleSite: its one site); the
// frame closes after it.
template <u32 K, u32 Self>
u32 core_step(const Run<Self>& run, u32 fp) {
  return run.template call<at::ftCo_800ADE48, K>(mb::kDone, {fp});
}

// After the target search (its result in r3): the target stored, then the
// item of interest searched for by Search (going on at `searched`) or
// stored as none, and the search of +0x1AD8 (at `second`).
template <u32 Self, u32 Search>
u32 after_target_search(const Run<Self>& run, u32 fp, u32 searched, u32 second) {
  Cpu& cpu = run.cpu;
  rt::write32(cpu, fp + fc::target_fighter, cpu.regs.gpr[3]);
  if (!item_search_open(cpu, fp)) return run.template call<at::ftCo_800A648C>(second, {fp});
  if constexpr (Search == at::ftCo_800A5F4C)
    return run.template call<Search>(searched, {fp, kAnyItemKind});
  else
    return run.template call<Search>(searched, {fp});
}
// After the item search: the item of interest stored, then the search of
// +0x1AD8.
template <u32 Self>
u32 after_item_search(const Run<Self>& run, u32 fp, u32 second) {
  rt::write32(run.cpu, fp + fc::pickup_item, run.cpu.regs.gpr[3]);
  return run.template call<at::ftCo_800A648C>(second, {fp});
}
// After the search of +0x1AD8: its result stored.
inline void store_second_item(Cpu& cpu, u32 fp) { rt::write32(cpu, fp + fc::target_item, cpu.regs.gpr[3]); }
// The same, then the detour reset and the movement gate: true when the
// movement step is to run.
inline bool movement_opens_after_search(Cpu& cpu, u32 fp) {
  store_second_item(cpu, fp);
  reset_detour(cpu, fp);
  return open_movement(cpu, fp);
}

// After the stage-situation search: a code of 0 goes on to the special
// target's search (at `special`); any other hands the frame to the stage
// situation's frame (at `handed`), with the record in the frame.
template <u32 Self>
u32 after_situation_search(const Run<Self>& run, u32 fp, u32 record, u32 special, u32 handed) {
  const u32 code = run.cpu.regs.gpr[3];
  if (code == 0) return run.template call<at::ftCo_800A5CE0>(special, {fp});
  return run.template call<at::ftCo_800AE7AC>(handed, {fp, run.cpu.regs.gpr[1] + record, code});
}

// After the special-target search: the opponent stored as the target (0
// included); true when there is one. The frame then chases it with every
// permission but the chase off (engage_special_target).
inline bool special_target_found(Cpu& cpu, u32 fp) {
  const u32 opponent = cpu.regs.gpr[3];
  rt::write32(cpu, fp + fc::target_fighter, opponent);
  return opponent != 0;
}
template <u32 Self>
u32 engage_special_target(const Run<Self>& run, u32 fp, u32 tested) {
  Cpu& cpu = run.cpu;
  set_flag(cpu, fp, fc::behaviour_bit, true);
  write_permissions(cpu, fp, {false, false, false, false, false, false, true});
  return run.template call<at::ftCo_800A20A0>(tested, {fp});
}
// After the close-range test of the chase: the detour reset, then the move
// towards the opponent (at `moved`) unless mode 4 holds it, or the core
// step from the chase's site, the first.
template <u32 Self>
u32 after_special_test(const Run<Self>& run, u32 fp, u32 moved) {
  reset_detour(run.cpu, fp);
  if (open_movement(run.cpu, fp)) return run.template call<at::ftCo_800A80E4>(moved, {fp});
  return core_step<0>(run, fp);
}

// A found spot becomes the goal unless a detour runs; then the stage's
// waypoint list routes the way there (at `routed`). Without the store, the
// core step from the mode's CoreK-th site.
template <u32 CoreK, u32 Self>
u32 goal_at_spot(const Run<Self>& run, u32 fp, u32 spot, u32 routed) {
  Cpu& cpu = run.cpu;
  if (field(cpu, fp, fc::waypoint_frames) != 0) return core_step<CoreK>(run, fp);
  const u32 waypoints =
      store_target_point(cpu, fp, f32_at(cpu, spot), f32_at(cpu, spot + 4), sda2_f32(cpu, k::goal_radius));
  return run.template call<at::ftCo_800A1CC4>(routed, {fp, waypoints});
}

// On the ground within the close-in range of the target t, the search of a
// spot next to it (at `searched`); the distance passes through the root
// slot. Otherwise the core step from the mode's CoreK-th site.
template <u32 CoreK, u32 Self>
u32 close_in_on(const Run<Self>& run, u32 fp, u32 t, u32 root_slot, u32 spot, u32 searched) {
  Cpu& cpu = run.cpu;
  if (t == 0 || sfield(cpu, fp, fighter::ground_or_air) == 1) return core_step<CoreK>(run, fp);
  const f64 d = data_sqrtf_to_slot(cpu, squared_distance(cpu, fp, t), root_slot);
  if (fcmp_greater(cpu.regs, d, sda2_f64(cpu, k::close_in_range))) return core_step<CoreK>(run, fp);
  return run.template call<at::ftCo_800A6700>(searched, {fp, t + fighter::cur_pos, spot});
}
// After the spot search: the spot as the goal when one was found.
template <u32 CoreK, u32 Self>
u32 after_spot_search(const Run<Self>& run, u32 fp, u32 spot, u32 routed) {
  if (run.cpu.regs.gpr[3] == 0) return core_step<CoreK>(run, fp);
  return goal_at_spot<CoreK>(run, fp, spot, routed);
}

// The stage situation and the special target, common to most modes, the
// item of interest searched for by Search; false for the blocks of the mode's own way.
template <u32 Self, u32 Search>
bool chase_block(const Run<Self>& run, u32 block, u32 fp, u32 record, u32& next) {
  switch (block) {
    case mb::kSituation:
      next = after_situation_search(run, fp, record, mb::kSpecial, mb::kDone);
      return true;
    case mb::kSpecialTested:
      next = after_special_test(run, fp, mb::kSpecialMoved);
      return true;
    case mb::kSpecialMoved:
      next = core_step<0>(run, fp);
      return true;
    case mb::kTarget:
      next = after_target_search<Self, Search>(run, fp, mb::kItem, mb::kSecond);
      return true;
    case mb::kItem:
      next = after_item_search(run, fp, mb::kSecond);
      return true;
    default:
      return false;
  }
}

// A mode's loop over its blocks, from its entry to the block after the call
// that closes its frame (kDone), the fighter in register fighter_reg: the
// blocks above, then `own` (block, fighter) for the mode's own.
template <u32 Self, u32 Search, class Own>
void run_mode(const Run<Self>& run, u32 fighter_reg, u32 record, Own own) {
  for (u32 block = mb::kEntry; block != mb::kDone;) {
    const u32 fp = run.cpu.regs.gpr[fighter_reg];
    if (!chase_block<Self, Search>(run, block, fp, record, block)) block = own(block, fp);
  }
}

// A mode's saved frame: its size and the first register it saves, by one
// stmw at `offset`, or one by one from the frame's top (`each`).
struct ModeFrame {
  u32 size, first, offset;
  bool each;
};
// run_mode in that frame: at the entry the prologue and the fighter (r3)
// into its register; after the loop the epilogue.
template <u32 Self, u32 Search, class Own>
void run_mode_in_frame(const Run<Self>& run, ModeFrame layout, u32 fighter_reg, u32 record, Own own) {
  Cpu& cpu = run.cpu;
  SavedFrame frame{};
  run_mode<Self, Search>(run, fighter_reg, record, [&](u32 block, u32 fp) -> u32 {
    if (block != mb::kEntry) return own(block, fp);
    frame = layout.each ? enter_frame_saving_each(cpu, layout.size, layout.first)
                        : enter_saved_frame(cpu, layout.size, layout.first, layout.offset);
    cpu.regs.gpr[fighter_reg] = cpu.regs.gpr[3];
    return own(block, cpu.regs.gpr[fighter_reg]);
  });
  leave_saved_frame(cpu, frame);
}

// The entry block alone, for the modes with no stage situation.
template <u32 Self>
inline constexpr mb::Block entry_block[] = {mb::entry<Self>(mb::kEntry)};
// The entry, the stage situation and the special target's chase, whose core
// step is the first site.
template <u32 Self>
inline constexpr mb::Block situation_blocks[] = {
    mb::entry<Self>(mb::kEntry),
    mb::after<Self, at::ftCo_800A229C>(mb::kSituation),
    mb::after<Self, at::ftCo_800AE7AC>(mb::kDone),
    mb::after<Self, at::ftCo_800A5CE0>(mb::kSpecial),
    mb::after<Self, at::ftCo_800A20A0>(mb::kSpecialTested),
    mb::after<Self, at::ftCo_800A80E4>(mb::kSpecialMoved),
    mb::after<Self, at::ftCo_800ADE48, 0>(mb::kDone),
};
// The target's search, the item of interest's by Search and that of +0x1AD8.
template <u32 Self, u32 Search>
inline constexpr mb::Block search_blocks[] = {
    mb::after<Self, at::ftCo_800A4BEC>(mb::kTarget),
    mb::after<Self, Search>(mb::kItem),
    mb::after<Self, at::ftCo_800A648C>(mb::kSecond),
};

}  // namespace behaviour

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
