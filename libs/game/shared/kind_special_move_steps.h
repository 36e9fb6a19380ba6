#pragma once
// Shapes and steps of the fighter kinds' special-move states beside the
// common ones of state_callbacks.h: the interrupt that waits for the
// script's first command variable, the ground check that switches to the
// air when the floor is gone, physics chosen by the airborne word, the
// special fall and special landing, the effect pause and resume hooks of
// hitlag, and the one turn by the stick. Self is the guest function served,
// for the return addresses of its calls; r3 is the fighter's GObj.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::special_move {

namespace at {
inline constexpr u32 efLib_PauseAll = 0x8005BA40;
inline constexpr u32 efLib_ResumeAll = 0x8005BAC4;
inline constexpr u32 ftPartSetRotY = 0x80075AF0;
inline constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
inline constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
}  // namespace at

inline constexpr u32 kAirborne = 1;

inline bool airborne(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::ground_or_air) == kAirborne; }

// --- Whole ports ---

// Target (gobj) once the action script has set its first command variable.
template <u32 Self, u32 Target, u32 Frame = state_callbacks::kLeafFrame>
void when_script_signalled(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::script_var0) != 0) call_from<Self, Target>(cpu, {gobj});
}

// Then (gobj) when Test (gobj) returns 0: the ground check whose move goes on
// in the air once the floor is gone.
template <u32 Self, u32 Test, u32 Then>
void when_false(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) == 0) call_from<Self, Then>(cpu, {gobj});
}

// Air (gobj) while the airborne word is 1, else Ground (gobj).
template <u32 Self, u32 Air, u32 Ground>
void by_airborne(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (airborne(cpu, gobj_user_data(cpu, gobj)))
    call_from<Self, Air>(cpu, {gobj});
  else
    call_from<Self, Ground>(cpu, {gobj});
}

// --- Steps inside the caller's frame ---

// The special landing with its lag: ftCo_LandingFallSpecial_Enter (gobj, 0, f1).
template <u32 Self, u32 K = rt::kSoleSite>
void special_landing(rt::Cpu& cpu, u32 gobj, f64 lag) {
  set_fpr(cpu.regs, 1, lag);
  call_from<Self, at::ftCo_LandingFallSpecial_Enter, K>(cpu, {gobj, 0});
}

// The fighter's effects stop while it is in hitlag and go on after it.
inline void pause_effects_in_hitlag(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, at::efLib_PauseAll);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, at::efLib_ResumeAll);
}

// π/2 as the guest's double quotient of π and 2.0.
inline constexpr f64 kQuarterTurn = 3.141592653589793 / 2.0;

// The turn by the stick: the facing from the stick, then body part 0 turned
// a quarter turn towards it (the double product rounded to single).
template <u32 Self>
void turn_by_stick(rt::Cpu& cpu, u32 fp) {
  call_from<Self, at::ftCommon_UpdateFacing>(cpu, {fp});
  set_fpr(cpu.regs, 1, ppc::frsp(ppc::fmul(kQuarterTurn, f32_at(cpu, fp + fighter::facing_dir))));
  call_from<Self, at::ftPartSetRotY>(cpu, {fp, 0});
}

// --- Whole ports built on the steps ---

// The special fall once the animation has run out, its drift factor and
// landing lag read from the special attributes at DriftAt and LagAt.
template <u32 Self, u32 Frame, u32 R4, u32 R5, u32 R6, u32 DriftAt, u32 LagAt>
void special_fall_at_end(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  const u32 sa = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::special_attrs);
  special_fall<Self>(cpu, gobj, R4, R5, R6, f32_at(cpu, sa + DriftAt), f32_at(cpu, sa + LagAt));
}

}  // namespace korv::game::special_move
