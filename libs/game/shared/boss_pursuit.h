/*
 * Carries a boss from chase to strike through three callbacks that share two floats in the fighter
 * record: state_var0 holds the remaining count and pursuit_switch gates the steering. The entry
 * fills the count and shuts the gate, the first animation end opens it, and the end that takes the
 * count below zero shuts it again and changes state. Physics reads the gate every frame and
 * rewrites velocity x and y while it is open.
 */
#pragma once
// The bosses' pursuit attack, one copy per boss kind: an entry that enters
// the pursuit state with a random countdown of animation ends, an animation
// callback that counts them and starts the strike, and a physics callback
// that steers the boss toward a point at a fixed offset from the nearest
// opponent. Each kind names its two states and its attribute offsets.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/unfused_vector_length.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_pursuit {

namespace at {
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 lbVector_Diff = 0x8000D4F8;
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ftBossLib_8015C208 = 0x8015C208;
inline constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

inline constexpr u32 kStrikeSound = 320007;

// The two states are state numbers; the other fields are byte offsets added to the attribute
// block's address.
struct Params {
  u32 pursuit_state;
  u32 strike_state;
  u32 upper_bound;  // s32, exclusive
  u32 lower_bound;  // s32
  u32 offset_x;
  u32 offset_y;
  u32 snap_distance;
  u32 gain;
};

// P is a reference parameter, so each kind's Params must be a constant with static storage.
template <const Params& P>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, P.pursuit_state, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
  // With bounds 2 and 5 the draw is made over 3, so n is 0 to 2 and the count 2 to 4.
  const u32 n = call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attributes + P.upper_bound) - word(cpu, attributes + P.lower_bound)});
  // The sum is unsigned and cast to signed afterwards, so a negative lower bound still gives the
  // right count.
  const i32 count = i32(n + word(cpu, attributes + P.lower_bound));
  store_f32(cpu, fp + boss_fighter::state_var0, ppc::to_single(f64(count)));
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 0.0);
}

template <const Params& P>
void animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 1.0);
  store_f32(cpu, fp + boss_fighter::state_var0, ppc::fsubs(f32_at(cpu, fp + boss_fighter::state_var0), 1.0));
  // Zero does not pass, so the strike takes one end more than the count: from 2 it goes 1, 0, -1
  // and starts on the third.
  if (!fcmp_less(cpu.regs, f32_at(cpu, fp + boss_fighter::state_var0), 0.0)) return;
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, P.strike_state, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kStrikeSound, 127, 64});
}

template <const Params& P>
void physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  // The two vectors fill 0x1C to 0x33 of the 72-byte frame without overlapping.
  const u32 point = sp + 0x28;
  const u32 diff = sp + 0x1C;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + boss_fighter::pursuit_switch), 0.0)) return;
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
  store_f32(cpu, point, ppc::fadds(f32_at(cpu, point), f32_at(cpu, attributes + P.offset_x)));
  store_f32(cpu, point + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, attributes + P.offset_y)));
  store_f32(cpu, point + 8, 0.0);
  call_from<kBody, at::lbVector_Diff>(cpu, {point, fp + fighter::cur_pos, diff});
  const Vec3f d_vec = load_vec3(cpu, diff);
  // Measured before the normalise call, which overwrites diff in place.
  const f64 d = unfused_length(d_vec);
  if (fcmp_greater(cpu.regs, f32_at(cpu, attributes + P.snap_distance), d)) {
    store_f32(cpu, fp + fighter::self_vel, d_vec.x);
    store_f32(cpu, fp + fighter::self_vel + 4, d_vec.y);
    return;
  }
  call_from<kBody, at::lbVector_Normalize>(cpu, {diff});
  // For a difference of (30, 40), d is 50; a gain of 0.1 makes k 5, and the unit vector (0.6, 0.8)
  // becomes a velocity of (3, 4).
  const f64 k = ppc::fmuls(d, f32_at(cpu, attributes + P.gain));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, diff + 4 * i, ppc::fmuls(f32_at(cpu, diff + 4 * i), k));
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, diff));
  store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, diff + 4));
}

}  // namespace korv::game::boss_pursuit
