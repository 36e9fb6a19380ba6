#pragma once
// Special moves with a state pair per situation chosen by the facing: the
// first of a pair when the facing is exactly -1.0 (left), the second for any
// other value (a NaN too), at the move's start and at each switch between
// the ground and air twins, which keeps the animation frame.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::facing_pair {

inline constexpr u32 kMinusOne = 0xBF800000;

inline bool faces_left(rt::Cpu& cpu, u32 fp) {
  return fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), ppc::single_to_double(kMinusOne));
}

// The state of the pair (Left, Other) by the facing.
template <u32 Left, u32 Other>
u32 by_facing(rt::Cpu& cpu, u32 fp) {
  return faces_left(cpu, fp) ? Left : Other;
}

// The start of the move: the pair's state entered afresh (flags 0, frame
// 0.0, rate 1.0), its first frame applied.
template <u32 Self, u32 Left, u32 Other>
void start(rt::Cpu& cpu, u32 gobj, u32 fp) {
  state_callbacks::change_motion_state<Self>(cpu, gobj, by_facing<Left, Other>(cpu, fp), 0);
  call_from<Self, state_callbacks::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The switch to the twin pair: Situation (fp) makes the fighter airborne or
// grounded, then the twin by the facing at the frame reached.
template <u32 Self, u32 Situation, u32 Left, u32 Other, u32 Flags>
void switch_twin(rt::Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, Situation>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, by_facing<Left, Other>(cpu, fp), Flags,
                                             f32_at(cpu, fp + fighter::anim_frame));
}

}  // namespace korv::game::facing_pair
