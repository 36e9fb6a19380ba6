#pragma once
// The steps of the down specials that drop to the floor at a fixed speed
// (Umvari's and Drazen's, code for code): the entry's clearing of the
// script words and of the velocities, the rise's physics that never moves
// the fighter down, and the drop's animation callback that marks the end
// of its animation in the second script word. The callbacks are host
// entries in the body form, registered by each kind at its own addresses.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::drop_special {

namespace at {
inline constexpr u32 ft_80085134 = 0x80085134;
}  // namespace at

inline constexpr FlagBit drop_mark{0x2223, 0x08};
inline constexpr u32 anim_motion_y = fighter::anim_motion_a + 4;  // +0x6A8

// The entry's writes after its state change, in the guest's order.
inline void clear_drop_words(rt::Cpu& cpu, u32 fp) {
  namespace f = fighter;
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  set_flag(cpu, fp, f::script_shot, false);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + anim_motion_y, 0.0);
  set_flag(cpu, fp, drop_mark, true);
}

// The velocity from the animation's motion, never downward.
inline void rise_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::self_vel + 4), 0.0))
    store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
}

// The second script word set once the drop's animation has run out.
inline void mark_animation_end(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) rt::write32(cpu, fp + fighter::script_var1, 1);
}

}  // namespace korv::game::drop_special
