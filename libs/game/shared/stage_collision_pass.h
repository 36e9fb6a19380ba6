#pragma once
// A stage model's on-init that sets up its collision, plays its first
// animation and draws it in a pass of its own (32-byte frame): the collision
// bound to the root joint, the map index read again for the animation, then
// the render pass.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/guest_calls.h"
#include "game/shared/stage_map_object_steps.h"

namespace korv::game {

namespace stage_collision_pass_calls {
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 grAnime_801C8138 = 0x801C8138;
}  // namespace stage_collision_pass_calls

template <u32 Pass>
inline void map_collision_animation_in_pass(rt::Cpu& cpu) {
  namespace c = stage_collision_pass_calls;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 object = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, object + tul_gobj::user_data);
  call_from<kBody, c::Ground_InitMapColl>(
      cpu, {rt::read32(cpu, object + tul_gobj::object), rt::read32(cpu, record + ground::map_index)});
  call_from<kBody, c::grAnime_801C8138>(cpu, {object, rt::read32(cpu, record + ground::map_index), 0});
  set_render_pass(cpu, record, Pass);
}

}  // namespace korv::game
