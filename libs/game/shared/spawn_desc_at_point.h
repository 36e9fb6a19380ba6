#pragma once
// A spawn descriptor for an item that appears at a point of the stage (a
// scene-graph joint's position), as the kinds that stage code places fill
// it: the kind, the point as both positions, facing +1.0, no spawn argument,
// motionless, no owner (both words), not marked as the spawner's, no hit
// group; in the guest's order of stores.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/word_copy.h"

namespace korv::game {

inline void fill_spawn_desc_at_point(rt::Cpu& cpu, u32 desc, u32 kind, u32 point) {
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::kind, kind);
  copy_words(cpu, desc + d::pos, point, 12);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, 1.0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  set_word(cpu, desc + d::owner, 0);
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) & ~0x80u));
  set_word(cpu, desc + d::hit_group, 0);
}

}  // namespace korv::game
