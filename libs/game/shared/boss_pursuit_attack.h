#pragma once
// The bosses' pursuit attack (one boss's poke, the other's rock crush): the
// pursuit state follows a point at a fixed offset from the nearest opponent
// until its animation has ended a drawn number of times, then the strike
// state begins with a sound. Parameters: the two states and the attribute
// offsets of the countdown bounds, the pursuit offset, the snap distance and
// the gain.
#include "game/records/boss_fighter.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::boss_pursuit {

namespace at {
inline constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

inline constexpr u32 kStrikeSound = 320007;
inline constexpr u32 kSoundVolume = 127;
inline constexpr u32 kSoundPan = 64;
inline constexpr u32 kPointSlot = 0x28;  // pursuit point, in the physics callback's frame
inline constexpr u32 kDiffSlot = 0x1C;   // difference to it

struct Params {
  u32 pursuit_state;
  u32 strike_state;
  u32 upper;   // s32, exclusive
  u32 lower;   // s32
  u32 offset;  // 2 x f32
  u32 snap;    // f32
  u32 gain;    // f32
};

template <Params P>
void pursuit_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, P.pursuit_state);
  const u32 n = call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + P.upper) - word(cpu, attrs + P.lower)});
  store_f32(cpu, fp + boss_fighter::state_var0, ppc::to_single(f64(i32(n + word(cpu, attrs + P.lower)))));
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 0.0);
}

template <Params P>
void pursuit_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 counter = fp + boss_fighter::state_var0;
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 1.0);
  store_f32(cpu, counter, ppc::fsubs(f32_at(cpu, counter), 1.0));
  if (!fcmp_less(cpu.regs, f32_at(cpu, counter), 0.0)) return;
  store_f32(cpu, fp + boss_fighter::pursuit_switch, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  boss_states::enter_and_prime(cpu, gobj, P.strike_state);
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kStrikeSound, kSoundVolume, kSoundPan});
}

template <Params P>
void pursuit_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + boss_fighter::pursuit_switch), 0.0)) return;
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  boss_chase::steer_beside_nearest_opponent(cpu, gobj, fp, sp + kPointSlot, sp + kDiffSlot, attrs + P.offset,
                                            attrs + P.snap, attrs + P.gain);
}

}  // namespace korv::game::boss_pursuit
