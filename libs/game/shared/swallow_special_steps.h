#pragma once
// What the swallowing neutral special shares between the kind that owns it
// and the kind that copies it: the laid egg's launch velocity, the egg's
// hit ratio from the kind's own data, the swallow-fighter steps that mark
// and then lay the victim, the let-go of a swallowed item and the egg-lay
// item's request. Each kind passes its attribute offsets and its callees;
// Self is the guest function served, for the return addresses.
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game::swallow_special {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_800DE2CC = 0x800DE2CC;
inline constexpr u32 it_802F2F34 = 0x802F2F34;
}  // namespace at

inline constexpr u32 caught_fighter = fighter::grab_holder;  // +0x1A58
inline constexpr u32 caught_item = fighter::eat_holder;      // +0x1A60
inline constexpr u32 kEggBone = 52;

// Where a kind keeps the egg's values: its special attributes (speeds, the
// escape timer, the hit ratio's divisor) and, in its kind data's block, the
// ratio's dividend and divisor.
struct EggFields {
  u32 speed_x;
  u32 speed_y;
  u32 escape_timer;
  u32 ratio_divisor;
  u32 ratio_dividend;
};

// (-facing x speed_x, speed_y, 0.0) at out.
inline void egg_launch_velocity(rt::Cpu& cpu, u32 fp, u32 out, const EggFields& e) {
  const u32 sa = rt::read32(cpu, fp + fighter::special_attrs);
  store_f32(cpu, out, ppc::fmuls(ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)), f32_at(cpu, sa + e.speed_x)));
  store_f32(cpu, out + 4, f32_at(cpu, sa + e.speed_y));
  store_f32(cpu, out + 8, 0.0);
}

// The block of the kind data at kind_data_slot (an entry of the kind data
// list), not any fighter's copy.
inline u32 kind_block(rt::Cpu& cpu, u32 kind_data_slot) { return rt::read32(cpu, rt::read32(cpu, kind_data_slot) + 4); }

// (kind block +field, kind block +field+4, 0.0) at out.
inline void store_kind_pair(rt::Cpu& cpu, u32 kind_data_slot, u32 field, u32 out) {
  const u32 k = kind_block(cpu, kind_data_slot);
  store_f32(cpu, out, f32_at(cpu, k + field));
  store_f32(cpu, out + 4, f32_at(cpu, k + field + 4));
  store_f32(cpu, out + 8, 0.0);
}

inline f64 egg_hit_ratio(rt::Cpu& cpu, u32 kind_data_slot, const EggFields& e) {
  const u32 k = kind_block(cpu, kind_data_slot);
  return ppc::fdivs(f32_at(cpu, k + e.ratio_dividend), f32_at(cpu, k + e.ratio_divisor));
}

// The swallow-fighter steps: the script's second word marks the victim
// (Mark (victim)); the first lets it go and lays it (Lay (victim, gobj)).
// The release clears the held word, so the victim is read first.
template <u32 Self, u32 Mark, u32 Lay>
void swallow_fighter(rt::Cpu& cpu, u32 gobj, u32 fp) {
  namespace f = fighter;
  if (rt::read32(cpu, fp + f::script_var1) != 0 && rt::read32(cpu, fp + caught_fighter) != 0) {
    call_from<Self, Mark>(cpu, {rt::read32(cpu, fp + caught_fighter)});
    rt::write32(cpu, fp + f::script_var1, 0);
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  const u32 victim = rt::read32(cpu, fp + caught_fighter);
  if (victim == 0) return;
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
  call_from<Self, at::ftCo_800DE2CC>(cpu, {gobj, victim});
  call_from<Self, Lay>(cpu, {victim, gobj});
  rt::write32(cpu, fp + f::script_var0, 0);
}

// The script's second word lets the swallowed item go (Release (item, 0))
// and forgets it.
template <u32 Self, u32 Release>
void let_go_of_swallowed_item(rt::Cpu& cpu, u32 fp) {
  namespace f = fighter;
  if (rt::read32(cpu, fp + f::script_var1) == 0 || rt::read32(cpu, fp + caught_item) == 0) return;
  call_from<Self, Release>(cpu, {rt::read32(cpu, fp + caught_item), 0});
  rt::write32(cpu, fp + f::x1A64, 0);
  rt::write32(cpu, fp + caught_item, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
}

// The tongue's caught item let go at an interruption (Release (item, 1) in
// the item states FirstItemState + 0, 2, 5, 7, else (item, 0)) and
// forgotten; nothing without one.
template <u32 Self, u32 Release, u32 FirstItemState>
void let_go_of_caught_item(rt::Cpu& cpu, u32 fp) {
  namespace f = fighter;
  constexpr u32 kItemStates[] = {1, 0, 1, 0, 0, 1, 0, 1};
  const u32 item = rt::read32(cpu, fp + caught_item);
  if (item == 0) return;
  const u32 s = rt::read32(cpu, fp + f::motion_state_id) - FirstItemState;
  call_from<Self, Release>(cpu, {item, s < 8 ? kItemStates[s] : 0u});
  rt::write32(cpu, fp + f::x1A64, 0);
  rt::write32(cpu, fp + caught_item, 0);
}

// The egg-lay item spawned from the request at desc in the caller's frame:
// position of the tongue bone's joint, launch velocity, escape timer,
// facing, hit ratio and its divisor, item kind, in the guest's order.
template <u32 Self>
void lay_egg_item(rt::Cpu& cpu, u32 gobj, u32 fp, u32 desc, const EggFields& e, u32 kind_data_slot, u32 item_kind) {
  namespace f = fighter;
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self>(cpu, fp, kEggBone), 0, desc});
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  store_f32(cpu, desc + 0x0C, ppc::fmuls(ppc::fneg(facing), f32_at(cpu, sa + e.speed_x)));
  store_f32(cpu, desc + 0x10, f32_at(cpu, sa + e.speed_y));
  store_f32(cpu, desc + 0x14, 0.0);
  store_f32(cpu, desc + 0x1C, facing);
  store_f32(cpu, desc + 0x18, f32_at(cpu, sa + e.escape_timer));
  store_f32(cpu, desc + 0x24, f32_at(cpu, sa + e.ratio_divisor));
  store_f32(cpu, desc + 0x20, egg_hit_ratio(cpu, kind_data_slot, e));
  rt::write32(cpu, desc + 0x28, item_kind);
  call_from<Self, at::it_802F2F34>(cpu, {gobj, desc});
}

}  // namespace korv::game::swallow_special
