#pragma once
// On-inits of stage models with collision: the collision set up from the
// model's root joint, alone or followed by the model's first animation.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace map_collision_calls {
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 grAnime_801C8138 = 0x801C8138;
}  // namespace map_collision_calls

// A model's on-init (8-byte frame): the model's collision set up from its
// root joint.
inline void map_collision_on_init(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 object = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, object + tul_gobj::user_data);
  call_from<kBody, map_collision_calls::Ground_InitMapColl>(
      cpu, {rt::read32(cpu, object + tul_gobj::object), rt::read32(cpu, record + ground::map_index)});
}

// The collision of a map object set up from its root joint, then its first
// animation, inside the caller's frame; the map index read again for the
// second call.
inline void set_up_collision_and_animation(rt::Cpu& cpu, u32 object) {
  namespace c = map_collision_calls;
  const auto index = [&] { return rt::read32(cpu, rt::read32(cpu, object + tul_gobj::user_data) + ground::map_index); };
  call_from<kBody, c::Ground_InitMapColl>(cpu, {rt::read32(cpu, object + tul_gobj::object), index()});
  call_from<kBody, c::grAnime_801C8138>(cpu, {object, index(), 0});
}

// An animated model's on-init (32-byte frame): the collision set up, then the first
// animation.
inline void map_collision_and_animation_on_init(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_up_collision_and_animation(cpu, cpu.regs.gpr[3]);
}

}  // namespace korv::game
