#pragma once
// Shapes of the attack, guard and ledge states' callbacks beside the common
// ones: the interrupt that waits for the script's go-ahead, the new-attack
// callback, and the animation end of the callbacks that zero a few locals.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::state_callbacks {

inline constexpr u32 ft_800892A0 = 0x800892A0;
inline constexpr u32 ft_80089824 = 0x80089824;
inline constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;

// Target (gobj) once the action script allows an interrupt.
template <u32 Self, u32 Target = ftCo_Wait_IASA, u32 Frame = kLeafFrame>
void when_interruptible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (flag(cpu, gobj_user_data(cpu, gobj), fighter::interrupt_allowed)) call_from<Self, Target>(cpu, {gobj});
}

// An attack state's start: the interrupt closed until its script opens
// it (with ClearScript, the script's variable and flag words zeroed too),
// the state change, the animation reset.
template <u32 Self, bool ClearScript = false>
void start_attack(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags = 0) {
  set_flag(cpu, fp, fighter::interrupt_allowed, false);
  if constexpr (ClearScript) {
    rt::write32(cpu, fp + fighter::script_var0, 0);
    rt::write32(cpu, fp + fighter::x2210, 0);
  }
  change_motion_state<Self>(cpu, gobj, state, flags);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
}

// An Enter that is only that start.
template <u32 Self, u32 State, u32 Frame>
void enter_attack(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  start_attack<Self>(cpu, gobj, gobj_user_data(cpu, gobj), State);
}

// Test (gobj) first (a move of the state's own, or the rapid jab); when it
// returns 0 and the script allows an interrupt, the standing wait's tests.
template <u32 Self, u32 Test>
void when_interruptible_unless(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) != 0) return;
  if (flag(cpu, gobj_user_data(cpu, gobj), fighter::interrupt_allowed)) call_from<Self, ftCo_Wait_IASA>(cpu, {gobj});
}

// What follows counts as a new attack: a new attack-instance number, then
// the current-attack record reset.
template <u32 Self, u32 Frame>
void new_attack(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  call_each<Self, ft_800892A0, ft_80089824>(cpu, cpu.regs.gpr[3]);
}

// The turn-around that a state's action script asks for (its request bit
// consumed, the facing negated, a NaN's sign flipped too).
inline void turn_if_script_asks(rt::Cpu& cpu, u32 fp) {
  if (!flag(cpu, fp, fighter::script_request)) return;
  set_flag(cpu, fp, fighter::script_request, false);
  store_f32(cpu, fp + fighter::facing_dir, ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)));
}

// The guest's zeroing of a local of Bytes at `local` (a fill, then the
// first byte once more), and of the locals at r1+8.
inline void zero_local_at(rt::Cpu& cpu, u32 local, u32 bytes) {
  rt::guest_memset(cpu, local, 0, bytes);
  rt::write8(cpu, local, 0);
}
inline void zero_locals(rt::Cpu& cpu, u32 bytes) { zero_local_at(cpu, cpu.regs.gpr[1] + 8, bytes); }

// on_animation_end in a Frame-byte frame whose first Bytes of locals the
// guest zeroes before the test.
template <u32 Self, u32 Enter, u32 Frame, u32 Bytes>
void on_animation_end_zeroed(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  zero_locals(cpu, Bytes);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended<Self>(cpu, gobj)) call_from<Self, Enter>(cpu, {gobj});
}

}  // namespace korv::game::state_callbacks
