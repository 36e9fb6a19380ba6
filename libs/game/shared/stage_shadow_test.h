#pragma once
// The stage descriptor's shadow test that several stages share: whether a
// point lies above the world position of the joint being drawn. The units'
// copies differ only in where their frame keeps the position.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_shadow_calls {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
}  // namespace stage_shadow_calls

// r3 = the point (three singles), r4 unread, r5 = the joint; r3 = 1 when the
// point's y is above the joint's, else 0 (also for equal heights and NaNs).
template <u32 FrameSize, u32 PositionAt>
inline void point_above_joint(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 point = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[1] + PositionAt;
  call_from<kBody, stage_shadow_calls::lb_8000B1CC>(cpu, {cpu.regs.gpr[5], 0, position});
  cpu.regs.gpr[3] = f32_at(cpu, point + 4) > f32_at(cpu, position + 4) ? 1 : 0;
}

}  // namespace korv::game
