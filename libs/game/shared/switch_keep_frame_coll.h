#pragma once
// The collision callbacks of special-move states that switch to their twin
// on the ground or in the air at the animation frame reached (with the
// state-change flags, most often 0x0C4C5080): the ground step, and once the fighter has left the ground the
// switch into the air; the air step, and once it reports a landing the
// switch onto the ground. Then, where the state has them, the steps that
// follow the switch (Then (cpu, gobj): hook words stored again, a sound).
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "rt/frame.h"

namespace korv::game::switch_keep_frame_coll {

inline constexpr u32 ft_80081D0C = 0x80081D0C;
inline constexpr u32 ft_80082708 = 0x80082708;

// How the state reads the air step's result: a landing is 1 exactly, or
// any nonzero value.
enum class Landing { exactly_one, nonzero };

using Then = void (*)(rt::Cpu&, u32 gobj);
inline void nothing_then(rt::Cpu&, u32) {}
// The move's hook words stored again (the state change clears them).
template <void (*Install)(rt::Cpu&, u32 fp)>
void then_hooks(rt::Cpu& cpu, u32 gobj) {
  Install(cpu, gobj_user_data(cpu, gobj));
}

inline constexpr u32 kKeepFrameFlags = 0x0C4C5080;

template <u32 Self, u32 Frame, u32 State, Then After = nothing_then, u32 Flags = kKeepFrameFlags>
void leaves_ground(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, ft_80082708>(cpu, {gobj}) != 0) return;
  ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  After(cpu, gobj);
}

template <u32 Self, u32 Frame, u32 State, Landing L, Then After = nothing_then, u32 Flags = kKeepFrameFlags>
void lands(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 landed = call_from<Self, ft_80081D0C>(cpu, {gobj});
  if (L == Landing::exactly_one ? landed != 1 : landed == 0) return;
  ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  After(cpu, gobj);
}

}  // namespace korv::game::switch_keep_frame_coll
