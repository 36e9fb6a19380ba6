#pragma once
// The steps the CPU player's behaviour modes and their frames share: the
// seven permission bits, the item of interest, the detour reset, the goal
// next to a found spot, squared distances, and the floor probe of the goal
// checks. Each caller names itself, so that every call keeps its own site.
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
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace behaviour {

namespace fc = fighter_cpu;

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

// A call with no arguments whose result is f1.
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
inline f64 call_for_f1(Cpu& cpu) {
  call_from<Self, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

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

// The item of interest: a held item other than kinds 8, 9 and 18 rules it
// out; else none while +0x2168 is set, or what `select` finds.
template <class Select>
inline void choose_item_of_interest(Cpu& cpu, u32 fp, Select select) {
  const u32 held = field(cpu, fp, fighter::held_item);
  if (held != 0) {
    const i32 kind = i32(rt::read32(cpu, rt::read32(cpu, held + 0x2C) + 0x10));
    if (kind != 8 && kind != 9 && kind != 18) {
      rt::write32(cpu, fp + fc::pickup_item, 0);
      return;
    }
  }
  if (field(cpu, fp, fighter::x2168) != 0) {
    rt::write32(cpu, fp + fc::pickup_item, 0);
    return;
  }
  rt::write32(cpu, fp + fc::pickup_item, select());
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

// A found spot becomes the goal unless a detour runs; then the stage's
// waypoint list routes the way there.
template <u32 Self, u32 K = rt::kSoleSite>
inline void goal_at_spot(Cpu& cpu, u32 fp, u32 spot) {
  if (field(cpu, fp, fc::waypoint_frames) != 0) return;
  const u32 waypoints =
      store_target_point(cpu, fp, f32_at(cpu, spot), f32_at(cpu, spot + 4), sda2_f32(cpu, k::goal_radius));
  call_from<Self, at::ftCo_800A1CC4, K>(cpu, {fp, waypoints});
}

// The floor probe from (x, y0) to (x, y1) into the frame's slots, f5 the
// zero of the game's data; a line that ftCo_800A1B38 flags does not count.
// The result: a floor found.
template <u32 Self, u32 K = rt::kSoleSite>
inline bool probe_floor(Cpu& cpu, const ProbeSlots& s, f64 x, f64 y0, f64 y1) {
  return floor_outside_special_lines<Self, K>(cpu, s, x, y0, y1, zero_of(cpu));
}

// The core step that ends a mode's frame, from the mode's K-th site.
template <u32 Self, u32 K = rt::kSoleSite>
inline void run_core_step(Cpu& cpu, u32 fp) {
  call_from<Self, at::ftCo_800ADE48, K>(cpu, {fp});
}

// A stage situation takes the whole frame: true when it did.
template <u32 Self>
inline bool stage_situation_taken(Cpu& cpu, u32 fp, u32 record) {
  const u32 code = call_from<Self, at::ftCo_800A229C>(cpu, {fp, record});
  if (code == 0) return false;
  call_from<Self, at::ftCo_800AE7AC>(cpu, {fp, record, code});
  return true;
}

// An opponent in the special state becomes the target (stored before the
// test) and the frame chases it with every permission but the chase off.
// True when it did; the core step then ran from the mode's CoreK-th site.
template <u32 Self, u32 CoreK>
inline bool special_target_frame(Cpu& cpu, u32 fp) {
  const u32 opponent = call_from<Self, at::ftCo_800A5CE0>(cpu, {fp});
  rt::write32(cpu, fp + fc::target_fighter, opponent);
  if (opponent == 0) return false;
  set_flag(cpu, fp, fc::behaviour_bit, true);
  write_permissions(cpu, fp, {false, false, false, false, false, false, true});
  call_from<Self, at::ftCo_800A20A0>(cpu, {fp});
  reset_detour(cpu, fp);
  if (open_movement(cpu, fp)) call_from<Self, at::ftCo_800A80E4>(cpu, {fp});
  run_core_step<Self, CoreK>(cpu, fp);
  return true;
}

// The target, the item of interest from `select`, and +0x1AD8.
template <u32 Self, class Select>
inline void choose_target_and_items(Cpu& cpu, u32 fp, Select select) {
  rt::write32(cpu, fp + fc::target_fighter, call_from<Self, at::ftCo_800A4BEC>(cpu, {fp}));
  choose_item_of_interest(cpu, fp, select);
  rt::write32(cpu, fp + fc::target_item, call_from<Self, at::ftCo_800A648C>(cpu, {fp}));
}
// The same with the item search over every kind.
template <u32 Self>
inline void choose_target_and_any_item(Cpu& cpu, u32 fp) {
  choose_target_and_items<Self>(cpu, fp,
                                [&] { return call_from<Self, at::ftCo_800A5F4C>(cpu, {fp, kAnyItemKind}); });
}

// On the ground within the close-in range of the target t, the goal goes
// to a spot next to it; the distance passes through the root slot and the
// spot through its record.
template <u32 Self>
inline void close_in_on(Cpu& cpu, u32 fp, u32 t, u32 root_slot, u32 spot) {
  if (t == 0 || sfield(cpu, fp, fighter::ground_or_air) == 1) return;
  const f64 d = data_sqrtf_to_slot(cpu, squared_distance(cpu, fp, t), root_slot);
  if (fcmp_greater(cpu.regs, d, sda2_f64(cpu, k::close_in_range))) return;
  if (call_from<Self, at::ftCo_800A6700>(cpu, {fp, t + fighter::cur_pos, spot}) == 0) return;
  goal_at_spot<Self>(cpu, fp, spot);
}

}  // namespace behaviour

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
