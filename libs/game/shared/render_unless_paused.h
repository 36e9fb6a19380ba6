#pragma once
// A map object's render callback that two stage units share (r3 the object,
// r4 the render pass): the shell's debug pause flags 1 and 2 and the camera
// mode check are each asked in turn, and only when all three answer 0 is the
// object drawn through the stage core's usual render callback. Self is the
// guest function whose prologue gives the frame.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game {

namespace render_unless_paused_calls {
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
}  // namespace render_unless_paused_calls

template <u32 Self>
inline void render_unless_paused(rt::Cpu& cpu) {
  namespace c = render_unless_paused_calls;
  const u32 object = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  const u32 first = call_from<kBody, c::gm_GetDbPauseFlag, 0>(cpu, {1});
  const u32 second = call_from<kBody, c::gm_GetDbPauseFlag, 1>(cpu, {2});
  const u32 camera = call_from<kBody, c::Camera_8003010C>(cpu);
  if (first == 0 && second == 0 && camera == 0) call_from<kBody, c::grDisplay_801C5DB0>(cpu, {object, pass});
}

}  // namespace korv::game
