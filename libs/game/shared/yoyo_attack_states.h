#pragma once
// What Brisko's up and down charge attacks share of their states' code: the
// callbacks installed after each state change, the input callbacks of the
// swing and of the charge, and the charge's entry. Self is the guest
// function served, for the return addresses of its calls; r3 is the
// fighter's GObj.
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/records/ft_brisko.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::yoyo_attack {

namespace at {
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
inline constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
inline constexpr u32 ftBk_AttackHi4_YoyoUpdateHitPos = 0x80114EB8;
inline constexpr u32 ftBk_AttackHi4_YoyoApplyVorsh = 0x8011556C;
inline constexpr u32 ftBk_AttackHi4_YoyoStartTimedRehit = 0x80115C74;
}  // namespace at

inline constexpr u32 kButtonA = 0x100;
inline constexpr u32 kChargeFlags = 0x40000;

inline bool a_held(rt::Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + fighter::buttons) & kButtonA) != 0; }

// After each state change of the move: the state flag, then the re-hit and
// hit-position callbacks.
inline void install_callbacks(rt::Cpu& cpu, u32 fp) {
  set_flag(cpu, fp, fighter::state_flag_o, true);
  rt::write32(cpu, fp + fighter::cb_attack_hit, at::ftBk_AttackHi4_YoyoStartTimedRehit);
  rt::write32(cpu, fp + fighter::cb_coll_pos, at::ftBk_AttackHi4_YoyoUpdateHitPos);
}

// The swing's input: the A button seen up once rules out the charge;
// interrupts once the script allows them.
template <u32 Self>
void note_release_then_interrupt(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!a_held(cpu, fp)) rt::write32(cpu, fp + ft_brisko::yoyo::attack_released, 1);
  if (flag(cpu, fp, fighter::interrupt_allowed)) call_from<Self, at::ftCo_Wait_IASA>(cpu, {gobj});
}

// The charge's input: Release (gobj) as soon as the A button is up.
template <u32 Self, u32 Release>
void release_when_a_up(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!a_held(cpu, gobj_user_data(cpu, gobj))) call_from<Self, Release>(cpu, {gobj});
}

// The charge: the pose held at frame 12 while the yo-yo is held out.
template <u32 Self, u32 State>
void charge_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, kChargeFlags, 12.0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  call_from<Self, at::ftBk_AttackHi4_YoyoApplyVorsh>(cpu, {gobj});
  install_callbacks(cpu, gobj_user_data(cpu, gobj));
}

}  // namespace korv::game::yoyo_attack
