#pragma once
// The states that pop a fighter into the air (out of the ground, out of a
// capture): the frames since the pop-out counted in the single at state
// variable 0, the aerial interrupts open once a common-data count of them
// has passed, the fall with air drift, and the fall state once the
// animation ends.
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline constexpr u32 kPopOutFrames = 0x2340;  // f32, state variable 0

namespace pop_out_calls {
inline constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
inline constexpr u32 ftCo_800CB870 = 0x800CB870;
}  // namespace pop_out_calls

template <u32 Self>
void count_frames_then_fall(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 frames = gobj_user_data(cpu, gobj) + kPopOutFrames;
  store_f32(cpu, frames, ppc::fadds(f32_at(cpu, frames), 1.0));
  if (state_callbacks::animation_ended<Self>(cpu, gobj)) call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
}

// The input callback: nothing before the frame count reaches the single at
// common-data offset Frames (a NaN on either side keeps it shut), then the
// aerial interrupts and the aerial jump.
template <u32 Self, u32 Frames>
void interrupts_after_frames(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, gobj_user_data(cpu, gobj) + kPopOutFrames),
                             ft_common_f32(cpu, Frames)))
    return;
  if (!aerial_interrupts<Self>(cpu, gobj)) state_callbacks::first_of<Self, pop_out_calls::ftCo_800CB870>(cpu, gobj);
}

// The physics callback: the fighter's own gravity and fall limit, then the
// air drift.
template <u32 Self>
void fall_with_drift(rt::Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  set_fpr(r, 1, f32_at(cpu, fp + fighter::attr_gravity));
  set_fpr(r, 2, f32_at(cpu, fp + fighter::attr_terminal_fall_speed));
  call_from<Self, pop_out_calls::ftCommon_Fall>(cpu, {fp});
  call_from<Self, pop_out_calls::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
}

}  // namespace korv::game
