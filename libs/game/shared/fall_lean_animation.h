#pragma once
// The animation callback of the falls other than the plain one: the lean
// animation step with the state's three fall motions (neutral, forward,
// backward), then the weight applied as it now stands.
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace fall_lean_calls {
inline constexpr u32 ftCo_800CC988 = 0x800CC988;
inline constexpr u32 ftCo_Fall_Anim_Inner = 0x800CCBE0;
inline constexpr u32 lean_weight = 0x2344;  // f32, state variable of the falls
}  // namespace fall_lean_calls

template <u32 Self, u32 Neutral, u32 Forward, u32 Backward>
void fall_lean_animation(rt::Cpu& cpu) {
  namespace l = fall_lean_calls;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, l::ftCo_Fall_Anim_Inner>(cpu, {gobj, fp + l::lean_weight, Neutral, Forward, Backward});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + l::lean_weight));
  call_from<Self, l::ftCo_800CC988>(cpu, {gobj});
}

}  // namespace korv::game
