#pragma once
// What the climbing pair's units share about the two fighters of one player:
// the other fighter asked of the player slot every time (0 the leader, 1 the
// partner), the coupling word that points each at the other while paired,
// and the hook words the paired states keep filled: the release function of
// the kind for a hit, a grab or a KO, and the effect pause of hitlag.
#include "game/guest_data.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/root_part_tilt.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::climbing_pair {

namespace at {
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftTk_Init_8011F060 = 0x8011F060;  // the leader's release function
constexpr u32 ftWv_Init_80122FAC = 0x80122FAC;  // the partner's
}  // namespace at

constexpr u32 kLeader = 0, kPartner = 1;

// The player slot's fighter of `index`, the K-th such call of Self.
template <u32 Self, u32 K = rt::kSoleSite>
u32 pair_member(rt::Cpu& cpu, u32 fp, u32 index) {
  return call_from<Self, at::Player_GetEntityAtIndex, K>(cpu, {rt::read8(cpu, fp + fighter::player_slot), index});
}

inline u32 coupled(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::hitlag_partner); }
inline void set_coupled(rt::Cpu& cpu, u32 fp, u32 gobj) { rt::write32(cpu, fp + fighter::hitlag_partner, gobj); }

// The release function at +0x21DC and +0x21E4, then the effect pause.
inline void install_pair_hooks(rt::Cpu& cpu, u32 fp, u32 release) {
  rt::write32(cpu, fp + fighter::x21DC, release);
  rt::write32(cpu, fp + fighter::x21E4, release);
  state_hooks::install_effect_pause(cpu, fp);
}

// The four hook words cleared, then the fighter's own coupling word.
inline void clear_pair_hooks(rt::Cpu& cpu, u32 fp) {
  for (const u32 hook : {fighter::x21DC, fighter::x21E4, fighter::cb_enter_hitlag, fighter::cb_hitlag_end})
    rt::write32(cpu, fp + hook, 0);
  set_coupled(cpu, fp, 0);
}

// The leader's release of the neutral special's held ice: its hook words
// (KO, then interruption) with it.
inline void forget_held_shot(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + held_shot, 0);
  rt::write32(cpu, fp + fighter::x21E4, 0);
  rt::write32(cpu, fp + fighter::x21DC, 0);
}

inline void install_leader_release(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21E4, at::ftTk_Init_8011F060);
  rt::write32(cpu, fp + fighter::x21DC, at::ftTk_Init_8011F060);
}

// Body part 0 turned a quarter turn toward the facing (the double product
// rounded to single), the K-th call of ftPartSetRotY in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void turn_body_to_facing(rt::Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, ppc::frsp(ppc::fmul(special_move::kQuarterTurn, f32_at(cpu, fp + fighter::facing_dir))));
  call_from<Self, special_move::at::ftPartSetRotY, K>(cpu, {fp, 0});
}

// An airborne fighter's air jumps used up in place: the low byte of its jump
// count into the jumps-used byte.
inline void use_all_air_jumps(rt::Cpu& cpu, u32 fp) {
  rt::write8(cpu, fp + fighter::x1968, u8(rt::read32(cpu, fp + fighter::attr_jump_count)));
}

// The floor's slope angle, atan2f (normal x, normal y), in f1 and returned.
template <u32 Self>
f64 floor_slope(rt::Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::coll_floor_normal));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + fighter::coll_floor_normal + 4));
  call_from<Self, at::atan2f>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Body part 0 leaning with the floor (facing times the slope) when `lean`,
// else upright; the K-th call of the tilt in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void lean_with_floor(rt::Cpu& cpu, u32 fp, bool lean) {
  f64 tilt = 0.0;
  if (lean) {
    const f64 slope = floor_slope<Self>(cpu, fp);
    tilt = ppc::fmuls(f32_at(cpu, fp + fighter::facing_dir), slope);
  }
  tilt_root_part<Self, K>(cpu, fp, tilt);
}

// |stick x| as the guest takes it: negated when below 0.0.
inline f64 stick_magnitude(rt::Cpu& cpu, u32 fp) {
  const f64 stick = f32_at(cpu, fp + fighter::lstick_x);
  return fcmp_less(cpu.regs, stick, 0.0) ? ppc::fneg(stick) : stick;
}

// The rope flights' steering: past the stick threshold (attribute at
// `threshold`) a drift by the fighter's air factors scaled by the pair's
// (+0xB0, +0xB4), true then; else the air slowing while falling.
template <u32 Self>
bool drift_or_slow(rt::Cpu& cpu, u32 fp, u32 threshold) {
  constexpr u32 kDriftAccel = 0xB0, kDriftSpeed = 0xB4;
  const u32 sa = rt::read32(cpu, fp + fighter::special_attrs);
  if (fcmp_greater(cpu.regs, stick_magnitude(cpu, fp), f32_at(cpu, sa + threshold))) {
    set_fpr(cpu.regs, 1, 0.0);
    set_fpr(cpu.regs, 2,
            ppc::fmuls(f32_at(cpu, fp + fighter::attr_air_accel_per_stick), f32_at(cpu, sa + kDriftAccel)));
    set_fpr(cpu.regs, 3, ppc::fmuls(f32_at(cpu, fp + fighter::attr_air_speed_max), f32_at(cpu, sa + kDriftSpeed)));
    call_from<Self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
    return true;
  }
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::self_vel + 4), 0.0))
    call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
  return false;
}

// The spawn reset of the kind variables, which both kinds make.
inline void reset_kind_variables(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + x2234, 0);
  rt::write32(cpu, fp + held_shot, 0);
  set_flag(cpu, fp, storm_on, false);
  rt::write32(cpu, fp + rope, 0);
  rt::write32(cpu, fp + lift_used, 0);
  store_f32(cpu, fp + shot_drop, 0.0);
}

// The uncoupling: the coupled fighter (if any) has its flag step and its own
// word cleared, then this fighter's word. Site K of the flag step in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void uncouple(rt::Cpu& cpu, u32 fp) {
  const u32 other = coupled(cpu, fp);
  if (other != 0) {
    const u32 other_fp = gobj_user_data(cpu, other);
    call_from<Self, at::Fighter_UnkSetFlag_8006CFBC, K>(cpu, {other});
    set_coupled(cpu, other_fp, 0);
  }
  set_coupled(cpu, fp, 0);
}

// The end of a side-special pairing from either side: the body upright,
// this fighter's flag step, then the uncoupling of both.
template <u32 Self>
void end_pairing(rt::Cpu& cpu, u32 gobj, u32 fp) {
  tilt_root_part<Self>(cpu, fp);
  call_from<Self, at::Fighter_UnkSetFlag_8006CFBC, 0>(cpu, {gobj});
  uncouple<Self, 1>(cpu, fp);
}

// The end of an air side-special state: a plain fall when the kind's end
// value is 0.0, else airborne with the jumps used up and the special fall
// with that value.
template <u32 Self>
void fall_at_end(rt::Cpu& cpu, u32 gobj, u32 fp, f64 end_value) {
  if (fcmp_equal(cpu.regs, end_value, 0.0)) {
    call_from<Self, at::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  special_move::special_fall<Self>(cpu, gobj, 1, 0, 1, 1.0, end_value);
}

}  // namespace korv::game::climbing_pair
