#pragma once
// The callbacks that two kinds' dropping down specials share code for code
// (one host function each, registered at every kind's address): the rise
// under the animation's motion that never moves down, and the drop's air
// animation, which marks its end in command variable 1 and leaves the
// state to the landing or a ledge.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::drop_special {

inline constexpr u32 ft_80085134 = 0x80085134;

inline void air_anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) rt::write32(cpu, fp + fighter::script_var1, 1);
}

inline void rise_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, ft_80085134>(cpu, {gobj});
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::self_vel + 4), 0.0))
    rt::write32(cpu, fp + fighter::self_vel + 4, 0);
}

}  // namespace korv::game::drop_special
