#pragma once
// The state callbacks and entries that most of the two bosses' action states
// share, one host entry per family: every boss unit registers it at the
// addresses of its own members, and the calls take their return addresses
// from the guest code of the member that runs. An empty member registers
// rt::empty_port.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_player_input.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_states {

namespace at {
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
inline constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
inline constexpr u32 ftBossLib_8015BE40 = 0x8015BE40;
}  // namespace at

using Entry = void (*)(rt::Cpu&);

// The boss's own attribute block: the special attributes of its kind data,
// not the fighter's copy.
inline u32 boss_attributes(rt::Cpu& cpu, u32 fp) { return kind_attributes::template_of(cpu, fp); }

// The end of an action: the boss's return to rest once its animation is over.
inline constexpr Entry vastrum_action_end = one_call::boss_action_end;
inline constexpr Entry skarrum_action_end = state_callbacks::on_animation_end<kBody, at::ftSr_GrabUnk1_8015BC88>;
// The velocity taken from the animation.
inline constexpr Entry animation_physics = one_call::velocity_from_animation;
// The input hook of a human-controlled boss.
inline constexpr Entry player_input = boss_player_input<kBody>;

// Once the approach has reached its target (+0.0 or -0.0, not a denormal or
// a NaN) the velocity is held at zero, z first; true then.
inline bool halt_on_arrival(rt::Cpu& cpu, u32 fp) {
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + boss_fighter::target_distance), 0.0)) return false;
  boss_motion::stop_z_first(cpu, fp);
  return true;
}

// Collision callback of a move toward a point.
inline void stop_at_target(rt::Cpu& cpu) { halt_on_arrival(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// Physics callback of a move toward a point: the animation's velocity, then
// the approach with the kind's snap radius and approach factor (read after
// the first call from the block found before it).
template <u32 SnapRadius, u32 ApproachFactor>
void approach_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  call_with_floats(cpu, at::ftBossLib_8015BE40,
                   {gobj, fp + boss_fighter::target_point, fp + boss_fighter::target_distance},
                   {f32_at(cpu, attributes + SnapRadius), f32_at(cpu, attributes + ApproachFactor)});
}
inline constexpr Entry vastrum_approach_physics =
    approach_physics<vastrum_attributes::snap_radius, vastrum_attributes::approach_factor>;
inline constexpr Entry skarrum_approach_physics =
    approach_physics<skarrum_attributes::snap_radius, skarrum_attributes::approach_factor>;

// Run on the fighter a boss holds: out of the hold, turned about, cut loose.
inline void capture_release(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, fighter::is_hidden, false);
  store_f32(cpu, fp + fighter::facing_dir, ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)));
  call_from<kBody, at::ftCo_CaptureCut_Enter>(cpu, {gobj});
}

// A plain boss state entry: state N with the standard arguments, then its
// animation primed.
template <u32 State>
void enter_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  enter_and_prime(cpu, cpu.regs.gpr[3], State);
}

}  // namespace korv::game::boss_states
