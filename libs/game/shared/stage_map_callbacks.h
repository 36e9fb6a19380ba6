#pragma once
// Map-object and stage callbacks whose guest code several stage units hold in
// identical copies: the process that only brings the collision up to date, and
// the shadow test of a fighter's position against a joint's height.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_map_calls {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
}  // namespace stage_map_calls

// A map object's process (8-byte frame): Ground_UpdateMapColl(r3).
inline void update_map_collision(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_map_calls::Ground_UpdateMapColl>(cpu, {cpu.regs.gpr[3]});
}

// The shadow test (40-byte frame; r3 the position, r5 the joint): the joint's
// world position goes to the frame at +0x0C; r3 = 1 when 1.0 + the position's
// y is above the joint's y, else 0 (a NaN on either side gives 0).
inline void position_above_joint(rt::Cpu& cpu) {
  constexpr u32 kFrame = 40, kWorld = 0x0C;
  const u32 position = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 world = cpu.regs.gpr[1] + kWorld;
  call_from<kBody, stage_map_calls::lb_8000B1CC>(cpu, {joint, 0, world});
  const f64 height = ppc::fadds(1.0, f32_at(cpu, position + 4));
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, height, f32_at(cpu, world + 4)) ? 1 : 0;
}

}  // namespace korv::game
