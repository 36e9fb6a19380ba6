#pragma once
// A map object's render callback that leaves the object out of the picture
// while the game is held in either debug pause or the match camera is in its
// mode 5 (24-byte frame): the two pause flags and the camera mode are each
// asked, all three every time, and only when all answer 0 does the stage
// core's renderer draw the object with the pass it was given. Stage units
// register it under their own addresses.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace paused_view_render_calls {
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
}  // namespace paused_view_render_calls

inline void draw_unless_paused_view(rt::Cpu& cpu) {
  namespace c = paused_view_render_calls;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  const u32 first = call_from<kBody, c::gm_GetDbPauseFlag, 0>(cpu, {1});
  const u32 second = call_from<kBody, c::gm_GetDbPauseFlag, 1>(cpu, {2});
  const u32 camera = call_from<kBody, c::Camera_8003010C>(cpu);
  if (first == 0 && second == 0 && camera == 0) call_from<kBody, c::grDisplay_801C5DB0>(cpu, {gobj, pass});
}

}  // namespace korv::game
