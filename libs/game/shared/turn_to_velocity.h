#pragma once
// The reflection callbacks of the thrown projectiles that face their way of
// flight: the common handler changes the velocity (a reflection or a shield
// bounce), then the model's rotation z is set to atan2f of the new velocity
// (y, x) with the unit's copy of the joint header's setter; r3 = 0.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/frame.h"

namespace korv::game::turn_to_velocity {

namespace turn_calls {
constexpr u32 atan2f = 0x80022C30;
}  // namespace turn_calls

inline constexpr u32 kFrame = 40;
inline constexpr u32 kRotationZLine = 681;

// Handler: the common handler's guest address; File, Joint, Quaternion: the
// unit's assert texts.
template <u32 Handler, u32 File, u32 Joint, u32 Quaternion>
void face_new_velocity(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  call_from<kBody, Handler>(cpu, {gobj});
  call_with_floats(cpu, turn_calls::atan2f, {}, {f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + item::vel)});
  constexpr JointHeaderTexts kTexts{File, Joint, Quaternion};
  set_joint_euler<kBody, 0, 0>(cpu, kTexts, joint, 2, cpu.regs.fpr[1].ps0, kRotationZLine);
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::turn_to_velocity
