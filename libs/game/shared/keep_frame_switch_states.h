#pragma once
// The collision callbacks of special moves that go on in their twin state
// when the floor runs out or the fighter lands: the ground or air collision
// step, then the switch at the animation frame reached, then the move's
// hooks again (the state change clears them). Self is the guest function
// served; r3 is the fighter's GObj.
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "rt/frame.h"

namespace korv::game::keep_frame_states {

namespace at {
inline constexpr u32 ft_80081D0C = 0x80081D0C;  // air step: 1 once landed
inline constexpr u32 ft_80082708 = 0x80082708;  // ground step: 0 once the floor is gone
}  // namespace at

using Hooks = void (*)(rt::Cpu&, u32 fp);

// Whether the air step's result means landed: any nonzero word, or 1 only.
enum class Landed : u8 { nonzero, one };

template <u32 Self, u32 To, u32 Flags, Hooks Install, u32 Frame = 32>
void air_when_ground_lost(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, To, Flags);
  Install(cpu, fp);
}

template <u32 Self, u32 To, u32 Flags, Hooks Install, Landed Test, u32 Frame = 32>
void ground_when_landed(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 r3 = call_from<Self, at::ft_80081D0C>(cpu, {gobj});
  if (Test == Landed::one ? r3 != 1 : r3 == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_ground_keep_frame(cpu, gobj, fp, To, Flags);
  Install(cpu, fp);
}

}  // namespace korv::game::keep_frame_states
