#pragma once
// The callbacks of the spinning down specials that tilt body part 0 to the
// floor: the interrupt and removal callback that sets it upright again, and
// the ground state's end into the idle state, which first takes that
// callback out of both slots. Self is the guest function served.
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace tilt_reset_calls {
inline constexpr u32 ftPartSetRotX = 0x8007592C;
}  // namespace tilt_reset_calls

template <u32 Self>
void upright_part(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, tilt_reset_calls::ftPartSetRotX>(cpu, {fp, 0});
}

template <u32 Self>
void idle_at_end_upright(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::x21DC, 0);
  rt::write32(cpu, fp + fighter::x21E4, 0);
  call_from<Self, ft_callees::ft_8008A2BC>(cpu, {gobj});
}

}  // namespace korv::game
